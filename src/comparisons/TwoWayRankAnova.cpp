/*
 * Runs the two-way rank ANOVA for each conditional group or, in the inter-rater mode, the
 * intraclass correlation of ratings. Prepare checks the selection and loads the factor codings
 * that the later steps read through factors_, so it has to run before any group is analysed. For
 * each group, FirstPass collects the placed cases into one flat buffer, tagged with a cell index
 * or a rated case's code. In the rank mode the group's cell counts are checked against the design
 * rules before any variable is analysed. Each dependent variable is then laid out by cell for the
 * stochastic ANOVA, or paired with codes for the ICC, and its lines gather in variableLines_
 * before they are copied to the report.
 */
#include "comparisons/TwoWayRankAnova.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/InterRaterReliability.hpp"
#include "comparisons/IntraclassCorrelation.hpp"
#include "comparisons/RankAnovaTables.hpp"
#include "comparisons/StochasticAnova.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/Coding.hpp"
#include "table/TableState.hpp"

namespace tesmora::comparisons {

namespace {

// Indices into the table's coding slots. Factor A's grouping is loaded into slot 1 and B's into
// slot 2, and factors_.A and factors_.B point at these slots.
constexpr int kSlotA = 1;
constexpr int kSlotB = 2;
// The least cases of a cell of the analysis.
constexpr int kLeastCellCases = 3;
// Limits on a variable's average cell size. Below 6 the rank ANOVA is refused; from 6 up to 10 it
// runs with a warning about its validity.
constexpr double kLeastAverageCellSize = 6.0;
constexpr double kGoodAverageCellSize = 10.0;

// The cases of a conditional group that take part: both factors present and, in the rank mode,
// placed in a cell by them.
struct GroupCases {
    // Count is raised for each placed case before the MaxGroupCases check. It therefore reports
    // the true size of a group that is too large, while the vectors stop growing at the limit.
    int Count = 0;  // also beyond the limit, where nothing is kept
    int Dependent = 0;
    // Only one of Cell and Code is filled, depending on the mode, with one entry per stored case.
    std::vector<int> Cell;             // rank mode: row * b + column, 0-based
    std::vector<double> Code;          // inter-rater mode: the rated case's code, rounded
    // Case by case: the entry of case c and variable k sits at c * Dependent + k. With 3
    // variables, for example, case 2's second variable is at index 7.
    std::vector<double> Values;        // Dependent values per case
    std::vector<std::uint8_t> Missing;  // likewise, 1 for a missing value

    bool Has(std::size_t c, std::size_t k) const { return Missing[c * static_cast<std::size_t>(Dependent) + k] == 0; }
    double Value(std::size_t c, std::size_t k) const { return Values[c * static_cast<std::size_t>(Dependent) + k]; }
};

// A dependent variable's cases, counted by cell, and its values cell after cell, each cell ascending.
struct VariableLayout {
    // Cases counts only the cases with a value of this variable, and Values holds exactly that
    // many entries.
    int Cases = 0;
    CellCounts Counts;
    std::vector<double> Values;
};

// Holds the run's state across its conditional groups: the dialog options read once, the mode, the
// factor codings and group counts set by Prepare, and the per-variable report buffer built with
// the dialog's significance filter.
class RankRun {
public:
    RankRun(run::Program& program, std::vector<int> grouping)
        : program_(program),
          options_(ReadComparisonOptions(program.Window<ComparisonDialog>())),
          iccMode_(options_.TrimPercent == RankIccModeSwitch),
          grouping_(std::move(grouping)),
          variableLines_(options_.SignificanceFilterOn, options_.SignificanceFilterLevel) {
        // The first grouping variable becomes A and the last becomes B, so any grouping variables
        // between them play no part.
        if (grouping_.size() >= 2) {
            factors_.VariableA = grouping_.front();
            factors_.VariableB = grouping_.back();
        }
    }

