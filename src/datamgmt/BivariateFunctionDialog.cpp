#include "datamgmt/BivariateFunctionDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

BivariateFunctionDialog::BivariateFunctionDialog(frame::Program& program) : ui::Form("TUnivar_2Form"), program_(program) {
    ComboBox1.Items = {"X + Y", "X - Y", "X * Y", "X / Y"};
    ComboBox1.SetItemIndex(0);
    AngolBox.Items = {"X + Y", "X - Y", "X * Y", "X / Y", ""};
    AngolBox.Visible = false;
    ListBox3.Visible = false;
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void BivariateFunctionDialog::BitBtn5Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox2.Clear();
    ListBox3.Clear();
    ListBox4.Clear();
    Edit1.Text.clear();
}

}  // namespace tesmora::datamgmt
