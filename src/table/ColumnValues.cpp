#include "table/ColumnValues.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "table/NumericColumnCache.hpp"
#include "table/TableOwner.hpp"
#include "table/TableState.hpp"

namespace tesmora::table {

namespace {

constexpr double kUserMissingTolerance = 1e-8;

}  // namespace

UserMissingTest::UserMissingTest(const TableState& table, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= table.MissingKind.size()) return;
    kind_ = table.MissingKind[static_cast<std::size_t>(column)];
    values_ = table.MissingValues[static_cast<std::size_t>(column)];
}

bool UserMissingTest::operator()(double x) const {
    const auto near = [x](double v) { return std::fabs(x - v) < kUserMissingTolerance; };
    const auto inRange = [&] { return values_[0] - kUserMissingTolerance < x && x < values_[1] + kUserMissingTolerance; };
    switch (kind_) {
        case 1: return near(values_[0]);
        case 2: return near(values_[0]) || near(values_[1]);
        case 3: return near(values_[0]) || near(values_[1]) || near(values_[2]);
        case MissingRange: return inRange();
        case MissingRangePlusCode: return inRange() || near(values_[2]);
        default: return false;
    }
}

ColumnValueReader::ColumnValueReader(TableOwner& owner, int column)
    : data_(owner.Data.Cases),
      cache_(owner.Table.CaseValues),
      userMissing_(owner.Table, column),
      column_(column),
      decimalSep_(owner.DecimalSep()) {}

void ColumnValueReader::Read(int first, int count, double* values) const {
    data_.StoredNumbers(column_, first, count, values);
    for (int i = 0; i < count; ++i) {
        double& x = values[i];
        if (std::isnan(x)) {
            const std::optional<double> number = cache_.Read(data_, column_, first + i, decimalSep_);
            if (!number) continue;
            x = *number;
        }
        if (userMissing_.Any() && userMissing_(x)) x = std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace tesmora::table
