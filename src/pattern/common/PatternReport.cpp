/*
 * Formats the number cells, distance names, pattern marks and group headers of the pattern
 * reports, and reads the weights and report names of a run's variables. ReportCellText picks a
 * cell's text and FormatReportCell pads and writes it; the header follows one of two layouts
 * chosen by the style and the output kind. ReadWeightedVariables calls LoadVariableWeights to fill
 * table.varsuly before pairing columns with names; on a failed read the output is closed, so
 * callers must stop.
 */
#include "pattern/common/PatternReport.hpp"

#include <cmath>

#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kZero = 1e-8;

// Only values at or just above an integer count: 3.000000001 is whole, but 2.9999999999 is not,
// since trunc takes it to 2.
bool IsWhole(double x) { return std::fabs(x - std::trunc(x)) < kZero; }

int CellDecimals(int decimals, double x, CellRules rules) {
    // Decimals 1..7 are used as asked under both rules; the cases below settle 0, negative, 8 and
    // 9.
    if (decimals >= 1 && decimals <= 7) return decimals;
    if (rules == CellRules::Common) {
        // The check beside 1 catches values just below it, such as 0.999999995, that IsWhole
        // misses; with decimals 8 or 9 the common rules go by size.
        if (decimals <= 0 && (IsWhole(std::fabs(x)) || std::fabs(x - 1.0) < kZero)) return 0;
        return stats::DecimalsBySize(x);
    }
    if (decimals == 9 && std::fabs(x) < kZero) return 0;
    // Only decimals 0 or below reach here with a whole value, since 1..7 returned above; with 8 or
    // 9 a whole non-zero value goes by size.
    if (decimals < 8 && IsWhole(std::fabs(x))) return 0;
    return stats::DecimalsBySize(x);
}

}  // namespace

std::string ReportCellText(int width, int decimals, double value, double flag, double divisor, bool english,
                           CellRules rules) {
    // The divisor is tested before dividing, so a zero divisor yields the undefined cell instead
    // of an infinite quotient.
    if (std::fabs(divisor) < kZero) return std::string(stats::UndefinedCell);
    value /= divisor;
    // Under the common rules a quotient such as -3e-9 becomes 0 and, with decimals 0, is written
    // bare.
    if (rules == CellRules::Common && std::fabs(value) <= kZero) value = 0.0;
    if (decimals < 0 && flag < 0) return std::string(stats::UndefinedCell);
    // With width 5 any quotient of 100000 or more, of either sign, is written as the too-big word.
    if (width > 2 && std::fabs(value) >= std::pow(10.0, width)) return english ? "TooBig" : "TúlNagy";
    return stats::FixedText(value, CellDecimals(decimals, value, rules), '.');
}

void FormatReportCell(run::ReportWriter& out, int width, int decimals, double value, double flag, double divisor,
                      bool english, CellRules rules) {
    std::string text = ReportCellText(width, decimals, value, flag, divisor, english, rules);
    // Letters are counted, not bytes, so the 8-byte "TúlNagy" pads as 7 letters; text reports get
    // no padding.
    const auto letters = static_cast<int>(table::Utf8Length(text));
    if (out.Html() && letters < width) text.insert(0, static_cast<std::size_t>(width - letters), ' ');
    out.Cell(text);
}

// Only Residue and DensePoint change the English ASED wording, and only Relocation adds "(ASED)"
// to the Hungarian one; Pearson has one name for every module.
void DistanceTypeName(int type, std::string& text, bool english, DistanceNames names) {
    if (type == 1) {
        if (english) {
            text = names == DistanceNames::Residue      ? "Average Squared Euclidian (ASED)"
                   : names == DistanceNames::DensePoint ? "Average Squared Euclidean Distance"
                                                        : "Average Squared Euclidean (ASED)";
        } else {
            text = names == DistanceNames::Relocation ? "Átlagos négyzetes eltérés (ASED)" : "Átlagos négyzetes eltérés";
        }
    } else if (type == 2) {
        text = english ? "Pearson correlation (r)" : "Pearson korreláció (r)";
    }
}

