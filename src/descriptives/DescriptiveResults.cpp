/*
 * Creates new result variables from one variable's descriptive results: a 0/1 indicator per
 * distinct value, a percentile-rank variable, and a z or T score variable. Each creator first
 * checks its own limit and writes a bilingual notice instead of creating anything when it is
 * exceeded. It then checks that the table has room and fills one text cell per case, at index row
 * - 1, leaving missing or excluded cases empty. Finally it hands the cells to
 * AddRunResultVariable. Names come from the source short name, either as a five-character stem
 * with the rounded value or through DerivedName with a letter.
 */
#include "descriptives/DescriptiveResults.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/Negligible.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/ResultVariable.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"

namespace tesmora::descriptives {

namespace {

// Two values count as equal when they differ by less than this, both when a case is matched to a
// frequency row and when a binary cell is set.
constexpr double kDescriptiveEqual = 1e-8;
// These limits refuse binarizing above 20 values, percentile variables above 1000 values and
// standardized variables above 20000 cases; kCellWidth caps a formatted cell at 8 characters.
constexpr std::size_t kMaxBinarizedValues = 20;
constexpr std::size_t kMaxPercentileValues = 1000;
constexpr std::size_t kCellWidth = 8;
constexpr int kMaxStandardizedCases = 20000;

// False, after the limit line, when `count` more variables would not fit.
bool RoomFor(run::Program& program, int count) {
    // The check covers all `count` variables at once: with NI at MaxVariables - 2, asking for
    // three fails, so none is created and the caller gets false after the notice.
    if (program.Table.NI + count <= table::MaxVariables) return true;
    const std::string limit = std::to_string(table::MaxVariables);
    program.Frame.OutText.Line(program.Text(
        "No more new variable can be created since the total number of variables would be over " + limit + ".",
        "Új változó már nem hozható létre, mert a változók száma meghaladná a megengedett felső limitet (" + limit +
            ")."));
    return false;
}

// The long name is the short name the variable gets.
void Append(run::Program& program, const std::string& name, int minimum, int maximum,
            const std::vector<std::string>& cells) {
    table::ResultVariable result;
    result.ShortName = name;
    result.Minimum = minimum;
    result.Maximum = maximum;
    run::AddRunResultVariable(program, result, cells);
}

std::string CellText(const run::Program& program, double value, int decimals) {
    // Rounds to `decimals` places before formatting. For example, 37.46 with one decimal gives
    // 374.6, which nearbyint turns into 375, so the value is 37.5. The text is then cut to its
    // first 8 characters.
    const double scale = std::pow(10.0, decimals);
    return table::FourDecimalText(std::nearbyint(value * scale) / scale, program.Frame.DecimalSep)
        .substr(0, kCellWidth);
}

const std::string& VariableShortName(const run::Program& program, int variable) {
    return program.Table.vnam[static_cast<std::size_t>(variable)];
}

}  // namespace

std::string DerivedName(run::Program& program, int variable, char letter) {
    const std::string& shortName = VariableShortName(program, variable);
    // At most ShortNameLength - 1 UTF-8 characters of the source name are kept so the letter still
    // fits; the prefix counts characters, not bytes.
    std::string name =
        table::Utf8Prefix(shortName, std::min(table::Utf8Length(shortName), table::ShortNameLength - 1)) + letter;
    if (!table::ShortNameExists(program, name)) return name;
    // A name over 7 characters is cut to 6 plus the letter before digits are tried. Example: "ab"
    // with 'z' gives "abz"; if that is taken, "abz0" through "abz9" are tried in order, then
    // UniqueShortName.
    if (table::Utf8Length(name) > 7) name = table::Utf8Prefix(name, 6) + letter;
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (!table::ShortNameExists(program, name + digit)) return name + digit;
    }
    return table::UniqueShortName(program, name);
}

