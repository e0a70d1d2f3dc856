#pragma once
// The report tables of the factor modules: loadings, eigenvalues and the variance they explain,
// and the references that end the report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rbridge/factor/RMatrices.hpp"
#include "run/BilingualWords.hpp"

namespace tesmora::run {
class Program;
class ReportWriter;
}  // namespace tesmora::run

namespace tesmora::rbridge::factor {

// A loading as the tables show it: three decimals after the sign blank (SignedFixed).
std::string LoadingText(double loading);
// The loadings of a table row, each a TAB and its text; those below `shown` in absolute value as
// empty cells.
void WriteLoadingCells(run::ReportWriter& out, const std::vector<double>& loadings, double shown);

// The order in which the sorted loading tables show the rows of a loading matrix: the rows whose
// largest loading above 0.5 in absolute value falls on component 1 first, the largest first, then
// those of component 2, and so on; the rows without such a loading after them.
std::vector<std::size_t> SortedLoadingOrder(const Matrix& loadings);

// The table of the eigenvalues of the correlation matrix with the percentages of variance they
// explain, one row each, and a blank line after it.
void WriteComponentEigenvalues(run::Program& program, const std::vector<double>& eigenvalues);

// The sums of the squared entries of each column.
std::vector<double> ColumnSquares(const Matrix& m);

// The block under a loading table of V rows: the variance each column explains (the sums of
// squares), its percentage of V and, when asked, the running sum of the percentages.
void WriteExplainedVariance(run::Program& program, const std::vector<double>& squares, int V, bool cumulative);

// The block of references that ends a factor module's report: the module's own, the line on the
// program when there is one, then in the Hungarian report the Hungarian-language books on
// multivariate analysis.
void WriteFactorReferences(run::Program& program, const std::vector<std::string_view>& references,
                           const std::optional<run::BilingualWord>& programLine = std::nullopt);

}  // namespace tesmora::rbridge::factor
