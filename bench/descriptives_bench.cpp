// Times basic descriptive statistics (code 11) of every variable of a data file, as the dialog
// runs it: the file is opened first, then only the run is timed.
//   descriptives_bench file.kvd program-dir
// program-dir is the build folder, which holds stattab/ and language/.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "frame/MainWindow.hpp"
#include "frame/Program.hpp"
#include "stats/Descriptives.hpp"
#include "stats/DescriptivesDialog.hpp"
#include "table/OpenData.hpp"
#include "ui/HeadlessHost.hpp"

int main(int argc, char** argv) {
    using namespace tesmora;
    if (argc != 3) {
        std::fprintf(stderr, "usage: descriptives_bench file.kvd program-dir\n");
        return 2;
    }
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "tesmora-desc-bench";
    ui::HeadlessHost host;
    host.SetUserDataDir(work / "user");
    host.SetTempDir(work / "tmp");
    frame::Program program(host, argv[2]);
    if (!program.Start({}) || !table::OpenDataFile(program, argv[1])) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    stats::DescriptivesDialog& dialog = program.Window<stats::DescriptivesDialog>();
    dialog.resetButton.Click();
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
    dialog.analysedArrow.Click();
    program.Frame.AnalysisCode = stats::BasicStatisticsCode;
    const auto start = std::chrono::steady_clock::now();
    dialog.RunAnalysis();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("Tesmora basic statistics of %d variables over %d cases: %.2f s\n", program.Table.NI,
                program.Table.Mx, elapsed.count());
    std::filesystem::remove_all(work);
    return 0;
}
