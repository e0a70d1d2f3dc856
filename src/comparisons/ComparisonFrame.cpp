/*
 * Shared machinery for the comparison modules. RunComparison reads the dialog's options once, then
 * gives run::RunAnalysis two steps. The Prepare step lowers long short names, checks the
 * dependent-variable count and lists the variables. The per-group step gathers the group's
 * complete cases, writes its header or a refusal, then calls the module's group analysis and its
 * per-variable analysis. Each variable's lines pass through one FilteredReport, begun before and
 * copied to the report after the module's call; the cell formatters turn a value and a divisor
 * into table numbers.
 */
#include "comparisons/ComparisonFrame.hpp"

#include <cmath>

#include "comparisons/ComparisonDialog.hpp"
#include "run/DialogValues.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::comparisons {

namespace {

constexpr std::string_view kEmptyCell = "......";

// Magnitudes up to 1e-8 are treated as zero, so rounding residue such as 3e-12 is set to exact
// zero before formatting.
bool Negligible(double x) { return std::fabs(x) <= 1e-8; }

// The decimals of a cell whose decimals code is not 1..7.
int AutomaticDecimals(int d, double x, CellVariant variant) {
    // The checks run in order. For d below 8 a whole number gets no decimals, and for standard
    // cells with d = 9 so does zero. For d below 8 a value just under 1, such as 0.999999999, also
    // gets none; the whole-number test misses it because its fraction is nearly 1. Everything else
    // goes by magnitude, so with d = 9 the whole number 42 still gets 2 decimals.
    const double size = std::fabs(x);
    if (d < 8 && std::fabs(size - std::trunc(size)) < 1e-8) return 0;
    if (variant == CellVariant::Standard && d == 9 && size < 1e-8) return 0;
    if (d < 8 && std::fabs(x - 1.0) < 1e-8) return 0;
    return DecimalsForMagnitude4(x);
}

std::string TooBigWord(bool english) { return english ? "TooBig" : "TúlNagy"; }

}  // namespace

// The thresholds compare |x|, so -1234.5 and 1234.5 both get 1 decimal, while 0.05 gets 4.
int DecimalsForMagnitude4(double x) {
    const double size = std::fabs(x);
    return size >= 1'000'000 ? 0 : size >= 1000 ? 1 : size >= 10 ? 2 : size >= 0.1 ? 3 : 4;
}

// missing is indexed from 1, so it must hold at least nv + 1 flags, and a flag of 1 marks a
// missing value. With nv below 1 no case counts as complete.
bool CaseIsComplete(std::span<const std::uint8_t> missing, int nv) {
    for (int k = 1; k <= nv; ++k) {
        if (missing[static_cast<std::size_t>(k)] == 1) return false;
    }
    return nv >= 1;
}

std::string ComparisonCellText(int w, int d, double x, double c, double n, bool english, char decimalSep,
                               CellVariant variant) {
    // The rank variant zeroes tiny values first, so they count as zero in every later step.
    if (variant == CellVariant::Rank && std::fabs(x) < 1e-5) x = 0.0;
    // A divisor near zero leaves the cell empty whatever x is.
    if (std::fabs(n) < 1e-8) return std::string(kEmptyCell);
    // Divisors below 11 are averaged over and larger ones are ignored: x = 12.5 becomes 2.5 with n
    // = 5 but stays 12.5 with n = 20.
    if (n < 11) x /= n;
    if (Negligible(x)) x = 0.0;
    // With both d and c negative the cell has no value: the rank variant reports it as too big,
    // the others leave it empty.
    if (d < 0 && c < 0) return variant == CellVariant::Rank ? TooBigWord(english) : std::string(kEmptyCell);
    // 10^w exactly: exp(w ln 10) may come out above a value that reaches it.
    if (w > 2 && std::fabs(x) >= std::pow(10.0, w)) return TooBigWord(english);
    // Decimals 1..7 are used as given, while 0, 8, 9 and negatives go to AutomaticDecimals.
    // Tracing w = 6, d = 0, x = 12.5, n = 5: x becomes 2.5, which is neither whole nor near 1, so
    // magnitude gives 3 decimals and the text is 2.500 with the chosen separator.
    const int decimals = d >= 1 && d <= 7 ? d : AutomaticDecimals(d, x, variant);
    return stats::FixedText(x, decimals, decimalSep);
}

void FormatComparisonCell(run::Program& program, int w, int d, double x, double c, double n, CellVariant variant) {
    run::ReportWriter& out = program.Frame.OutText;
    std::string text = ComparisonCellText(w, d, x, c, n, program.Frame.UiEnglish, program.Frame.DecimalSep, variant);
    // Width is counted in UTF-8 letters rather than bytes, so the accented overflow word pads like
    // an ASCII one. Only HTML output gets leading spaces.
    const auto letters = static_cast<int>(table::Utf8Length(text));
    if (out.Html() && letters < w) text.insert(0, static_cast<std::size_t>(w - letters), ' ');
    out.Cell(text);
}

