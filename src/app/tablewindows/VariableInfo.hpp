#pragma once
// The current variable: its properties in the main window's hidden fields, where the variable
// dialogs and the entry check read them; and the list of every short name, kept in the
// variable-characteristics window.

#include <string_view>

namespace tesmora::run {
class Program;
}
namespace tesmora::ui {
class ListBox;
}

namespace tesmora::tablewindows {

// Puts the limits into the entry-check window's minimum and maximum fields.
void ParseTypeLimits(run::Program& program, std::string_view limits);

// Fills the current variable fields from a definition row.
void ShowVariableInfo(run::Program& program, int row);
// The entries of a label string, each without its "/", as the list's items.
void LabelsToListBox(std::string_view labels, ui::ListBox& list);
// Refills the list from the definition grid, selects the current variable and shows it.
void FillVariableListBox(run::Program& program);

}  // namespace tesmora::tablewindows
