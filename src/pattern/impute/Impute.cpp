/*
 * Carries out the Impute analysis. The dialog's options are read once, and RunAnalysis is given
 * three steps that share one ImputeRun. DependentColumn adds the first G variable to the columns
 * read. Prepare fixes the variable list in table.xnn, the weights, the effective method and
 * threshold, and the output file. AnalyseGroup then works through each conditional group: it
 * summarizes the cases, drops variables with too few valid values, imputes by the mean, the twin
 * search or regression from ImputeMethods, and writes the values into the data cells. Every later
 * group reads what Prepare sets, so Prepare must come first.
 */
#include "pattern/impute/Impute.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "pattern/PatternDialog.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/impute/ImputeMethods.hpp"
#include "pattern/impute/ImputeReport.hpp"
#include "run/DataFiles.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kZero = 1e-8;
// Shares are compared as integers. A variable is usable when Valid * kAllUnits >= Members *
// PerVariableUnits, so 80 % (800000 units) on 100 members needs at least 80 valid values, with no
// floating-point rounding at the boundary.
constexpr std::int64_t kAllUnits = 1000000;  // 100 % in 1/10000 %

// A percentage or threshold read as a fixed-point number with four decimals.
std::optional<double> FourDecimalOption(const std::string& text, char decimalSep) {
    return table::ReadFourDecimalNumber(table::TrimBlanksNuls(text), decimalSep);
}

// A text that is not a number falls back to defaultPercent. The result is scaled to 1/10000 %, so
// "12.5" gives 125000 units, and an unreadable text with default 80 gives 800000.
std::int64_t PercentUnits(const std::string& text, char decimalSep, double defaultPercent) {
    return std::llround(FourDecimalOption(text, decimalSep).value_or(defaultPercent) * 10000.0);
}

// Turns units back into a percentage for the report, with no decimals and a point separator
// whatever the user's decimal sign; 750000 units are printed from 75.0.
std::string PercentText(std::int64_t units) { return stats::FixedText(static_cast<double>(units) / 10000.0, 0, '.'); }

// The extension is upper-cased before the comparison, so .kvd, .KVD and .Kvd all pass. A name
// without an extension yields an empty one and fails.
bool EndsWithKvd(const std::filesystem::path& file) { return table::UpperCaseAscii(file.extension().string()) == ".KVD"; }

// Holds the run-wide state that the three steps of RunImpute share. The options are copied in and
// stay constant, while the working method and threshold are derived from them in Prepare.
class ImputeRun {
public:
    ImputeRun(run::Program& program, ImputeOptions options) : program_(program), options_(std::move(options)) {}

    // The G variable is read with the analysed ones.
    std::vector<int> DependentColumn(const run::RunSelection& selection) const {
        // Only the first G variable counts. It is returned as an extra column only when the user
        // has not already selected it as an X variable, so it is never read twice; without a G
        // variable nothing is added.
        const std::vector<int> g = run::VariablesWithRole(program_.Table, 'G');
        if (g.empty() || std::find(selection.Analysed.begin(), selection.Analysed.end(), g.front()) !=
                             selection.Analysed.end())
            return {};
        return {g.front()};
    }

