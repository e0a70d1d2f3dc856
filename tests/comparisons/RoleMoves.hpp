#pragma once
// Moving variables of the comparison dialog into a role list as the user does: the names chosen
// in the offered list, then the role's arrow.

#include <algorithm>
#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"

namespace tesmora::comparisons {

// Any family's dialog with an offered list will do.
template <typename Dialog = ComparisonDialog>
void MoveToRole(Dialog& dialog, const std::vector<std::string>& names, ui::SpeedButton& arrow) {
    ui::ListBox& offered = dialog.offeredVariables;
    for (int i = 0; i < offered.Count(); ++i) {
        const std::string& name = offered.Items[static_cast<std::size_t>(i)];
        offered.SetSelected(i, std::find(names.begin(), names.end(), name) != names.end());
    }
    ui::Fire(offered.OnClick);
    arrow.Click();
}

}  // namespace tesmora::comparisons