    // Gives A then B, the two extra columns that FirstPass reads right after the dependent values.
    // The result is empty when fewer than two grouping variables are selected; Prepare then
    // refuses the run.
    std::vector<int> FactorColumns() const {
        return grouping_.size() >= 2 ? std::vector<int>{factors_.VariableA, factors_.VariableB} : std::vector<int>{};
    }
    bool Prepare(run::AnalysisRun& run);
    void AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group);

private:
    run::ReportWriter& Out() { return program_.Frame.OutText; }
    bool FactorHasGroups(int variable, int slot, int& groups);
    GroupCases FirstPass(run::AnalysisRun& run, const run::ConditionalGroup& group);
    bool CheckRankDesign(run::FilteredReport& out, const CellCounts& n, int cases);
    VariableLayout LayoutOf(const GroupCases& cases, std::size_t k) const;
    bool WriteRankVariableHeader(int variable, const VariableLayout* layout, int cases, int groupCases);
    void AnalyseRankVariable(int variable, const VariableLayout& layout);
    void AnalyseRatings(const GroupCases& cases, std::size_t k);
    bool CountsAddUp(const CellCounts& n, int cases);

    run::Program& program_;
    ComparisonOptions options_;
    bool iccMode_;
    std::vector<int> grouping_;
    RankFactors factors_;
    run::FilteredReport variableLines_;
};

void WriteNoStatisticalAnalysis(run::Program& program, run::FilteredReport& out) {
    out.Line(program.Text("No statistical analysis can be performed.", "Statisztikai elemzés nem végezhető."));
}

// Rows (or columns) with at least two cases.
int AnalysedLines(const CellCounts& n, bool rows) {
    int analysed = 0;
    for (int i = 0; i < (rows ? n.Rows() : n.Columns()); ++i) analysed += (rows ? n.RowTotal(i) : n.ColumnTotal(i)) > 1;
    return analysed;
}

// Whether two rows and two columns are analysed; otherwise the error lines.
bool EnoughAnalysedLines(run::Program& program, run::FilteredReport& out, const CellCounts& n) {
    // Both checks run before either error is written, so a layout short of rows and of columns
    // reports both errors.
    const bool rows = AnalysedLines(n, true) >= 2;
    const bool columns = AnalysedLines(n, false) >= 2;
    if (rows && columns) return true;
    if (!rows) {
        out.Line(program.Text("ERROR: Number of nonempty rows is less than 2.",
                              " HIBA: A nem üres sorok száma kisebb, mint 2."));
    }
    if (!columns) {
        out.Line(program.Text("ERROR: Number of nonempty columns is less than 2.",
                              " HIBA: A nem üres oszlopok száma kisebb, mint 2."));
    }
    out.Line(program.Text("No analysis is performed.", " Emiatt elemzés nem végezhető."));
    return false;
}

bool RankRun::FactorHasGroups(int variable, int slot, int& groups) {
    // A group definition that cannot be read closes the report with its reason.
    if (!run::LoadCoding(program_, variable, slot)) return false;
    // The group count goes to the caller's factors_.a or factors_.b. Any count below 2 writes the
    // refusal and stops the run.
    groups = program_.Table.CodingSlots[static_cast<std::size_t>(slot)].GroupCount();
    if (groups >= 2) return true;
    Out().Line(program_.Text("Grouping variable: ", "Csoportosító változó: ") +
               program_.Table.vnam[static_cast<std::size_t>(variable)] + run::LongNameSuffix(program_.Table, variable));
    Out().Line(program_.Text("Only one group is assigned to this variable.",
                             "Ehhez a változóhoz csak 1 csoport van hozzárendelve."));
    Out().Line(program_.Text("No analysis is performed.", "Ez az elemzés nem lesz végrehajtva."));
    Out().Line();
    return false;
}

bool RankRun::Prepare(run::AnalysisRun& run) {
    LowerLongShortNames(program_.Table);
    // The mode follows a hidden field, so the report says which analysis it is.
    Out().Line(iccMode_ ? program_.Text("Analysis performed: intraclass correlation of ratings (23 in the trimming field)",
                                        "Elvégzett elemzés: a bírálatok intraclass korrelációja (23 a trimmelési mezőben)")
                        : program_.Text("Analysis performed: two-way rank ANOVA",
                                        "Elvégzett elemzés: kétszempontos rang-varianciaanalízis"));
    const std::size_t dependent = run.Selection.Analysed.size();
    if (dependent == 0) {
        Out().Line(program_.Text("Number of dependent variables is less than 1.", "Nincs függő változó kiválasztva."));
        Out().Line(program_.Text("No analysis is performed.", "Enélkül a program nem tud elemzést végezni."));
        return false;
    }
    if (dependent > static_cast<std::size_t>(MaxDependentVariables)) {
        WriteTooManyVariables(program_, static_cast<int>(dependent));
        return false;
    }
    if (grouping_.size() < 2) {
        Out().Line(program_.Text("Two grouping variables have not been selected.",
                                 "Nincs 2 csoportosító változó kiválasztva."));
        Out().Line(program_.Text("No analysis is performed.", "Enélkül a program nem tud elemzést végezni."));
        return false;
    }
    // B is loaded first because both modes need its coding. In the inter-rater mode A is only a
    // rated case's code, so A's coding is not loaded, factors_.a and factors_.A stay unset, and no
    // filter notice is written.
    if (!FactorHasGroups(factors_.VariableB, kSlotB, factors_.b)) return false;
    factors_.B = &program_.Table.CodingSlots[kSlotB];
    if (iccMode_) return true;
    if (!FactorHasGroups(factors_.VariableA, kSlotA, factors_.a)) return false;
    factors_.A = &program_.Table.CodingSlots[kSlotA];
    if (options_.SignificanceFilterOn) run::WriteFilterNotice(program_, options_.SignificanceFilterLevel);
    return true;
}

GroupCases RankRun::FirstPass(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    GroupCases cases;
    cases.Dependent = static_cast<int>(run.Selection.Analysed.size());
    const auto atA = static_cast<std::size_t>(cases.Dependent) + 1;
    const auto atB = atA + 1;
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        // A case missing either factor value is skipped in both modes, before it is counted.
        if (row.Missing[atA] != 0 || row.Missing[atB] != 0) return;
        int cell = 0;
        if (!iccMode_) {
            const int i = factors_.A->GroupOf(row.Values[atA]);
            const int j = factors_.B->GroupOf(row.Values[atB]);
            // Values that the coding places in no group, or outside 1..a or 1..b, leave the case
            // out.
            if (i < 1 || i > factors_.a || j < 1 || j > factors_.b) return;
            // The cell index is row-major. With b = 4, for example, i = 2 and j = 3 give 1 * 4 + 2
            // = 6, and later code recovers row 6 / 4 = 1 and column 6 % 4 = 2.
            cell = (i - 1) * factors_.b + j - 1;
        }
        // Beyond the limit the group is only counted.
        if (++cases.Count > MaxGroupCases) return;
        if (iccMode_) {
            cases.Code.push_back(RoundedCode(row.Values[atA]));
        } else {
            cases.Cell.push_back(cell);
        }
        // Values and missing flags are both copied for every stored case, even missing ones, so
        // the c * Dependent + k layout stays regular.
        cases.Values.insert(cases.Values.end(), row.Values.begin() + 1, row.Values.begin() + 1 + cases.Dependent);
        cases.Missing.insert(cases.Missing.end(), row.Missing.begin() + 1, row.Missing.begin() + 1 + cases.Dependent);
    });
    return cases;
}

