/*
 * Runs multiple linear regression, either simultaneous or stepwise, for each conditional group and
 * each dependent variable. It writes an English or Hungarian text report and can save estimates
 * and standardized errors as new variables. RunRegression packs RegressionRun's Dependents,
 * Prepare and AnalyseGroup into run::RunSteps for run::RunAnalysis. Regress collects the listwise
 * complete cases, drops zero-variance independents, fits the model and calls the writers in report
 * order. SaveEstimates then applies the model to every case of the table, block by block on worker
 * threads.
 */
#include "relations/MultipleRegression.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/StepwiseRegression.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/ColumnValues.hpp"
#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/ResultVariable.hpp"
#include "table/Strings.hpp"

namespace tesmora::relations {
namespace {

// Below this value R2, RSS, t² and beta are treated as zero.
constexpr double kTiny = 1e-8;
// Caps the F and t values shown, so one extreme value does not widen a column.
constexpr double kShownMax = 99999;
// Cases a worker estimates at a time.
constexpr std::size_t kEstimateBlock = 4096;

std::size_t U(int i) { return static_cast<std::size_t>(i); }

struct RegressionOptions {
    bool SaveEstimates = false;
    bool Stepwise = false;
    std::string EstimateName;
    bool ListDescriptives = false;
    bool ListCoefficients = false;
    bool ListPartialCorrelations = false;
    bool LongNames = true;  // the long-name columns
};

// The two toggles are read from their caption text through SwitchIsOn. The estimate's short name
// is cut to its first 8 UTF-8 characters.
RegressionOptions ReadRegressionOptions(const RelationshipDialog& dialog, bool longNames) {
    RegressionOptions options;
    options.SaveEstimates = run::SwitchIsOn(dialog.saveEstimateToggle.Caption);
    options.Stepwise = run::SwitchIsOn(dialog.stepwiseToggle.Caption);
    options.EstimateName = table::Utf8Prefix(dialog.estimateName.Text, 8);
    options.ListDescriptives = dialog.basicStatistics.Checked;
    options.ListCoefficients = dialog.listCoefficients.Checked;
    options.ListPartialCorrelations = dialog.listPartialCorrelations.Checked;
    options.LongNames = longNames;
    return options;
}

using stats::Fixed;

// Keeps the program, the report writer and the options across groups. Each Regress call builds its
// data and model afresh.
class RegressionRun {
public:
    RegressionRun(run::Program& program, RegressionOptions options)
        : program_(program), out_(program.Frame.OutText), options_(std::move(options)) {}

    // Reads the variables with role 'Y' from the table on each call. RunSteps::MoreColumns uses
    // the same list, so each case row carries the dependents after the independents.
    std::vector<int> Dependents() const { return run::VariablesWithRole(program_.Table, 'Y'); }

    // Returns false, writing the reason, when the independents number fewer than 1 or more than
    // kMaxRegressionIndependents, or when no dependent is chosen.
    bool Prepare(run::AnalysisRun& run) {
        const int v = static_cast<int>(run.Selection.Analysed.size());
        if (v < 1) {
            out_.Line(Text("Number of independent variables is less than 1.", "A független változók száma kisebb 1-nél."));
            out_.Line(Text("No analysis can be performed.", "Emiatt a program nem tud elemzést végezni."));
            return false;
        }
        if (v > kMaxRegressionIndependents) {
            out_.Line(Text("Number of independent variables: V = ", "A független változók száma: V = ") + std::to_string(v));
            out_.Line(Text("Since V is greater than ", "Mivel V nagyobb, mint ") + "250" + "," +
                      Text(" no analysis is performed.", " elemzést nem végzünk."));
            return false;
        }
        if (Dependents().empty()) {
            if (English()) {
                out_.Line("No dependent variable has been selected.");
                out_.Line("No analysis can be performed.");
            } else {
                out_.Line(std::string("Nincs függő változó kiválasztva, ") + " ezért elemzés nem végezhető.");
            }
            return false;
        }
        if (options_.Stepwise) {
            out_.Line(Text("Type of regression: stepwise linear",
                           "Regresszióelemzés típusa: lépésenkénti (stepwise) lineáris regresszió"));
            out_.Line();
        }
        return true;
    }

