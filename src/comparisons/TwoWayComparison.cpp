/*
 * Runs the two-way comparison of independent samples. RunTwoWayAnova wraps a TwoWayRun in three
 * callbacks and hands them to run::RunAnalysis: one for the extra columns, one for the check
 * before the run, and one for each conditional group. The first group's call loads the two
 * factors' codings and keeps them in factors_, so later groups reuse them. Each group's cases are
 * read once and checked for size and design. Each dependent variable is then analysed into
 * variableLines_, which is set up with the dialog's significance filter, and copied to the report.
 */
#include "comparisons/TwoWayComparison.hpp"

#include <optional>
#include <string>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayAnovaReport.hpp"
#include "comparisons/TwoWayDesign.hpp"
#include "comparisons/TwoWayLevene.hpp"
#include "comparisons/TwoWayPairwise.hpp"
#include "comparisons/TwoWayRobust.hpp"
#include "comparisons/TwoWayTables.hpp"
#include "comparisons/TwoWayTrimmed.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "table/Coding.hpp"

namespace tesmora::comparisons {

namespace {

// Factor A's group definition is loaded into coding slot 1 and B's into slot 2; TwoWayFactors
// points into these slots, so they must not be reloaded while factors_ is in use.
constexpr int kRowSlot = 1;
constexpr int kColumnSlot = 2;
// The usable cases a conditional group, and a dependent variable, needs.
constexpr int kLeastTwoWayCases = 4;

// Writes the reason in the program's language, followed by the line saying that no analysis
// follows.
void WriteRefusal(run::Program& program, const char* english, const char* hungarian) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text(english, hungarian));
    out.Line(program.Text("No analysis is performed.", "Enélkül a program nem tud elemzést végezni."));
}

class TwoWayRun {
public:
    // Options are read from the dialog and the role table once, when the run is built;
    // variableLines_ takes the dialog's filter switch and level for every variable of every group.
    explicit TwoWayRun(run::Program& program)
        : program_(program),
          options_(ReadTwoWayOptions(program)),
          variableLines_(options_.Comparison.SignificanceFilterOn, options_.Comparison.SignificanceFilterLevel) {}

    // The two factor variables follow the dependent variables in the run's columns, which is where
    // CollectTwoWayCases reads them. The list is empty with fewer than two grouping variables, a
    // case Prepare refuses.
    std::vector<int> FactorColumns() const {
        return options_.Grouping.size() >= 2 ? std::vector<int>{options_.Grouping[0], options_.Grouping[1]}
                                             : std::vector<int>{};
    }
    bool Prepare(run::AnalysisRun& run);
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);

private:
    // Before the first group: the codings of the factors, each with two groups at least, and the
    // filter's notice. False when the run ends.
    bool Start();
    void AnalyseTwoWayVariable(int variable, const TwoWayCellValues& values, run::FilteredReport& out);
    // The lines that refuse a factor of fewer than two groups.
    void WriteOneGroupRefusal(int variable, bool withLongName);

    run::Program& program_;
    TwoWayOptions options_;
    run::FilteredReport variableLines_;
    std::optional<TwoWayFactors> factors_;
};

// Refuses a run with no dependent variable or with fewer than two grouping variables; a third
// grouping variable and any later ones are ignored.
bool TwoWayRun::Prepare(run::AnalysisRun& run) {
    LowerLongShortNames(program_.Table);
    if (run.Selection.Analysed.empty()) {
        WriteRefusal(program_, "Number of dependent variables is less than 1.", "Nincs függő változó kiválasztva.");
        return false;
    }
    if (options_.Grouping.size() < 2) {
        WriteRefusal(program_, "Two grouping variables have not been selected.",
                     "Nincs 2 csoportosító változó kiválasztva.");
        return false;
    }
    return true;
}

// Names the variable, adding its long name only when asked (the call sites ask for it for factor
// B). It then writes the reason and a blank line.
void TwoWayRun::WriteOneGroupRefusal(int variable, bool withLongName) {
    run::ReportWriter& out = program_.Frame.OutText;
    out.Line(program_.Text("Grouping variable: ", "Csoportosító változó: ") +
             program_.Table.vnam[static_cast<std::size_t>(variable)] +
             (withLongName ? run::LongNameSuffix(program_.Table, variable) : std::string()));
    out.Line(program_.Text("Only one group is assigned to this variable.",
                           "Ehhez a változóhoz csak 1 csoport van hozzárendelve."));
    out.Line(program_.Text("No analysis is performed.", "Ez az elemzés nem lesz végrehajtva."));
    out.Line();
}

