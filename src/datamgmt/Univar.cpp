/*
 * Sets up a form whose helper boxes are hidden; Reset refills ListBox1 and Sortolo from the main
 * grid with NotString types and empties ListBox2, ListBox3 and both edits.
 */
#include "datamgmt/Univar.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

TUnivarForm::TUnivarForm(frame::Program& program) : ui::Form("TUnivarForm"), program_(program) {
    ListBox3.Visible = false;
    Sortolo.Visible = false;
    Edit2.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void TUnivarForm::BitBtn5Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox2.Clear();
    ListBox3.Clear();
    Edit1.Text.clear();
    Edit2.Text.clear();
}

}  // namespace tesmora::datamgmt