    // Returns false to end the run before any group. Only the no-variable stop and a rejected save
    // file close the output here; the variable and case limit stops just write their lines.
    bool Prepare(run::AnalysisRun& run) {
        table::TableState& table = program_.Table;
        SelectVariables(run.Selection);
        const int V = static_cast<int>(variables_.Columns.size());
        if (V == 0) {
            program_.Message("No X variables have been selected. Program stops.",
                             "Nincs X változó kiválasztva. A program megáll.");
            run::CloseOutput(program_);
            return false;
        }
        // varsuly is read from index 1 on, so weight v + 1 belongs to the v-th selected variable
        // in table order.
        if (!LoadVariableWeights(program_, V)) return false;
        const std::vector<std::string> names = ReportShortNames(program_);
        for (int v = 0; v < V; ++v) {
            variables_.Names.push_back(names[static_cast<std::size_t>(variables_.Columns[static_cast<std::size_t>(v)])]);
            variables_.Weights.push_back(table.varsuly[static_cast<std::size_t>(v) + 1]);
        }
        run::ReportWriter& out = program_.Frame.OutText;
        method_ = options_.Method;
        // A twin search or a regression needs other variables to work from, so with one variable
        // only the mean is possible. This is decided before the settings are written, so the
        // report shows the method actually used.
        if (method_ > MeanImputation && V == 1) {
            method_ = MeanImputation;
            out.Line(program_.Text("With one selected variable missing data can only be imputed via the mean.",
                                   "Ha csak egyetlen kiválasztott változó van, a hiányzó adatot csak az átlaggal tudjuk pótolni."));
            out.Line();
        }
        // The twin choice becomes 20 plus the distance type, that is 21 or 22 for distance type 1
        // or 2. The comparisons with the twin method constants below and in ImputeMethods test
        // this code.
        if (method_ == TwinImputation) method_ = 20 + options_.DistanceType;
        // Correlation twins are measured by the distance 1 - r, so a typed correlation threshold
        // turns into a distance: 0.7 becomes 0.3, and a donor is accepted when its r is at least
        // 0.7. This must follow the line above, because that line sets the method tested here.
        threshold_ = method_ == TwinByCorrelation ? 1.0 - options_.Threshold : options_.Threshold;
        // The variable and case limits are checked only after the method and threshold are fixed.
        if (V > ImputeVariableLimit) {
            const std::string v = std::to_string(V);
            const std::string limit = std::to_string(ImputeVariableLimit);
            out.Line(program_.Text("Number of selected variables: V = " + v, "A kiválasztott változók száma: V = " + v));
            out.Line(program_.Text("Since V is greater than " + limit + ", no analysis is performed.",
                                   "Mivel V nagyobb mint " + limit + ", elemzést most nem végzünk."));
            return false;
        }
        if (table.Mx > ImputeCaseLimit) {
            WriteCaseLimitLines(program_, table.Mx, ImputeCaseLimit);
            return false;
        }
        // The file is chosen, and an existing one confirmed, before any group is imputed, so a
        // refusal costs no work.
        if (options_.Save && !ChooseImputedFile()) {
            run::CloseOutput(program_);
            return false;
        }
        WriteSettings();
        return true;
    }

