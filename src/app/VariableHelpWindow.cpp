#include "app/VariableHelpWindow.hpp"

#include "table/CellTexts.hpp"

namespace tesmora::app {

VariableHelpWindow::VariableHelpWindow() : ui::Form("TSugoForm") {
    // Nothing written here would reach the variable: its help is edited in the type dialog.
    helpText.ReadOnly = true;
    Layout = ui::Column{ui::Lines{8, helpText}};
}

void VariableHelpWindow::ShowHelpOf(const std::string& shortName, std::string_view helpLine) {
    Caption = shortName;
    helpText.SetText(table::LineToHelp(helpLine));
}

}  // namespace tesmora::app
