#include "table/VariablePicker.hpp"

#include <cstdio>

#include "table/DataTable.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

void FillVariablePicker(const ui::StringGrid& vars, PickerTypes types, ui::ListBox& list, ui::ListBox& order) {
    list.Clear();
    order.Clear();
    for (int row = 1; row < vars.RowCount(); ++row) {
        std::string typeWord = GetKeyPart(vars.CellView(VarType, row));
        bool offered = types == PickerTypes::All           ? true
                       : types == PickerTypes::NumericOnly ? typeWord == "num"
                                                           : typeWord != "string";
        if (!offered) continue;
        std::string name = vars.Cell(VarShortName, row);
        char key[16];
        std::snprintf(key, sizeof key, "%04d", row);
        list.Add(name);
        order.Add(std::string(key) + "=" + name + ";");
    }
    if (list.Count() > 0) {
        list.ItemIndex = 0;
        list.SetSelected(0, true);
    }
}

}  // namespace tesmora::table
