#pragma once
// What the benchmarks of the relationship modules share: the relationship dialog opened for an
// analysis, variables moved into its lists, and the case count read from the report.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "BenchSupport.hpp"
#include "relations/RelationshipDialog.hpp"
#include "table/ResetDialogs.hpp"

namespace tesmora::bench {

// The relationship dialog opened for analysis `code` on the table in the grids, its reports in
// English so that their lines can be read back.
inline relations::RelationshipDialog& OpenRelationshipDialog(frame::Program& program, int code) {
    program.Frame.UiEnglish = true;
    table::ResetAnalysisDialogs(program);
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

// Records the cases of a report's "Total number of cases read:" line; false for other lines.
inline bool RecordCasesRead(const std::string& line) {
    static const std::string kLead = "Total number of cases read:";
    if (!line.starts_with(kLead)) return false;
    std::printf("cases %d\n", std::atoi(line.c_str() + kLead.size()));
    return true;
}

}  // namespace tesmora::bench
