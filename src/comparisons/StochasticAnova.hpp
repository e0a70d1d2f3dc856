#pragma once
// The stochastic-dominance (rank) ANOVA of a complete two-way layout of independent samples. Each
// cell's relative effect is the chance that one of its values lies above a value drawn from the
// pooled sample (ties one half), so the population weights follow the sample sizes. The
// covariance matrix V of the effects is estimated from placements (how many values of another
// cell lie below a value); each hypothesis (no effect of factor A, of factor B, no interaction) is
// tested by the ANOVA-type statistic F = N p'Tp / tr(TV) with the centring-and-averaging contrast
// matrix T of the hypothesis and numerator degrees of freedom tr(TV)² / tr(TVTV), at least 1.
//
// Cells are numbered row by row: the cell of row i and column j (0-based) is i * b + j.

#include <array>
#include <span>
#include <vector>

namespace tesmora::comparisons {

enum RankEffect { FactorAEffect = 0, FactorBEffect = 1, InteractionEffect = 2 };

struct StochasticAnovaResult {
    std::vector<double> RelEffect;  // of each cell
    // By RankEffect. F is 0 when the effects show no difference (and 99 when they do but their
    // variance vanishes), Df1 then K - 1.
    std::array<double, 3> F{};
    std::array<double, 3> Df1{};
};

// `values` holds the values of cell 0, then of cell 1, and so on, each cell in ascending order;
// `sizes` the number of values of each of the a * b cells, every one at least 2.
StochasticAnovaResult ComputeStochasticAnova(std::span<const double> values, std::span<const int> sizes, int a, int b);

}  // namespace tesmora::comparisons
