#pragma once
// The variable list that every analysis and transformation dialog offers, refilled by the
// dialog's Reset from the variable-definition grid.

#include "ui/Controls.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::table {

enum class PickerTypes {
    NotString,    // every variable whose type word is not "string"
    NumericOnly,  // every variable whose type word is "num"
    All,          // every variable
    TextGreyed,   // every variable, those whose type word is "string" greyed: they cannot be taken
};

// Refills the list with the short names in definition-grid order, and the hidden order list
// with one key per name: the row number in four digits, "=", the name and ";" (0007=age;).
// The first name that can be taken is selected.
void FillVariablePicker(const ui::CellTable& vars, PickerTypes types, ui::ListBox& list, ui::ListBox& order);

}  // namespace tesmora::table
