/*
 * Sets up the recode dialog's form with its captions, a hidden Sortolo and the Reset handler.
 * ShowModeCaption titles the form by the recoding mode. Reset refills the variable list with
 * non-string variables from the main form's grid, then empties the chosen list and the edit box.
 */
#include "datamgmt/Same.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

TSameForm::TSameForm(frame::Program& program) : ui::Form("TSameForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    BitBtn4.Caption = "Exit";
    BitBtn4.ModalResultValue = ui::ModalResult::Cancel;
}

void TSameForm::ShowModeCaption() {
    const std::string& mode = program_.Frame.RecodeMode;
    // A mode that is neither "same" nor "different" leaves the caption as it was.
    if (mode == "same") {
        Caption = program_.Text("Recode into same variable", "Változók értékeinek átkódolása (változó marad)");
    } else if (mode == "different") {
        Caption = program_.Text("Recode into different variable", "Változók értékeinek átkódolása (új változóba)");
    }
}

void TSameForm::BitBtn5Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox2.Clear();
    Edit1.Text.clear();
}

}  // namespace tesmora::datamgmt
