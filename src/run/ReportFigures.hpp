#pragma once
// The figure files that reports name: a report line that names one ends with the file's full
// path, such as "The dendrogram ... has been saved to file /home/u/.../Dendr_1.jpg".

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tesmora::run {

struct NamedFigure {
    std::size_t Start = 0;  // where the path begins in the line
    std::filesystem::path Path;
};

// The figure file a line names: from the line's first "/" to its end, when that ends in the
// extension of a figure (.pdf, .jpg, .jpeg, .png, .svg, in any case); nothing otherwise.
std::optional<NamedFigure> FigureNamedIn(std::string_view line);

}  // namespace tesmora::run