    // Runs one regression per dependent, numbering the progress label from 1. Only the first
    // dependent writes the group heading and the notation line. The method always returns true.
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const std::vector<int> dependents = Dependents();
        for (std::size_t r = 0; r < dependents.size(); ++r) {
            run.Progress().Show(program_.Frame.ProgressLabel + std::to_string(r + 1));
            Regress(run, group, dependents[r], static_cast<int>(r) + 1, r == 0);
        }
        return true;
    }

private:
    bool English() const { return program_.Frame.UiEnglish; }
    std::string Text(std::string_view english, std::string_view hungarian) const {
        return program_.Text(english, hungarian);
    }
    const std::string& Name(int variable) const { return program_.Table.vnam[U(variable)]; }
    // A short name in the step, partial-correlation and descriptives tables.
    std::string ShownName(int variable) const {
        const std::string& name = Name(variable);
        return table::Utf8Length(name) > 4 ? table::LowerCaseFrom(name, 2) : name;
    }
    // The long-name column ending a line: a TAB, a blank and the long name, when it says something.
    void EndWithLongName(int variable) {
        const std::string& longName = program_.Table.vnamlong[U(variable)];
        // A long name shorter than 2 bytes is left out, but the line is ended either way.
        if (options_.LongNames && longName.size() >= 2) out_.Write("\t " + longName);
        out_.EndLine();
    }
    std::string LongNameHeader() const {
        // Adds the header column only when long names are on, matching EndWithLongName.
        return options_.LongNames ? "\t" + Text("Long variable name", "Hosszú változónév") : std::string();
    }

    void Regress(run::AnalysisRun& run, const run::ConditionalGroup& group, int dependent, int entryOfDependent,
                 bool firstOfGroup);
    void WriteHeader(const run::ConditionalGroup& group, int dependent, int n, bool firstOfGroup);
    void WriteDescriptives(const std::vector<int>& variables, const RegressionData& data);
    void WriteStepTableHeader();
    void WriteStep(int step, const RegressionStep& s, const std::vector<int>& variables);
    void WriteModelTest(const RegressionModel& model, int n);
    void WritePartialCorrelations(const RegressionModel& model, const std::vector<int>& variables, int n);
    void WriteSummary(const RegressionModel& model, int n);
    void WriteCoefficients(const RegressionModel& model, const std::vector<int>& variables, int n);
    void WriteLeftOut(const std::vector<int>& leftOut, const std::vector<int>& variables, std::string_view english,
                      std::string_view hungarian);
    void SaveEstimates(const run::ConditionalGroup& group, const RegressionModel& model,
                       const std::vector<int>& variables, int dependent);

