/*
 * Fills a dialog's variable list and a parallel order list from the definition grid, filtering
 * rows by the requested types. Each offered row adds its name to the list and its key to the order
 * list together, so both lists share indexes. Afterwards the first enabled item is selected.
 */
#include "table/VariablePicker.hpp"

#include <cstdio>

#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {

void FillVariablePicker(const ui::CellTable& vars, PickerTypes types, ui::ListBox& list, ui::ListBox& order) {
    list.Clear();
    order.Clear();
    for (int row = 1; row < vars.RowCount(); ++row) {
        std::string typeWord = GetKeyPart(vars.CellView(VarType, row));
        const bool text = typeWord == "string";
        // NotString offers every non-"string" type, including date, link and separator variables.
        bool offered = types == PickerTypes::All || types == PickerTypes::TextGreyed ? true
                       : types == PickerTypes::NumericOnly                          ? typeWord == "num"
                                                                                    : !text;
        if (!offered) continue;
        std::string name = vars.Cell(VarShortName, row);
        char key[16];
        // Row 7 becomes "0007"; row numbers above 9999 simply print more digits.
        std::snprintf(key, sizeof key, "%04d", row);
        const int index = list.Add(name);
        if (text && types == PickerTypes::TextGreyed) list.SetItemEnabled(index, false);
        order.Add(std::string(key) + "=" + name + ";");
    }
    // When the list is empty or every item is greyed, nothing is selected.
    for (int index = 0; index < list.Count(); ++index) {
        if (!list.ItemEnabled(index)) continue;
        list.ItemIndex = index;
        list.SetSelected(index, true);
        break;
    }
}

}  // namespace tesmora::table
