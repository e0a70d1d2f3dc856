#pragma once
// A table with the relationship dialog reset over it and the shipped critical-value tables, with
// the moves of the user in the dialog and the report of a run.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/Program.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

// How many of the report's lines start with the prefix, as a count to compare with plain numbers.
inline int CountPrefix(const Lines& lines, const std::string& prefix) { return static_cast<int>(CountOf(lines, prefix)); }

inline constexpr const char* CrosstabTitle = "Relationship of discrete variables: analysis of bivariate frequency tables";

struct RelationshipTable : TestTable {
    explicit RelationshipTable(const std::vector<TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<relations::RelationshipDialog>()) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        tablewindows::ResetAnalysisDialogs(Program());
    }
    void Activate(int code) {
        Frame().AnalysisCode = code;
        const auto& codes = relations::AnalysisCodeOfListEntry;
        Dialog.analysis.SetItemIndex(static_cast<int>(std::find(std::begin(codes), std::end(codes), code) -
                                                      std::begin(codes)));
        Dialog.FormActivate();
    }
    // Selects the names in the offered list, as the user does, and presses the arrow.
    void Move(const Lines& names, ui::SpeedButton& arrow) {
        ui::ListBox& offered = Dialog.offeredVariables;
        for (int i = 0; i < offered.Count(); ++i) {
            const std::string& name = offered.Items[static_cast<std::size_t>(i)];
            offered.SetSelected(i, std::find(names.begin(), names.end(), name) != names.end());
        }
        ui::Fire(offered.OnClick);
        arrow.Click();
    }
    // Chooses a role list's entries and presses its arrow, which then points back.
    void MoveBack(ui::ListBox& role, const Lines& names, ui::SpeedButton& arrow) {
        for (int i = 0; i < role.Count(); ++i) {
            const std::string& name = role.Items[static_cast<std::size_t>(i)];
            role.SetSelected(i, std::find(names.begin(), names.end(), name) != names.end());
            if (role.Selected(i)) role.ItemIndex = i;
        }
        ui::Fire(role.OnClick);
        arrow.Click();
    }
    // Code 34 run by the Run button on X and Y lists: the report's lines after the title.
    Lines RunCrosstabs(const Lines& x, const Lines& y = {}) {
        Activate(relations::CrosstabCode);
        if (!x.empty()) Move(x, Dialog.xArrow);
        if (!y.empty()) Move(y, Dialog.yArrow);
        Dialog.runButton.Click();
        return ReportBody(Frame().UiEnglish ? CrosstabTitle : "Diszkrét változók kapcsolatvizsgálata");
    }
    relations::RelationshipDialog& Dialog;
};

}  // namespace tesmora::test