    run::Program& program_;
    run::ReportWriter& out_;
    RegressionOptions options_;
};

void RegressionRun::Regress(run::AnalysisRun& run, const run::ConditionalGroup& group, int dependent,
                            int entryOfDependent, bool firstOfGroup) {
    const std::vector<int>& independents = run.Selection.Analysed;
    const std::size_t v = independents.size();
    // Values of the complete cases: the independents, then the dependent.
    std::vector<std::vector<double>> columns(v + 1);
    // A negative group size reserves nothing instead of wrapping to a huge count.
    for (std::vector<double>& column : columns) column.reserve(U(std::max(group.Size, 0)));
    // Row entries 1..v are the independents, and the dependents follow in Dependents() order. With
    // v = 3, the second dependent sits at entry 5.
    const std::size_t dependentEntry = v + U(entryOfDependent);
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        for (std::size_t i = 1; i <= v; ++i)
            if (row.Missing[i] != 0) return;
        if (row.Missing[dependentEntry] != 0) return;
        for (std::size_t i = 1; i <= v; ++i) columns[i - 1].push_back(row.Values[i]);
        columns[v].push_back(row.Values[dependentEntry]);
    });
    // The columns are ordered with the independents first and the dependent last, so data.SD[v]
    // and data.SD.back() are the dependent's.
    RegressionData data = RegressionDataOf(columns);
    const int n = data.N;
    WriteHeader(group, dependent, n, firstOfGroup);
    std::vector<int> variables = independents;
    variables.push_back(dependent);
    // Descriptives come before the N check, so they appear even when the analysis stops below.
    if (options_.ListDescriptives && n > 2) WriteDescriptives(variables, data);
    // Each independent plus the constant needs a case, and one more is needed for error. For
    // example, 3 independents need at least 5 cases.
    if (n < static_cast<int>(v) + 2) {
        out_.Line(Text("Number of acceptable cases, N = ", "Érvényes esetek száma: N = ") + std::to_string(n));
        out_.Line(Text("Since N is less than the number of independent variables + 2, valid analysis cannot be "
                       "performed.",
                       "Mivel N kisebb, mint a független változók száma + 2, érvényes elemzés nem végezhető."));
        return;
    }
    if (data.SD[v] == 0.0) {
        out_.Line(Text("The variance of the dependent variable is zero. No analysis can be performed.",
                       "Mivel a függő változó 0 szórású, elemzés nem végezhető."));
        return;
    }
    std::vector<std::vector<double>> kept;
    std::vector<int> keptVariables;
    for (std::size_t i = 0; i < v; ++i) {
        // A zero-variance independent is skipped. The others are moved out of columns, which is
        // not read again afterwards.
        if (data.SD[i] <= 0) continue;
        kept.push_back(std::move(columns[i]));
        keptVariables.push_back(independents[i]);
    }
    if (kept.empty()) {
        out_.Line(Text("The variance of each independent variable is zero. No analysis can be performed.",
                       "Mivel minden független változó 0 szórású, elemzés nem végezhető."));
        return;
    }
    // Only when an independent was dropped are the data recomputed and variables renumbered. Model
    // indices then refer to keptVariables, with the dependent last.
    if (kept.size() < v) {
        kept.push_back(std::move(columns[v]));
        data = RegressionDataOf(kept);
        keptVariables.push_back(dependent);
        variables = keptVariables;
        out_.Line();
        out_.Line(Text("At least one independent variable has zero variance. These variables will be dropped from "
                       "further analyses.",
                       "Legalább egy független változó szórása 0. Az ilyen változók nem vesznek részt a további "
                       "elemzésekben."));
    }
    stats::CriticalTables& tables = program_.StatTables;
    RegressionModel model;
    if (options_.Stepwise) {
        out_.Line();
        // The dependent's variance is printed as its SD squared, to four decimals.
        out_.Line(Text("Variance of the dependent variable: ", "A függő változó varianciája: ") +
                  table::FourDecimalText(data.SD.back() * data.SD.back(), program_.Frame.DecimalSep));
        out_.Line();
        out_.Line(Text("Main results of stepwise selection for each step",
                       "A lépésenkénti kiválasztás főbb eredményeinek összefoglalása"));
        WriteStepTableHeader();
        // Steps are written only after the whole stepwise fit finishes; each step names its
        // variable through the possibly renumbered list.
        model = FitStepwise(data, tables);
        for (std::size_t s = 0; s < model.Steps.size(); ++s) WriteStep(static_cast<int>(s) + 1, model.Steps[s], variables);
    } else {
        model = FitSimultaneous(data);
    }
    // The simultaneous mode tests the model at the end of its summary.
    if (options_.Stepwise) WriteModelTest(model, n);
    // A stepwise model without independents has no tables, but its estimate, the mean, is saved.
    const bool empty = options_.Stepwise && model.K == 0;
    if (empty)
        out_.Line(Text("No variable has significant predictive information on the dependent variable.",
                       "Egyetlen változónak sincs szignifikáns előrejelző ereje a függő változóra."));
    else if (options_.Stepwise && options_.ListPartialCorrelations)
        WritePartialCorrelations(model, variables, n);
    if (!options_.Stepwise) {
        // The summary ends with the model test, which the stepwise branch wrote above.
        WriteSummary(model, n);
        // The square is written "^2", as elsewhere in the reports: a text report's character set has no "²".
        WriteLeftOut(model.LeftOutByFit, variables,
                     "Not entered because the model already fits almost perfectly (1 - R^2 < 0.0001): ",
                     "Nem léptek be, mert a modell már szinte tökéletesen illeszkedik (1 - R^2 < 0,0001): ");
        WriteLeftOut(model.LeftOutByCollinearity, variables, "Not entered because of collinearity: ",
                     "Kollinearitás miatt nem léptek be: ");
    }
    out_.Line();
    // An empty stepwise model has no coefficients to list, yet its estimates are still saved
    // below.
    if (options_.ListCoefficients && !empty) WriteCoefficients(model, variables, n);
    if (options_.SaveEstimates) SaveEstimates(group, model, variables, dependent);
}

