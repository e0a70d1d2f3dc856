/*
 * Holds the helpers the regression analyses share. ReadRegressionGroup fills VarStats through Add
 * and Finish, and stores every case of the group in GroupCases. The usability checks, data files
 * and eigenvalue pre-check prepare the R run; the cell writers and note writers build the report
 * tables. SinkReader reads R's sink file with a forward-only cursor: AdvanceTo finds a section,
 * then TableRows reads its rows through ParseRTableRow. Calls must therefore follow the order in
 * which R printed the sections.
 */
#include "rbridge/regression/RegressionFrame.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/Coding.hpp"
#include "table/TableState.hpp"

namespace tesmora::rbridge::regression {

namespace {

// Positions are consecutive from first; each Variable is taken from table.xnn at that position.
std::vector<VarStats> StatsOf(const table::TableState& table, int first, int count) {
    std::vector<VarStats> variables(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        variables[static_cast<std::size_t>(k)].Position = first + k;
        variables[static_cast<std::size_t>(k)].Variable = table.xnn[static_cast<std::size_t>(first + k)];
    }
    return variables;
}

// Where the row's numbers begin: the label's `skip` characters (not bytes) dropped.
std::string_view AfterCharacters(std::string_view line, int skip) {
    // A byte that does not decode still counts as one character, so the loop always advances. For
    // example, skipping 3 over "áb 1" passes the two bytes of á, then b and the blank.
    std::size_t pos = 0;
    for (int k = 0; k < skip && pos < line.size(); ++k) {
        char32_t c = 0;
        if (!io::NextUtf8(line, pos, c)) ++pos;
    }
    return line.substr(std::min(pos, line.size()));
}

std::string_view TrimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only blanks are trimmed, not tabs; an all-blank text yields an empty view.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

double TokenValue(std::string_view token) {
    // A token with '<', such as "<.001", reads as 0.
    if (token.find('<') != std::string_view::npos) return 0.0;
    double value = 0.0;
    const char* end = token.data() + token.size();
    const std::from_chars_result read = std::from_chars(token.data(), end, value);
    // Anything empty, unparsed, followed by extra characters or not finite becomes kNotANumber,
    // including a token with '>'.
    if (token.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return kNotANumber;
    return value;
}

}  // namespace

// Mean and SumSq are updated in one pass. For example, values 2 then 4 give mean 3 and SumSq 0 +
// (4 − 2)(4 − 3) = 2.
void VarStats::Add(double x, int diffValCap) {
    ++n;
    // The extremes start from the first value, whatever the values' size.
    Max = n == 1 ? x : std::max(Max, x);
    Min = n == 1 ? x : std::min(Min, x);
    const double oldMean = Mean;
    Mean += (x - oldMean) / n;
    SumSq += (x - oldMean) * (x - Mean);
    // Two values are the same within rounding of their own size, whatever their unit.
    const auto same = [x](double seen) {
        return std::fabs(seen - x) <= 1e-8 * std::max(std::fabs(seen), std::fabs(x));
    };
    // Once DiffVal reaches the cap, no value is added, so DiffVal ends as the smaller of the
    // distinct count and the cap.
    if (DiffVal < diffValCap && std::none_of(Values.begin(), Values.end(), same)) {
        ++DiffVal;
        Values.push_back(x);
    }
}

void VarStats::Finish() {
    // Constancy is judged against the size of the values, so that rescaled data screen alike.
    const double scale = std::max(std::fabs(Min), std::fabs(Max));
    // For example, values up to 1000 over n = 10 need SumSq above 1e-9. The > 0.0 test matters
    // when every value is 0, where the first bound is itself 0. A single value always gives SD 0.
    if (n > 1 && SumSq > 1e-16 * scale * scale * n && SumSq > 0.0) {
        Variance = SumSq / (n - 1);
        SD = std::sqrt(Variance);
    } else {
        Variance = 0.0;
        SD = 0.0;
    }
}

GroupPass ReadRegressionGroup(run::AnalysisRun& run, const run::ConditionalGroup& group, int xCount, int yCount,
                              int diffValCap) {
    const table::TableState& table = run.Program().Table;
    GroupPass pass;
    // Columns 1..xCount are the independents and the next yCount the dependents.
    pass.Independents = StatsOf(table, 1, xCount);
    pass.Dependents = StatsOf(table, xCount + 1, yCount);
    GroupCases& cases = pass.Cases;
    cases.Width = static_cast<std::size_t>(xCount + yCount);
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        // Rows outside the group are skipped entirely and stored nowhere.
        if (!group.Contains(run.Program(), row.Row)) return;
        cases.Rows.push_back(row.Row);
        for (int k = 1; k <= xCount + yCount; ++k) {
            const double x = row.Values[static_cast<std::size_t>(k)];
            const std::uint8_t missing = row.Missing[static_cast<std::size_t>(k)];
            // Every case of the group is stored whole, missing cells included. Only non-missing
            // values feed the statistics.
            cases.Values.push_back(x);
            cases.Missing.push_back(missing);
            if (missing != 0) continue;
            VarStats& stats = k <= xCount ? pass.Independents[static_cast<std::size_t>(k - 1)]
                                          : pass.Dependents[static_cast<std::size_t>(k - xCount - 1)];
            stats.Add(x, diffValCap);
        }
    });
    // Variance and SD are set only after all cases have been added.
    for (std::vector<VarStats>* variables : {&pass.Independents, &pass.Dependents}) {
        for (VarStats& stats : *variables) stats.Finish();
    }
    return pass;
}

