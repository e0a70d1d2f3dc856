/*
 * Reads data-grid cells as numbers with missing flags, for a whole case, a single cell or a whole
 * column, and keeps the variables' user-missing values in step with the definition grid. Single
 * cells go through the table's CaseValues with the owner's decimal separator and are then checked
 * against the user-missing values. Whole columns go through ColumnValueReader in blocks, where NaN
 * marks a cell to skip. LoadMissingSpecs fills MissingKind and MissingValues per definition row,
 * and WriteMissingSpec turns them back into that row's text.
 */
#include "table/CaseReader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "table/ColumnValues.hpp"
#include "table/DataTable.hpp"
#include "table/MissingSpec.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/TableOwner.hpp"

namespace tesmora::table {

namespace {

CaseValue ReadCell(TableOwner& owner, int row, int column, char decimalSep) {
    TableState& table = owner.Table;
    std::optional<double> number = table.CaseValues.Read(owner.Data.Cases, column, row, decimalSep);
    // A cell that does not read as a number gets value 0 and is flagged missing.
    if (!number) return {0.0, 1};
    // A number keeps its value; its flag is 1 only when it is one of the variable's user-missing
    // values.
    return {*number, static_cast<std::uint8_t>(IsUserMissing(table, column, *number) ? 1 : 0)};
}

void ReadEntries(TableOwner& owner, int row, const std::vector<int>& columns, int count,
                 std::vector<double>& values, std::vector<std::uint8_t>& flags) {
    // Entry 0 of the column list is never read, so count is cut to columns.size() - 1; for
    // example, a list of 4 entries with count 5 reads 3 variables.
    count = std::min(count, static_cast<int>(columns.size()) - 1);
    if (count <= 0) return;
    // The arrays grow to count + 1 so that index count is valid; they never shrink, so entries
    // past count keep their earlier contents.
    auto needed = static_cast<std::size_t>(count) + 1;
    if (values.size() < needed) values.resize(needed);
    if (flags.size() < needed) flags.resize(needed);
    const char decimalSep = owner.DecimalSep();
    for (int k = 1; k <= count; ++k) {
        CaseValue cell = ReadCell(owner, row, columns[static_cast<std::size_t>(k)], decimalSep);
        values[static_cast<std::size_t>(k)] = cell.Value;
        flags[static_cast<std::size_t>(k)] = cell.Missing;
    }
}

}  // namespace

void GetCase(TableOwner& owner, int row, std::vector<double>& values, std::vector<std::uint8_t>& flags) {
    ReadEntries(owner, row, owner.Table.xnn, owner.Table.Nv, values, flags);
}

void GetCaseVars(TableOwner& owner, int row, int n, std::vector<double>& values,
                 std::vector<std::uint8_t>& flags) {
    ReadEntries(owner, row, owner.Table.VarListColumns, n, values, flags);
}

CaseValue GetCaseValue(TableOwner& owner, int row, int column) {
    return ReadCell(owner, row, column, owner.DecimalSep());
}

namespace {

// Calls use(row, x) for each usable cell of the column in rows 1..Mx, block by block.
template <typename Use>
void ForEachUsableCell(TableOwner& owner, int column, Use use) {
    const ColumnValueReader reader(owner, column);
    constexpr int kBlock = 4096;
    std::array<double, kBlock> block;
    const int rows = owner.Table.Mx;
    // Rows 1..Mx are read in blocks of 4096; with Mx = 10000 the blocks start at 1, 4097 and 8193,
    // and the last holds 1808 rows.
    for (int first = 1; first <= rows; first += kBlock) {
        const int count = std::min(kBlock, rows - first + 1);
        reader.Read(first, count, block.data());
        for (int i = 0; i < count; ++i) {
            if (!std::isnan(block[static_cast<std::size_t>(i)])) use(first + i, block[static_cast<std::size_t>(i)]);
        }
    }
}

}  // namespace

void ReadUsableValues(TableOwner& owner, int column, const std::vector<std::uint8_t>& rows,
                      std::vector<double>& values) {
    // The vector is sized to Mx first so that writes by index stay in range; a negative Mx gives
    // 0. It is trimmed to the kept count afterwards.
    values.resize(static_cast<std::size_t>(std::max(owner.Table.Mx, 0)));
    std::size_t kept = 0;
    ForEachUsableCell(owner, column, [&](int row, double x) {
        // `rows` is indexed by grid row, so when it is not empty it needs more than Mx entries.
        if (rows.empty() || rows[static_cast<std::size_t>(row)] != 0) values[kept++] = x;
    });
    values.resize(kept);
}

void ReadColumnValues(TableOwner& owner, int column, std::vector<double>& values) {
    const int rows = std::max(owner.Table.Mx, 0);
    values.resize(static_cast<std::size_t>(rows));
    // When Mx is 0 or less, `values` is left empty and nothing is read.
    if (rows > 0) ColumnValueReader(owner, column).Read(1, rows, values.data());
}

bool IsUserMissing(const TableState& table, int column, double x) { return UserMissingTest(table, column)(x); }

void LoadMissingSpecs(TableOwner& owner) {
    TableState& table = owner.Table;
    const ui::CellTable& vars = owner.Data.Dictionary;
    // The arrays always get at least one entry; entry 0 stands for no variable and keeps kind 0
    // with no values.
    auto rows = static_cast<std::size_t>(std::max(vars.RowCount(), 1));
    table.MissingKind.assign(rows, 0);
    table.MissingValues.assign(rows, {});
    for (int v = 1; v < vars.RowCount(); ++v) {
        MissingSpec missing = ParseMissingSpec(vars.CellView(VarMissing, v), owner.DecimalSep());
        table.MissingKind[static_cast<std::size_t>(v)] = missing.Kind;
        table.MissingValues[static_cast<std::size_t>(v)] = missing.Values;
        // Rows beyond PorTypeMarks count as not marked 2. Only a marked row that needs a rewrite
        // keeps its text as it stands.
        bool importedString = static_cast<std::size_t>(v) < table.PorTypeMarks.size() &&
                              table.PorTypeMarks[static_cast<std::size_t>(v)] == 2;
        if (missing.NeedsRewrite && !importedString) WriteMissingSpec(owner, v);
    }
}

void WriteMissingSpec(TableOwner& owner, int column) {
    const TableState& table = owner.Table;
    // Columns outside 1..size-1 are ignored, so before LoadMissingSpecs has sized the arrays this
    // does nothing.
    if (column < 1 || static_cast<std::size_t>(column) >= table.MissingKind.size()) return;
    const std::string text = MissingSpecText(table.MissingKind[static_cast<std::size_t>(column)],
                                             table.MissingValues[static_cast<std::size_t>(column)],
                                             owner.DecimalSep());
    ui::CellTable& vars = owner.Data.Dictionary;
    // Rewriting the same text is no change of the table.
    if (vars.CellView(VarMissing, column) != text) vars.SetCell(VarMissing, column, text);
}

}  // namespace tesmora::table
