#pragma once
// Text at the file boundary: files are Windows-1250 with CRLF line ends, memory is UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::io {

bool IsValidUtf8(std::string_view bytes);

std::string Cp1250ToUtf8(std::string_view bytes);
// Whether Windows-1250 has a byte for the character (every ASCII character included).
bool Cp1250Holds(char32_t codePoint);
// Characters that Windows-1250 cannot hold become '?'.
std::string Utf8ToCp1250(std::string_view text);
// The same, with the number of characters that became '?'.
struct Cp1250Text {
    std::string Bytes;
    std::size_t Unwritable = 0;
};
Cp1250Text EncodeCp1250(std::string_view text);

// UTF-16 is told by its byte-order mark or, without one, by the NULs of the text's first
// characters: a NUL fourth byte (little-endian), or NUL first and third bytes (big-endian).
// The first four bytes decide.
bool IsUtf16Text(std::string_view bytes);

// The byte-order mark that a UTF-8 file may start with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// UTF-16 bytes of the byte order as UTF-8; an unpaired surrogate or a last odd byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// Decodes a file's bytes: UTF-16 as IsUtf16Text tells it, UTF-8 when the bytes are valid UTF-8
// (a BOM is dropped), else Windows-1250. Malformed sequences become U+FFFD.
std::string DecodeFileText(std::string_view bytes);
// The text of bytes that need no decoding: not UTF-16, and valid UTF-8 (after a BOM, which is
// left out); nothing for any other bytes.
std::optional<std::string_view> Utf8FileText(std::string_view bytes);

// Splits at CR LF, LF or a lone CR; a final line end makes no empty last line.
std::vector<std::string> SplitLines(std::string_view text);

// The bytes of a text file as the program writes them: Windows-1250, every line ended by CR LF.
std::string EncodeFileLines(const std::vector<std::string>& lines);
// The same when DecodeFileText reads those bytes back as the same lines; else (a character
// Windows-1250 lacks, or bytes that would read as UTF-8) UTF-8 after a byte-order mark, which
// reads back exactly.
std::string EncodeFileLinesExactly(const std::vector<std::string>& lines);

void AppendUtf8(std::string& out, char32_t codePoint);
// The control characters: C0 (TAB, CR and LF among them), DEL and C1.
inline bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }
// Reads the UTF-8 sequence at `pos` and moves past it; false (one byte passed) on a malformed one.
bool NextUtf8(std::string_view bytes, std::size_t& pos, char32_t& codePoint);

}  // namespace tesmora::io
