/*
 * A variable-picking form whose constructor hides Sortolo and wires the reset button. Reset
 * refills ListBox1 with the main grid's non-string variables and empties the other four lists.
 */
#include "relations/K31.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::relations {

TK31Form::TK31Form(frame::Program& program) : ui::Form("TK31Form"), program_(program) {
    Sortolo.Visible = false;
    BitBtn4.Caption = "r&eset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void TK31Form::BitBtn4Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&ListBox2, &ListBox3, &ListBox4, &ListBox5}) list->Clear();
}

}  // namespace tesmora::relations
