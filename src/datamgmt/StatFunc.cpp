/*
 * Sets up a statistical-functions dialog. Its combo box lists eight statistics by their English
 * names and starts at the first. Its reset button refills the offered numeric variables from the
 * main form's StringGrid2 and empties the chosen list.
 */
#include "datamgmt/StatFunc.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

TStatFuncForm::TStatFuncForm(frame::Program& program) : ui::Form("TStatFuncForm"), program_(program) {
    AngolBox.Items = {"Mean",    "Median",         "SD",           "Variance",
                      "Minimum", "Maximum", "Missing values", "Usable values"};
    MagyarBox.Items = {"Átlag",   "Medián",           "Szórás",          "Variancia",
                       "Minimum", "Maximum", "Hiányzó értékek", "Érvényes értékek"};
    AngolBox.Visible = false;
    MagyarBox.Visible = false;
    // Both language lists stay hidden, and the combo box copies the English one.
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    Sortolo.Visible = false;
    BitBtn4.Caption = "r&eset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void TStatFuncForm::BitBtn4Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NumericOnly, ListBox1, Sortolo);
    ListBox2.Clear();
}

}  // namespace tesmora::datamgmt
