#include "datamgmt/StatFunc.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

TStatFuncForm::TStatFuncForm(frame::Program& program) : ui::Form("TStatFuncForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn4.Caption = "r&eset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void TStatFuncForm::BitBtn4Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NumericOnly, ListBox1, Sortolo);
    ListBox2.Clear();
}

}  // namespace tesmora::datamgmt