std::string PatternSymbol(char fill, bool noParentheses, double z, bool english) {
    const double a = std::fabs(z);
    // Values within 0.435 of zero and values of 100 or more both get the fill character.
    if (a <= 0.435 || a >= 100) return std::string(1, fill);
    const char* letter = z >= 0 ? (english ? "H" : "M") : (english ? "L" : "A");
    std::string mark = a < 0.674 && !noParentheses ? std::string("(") + letter + ")" : std::string(letter);
    // Each threshold exceeded adds one plus: z = 1.5 in English passes 1.0 and 1.405 and gives
    // "H++", while z = -0.5 gives "(L)".
    for (const double threshold : {1.0, 1.405, 1.645, 2.045}) {
        if (a > threshold) mark += '+';
    }
    return mark;
}

void WritePatternGroupHeader(run::Program& program, const run::ConditionalGroup& group,
                             const PatternGroupHeader& style) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    // HTML output uses the layout below unless the style asks for the text form, which plain-text
    // output always uses.
    const bool textForm = style.TextFormInHtml || !out.Html();
    const std::string index = std::to_string(group.Index);
    // This layout reads only the HTML name length and blank-line flag of the style, always writes
    // the total and ends with an empty line.
    if (!textForm) {
        // Lines, not markup: the report writer keeps the page well-formed.
        if (group.Conditional()) {
            if (style.HtmlBlankLinesAroundGroup) out.Line();
            out.Line(program.Text("Group index: ", "Csoportindex: ") + index +
                     program.Text(".  Group name: ", ".  Csoportnév: ") +
                     table::Utf8Prefix(group.Name(), style.HtmlNameLetters));
            if (style.HtmlBlankLinesAroundGroup) out.Line();
        }
        out.Line(program.Text("Total number of cases read . . . . . . .", "Beolvasott esetek száma . . . . . . .") +
                 run::RightAligned(program.Table.Mx, 5));
        if (group.Conditional()) {
            out.Line(program.Text("Cases in current group  . . . . .", "Aktuális csoport elemszáma  . . . . .") +
                     run::RightAligned(group.Size, 5));
        }
        out.Line();
        return;
    }
    if (group.Conditional()) {
        // For example, two blank lines before and one more for later groups give 3 empty lines
        // before group 3 but 2 before group 1.
        const int blanks = style.BlankLinesBefore + (group.Index > 1 ? style.MoreBlankLinesBeforeLater : 0);
        for (int k = 0; k < blanks; ++k) out.Line();
        const std::string name = style.UpperCaseGroupName ? program.Text(".  GROUP NAME: ", ".  CSOPORTNÉV: ")
                                                          : program.Text(".  Group name: ", ".  Csoportnév: ");
        out.Line(program.Text("GROUP INDEX: ", "CSOPORTINDEX: ") + index + name +
                 table::Utf8Prefix(group.Name(), style.NameLetters));
        if (style.BlankLineAfterGroup) out.Line();
    }
    if (style.TotalLine) {
        out.Line(program.Text("Total number of cases read: ", "A beolvasott összes eset száma: ") +
                 run::RightAligned(program.Table.Mx, 5));
    }
    if (group.Conditional()) {
        // The Hungarian wording stays the same whichever wording the style picks.
        const std::string cases = english ? (style.NumberOfCasesWording ? "Number of cases in current group: "
                                                                        : "Cases in current group: ")
                                          : "Az aktuális csoport elemszáma:   ";
        out.Line(cases + run::RightAligned(group.Size, 5));
    }
    if (style.BlankLineAtEnd) out.Line();
}

