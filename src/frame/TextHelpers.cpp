/*
 * Turns edit-field text into numbers kept within given limits, and shapes numbers and names for
 * report lines. It also maps switch captions and signed values to small integer codes. All number
 * reading goes through the table module's decimal parser, first with a point and then with commas
 * taken as points.
 */
#include "frame/TextHelpers.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/SwitchWords.hpp"
#include "table/TableState.hpp"
#include "table/TextParts.hpp"
#include "table/TextRules.hpp"

namespace tesmora::frame {

namespace {

// An edit field's number: read with a decimal point, else with its commas read as points.
std::optional<double> EditNumber(std::string_view text) {
    // Commas are replaced only when the text does not read with points, so "1,5" can still come
    // out as 1.5.
    if (std::optional<double> value = table::ParseDecimalNumber(text, '.')) return value;
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return table::ParseDecimalNumber(pointed, '.');
}

}  // namespace

int EditToInt(std::string_view text, int defaultValue, int min, int max) {
    std::optional<double> number = EditNumber(text);
    double value = number ? std::nearbyint(*number) : defaultValue;
    // Clamping happens in double before the cast, so a text such as 1e12 becomes max and does not
    // overflow int.
    return static_cast<int>(std::min<double>(std::max<double>(value, min), max));
}

double EditToFloat(std::string_view text, double defaultValue, double min, double max) {
    return std::min(std::max(EditNumber(text).value_or(defaultValue), min), max);
}

std::string RightAligned(long long value, int width) {
    std::string text = std::to_string(value);
    // Value -42 with width 5: "-42" has 3 characters, so 2 blanks go before it.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string DecimalCommaText(std::string_view text, char decimalSep) {
    std::string out(text);
    if (decimalSep == '.') return out;
    // The bound i + 1 < size keeps out[i + 1] in range, and a final "." with no digit after it
    // stays, so "1.5." becomes "1,5.".
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '.' && table::IsDigit(out[i + 1])) out[i] = ',';
    }
    return out;
}

std::string LongNameSuffix(const table::TableState& table, int index) {
    auto slot = static_cast<std::size_t>(index);
    // A negative index, or one past the end of either name list, gives an empty suffix.
    if (index < 0 || slot >= table.vnamlong.size() || slot >= table.vnam.size()) return {};
    const std::string& longName = table.vnamlong[slot];
    // Lengths are counted in UTF-8 characters, not bytes.
    if (table::Utf8Length(longName) <= table::Utf8Length(table.vnam[slot])) return {};
    return " (" + longName + ")";
}

std::string PadName(std::string_view name) {
    std::size_t length = table::Utf8Length(name);
    std::string out(name);
    // Names of 12 or more characters get no blanks, and a 5-character name gets 14.
    if (length < 12) out.append(24 - 2 * length, ' ');
    return out;
}

int YesNoSignifCode(std::string_view caption) {
    return static_cast<int>(SwitchStateOf(caption));
}

std::string CorrSignBlank(double r) {
    // Rounding first means -0.00004 becomes -0.0, which is not below zero, so it gets a blank just
    // like 0.
    double rounded = std::round(std::min(std::max(r, -1.0), 1.0) * 10000.0) / 10000.0;
    return rounded < 0 ? "" : " ";
}

int SignTol(double x) {
    // A value within 1e-8 of zero, such as 5e-9, counts as 0.
    if (x < -1e-8) return -1;
    return x > 1e-8 ? 1 : 0;
}

}  // namespace tesmora::frame
