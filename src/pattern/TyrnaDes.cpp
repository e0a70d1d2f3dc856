/*
 * Sets up a form whose Reset button refills ListBox1 with the table's non-string variables through
 * table::FillVariablePicker, using the hidden Sortolo, and empties ListBox2 to ListBox5 and
 * WeightList.
 */
#include "pattern/TyrnaDes.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::pattern {

TTyrnaDesForm::TTyrnaDesForm(frame::Program& program) : ui::Form("TTyrnaDesForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void TTyrnaDesForm::BitBtn5Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&ListBox2, &ListBox3, &ListBox4, &ListBox5, &WeightList}) list->Clear();
}

}  // namespace tesmora::pattern