// The cell counts of a pass add up to its cases, or a message says that the program erred.
bool RankRun::CountsAddUp(const CellCounts& n, int cases) {
    int sum = 0;
    // Row totals cover every cell, so their sum is the number of cases placed in cells.
    for (int i = 0; i < n.Rows(); ++i) sum += n.RowTotal(i);
    if (sum == cases) return true;
    // A mismatch means the counting went wrong inside the program, not in the data, so it goes to
    // a message rather than the report.
    const std::string text = "Error: NN = " + std::to_string(sum) + ", ntot = " + std::to_string(cases) +
                             " in rank-ANOVA";
    program_.Message(text, text, ui::MessageKind::Error);
    return false;
}

// The design rules of a group's first pass, below its table of sample sizes.
bool RankRun::CheckRankDesign(run::FilteredReport& out, const CellCounts& n, int cases) {
    // The checks run in a fixed order, and the first one that fails writes its note and ends the
    // group: an empty cell inside the design, fewer than two analysed rows or columns, more than
    // MaxRankFactorGroups of them, a cell under 3 cases, and finally the consistency of the
    // counts.
    if (n.EmptyCellInsideTheDesign()) {
        WriteZeroCellNote(program_, out);
        return false;
    }
    if (AnalysedLines(n, true) < 2 || AnalysedLines(n, false) < 2) {
        out.Line();
        // Reached only when rows or columns fall short, so this call writes which ones and returns
        // false.
        return EnoughAnalysedLines(program_, out, n);
    }
    if (AnalysedLines(n, true) > MaxRankFactorGroups || AnalysedLines(n, false) > MaxRankFactorGroups) {
        const std::string most = std::to_string(MaxRankFactorGroups);
        out.Line(program_.Text("One of the grouping variables has more than " + most + " groups.",
                               "Az egyik csoportosító változónak több mint " + most + " csoportja van."));
        WriteNoStatisticalAnalysis(program_, out);
        return false;
    }
    if (n.SmallCellInsideTheDesign(kLeastCellCases)) {
        out.Line();
        WriteSmallCellNote(program_, out);
        return false;
    }
    return CountsAddUp(n, cases);
}

