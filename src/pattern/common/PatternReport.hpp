#pragma once
// The report routines and run helpers that every module of the pattern family shares: number
// cells, distance and pattern marks, the group header, the limit lines, the variable weights and
// the short names the reports use.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class Program;
class ReportWriter;
struct ConditionalGroup;
}  // namespace tesmora::run

namespace tesmora::pattern {

// How a module's number cells depart from the common ones.
enum class CellRules {
    Common,    // a quotient within 1e-8 of 0 is 0; decimals 0 writes whole numbers and values next to 1 bare
    Describe,  // a tiny quotient stays as it is; decimals 0 writes whole numbers bare; 9 writes 0 as "0"
};

// The text of one number cell showing value / divisor: "......" for a divisor within 1e-8 of 0
// or for decimals < 0 with flag < 0; "TooBig" ("TúlNagy") when width > 2 and the quotient reaches
// 10^width; otherwise with 1..7 decimals as asked, or with decimals by its size (0 from
// 1,000,000, 1 from 1000, 2 from 10, 3 from 0.1, else 4) and the rules of `rules`.
std::string ReportCellText(int width, int decimals, double value, double flag, double divisor, bool english,
                           CellRules rules = CellRules::Common);
// Writes that cell: a TAB and the text; HTML reports right-align it in `width` letters.
void FormatReportCell(run::ReportWriter& out, int width, int decimals, double value, double flag, double divisor,
                      bool english, CellRules rules = CellRules::Common);

// The wording of the distance measures in a module's report.
enum class DistanceNames { Common, Residue, Relocation, DensePoint };
// The name of distance type 1 (ASED) or 2 (Pearson); any other type leaves `text` as it is.
void DistanceTypeName(int type, std::string& text, bool english, DistanceNames names = DistanceNames::Common);

// The pattern mark of a standardized value: `fill` for |z| <= 0.435 or |z| >= 100, otherwise
// "H" or "L" ("M" or "A") in parentheses below 0.674 (unless noParentheses), with a "+" for each
// of 1.0, 1.405, 1.645 and 2.045 that |z| exceeds.
std::string PatternSymbol(char fill, bool noParentheses, double z, bool english);

// How a module's group header departs from the common one.
struct PatternGroupHeader {
    bool TextFormInHtml = false;      // the text lines in HTML reports too
    int BlankLinesBefore = 1;         // before the group line
    int MoreBlankLinesBeforeLater = 0;  // and this many more before that of every group but the first
    std::size_t NameLetters = 15;     // of the group name in the text form
    bool UpperCaseGroupName = false;  // ".  GROUP NAME: " instead of ".  Group name: "
    bool BlankLineAfterGroup = false;
    bool NumberOfCasesWording = false;  // "Number of cases in current group: "
    bool BlankLineAtEnd = true;
    bool TotalLine = true;  // the number of cases read
    // HTML form: the letters of the group name, and an empty line before and after the group line.
    std::size_t HtmlNameLetters = 15;
    bool HtmlBlankLinesAroundGroup = false;
};
inline constexpr PatternGroupHeader CommonPatternGroupHeader{};
inline constexpr PatternGroupHeader DescribeGroupHeader{
    .TextFormInHtml = true, .UpperCaseGroupName = true, .BlankLineAfterGroup = true};
inline constexpr PatternGroupHeader ImputationGroupHeader{.TextFormInHtml = true,
                                                          .BlankLinesBefore = 2,
                                                          .UpperCaseGroupName = true,
                                                          .BlankLineAfterGroup = true,
                                                          .NumberOfCasesWording = true,
                                                          .BlankLineAtEnd = false};
inline constexpr PatternGroupHeader RelocationGroupHeader{.BlankLinesBefore = 2, .BlankLineAfterGroup = true};
inline constexpr PatternGroupHeader ResidueGroupHeader{.BlankLinesBefore = 2,
                                                       .UpperCaseGroupName = true,
                                                       .BlankLineAfterGroup = true,
                                                       .HtmlNameLetters = 10,
                                                       .HtmlBlankLinesAroundGroup = true};
inline constexpr PatternGroupHeader TimeSeparationGroupHeader{.TextFormInHtml = true,
                                                              .MoreBlankLinesBeforeLater = 1,
                                                              .NameLetters = 10,
                                                              .UpperCaseGroupName = true,
                                                              .BlankLineAfterGroup = true,
                                                              .TotalLine = false};

// The header before a group's results: with a conditional grouping variable the group's index
// and name and its number of cases, and always the number of cases read.
void WritePatternGroupHeader(run::Program& program, const run::ConditionalGroup& group,
                             const PatternGroupHeader& style = CommonPatternGroupHeader);

// The two lines of a run refused for too many variables or too many cases.
void WriteVariableLimitLines(run::Program& program, int variables, int limit);
void WriteCaseLimitLines(run::Program& program, int cases, int limit);

// varsuly[1..count] from the weight texts of the variables xnn[1..count]: an empty text is 1, a
// number is read with the decimal separator in force, rounded to four decimals and taken without
// its sign. A text that is not a number tells which variable holds it, closes the report without
// showing it and returns false.
bool LoadVariableWeights(run::Program& program, int count);

// The message of a run that found no analysed variable; the report is closed, not shown.
void StopWithoutVariables(run::Program& program);

// The analysed variables of a run by their columns, and their report names in the same order.
struct AnalysedVariables {
    std::vector<int> Columns;
    std::vector<std::string> Names;
};
// What a run on weighted profiles starts with: the analysed variables of `analysed` with their
// weights loaded. Nothing when no variable is analysed (the run stops with its message) or a
// weight is not a number.
std::optional<AnalysedVariables> ReadWeightedVariables(run::Program& program, const std::vector<int>& analysed);

// The short names of this run's reports, by variable number: a name of more than 5 characters
// keeps its first character and has the rest in lower case (ASCII letters). The table keeps its
// own names.
std::vector<std::string> ReportShortNames(const run::Program& program);

// Whether the table has room for one more result variable.
bool RoomForResultVariable(const run::Program& program);

}  // namespace tesmora::pattern
