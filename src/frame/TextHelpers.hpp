#pragma once
// Small text and number routines of the report writers and the dialogs: decimal commas, clamped
// numbers from edit fields and name decoration in report lines.

#include <string>
#include <string_view>

namespace tesmora::table {
struct TableState;
}

namespace tesmora::frame {

// The text read with a decimal point, else with every "," read as one, else the default;
// rounded half to even, then brought into min..max (the default too).
int EditToInt(std::string_view text, int defaultValue, int min, int max);
// The same without rounding.
double EditToFloat(std::string_view text, double defaultValue, double min, double max);

// Report text as shown under a decimal comma: every "." followed by a digit becomes ",".
std::string DecimalCommaText(std::string_view text, char decimalSep);

// A whole number right-aligned in `width` characters (wider numbers in full).
std::string RightAligned(long long value, int width);

// " (long name)" of variable `index` when its long name is longer than its short name.
std::string LongNameSuffix(const table::TableState& table, int index);
// The name followed by 24 - 2 x its length blanks, so 8-character names fill 16 columns.
std::string PadName(std::string_view name);

// The captions of the three-state save switches: " Yes " 2, " If signif. " 1, anything else 0.
int YesNoSignifCode(std::string_view caption);
// Empty before a coefficient that rounds to a negative value at four decimals, else one blank,
// so that signed coefficients line up.
std::string CorrSignBlank(double r);
// -1, 0 or 1 with a dead band of 1e-8 around zero.
int SignTol(double x);

}  // namespace tesmora::frame