void WriteVariableLimitLines(run::Program& program, int variables, int limit) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string v = std::to_string(variables);
    const std::string l = std::to_string(limit);
    out.Line(program.Text("Number of selected variables: V = " + v, "Kiválasztott változók száma: V = " + v));
    out.Line(program.Text("Since V is greater than " + l + ", no analysis is performed.",
                          "Mivel V nagyobb mint " + l + ", elemzést most nem végzünk."));
}

void WriteCaseLimitLines(run::Program& program, int cases, int limit) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string n = std::to_string(cases);
    const std::string l = std::to_string(limit);
    out.Line(program.Text("Number of cases read = " + n, "A beolvasott esetek száma: N = " + n));
    out.Line(program.Text("Since N is too big (> " + l + "), no analysis is performed.",
                          "Mivel N nagyobb, mint " + l + ", nem végezhető elemzés."));
}

bool LoadVariableWeights(run::Program& program, int count) {
    table::TableState& table = program.Table;
    // Slot 0 stays unused at 0, so weights run 1..count; a negative count still leaves one slot.
    table.varsuly.assign(static_cast<std::size_t>(std::max(count, 0)) + 1, 0.0);
    for (int i = 1; i <= count; ++i) {
        const auto variable = static_cast<std::size_t>(table.xnn[static_cast<std::size_t>(i)]);
        // A variable with no stored weight text gets weight 1, as a blank text does.
        const std::string text = variable < table.VariableWeights.size() ? table.VariableWeights[variable] : "";
        if (table::TrimSpaces(text).empty()) {
            table.varsuly[static_cast<std::size_t>(i)] = 1.0;
            continue;
        }
        std::optional<double> weight = table::ParseDecimalNumber(text, program.Frame.DecimalSep);
        if (weight) weight = table::RoundToFourDecimals(*weight);
        // On a bad text varsuly is left partly filled and the report is closed, so the caller must
        // not go on.
        if (!weight) {
            const std::string name = program.Data.Dictionary.Cell(table::VarShortName, static_cast<int>(variable));
            program.Message("The weight of the variable " + name + " is not a number: \"" + text +
                                "\". No analysis is performed.",
                            "A(z) " + name + " változó súlya nem szám: \"" + text + "\". Elemzést most nem végzünk.",
                            ui::MessageKind::Error);
            run::CloseOutput(program);
            return false;
        }
        // The sign is dropped, so a weight read as -0.5 becomes 0.5, while 0 stays a valid weight.
        table.varsuly[static_cast<std::size_t>(i)] = std::fabs(*weight);
    }
    return true;
}

void StopWithoutVariables(run::Program& program) {
    program.Message("No variables have been selected. Program stops.",
                    "Nincs változó kiválasztva, ezért a program megáll.");
    run::CloseOutput(program);
}

std::optional<AnalysedVariables> ReadWeightedVariables(run::Program& program, const std::vector<int>& analysed) {
    if (analysed.empty()) {
        StopWithoutVariables(program);
        return std::nullopt;
    }
    // The weights come from xnn[1..n], with n the number of analysed columns, and each name is
    // taken from the short names by its column number.
    if (!LoadVariableWeights(program, static_cast<int>(analysed.size()))) return std::nullopt;
    const std::vector<std::string> names = ReportShortNames(program);
    AnalysedVariables variables{analysed, {}};
    for (const int column : analysed) variables.Names.push_back(names[static_cast<std::size_t>(column)]);
    return variables;
}

std::vector<std::string> ReportShortNames(const run::Program& program) {
    std::vector<std::string> names = program.Table.vnam;
    for (std::string& name : names) {
        // For example "INCOME" becomes "Income", while "AGE" is left as it is.
        if (name.size() <= 5) continue;
        for (std::size_t k = 1; k < name.size(); ++k) name[k] = table::LowerChar(name[k]);
    }
    return names;
}

// The comparison is strict, so when NI equals the maximum there is no room.
bool RoomForResultVariable(const run::Program& program) { return program.Table.NI < table::MaxVariables; }

}  // namespace tesmora::pattern
