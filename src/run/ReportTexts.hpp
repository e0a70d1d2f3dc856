#pragma once
// Small pieces of report lines: decimal commas, right-aligned whole numbers, names with their
// long names or padded into columns, and the sign blank of coefficients.

#include <string>
#include <string_view>

namespace tesmora::table {
struct TableState;
}

namespace tesmora::run {

// Report text as shown under a decimal comma: every "." followed by a digit becomes ",".
std::string DecimalCommaText(std::string_view text, char decimalSep);

// A whole number right-aligned in `width` characters (wider numbers in full).
std::string RightAligned(long long value, int width);

// " (long name)" of variable `index` when its long name is longer than its short name.
std::string LongNameSuffix(const table::TableState& table, int index);
// The name followed by 24 - 2 x its length blanks, so 8-character names fill 16 columns.
std::string PadName(std::string_view name);
// Empty before a coefficient that rounds to a negative value at four decimals, else one blank,
// so that signed coefficients line up.
std::string CorrSignBlank(double r);
// -1, 0 or 1 with a dead band of 1e-8 around zero.
int SignTol(double x);

}  // namespace tesmora::run