void RemoveExcluded(std::vector<VarStats>& variables) {
    std::erase_if(variables, [](const VarStats& v) { return v.ExcludedVar; });
}

// A case counts when none of the given independents is missing; dependents are not checked, and
// with no independents every case counts.
int CompleteCount(const GroupCases& cases, const std::vector<VarStats>& independents) {
    int complete = 0;
    for (std::size_t c = 0; c < cases.Rows.size(); ++c) {
        if (std::none_of(independents.begin(), independents.end(),
                         [&](const VarStats& x) { return cases.IsMissing(c, x.Position); }))
            ++complete;
    }
    return complete;
}

bool RegressionGroupUsable(run::Program& program, int xCount, int yCount, int completeCount,
                           std::string_view hungarianCasesLead) {
    run::ReportWriter& out = program.Frame.OutText;
    // N must exceed the variable count. For example, 2 X, 1 Y and 3 complete cases are refused.
    if (completeCount <= xCount + yCount) {
        out.Line(program.Text("Number of cases without missing values: N = ", hungarianCasesLead) +
                 std::to_string(completeCount));
        out.Line(program.Text(
            "Since N is not greater than the number of X and Y variables, regression analysis will not be performed.",
            "Mivel N kisebb, mint az X és az Y változók együttes száma, nincs értelme regresszióelemzést végezni."));
        return false;
    }
    // After the case test, at least one variable of each kind must remain.
    if (yCount > 0 && xCount > 0) return true;
    out.Line();
    out.Line(yCount == 0 ? program.Text("Since all dependent variables have zero variances regression analysis cannot "
                                        "be performed.",
                                        "Mivel nincs nem nulla szórású függő változó, regressziós elemzés nem "
                                        "végezhető.")
                         : program.Text("Since all independent variables have zero variances regression analysis "
                                        "cannot be performed.",
                                        "Mivel nincs nem nulla szórású független változó, regressziós elemzés nem "
                                        "végezhető."));
    return false;
}

// The NA line comes first, and only when an NA was written. The step lines are added only when
// steps is set; the Hungarian RMSE and increase lines come from the caller.
void WriteFitNotes(run::Program& program, bool naWritten, bool steps, std::string_view naIndent,
                   std::string_view hungarianRmse, std::string_view hungarianIncrease) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Notes:", "Megjegyzések:"));
    WriteNALine(program, naWritten, naIndent);
    if (program.Frame.UiEnglish) {
        out.Line("  - R: multiple correlation belonging to the given cumulative regression model");
        out.Line("  - R^2: R-squared value (= explained proportion of variance)");
        out.Line("  - R^2adj: adjusted R-squared value");
        out.Line("  - RMSE: standard error of the regression estimation of the given model");
        if (!steps) return;
        out.Line("  - R^2+: the increase of R^2 compared to the preceding row");
        out.Line("  - p-value: the significance of R^2+ (the increase of R^2)");
        return;
    }
    out.Line("  - R: az adott kumulatív regressziós modellhez tartozó többszörös korreláció");
    out.Line("  - R^2: R-négyzet érték (= megmagyarázott varianciaarány)");
    out.Line("  - R^2korr: korrigált R-négyzet érték");
    out.Line(hungarianRmse);
    if (!steps) return;
    out.Line(hungarianIncrease);
    out.Line("  - p-érték: R^2+ szignifikanciája");
}

