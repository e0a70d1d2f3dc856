#pragma once
// A started program with the pattern dialog open on one module: variables are moved into the
// role lists as the user would, and Run returns the report's lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "run/Program.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {

struct PatternTable : TestTable {
    PatternTable(int code, const std::vector<TestVariable>& variables, bool english = true, char sep = '.')
        : TestTable(variables, english, sep), Dialog(Program().Window<pattern::PatternDialog>()) {
        (english ? f.Main().englishButton : f.Main().hungarianButton).Click();
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = code;
        // Shown, as the program shows it for the run: what the run saves leaves its lists as they are.
        Dialog.Visible = true;
        ui::Fire(Dialog.OnActivate);
    }
    void Move(const std::vector<std::string>& names, ui::SpeedButton& arrow) {
        ui::ListBox& list = Dialog.offeredVariables;
        for (int i = 0; i < list.Count(); ++i) {
            const std::string& item = list.Items[static_cast<std::size_t>(i)];
            list.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        list.ItemIndex = list.IndexOf(names.front());
        ui::Fire(list.OnClick);
        arrow.Click();
    }
    Lines Run() {
        Dialog.runButton.Click();
        return io::ReadTextFile(Frame().ReportPath).value_or(Lines{});
    }
    pattern::PatternDialog& Dialog;
};

}  // namespace tesmora::test