ComparisonOptions ReadComparisonOptions(const ComparisonDialog& dialog) {
    ComparisonOptions options;
    options.TrimPercent = run::EditToInt(dialog.trimPercent.Text, 0, 0, MaxTrimPercent);
    options.CommonScale = dialog.CommonScale();
    options.SignificanceFilterOn = dialog.significanceFilter.Checked;
    // The level is read only while the filter is checked; with it off the options keep level 0.
    if (options.SignificanceFilterOn) options.SignificanceFilterLevel = dialog.FilterLevel();
    return options;
}

void LowerLongShortNames(table::TableState& table) {
    // Names are changed in place in the program's table, so every later line that prints vnam
    // shows the lowered form. Length counts UTF-8 letters, and only A..Z bytes from byte 1 on are
    // lowered, which leaves the first character and multibyte letters alone. SCORES becomes
    // Scores, while TOTAL, at five letters, is kept.
    for (std::string& name : table.vnam) {
        if (table::Utf8Length(name) <= 5) continue;
        for (std::size_t i = 1; i < name.size(); ++i) {
            if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
        }
    }
}

void WriteComparisonGroupHeader(run::Program& program, const run::ConditionalGroup& group,
                                ComparisonModule module, int usableCases) {
    // These three modules write the cases-read line with their own label and write no usable-cases
    // line.
    const bool shortCasesLabel = module == ComparisonModule::TwoWay || module == ComparisonModule::TwoWayRank ||
                                 module == ComparisonModule::InterRater;
    run::GroupHeaderStyle style{.Listwise = run::ListwiseLines::None};
    if (shortCasesLabel) style.CasesReadLabel = "Total number of cases read: ";
    run::WriteGroupHeader(program, group, style);

    run::ReportWriter& out = program.Frame.OutText;
    if (!shortCasesLabel) {
        out.Line(program.Text("Number of usable (complete) cases here: ", "Érvényes (komplett) esetek száma: ") +
                 run::RightAligned(usableCases, 5));
    }
    // The significance legend depends on module and group. Repeated measures need at least 2
    // usable cases in group 1, mixed designs at least 3 in any group, and the other three at least
    // 9 in group 1.
    bool notation = false;
    switch (module) {
        case ComparisonModule::RepeatedMeasures:
            notation = usableCases > 1 && group.Index == 1;
            break;
        case ComparisonModule::Mixed:
            notation = usableCases > 2;
            break;
        case ComparisonModule::TwoWay:
        case ComparisonModule::TwoWayRank:
        case ComparisonModule::InterRater:
            notation = usableCases > 8 && group.Index == 1;
            break;
    }
    if (!notation) return;
    // The narrow form differs only in the English spacing before the single star.
    const bool narrow = module == ComparisonModule::TwoWayRank || module == ComparisonModule::InterRater;
    out.Line();
    out.Line(program.Text(narrow ? "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001"
                                 : "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                          "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
}

namespace {

// The dependent variables' count is within the module's limits; otherwise its refusal.
bool DependentCountAccepted(run::Program& program, int variables, int least) {
    // Exactly least or exactly MaxDependentVariables variables pass; each refusal writes its own
    // lines and returns false.
    if (variables < least) {
        const std::string count = std::to_string(least);
        run::ReportWriter& out = program.Frame.OutText;
        out.Line(program.Text("Number of dependent variables is less than " + count + ".",
                              "A függő változók száma kisebb " + count + "-nél."));
        out.Line(program.Text("No analysis is performed.", "Emiatt a program nem tud elemzést végezni."));
        return false;
    }
    if (variables > MaxDependentVariables) {
        WriteTooManyVariables(program, variables);
        return false;
    }
    return true;
}

}  // namespace

void WriteDependentVariables(run::Program& program, const std::vector<int>& variables) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("DEPENDENT VARIABLES:", "FÜGGŐ VÁLTOZÓK:"));
    for (const int v : variables) {
        // v indexes vnam directly, so each selected variable number must be a valid position
        // there.
        out.Line(program.Table.vnam[static_cast<std::size_t>(v)] + run::LongNameSuffix(program.Table, v));
    }
    out.Line();
}

namespace {

UsableCases CollectUsableCases(run::AnalysisRun& run, const run::ConditionalGroup& group) {
    UsableCases usable;
    // Columns is the table's Nv, so each kept case stores every read column, grouping columns
    // included.
    usable.Columns = run.Program().Table.Nv;
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        // A case with a missing value in any of columns 1..Nv is dropped entirely.
        if (!CaseIsComplete(row.Missing, usable.Columns)) return;
        // Beyond the limit the group is only counted.
        if (++usable.Count > MaxGroupCases) return;
        // Row values are 1-based, so positions 1..Columns are appended. With 20001 usable cases
        // Count is 20001 but only 20000 rows are stored, and the caller then refuses the group.
        usable.Values.insert(usable.Values.end(), row.Values.begin() + 1, row.Values.begin() + 1 + usable.Columns);
    });
    return usable;
}

}  // namespace

