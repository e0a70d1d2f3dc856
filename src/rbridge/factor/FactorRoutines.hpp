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

#include "frame/BilingualWords.hpp"

#include "rbridge/ModuleInputs.hpp"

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

// A figure with a decimal point and `decimals` decimals.
std::string Fixed(double x, int decimals);
// A plain text (a file or option name of the module's own) as an R string literal.
std::string Quoted(std::string_view text);
// The confirmatory analysis's descriptive table of its items (no lines on the complete cases): each
// item's short name and R name beside its statistics, and the note when some have no spread.
void ConfirmatoryInputDescriptives(frame::Program& program, const std::vector<FactorInput>& inputs,
                                   const std::vector<std::string>& rNames);

// A loading as the tables show it: three decimals after the sign blank (SignedFixed).
std::string LoadingText(double loading);
// The loadings of a table row, each a TAB and its text; those below `shown` in absolute value as
// empty cells.
void WriteLoadingCells(frame::ReportWriter& out, const std::vector<double>& loadings, double shown);

// A matrix as tesmora_write_matrix wrote it: a header line, then per row its quoted name and the
// values, TAB-separated, "NA" read as NaN. Nothing when the file has fewer rows or a row fewer
// values than asked, or a value is not a number.
using Matrix = std::vector<std::vector<double>>;
std::optional<Matrix> ReadRMatrix(const std::filesystem::path& file, std::size_t rows, std::size_t columns);

// The complete cases of a group and the inputs that vary in them.
struct FactorGroup {
    std::vector<FactorInput> Inputs;
    std::vector<int> Rows;  // of the complete cases, in row order
    Matrix Cases;           // the values of the inputs, by case
    int N() const { return static_cast<int>(Rows.size()); }
    int V() const { return static_cast<int>(Inputs.size()); }
    // The standardized value of input v in case c.
    double Z(std::size_t c, std::size_t v) const {
        return (Cases[c][v] - Inputs[v].Stats.Mean) / Inputs[v].Stats.SD();
    }
};

// How saved score variables are named: the stem and the component's number; a name in use gets
// "_1" first when FirstSuffix is set, and is made unique in any case.
struct ScoreNames {
    frame::BilingualWord ShortStem;
    frame::BilingualWord LongStem;
    bool FirstSuffix = true;
};
// Saves each column of the scores as a new variable holding values for the group's cases only.
void SaveComponentScores(frame::Program& program, const FactorGroup& g, const Matrix& scores, const ScoreNames& names,
                         int typeMaximum);

// The order in which the sorted loading tables show the rows of a loading matrix: the rows whose
// largest loading above 0.5 in absolute value falls on component 1 first, the largest first, then
// those of component 2, and so on; the rows without such a loading after them.
std::vector<std::size_t> SortedLoadingOrder(const Matrix& loadings);

// The table of the eigenvalues of the correlation matrix with the percentages of variance they
// explain, one row each, and a blank line after it.
void WriteComponentEigenvalues(frame::Program& program, const std::vector<double>& eigenvalues);

// The sums of the squared entries of each column.
std::vector<double> ColumnSquares(const Matrix& m);

// The block under a loading table of V rows: the variance each column explains (the sums of
// squares), its percentage of V and, when asked, the running sum of the percentages.
void WriteExplainedVariance(frame::Program& program, const std::vector<double>& squares, int V, bool cumulative);

// The block of references that ends a factor module's report: the module's own, then in the
// Hungarian report the Hungarian-language books on multivariate analysis.
void WriteFactorReferences(frame::Program& program, const std::vector<std::string_view>& references);

}  // namespace tesmora::rbridge::factor
