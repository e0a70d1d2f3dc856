#pragma once
// The pieces of the table's own texts: key-value lines, label entries, type strings and their
// limits, the one-line help encoding, and texts split at "_" or another separator.

#include <string>
#include <string_view>
#include <vector>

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

// A help text of several lines kept on one line: CR becomes "\", LF is dropped; and back.
std::string HelpToLine(std::string_view text);
std::string LineToHelp(std::string_view line);
// Every line followed by "\": the two lines First and Second become First\Second\.
std::string HelpTextCell(const std::vector<std::string>& lines);
// Part 1: the text between the first "=" and the first ";"; any other part: between the last
// "=" and the last ";". Empty when the ";" is missing or stands before the "=".
std::string SplitPairText(std::string_view text, int part);

bool HasUnderscore(std::string_view text);
// The text before (after) the first separator, without blanks; empty when there is none.
std::string TextBeforeSeparator(std::string_view text, char separator);
std::string TextAfterSeparator(std::string_view text, char separator);
// The same at the first "_".
std::string TextBeforeUnderscore(std::string_view text);
std::string TextAfterUnderscore(std::string_view text);

}  // namespace tesmora::table
