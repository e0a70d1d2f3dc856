#pragma once
// What the factor modules (principal components, exploratory and confirmatory factor analysis)
// share: their input variables with the statistics of a group's complete cases, the note on
// complete cases with the descriptive table, and the matrices R writes for them (resources/R/
// factor.R, tesmora_write_matrix).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rbridge/RModuleRoutines.hpp"

namespace tesmora::frame {
class Program;
class ReportWriter;
}  // namespace tesmora::frame

namespace tesmora::rbridge::factor {

// An input variable of a group's analysis.
struct FactorInput {
    int Variable = 0;           // its variable number
    std::string Name;           // its short name as the tables show it
    RunningDescriptives Stats;  // over the complete cases of the group
};

// A short name as the factor tables show it: one longer than five characters keeps its first
// character and has the others in lower case (ASCII letters), so INCOME99 reads Income99.
std::string FactorTableName(std::string_view shortName);

// The lines on the complete cases (N) and, from three cases on, the descriptive table of the
// inputs; false, after the "too small" line, for fewer.
bool FactorInputDescriptives(frame::Program& program, const std::vector<FactorInput>& inputs, int N);

// The confirmatory analysis's descriptive table of its items (no lines on the complete cases): each
// item's short name and R name beside its statistics, and the note when some have no spread.
void ConfirmatoryInputDescriptives(frame::Program& program, const std::vector<FactorInput>& inputs,
                                   const std::vector<std::string>& rNames);

// A loading as the tables show it: the sign blank and three decimals, 0 within 1e-8 of 0.
std::string LoadingText(double loading);
// The loadings of a table row, each a TAB and its text; those below `shown` in absolute value as
// empty cells.
void WriteLoadingCells(frame::ReportWriter& out, const std::vector<double>& loadings, double shown);

// A matrix as tesmora_write_matrix wrote it: a header line, then per row its quoted name and the
// values, TAB-separated, "NA" read as NaN. Nothing when the file has fewer rows or a row fewer
// values than asked, or a value is not a number.
using Matrix = std::vector<std::vector<double>>;
std::optional<Matrix> ReadRMatrix(const std::filesystem::path& file, std::size_t rows, std::size_t columns);

}  // namespace tesmora::rbridge::factor
