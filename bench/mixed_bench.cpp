// The repeated measures analysis of variance with a grouping factor (code 24) of eight trials, run
// as the user runs it: the table is made in the data grid (not timed), the comparison dialog gets
// the trials, the grouping variable and the conditional grouping variable, and its Run is timed.
// Rows come in conditional groups of 20,000, each with three groups of unequal size (2, 3 and 4
// rows in 9); the values follow the rule that bench/vs_r.R uses too. Prints a result record for
// bench/vs_r.R: seconds, peak memory, the cases, and per conditional group the mean squares of the
// groups, error 1, interaction and error 2 rows and the Geisser-Greenhouse epsilon as printed.
//   mixed_bench build-dir [rows]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ComparisonBench.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "io/FileIo.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;

constexpr int kTrials = 8;
constexpr long kGroupRows = 20000;

int GroupOf(long row) {
    const long r = row % 9;
    return r < 2 ? 1 : r < 5 ? 2 : 3;
}

// Columns: the eight trials, the group, the conditional group.
void FillTable(run::Program& program, long rows) {
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    const int columns = kTrials + 2;
    data.SetSize(columns + 1, static_cast<int>(rows) + 1);
    vars.SetSize(table::VarColumnCount, columns + 1);
    for (int col = 1; col <= columns; ++col) {
        const std::string name = col <= kTrials ? "t" + std::to_string(col) : col == kTrials + 1 ? "g" : "wave";
        data.SetCell(col, 0, name);
        vars.SetCell(table::VarNumber, col, std::to_string(col));
        vars.SetCell(table::VarShortName, col, name);
        vars.SetCell(table::VarType, col, "num=0_0;");
        vars.SetCell(table::VarGroupKind, col, "none");
    }
    for (long row = 1; row <= rows; ++row) {
        const int r = static_cast<int>(row);
        const int g = GroupOf(row);
        data.SetCell(0, r, std::to_string(row));
        for (int t = 1; t <= kTrials; ++t) {
            data.SetCell(t, r, std::to_string((row * 31 + t * 17 + g * 5) % 13 + (row % 5) + t / 2 + g));
        }
        data.SetCell(kTrials + 1, r, std::to_string(g));
        data.SetCell(kTrials + 2, r, std::to_string((row - 1) / kGroupRows + 1));
    }
    table::LoadMissingSpecs(program);
}

// The mean square of a row of the analysis of variance: its third field.
std::string MeanSquare(const std::string& line) {
    const std::size_t df = line.find('\t');
    const std::size_t ms = line.find('\t', df + 1);
    std::string field = line.substr(ms + 1, line.find('\t', ms + 1) - ms - 1);
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

// The cases read, and each conditional group's mean squares and epsilon, in report order.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    int block = 0;
    bool casesDone = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::string casesRead = "Total number of cases read:    ";
        if (line.starts_with(casesRead) && !casesDone) {
            std::printf("cases %d\n", std::atoi(line.c_str() + casesRead.size()));
            casesDone = true;
        }
        if (line.starts_with("Source of variation\t") && k + 6 < lines.size()) {
            ++block;
            const std::string b = std::to_string(block);
            std::printf("anova.%s.g %s\nanova.%s.e1 %s\n", b.c_str(), MeanSquare(lines[k + 1]).c_str(), b.c_str(),
                        MeanSquare(lines[k + 2]).c_str());
            std::printf("anova.%s.gt %s\nanova.%s.e2 %s\n", b.c_str(), MeanSquare(lines[k + 5]).c_str(), b.c_str(),
                        MeanSquare(lines[k + 6]).c_str());
        }
        const std::string epsilon = "   (Geisser-Greenhouse Epsilon = ";
        if (line.starts_with(epsilon)) {
            std::printf("anova.%d.gg %s\n", block, line.substr(epsilon.size(), line.find(',') - epsilon.size()).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<long> rows = bench::ReadComparisonBenchRows(argc, argv, "mixed_bench");
    if (!rows) return 2;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    // The figures are read from the English report.
    program.Frame.UiEnglish = true;
    FillTable(program, *rows);
    comparisons::ComparisonDialog& dialog = bench::OpenComparisonDialog(program, comparisons::TwoWayMixedCode);
    // The offered list keeps the table's order: the trials, the group, the conditional group.
    bench::MoveOffered(dialog, 0, kTrials - 1, dialog.dependentArrow);
    bench::MoveOffered(dialog, 0, 0, dialog.groupingArrow);
    bench::MoveOffered(dialog, 0, 0, dialog.conditionArrow);

    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