// Returns a reference into the table's names, valid only while those names are unchanged.
const std::string& ShortName(const run::Program& program, int variable) {
    return program.Table.vnam[static_cast<std::size_t>(variable)];
}

std::string NameWithSuffix(const run::Program& program, int variable) {
    return ShortName(program, variable) + run::LongNameSuffix(program.Table, variable);
}

// These names link the data files, the scripts and the sink: XColumn(0) is "Xvar1" and SinkName(2)
// is "oo2.txt".
std::string XColumn(std::size_t i) { return "Xvar" + std::to_string(i + 1); }
std::string YColumn(std::size_t j) { return "Yvar" + std::to_string(j + 1); }
std::string SinkName(int group) { return "oo" + std::to_string(group) + ".txt"; }

// Column k + 1 takes the value at positions[k], X positions first, with its missing flag kept.
bool WriteGroupDataFile(run::Program& program, const std::filesystem::path& folder, const GroupCases& cases,
                        std::span<const int> xPositions, std::span<const int> yPositions) {
    std::vector<std::string> names{"Index"};
    std::vector<int> positions;
    for (std::size_t i = 0; i < xPositions.size(); ++i) {
        names.push_back(XColumn(i));
        positions.push_back(xPositions[i]);
    }
    for (std::size_t j = 0; j < yPositions.size(); ++j) {
        names.push_back(YColumn(j));
        positions.push_back(yPositions[j]);
    }
    RDataWriter data(folder / "tmpdat.txt", names);
    std::vector<double> row(names.size());
    std::vector<std::uint8_t> missing(names.size());
    for (std::size_t c = 0; c < cases.Rows.size(); ++c) {
        row[0] = cases.Rows[c];
        for (std::size_t k = 0; k < positions.size(); ++k) {
            row[k + 1] = cases.Value(c, positions[k]);
            missing[k + 1] = cases.IsMissing(c, positions[k]) ? 1 : 0;
        }
        data.Row(row, missing);
    }
    return WrittenForR(program, data.Commit());
}

std::vector<std::string> EigenScript(std::size_t xCount) {
    // Columns 2..xCount + 1 are the independents, after the Index column.
    return {"dat <- " + RDataWriter::ReadCall("tmpdat.txt"),
            "d <- dat[2:" + std::to_string(xCount + 1) + "]",
            "d <- na.omit(d)   # the cases complete in every independent variable",
            "ei <- eigen(cor(d))",
            "write.table(ei[1], file = \"eigen.txt\", row.names = FALSE)"};
}

bool EigenvaluePreCheck(run::Program& program, const std::filesystem::path& folder, std::size_t xCount,
                        int groupIndex) {
    const std::filesystem::path script = folder / "eigen.r";
    if (!WrittenForR(program, WriteRFile(script, EigenScript(xCount)))) return false;
    const RRun run = RunRScript(program, {.Script = script, .GroupIndex = groupIndex, .Outputs = {"eigen.txt"}});
    const bool complete = run.Failed == RFailure::None && RRunComplete(program, run);
    std::optional<std::vector<double>> eigenvalues;
    if (complete) {
        eigenvalues = RValueLines(io::ReadTextFile(folder / "eigen.txt").value_or(std::vector<std::string>{}), 1, xCount);
        if (!eigenvalues) WriteRFailure(program, run, "eigen.txt");
    }
    // The script, log and output are removed whether or not R succeeded.
    RemoveRWorkFiles(program, {script, run.Log, folder / "eigen.txt"});
    if (!eigenvalues) return false;
    // The eigenvalues are those of the correlation matrix, so the limit needs no scale of the data.
    // An eigenvalue R could not compute counts as 0.
    const auto small = std::count_if(eigenvalues->begin(), eigenvalues->end(), [](double e) { return !(e >= 1e-6); });
    // Any small eigenvalue gives the warning and ends the run.
    if (small == 0) return true;
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("*** WARNING", "*** FIGYELEM"));
    out.Line(program.Text("  - Among the independent variables there is at least one that is a linear function of "
                          "the others.",
                          "  - A független változók közül legalább egy a többi független változó lineáris "
                          "függvénye."));
    out.Line(program.Text("  - Omit these variables and repeat the analysis.",
                          "  - Hagyj el minden ilyen változót és ismételd meg az elemzést."));
    return false;
}

