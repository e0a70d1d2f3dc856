#pragma once
// The case readers through which every analysis reads the data grid, and the user-missing
// values of the variables. A cell is missing when it is empty, when it is not a number or when
// its number is one of the variable's user-missing values; a missing cell's value is 0 unless it
// is missing only as a user-missing value, which keeps its number.

#include <cstdint>
#include <vector>

namespace tesmora::table {
class TableOwner;
}

namespace tesmora::table {

struct TableState;

struct CaseValue {
    double Value = 0.0;
    std::uint8_t Missing = 0;
};

// Reads the Nv variables of xnn for the case in data-grid row `row` into entries 1..Nv of the
// arrays, which grow when they are shorter. Nv = 0 leaves them as they are.
void GetCase(TableOwner& owner, int row, std::vector<double>& values, std::vector<std::uint8_t>& flags);
// The same for the first n variables of VarListColumns.
void GetCaseVars(TableOwner& owner, int row, int n, std::vector<double>& values,
                 std::vector<std::uint8_t>& flags);
// One cell of the data grid.
CaseValue GetCaseValue(TableOwner& owner, int row, int column);
// The values of a data-grid column in rows 1..Mx that are not missing, in row order, into
// `values` (whose room is reused): of the rows that `rows` (indexed by row) marks, or of all
// when it is empty.
void ReadUsableValues(TableOwner& owner, int column, const std::vector<std::uint8_t>& rows,
                      std::vector<double>& values);
// Entry row - 1 of `values`: the value of the column in data-grid row `row`, NaN when missing.
void ReadColumnValues(TableOwner& owner, int column, std::vector<double>& values);

// Whether x is a user-missing value of the variable (tolerance 1e-8, range limits included).
bool IsUserMissing(const TableState& table, int column, double x);

// Rebuilds the user-missing values of every variable from column 6 of the variable-definition
// grid. A text with pieces that are not numbers, a range without its extra code or with its
// limits reversed is written back in canonical form from what could be read.
void LoadMissingSpecs(TableOwner& owner);
// Writes the variable's user-missing values into column 6 in canonical form: codes joined by
// "/", a range as lower_upper, its extra code after a "/"; four decimals at most.
void WriteMissingSpec(TableOwner& owner, int column);

}  // namespace tesmora::table
