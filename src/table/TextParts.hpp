#pragma once
// The small text routines that take the table's texts apart: key-value lines, label entries,
// type strings, the one-line help encoding and file names.

#include <optional>
#include <string>
#include <string_view>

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

std::string DropFirstChar(std::string_view text);
// A number written with "." as decimal point and an optional exponent; nothing when the whole
// text is not one.
std::optional<double> ParseRealValue(std::string_view text);
// Without leading and trailing blanks and without any NUL character.
std::string TrimSpaces(std::string_view text);
std::string NormalizeDecimalSeparator(std::string_view text, char decimalSep);

// A help text of several lines kept on one line: CR becomes "\", LF is dropped; and back.
std::string HelpToLine(std::string_view text);
std::string LineToHelp(std::string_view line);

bool ListBoxHasItem(const std::string& text, const ui::ListBox& list);
std::string FileExtensionOf(std::string_view fileName);
std::string BaseNameOf(std::string_view fileName);
// Occurrences of the character, the text's last character not counted.
int CountChar(std::string_view text, char character);

// The first `count` characters (not bytes) of a UTF-8 text, and its length in characters.
std::string Utf8Prefix(std::string_view text, std::size_t count);
std::size_t Utf8Length(std::string_view text);

}  // namespace tesmora::table