void RegressionRun::WriteHeader(const run::ConditionalGroup& group, int dependent, int n, bool firstOfGroup) {
    // The group heading is written only for a conditional group, and only once before its first
    // dependent.
    if (group.Conditional() && firstOfGroup) {
        out_.Line();
        out_.Line();
        const std::string index = std::to_string(group.Index);
        out_.Line(English() ? "GROUP INDEX: " + index + ".  GROUP NAME: " + group.Name()
                            : "CSOPORTINDEX: " + index + ".  CSOPORTNÉV: " + group.Name());
        out_.Line();
    }
    out_.Line();
    out_.Line(Text("DEPENDENT VARIABLE:", "FÜGGŐ VÁLTOZÓ:"));
    out_.Line(Name(dependent) + run::LongNameSuffix(program_.Table, dependent));
    out_.Line();
    out_.Line(Text("Total number of cases read:    ", "A beolvasott összes eset száma: ") +
              run::RightAligned(program_.Table.Mx, 5));
    if (group.Conditional())
        out_.Line(English() ? "Number of cases in this group: " + run::RightAligned(group.Size, 4)
                            : "Az aktuális csoport elemszáma:   " + run::RightAligned(group.Size, 5));
    if (English()) {
        out_.Line("Number of listwise complete cases: " + run::RightAligned(n, 5));
        out_.Line("Only listwise complete cases are used in the analysis");
        if (firstOfGroup) out_.Line("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001");
    } else {
        out_.Line("A minden kiválasztott változóra érvényes adattal rendelkező esetek száma:  " + std::to_string(n));
        out_.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
        if (firstOfGroup) out_.Line("Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001");
    }
}

void RegressionRun::WriteDescriptives(const std::vector<int>& variables, const RegressionData& data) {
    out_.Line();
    out_.Line(Text("Basic descriptive statistics for complete cases", "Leíró alapstatisztikák"));
    out_.Line("Index\t" + Text("Variable", "Változó") + "\t" + Text("Mean", "Átlag") + "\t" + Text("SD", "Szórás") +
              "\tMin\tMax" + LongNameHeader());
    for (std::size_t i = 0; i < variables.size(); ++i) {
        // The index printed is the table's variable number, not the position in data.
        out_.Write(run::RightAligned(variables[i], 3) + "\t" + ShownName(variables[i]));
        stats::FormatReportCell(out_, 8, 9, data.Mean[i], English());
        stats::FormatReportCell(out_, 8, 8, data.SD[i], English());
        stats::FormatReportCell(out_, 8, 0, data.Min[i], English());
        stats::FormatReportCell(out_, 8, 0, data.Max[i], English());
        EndWithLongName(variables[i]);
    }
}

void RegressionRun::WriteStepTableHeader() {
    out_.Line("\t\t\t\t\t" + Text("Adjust.", "Korrig.") + "\t" + Text("Error", "Hiba-") + "\tStand.\t" +
              Text("Partial", " Parc."));
    out_.Line(Text("Step", "Lépés") + "\t" + Text("Variable", "Változó") + "\t" + Text("In/Out", "Be/Ki") + "\t" +
              Text("R", "   R") + "\t" + Text("R square", "R-négyz.") + "\t" + Text("R square", "R-négyz.") + "\t" +
              Text("variance", "varian.") + "\t" + Text("error", "hiba") + "\t" + Text("correl.", " korr.") + "\t" +
              Text("F_In/Out", "F_Be/Ki") + LongNameHeader());
}

