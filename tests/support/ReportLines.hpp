#pragma once
// Looking for lines in a report read back as its lines.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/ReportFigures.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

// Whether the report holds the line.
inline bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
// Whether a line of the report starts with `start`.
inline bool HasStart(const Lines& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
}
// A short name and the blanks that line up the column after it: 24 less twice its length.
inline std::string Padded(const std::string& name) { return name + std::string(24 - 2 * name.size(), ' '); }
// How many of the report's lines start with `start`.
inline std::size_t CountOf(const Lines& lines, const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}
// The lines from the first that starts with `start`, `count` of them.
inline Lines From(const Lines& lines, const std::string& start, std::size_t count) {
    const auto first =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); });
    if (first == lines.end()) return {"<none: " + start + ">"};
    return Lines(first, first + static_cast<std::ptrdiff_t>(
                                    std::min<std::size_t>(count, static_cast<std::size_t>(lines.end() - first))));
}

// The figure files that lines of the report name and that are not there (none: every one is).
inline Lines FiguresMissing(const Lines& lines) {
    Lines missing;
    for (const std::string& line : lines) {
        const std::optional<run::NamedFigure> figure = run::FigureNamedIn(line);
        if (figure && !std::filesystem::is_regular_file(figure->Path)) missing.push_back(figure->Path.string());
    }
    return missing;
}

}  // namespace tesmora::test
