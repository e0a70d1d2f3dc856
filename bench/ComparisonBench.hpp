#pragma once
// What the benchmarks of the comparison modules share: the number of rows from the arguments, the
// comparison dialog opened for an analysis and variables moved into its lists.

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "BenchSupport.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"

namespace tesmora::bench {

// build-dir [rows]: the rows, a million when none are given; a wrong count prints the usage line
// and gives nothing.
inline std::optional<long> ReadComparisonBenchRows(int argc, char** argv, const char* name) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s build-dir [rows]\n", name);
        return std::nullopt;
    }
    return argc == 3 ? std::atol(argv[2]) : 1000000;
}

// The comparison dialog opened for analysis `code` on the table in the grids.
inline comparisons::ComparisonDialog& OpenComparisonDialog(run::Program& program, int code) {
    tablewindows::ResetAnalysisDialogs(program);
    auto& dialog = program.Window<comparisons::ComparisonDialog>();
    program.Frame.AnalysisCode = code;
    dialog.FormActivate();
    return dialog;
}

// Moves the offered variables first..last (positions in the offered list) with `arrow`.
inline void MoveOffered(comparisons::ComparisonDialog& dialog, int first, int last, ui::SpeedButton& arrow) {
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, false);
    for (int i = first; i <= last; ++i) dialog.offeredVariables.SetSelected(i, true);
    ui::Fire(dialog.offeredVariables.OnClick);
    arrow.Click();
}

}  // namespace tesmora::bench
