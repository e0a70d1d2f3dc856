#pragma once
// Reading a whole number typed into a dialog or held by a cell.

#include <charconv>
#include <optional>
#include <string_view>

namespace tesmora::datamgmt {

// A whole number in the integer range: an optional sign and digits, nothing else.
inline std::optional<int> ReadWholeNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty() || text.front() == '+') return std::nullopt;
    return value;
}

}  // namespace tesmora::datamgmt
