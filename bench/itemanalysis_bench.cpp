// Scale reliability and item analysis (code 35) of `variables` items (100 unless told otherwise)
// over `cases` cases (20,000, the analysis's limit) on a 1..5 scale: every item follows a common
// factor in half the cases, the last fifth of them worded the other way (6 minus the value). The
// table is put in the grids and written as a TAB-separated file for R (neither timed); then the
// relationship dialog gets the first items as positive, the rest as negative, items 1..5, and its
// Run is timed as the user starts it. Prints a result record for bench/vs_r.R: seconds, peak
// memory, the cases, Cronbach's alpha and every item's r(IT), r(IR) and alpha if omitted as the
// report prints them.
//   itemanalysis_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "RelationshipBench.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

// The items worded the other way: the last fifth.
int FirstNegativeItem(int variables) { return variables - variables / 5 + 1; }

void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::uniform_int_distribution<int> value(1, 5);
    std::bernoulli_distribution followsFactor(0.5);
    const int firstNegative = FirstNegativeItem(variables);
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const int factor = value(random);
        for (std::size_t v = 1; v <= cells.size(); ++v) {
            const int x = followsFactor(random) ? factor : value(random);
            cells[v - 1] = std::to_string(static_cast<int>(v) >= firstNegative ? 6 - x : x);
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The cases read, alpha, and per item r(IT), r(IR) and alpha if omitted, as the report prints them.
void RecordItemFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::string alpha = "Cronbach-alpha: ";
    bool cases = false;
    int item = 0;
    for (const std::string& line : lines) {
        if (!cases) cases = bench::RecordCasesRead(line);
        if (line.starts_with(alpha)) std::printf("alpha.scale %s\n", line.substr(alpha.size()).c_str());
        if (!line.starts_with(" +\t") && !line.starts_with(" _\t")) continue;
        // Sign, item, r(IT), r(IR) with its significance mark, alpha if omitted.
        const std::vector<std::string> cells = bench::TabCells(line);
        if (cells.size() < 5) continue;
        ++item;
        // The cell without the blank of a positive value and the significance mark.
        const auto number = [](const std::string& cell) {
            const std::size_t first = cell.find_first_not_of(' ');
            return first == std::string::npos ? std::string() : cell.substr(first, cell.find_first_of("+*") - first);
        };
        std::printf("r.it.%d %s\nr.ir.%d %s\nalpha.omitted.%d %s\n", item, number(cells[2]).c_str(), item,
                    number(cells[3]).c_str(), item, cells[4].c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "itemanalysis_bench", 20000, 100);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    relations::RelationshipDialog& dialog = bench::OpenRelationshipDialog(program, relations::ItemAnalysisCode);
    const int firstNegative = FirstNegativeItem(args->Variables);
    bench::MoveVariables(dialog, 1, firstNegative - 1, dialog.xArrow);
    bench::MoveVariables(dialog, firstNegative, args->Variables, dialog.yArrow);
    dialog.itemMinimum.Text = "1";
    dialog.itemMaximum.Text = "5";
    bench::RecordTimedRun(dialog);
    RecordItemFigures(program.Frame.ReportPath);
    return 0;
}
