// The two-way comparison of independent samples (code 23) of 20 dependent variables on a table of
// 1,000,000 rows (unless told otherwise) in conditional groups of 20,000, run as the user runs it:
// the table is made in the data grid (not timed), the comparison dialog gets the dependent
// variables, the two factors (2 x 5, unbalanced) and the conditional grouping variable, and its
// Run is timed. The values follow the rule that bench/vs_r.R uses too. Prints a result record for
// bench/vs_r.R: seconds, peak memory, the cases, and the error degrees of freedom, the error mean
// square and the interaction F of every group and variable as the report prints them. With a
// trimming percentage the report also has the robust sections and the trimmed analysis, and the
// record has the Levene F of every group and variable.
//   twoway_bench build-dir [rows [trimming]]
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

constexpr int kDependents = 20;
constexpr long kGroupRows = 20000;

// Factor A: 2 for every third row; factor B: five groups of unequal sizes.
long FactorA(long row) { return row % 3 == 0 ? 2 : 1; }
long FactorB(long row) { return (row * 13 % 17) % 5 + 1; }
long Value(long row, int v) { return (row * (v + 24) + v * 17) % 23 + (FactorA(row) == 2 ? v % 3 : 0) * FactorB(row); }

// Columns: the dependent variables, the two factors, the conditional group.
void FillTable(run::Program& program, long rows) {
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    const int columns = kDependents + 3;
    data.SetSize(columns + 1, static_cast<int>(rows) + 1);
    vars.SetSize(table::VarColumnCount, columns + 1);
    for (int col = 1; col <= columns; ++col) {
        const std::string name = col <= kDependents       ? "y" + std::to_string(col)
                                 : col == kDependents + 1 ? "a"
                                 : col == kDependents + 2 ? "b"
                                                          : "wave";
        data.SetCell(col, 0, name);
        vars.SetCell(table::VarNumber, col, std::to_string(col));
        vars.SetCell(table::VarShortName, col, name);
        vars.SetCell(table::VarType, col, "num=0_0;");
        vars.SetCell(table::VarGroupKind, col, "none");
    }
    for (long row = 1; row <= rows; ++row) {
        const int r = static_cast<int>(row);
        data.SetCell(0, r, std::to_string(row));
        for (int v = 1; v <= kDependents; ++v) data.SetCell(v, r, std::to_string(Value(row, v)));
        data.SetCell(kDependents + 1, r, std::to_string(FactorA(row)));
        data.SetCell(kDependents + 2, r, std::to_string(FactorB(row)));
        data.SetCell(kDependents + 3, r, std::to_string((row - 1) / kGroupRows + 1));
    }
    table::LoadMissingSpecs(program);
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    cells.push_back(line.substr(start));
    return cells;
}

// The cases read, then per ANOVA table the interaction's F and the error term.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    int table = 0;
    bool casesRecorded = false;
    for (const std::string& line : lines) {
        for (const std::string casesRead : {"Total number of cases read: ", "A beolvasott összes eset száma: "}) {
            if (line.starts_with(casesRead) && !casesRecorded) {
                std::printf("cases %d\n", std::atoi(line.c_str() + casesRead.size()));
                casesRecorded = true;
            }
        }
        const std::vector<std::string> cells = Cells(line);
        if (line.starts_with("a x b ") && cells.size() > 3) {
            ++table;
            std::printf("anova.fab.%d %s\n", table, cells[3].c_str());
        } else if ((line.starts_with("Error term ") || line.starts_with("Hibatag ")) && cells.size() > 2) {
            std::printf("anova.dfe.%d %s\nanova.mse.%d %s\n", table, cells[1].c_str(), table, cells[2].c_str());
        } else if (line.starts_with("Testing the homogeneity of variances -- Levene test: F(") ||
                   line.starts_with("Szóráshomogenitás tesztelése -- Levene-próba: F(")) {
            const std::size_t equals = line.find(") = ");
            std::printf("levene.f.%d %s\n", table, line.substr(equals + 4, line.find(' ', equals + 4) - equals - 4).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: twoway_bench build-dir [rows [trimming]]\n");
        return 2;
    }
    const long rows = argc >= 3 ? std::atol(argv[2]) : 1000000;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    FillTable(program, rows);
    comparisons::ComparisonDialog& dialog = bench::OpenComparisonDialog(program, comparisons::TwoWayIndependentCode);
    // The offered list keeps the table's order: the dependent variables, a, b, the group.
    bench::MoveOffered(dialog, 0, kDependents - 1, dialog.dependentArrow);
    bench::MoveOffered(dialog, 0, 1, dialog.groupingArrow);
    bench::MoveOffered(dialog, 0, 0, dialog.conditionArrow);
    if (argc == 4) dialog.trimPercent.Text = argv[3];

    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
