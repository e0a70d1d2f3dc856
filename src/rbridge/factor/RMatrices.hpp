#pragma once
// What passes between the factor modules and R: figures and names as R literals, and the
// matrices R writes for them (resources/R/factor.R, tesmora_write_matrix).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::rbridge::factor {

// A figure with a decimal point and `decimals` decimals.
std::string Fixed(double x, int decimals);
// A plain text (a file or option name of the module's own) as an R string literal.
std::string Quoted(std::string_view text);

// A matrix as tesmora_write_matrix wrote it: a header line, then per row its quoted name and the
// values, TAB-separated, "NA" read as NaN. Nothing when the file has fewer rows or a row fewer
// values than asked, or a value is not a number.
using Matrix = std::vector<std::vector<double>>;
std::optional<Matrix> ReadRMatrix(const std::filesystem::path& file, std::size_t rows, std::size_t columns);

}  // namespace tesmora::rbridge::factor
