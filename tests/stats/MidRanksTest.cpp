#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/MidRanks.hpp"

namespace tesmora::stats {
namespace {

TEST(MidRanks, TieRunsShareTheirMeanRankAndGiveTheTieCorrection) {
    struct Case {
        std::string what;
        std::vector<double> ascending;
        std::vector<double> midranks;
        double ties;
    };
    const std::vector<Case> cases = {
        // x <- c(1, 1, 2, 3, 3, 4, 5, 5, 5, 6, 9); rank(x); t <- table(x); sum(t^3 - t) / (11^3 - 11)
        {"mixed runs", {1, 1, 2, 3, 3, 4, 5, 5, 5, 6, 9}, {1.5, 1.5, 3, 4.5, 4.5, 6, 8, 8, 8, 10, 11}, 36.0 / 1320.0},
        {"untied", {-2.5, 0, 7, 1e6}, {1, 2, 3, 4}, 0.0},
        // Every value tied: one run, every midrank (N + 1)/2, and a correction of 1.
        {"all equal", {4, 4, 4, 4, 4}, {3, 3, 3, 3, 3}, 1.0},
        // A run is measured from its first value: the second lies within rounding noise of it, the
        // third twice as far.
        {"no creeping runs", {1.0, 1.0 + 0.6e-14, 1.0 + 1.2e-14}, {1.5, 1.5, 3}, 6.0 / 24.0},
        // rank(c(1, 1 + 1e-9, 2)) and the same times 1e-9 and 1e9: measurements 1e-9 apart are
        // distinct in any unit.
        {"apart by 1e-9", {1, 1 + 1e-9, 2}, {1, 2, 3}, 0.0},
        {"apart by 1e-18", {1e-9, (1 + 1e-9) * 1e-9, 2e-9}, {1, 2, 3}, 0.0},
        {"apart by 1", {1e9, (1 + 1e-9) * 1e9, 2e9}, {1, 2, 3}, 0.0},
        {"tied at 1e-9", {1e-9, 1e-9, 2e-9}, {1.5, 1.5, 3}, 6.0 / 24.0},
        {"one value", {7}, {1}, 0.0},
        {"none", {}, {}, 0.0},
    };
    for (Case c : cases) {
        const double ties = MidRanksOfSorted(c.ascending);
        EXPECT_EQ(c.ascending, c.midranks) << c.what;
        EXPECT_DOUBLE_EQ(ties, c.ties) << c.what;
    }
}

}  // namespace
}  // namespace tesmora::stats
