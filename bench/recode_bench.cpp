// Recoding and counting over a data file as the user runs them: File > Open first (not timed),
// then the recode dialog with the first 5 variables and four rules, into the same variables or
// into new ones, or the count dialog with the first 10 variables and three values. Prints a
// result record for bench/vs_r.R: the seconds of the Run, peak memory, the cases and the mean
// of each recoded (or the count) variable.
//   recode_bench file build-dir same|different|count
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "datamgmt/CountValuesDialog.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "stats/Moments.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;

// The rules R's ifelse chain in bench/vs_r.R applies too.
const std::vector<std::string> kRecodeRules = {"(a) 1 -> 10", "(c) 2 ... 50 -> 20", "(d) minimum ... 0 -> 30",
                                               "(f) Else -> 40"};
const std::vector<std::string> kCountRules = {"(a) 1", "(a) 5", "(b) Missing"};

void ChooseFirst(ui::ListBox& offered, ui::SpeedButton& arrow, int count) {
    for (int i = 0; i < offered.Count(); ++i) offered.SetSelected(i, i < count);
    ui::Fire(offered.OnClick);
    arrow.Click();
}

void RecordMean(const ui::CellTable& data, int col, int key, char decimalSep) {
    stats::MomentAccumulator moments;
    for (int row = 1; row < data.RowCount(); ++row) {
        const std::optional<double> value = table::ReadCellNumber(data.CellView(col, row), decimalSep);
        if (value) moments.Add(*value);
    }
    std::printf("mean.%d %.17g\n", key, moments.Mean());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: recode_bench file build-dir same|different|count\n");
        return 2;
    }
    const std::string mode = argv[3];
    bench::HeadlessSession session(argv[2]);
    run::Program& program = session.Open(argv[1]);
    app::MainWindow& main = program.Window<app::MainWindow>();
    datamgmt::OldAndNewValuesDialog& rules = program.Window<datamgmt::OldAndNewValuesDialog>();
    ui::BitBtn* run = nullptr;
    if (mode == "count") {
        datamgmt::CountValuesDialog& dialog = program.Window<datamgmt::CountValuesDialog>();
        main.countValuesItem.Click();
        ChooseFirst(dialog.offeredVariables, dialog.countedArrow, 10);
        rules.ruleList.Items = kCountRules;
        dialog.newShortName.SetText("count");
        run = &dialog.runButton;
    } else {
        datamgmt::RecodeDialog& dialog = program.Window<datamgmt::RecodeDialog>();
        (mode == "same" ? main.recodeIntoSameItem : main.recodeIntoDifferentItem).Click();
        ChooseFirst(dialog.offeredVariables, dialog.recodedArrow, 5);
        rules.ruleList.Items = kRecodeRules;
        run = &dialog.runButton;
    }
    const bench::StepTimer timer;
    run->Click();
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    if (session.host.Messages().size() != (mode == "count" ? 0u : 1u)) {
        std::fprintf(stderr, "the run did not end as it should: %s\n",
                     session.host.Messages().empty() ? "no message" : session.host.Messages().back().Text.c_str());
        return 1;
    }
    const ui::CellTable& data = program.Data.Cases;
    std::printf("cases %d\n", data.RowCount() - 1);
    const char decimalSep = program.Frame.DecimalSep;
    if (mode == "count") {
        RecordMean(data, data.ColCount() - 1, 1, decimalSep);
    } else {
        // The new variables stand at the end of the table.
        const int first = mode == "same" ? 1 : data.ColCount() - 5;
        for (int k = 0; k < 5; ++k) RecordMean(data, first + k, k + 1, decimalSep);
    }
    return 0;
}
