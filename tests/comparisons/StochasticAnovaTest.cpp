#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "comparisons/StochasticAnova.hpp"

namespace tesmora::comparisons {
namespace {

using CellColumns = std::vector<std::vector<double>>;

// The engine on cells given row by row, each sorted first as the caller does.
StochasticAnovaResult Compute(CellColumns cells, int a, int b) {
    std::vector<double> values;
    std::vector<int> sizes;
    for (std::vector<double>& cell : cells) {
        std::sort(cell.begin(), cell.end());
        values.insert(values.end(), cell.begin(), cell.end());
        sizes.push_back(static_cast<int>(cell.size()));
    }
    return ComputeStochasticAnova(values, sizes, a, b);
}

struct Layout {
    const char* name;
    CellColumns cells;
    int a, b;
    std::vector<double> effects;
    std::array<double, 3> f, df1;  // factor A, factor B, interaction
};

TEST(StochasticAnova, AgreesWithTheReferenceLayouts) {
    // Rscript tests/oracles/stochastic_anova.R (the figures below, to 10 decimals); the effects also
    // equal (tapply(rank(y), cell, mean) - 0.5) / length(y).
    const Layout layouts[] = {
        {"equal values", {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 2}}, 2, 2,
         {0.5, 0.5, 0.5, 0.5}, {0, 0, 0}, {3, 3, 3}},
        // No difference between the rows, and no variance within the columns' effects: 99.
        {"{1,2,3} {4,5,6} in both rows", {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}}, 2, 2,
         {0.25, 0.75, 0.25, 0.75}, {0, 99, 0}, {3, 3, 3}},
        {"6 replaced by 7", {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 7}}, 2, 2,
         {0.25, 0.7361111111, 0.25, 0.7638888889}, {0.02, 99, 0.02}, {1, 3, 1}},
        {"2 x 3, N = 24", {{1, 2, 3, 4}, {2, 3, 4, 5}, {3, 4, 5, 6}, {1, 3, 5, 7}, {2, 2, 3, 3}, {6, 7, 8, 9}}, 2, 3,
         {0.2864583333, 0.4479166667, 0.6041666667, 0.4947916667, 0.2708333333, 0.8958333333},
         {1.4545913219, 8.3677238057, 2.7469879518},
         {1.0, 1.4493157766, 1.7131300032}},
        // 1.2 and 1.5 share a cell and keep their own placements.
        {"non-integer with ties, 3 x 2",
         {{1.2, 1.5, 2.25, 2.25}, {1.5, 3.1, 3.1, 4.7}, {0.3, 1.2, 1.2}, {2.25, 2.6, 5.05, 6.1}, {1.5, 1.55, 2.6},
          {3.1, 4.7, 4.7, 7.35, 0.3}},
         3, 2,
         {0.3369565217, 0.6086956522, 0.1159420290, 0.7119565217, 0.4057971014, 0.6608695652},
         {0.6350223302, 21.7512267027, 1.5792755903},
         {1.7939497086, 1.0, 1.9511042912}},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        const StochasticAnovaResult r = Compute(l.cells, l.a, l.b);
        if (r.RelEffect.size() != l.effects.size()) {
            ADD_FAILURE() << "expected r.RelEffect.size() == l.effects.size(), got "
                          << ::testing::PrintToString(r.RelEffect.size());
            continue;
        }
        for (std::size_t k = 0; k < l.effects.size(); ++k) EXPECT_NEAR(r.RelEffect[k], l.effects[k], 1e-10) << k;
        for (std::size_t e = 0; e < 3; ++e) {
            EXPECT_NEAR(r.F[e], l.f[e], 1e-9 * std::max(1.0, l.f[e])) << e;
            EXPECT_NEAR(r.Df1[e], l.df1[e], 1e-9) << e;
        }
    }
}

}  // namespace
}  // namespace tesmora::comparisons
