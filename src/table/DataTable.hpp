#pragma once
// The data table: the cases (row 0 short names, column 0 case numbers, one column per variable)
// and the variable definitions (row 0 column titles, one row per variable). The main window's
// two grids show it.

#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/CellTable.hpp"

namespace tesmora::table {

struct TableModel;

inline constexpr int MaxCases = 1'000'000;
inline constexpr int MaxVariables = 1000;
// Short names are cut to this many characters after every load and import.
inline constexpr std::size_t ShortNameLength = 8;

// The table's model, owned by the Program: readers, writers, analyses and commands read and
// change it here, and every change shows in the grids that view it.
class DataTable {
public:
    ui::CellTable Cases;
    ui::CellTable Dictionary;

    // The table counts as unchanged from its last load, save or creation until a cell or the
    // shape of either part changes.
    bool Unchanged() const { return Revision() == unchangedRevision_; }
    void MarkUnchanged() { unchangedRevision_ = Revision(); }
    // Runs a change of presentation (titles, language words) that is not a change of the data.
    void PreservingUnchanged(const std::function<void()>& change);

    // A table read or made apart takes the place of the whole table, keeping the column titles
    // of the definitions; then OnReplaced tells the views, which forget what they held of the
    // old one.
    void Replace(TableModel&& model);
    std::function<void()> OnReplaced;

private:
    std::uint64_t Revision() const { return Cases.Revision() + Dictionary.Revision(); }

    std::uint64_t unchangedRevision_ = 0;
};

// Columns of the variable definitions.
enum VarColumn : int {
    VarNumber = 0,
    VarShortName = 1,
    VarLongName = 2,
    VarType = 3,
    VarLabels = 4,
    VarGroupKind = 5,
    VarMissing = 6,
    VarRole = 7,
    VarOption = 8,
    VarHypothetical = 9,
    VarHelp = 10,
};
inline constexpr int VarColumnCount = 11;
// The template row of a new variable holds definition columns 0..6.
inline constexpr int TemplateColumnCount = 7;

// A variable is numeric exactly when its type string starts with "num".
bool IsNumericType(std::string_view typeString);

// Puts a table read apart into a pair of cell tables, keeping their column titles.
void AdoptTable(TableModel&& model, ui::CellTable& data, ui::CellTable& vars);

// The table the program starts with: one variable "var_1" and one empty case.
void SetUntouchedTable(ui::CellTable& data, ui::CellTable& vars);
// True while the table is still the untouched start-up table.
bool DataTableIsEmpty(const ui::CellTable& data, const ui::CellTable& vars);

// Cuts short names to 8 characters (a long name left empty takes the full name) and makes the
// cut names unique by "~nn" suffixes; writes them to both grids.
void ShortenVariableNames(ui::CellTable& data, ui::CellTable& vars);

}  // namespace tesmora::table