// Block numbers 1..kMaxBlockIndex are collected in order, empty ones skipped and others ignored.
// For example, {2, 1, 2} gives [[1], [0, 2]].
RegressionBlocks BuildBlocks(std::span<const int> blockIndices) {
    RegressionBlocks blocks;
    for (int s = 1; s <= kMaxBlockIndex; ++s) {
        std::vector<std::size_t> block;
        for (std::size_t i = 0; i < blockIndices.size(); ++i) {
            if (blockIndices[i] == s) block.push_back(i);
        }
        if (!block.empty()) blocks.push_back(std::move(block));
    }
    return blocks;
}

void LowerShortNames(table::TableState& table) {
    // Runs from variable 1 up to NI, within the names present.
    for (std::size_t j = 1; j < table.vnam.size() && j <= static_cast<std::size_t>(table.NI); ++j) {
        std::string& name = table.vnam[j];
        std::size_t characters = 0;
        for (char& c : name) {
            // UTF-8 continuation bytes are not counted, so characters rather than bytes are
            // counted. ASCII capitals from the sixth character on are lowered: "ABCDEFG" becomes
            // "ABCDEfg".
            const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (lead) ++characters;
            if (characters > 5 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

std::string RegCellText(const run::Program& program, int width, int decimals, double c, double b, double a) {
    // The shown value is c / a; an a near 0 gives the undefined cell.
    if (std::fabs(a) < 1e-8) return std::string(stats::UndefinedCell);
    double v = c / a;
    if (std::fabs(v) <= 1e-8) v = 0.0;
    const double whole = std::trunc(std::fabs(v));
    // A value just above a whole number snaps to it: 3.000004 becomes 3.
    if (std::fabs(v) - whole <= 1e-5) v = std::copysign(std::trunc(std::fabs(v) + 0.1), v);
    if (decimals < 0 && b < 0) return std::string(stats::UndefinedCell);
    // For example, width 8 turns 1e8 into the too-big text.
    if (width > 2 && std::fabs(v) >= std::pow(10.0, width)) return program.Text("TooBig", "TúlNagy");
    // Decimals 1..7 fix the places; any other count chooses them by size.
    if (decimals > 0 && decimals < 8) return stats::FixedText(v, decimals, '.');
    int places = stats::DecimalsBySize(v);
    const bool isWhole = std::fabs(v) - std::trunc(std::fabs(v)) < 1e-8;
    // Whole numbers and 1 lose their places only when decimals is below 8. So
    // WriteDescriptiveRow's means and SDs, passed 8, keep sized places, while its minimum and
    // maximum, passed 0, print whole numbers bare.
    if (decimals < 8 && (isWhole || std::fabs(v - 1.0) < 1e-8)) places = 0;
    return stats::FixedText(v, places, '.');
}

void WriteRegCell(run::Program& program, int width, int decimals, double c, double b, double a) {
    program.Frame.OutText.Cell(RegCellText(program, width, decimals, c, b, a));
}

std::vector<double> ParseRTableRow(std::string_view line, int skip, int count) {
    std::string text(AfterCharacters(line, skip));
    // Decimal commas become points; a blank after '<' or '>' is then removed, so "< .001" becomes
    // one token.
    std::replace(text.begin(), text.end(), ',', '.');
    for (const std::string_view sign : {"<", ">"}) {
        const std::string spaced = std::string(sign) + " ";
        for (std::size_t at = text.find(spaced); at != std::string::npos; at = text.find(spaced, at))
            text.erase(at + 1, 1);
    }
    std::vector<double> values;
    std::string_view rest = text;
    // Exactly count values are returned. For example, "1  0.25  < .001" with count 3 gives 1, 0.25
    // and 0; tokens missing from the line become kNotANumber.
    for (int i = 0; i < count; ++i) {
        rest = TrimmedBlanks(rest);
        const std::size_t blank = rest.find(' ');
        const std::string_view token = rest.substr(0, blank);
        values.push_back(TokenValue(token));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return values;
}

// Matches the kNotANumber marker within 1e-8.
bool IsNotANumber(double value) { return std::fabs(value - kNotANumber) < 1e-8; }

void WriteDescriptiveRow(run::Program& program, const VarStats& variable,
                         std::optional<std::string_view> diffValCell, std::optional<std::string_view> problem) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string& name = program.Table.vnam[static_cast<std::size_t>(variable.Variable)];
    out.Write(run::RightAligned(variable.Variable, 3));
    out.Cell(run::PadName(name));
    out.Cell(std::to_string(variable.n));
    // With no valid case, four "..." cells stand in for mean, SD, minimum and maximum.
    if (variable.n > 0) {
        WriteRegCell(program, 8, 8, variable.Mean);
        WriteRegCell(program, 8, 8, variable.SD);
        WriteRegCell(program, 8, 0, variable.Min);
        WriteRegCell(program, 8, 0, variable.Max);
    } else {
        for (int k = 0; k < 4; ++k) out.Cell("...");
    }
    // The distinct-value and problem cells appear only when given, so one row writer serves both
    // tables.
    if (diffValCell) out.Cell(*diffValCell);
    if (problem) out.Cell(*problem);
    out.EndLine();
}

RegressionCells::RegressionCells(run::Program& program) : program_(program) {}

void RegressionCells::Cell(std::string_view text) { program_.Frame.OutText.Cell(text); }

void RegressionCells::NA() { Cell(na_.Cell()); }

void RegressionCells::Statistic(double value, int decimals, double lowest) {
    // A value below lowest is shown as NA.
    if (value < lowest) return NA();
    Cell(stats::FixedText(value, decimals, '.'));
}

void RegressionCells::FValue(double value) {
    if (value > 9999) return Cell("> 9999");
    Statistic(value, 3);
}

void RegressionCells::Df(double value) {
    // A negative df is NA; others are rounded to whole numbers.
    if (value < 0) return NA();
    Cell(std::to_string(std::lround(value)));
}

void RegressionCells::PValue(double p, double df1, std::string_view small, int decimals) {
    // p is NA when there is no numerator df (df1 < 0.5), when p is negative or when it is the
    // kNotANumber marker. Below 0.0001 it shows the caller's text.
    if (df1 < 0.5 || p < 0 || IsNotANumber(p)) return NA();
    if (p < 0.0001) return Cell(small);
    Cell(stats::FixedText(p, decimals, '.'));
}

void RegressionCells::Signed(double value, int decimals) {
    if (IsNotANumber(value)) return NA();
    if (value > 9999) return Cell("> 9999");
    if (value + 1e-8 < -9999) return Cell("< -9999");
    // CorrSignBlank supplies the sign column's prefix.
    Cell(run::CorrSignBlank(value) + stats::FixedText(value, decimals, '.'));
}

bool WriteModelFitRows(run::Program& program, const std::vector<std::vector<double>>& fit,
                       const std::vector<std::vector<double>>& comparisons) {
    run::ReportWriter& out = program.Frame.OutText;
    RegressionCells cells(program);
    // Row m shows fit[m − 1] columns 1..8: R, R², adjusted R² and RMSE, then F, the two dfs and p.
    // From m = 2 it also shows comparisons[m − 2], so comparisons needs at least fit.size() − 1
    // rows.
    for (std::size_t m = 1; m <= fit.size(); ++m) {
        const std::vector<double>& model = fit[m - 1];
        out.Write(run::RightAligned(static_cast<long long>(m), 3));
        for (std::size_t k = 1; k <= 4; ++k) cells.Statistic(model[k], 4);
        cells.FValue(model[5]);
        cells.Df(model[6]);
        cells.Df(model[7]);
        cells.PValue(model[8], model[6], "< 0,001", 3);
        if (m > 1) {
            const std::vector<double>& step = comparisons[m - 2];
            cells.Statistic(step[0], 4);
            cells.FValue(step[1]);
            cells.Df(step[2]);
            cells.Df(step[3]);
            cells.PValue(step[4], step[2], "< 0,0001", 4);
        }
        out.EndLine();
    }
    // Returns whether any NA was written, for WriteFitNotes' naWritten.
    return cells.NAWritten();
}

void WriteCoefficientRow(run::Program& program, RegressionCells& cells, std::string_view label,
                         const std::vector<double>& values, int decimals, bool constant) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Write(label);
    cells.Signed(values[0], decimals);
    cells.Statistic(values[1], 4, -1.0);
    if (constant) {
        cells.Cell("   -");
    } else if (values[4] < -1000) {
        cells.NA();
    } else {
        cells.Cell(run::CorrSignBlank(values[4]) + stats::FixedText(values[4], 4, '.'));
    }
    cells.Signed(values[2], 3);
    // p is NA whenever t is unreadable. df1 is passed as 1, so only the p tests apply.
    if (IsNotANumber(values[2])) {
        cells.NA();
    } else {
        cells.PValue(values[3], 1, "< 0,0001", 4);
    }
    out.EndLine();
}

void WriteNALine(run::Program& program, bool written, std::string_view hungarianIndent) {
    if (!written) return;
    program.Frame.OutText.Line(program.Text("  - NA: a meaningful value is not available",
                                            std::string(hungarianIndent) +
                                                "- NA: az adott rovat számára nincs elérhető értelmes érték"));
}

double CheckedLevel(bool tenPercent, bool fivePercent, bool onePercent, double none) {
    // The first checked level wins: 10% and 5% both checked give 0.10.
    if (tenPercent) return 0.10;
    if (fivePercent) return 0.05;
    if (onePercent) return 0.01;
    return none;
}

int ModelAfterLastSignificantStep(std::span<const double> stepP, double entryAlpha) {
    // Scans from the last step backwards. A p within 1e-8 above the level still counts, and with
    // no significant step the model is 1.
    for (std::size_t c = stepP.size(); c >= 1; --c) {
        if (stepP[c - 1] < entryAlpha + 1e-8) return static_cast<int>(c) + 1;
    }
    return 1;
}

bool WrittenForR(run::Program& program, const io::WriteResult& written) {
    // A failure is reported in the user's language before returning false.
    if (written) return true;
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("A file for R could not be written: ", "Az R számára készülő fájl nem írható: ") +
             written.Error(program.Frame.UiEnglish));
    return false;
}

void FinishRegressionRun(run::Program& program, int groupCount, std::string_view scriptLog) {
    // The group outputs are merged before the script log is deleted.
    CollectGroupROutputs(program, groupCount);
    RemoveRWorkFiles(program, {scriptLog});
}

void WriteRegressionReferences(run::Program& program, std::initializer_list<std::string_view> moduleLines) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("References", "Hivatkozások"));
    out.Line("R Core Team (2023). R: A language and environment for statistical computing. R Foundation for "
             "Statistical Computing, Vienna, Austria. https://www.R-project.org/");
    for (const std::string_view line : moduleLines) out.Line(line);
    out.Line("Tesmora: a desktop statistics program whose regression analyses are computed by R through the "
             "program's own R code.");
    // The English report stops here; the Hungarian one adds its own references.
    if (program.Frame.UiEnglish) return;
    out.Line("Füstös László, Kovács Erzsébet (1989). A számítógépes adatelemzés statisztikai módszerei. Budapest: "
             "Tankönyvkiadó.");
    out.Line("Kovács Erzsébet (2014). Többváltozós adatelemzés. Budapest: Typotex.");
    out.Line("Lukács Ottó (2002). Matematikai statisztika. Budapest: Műszaki Könyvkiadó.");
    out.Line("Münnich Ákos, Nagy Ágnes, Abari Kálmán (2006). Többváltozós statisztika pszichológus hallgatók számára.");
    out.Line("    Debrecen: Bölcsész Konzorcium.");
    out.Line("Hajtman Béla (1971). Bevezetés a matematikai statisztikába pszichológusok számára. Budapest: Akadémiai "
             "Kiadó.");
}