void RegressionRun::WriteStep(int step, const RegressionStep& s, const std::vector<int>& variables) {
    // s.Variable is a position in variables, which after a drop is the kept list rather than the
    // selection.
    const int variable = variables[U(s.Variable)];
    const std::string action = s.Action == StepAction::Enter ? Text("Enter", "Belép") : Text("Remove", "Kilép");
    out_.Write(std::to_string(step) + "\t" + ShownName(variable) + "\t" + action + "\t" + Fixed(s.R, 3) + "\t" +
               Fixed(s.R2, 3) + "\t" + Fixed(s.AdjustedR2, 3));
    stats::FormatReportCell(out_, 8, 8, s.ErrorVariance, English());
    out_.Write("\t" + Fixed(s.SE, 3) + "\t" + run::CorrSignBlank(s.PartialR) + Fixed(s.PartialR, 3) + "\t" +
               Fixed(s.F > kShownMax ? kShownMax : s.F, 3) + s.Mark);
    EndWithLongName(variable);
}

void RegressionRun::WriteModelTest(const RegressionModel& model, int n) {
    // Nothing is written when R2 is negligible or no independent entered.
    if (model.R2 <= kTiny || model.K == 0) return;
    out_.Line();
    const ModelTest test = TestRegressionModel(model, n, program_.StatTables);
    // The df are K and n-K-1. For example, K = 2 and n = 30 give F(2; 27).
    out_.Line(Text("Test of the regression model: ", "A regressziós modell tesztje: ") + "F(" + std::to_string(model.K) +
              "; " + std::to_string(n - model.K - 1) + ") = " + Fixed(test.F, 3) + "   (p = " + Fixed(test.P, 4) + ")" +
              test.Mark);
}

void RegressionRun::WritePartialCorrelations(const RegressionModel& model, const std::vector<int>& variables, int n) {
    out_.Line();
    out_.Line(Text("Partial correlations between dependent variable and not entered independent variables after each "
                   "selection",
                   "Parciális korrelációk a függő változóval a maradék változókra minden új belépés után"));
    out_.Line(Text("(at each step the linear effect of all previosly selected variables are removed)",
                   "(minden lépésben kiszűrjük a már kiválasztott változók lineáris hatását)"));
    // Column 0 holds the partials before any step, followed by one column per step.
    const int columns = static_cast<int>(model.Steps.size()) + 1;
    const auto entry = [&](int column, int i) {
        return column == 0 ? model.InitialPartials[U(i)] : model.Steps[U(column - 1)].Partials[U(i)];
    };
    const auto stepName = [&](int column) { return ShownName(variables[U(model.Steps[U(column - 1)].Variable)]); };
    const int v = static_cast<int>(variables.size()) - 1;
    // Columns are written in chunks of 8. Only the first chunk carries the "Step = 0" column and
    // the long-name header.
    for (int first = 0; first < columns; first += 8) {
        const int last = std::min(columns, first + 8);
        if (first == 0) {
            out_.Line("\t\t" + Text("Name of variable entered/removed", "A belépő/kilépő változó neve"));
            out_.Write(Text("Variable", "Változó") + "\t" + Text("Step = 0", "0. lépés"));
            for (int c = 1; c < last; ++c) out_.Write("\t" + stepName(c));
            out_.Write(LongNameHeader());
        } else {
            out_.Line();
            out_.Line("\t" + Text("Name of variable entered/removed", "A belépő/kilépő változó neve"));
            out_.Write(Text("Variable", "Változó"));
            for (int c = first; c < last; ++c) out_.Write("\t" + stepName(c));
        }
        out_.EndLine();
        for (int i = 0; i < v; ++i) {
            out_.Write(ShownName(variables[U(i)]));
            for (int c = first; c < last; ++c) {
                const double value = entry(c, i);
                // An entry below -1.5 cannot be a correlation; it is printed as "." with no test.
                if (value < -1.5) {
                    out_.Write("\t     .");
                    continue;
                }
                const double r2 = value * value;
                // Each step already taken costs one df: t² = (n-c-2)r²/(1-r²). With n = 50, c = 2
                // and r = 0.3, t² = 46·0.09/0.91 ≈ 4.55.
                const double t2 = std::fabs(r2) >= 1 ? kShownMax : (n - c - 2) * r2 / (1 - r2);
                // The return value is unused here. The next line reads the significance mark from
                // stats::Kernel(), which this call is relied on to set.
                stats::TProb(n - c - 2, t2 < kTiny ? 0 : std::sqrt(t2));
                out_.Write("\t" + run::CorrSignBlank(value) + Fixed(value, 3) + stats::Kernel().SigMark.substr(0, 2));
            }
            EndWithLongName(variables[U(i)]);
        }
    }
}

