/*
 * A form whose Reset button refills ListBox1 with the main form's non-string variables, through
 * the hidden Sortolo, and empties WeightList and ListBox2 to ListBox8.
 */
#include "rbridge/R_rut.hpp"

#include "frame/Main.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::rbridge {

TR_rutForm::TR_rutForm(frame::Program& program) : ui::Form("TR_rutForm"), program_(program) {
    Sortolo.Visible = false;
    BitBtn5.Caption = "&Reset";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
}

void TR_rutForm::BitBtn5Click() {
    table::FillVariablePicker(program_.MainForm().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    for (ui::ListBox* list : {&WeightList, &ListBox2, &ListBox3, &ListBox4, &ListBox5, &ListBox6, &ListBox7, &ListBox8}) {
        list->Clear();
    }
}

}  // namespace tesmora::rbridge
