#pragma once
// The small text routines that take the table's texts apart: key-value lines, label entries,
// type strings, the one-line help encoding and file names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::ui {
class ListBox;
}

namespace tesmora::table {

// The text before the first "=", without its "&" characters; empty when there is no "=".
std::string GetKeyPart(std::string_view line);
// The text after the first "=" up to the first ";" after it (or the end); without "=", the text
// up to the first ";".
std::string GetValuePart(std::string_view line);
// A label entry's lower interval limit: the text before the first "_", without "&".
std::string IntervalLowPart(std::string_view entry);
// The text between the first "_" and the next "="; without "_", the text before the first "=".
std::string IntervalHighPart(std::string_view entry);
// The limits of a numeric type string such as num=0,5_1,5;
std::string TypeMinPart(std::string_view typeString);
std::string TypeMaxPart(std::string_view typeString);
// The limits of a numeric type string's value part ("0_10"): the texts before and after its last
// "_"; without one, no minimum and the whole text as the maximum.
struct TypeLimits {
    std::string Min;
    std::string Max;
};
TypeLimits SplitTypeLimits(std::string_view limits);

// A label holds no ";" and no "/", which end the entries of a label text; "1=yes/no;/" would
// read as two entries. A label taken from data has them replaced, ";" by "," and "/" by "|";
// typed ones are refused.
bool IsStorableLabel(std::string_view label);
std::string StorableLabel(std::string_view label);

std::string DropFirstChar(std::string_view text);
// A number written with "." as decimal point and an optional exponent; nothing when the whole
// text is not one.
std::optional<double> ParseRealValue(std::string_view text);
// A finite number written with the given decimal separator (the other one is refused), an
// optional sign and exponent; leading and trailing blanks are ignored.
std::optional<double> ParseDecimalNumber(std::string_view text, char decimalSep);
// Without leading and trailing blanks and without any NUL character.
std::string TrimSpaces(std::string_view text);
std::string NormalizeDecimalSeparator(std::string_view text, char decimalSep);

// A help text of several lines kept on one line: CR becomes "\", LF is dropped; and back.
std::string HelpToLine(std::string_view text);
std::string LineToHelp(std::string_view line);
// Every line followed by "\": the two lines First and Second become First\Second\.
std::string HelpTextCell(const std::vector<std::string>& lines);

bool ListBoxHasItem(const std::string& text, const ui::ListBox& list);
std::string FileExtensionOf(std::string_view fileName);
std::string BaseNameOf(std::string_view fileName);
// Occurrences of the character, the text's last character not counted.
int CountChar(std::string_view text, char character);

// Occurrences of the character anywhere in the text.
int CountCharAll(std::string_view text, char character);
std::string RemoveStars(std::string_view text);
// Every occurrence of oldText, found from left to right in the original text, replaced by
// newText; a replacement is never searched again. An empty oldText changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);
// Part 1: the text between the first "=" and the first ";"; any other part: between the last
// "=" and the last ";". Empty when the ";" is missing or stands before the "=".
std::string SplitPairText(std::string_view text, int part);
// Leading blanks, trailing blanks, then leading NULs and trailing NULs removed, in that order.
std::string TrimBlanksNuls(std::string_view text);

bool HasUnderscore(std::string_view text);
// The text before (after) the first separator, without blanks; empty when there is none.
std::string TextBeforeSeparator(std::string_view text, char separator);
std::string TextAfterSeparator(std::string_view text, char separator);
// The same at the first "_".
std::string TextBeforeUnderscore(std::string_view text);
std::string TextAfterUnderscore(std::string_view text);
// The text after the first blank; empty when there is none. The main window's caption is
// "Tesmora: " followed by the file name.
std::string TextAfterFirstBlank(std::string_view text);

// Case folding of A-Z and of the Hungarian accented letters Á É Í Ó Ő Ö Ú Ű Ü; every other
// character stays as it is.
std::string LowerCaseHu(std::string_view text);
std::string UpperCaseHu(std::string_view text);

// The path up to and including its last "/"; empty when there is none.
std::string ExtractDirWithSlash(std::string_view path);
// The path up to and including the last "/" before its final character, so a trailing "/" is
// passed over; empty when there is none.
std::string ExtractParentDirWithSlash(std::string_view path);
// The file name without folder and without its last extension; a name without "." is whole.
std::string ExtractBareFileName(std::string_view path);

// The first `count` characters (not bytes) of a UTF-8 text, and its length in characters.
std::string Utf8Prefix(std::string_view text, std::size_t count);
std::size_t Utf8Length(std::string_view text);

}  // namespace tesmora::table
