/*
 * Merges the rows of a grid by key. Every row with a nonempty primary-key cell is kept, and its
 * empty cells are filled from other rows whose text in a secondary key column equals that key.
 * Rows without a primary key are dropped. The result replaces the data rows, and the rows are
 * renumbered together with the variable table.
 */
#include "datamgmt/PuzzleMerge.hpp"

#include <string>
#include <unordered_map>

#include "table/GridRows.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::datamgmt {

void PuzzleMerge(ui::CellTable& data, ui::CellTable& vars, int primaryKeyColumn,
                 const std::vector<int>& secondaryKeyColumns) {
    const int rows = data.RowCount();
    const int columns = data.ColCount();
    // Per secondary key column, the rows of every key text in row order.
    std::vector<std::unordered_map<std::string, std::vector<int>>> rowsByKey(secondaryKeyColumns.size());
    for (std::size_t s = 0; s < secondaryKeyColumns.size(); ++s) {
        const int column = secondaryKeyColumns[s];
        // A secondary column outside the grid keeps an empty map and so matches nothing.
        if (column < 1 || column >= columns) continue;
        for (int row = 1; row < rows; ++row) rowsByKey[s][data.Cell(column, row)].push_back(row);
    }

    std::vector<std::vector<std::string>> merged;
    for (int row = 1; row < rows; ++row) {
        const std::string key = data.Cell(primaryKeyColumn, row);
        // A row with an empty primary key is left out of the result, though it can still fill
        // other rows.
        if (key.empty()) continue;
        std::vector<std::string> cells(static_cast<std::size_t>(columns));
        for (int c = 1; c < columns; ++c) cells[static_cast<std::size_t>(c)] = data.Cell(c, row);
        for (const auto& byKey : rowsByKey) {
            const auto found = byKey.find(key);
            if (found == byKey.end()) continue;
            // Source rows are tried in row order and secondary columns in the given order, and a
            // filled cell is never overwritten, so the first nonempty value wins. If rows 5 and 7
            // match with "x" and "y" in column 2, an empty column 2 takes "x".
            for (int source : found->second) {
                if (source == row) continue;
                for (int c = 1; c < columns; ++c) {
                    std::string& cell = cells[static_cast<std::size_t>(c)];
                    if (cell.empty()) cell = data.Cell(c, source);
                }
            }
        }
        merged.push_back(std::move(cells));
    }

    // Like a table whose every case was deleted, one without a kept row has one empty row.
    if (merged.empty()) merged.emplace_back(static_cast<std::size_t>(columns));
    // Row 0 is kept, so the grid gets one row more than the merged rows.
    data.SetRowCount(static_cast<int>(merged.size()) + 1);
    for (std::size_t i = 0; i < merged.size(); ++i)
        for (int c = 1; c < columns; ++c) data.SetCell(c, static_cast<int>(i) + 1, merged[i][static_cast<std::size_t>(c)]);
    table::RenumberRows(data, vars);
}

}  // namespace tesmora::datamgmt
