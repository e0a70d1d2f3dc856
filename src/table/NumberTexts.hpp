#pragma once
// Numbers as the table and the dialogs write them: reading a number with either decimal
// separator, the cell text of a numeric variable, the shortest text that reads back the same
// number, and what a number field keeps of a typed text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ui/GridStore.hpp"

namespace tesmora::ui {
class Edit;
}

namespace tesmora::table {

// A number written with "." as decimal point and an optional exponent; nothing when the whole
// text is not one.
std::optional<double> ParseRealValue(std::string_view text);
// A finite number written with the given decimal separator (the other one is refused), an
// optional sign and exponent; leading and trailing blanks are ignored.
std::optional<double> ParseDecimalNumber(std::string_view text, char decimalSep);
std::string NormalizeDecimalSeparator(std::string_view text, char decimalSep);
// After a keystroke in a number field: a character other than digits, "-", "." and ",", or a
// second "." or ",", undoes the keystroke.
void FilterNumericEdit(ui::Edit& edit);

// The cell text of a numeric variable as the readers store it: leading blanks and trailing
// separators removed, and a number rewritten in its shortest general form (up to 15 significant
// digits) when that form writes exactly the same number; a number with more digits keeps them.
// The decimal separator of a number becomes the one in force.
void NormalizeNumberText(std::string& text, char decimalSep);
// The same for a plain decimal: without trailing zeros after the separator, the separator the
// one in force. False, leaving the number as it was, when its general form has an exponent
// (below 0.0001), which is no plain decimal.
bool NormalizeDecimal(ui::PlainDecimal& number, char decimalSep);

// The shortest text that reads back as the same double, with the separator given: a plain
// decimal from 0.00001 up to 10^15, the exponent form beyond (1e-12, 2.5e+20).
std::string RoundTripText(double value, char decimalSep);
// RoundTripText written into out, which has room for kLongestRoundTripText bytes; gives the
// text's length.
constexpr std::size_t kLongestRoundTripText = 32;
std::size_t WriteRoundTripText(double value, char decimalSep, char* out);
// For a whole number below 2^46, the plain decimal whose text is its RoundTripText, so that a
// reader can store it without writing and reading the text; nothing for other values.
std::optional<ui::PlainDecimal> WholeNumberDecimal(double value);
// A number rounded to four decimals, written without trailing zeros, with the separator given.
std::string FourDecimalText(double value, char decimalSep);
// What a number field keeps of a typed text: the digits, the first "." or "," (as decimalSep)
// and the first sign met when it is "-"; every other character is dropped.
std::string CleanNumberText(std::string_view text, char decimalSep);
// The cleaned text's value (defaultValue when it is none); a value other than the default is
// brought into min..max. Written by FourDecimalText.
std::string CleanRealInRange(std::string_view text, double defaultValue, double min, double max, char decimalSep);
// An integer field: an empty text stands for the default; the digits and a leading "-" are
// kept; the value (the default when there is none) is rounded and, unless it is the default,
// brought into min..max.
std::string ParseIntInRange(std::string_view text, int defaultValue, int min, int max);
// The value of a text written with a decimal point; 0 when the text is not a number.
double TextToReal(std::string_view text);

// The first "." becomes ","; without a ".", the first "," becomes "."; otherwise unchanged.
std::string SwapDecimalSeparator(std::string_view text);

}  // namespace tesmora::table
