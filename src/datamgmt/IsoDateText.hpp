/*
 * Appends a calendar date to a string as zero-padded ISO text, for example 2024-03-07.
 */
#pragma once
// Dates written as the table holds them: ISO "yyyy-mm-dd".

#include <chrono>
#include <string>

namespace tesmora::datamgmt {

inline void AppendIsoDate(std::string& out, std::chrono::year_month_day date) {
    const auto appendPadded = [&out](int value, std::size_t width) {
        const std::string digits = std::to_string(value);
        // Pads with leading zeros only up to the width and never cuts, so year 987 gives "0987"
        // and year 12345 stays "12345".
        if (digits.size() < width) out.append(width - digits.size(), '0');
        out += digits;
    };
    appendPadded(static_cast<int>(date.year()), 4);
    out += '-';
    appendPadded(static_cast<int>(static_cast<unsigned>(date.month())), 2);
    out += '-';
    appendPadded(static_cast<int>(static_cast<unsigned>(date.day())), 2);
}

}  // namespace tesmora::datamgmt