// A counting sort of the variable's cases into cells. Each case with a value adds 1 at next[cell +
// 1], and prefix sums then turn these counts into start offsets. For example, counts 2, 0, 3 give
// next = 0, 2, 2, 5, so cell 0 fills 0..1, cell 1 is empty and cell 2 fills 2..4.
VariableLayout RankRun::LayoutOf(const GroupCases& cases, std::size_t k) const {
    VariableLayout layout{0, CellCounts(factors_.a, factors_.b), {}};
    const std::size_t cellCount = static_cast<std::size_t>(factors_.a * factors_.b);
    std::vector<std::size_t> next(cellCount + 1, 0);
    for (std::size_t c = 0; c < cases.Cell.size(); ++c) {
        if (!cases.Has(c, k)) continue;
        const int cell = cases.Cell[c];
        ++layout.Counts(cell / factors_.b, cell % factors_.b);
        ++next[static_cast<std::size_t>(cell) + 1];
        ++layout.Cases;
    }
    for (std::size_t cell = 1; cell <= cellCount; ++cell) next[cell] += next[cell - 1];
    // start keeps each cell's first slot while next is advanced during the scatter, so cell c's
    // segment is [start[c], start[c+1]).
    const std::vector<std::size_t> start = next;
    layout.Values.resize(static_cast<std::size_t>(layout.Cases));
    for (std::size_t c = 0; c < cases.Cell.size(); ++c) {
        if (cases.Has(c, k)) layout.Values[next[static_cast<std::size_t>(cases.Cell[c])]++] = cases.Value(c, k);
    }
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
        std::sort(layout.Values.begin() + static_cast<std::ptrdiff_t>(start[cell]),
                  layout.Values.begin() + static_cast<std::ptrdiff_t>(start[cell + 1]));
    }
    return layout;
}

