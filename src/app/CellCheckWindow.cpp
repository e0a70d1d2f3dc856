#include "app/CellCheckWindow.hpp"

#include "run/Program.hpp"

namespace tesmora::app {

CellCheckWindow::CellCheckWindow(run::Program& program) : ui::Form("TCellContForm"), program_(program) {
    Tag = 3252;
    offButton.Checked = true;
    applyButton.ModalResultValue = ui::ModalResult::Ok;
    applyButton.OnClick = [this] { ApplySwitch(); };
    OnActivate = [this] { FormActivate(); };
    FormActivate();

    Layout = ui::Column{switchBox, ui::Buttons{applyButton}};
}

// The window's texts follow the language at each showing; it is not one of the translated windows.
void CellCheckWindow::FormActivate() {
    Caption = switchBox.Caption = program_.Text("Cell check", "Cellaellenőrzés");
    onButton.Caption = program_.Text("ON", "BE");
    offButton.Caption = program_.Text("OFF", "KI");
    applyButton.Caption = program_.Text("Apply", "Alkalmaz");
}

void CellCheckWindow::ApplySwitch() { program_.Frame.CellControlOn = onButton.Checked; }

}  // namespace tesmora::app