std::optional<SinkReader> SinkReader::Open(const std::filesystem::path& path) {
    // The whole file is read at once; the cursor starts at its first line.
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines) return std::nullopt;
    SinkReader reader;
    reader.name_ = path.filename().string();
    reader.lines_ = std::move(*lines);
    return reader;
}

bool SinkReader::AdvanceTo(std::string_view marker) {
    // Records the marker sought, even when it is not found.
    section_ = marker;
    std::string line;
    while (Next(line)) {
        // The marker's line is consumed, so the next read starts after it. On failure the cursor
        // stays at the end, and every later read fails.
        if (line.find(marker) != std::string::npos) return true;
    }
    return false;
}

bool SinkReader::Next(std::string& line) {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
}

std::optional<std::vector<std::vector<double>>> SinkReader::TableRows(int rows, int skip, int count) {
    std::string line;
    // Three heading lines after the cursor are skipped before the rows. rows = 0 still needs those
    // three lines and yields an empty table.
    for (int k = 0; k < 3; ++k) {
        if (!Next(line)) return std::nullopt;
    }
    std::vector<std::vector<double>> values;
    for (int r = 0; r < rows; ++r) {
        if (!Next(line)) return std::nullopt;
        values.push_back(ParseRTableRow(line, skip, count));
    }
    return values;
}

}  // namespace tesmora::rbridge::regression
