#pragma once
// What the benchmarks of the relationship modules share: the relationship dialog opened for an
// analysis and variables moved into its lists.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "BenchSupport.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "relations/RelationshipDialog.hpp"

namespace tesmora::bench {

// The relationship dialog opened for analysis `code` on the table in the grids, its reports in
// English so that their lines can be read back.
inline relations::RelationshipDialog& OpenRelationshipDialog(run::Program& program, int code) {
    program.Frame.UiEnglish = true;
    tablewindows::ResetAnalysisDialogs(program);
    auto& dialog = program.Window<relations::RelationshipDialog>();
    program.Frame.AnalysisCode = code;
    const auto& codes = relations::AnalysisCodeOfListEntry;
    dialog.analysis.SetItemIndex(static_cast<int>(std::find(std::begin(codes), std::end(codes), code) - std::begin(codes)));
    dialog.FormActivate();
    return dialog;
}

// Moves the offered variables v<first>..v<last> with `arrow`.
inline void MoveVariables(relations::RelationshipDialog& dialog, int first, int last, ui::SpeedButton& arrow) {
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) {
        const int v = std::atoi(dialog.offeredVariables.Items[static_cast<std::size_t>(i)].c_str() + 1);
        dialog.offeredVariables.SetSelected(i, v >= first && v <= last);
    }
    ui::Fire(dialog.offeredVariables.OnClick);
    arrow.Click();
}

}  // namespace tesmora::bench