void RegressionRun::WriteSummary(const RegressionModel& model, int n) {
    // A residual sum at or below kTiny prints the error variance and SE as "0".
    const bool residual = model.RSS > kTiny;
    out_.Line();
    out_.Line(Text("Variance of the dependent variable: Var(Y) = ", "A függő változó varianciája: Var(Y) = ") +
              Fixed(model.VarY, 3));
    // The total sum of squares is rebuilt as (n-1)·Var(Y).
    out_.Line(Text("Total sum of squares = ", "Teljes négyzetes összeg = ") + Fixed((n - 1) * model.VarY, 3));
    out_.Line(Text("Residual sum of squares = ", "Reziduális négyzetes összeg = ") + Fixed(model.RSS, 3));
    out_.Line(Text("Error variance of the regression estimation: Res = ", "A regressziós becslés hibavarianciája: Res = ") +
              (residual ? Fixed(model.SE * model.SE, 3) : "0"));
    out_.Line(Text("Standard error of the regression estimation: SE = ", "A regressziós becslés standard hibája: SH = ") +
              (residual ? Fixed(model.SE, 3) : "0"));
    out_.Line(Text("Multiple correlation: R = ", "Többszörös korrelációs együttható: R = ") +
              (model.R2 > kTiny ? Fixed(std::sqrt(model.R2), 3) : "0"));
    out_.Line(Text("R square = ", "Determinációs együttható: R négyzet = ") + Fixed(model.R2, 3));
    out_.Line(Text("Adjusted R square = ", "Korrigált R-négyzet = ") + Fixed(model.AdjustedR2, 3));
    WriteModelTest(model, n);
}

void RegressionRun::WriteLeftOut(const std::vector<int>& leftOut, const std::vector<int>& variables,
                                 std::string_view english, std::string_view hungarian) {
    if (leftOut.empty()) return;
    std::string names;
    // The names are joined with ", " and use the table's full short names.
    for (const int j : leftOut) names += (names.empty() ? "" : ", ") + Name(variables[U(j)]);
    out_.Line(Text(english, hungarian) + names);
}

// Chooses decimals by size: |t| above about 100 gets 1, above about 10 gets 2, otherwise 3. For
// example, t = 12.5 gets 2.
int TDecimals(double t) { return std::fabs(t) > 99.99999999 ? 1 : std::fabs(t) > 9.99999999 ? 2 : 3; }

