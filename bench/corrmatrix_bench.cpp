// The correlation matrix (code 32) of one list of `variables` variables over `cases` cases made
// here: each variable follows a common normal factor with a weight of its own, plus normal noise,
// written with six decimals so that ties are rare. The table is put in the grids and written as a
// TAB-separated file for R (neither timed); then the relationship dialog's Run as the user starts
// it, with the kind asked (pearson, spearman or kendall). Prints a result record for
// bench/vs_r.R: seconds, peak memory, the cases and every coefficient of the triangle as the
// report prints it (r.<row>_<column>, row > column).
//   corrmatrix_bench build-dir tab-file pearson|spearman|kendall cases variables
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "RelationshipBench.hpp"
#include "io/FileIo.hpp"
#include "relations/CorrMatrixModule.hpp"

namespace {

using namespace tesmora;

void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const double factor = normal(random);
        char text[32];
        for (std::size_t v = 1; v <= cells.size(); ++v) {
            const double weight = 0.1 * static_cast<double>(v % 9);
            std::snprintf(text, sizeof text, "%.6f", weight * factor + normal(random));
            cells[v - 1] = text;
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The variable number of a name "v<k>".
int VariableNumber(const std::string& cell) {
    const std::size_t start = cell.find_first_not_of(' ');
    return start != std::string::npos && cell[start] == 'v' ? std::atoi(cell.c_str() + start + 1) : 0;
}

// The coefficients of the triangle's blocks: a header line "Variable ...\tv<j>..." names the
// columns of the rows below it.
void RecordCoefficients(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    std::vector<int> columns;
    for (const std::string& line : lines) {
        bench::RecordCasesRead(line);
        const std::vector<std::string> cells = bench::TabCells(line);
        if (cells.size() < 2) continue;
        if (line.starts_with("Variable")) {
            columns.clear();
            for (std::size_t k = 1; k < cells.size(); ++k) columns.push_back(VariableNumber(cells[k]));
            continue;
        }
        const int row = VariableNumber(cells[0]);
        if (row == 0) continue;
        for (std::size_t k = 1; k < cells.size() && k <= columns.size(); ++k) {
            const int column = columns[k - 1];
            if (column == 0 || column >= row) continue;
            // The coefficient without its significance marks.
            std::printf("r.%d_%d %.3f\n", row, column, std::atof(cells[k].c_str()));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: corrmatrix_bench build-dir tab-file pearson|spearman|kendall cases variables\n");
        return 2;
    }
    const std::string kind = argv[3];
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    const int variables = std::atoi(argv[5]);
    FillTable(program, std::atoi(argv[4]), variables, argv[2]);
    relations::RelationshipDialog& dialog = bench::OpenRelationshipDialog(program, relations::CorrMatrixCode);
    dialog.pearson.SetChecked(kind == "pearson");
    dialog.spearman.SetChecked(kind == "spearman");
    dialog.kendall.SetChecked(kind == "kendall");
    bench::MoveVariables(dialog, 1, variables, dialog.xArrow);
    bench::RecordTimedRun(dialog);
    RecordCoefficients(program.Frame.ReportPath);
    return 0;
}