    // Returning true moves on to the next group even when nothing could be imputed; false comes
    // only from a failed save. Each early return writes its reason after the group header.
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        ImputeGroup cases = ReadGroup(run, group);
        const std::vector<VariableSummary> summaries = SummarizeVariables(cases);
        const std::size_t V = summaries.size();
        std::vector<double> weights(V);
        int withMissing = 0;
        for (std::size_t v = 0; v < V; ++v) {
            // A variable with no spread (SD not above 0, which includes fewer than two valid
            // values) weighs 0 in the twin distance, whatever its user weight.
            weights[v] = summaries[v].SD > 0.0 ? variables_.Weights[v] : 0.0;
            // Counts the variables with at least one missing value among all selected ones, usable
            // or not.
            if (summaries[v].Valid < cases.Members()) ++withMissing;
        }
        WritePatternGroupHeader(program_, group, ImputationGroupHeader);
        run::ReportWriter& out = program_.Frame.OutText;
        const bool conditional = group.Conditional();
        const std::string noneFound = program_.Text("missing value has been found. Imputation cannot be performed.",
                                                    "hiányzó adat, ezért adatpótlás nem végezhető.");
        if (withMissing == 0) {
            out.Line(program_.Text(conditional ? "In the current group no " : "No ",
                                   conditional ? "Ebben a csoportban nincs " : "Nincs ") +
                     noneFound);
            out.Line();
            return true;
        }
        // The dependent's variance is tested before usability, because with a G variable only its
        // values are written.
        if (dependent_ >= 0 && weights[static_cast<std::size_t>(dependent_)] < kZero) {
            out.Line(program_.Text("The dependent variable (" + dependentName_ +
                                       ") has zero variance. Imputation cannot be performed.",
                                   "A függő változó (" + dependentName_ + ") varianciája 0, ezért adatpótlás nem végezhető."));
            out.Line();
            return true;
        }
        std::vector<bool> usable(V);
        int usableCount = 0;
        bool usableWithMissing = false;
        for (std::size_t v = 0; v < V; ++v) {
            // E.g. 37 valid values among 50 members at 75 %: 37000000 < 37500000, so the variable
            // is excluded.
            usable[v] = summaries[v].Valid * kAllUnits >= cases.Members() * options_.PerVariableUnits;
            if (!usable[v]) continue;
            ++usableCount;
            // Only usable variables can be imputed, so when this stays false every remaining
            // missing value belongs to an excluded variable.
            usableWithMissing = usableWithMissing || summaries[v].Valid < cases.Members();
        }
        if (usableCount < static_cast<int>(V)) WriteExcludedVariables(usable, conditional);
        if (!usableWithMissing) {
            out.Line(program_.Text(usableCount < static_cast<int>(V) ? "For the remaining variables no " : "No ",
                                   usableCount < static_cast<int>(V) ? "A maradék változók esetében nincs " : "Nincs ") +
                     noneFound);
            out.Line();
            return true;
        }
        // One usable variable leaves no other variable to search or regress by.
        if (usableCount == 1 && method_ != MeanImputation) {
            method_ = MeanImputation;
            out.Line(program_.Text("Since only one variable is to be analyzed, the method of imputation has been changed.",
                                   "Mivel csak egyetlen elemzendő változó maradt, az adatpótlás típusát megváltoztattuk."));
        }
        double weightSum = 0.0;
        for (const double w : weights) weightSum += w;
        // The sum covers all selected variables, excluded ones too, so it is 0 only when none of
        // them has any spread.
        if (weightSum < kZero) {
            out.Line(program_.Text("Each variable has a zero variance. No analysis can be performed.",
                                   "Minden változónak 0 a varianciája. Az elemzés nem végezhető el."));
            return true;
        }
        // Regression returns nothing when there were too few complete cases. The mean or twin path
        // always returns a list, which may be empty.
        const std::optional<std::vector<Imputation>> written =
            method_ == RegressionImputation ? ImputeByRegression(cases, summaries, usable)
                                            : ImputeByMeanOrTwin(cases, summaries, weights, usable);
        if (!written) return true;
        WriteCells(cases, *written);
        // With saving on, the whole table is saved after each group that reaches this point, so
        // the file holds the imputations of the groups done so far; a failed save returns false.
        return !options_.Save || SaveImputedFile();
    }

