/*
 * Converts between the bytes of files and UTF-8 in memory. Reading, DecodeFileText tries valid
 * UTF-8 first (Utf8FileText, after ruling out UTF-16), then UTF-16 by its mark or NUL pattern
 * through Utf16ToUtf8, and falls back to Windows-1250 through kCp1250High. Writing, EncodeCp1250
 * maps back through Cp1250Reverse, that table's inverse, and EncodeFileLinesExactly decodes its
 * own output to check it, else writes UTF-8 after a mark. NextUtf8 and AppendUtf8 are the shared
 * UTF-8 reader and writer.
 */
#include "io/TextCodec.hpp"

#include <array>
#include <cstring>
#include <unordered_map>

#include "io/TextScan.hpp"

namespace tesmora::io {

namespace {

// Stands for an undefined Windows-1250 byte and for undecodable input; Cp1250Reverse leaves it
// out, so it never encodes to a byte.
constexpr char32_t kReplacement = 0xFFFD;

// Unicode code points of the Windows-1250 bytes 0x80..0xFF; U+FFFD marks the undefined ones.
constexpr std::array<char32_t, 128> kCp1250High = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,};

// Built once on first use by inverting kCp1250High, with the undefined entries skipped; emplace
// keeps the first byte if a code point were repeated.
const std::unordered_map<char32_t, unsigned char>& Cp1250Reverse() {
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (std::size_t i = 0; i < kCp1250High.size(); ++i) {
            if (kCp1250High[i] != kReplacement) map.emplace(kCp1250High[i], static_cast<unsigned char>(0x80 + i));
        }
        return map;
    }();
    return table;
}

// The marked orders have a byte-order mark that DecodeFileText strips; the unmarked ones are
// guessed from NULs.
enum class Utf16Order { None, LittleEndianMarked, BigEndianMarked, LittleEndian, BigEndian };

Utf16Order Utf16OrderOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16Order::LittleEndianMarked;
    if (bytes.starts_with("\xFE\xFF")) return Utf16Order::BigEndianMarked;
    if (bytes.size() < 4) return Utf16Order::None;
    // The high bytes of the first two characters of big-endian text, and of the second one of
    // little-endian text.
    if (bytes[0] == '\0' && bytes[2] == '\0') return Utf16Order::BigEndian;
    if (bytes[3] == '\0') return Utf16Order::LittleEndian;
    return Utf16Order::None;
}

}  // namespace

// Joins a high surrogate with a following low one: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<char32_t>((hi << 8) | lo);
    };
    std::size_t pos = 0;
    while (pos + 1 < bytes.size()) {
        char32_t first = unit(pos);
        pos += 2;
        if (first >= 0xD800 && first <= 0xDBFF) {
            // A high surrogate at the end, or before a unit that is not a low surrogate, yields
            // U+FFFD; that next unit is not consumed and is decoded on its own.
            if (pos + 1 < bytes.size()) {
                char32_t second = unit(pos);
                if (second >= 0xDC00 && second <= 0xDFFF) {
                    pos += 2;
                    AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                    continue;
                }
            }
            AppendUtf8(out, kReplacement);
        } else if (first >= 0xDC00 && first <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, first);
        }
    }
    if (pos < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

// The range picks the length: 0xE9 is below 0x800, so it becomes 0xC0 | 0x03 = C3 and 0x80 | 0x29
// = A9.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool NextUtf8(std::string_view bytes, std::size_t& pos, char32_t& codePoint) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(pos);
    // The lead's high bits give the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte or F8..FF gives 0, which is malformed.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > bytes.size()) {
        ++pos;
        return false;
    }
    // 0x7F >> length keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For C3 A9: 0x03, then
    // (0x03 << 6) | 0x29 = 0xE9.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and
    // surrogates; each failure passes one byte, so the caller resumes at the next one.
    if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    codePoint = value;
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080ULL;
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < bytes.size()) {
        // ASCII, by far the most of most files, eight bytes at a time.
        if (std::uint64_t word = 0; pos + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            if ((word & kHighBits) == 0) {
                pos += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
        } else if (!NextUtf8(bytes, pos, codePoint)) {
            return false;
        }
    }
    return true;
}

// Every byte maps to one code point, so this cannot fail; undefined bytes come out as U+FFFD,
// three UTF-8 bytes each.
std::string Cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) out += c;
        else AppendUtf8(out, kCp1250High[byte - 0x80]);
    }
    return out;
}

bool Cp1250Holds(char32_t codePoint) { return codePoint < 0x80 || Cp1250Reverse().contains(codePoint); }

// Each malformed UTF-8 byte and each character without a Windows-1250 byte becomes one '?' and
// adds one to Unwritable; the output is never longer than the input.
Cp1250Text EncodeCp1250(std::string_view text) {
    Cp1250Text encoded;
    std::string& out = encoded.Bytes;
    out.reserve(text.size());
    const auto& reverse = Cp1250Reverse();
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint = 0;
        if (!NextUtf8(text, pos, codePoint)) {
            out += '?';
            ++encoded.Unwritable;
            continue;
        }
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
            continue;
        }
        auto it = reverse.find(codePoint);
        if (it != reverse.end()) {
            out += static_cast<char>(it->second);
        } else {
            out += '?';
            ++encoded.Unwritable;
        }
    }
    return encoded;
}

std::string Utf8ToCp1250(std::string_view text) { return EncodeCp1250(text).Bytes; }

bool IsUtf16Text(std::string_view bytes) { return Utf16OrderOf(bytes) != Utf16Order::None; }

// UTF-16 is ruled out first, because ASCII text in UTF-16, NULs and all, is also valid UTF-8. The
// view that is returned points into `bytes`.
std::optional<std::string_view> Utf8FileText(std::string_view bytes) {
    if (IsUtf16Text(bytes)) return std::nullopt;
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    if (!IsValidUtf8(bytes)) return std::nullopt;
    return bytes;
}

// The BOM is dropped for Windows-1250 as well, in case a file starts with the mark but is not
// valid UTF-8 after it.
std::string DecodeFileText(std::string_view bytes) {
    if (std::optional<std::string_view> text = Utf8FileText(bytes)) return std::string(*text);
    switch (Utf16OrderOf(bytes)) {
        case Utf16Order::LittleEndianMarked: return Utf16ToUtf8(bytes.substr(2), false);
        case Utf16Order::BigEndianMarked: return Utf16ToUtf8(bytes.substr(2), true);
        case Utf16Order::LittleEndian: return Utf16ToUtf8(bytes, false);
        case Utf16Order::BigEndian: return Utf16ToUtf8(bytes, true);
        case Utf16Order::None: break;
    }
    if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
    return Cp1250ToUtf8(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, true, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

// Every line, the last one included, gets CR LF, so an empty list gives no bytes.
std::string EncodeFileLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += Utf8ToCp1250(line);
        out += "\r\n";
    }
    return out;
}

std::string EncodeFileLinesExactly(const std::vector<std::string>& lines) {
    std::string out = EncodeFileLines(lines);
    // A '?' written for a missing character, encoded bytes that happen to form valid UTF-8, or a
    // CR or LF inside a line makes the lines that are read back differ.
    if (SplitLines(DecodeFileText(out)) == lines) return out;
    // When the lines are valid UTF-8, the mark makes DecodeFileText read these bytes as UTF-8 and
    // drop the mark.
    out = kUtf8Bom;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}  // namespace tesmora::io
