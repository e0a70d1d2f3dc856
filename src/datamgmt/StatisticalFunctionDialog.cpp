#include "datamgmt/StatisticalFunctionDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

StatisticalFunctionDialog::StatisticalFunctionDialog(frame::Program& program) : ui::Form("TStatFuncForm"), program_(program) {
    AngolBox.Items = {"Mean",    "Median",         "SD",           "Variance",
                      "Minimum", "Maximum", "Missing values", "Usable values"};
    MagyarBox.Items = {"Átlag",   "Medián",           "Szórás",          "Variancia",
                       "Minimum", "Maximum", "Hiányzó értékek", "Érvényes értékek"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    Sortolo.Visible = false;
    BitBtn4.Caption = "r&eset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void StatisticalFunctionDialog::BitBtn4Click() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NumericOnly, ListBox1, Sortolo);
    ListBox2.Clear();
}

}  // namespace tesmora::datamgmt