// Needs Prepare to have accepted at least two grouping variables, since it reads Grouping[0] and
// Grouping[1] unchecked.
bool TwoWayRun::Start() {
    const int a = options_.Grouping[0];
    const int b = options_.Grouping[1];
    // A group definition that cannot be read has closed the report with its reason.
    if (!run::LoadCoding(program_, a, kRowSlot) || !run::LoadCoding(program_, b, kColumnSlot)) return false;
    // The factors hold pointers into the table's coding slots rather than copies of the codings.
    const TwoWayFactors factors{a, b, &program_.Table.CodingSlots[kRowSlot], &program_.Table.CodingSlots[kColumnSlot]};
    // Rows and columns are the coded group counts, not the groups that hold cases; a factor coded
    // with one group ends the run.
    if (factors.Rows() < 2) {
        WriteOneGroupRefusal(a, false);
        return false;
    }
    if (factors.Columns() < 2) {
        WriteOneGroupRefusal(b, true);
        return false;
    }
    // factors_ is set only after both factors pass, so a refused start leaves it empty.
    factors_ = factors;
    const ComparisonOptions& comparison = options_.Comparison;
    // Written once per run, because Start runs only while factors_ is empty.
    if (comparison.SignificanceFilterOn) run::WriteFilterNotice(program_, comparison.SignificanceFilterLevel);
    return true;
}

bool TwoWayRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    // The first group starts the run; a false return here ends it.
    if (!factors_ && !Start()) return false;
    const TwoWayFactors& factors = *factors_;
    const TwoWayNames names{program_, factors};
    const std::vector<int>& dependents = run.Selection.Analysed;
    // Every usable case is counted, but only up to MaxGroupCases cases are kept, so Count can
    // exceed what was stored.
    const TwoWayGroupCases cases =
        CollectTwoWayCases(run, group, factors, static_cast<int>(dependents.size()), MaxGroupCases);
    WriteComparisonGroupHeader(program_, group, ComparisonModule::TwoWay, cases.Count);
    // Too many or too few cases refuse only this group; returning true lets the run go on to the
    // next group.
    if (cases.Count > MaxGroupCases) {
        WriteTooManyCases(program_, cases.Count);
        return true;
    }
    if (cases.Count < kLeastTwoWayCases) {
        WriteTooFewCases(program_, cases.Count, kLeastTwoWayCases);
        return true;
    }
    // The design's lines go straight to the report: a buffer without the filter.
    run::FilteredReport design(false, 0);
    design.Begin();
    WriteSampleSizeTable(names, cases.Counts, design);
    // The design buffer is copied before acting on the check, so a rejected design still shows its
    // sample sizes and the reasons for rejection.
    const bool accepted = CheckTwoWayDesign(program_, cases.Counts, design);
    design.CopyTo(program_.Frame.OutText);
    if (!accepted) return true;

    // k is 0-based, while CellValuesOf and the progress label count dependents from 1.
    for (std::size_t k = 0; k < dependents.size(); ++k) {
        run.Progress().Show(program_.Frame.ProgressLabel + std::to_string(k + 1));
        const int variable = dependents[k];
        const TwoWayCellValues values = CellValuesOf(cases, static_cast<int>(k) + 1);
        // Each variable's lines are gathered between Begin and CopyTo, so the filter decides on
        // one variable at a time.
        variableLines_.Begin();
        if (values.Cases() < kLeastTwoWayCases) {
            // Without a test the variable cannot pass the filter: its refusal shows only with the
            // filter off.
            if (!options_.Comparison.SignificanceFilterOn) {
                program_.Frame.OutText.Line();
                WriteTooFewCases(program_, values.Cases(), kLeastTwoWayCases);
            }
            continue;
        }
        // The analysis runs only when the header accepts the variable; the buffer is copied in
        // either case.
        if (WriteDependentVariableHeader(names, variable, values.Counts, cases.Count, variableLines_)) {
            AnalyseTwoWayVariable(variable, values, variableLines_);
        }
        variableLines_.CopyTo(program_.Frame.OutText);
    }
    // Clears the progress label after the group's last variable.
    run.Progress().Show("");
    return true;
}

