// The one-way comparison of repeated measures (code 22) of ten variables, interval scale with 20%
// trimming, run as the user runs it: the table is made in the data grid (not timed), the comparison
// dialog gets the ten variables and the conditional grouping variable, and its Run is timed. Rows
// come in conditional groups of 20,000; the values follow the rule that bench/vs_r.R uses too.
// Prints a result record for bench/vs_r.R: seconds, peak memory, the cases, and per group the F of
// the means, Friedman's G and the two epsilons as the report prints them.
//   repeated_bench build-dir [rows]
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

constexpr int kMeasures = 10;
constexpr long kGroupRows = 20000;

// Columns: the ten measures, the conditional group.
void FillTable(run::Program& program, long rows) {
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    const int columns = kMeasures + 1;
    data.SetSize(columns + 1, static_cast<int>(rows) + 1);
    vars.SetSize(table::VarColumnCount, columns + 1);
    for (int col = 1; col <= columns; ++col) {
        const std::string name = col <= kMeasures ? "m" + std::to_string(col) : "wave";
        data.SetCell(col, 0, name);
        vars.SetCell(table::VarNumber, col, std::to_string(col));
        vars.SetCell(table::VarShortName, col, name);
        vars.SetCell(table::VarType, col, "num=0_0;");
        vars.SetCell(table::VarGroupKind, col, "none");
    }
    for (long row = 1; row <= rows; ++row) {
        const int r = static_cast<int>(row);
        data.SetCell(0, r, std::to_string(row));
        for (int v = 1; v <= kMeasures; ++v) data.SetCell(v, r, std::to_string((row * 31 + v * 17) % 23 + v % 3));
        data.SetCell(kMeasures + 1, r, std::to_string((row - 1) / kGroupRows + 1));
    }
    table::LoadMissingSpecs(program);
}

// The text between `after` and the next `until` in a line.
std::string Between(const std::string& line, const std::string& after, const std::string& until) {
    const std::size_t start = line.find(after);
    if (start == std::string::npos) return {};
    const std::size_t from = start + after.size();
    return line.substr(from, line.find(until, from) - from);
}

// The cases read and the figures of each group, in report order: the epsilons of the raw ANOVA,
// the lines that follow its F.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    int group = 0;
    bool rawEpsilonsDone = true;
    for (const std::string& line : lines) {
        if (line.starts_with("Total number of cases read:") && group == 0) {
            std::printf("cases %d\n", std::atoi(line.c_str() + 28));
        } else if (line.starts_with("   - ANOVA: F(")) {
            ++group;
            rawEpsilonsDone = false;
            std::printf("anova.%d %s\n", group, Between(line, ") = ", " ").c_str());
        } else if (line.starts_with("   - Friedman test: G(")) {
            std::printf("chi.%d %s\n", group, Between(line, ") = ", " ").c_str());
        } else if (!rawEpsilonsDone && line.starts_with("     Geisser-Greenhouse (Epsilon = ")) {
            std::printf("eps.gg.%d %s\n", group, Between(line, "(Epsilon = ", ")").c_str());
        } else if (!rawEpsilonsDone && line.starts_with("     Huynh-Feldt (Epsilon = ")) {
            std::printf("eps.hf.%d %s\n", group, Between(line, "(Epsilon = ", ")").c_str());
            rawEpsilonsDone = true;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<long> rows = bench::ReadComparisonBenchRows(argc, argv, "repeated_bench");
    if (!rows) return 2;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    // The report figures are read from the English report.
    program.Frame.UiEnglish = true;
    FillTable(program, *rows);
    comparisons::ComparisonDialog& dialog = bench::OpenComparisonDialog(program, comparisons::OneWayRepeatedCode);
    // The offered list keeps the table's order: the measures, then the group.
    bench::MoveOffered(dialog, 0, kMeasures - 1, dialog.dependentArrow);
    bench::MoveOffered(dialog, 0, 0, dialog.conditionArrow);
    dialog.intervalScale.Click();
    dialog.trimPercent.Text = "20";

    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
