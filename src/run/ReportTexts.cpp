/*
 * Builds small fragments of report lines from plain values; only LongNameSuffix reads anything
 * beyond its arguments, the table's two name lists.
 */
#include "run/ReportTexts.hpp"

#include <algorithm>
#include <cmath>

#include "table/Strings.hpp"
#include "table/TableState.hpp"

namespace tesmora::run {

std::string RightAligned(long long value, int width) {
    std::string text = std::to_string(value);
    // e.g. 42 at width 5 gives "   42"; a number as wide as the width or wider gets no padding.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string DecimalCommaText(std::string_view text, char decimalSep) {
    std::string out(text);
    if (decimalSep == '.') return out;
    // A dot in last place has no following digit and stays, so "1.5 vs 2." becomes "1,5 vs 2.".
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '.' && table::IsDigit(out[i + 1])) out[i] = ',';
    }
    return out;
}

std::string LongNameSuffix(const table::TableState& table, int index) {
    auto slot = static_cast<std::size_t>(index);
    if (index < 0 || slot >= table.vnamlong.size() || slot >= table.vnam.size()) return {};
    const std::string& longName = table.vnamlong[slot];
    if (table::Utf8Length(longName) <= table::Utf8Length(table.vnam[slot])) return {};
    return " (" + longName + ")";
}

std::string PadName(std::string_view name) {
    std::size_t length = table::Utf8Length(name);
    std::string out(name);
    // A 5-character name gets 14 blanks; from 12 characters on none are added, which keeps 24 - 2
    // x length from going negative.
    if (length < 12) out.append(24 - 2 * length, ' ');
    return out;
}

std::string CorrSignBlank(double r) {
    // -0.00004 rounds to -0.0, which is not below zero, so it gets the blank like a positive
    // value.
    double rounded = std::round(std::min(std::max(r, -1.0), 1.0) * 10000.0) / 10000.0;
    return rounded < 0 ? "" : " ";
}

int SignTol(double x) {
    if (x < -1e-8) return -1;
    return x > 1e-8 ? 1 : 0;
}

}  // namespace tesmora::run
