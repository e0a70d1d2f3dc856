#pragma once
// An R analysis run by the installed R: the program's own R code beside the test's program, and
// the R analyses dialog set to the analysis with its input and dependent variables chosen.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

inline rbridge::RAnalysisDialog& ChooseRAnalysis(TestTable& t, int code, const std::vector<std::string>& inputs,
                                                 const std::vector<std::string>& dependents) {
    namespace fs = std::filesystem;
    fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", t.f.ProgDir() / "R", fs::copy_options::recursive);
    rbridge::RAnalysisDialog& d = t.Program().Window<rbridge::RAnalysisDialog>();
    tablewindows::ResetAnalysisDialogs(t.Program());
    t.Frame().AnalysisCode = code;
    d.FormActivate();
    const auto choose = [&](const std::vector<std::string>& names, ui::SpeedButton& arrow) {
        for (int i = 0; i < d.offeredVariables.Count(); ++i) {
            const std::string& item = d.offeredVariables.Items[static_cast<std::size_t>(i)];
            d.offeredVariables.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        arrow.Click();
    };
    choose(inputs, d.inputArrow);
    choose(dependents, d.dependentArrow);
    return d;
}

}  // namespace tesmora::test
