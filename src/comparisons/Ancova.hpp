#pragma once
// The one-way analysis of covariance with a common within-group slope: a second pass over the
// cases that have the covariate too, the adjusted group means, the within-group and whole-sample
// correlations of the dependent variable and the covariate, the test of equal group correlations,
// the partial correlation controlling the grouping variable, effect sizes and the F test of equal
// adjusted means, with its report section.

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

// Centred one-pass sums of a dependent variable y and a covariate x (and, for the whole sample,
// the grouping variable's value g), so that data far from zero keep their digits.
class CovarianceSums {
public:
    void Add(double y, double x);
    int Size() const { return n_; }
    double MeanY() const { return static_cast<double>(meanY_); }
    double MeanX() const { return static_cast<double>(meanX_); }
    long double Syy() const { return syy_; }
    long double Sxx() const { return sxx_; }
    long double Sxy() const { return sxy_; }

private:
    int n_ = 0;
    long double meanY_ = 0.0L, meanX_ = 0.0L;
    long double syy_ = 0.0L, sxx_ = 0.0L, sxy_ = 0.0L;
};

// The pass's sums: per group of the grouping variable, and over every counted case the sums of y,
// x and the grouping value g.
struct CovariancePass {
    std::vector<CovarianceSums> Groups;
    CovarianceSums YX, YG, XG;
};

struct AncovaGroup {
    std::size_t Group = 0;  // index among the grouping variable's groups (0-based)
    int Size = 0;
    double MeanY = 0.0;
    double MeanX = 0.0;
    double VarY = 0.0;  // divisor n
    double R = 0.0;     // within-group correlation
    double Adjusted = 0.0;
};

struct AncovaResult {
    std::vector<AncovaGroup> Groups;  // the groups of at least 3 cases
    int N = 0;
    int Df1 = 0;
    int Df2 = 0;
    double ErrorTerm = 0.0;  // E: the residual sum of squares / N
    double F = 0.0;
    double WholeR = 0.0;             // r(Y, X) of the whole sample
    std::optional<double> PartialR;  // r(xc.g); none when its root's argument vanishes
    double Chi2 = 0.0;               // of equal group correlations, Df1 df
    double PartialEtaSquared = 0.0;
    double OmegaSquared = 0.0;
    // The adjusted mean of every group of the grouping variable (the raw mean below 3 cases).
    std::vector<double> AdjustedMeans;
};

// From the pass; rawMeans are the first pass's group means and ssTotal its total sum of squares.
// Empty groups when fewer than two groups have 3 cases.
AncovaResult ComputeAncova(const CovariancePass& pass, std::span<const double> rawMeans, double ssTotal);

struct AncovaSectionInput {
    std::string DependentName;
    std::string CovariateName;
    std::string CovariateSuffix;  // " (long name)" or empty
    std::string GroupingName;
    std::span<const std::string> Labels;
    std::optional<double> CohenD;  // two groups
    bool English = true;
    // Started from the R analyses dialog: the Hungarian adjusted-mean header is "Korr.átlag", and
    // the summary line pads the sign of r and writes F without a blank before it.
    bool RDialogEntry = false;
};

struct AncovaReport {
    double WholeRP = 1.0;
    std::string WholeRMark;
    double P = 1.0;
    std::string Mark;
    std::string SummaryCells;  // the adjusted means, r and F of the summary line
};

// Writes the section "ANALYSIS OF COVARIANCE"; the F test's mark counts for the filter.
AncovaReport WriteAncova(run::FilteredReport& out, const AncovaResult& a, const AncovaSectionInput& in);

}  // namespace tesmora::comparisons