void RegressionRun::WriteCoefficients(const RegressionModel& model, const std::vector<int>& variables, int n) {
    const int df = n - model.K - 1;
    double se0 = model.SE0 > 0.0 ? model.SE0 : 0;
    double t0 = model.T0;
    // A nonzero constant with zero SE gets the capped t, and so does any t above 100000.
    if (model.B0 != 0.0 && se0 == 0.0) t0 = kShownMax;
    if (t0 > 100000) t0 = kShownMax;
    const double b0 = std::fabs(model.B0);
    // Larger constants get fewer decimals: 1234.5 gets 2 and 123456 gets 0.
    const int b0Decimals = b0 <= 999.99999999 ? 3 : b0 <= 9999.99999999 ? 2 : b0 <= 99999.99999999 ? 1 : 0;
    out_.Line(Text("Regression coefficients and their tests of significance",
                   "Regressziós együtthatók és szignifikanciájuk vizsgálata"));
    out_.Line(Text("Independent  ", "Független   ") + "\t" + Text("Unstand.", " Regr.") + "\t\tStandard\t\t" +
              Text("Signif.", "Szignif."));
    out_.Line(Text("variable       ", "változó       ") + "\t" + Text("B coeff.", " B eh.") + "\t" +
              Text("St.error", "St.hiba") + "\t" + Text("Beta", "Béta eh.") + "\t" + Text(" t-value", " t-érték") + "\t" +
              Text("(p-value)", "(p-érték)") + LongNameHeader());
    const double p0 = stats::TProb(df, t0);
    out_.Line(Text("Constant      ", "Konstans       ") + "\t" + run::CorrSignBlank(model.B0) + Fixed(model.B0, b0Decimals) +
              "\t" + Fixed(se0, 3) + "\t    .\t" + run::CorrSignBlank(t0) + Fixed(t0, TDecimals(t0)) + "\t" +
              Fixed(p0, 4) + stats::Kernel().SigMark);
    const int v = static_cast<int>(variables.size()) - 1;
    for (int j = 0; j < v; ++j) {
        // Entered is indexed by position in variables; independents that did not enter get no
        // line.
        if (model.Entered[U(j)] == 0) continue;
        double b = model.B[U(j)];
        double beta = model.Beta[U(j)];
        double t = model.T[U(j)];
        // The printed SE is blanked to 0 below 1e-4, but t still comes from the model.
        const double se = model.SEB[U(j)] < 1e-4 ? 0 : model.SEB[U(j)];
        if (b != 0.0 && model.SEB[U(j)] <= 0.0) t = kShownMax;
        if (t > 100000) t = kShownMax;
        // Coefficients under 0.01 in magnitude get five decimals so that digits remain visible.
        int bDecimals = std::fabs(b) < 0.01 ? 5 : 4;
        // A coefficient is 0 when its standardized one is, whatever the variables' units.
        if (std::fabs(beta) < kTiny) {
            b = 0;
            beta = 0;
            bDecimals = 3;
        }
        const double p = stats::TProb(df, t);
        out_.Write(run::PadName(Name(variables[U(j)])) + "\t" + run::CorrSignBlank(b) + Fixed(b, bDecimals) + "\t" +
                   Fixed(se, 3) + "\t" + run::CorrSignBlank(beta) + Fixed(beta, 3) + "\t" + run::CorrSignBlank(t) +
                   Fixed(t, TDecimals(t)) + "\t" + Fixed(p, 4) + stats::Kernel().SigMark);
        EndWithLongName(variables[U(j)]);
    }
}

