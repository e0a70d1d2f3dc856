#include "rbridge/regression/RegressionFrame.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "frame/Program.hpp"
#include "frame/ReportWriter.hpp"
#include "frame/RunFrame.hpp"
#include "frame/TextHelpers.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "rbridge/RRunner.hpp"
#include "stats/NumberCell.hpp"
#include "table/Coding.hpp"
#include "table/TableState.hpp"
#include "table/TextParts.hpp"

namespace tesmora::rbridge::regression {

namespace {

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
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

double TokenValue(std::string_view token) {
    if (token.find('<') != std::string_view::npos) return 0.0;
    double value = 0.0;
    const char* end = token.data() + token.size();
    const std::from_chars_result read = std::from_chars(token.data(), end, value);
    if (token.empty() || read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return kNotANumber;
    return value;
}

}  // namespace

void VarStats::Add(double x, int diffValCap) {
    ++n;
    Max = std::max(Max, x);
    Min = std::min(Min, x);
    const double oldMean = Mean;
    Mean += (x - oldMean) / n;
    SumSq += (x - oldMean) * (x - Mean);
    if (DiffVal < diffValCap &&
        std::none_of(Values.begin(), Values.end(), [x](double seen) { return std::fabs(seen - x) <= 1e-8; })) {
        ++DiffVal;
        Values.push_back(x);
    }
}

void VarStats::Finish() {
    // Constancy is judged against the size of the values, so that rescaled data screen alike.
    const double scale = std::max(std::fabs(Min), std::fabs(Max));
    if (n > 1 && SumSq > 1e-16 * scale * scale * n && SumSq > 0.0) {
        Variance = SumSq / (n - 1);
        SD = std::sqrt(Variance);
    } else {
        Variance = 0.0;
        SD = 0.0;
    }
}

GroupPass ReadRegressionGroup(frame::AnalysisRun& run, const frame::ConditionalGroup& group, int xCount, int yCount,
                              int diffValCap) {
    const table::TableState& table = run.Program().Table;
    GroupPass pass;
    pass.Independents = StatsOf(table, 1, xCount);
    pass.Dependents = StatsOf(table, xCount + 1, yCount);
    GroupCases& cases = pass.Cases;
    cases.Width = static_cast<std::size_t>(xCount + yCount);
    run.ForEachCase(group, [&](const frame::CaseRow& row) {
        if (!group.Contains(run.Program(), row.Row)) return;
        cases.Rows.push_back(row.Row);
        for (int k = 1; k <= xCount + yCount; ++k) {
            const double x = row.Values[static_cast<std::size_t>(k)];
            const std::uint8_t missing = row.Missing[static_cast<std::size_t>(k)];
            cases.Values.push_back(x);
            cases.Missing.push_back(missing);
            if (missing != 0) continue;
            VarStats& stats = k <= xCount ? pass.Independents[static_cast<std::size_t>(k - 1)]
                                          : pass.Dependents[static_cast<std::size_t>(k - xCount - 1)];
            stats.Add(x, diffValCap);
        }
    });
    for (std::vector<VarStats>* variables : {&pass.Independents, &pass.Dependents}) {
        for (VarStats& stats : *variables) stats.Finish();
    }
    return pass;
}

void RemoveExcluded(std::vector<VarStats>& variables) {
    std::erase_if(variables, [](const VarStats& v) { return v.ExcludedVar; });
}

int CompleteCount(const GroupCases& cases, const std::vector<VarStats>& independents) {
    int complete = 0;
    for (std::size_t c = 0; c < cases.Rows.size(); ++c) {
        if (std::none_of(independents.begin(), independents.end(),
                         [&](const VarStats& x) { return cases.IsMissing(c, x.Position); }))
            ++complete;
    }
    return complete;
}

void LowerShortNames(table::TableState& table) {
    for (std::size_t j = 1; j < table.vnam.size() && j <= static_cast<std::size_t>(table.NI); ++j) {
        std::string& name = table.vnam[j];
        std::size_t characters = 0;
        for (char& c : name) {
            const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            if (lead) ++characters;
            if (characters > 5 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

std::string RegCellText(const frame::Program& program, int width, int decimals, double c, double b, double a) {
    if (std::fabs(a) < 1e-8) return std::string(stats::UndefinedCell);
    double v = c / a;
    if (std::fabs(v) <= 1e-8) v = 0.0;
    const double whole = std::trunc(std::fabs(v));
    if (std::fabs(v) - whole <= 1e-5) v = std::copysign(std::trunc(std::fabs(v) + 0.1), v);
    if (decimals < 0 && b < 0) return std::string(stats::UndefinedCell);
    if (width > 2 && std::fabs(v) >= std::pow(10.0, width)) return program.Text("TooBig", "TúlNagy");
    if (decimals > 0 && decimals < 8) return stats::FixedText(v, decimals, '.');
    int places = stats::DecimalsBySize(v);
    const bool isWhole = std::fabs(v) - std::trunc(std::fabs(v)) < 1e-8;
    if (decimals < 8 && (isWhole || std::fabs(v - 1.0) < 1e-8)) places = 0;
    return stats::FixedText(v, places, '.');
}

void WriteRegCell(frame::Program& program, int width, int decimals, double c, double b, double a) {
    program.Frame.OutText.Cell(RegCellText(program, width, decimals, c, b, a));
}

std::vector<double> ParseRTableRow(std::string_view line, int skip, int count) {
    std::string text(AfterCharacters(line, skip));
    std::replace(text.begin(), text.end(), ',', '.');
    for (const std::string_view sign : {"<", ">"}) {
        const std::string spaced = std::string(sign) + " ";
        for (std::size_t at = text.find(spaced); at != std::string::npos; at = text.find(spaced, at))
            text.erase(at + 1, 1);
    }
    std::vector<double> values;
    std::string_view rest = text;
    for (int i = 0; i < count; ++i) {
        rest = TrimmedBlanks(rest);
        const std::size_t blank = rest.find(' ');
        const std::string_view token = rest.substr(0, blank);
        values.push_back(TokenValue(token));
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return values;
}

bool IsNotANumber(double value) { return std::fabs(value - kNotANumber) < 1e-8; }

void WriteDescriptiveRow(frame::Program& program, int index, const VarStats& variable,
                         std::optional<std::string_view> diffValCell, std::string_view problem) {
    frame::ReportWriter& out = program.Frame.OutText;
    const std::string& name = program.Table.vnam[static_cast<std::size_t>(variable.Variable)];
    out.Write(frame::RightAligned(index, 3));
    out.Cell(frame::PadName(name));
    out.Cell(std::to_string(variable.n));
    if (variable.n > 0) {
        WriteRegCell(program, 8, 8, variable.Mean);
        WriteRegCell(program, 8, 8, variable.SD);
        WriteRegCell(program, 8, 0, variable.Min);
        WriteRegCell(program, 8, 0, variable.Max);
    } else {
        for (int k = 0; k < 4; ++k) out.Cell("...");
    }
    if (diffValCell) out.Cell(*diffValCell);
    out.Cell(problem);
    out.EndLine();
}

double CheckedLevel(bool tenPercent, bool fivePercent, bool onePercent, double none) {
    if (tenPercent) return 0.10;
    if (fivePercent) return 0.05;
    if (onePercent) return 0.01;
    return none;
}

int ModelAfterLastSignificantStep(std::span<const double> stepP, double entryAlpha) {
    for (std::size_t c = stepP.size(); c >= 1; --c) {
        if (stepP[c - 1] < entryAlpha + 1e-8) return static_cast<int>(c) + 1;
    }
    return 1;
}

bool WrittenForR(frame::Program& program, const io::WriteResult& written) {
    if (written) return true;
    frame::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("A file for R could not be written: ", "Az R számára készülő fájl nem írható: ") +
             written.Error);
    return false;
}

void RemoveRFiles(std::initializer_list<std::filesystem::path> files) {
    for (const std::filesystem::path& file : files) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

void FinishRegressionRun(frame::Program& program, int groupCount, std::string_view scriptLog) {
    CollectGroupROutputs(program, groupCount);
    RemoveRFiles({program.Frame.RWorkFolder / scriptLog});
}

void WriteRegressionReferences(frame::Program& program, std::initializer_list<std::string_view> moduleLines) {
    frame::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("References", "Hivatkozások"));
    out.Line("R Core Team (2023). R: A language and environment for statistical computing. R Foundation for "
             "Statistical Computing, Vienna, Austria. https://www.R-project.org/");
    for (const std::string_view line : moduleLines) out.Line(line);
    out.Line("Tesmora: a desktop statistics program whose regression analyses are computed by R through the "
             "program's own R code.");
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
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines) return std::nullopt;
    SinkReader reader;
    reader.lines_ = std::move(*lines);
    return reader;
}

bool SinkReader::AdvanceTo(std::string_view marker) {
    std::string line;
    while (Next(line)) {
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
