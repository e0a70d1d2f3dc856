#pragma once
// A table ready for descriptive-statistics runs through the dialog, and readers of the report.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "run/ReportWriter.hpp"
#include "table/TestTable.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

// A table whose program folder has the shipped critical-value tables.
struct RunTable : TestTable {
    explicit RunTable(const std::vector<TestVariable>& variables, bool english = true) : TestTable(variables, english) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Dialog().resetButton.Click();
    }
    descriptives::DescriptivesDialog& Dialog() { return Program().Window<descriptives::DescriptivesDialog>(); }
    // Selects the names in the offered list and moves them to the analysed list.
    void Choose(const std::vector<std::string>& names) {
        ui::ListBox& offered = Dialog().offeredVariables;
        for (int i = 0; i < offered.Count(); ++i) {
            offered.SetSelected(
                i, std::find(names.begin(), names.end(), offered.Items[static_cast<std::size_t>(i)]) != names.end());
        }
        ui::Fire(Dialog().offeredVariables.OnClick);
        Dialog().analysedArrow.Click();
    }
    void Condition(const std::string& name) {
        ui::ListBox& offered = Dialog().offeredVariables;
        for (int i = 0; i < offered.Count(); ++i)
            offered.SetSelected(i, offered.Items[static_cast<std::size_t>(i)] == name);
        ui::Fire(Dialog().offeredVariables.OnClick);
        Dialog().conditionArrow.Click();
    }
    Lines Run(int code) {
        Frame().AnalysisCode = code;
        Dialog().analysis.SetItemIndex(code - descriptives::FirstDescriptiveCode);
        Dialog().AnalysisChanged();
        Dialog().RunAnalysis();
        Lines lines = io::ReadTextFile(Frame().ReportPath).value_or(Lines{});
        return lines;
    }
};

// The cells of an HTML report's table row made of the fields, as the report writes them: numbers
// aligned right.
inline std::string HtmlCells(const std::vector<std::string>& fields) {
    std::string cells;
    for (const std::string& field : fields)
        cells += (ui::IsNumberField(field) ? "<TD ALIGN=\"right\">" : "<TD>") + run::HtmlEscape(field) + "</TD>";
    return cells;
}

inline bool Contains(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
inline std::string LineStarting(const Lines& lines, const std::string& start) {
    for (const std::string& line : lines) {
        if (line.starts_with(start)) return line;
    }
    return "<none>";
}

}  // namespace tesmora::test
