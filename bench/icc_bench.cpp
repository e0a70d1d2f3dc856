// The inter-rater reliability (code 26) of five rating scales on a table in long form, run as the
// user runs it: the table is made in the data grid (not timed), the comparison dialog gets the five
// ratings, the case code and the conditional grouping variable, and its Run is timed. Rows come in
// conditional groups of 20,000 with 100 rated cases each; the values follow the rule that
// bench/vs_r.R uses too. Prints a result record for bench/vs_r.R: seconds, peak memory, the cases,
// and the between- and within-case mean squares of every block as the report prints them.
//   icc_bench build-dir [rows]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ComparisonBench.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "io/FileIo.hpp"
#include "table/DataTable.hpp"
#include "table/CaseReader.hpp"

namespace {

using namespace tesmora;

constexpr int kScales = 5;
constexpr long kGroupRows = 20000;
constexpr long kCases = 100;

// Columns: the five ratings, the case code, the conditional group.
void FillTable(run::Program& program, long rows) {
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    const int columns = kScales + 2;
    data.SetSize(columns + 1, static_cast<int>(rows) + 1);
    vars.SetSize(table::VarColumnCount, columns + 1);
    for (int col = 1; col <= columns; ++col) {
        const std::string name = col <= kScales ? "r" + std::to_string(col) : col == kScales + 1 ? "case" : "wave";
        data.SetCell(col, 0, name);
        vars.SetCell(table::VarNumber, col, std::to_string(col));
        vars.SetCell(table::VarShortName, col, name);
        vars.SetCell(table::VarType, col, "num=0_0;");
        vars.SetCell(table::VarGroupKind, col, "none");
    }
    for (long row = 1; row <= rows; ++row) {
        const int r = static_cast<int>(row);
        data.SetCell(0, r, std::to_string(row));
        const long code = (row - 1) % kCases + 1;
        for (int v = 1; v <= kScales; ++v) data.SetCell(v, r, std::to_string(code % 10 + (row * 31 + v * 17) % 7));
        data.SetCell(kScales + 1, r, std::to_string(code));
        data.SetCell(kScales + 2, r, std::to_string((row - 1) / kGroupRows + 1));
    }
    table::LoadMissingSpecs(program);
}

// The cases read and the mean squares of each block, in report order.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    int block = 0;
    for (const std::string& line : lines) {
        for (const std::string casesRead : {"Total number of cases read: ", "A beolvasott összes eset száma: "}) {
            if (line.starts_with(casesRead) && block == 0) {
                std::printf("cases %d\n", std::atoi(line.c_str() + casesRead.size()));
            }
        }
        if (!line.starts_with("MSB = \t")) continue;
        ++block;
        const std::size_t msw = line.find("\tMSW = \t");
        std::printf("msb.%d %s\nmsw.%d %s\n", block, line.substr(7, msw - 7).c_str(), block, line.substr(msw + 8).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<long> rows = bench::ReadComparisonBenchRows(argc, argv, "icc_bench");
    if (!rows) return 2;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    FillTable(program, *rows);
    comparisons::ComparisonDialog& dialog = bench::OpenComparisonDialog(program, comparisons::InterRaterCode);
    // The offered list keeps the table's order: the ratings, the case code, the group.
    bench::MoveOffered(dialog, 0, kScales - 1, dialog.dependentArrow);
    bench::MoveOffered(dialog, 0, 0, dialog.groupingArrow);
    bench::MoveOffered(dialog, 0, 0, dialog.conditionArrow);

    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
