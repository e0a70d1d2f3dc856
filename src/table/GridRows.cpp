#include "table/GridRows.hpp"

#include "table/DataTable.hpp"

namespace tesmora::table {

void RenumberRows(ui::CellTable& data, ui::CellTable& vars) {
    // Numbers that stand already are no change of the table.
    data.NumberRows(0, 1);
    for (int row = 1; row < vars.RowCount(); ++row) {
        std::string number = std::to_string(row);
        if (vars.CellView(VarNumber, row) != number) vars.SetCell(VarNumber, row, number);
    }
}

void ClearVariableRow(ui::CellTable& vars, int row) {
    for (int col = 0; col < VarColumnCount; ++col) vars.SetCell(col, row, "");
}

}  // namespace tesmora::table