void CreateBinarizedVariables(run::Program& program, int variable, const std::vector<FrequencyRow>& rows,
                              bool moreValues) {
    run::ReportWriter& out = program.Frame.OutText;
    // Refused when the frequency table was cut short (moreValues) or has more than 20 rows; a
    // blank line follows the notice.
    if (moreValues || rows.size() > kMaxBinarizedValues) {
        out.Line(program.Text("Since this variable has more than 20 different values, it was not binarized.",
                              "Mivel ezen változónak 20-nál több különböző értéke van, nem binarizáltuk."));
        out.Line();
        return;
    }
    // Room is checked for one new variable per frequency row before any of them is created.
    if (!RoomFor(program, static_cast<int>(rows.size()))) return;
    // Names are the first five characters, an underscore and the value rounded to an integer;
    // variable "gender" with value 2 gives "gende_2".
    const std::string stem = table::Utf8Prefix(VariableShortName(program, variable), 5) + "_";
    std::vector<std::string> names;
    for (const FrequencyRow& row : rows) names.push_back(stem + std::to_string(std::lround(row.Value)));
    // Binarized once already: nothing more.
    if (std::all_of(names.begin(), names.end(),
                    [&](const std::string& name) { return table::ShortNameExists(program, name); })) {
        return;
    }
    const int cases = program.Table.Mx;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // One column per frequency row; each one scans all Mx cases again, with cases numbered
        // from 1.
        std::vector<std::string> cells(static_cast<std::size_t>(cases));
        for (int row = 1; row <= cases; ++row) {
            const table::CaseValue cell = table::GetCaseValue(program, row, variable);
            // Missing cases keep an empty cell. Every other case gets "1" when its value is within
            // kDescriptiveEqual of this row's value, and "0" otherwise.
            if (cell.Missing == 0)
                cells[static_cast<std::size_t>(row - 1)] = std::fabs(cell.Value - rows[i].Value) < kDescriptiveEqual ? "1" : "0";
        }
        Append(program, names[i], 0, 1, cells);
    }
}

void CreatePercentileVariable(run::Program& program, int variable, const std::vector<FrequencyRow>& rows,
                              bool moreValues) {
    run::ReportWriter& out = program.Frame.OutText;
    if (moreValues || rows.size() > kMaxPercentileValues) {
        out.Line(program.Text(
            "Since this variable has more than 1000 different values, its percentile transform was not created.",
            "Mivel ezen változónak 1000-nél több különböző értéke van, percentilis transzformáltját nem hoztuk "
            "létre."));
        out.Line();
        return;
    }
    if (!RoomFor(program, 1)) return;
    const int cases = program.Table.Mx;
    std::vector<std::string> cells(static_cast<std::size_t>(cases));
    for (int row = 1; row <= cases; ++row) {
        const table::CaseValue cell = table::GetCaseValue(program, row, variable);
        if (cell.Missing != 0) continue;
        // lower_bound needs `rows` sorted ascending by Value. Searching for value - tolerance
        // finds the first row not below it, and the next line accepts that row only within the
        // tolerance. An unmatched case stays empty.
        const auto match = std::lower_bound(rows.begin(), rows.end(), cell.Value - kDescriptiveEqual,
                                            [](const FrequencyRow& r, double x) { return r.Value < x; });
        if (match != rows.end() && std::fabs(match->Value - cell.Value) < kDescriptiveEqual) {
            // A row with CumulativePercent 62.48 gives the text of 62.5.
            cells[static_cast<std::size_t>(row - 1)] = CellText(program, match->CumulativePercent, 1);
        }
    }
    Append(program, DerivedName(program, variable, 'P'), 0, 100, cells);
}

void CreateStandardizedVariable(run::Program& program, int variable, const run::ConditionalGroup& group,
                                double mean, double sd, int kind) {
    run::ReportWriter& out = program.Frame.OutText;
    // Zero spread, judged from the variance sd*sd and the mean, creates nothing; this also keeps
    // the division by sd below away from zero.
    if (stats::WithoutSpread(sd * sd, mean)) {
        out.Line(program.Text("Since this variable has a zero variance, its standardized variable was not created.",
                              "Mivel ezen változó szórása 0, standardizáltját nem hoztuk létre."));
        out.Line();
        return;
    }
    if (!RoomFor(program, 1)) return;
    const int cases = program.Table.Mx;
    // Above 20000 cases nothing is created; unlike the other notices, no blank line follows this
    // one.
    if (cases > kMaxStandardizedCases) {
        const std::string limit = std::to_string(kMaxStandardizedCases);
        out.Line(program.Text(
            "The standardized variables cannot be saved since the total number of cases exceeds " + limit + ".",
            "A standardizált változók nem hozhatók létre, mert az esetek száma nagyobb, mint (" + limit + ")."));
        return;
    }
    // Any kind other than 2 yields z scores.
    const bool tScores = kind == 2;
    std::vector<std::string> cells(static_cast<std::size_t>(cases));
    for (int row = 1; row <= cases; ++row) {
        const table::CaseValue cell = table::GetCaseValue(program, row, variable);
        // Missing cases and cases outside the group keep empty cells.
        if (cell.Missing != 0 || !group.Contains(program, row)) continue;
        const double z = (cell.Value - mean) / sd;
        cells[static_cast<std::size_t>(row - 1)] =
            tScores ? CellText(program, 10.0 * z + 50.0, 2) : CellText(program, z, 4);
    }
    // The letter is 'T' or 'z'; both are stored with the range 0 to 100.
    Append(program, DerivedName(program, variable, tScores ? 'T' : 'z'), 0, 100, cells);
}

}  // namespace tesmora::descriptives
