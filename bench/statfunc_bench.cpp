// A statistic across all 20 variables of a data file as the user runs it: File > Open first (not
// timed), then the statistical-function dialog with every variable chosen and Run. Prints a result
// record for bench/vs_r.R: the seconds of the Run, peak memory, the cases and the mean of the new
// variable.
//   statfunc_bench file build-dir mean|sd|median
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchSupport.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "stats/Moments.hpp"

int main(int argc, char** argv) {
    using namespace tesmora;
    if (argc != 4) {
        std::fprintf(stderr, "usage: statfunc_bench file build-dir mean|sd|median\n");
        return 2;
    }
    const std::string kind = argv[3];
    bench::HeadlessSession session(argv[2]);
    run::Program& program = session.Open(argv[1]);
    app::MainWindow& main = program.Window<app::MainWindow>();
    (kind == "mean" ? main.meanItem : kind == "sd" ? main.standardDeviationItem : main.medianItem).Click();
    datamgmt::StatisticalFunctionDialog& dialog = program.Window<datamgmt::StatisticalFunctionDialog>();
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
    ui::Fire(dialog.offeredVariables.OnClick);
    dialog.chosenArrow.Click();
    const bench::StepTimer timer;
    dialog.runButton.Click();
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    const ui::CellTable& data = program.Data.Cases;
    std::printf("cases %d\n", data.RowCount() - 1);
    stats::MomentAccumulator moments;
    for (int row = 1; row < data.RowCount(); ++row) {
        const std::optional<double> value =
            table::ReadCellNumber(data.CellView(data.ColCount() - 1, row), program.Frame.DecimalSep);
        if (value) moments.Add(*value);
    }
    std::printf("mean.1 %.17g\n", moments.Mean());
    return 0;
}
