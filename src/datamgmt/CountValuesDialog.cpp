#include "datamgmt/CountValuesDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

CountValuesDialog::CountValuesDialog(frame::Program& program) : ui::Form("TCountForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void CountValuesDialog::BitBtn5Click() {
    const ui::StringGrid& vars = program_.MainWindow().variableGrid;
    table::FillVariablePicker(vars, table::PickerTypes::NumericOnly, ListBox1, Sortolo);
    ListBox2.Clear();
    ListBox3.Clear();
    Edit1.Text.clear();
    Edit2.Text.clear();
    for (int row = 1; row < vars.RowCount(); ++row) ListBox3.Add(vars.Cell(table::VarShortName, row));
    // The new variable goes after the last one unless the user picks another place.
    ListBox3.ItemIndex = ListBox3.Count() - 1;
    CountTargetColumn = ListBox3.ItemIndex + 2;
}

}  // namespace tesmora::datamgmt