private:
    // The X and G variables in table order, then the conditional grouping variable.
    void SelectVariables(const run::RunSelection& selection) {
        table::TableState& table = program_.Table;
        std::vector<int> columns = selection.Analysed;
        const std::vector<int> g = run::VariablesWithRole(table, 'G');
        if (!g.empty() && std::find(columns.begin(), columns.end(), g.front()) == columns.end())
            columns.push_back(g.front());
        // Sorting places the G variable among the X variables by table position. dependent_ is
        // therefore its index in this order, which is also the order in which ReadGroup takes the
        // values.
        std::sort(columns.begin(), columns.end());
        variables_.Columns = columns;
        if (!g.empty()) {
            dependent_ = static_cast<int>(std::find(columns.begin(), columns.end(), g.front()) - columns.begin());
            dependentColumn_ = g.front();
            dependentName_ = table.vnam[static_cast<std::size_t>(g.front())];
        }
        // xnn starts with a 0 placeholder so the selected columns sit at 1..V, which is how
        // ReadGroup indexes row values. The conditional variable goes after them at V + 1, outside
        // the analysed range, and Nv excludes the placeholder.
        table.xnn.assign(1, 0);
        table.xnn.insert(table.xnn.end(), columns.begin(), columns.end());
        if (selection.CondVar > 0) table.xnn.push_back(selection.CondVar);
        table.Nv = static_cast<int>(table.xnn.size()) - 1;
    }

    // The file the table is saved to: a .kvd file, overwritten only when the user agrees.
    bool ChooseImputedFile() {
        const std::string name = table::TrimBlanksNuls(options_.FileName);
        std::filesystem::path file(name);
        // A relative name is taken under the data directory.
        if (!name.empty() && file.is_relative()) file = program_.Frame.DataDir / file;
        // The error_code overloads keep filesystem failures from throwing: a path that cannot be
        // queried counts as neither a directory nor an existing file.
        std::error_code error;
        if (name.empty() || !EndsWithKvd(file) || std::filesystem::is_directory(file, error)) {
            program_.Message("The name of the new data file must end in .kvd. Program stops.",
                             "Az új adatfájl nevének .kvd-re kell végződnie. A program megáll.", ui::MessageKind::Error);
            return false;
        }
        if (std::filesystem::exists(file, error)) {
            const std::string shown = file.string();
            // Any answer but Yes rejects the file; the caller then closes the output and returns
            // false.
            if (program_.Host().AskYesNo(program_.Text("The file (" + shown + ") already exists. Do you want to overwrite it?",
                                                       "A fájl (" + shown + ") már létezik. Felül akarja írni?"),
                                         ui::YesRisk::LosesWork) !=
                ui::Answer::Yes)
                return false;
        }
        file_ = file;
        return true;
    }

    void WriteSettings() {
        run::ReportWriter& out = program_.Frame.OutText;
        const bool english = program_.Frame.UiEnglish;
        std::string name;
        ImputationMethodName(method_, name, english);
        out.Line(program_.Text("Type of imputation: ", "Az adatpótlás (imputálás) típusa: ") + name);
        // Standardizing matters only for the twin search, so this line is shown for the two
        // distance types alone.
        if (method_ == TwinByEuclidean || method_ == TwinByCorrelation) {
            out.Line(options_.Standardize ? program_.Text("In imputation variables are standardized.",
                                                          "Az adatpótlás során a változókat standardizáljuk.")
                                          : program_.Text("In imputation variables are not standardized.",
                                                          "Az adatpótlás során a változókat nem standardizáljuk."));
        }
        // Shows threshold_, which for correlation twins is the converted distance (a typed 0.7 is
        // shown as 0.3). It is printed for every method except the mean.
        if (method_ != MeanImputation) {
            out.Line(program_.Text("Threshold of imputation: ", "Az adatpótlás felső távolságküszöbe: ") +
                     stats::FixedText(threshold_, 2, program_.Frame.DecimalSep));
        }
        out.Line(program_.Text("Number of X variables: ", "X-változók száma: ") + std::to_string(variables_.Columns.size()));
        out.Line(program_.Text("Minimal ratio of usable data per variable required for imputation: ",
                               "Az adatpótláshoz változónként szükséges érvényes esetek minimális aránya:  ") +
                 PercentText(options_.PerVariableUnits) + "%");
        out.Line(program_.Text("Minimal ratio of usable variable values per case (relative to the number of X variables) "
                               "required for imputation: ",
                               "Az adatpótláshoz esetenként szükséges érvényes változók minimális aránya (az "
                               "X-változók számához viszonyítva): ") +
                 PercentText(options_.PerCaseUnits) + "%");
        if (dependent_ >= 0) {
            out.Line(program_.Text("Dependent variable: ", "Függő változó: ") + dependentName_ + "\t" +
                     program_.Text("Variable index: ", "Változóindex: ") + std::to_string(dependentColumn_));
        }
        out.Line();
    }

    // Lays the group's cases out member by member, V flags and V values each. Position k of a
    // CaseRow is the k-th entry of table.xnn, so k runs from 1 to V and skips the conditional
    // variable.
    ImputeGroup ReadGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) const {
        ImputeGroup cases;
        const int V = static_cast<int>(variables_.Columns.size());
        cases.Variables = V;
        const auto size = static_cast<std::size_t>(group.Size);
        cases.Rows.reserve(size);
        cases.Values.reserve(size * static_cast<std::size_t>(V));
        cases.Missing.reserve(size * static_cast<std::size_t>(V));
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            cases.Rows.push_back(row.Row);
            for (int v = 1; v <= V; ++v) {
                const auto k = static_cast<std::size_t>(v);
                cases.Missing.push_back(row.Missing[k]);
                // A missing cell is stored as 0.0, so no leftover row value enters the flat array;
                // code must test the Missing flag, not the value.
                cases.Values.push_back(row.Missing[k] != 0 ? 0.0 : row.Values[k]);
            }
        });
        return cases;
    }

    void WriteExcludedVariables(const std::vector<bool>& usable, bool conditional) {
        run::ReportWriter& out = program_.Frame.OutText;
        out.Line();
        out.Line(program_.Text(conditional ? "In the current group the " : "The ",
                               conditional ? "Ebben a csoportban az " : "Az ") +
                 program_.Text("following variables cannot be imputed due to too many missing cases.",
                               "alábbi változókkal nem végezhető adatpótlás a túl sok hiányzó adat miatt."));
        for (std::size_t v = 0; v < usable.size(); ++v) {
            if (usable[v]) continue;
            out.Line("   " + variables_.Names[v] + run::LongNameSuffix(program_.Table, variables_.Columns[v]));
        }
        out.Line();
    }

    // The twin section is reported only for a twin search. With a G variable, the imputed counts
    // of the other variables are zeroed for the statistics, matching the fact that only the
    // dependent's values are written.
    std::optional<std::vector<Imputation>> ImputeByMeanOrTwin(const ImputeGroup& cases,
                                                              const std::vector<VariableSummary>& summaries,
                                                              const std::vector<double>& weights,
                                                              const std::vector<bool>& usable) {
        MeanOrTwinSettings settings;
        settings.Method = method_;
        settings.Standardize = options_.Standardize;
        settings.Threshold = threshold_;
        settings.PerCaseUnits = options_.PerCaseUnits;
        settings.Dependent = dependent_;
        MeanOrTwinResult result = pattern::ImputeByMeanOrTwin(cases, summaries, weights, usable, settings);
        if (method_ != MeanImputation) {
            WriteTwinSectionHead(program_, method_);
            WriteTwinLines(program_, variables_, cases, result.Lines, method_);
            program_.Frame.OutText.Line();
        }
        std::vector<int> shown = result.ImputedCount;
        if (dependent_ >= 0) {
            for (std::size_t v = 0; v < shown.size(); ++v) {
                if (static_cast<int>(v) != dependent_) shown[v] = 0;
            }
        }
        WriteImputeStatistics(program_, variables_, summaries, cases.Members(), shown);
        return std::move(result.Written);
    }

    // Nothing when the regression had too few complete cases.
    std::optional<std::vector<Imputation>> ImputeByRegression(const ImputeGroup& cases,
                                                              const std::vector<VariableSummary>& summaries,
                                                              const std::vector<bool>& usable) {
        run::ReportWriter& out = program_.Frame.OutText;
        RegressionResult result = pattern::ImputeByRegression(cases, usable, dependent_);
        // This message does not stop the method; the statistics below still follow.
        if (std::all_of(result.OneMissing.begin(), result.OneMissing.end(), [](int n) { return n == 0; })) {
            out.Line(program_.Text("None of the remaining variables has a missing value that can be imputed.",
                                   "A maradék változók közül egynek sincs olyan hiányzó értéke, amely pótolható lenne."));
        }
        // With too few complete cases, the complete-case statistics get no counts (nullptr) and
        // nothing is returned, so AnalyseGroup writes no cells for this group.
        if (result.TooFewCompleteCases) {
            out.Line();
            out.Line(program_.Text("Since the number of complete cases is less then the number of selected variables, "
                                   "no imputation is done.",
                                   "Mivel a komplett esetek száma kisebb, mint a kijelölt változók száma, adatpótlást "
                                   "nem végzünk."));
            out.Line(program_.Text("Choose another method of imputation or select fewer variables.",
                                   "Válasszon más adatpótlási módszert vagy jelöljön ki kevesebb változót."));
            WriteCompleteCaseStatistics(program_, variables_, summaries, cases.Members(), result.CompleteCases, nullptr);
            return std::nullopt;
        }
        std::vector<int> shown = result.OneMissing;
        if (dependent_ >= 0) {
            for (std::size_t v = 0; v < shown.size(); ++v) {
                if (static_cast<int>(v) != dependent_) shown[v] = 0;
            }
        }
        WriteCompleteCaseStatistics(program_, variables_, summaries, cases.Members(), result.CompleteCases, &shown);
        out.Line();
        out.Line(program_.Text("Variance proportion of input variables explained by the set of significant other variables",
                               "Változónként a szignifikáns hatású többi input változó által megmagyarázott varianciaarány"));
        out.Line(program_.Text("Index\tVariable name\tR-square", "Index\tVáltozó neve\tR-négyzet"));
        WriteRSquareLines(program_, variables_, result.Lines);
        return std::move(result.Written);
    }

    // The imputed values go into their cells; every other cell stays as it is.
    void WriteCells(const ImputeGroup& cases, const std::vector<Imputation>& written) {
        // Variable is a selection index and Member a position in the group; they are mapped back
        // through variables_.Columns and cases.Rows to the table's column and row. Values are
        // written as text with four decimals in the user's decimal sign.
        ui::CellTable& data = program_.Data.Cases;
        for (const Imputation& value : written) {
            data.SetCell(variables_.Columns[static_cast<std::size_t>(value.Variable)],
                         cases.Rows[static_cast<std::size_t>(value.Member)],
                         table::FourDecimalText(value.Value, program_.Frame.DecimalSep));
        }
    }

    // Saves the whole table, imputations so far included, as the current document. False after
    // the save's own message when it failed.
    bool SaveImputedFile() {
        if (!run::SaveDocumentAs(program_, file_)) return false;
        run::ReportWriter& out = program_.Frame.OutText;
        out.Line();
        out.Line(program_.Text("The imputed data file has been saved to the following file: ",
                               "Az imputált adatfájl a következő fájlba lett mentve: ") +
                 file_.string());
        return true;
    }

    run::Program& program_;
    const ImputeOptions options_;
    ImputeVariables variables_;
    int method_ = MeanImputation;  // may turn to the mean for the rest of the run
    double threshold_ = 0.7;       // the largest twin distance
    int dependent_ = -1;           // the G variable's place in the selection
    int dependentColumn_ = 0;
    std::string dependentName_;
    // Set only by ChooseImputedFile, so it stays empty when saving is off.
    std::filesystem::path file_;
};

}  // namespace

