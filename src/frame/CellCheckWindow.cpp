#include "frame/CellCheckWindow.hpp"

#include "frame/Program.hpp"

namespace tesmora::frame {

CellCheckWindow::CellCheckWindow(Program& program) : ui::Form("TCellContForm"), program_(program) {
    RadioButton2.Checked = true;
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    OnActivate = [this] { FormActivate(); };
    FormActivate();
}

// The window's texts follow the language at each showing; it is not one of the translated windows.
void CellCheckWindow::FormActivate() {
    Caption = GroupBox1.Caption = program_.Text("Cell check", "Cellaellenőrzés");
    RadioButton1.Caption = program_.Text("ON", "BE");
    RadioButton2.Caption = program_.Text("OFF", "KI");
    BitBtn1.Caption = program_.Text("Apply", "Alkalmaz");
}

void CellCheckWindow::BitBtn1Click() { program_.Frame.CellControlOn = RadioButton1.Checked; }

}  // namespace tesmora::frame