// The dependent variable's name and cases and, in the rank mode, the design rules that depend on
// its missing values. False when they refuse the analysis.
bool RankRun::WriteRankVariableHeader(int variable, const VariableLayout* layout, int cases, int groupCases) {
    run::FilteredReport& out = variableLines_;
    out.Line();
    out.Line();
    out.Line(program_.Text("DEPENDENT VARIABLE: ", "FÜGGŐ VÁLTOZÓ: ") +
             program_.Table.vnam[static_cast<std::size_t>(variable)] + run::LongNameSuffix(program_.Table, variable));
    out.Line(program_.Text("Number of acceptable cases: ", "Érvényes esetek száma: ") + std::to_string(cases));
    if (cases < groupCases) {
        out.Line(program_.Text("Number of cases excluded: ", "Érvénytelen esetek száma: ") +
                 std::to_string(groupCases - cases));
    }
    if (layout == nullptr) return true;
    const CellCounts& n = layout->Counts;
    out.Line();
    if (!EnoughAnalysedLines(program_, out, n)) {
        out.Line();
        return false;
    }
    const bool smallCell = n.SmallCellInsideTheDesign(kLeastCellCases);
    // The average is taken over analysed rows and columns only. For example, 45 cases in 3 x 3
    // analysed lines give 5.0 and a refusal, while 80 give 8.9 and only a warning.
    const double average = static_cast<double>(cases) / (AnalysedLines(n, true) * AnalysedLines(n, false));
    out.Line(program_.Text("Average sample size: n_average = ", "Átlagos mintaelemszám: n_átlag = ") +
             stats::FixedText(average, 1, program_.Frame.DecimalSep));
    out.Line();
    bool designOk = true;
    if (average < kLeastAverageCellSize) {
        designOk = false;
        out.Line(program_.Text("Since n_average is less than 6, a meaningful analysis cannot be performed.",
                               "Mivel n_átlag < 6, a kétszempontos rang VA-t nincs értelme végrehajtani."));
    } else if (average < kGoodAverageCellSize) {
        out.Line(program_.Text("Since n_average is less than 10, this may invalidate the results of the analysis.",
                               "Mivel n_átlag < 10, a kétszempontos rang VA érvényessége megkérdőjelezhető."));
    }
    // The frequency table appears only when some cases lack this variable. Otherwise the counts
    // match the group's sample-size table already written.
    if (cases < groupCases) {
        out.Line(program_.Text("TWO-WAY FREQUENCY TABLE OF ACCEPTABLE CASES",
                               "AZ ÉRVÉNYES ESETEK KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZATA"));
        WriteRankTableHeading(program_, out, factors_);
        if (!WriteRankCountTable(program_, out, factors_, n, cases)) designOk = false;
        out.Line();
        // A small cell only gets a note here; AnalyseRankVariable is what refuses it.
        if (smallCell) WriteSmallCellNote(program_, out);
    }
    return designOk;
}

void RankRun::AnalyseRankVariable(int variable, const VariableLayout& layout) {
    run::FilteredReport& out = variableLines_;
    const CellCounts& n = layout.Counts;
    bool emptyLine = false;
    // Unlike the header's check, this one covers all a x b cells and refuses any empty row or
    // column, zero cell or cell under 3 cases.
    for (int i = 0; i < n.Rows(); ++i) emptyLine = emptyLine || n.RowTotal(i) == 0;
    for (int j = 0; j < n.Columns(); ++j) emptyLine = emptyLine || n.ColumnTotal(j) == 0;
    if (emptyLine) {
        out.Line(program_.Text("Incomplete design: empty row or empty column.", "Nem teljes elrendezés: üres sor vagy oszlop."));
        WriteRankNoAnalysis(program_, out);
        return;
    }
    bool smallCell = false;
    for (int i = 0; i < n.Rows(); ++i) {
        for (int j = 0; j < n.Columns(); ++j) {
            if (n(i, j) == 0) {
                WriteZeroCellNote(program_, out);
                return;
            }
            smallCell = smallCell || n(i, j) < kLeastCellCases;
        }
    }
    if (smallCell) {
        WriteSmallCellNote(program_, out);
        return;
    }
    if (!CountsAddUp(n, static_cast<int>(layout.Values.size()))) return;
    // Sizes are gathered row by row, the same cell order as the layout's Values, so each size
    // matches its segment.
    std::vector<int> sizes;
    for (int i = 0; i < n.Rows(); ++i)
        for (int j = 0; j < n.Columns(); ++j) sizes.push_back(n(i, j));
    const StochasticAnovaResult result = ComputeStochasticAnova(layout.Values, sizes, factors_.a, factors_.b);
    const std::string& name = program_.Table.vnam[static_cast<std::size_t>(variable)];
    WriteDominanceTable(program_, out, factors_, name, result.RelEffect);
    // The last argument is N - a*b. For example, 60 cases in a 3 x 4 design give 48.
    WriteRankSummaryTable(program_, out, factors_, name, result, layout.Cases - factors_.a * factors_.b);
}

