#include "datamgmt/RecodeDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

RecodeDialog::RecodeDialog(frame::Program& program) : ui::Form("TSameForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    BitBtn4.Caption = "Exit";
    BitBtn4.ModalResultValue = ui::ModalResult::Cancel;
}

void RecodeDialog::ShowModeCaption() {
    const std::string& mode = program_.Frame.RecodeMode;
    if (mode == "same") {
        Caption = program_.Text("Recode into same variable", "Változók értékeinek átkódolása (változó marad)");
    } else if (mode == "different") {
        Caption = program_.Text("Recode into different variable", "Változók értékeinek átkódolása (új változóba)");
    }
}

void RecodeDialog::BitBtn5Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox2.Clear();
    Edit1.Text.clear();
}

}  // namespace tesmora::datamgmt
