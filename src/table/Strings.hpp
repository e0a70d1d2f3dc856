#pragma once
// Plain string routines: trimming, counting and replacing characters, and the length and
// prefix of a UTF-8 text in characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace tesmora::table {

std::string DropFirstChar(std::string_view text);
// Without leading and trailing blanks and without any NUL character.
std::string TrimSpaces(std::string_view text);
// Occurrences of the character, the text's last character not counted.
int CountChar(std::string_view text, char character);

// Occurrences of the character anywhere in the text.
int CountCharAll(std::string_view text, char character);
std::string RemoveStars(std::string_view text);
// Every occurrence of oldText, found from left to right in the original text, replaced by
// newText; a replacement is never searched again. An empty oldText changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);
// Leading blanks, trailing blanks, then leading NULs and trailing NULs removed, in that order.
std::string TrimBlanksNuls(std::string_view text);
// The text after the first blank; empty when there is none. The main window's caption is
// "Tesmora: " followed by the file name.
std::string TextAfterFirstBlank(std::string_view text);

// The first `count` characters (not bytes) of a UTF-8 text, and its length in characters.
std::string Utf8Prefix(std::string_view text, std::size_t count);
std::size_t Utf8Length(std::string_view text);

// An ASCII digit, and an ASCII letter in lower case.
bool IsDigit(char c);
char LowerChar(char c);

}  // namespace tesmora::table
