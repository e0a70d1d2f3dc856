#pragma once
// The missing-value text of column 6 and the user-missing values it stands for.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmora::table {

// The open ends of a user-missing range (as in LO THRU x and x THRU HI) are written as these
// words in column 6.
inline constexpr std::string_view OpenLowText = "LO";
inline constexpr std::string_view OpenHighText = "HI";

// The text of column 6 for a variable's user-missing values: kinds 1..3 that many codes joined
// by "/", a range (MissingRange) as lower_upper, a range and a code (MissingRangePlusCode) as
// lower_upper/code, each number by FourDecimalText and an infinite limit of a range as
// OpenLowText or OpenHighText; empty for kind 0.
std::string MissingSpecText(int kind, const std::array<double, 3>& values, char decimalSep);

// Column 6 read back: the kind, the values (an open end of a range as an infinity; each number
// rounded to four decimals, unless it is too large to have any) and whether the text should be
// rewritten, because a piece did not read or the limits were swapped.
struct MissingSpec {
    int Kind = 0;
    std::array<double, 3> Values{};
    bool NeedsRewrite = false;
};
MissingSpec ParseMissingSpec(std::string_view text, char decimalSep);
// The open end a limit of a range stands for: -infinity for OpenLowText, +infinity for
// OpenHighText (either case, blanks around); nothing for other texts.
std::optional<double> OpenRangeEnd(std::string_view text);

// Column 6 of a foreign file's numeric variable from its user-missing codes (a NaN is no code)
// and range, whose open end is an infinity and stays one. A range keeps one code besides it,
// discrete codes three; an infinite code and one that the rounding to four decimals changes are
// left out. Held is false when the text does not hold every code as it is: a code left out, or a
// limit of the range that the rounding changes.
struct ForeignMissingSpec {
    std::string Text;
    bool Held = true;
};
ForeignMissingSpec ForeignMissingText(std::vector<double> codes, std::optional<std::pair<double, double>> range,
                                      char decimalSep);

}  // namespace tesmora::table
