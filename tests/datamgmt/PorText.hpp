#pragma once
// Portable files for the tests, composed from the published description of the format: the
// header (splash strings, character table, tag), records of base-30 numbers and counted strings,
// 80-column lines and the "Z"s that end the file.

#include <cstdint>
#include <string>
#include <string_view>

namespace tesmora::test::por {

// A whole number in base 30 with its "/".
inline std::string Int(std::int64_t n) {
    if (n < 0) return "-" + Int(-n);
    std::string digits;
    do {
        const auto digit = static_cast<int>(n % 30);
        digits.insert(digits.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
        n /= 30;
    } while (n > 0);
    return digits + "/";
}

// A number field written in base 30 by the test itself ("A.5", "1.F+2").
inline std::string Num(std::string_view base30) { return std::string(base30) + "/"; }
inline constexpr std::string_view Missing = "*.";

// A counted string; its length counts the bytes.
inline std::string Str(std::string_view text) { return Int(static_cast<std::int64_t>(text.size())) + std::string(text); }

// A variable record: width (0 numeric), name, print and write format (type, width, decimals),
// then missing values and a label as the test writes them.
inline std::string Variable(std::string_view name, int width = 0, int type = 5, int decimals = 0,
                            std::string_view after = "") {
    const std::string format = Int(type) + Int(width > 0 ? width : 8) + Int(decimals);
    return "7" + Int(width) + Str(name) + format + format + std::string(after);
}

// Everything before the variable count: splash strings, character table, tag, version, date,
// time and product.
inline std::string Header(std::string_view product = "Tesmora test writer") {
    std::string splash;
    for (int i = 0; i < 5; ++i) splash += std::string("ASCII SPSS PORT FILE") + std::string(20, ' ');
    std::string table(64, '0');
    table += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .<(+|&[]!$*);^-/|,%_>?`:#@'=\"";
    table.resize(256, '0');
    return splash + table + "SPSSPORT" + "A" + Str("20240115") + Str("083000") + "1" + Str(product);
}

// The record stream laid out in lines of 80 characters, the last one filled with "Z"s.
inline std::string Lines(std::string_view stream, std::string_view lineEnd = "\r\n") {
    std::string padded(stream);
    padded.append(80 - padded.size() % 80, 'Z');
    std::string out;
    for (std::size_t at = 0; at < padded.size(); at += 80) {
        out += padded.substr(at, 80);
        out += lineEnd;
    }
    return out;
}

// A file of the header, the variable count, the records given and "F" followed by the data.
inline std::string File(int variables, std::string_view records, std::string_view data) {
    return Lines(Header() + "4" + Int(variables) + std::string(records) + "F" + std::string(data));
}

}  // namespace tesmora::test::por