ImputeOptions ReadImputeOptions(const PatternDialog& dialog, char decimalSep) {
    ImputeOptions options;
    // An ItemIndex of -1 (nothing chosen) is raised to 0, so the first method and the first
    // distance type are the fallback; options count from 1.
    options.Method = std::max(dialog.imputationMethod.ItemIndex, 0) + 1;
    options.DistanceType = std::max(dialog.imputationDistance.ItemIndex, 0) + 1;
    options.Standardize = run::SwitchIsOn(dialog.imputationStandardize.Caption);
    options.PerVariableUnits = PercentUnits(dialog.usablePerVariable.Text, decimalSep, 80.0);
    options.PerCaseUnits = PercentUnits(dialog.usablePerCase.Text, decimalSep, 75.0);
    options.Threshold = FourDecimalOption(dialog.imputationThreshold.Text, decimalSep).value_or(0.7);
    options.Save = dialog.saveImputedFile.Checked;
    options.FileName = dialog.imputedDataFile.Text;
    return options;
}

void RunImpute(run::Program& program) {
    // The options are read once, before RunAnalysis, for the whole run.
    ImputeRun impute(program, ReadImputeOptions(program.Window<PatternDialog>(), program.Frame.DecimalSep));
    run::RunSteps steps;
    // The lambdas capture impute by reference; it lives in this frame, which outlasts RunAnalysis.
    steps.MoreColumns = [&](const run::RunSelection& selection) { return impute.DependentColumn(selection); };
    steps.Prepare = [&](run::AnalysisRun& run) { return impute.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return impute.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, ImputeCode, steps);
}

}  // namespace tesmora::pattern
