// Validation of a clustering variable (code 62) over `cases` cases x `variables` analysed
// variables made here, with a clustering variable of 5 codes after them: the table is put in the
// grids and written as a TAB-separated file for R (neither timed), then the pattern dialog's Run
// as the user starts it, with standardized values and the reliability check of 10 permutation
// simulations. Prints a result record for bench/vs_r.R: seconds, peak memory, the cases, the
// sizes of the judged clusters by code (n.<code>, which R must count too) and the number of
// simulation lines of the report.
//   validation_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "run/SwitchWords.hpp"

namespace {

using namespace tesmora;

constexpr int kCodes = 5;

// Cases around the centres of their codes, each variable shifted by its own share of the code;
// the last variable is the code.
void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const int code = static_cast<int>(random() % kCodes) + 1;
        char text[32];
        for (std::size_t v = 0; v + 1 < cells.size(); ++v) {
            const double shift = ((code * 3 + static_cast<int>(v)) % kCodes) * 0.6;
            std::snprintf(text, sizeof text, "%.4f", 50 + 10 * (shift + normal(random)));
            cells[v] = text;
        }
        cells.back() = std::to_string(code);
    };
    bench::FillGeneratedTable(program, cases, variables + 1, tabFile, makeCase);
}

void RecordReport(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    bool simulations = false;
    int count = 0;
    for (const std::string& line : lines) {
        bench::RecordCasesRead(line);
        const std::size_t size = line.find("\t\tSize=");
        if (line.starts_with("CL-code: ") && size != std::string::npos)
            std::printf("n.%s %d\n", line.substr(9, size - 9).c_str(), std::atoi(line.c_str() + size + 7));
        if (line.starts_with("Index\tEESS%")) simulations = true;
        else if (simulations && line.empty()) simulations = false;
        else if (simulations) ++count;
    }
    std::printf("simulations %d\n", count);
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "validation_bench", 3300, 10);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    program.Window<app::MainWindow>().englishButton.Click();
    pattern::PatternDialog& dialog = program.Window<pattern::PatternDialog>();
    tablewindows::ResetAnalysisDialogs(program);
    program.Frame.AnalysisCode = pattern::ValidationCode;
    ui::Fire(dialog.OnActivate);
    // v1..v`variables` analysed, the last variable the clustering variable.
    const std::string codeName = "v" + std::to_string(args->Variables + 1);
    const auto move = [&](bool codeVariable, ui::SpeedButton& arrow) {
        ui::ListBox& offered = dialog.offeredVariables;
        for (int i = 0; i < offered.Count(); ++i)
            offered.SetSelected(i, (offered.Items[static_cast<std::size_t>(i)] == codeName) == codeVariable);
        offered.ItemIndex = codeVariable ? offered.IndexOf(codeName) : 0;
        ui::Fire(offered.OnClick);
        arrow.Click();
    };
    move(false, dialog.analysedArrow);
    move(true, dialog.startingArrow);
    dialog.reliabilityCheck.Caption = run::SwitchCaption(run::SwitchState::On, true);
    dialog.repetitions.Text = "10";
    bench::RecordTimedRun(dialog);
    RecordReport(program.Frame.ReportPath);
    return 0;
}
