#pragma once
// A data-grid column's values read block by block, as the case readers see them: the numbers the
// grid holds read straight from their slots, the few text cells that read as numbers from the
// column's parsed numbers, and the variable's user-missing test decided once for the column.

#include <array>

namespace tesmora::table {
class TableOwner;
}

namespace tesmora::ui {
class CellTable;
}

namespace tesmora::table {

class NumericColumnCache;
struct TableState;

// Whether a number is one of a variable's user-missing values (tolerance 1e-8, range limits
// included).
class UserMissingTest {
public:
    UserMissingTest(const TableState& table, int column);
    // False for every number when the variable has no user-missing values.
    bool Any() const { return kind_ != 0; }
    bool operator()(double x) const;

private:
    int kind_ = 0;
    std::array<double, 3> values_{};
};

// Reads the values of one column; once the column's text cells are parsed
// (NumericColumnCache::Prefetch) and while the grid does not change, several threads may read
// through one reader at once.
class ColumnValueReader {
public:
    ColumnValueReader(TableOwner& owner, int column);
    // The values of rows first .. first + count - 1 into values, NaN where a cell is missing.
    void Read(int first, int count, double* values) const;

private:
    const ui::CellTable& data_;
    NumericColumnCache& cache_;
    UserMissingTest userMissing_;
    int column_;
    char decimalSep_;
};

}  // namespace tesmora::table
