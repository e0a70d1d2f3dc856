// The bivariate correlation (code 31) of a table of `cases` cases of 40 variables made here, with
// two decimals and one common factor, so that the pairs correlate to different degrees: the table
// is put in the grids and written as a TAB-separated file for R (neither timed), then the
// relationship dialog's Run as the user starts it.
//   brief: every one of v1..v20 with every one of v21..v40 in brief mode (400 rows, Kendall in
//          each); prints seconds, peak memory, the cases and each row's r and tau-b (r.<k>,
//          r.taub.<k>) for bench/vs_r.R.
//   local: the same 400 pairs in the full report with the local section at range change 9;
//          prints seconds and peak memory.
//   bivariate_bench build-dir tab-file cases brief|local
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

constexpr int kVariables = 40;

void FillTable(run::Program& program, int cases, const char* tabFile) {
    std::normal_distribution<double> normal;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const double factor = normal(random);
        for (std::size_t v = 1; v <= cells.size(); ++v) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", 0.15 * static_cast<double>(v % 7) * factor + normal(random));
            cells[v - 1] = text;
        }
    };
    bench::FillGeneratedTable(program, cases, kVariables, tabFile, makeCase);
}

// The fields of the brief rows: the cases, then r and tau-b of each row without blanks and marks.
void RecordBriefRows(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const auto bare = [](std::string field) {
        std::erase_if(field, [](char c) { return c == ' ' || c == '*' || c == '+'; });
        return field;
    };
    int row = 0;
    for (const std::string& line : lines) {
        if (line.size() < 2 || line[0] != 'v' || line.find('\t') == std::string::npos) continue;
        const std::vector<std::string> fields = bench::TabCells(line);
        if (fields.size() < 7) continue;
        if (row == 0) std::printf("cases %s\n", fields[1].c_str());
        ++row;
        std::printf("r.%d %s\n", row, bare(fields[2]).c_str());
        std::printf("r.taub.%d %s\n", row, bare(fields[4]).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bivariate_bench build-dir tab-file cases brief|local\n");
        return 2;
    }
    const int cases = std::atoi(argv[3]);
    const std::string mode = argv[4];
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    FillTable(program, cases, argv[2]);
    relations::RelationshipDialog& dialog = bench::OpenRelationshipDialog(program, relations::CorrelationRegressionCode);
    bench::MoveVariables(dialog, 1, 20, dialog.xArrow);
    bench::MoveVariables(dialog, 21, 40, dialog.yArrow);
    if (mode == "brief") {
        relations::SetToggle(dialog.briefOutputToggle, run::SwitchState::On, true);
    } else {
        relations::SetToggle(dialog.localCorrelationToggle, run::SwitchState::On, true);
        dialog.localRange.Text = "9";
    }
    bench::RecordTimedRun(dialog);
    if (mode == "brief") RecordBriefRows(program.Frame.ReportPath);
    return 0;
}
