#include "table/NumericColumnCache.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>

#include "frame/TextHelpers.hpp"
#include "table/TextParts.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::table {

std::optional<double> ReadCellNumber(std::string_view text, char decimalSep) {
    if (text.empty()) return std::nullopt;
    // A plain number with a point or none reads the same under either separator; it skips the
    // trimming and swapping below, which every analysed cell of a run would otherwise pay.
    double plain = 0;
    const char* end = text.data() + text.size();
    if (auto [stop, error] = std::from_chars(text.data(), end, plain);
        error == std::errc() && stop == end && std::isfinite(plain)) {
        return plain;
    }
    if (std::optional<double> value = ParseDecimalNumber(text, decimalSep)) return value;
    return ParseDecimalNumber(frame::SwapDecimalSeparator(text), decimalSep);
}

std::optional<double> ReadFourDecimalNumber(std::string_view text, char decimalSep) {
    std::optional<double> value = ReadCellNumber(text, decimalSep);
    if (!value || std::fabs(*value) >= 922337203685477.0) return std::nullopt;
    return std::round(*value * 10000.0) / 10000.0;
}

NumericColumnCache::Column& NumericColumnCache::Entry(const ui::StringGrid& data, int col, char decimalSep) {
    if (decimalSep != decimalSep_) {
        Release();
        decimalSep_ = decimalSep;
    }
    if (static_cast<std::size_t>(col) >= columns_.size()) columns_.resize(static_cast<std::size_t>(data.ColCount()));
    Column& column = columns_[static_cast<std::size_t>(col)];
    if (column.Revision != data.Revision()) {
        column = Column{};
        column.Revision = data.Revision();
    }
    return column;
}

void NumericColumnCache::ParseWhole(const ui::StringGrid& data, int col, char decimalSep, Column& column) {
    const auto rows = static_cast<std::size_t>(data.RowCount());
    column.Values.resize(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        column.Values[r] = ReadCellNumber(data.CellView(col, static_cast<int>(r)), decimalSep)
                               .value_or(std::numeric_limits<double>::quiet_NaN());
    }
}

std::optional<double> NumericColumnCache::Read(const ui::StringGrid& data, int col, int row, char decimalSep) {
    if (col < 0 || col >= data.ColCount() || row < 0 || row >= data.RowCount()) return std::nullopt;
    Column& column = Entry(data, col, decimalSep);
    if (column.Values.empty()) {
        if (++column.DirectReads * 4 < static_cast<std::size_t>(data.RowCount())) {
            return ReadCellNumber(data.CellView(col, row), decimalSep);
        }
        ParseWhole(data, col, decimalSep, column);
    }
    double value = column.Values[static_cast<std::size_t>(row)];
    if (std::isnan(value)) return std::nullopt;
    return value;
}

void NumericColumnCache::Prefetch(const ui::StringGrid& data, const std::vector<int>& cols, char decimalSep) {
    std::vector<int> wanted;
    for (int col : cols) {
        if (col >= 0 && col < data.ColCount()) wanted.push_back(col);
    }
    for (int col : wanted) Entry(data, col, decimalSep);
    // The entries stand still from here on: no column is added or dropped while the workers run.
    std::vector<std::pair<int, Column*>> pending;
    for (int col : wanted) {
        Column& column = columns_[static_cast<std::size_t>(col)];
        if (column.Values.empty()) pending.emplace_back(col, &column);
    }
    // The grid is only read while the workers run, and each worker fills columns of its own.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < pending.size(); i = next++) {
            ParseWhole(data, pending[i].first, decimalSep, *pending[i].second);
        }
    };
    const std::size_t workers = std::min<std::size_t>(pending.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> threads;
    for (std::size_t w = 1; w < workers; ++w) threads.emplace_back(work);
    work();
}

void NumericColumnCache::Release() {
    columns_.clear();
    columns_.shrink_to_fit();
    decimalSep_ = 0;
}

}  // namespace tesmora::table
