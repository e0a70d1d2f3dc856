/*
 * Sets up the K20 form: hides Kieg and Sortolo and labels BitBtn4 Reset. Clicking it refills
 * ListBox1 with the non-string variables of the main form's StringGrid2, and empties ListBox2 to
 * ListBox5 and Kieg.
 */
#include "comparisons/K20.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::comparisons {

TK20Form::TK20Form(frame::Program& program) : ui::Form("TK20Form"), program_(program) {
    Kieg.Visible = false;
    Sortolo.Visible = false;
    BitBtn4.Caption = "Reset";
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
}

void TK20Form::BitBtn4Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&ListBox2, &ListBox3, &ListBox4, &ListBox5, &Kieg}) list->Clear();
}

}  // namespace tesmora::comparisons