// Writes one variable's tables and tests in a fixed order: means, SDs, ANOVA, Levene, robust
// tests, level comparisons and trimmed analysis. The means and SDs are laid out in cell order to
// match the table writers.
void TwoWayRun::AnalyseTwoWayVariable(int variable, const TwoWayCellValues& values, run::FilteredReport& out) {
    const TwoWayFactors& factors = *factors_;
    const TwoWayNames names{program_, factors};
    const std::string name = program_.Table.vnam[static_cast<std::size_t>(variable)];
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(values);
    std::vector<long double> means;
    std::vector<long double> sds;
    for (const TwoWayCell& cell : cells.Cells) {
        means.push_back(cell.Mean);
        sds.push_back(cell.Sd);
    }
    out.Line(program_.Text("TABLE OF MEANS for variable\"" + name + "\"", "MINTAÁTLAGOK TÁBLÁZATA (" + name + ")"));
    // With an incomplete design only the means are written, without margins. If the analysed rows
    // or columns exceed MostLinesOfIncompleteDesign, a refusal is written instead; no ANOVA
    // follows in either case.
    if (cells.Incomplete) {
        if (cells.AnalysedRows() > MostLinesOfIncompleteDesign ||
            cells.AnalysedColumns() > MostLinesOfIncompleteDesign) {
            WriteIncompleteDesignRefusal(program_, out);
        } else {
            WriteCellTable(names, cells, means, nullptr, out);
            WriteIncompleteDesignNote(program_, out);
        }
        return;
    }
    // A complete design also gets the row and column level averages in the margins of the means
    // table.
    const CellTableAverages averages{cells.RowLevels, cells.ColumnLevels};
    WriteCellTable(names, cells, means, &averages, out);
    out.Line(program_.Text("TABLE OF STANDARD DEVIATIONS for variable \"" + name + "\"",
                           "MINTASZÓRÁSOK TÁBLÁZATA (" + name + ")"));
    WriteCellTable(names, cells, sds, nullptr, out);

    std::optional<long double> additiveResidual;
    // The additive model's residual is computed only when AdditiveModelDue holds; otherwise
    // TwoWayAnova receives an empty optional.
    if (AdditiveModelDue(cells, factors.Rows(), factors.Columns())) additiveResidual = AdditiveModelResidual(cells);
    const TwoWayAnovaResult anova = TwoWayAnova(cells, additiveResidual);
    WriteTwoWayAnovaTable(names, variable, anova, out);
    const ComparisonOptions& options = options_.Comparison;
    WriteLeveneTests(names, values, cells, options.SignificanceFilterOn, out);

    // The robust per-cell summaries feed both Welch main-effect tests and the Johansen test of the
    // cells. All three use the ANOVA's error df.
    const RobustCells robust = RobustCellsOf(cells);
    const FactorLevels rowLevels = RowLevelsOf(robust);
    const FactorLevels columnLevels = ColumnLevelsOf(robust);
    const RobustTests tests{WelchMainEffectTest(rowLevels, anova.DfError),
                            WelchMainEffectTest(columnLevels, anova.DfError),
                            JohansenOfCells(cells, robust, factors.Rows(), factors.Columns(), anova.DfError)};
    out.Line();
    out.Line(program_.Text("ROBUST TWO-WAY ANOVA for variable \"" + name + "\"",
                           "ROBUSZTUS kétszempontos varianciaanalízis (" + name + ")"));
    // A significant ANOVA effect calls for its levels' comparisons unless a valid Welch test decides.
    bool sigA = anova.A.Mark.starts_with('*');
    bool sigB = anova.B.Mark.starts_with('*');
    WriteRobustTests(names, tests, sigA, sigB, out);
    const stats::CriticalTables& tables = program_.StatTables;
    // Compares the levels of one factor by their means. WriteLevelComparisons writes nothing when
    // the effect is not significant.
    const auto compare = [&](Factor factor, const FactorLevels& levels, bool sig) {
        WriteLevelComparisons(program_, tables,
                              LevelComparisonOf(names, factor, values.Counts, cells, levels, LevelKind::Means), sig,
                              anova.DfError, anova.MeanSquareError, out);
    };
    compare(Factor::A, rowLevels, sigA);
    compare(Factor::B, columnLevels, sigB);
    // The trimmed analysis comes last and reuses the names, the ANOVA result and the trim percent
    // from the dialog.
    WriteTrimmedAnalysis({names, tables, name, options.TrimPercent, values.Counts, cells, anova}, values, out);
}

}  // namespace

// The grouping variables are those given role 'G' in the table.
TwoWayOptions ReadTwoWayOptions(run::Program& program) {
    TwoWayOptions options;
    options.Comparison = ReadComparisonOptions(program.Window<ComparisonDialog>());
    options.Grouping = run::VariablesWithRole(program.Table, 'G');
    return options;
}

// twoWay lives on this stack frame and the lambdas capture it by reference, so they are usable
// only while RunAnalysis runs inside this call.
void RunTwoWayAnova(run::Program& program) {
    TwoWayRun twoWay(program);
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection&) { return twoWay.FactorColumns(); };
    steps.Prepare = [&](run::AnalysisRun& run) { return twoWay.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return twoWay.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, TwoWayIndependentCode, steps);
}

}  // namespace tesmora::comparisons
