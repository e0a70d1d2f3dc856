/*
 * Turns figures and names into R literals for the factor scripts and reads back the TAB-separated
 * matrices that R writes.
 */
#include "rbridge/factor/RMatrices.hpp"

#include <limits>

#include "rbridge/RScriptWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::factor {

std::string Fixed(double x, int decimals) { return stats::FixedText(x, decimals, '.'); }

std::string Quoted(std::string_view text) { return RString(text).value(); }

std::optional<Matrix> ReadRMatrix(const std::filesystem::path& file, std::size_t rows, std::size_t columns) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || lines->size() < rows + 1) return std::nullopt;
    Matrix matrix;
    for (std::size_t r = 1; r <= rows; ++r) {
        const std::vector<std::string_view> fields = ui::TabFields((*lines)[r]);
        if (fields.size() < columns + 1) return std::nullopt;
        std::vector<double> row;
        for (std::size_t c = 1; c <= columns; ++c) {
            // R's NA becomes NaN instead of failing the read, so callers must test entries for NaN
            // themselves.
            if (fields[c] == "NA") {
                row.push_back(std::numeric_limits<double>::quiet_NaN());
                continue;
            }
            const std::optional<double> x = table::ParseRealValue(fields[c]);
            if (!x) return std::nullopt;
            row.push_back(*x);
        }
        matrix.push_back(std::move(row));
    }
    return matrix;
}

}  // namespace tesmora::rbridge::factor