void RunComparison(run::Program& program, int code, const ComparisonSteps& steps) {
    // Options are read once before the run, so every group and variable sees the same settings.
    const ComparisonOptions options = ReadComparisonOptions(program.Window<ComparisonDialog>());
    // Filtering needs both the module's SignificanceFilter and the dialog's checkbox.
    const bool filtered = steps.SignificanceFilter && options.SignificanceFilterOn;
    run::FilteredReport variableLines(filtered, options.SignificanceFilterLevel);
    run::RunSteps run;
    run.MoreColumns = steps.MoreColumns;
    // The steps capture program, steps, options and variableLines by reference, so they are valid
    // only while this call lasts.
    run.Prepare = [&](run::AnalysisRun& analysis) {
        LowerLongShortNames(program.Table);
        const std::vector<int>& dependent = analysis.Selection.Analysed;
        if (!DependentCountAccepted(program, static_cast<int>(dependent.size()), steps.LeastVariables)) return false;
        WriteDependentVariables(program, dependent);
        if (filtered) run::WriteFilterNotice(program, options.SignificanceFilterLevel);
        return true;
    };
    run.AnalyseGroup = [&](run::AnalysisRun& analysis, const run::ConditionalGroup& group) {
        const UsableCases usable = CollectUsableCases(analysis, group);
        WriteComparisonGroupHeader(program, group, steps.Module, usable.Count);
        // Too many cases is checked before too few. Both refusals return true, so only a false
        // from the module's AnalyseGroup is passed on.
        if (usable.Count > MaxGroupCases) {
            WriteTooManyCases(program, usable.Count);
            return true;
        }
        if (usable.Count < steps.LeastCases) {
            WriteTooFewCases(program, usable.Count, steps.LeastCases);
            return true;
        }
        if (steps.AnalyseGroup && !steps.AnalyseGroup(analysis, group, usable)) return false;
        if (!steps.AnalyseVariable) return true;
        const std::vector<int>& dependent = analysis.Selection.Analysed;
        // Begin starts each variable's lines afresh, and they are copied out after the module's
        // call. Position is k + 1, matching the 1-based column of UsableCases::Value.
        for (std::size_t k = 0; k < dependent.size(); ++k) {
            variableLines.Begin();
            DependentVariablePass pass{static_cast<int>(k) + 1, dependent[k], options, variableLines};
            steps.AnalyseVariable(analysis, group, usable, pass);
            variableLines.CopyTo(program.Frame.OutText);
        }
        return true;
    };
    run::RunAnalysis(program, code, run);
}

void WriteTooManyVariables(run::Program& program, int variables) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string limit = std::to_string(MaxDependentVariables);
    out.Line(program.Text("Number of selected variables: V = ", "A kiválasztott változók száma: V = ") +
             std::to_string(variables));
    out.Line(program.Text("Since V is greater than " + limit + ", no analysis is performed.",
                          "Mivel V nagyobb, mint " + limit + ", elemzést nem végzünk."));
}

namespace {

// The count line of the usable cases, after `lead`, and the reason, as a refusal writes them.
std::vector<std::string> CaseRefusalLines(const run::Program& program, int cases, std::string_view lead,
                                          const std::string& english, const std::string& hungarian) {
    // lead precedes only the count line; the reason line follows as given in the chosen language.
    return {std::string(lead) +
                program.Text("Number of cases without missing values: N = ", "Az érvényes esetek száma: N = ") +
                std::to_string(cases),
            program.Text(english, hungarian)};
}

void WriteLines(run::Program& program, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) program.Frame.OutText.Line(line);
}

}  // namespace

void WriteTooManyCases(run::Program& program, int cases, std::string_view lead) {
    const std::string limit = std::to_string(MaxGroupCases);
    WriteLines(program,
               CaseRefusalLines(program, cases, lead, "Since N is too big (> " + limit + "), no analysis is performed.",
                                "Mivel N nagyobb, mint " + limit + ", nem végezhető elemzés."));
}

std::vector<std::string> TooFewCasesLines(const run::Program& program, int cases, int least, std::string_view lead) {
    const std::string limit = std::to_string(least);
    return CaseRefusalLines(program, cases, lead, "Since N is less than " + limit + ", no analysis is performed.",
                            "Mivel N kisebb, mint " + limit + ", nem végezhető elemzés.");
}

void WriteTooFewCases(run::Program& program, int cases, int least, std::string_view lead) {
    WriteLines(program, TooFewCasesLines(program, cases, least, lead));
}

// For example 0.05 gets 4 decimals and 2.3 gets 3; x is compared as given, without taking its
// absolute value.
int MeanSquareDecimals(double x) { return x < 0.001 ? 6 : x < 0.01 ? 5 : x < 0.1 ? 4 : 3; }

}  // namespace tesmora::comparisons
