#pragma once
// Shared services around the two grids: group-kind words in both languages, number texts of
// numeric cells and file-name suffixes.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/GridStore.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::ui {
class Edit;
class ListBox;
}  // namespace tesmora::ui

namespace tesmora::table {

enum class GroupKind { None = 0, Codes = 1, Intervals = 2 };

// "codes"/"kódokkal" and "intervals"/"övezetekkel"; any other word, the empty one too, is none.
GroupKind GroupTypeOf(std::string_view word);
std::string GroupKindWord(GroupKind kind, bool english);
// Rewrites column 5 of every definition row in the interface language; other texts stay.
void TranslateGroupTypes(ui::CellTable& vars, bool english);
// A variable without labels has no group definition.
void SetGroupKindNoneIfNoLabels(ui::CellTable& vars, int row, bool english);

// Column 0 of both grids numbered 1, 2, ... again.
void RenumberRows(ui::CellTable& data, ui::CellTable& vars);
// Empties every cell of a definition row.
void ClearVariableRow(ui::CellTable& vars, int row);
// The list holds the pieces of the text that end at a "/" (empty ones too), and a last piece
// without "/" when it is not empty.
void SplitSlashList(std::string_view text, ui::ListBox& list);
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

// The suffix put in front of the file name's extension: a.b.kvd with _x gives a.b_x.kvd.
std::string ReplaceExtension(std::string_view fileName, std::string_view suffix);

}  // namespace tesmora::table