// The inter-rater mode's analysis of a rating scale: the intraclass correlation of its ratings of
// cases rated at least twice. Its block passes the significance filter once the ratings vary.
void RankRun::AnalyseRatings(const GroupCases& cases, std::size_t k) {
    run::FilteredReport& out = variableLines_;
    std::vector<Rating> ratings;
    for (std::size_t c = 0; c < cases.Code.size(); ++c) {
        if (cases.Has(c, k)) ratings.push_back({cases.Code[c], cases.Value(c, k)});
    }
    out.Line();
    // A stable sort by code keeps each code's ratings in case order.
    std::stable_sort(ratings.begin(), ratings.end(), [](const Rating& x, const Rating& y) { return x.Code < y.Code; });
    DropSingleRatings(ratings);
    if (ratings.size() < static_cast<std::size_t>(LeastRatings)) {
        out.Line();
        for (const std::string& line : TooFewRatedTwiceLines(program_, static_cast<int>(ratings.size()))) out.Line(line);
        return;
    }
    const IccResult icc = ComputeIccStatistics(ratings);
    for (const std::string& line : IccBlockLines(icc, program_.Frame.UiEnglish, program_.Frame.DecimalSep)) out.Line(line);
    if (icc.Result == IccResult::Outcome::Computed) out.LetThrough();
}

void RankRun::AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    const GroupCases cases = FirstPass(run, group);
    WriteComparisonGroupHeader(program_, group, ComparisonModule::TwoWayRank, cases.Count);
    if (cases.Count > MaxGroupCases) {
        WriteTooManyCases(program_, cases.Count);
        return;
    }
    if (cases.Count < LeastRankCases) {
        WriteTooFewCases(program_, cases.Count, LeastRankCases);
        return;
    }
    // In the rank mode the design is judged once per group from all stored cases, before any
    // variable is analysed. A failed design skips every variable of the group.
    if (!iccMode_) {
        CellCounts n(factors_.a, factors_.b);
        for (const int cell : cases.Cell) ++n(cell / factors_.b, cell % factors_.b);
        // Created with the significance filter off, so the group's table and notes are copied to
        // the report whole.
        run::FilteredReport groupLines(false, 0);
        groupLines.Begin();
        WriteRankSampleSizeTable(program_, groupLines, factors_, n, cases.Count);
        const bool designOk = CheckRankDesign(groupLines, n, cases.Count);
        groupLines.CopyTo(Out());
        if (!designOk) return;
    }
    const std::vector<int>& dependent = run.Selection.Analysed;
    for (std::size_t k = 0; k < dependent.size(); ++k) {
        run.Progress().Show(program_.Frame.ProgressLabel + std::to_string(k + 1));
        // Each variable's header, notes and results collect in variableLines_ and are copied to
        // the report once the variable is done.
        variableLines_.Begin();
        if (iccMode_) {
            int rated = 0;
            // A case is rated when it has a value of variable k.
            for (std::size_t c = 0; c < cases.Code.size(); ++c) rated += cases.Has(c, k);
            WriteRankVariableHeader(dependent[k], nullptr, rated, cases.Count);
            if (rated < LeastRankCases) {
                variableLines_.Line();
                for (const std::string& line : TooFewCasesLines(program_, rated, LeastRankCases)) variableLines_.Line(line);
            } else {
                AnalyseRatings(cases, k);
            }
        } else {
            const VariableLayout layout = LayoutOf(cases, k);
            const bool designOk = WriteRankVariableHeader(dependent[k], &layout, layout.Cases, cases.Count);
            // The header, and with it the variable's design notes, is written even when too few
            // cases remain.
            if (layout.Cases < LeastRankCases) {
                variableLines_.Line();
                for (const std::string& line : TooFewCasesLines(program_, layout.Cases, LeastRankCases)) {
                    variableLines_.Line(line);
                }
            } else if (designOk) {
                AnalyseRankVariable(dependent[k], layout);
            }
        }
        variableLines_.CopyTo(Out());
    }
    // Clears the progress label after the group's last variable.
    run.Progress().Show("");
}

}  // namespace

void RunTwoWayRankAnova(run::Program& program) {
    // Grouping variables are those with role 'G'. The lambdas capture rank by reference, so it has
    // to outlive RunAnalysis, which it does here.
    RankRun rank(program, run::VariablesWithRole(program.Table, 'G'));
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection&) { return rank.FactorColumns(); };
    steps.Prepare = [&](run::AnalysisRun& run) { return rank.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        rank.AnalyseGroup(run, group);
        // Always returns true, so every conditional group is analysed, even after one was refused.
        return true;
    };
    run::RunAnalysis(program, TwoWayRankCode, steps);
}

}  // namespace tesmora::comparisons
