/*
 * Changes the shape of two grids kept in step. In the data grid, row 0 holds the names and rows
 * 1.. hold the cases, with variable i in column i. In the definition grid, variable i is row i.
 * Every change that alters either grid ends with RenumberRows so the running numbers are written
 * again. Ranges are clipped to what exists, and a change that clips to nothing returns without
 * touching either grid.
 */
#include "table/TableShape.hpp"

#include <algorithm>
#include <string>

#include "table/DataTable.hpp"
#include "table/GridRows.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

void InsertCases(ui::CellTable& data, ui::CellTable& vars, int at, int count) {
    if (count <= 0) return;
    // RowCount() is one past the last case, so a large `at` appends. With 5 cases, an `at` of 99
    // becomes 6.
    at = std::clamp(at, 1, data.RowCount());
    data.InsertRows(at, count);
    RenumberRows(data, vars);
}

void DeleteCases(ui::CellTable& data, ui::CellTable& vars, int first, int last) {
    const int cases = data.RowCount() - 1;
    first = std::max(first, 1);
    last = std::min(last, cases);
    if (first > last) return;
    // Deleting every case keeps row 1 and blanks its cells from column 1 on. With 4 cases, rows
    // 2..4 are removed, which is 3 rows.
    if (last - first + 1 == cases) {
        data.DeleteRows(2, cases - 1);
        for (int col = 1; col < data.ColCount(); ++col) {
            if (!data.CellView(col, 1).empty()) data.SetCell(col, 1, "");
        }
    } else {
        data.DeleteRows(first, last - first + 1);
    }
    RenumberRows(data, vars);
}

void InsertVariables(ui::CellTable& data, ui::CellTable& vars, int at, int count) {
    if (count <= 0) return;
    // The same index is used in both grids, so data column i and definition row i stay the same
    // variable.
    at = std::clamp(at, 1, vars.RowCount());
    data.InsertCols(at, count);
    vars.InsertRows(at, count);
    RenumberRows(data, vars);
}

void DeleteVariables(ui::CellTable& data, ui::CellTable& vars, int first, int count) {
    first = std::max(first, 1);
    // The count is clipped to the variables that exist. With 10 variables, a first of 8 and a
    // count of 5 become a count of 3.
    count = std::min(count, vars.RowCount() - first);
    if (count <= 0) return;
    data.DeleteCols(first, count);
    vars.DeleteRows(first, count);
    RenumberRows(data, vars);
}

bool RoomForVariables(TableOwner& owner, int count) {
    const int total = owner.Data.Dictionary.RowCount() - 1 + count;
    if (total <= MaxVariables) return true;
    // The message shows the total the table would reach, not the number requested.
    TellVariableLimit(owner, static_cast<std::size_t>(total));
    return false;
}

void TellVariableLimit(TableOwner& owner, std::size_t total, ui::MessageKind kind) {
    const std::string increased = std::to_string(total);
    const std::string limit = std::to_string(MaxVariables);
    owner.Message("The increased number of variables = " + increased + ".\r\nThis version can handle at most " +
                        limit + " variables.",
                    "A változók megnövelt száma = " + increased + ".\r\nEz a verzió legfeljebb " + limit +
                        " változót képes kezelni.",
                    kind);
}

void TellCaseLimit(TableOwner& owner, std::size_t total, ui::MessageKind kind) {
    const std::string increased = std::to_string(total);
    const std::string limit = std::to_string(MaxCases);
    owner.Message(
        "The increased number of cases = " + increased + ".\r\nThis version can handle at most " + limit + " cases.",
        "Az esetek megnövelt száma = " + increased + ".\r\nEz a verzió legfeljebb " + limit + " esetet képes kezelni.",
        kind);
}

}  // namespace tesmora::table