void RegressionRun::SaveEstimates(const run::ConditionalGroup& group, const RegressionModel& model,
                                  const std::vector<int>& variables, int dependent) {
    table::TableState& table = program_.Table;
    // Both the estimate and the standardized error need a free variable slot.
    if (table.NI > table::MaxVariables - 2) {
        out_.Line(Text("The regression estimation as a new variable cannot be created",
                       "A regressziós becslés, mint egy új változó nem hozható létre, mert"));
        out_.Line(Text("since the total number of variables would be over ",
                       "az összes változók száma így meghaladná a megengedett felső limitet (") +
                  std::to_string(table::MaxVariables) + Text(".", ")."));
        return;
    }
    const int v = static_cast<int>(variables.size()) - 1;
    const std::size_t rows = U(std::max(table.Mx, 0));
    std::vector<std::string> estimates(rows), errors(rows);
    // Every row counts as in the group unless the group is conditional. Contains takes 1-based
    // case numbers.
    std::vector<unsigned char> inGroup(rows, 1);
    if (group.Conditional())
        for (std::size_t q = 0; q < rows; ++q) inGroup[q] = group.Contains(program_, static_cast<int>(q) + 1) ? 1 : 0;
    const char sep = program_.Frame.DecimalSep;
    // The cases are read and estimated block by block on the worker threads, which only read the
    // table once its text cells are parsed.
    program_.Table.CaseValues.Prefetch(program_.Data.Cases, variables, sep);
    std::vector<table::ColumnValueReader> readers;
    readers.reserve(variables.size());
    for (const int variable : variables) readers.emplace_back(program_, variable);
    // Each worker's block of values, made here: a worker thread's heap would keep it.
    std::vector<std::vector<double>> rooms(io::WorkerCount(), std::vector<double>(variables.size() * kEstimateBlock));
    // The block count is rounded up: 10000 rows give 3 blocks, and the last holds 1808 cases. Each
    // block writes only its own rows of estimates and errors.
    io::RunInOrder(
        (rows + kEstimateBlock - 1) / kEstimateBlock,
        [&](std::size_t block, std::size_t worker) {
            const std::size_t first = block * kEstimateBlock, count = std::min(kEstimateBlock, rows - first);
            const auto column = [&](int j) { return rooms[worker].data() + U(j) * kEstimateBlock; };
            for (int j = 0; j <= v; ++j) {
                // Only the entered independents and the dependent are read.
                if (j < v && model.Entered[U(j)] == 0) continue;
                readers[U(j)].Read(static_cast<int>(first) + 1, static_cast<int>(count), column(j));
            }
            for (std::size_t c = 0; c < count; ++c) {
                if (inGroup[first + c] == 0) continue;
                double e = model.B0;
                bool complete = true;
                for (int j = 0; j < v && complete; ++j) {
                    if (model.Entered[U(j)] == 0) continue;
                    const double x = column(j)[c];
                    // A NaN read value counts as missing. Such a case keeps an empty estimate and
                    // error text.
                    if (std::isnan(x)) complete = false;
                    e += model.B[U(j)] * x;
                }
                if (!complete) continue;
                estimates[first + c] = table::FourDecimalText(e, sep);
                const double y = column(v)[c];
                // A case with a missing dependent still gets its estimate, but no error.
                if (std::isnan(y)) continue;
                // The standardized error is (y - e)/SE, and it is 0 when the model left no
                // residual sum.
                errors[first + c] = table::FourDecimalText(model.RSS <= 0.0 ? 0 : (y - e) / model.SE, sep);
            }
        },
        [](std::size_t) {});
    // A copy: the first save grows the run's name tables, which may move the names in them.
    const std::string name = Name(dependent);
    table::ResultVariable estimate;
    estimate.ShortName = options_.EstimateName;
    // English long names are cut to 42 UTF-8 characters here and to 75 below. Hungarian ones use
    // HunArticleName and are not cut.
    estimate.LongName = English() ? table::Utf8Prefix("Regression estimation of variable " + name, 42)
                                  : table::HunArticleName(name, 'A') + " változó regressziós becslése";
    run::AddRunResultVariable(program_, estimate, estimates);
    table::ResultVariable error;
    error.ShortName = Text("StRErr", "StRHiba");
    error.LongName = English()
                         ? table::Utf8Prefix("Standardized error (Error/SH) of regression estimation of variable " + name, 75)
                         : table::HunArticleName(name, 'A') + " változó regressziós becslésének standardizált hibája (Hiba/SH)";
    run::AddRunResultVariable(program_, error, errors);
}

void RunRegression(run::Program& program, int code, bool longNames) {
    // longNames decides whether the tables end with long-name columns; both entry points below
    // pass a fixed value.
    RegressionRun regression(program, ReadRegressionOptions(program.Window<RelationshipDialog>(), longNames));
    run::RunSteps steps;
    // Adds the dependents as extra columns of each case row, after the analysed independents that
    // Regress indexes from 1.
    steps.MoreColumns = [&](const run::RunSelection&) { return regression.Dependents(); };
    steps.Prepare = [&](run::AnalysisRun& run) { return regression.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return regression.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, code, steps);
}

}  // namespace

// Runs with long-name columns under MultipleRegressionCode.
void MultipleRegressionAnalysis(run::Program& program) { RunRegression(program, MultipleRegressionCode, true); }

// Runs without long-name columns under RDialogRegressionCode; the stepwise toggle still chooses
// the fit.
void RunStepwiseLinReg(run::Program& program) { RunRegression(program, RDialogRegressionCode, false); }

}  // namespace tesmora::relations
