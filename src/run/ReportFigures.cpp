/*
 * Finds the figure file a report line names by taking everything from its first slash and checking
 * that part's lower-cased ending against a fixed list of figure extensions.
 */
#include "run/ReportFigures.hpp"

#include <algorithm>
#include <string>

#include "table/HungarianText.hpp"

namespace tesmora::run {

std::optional<NamedFigure> FigureNamedIn(std::string_view line) {
    const std::size_t start = line.find('/');
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view path = line.substr(start);
    // Only the extension test uses the lower-cased copy, so "DENDR_1.JPG" matches while the
    // returned path keeps its original case.
    const std::string lower = table::LowerCaseHu(path);
    constexpr std::string_view kExtensions[] = {".pdf", ".jpg", ".jpeg", ".png", ".svg"};
    const bool figure = std::any_of(std::begin(kExtensions), std::end(kExtensions),
                                    [&](std::string_view extension) { return lower.ends_with(extension); });
    if (!figure) return std::nullopt;
    return NamedFigure{start, std::filesystem::path(std::string(path))};
}

}  // namespace tesmora::run
