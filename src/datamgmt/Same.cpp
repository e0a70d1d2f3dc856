#include "datamgmt/Same.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

TSameForm::TSameForm(frame::Program& program) : ui::Form("TSameForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void TSameForm::BitBtn5Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox2.Clear();
    Edit1.Text.clear();
}

}  // namespace tesmora::datamgmt
