#include <gtest/gtest.h>

#include <vector>

#include "stats/PercentageBend.hpp"

namespace tesmora::stats {
namespace {

TEST(PercentageBend, LocationAndScale) {
    struct Case {
        std::vector<double> Values;
        double Omega, Phi;
    };
    // Wilcox's estimator with beta = 0.1 in R:
    //   pbos <- function(x) { om <- sort(abs(x - median(x)))[floor(0.9 * length(x))]
    //     psi <- (x - median(x)) / om; i1 <- sum(psi < -1); i2 <- sum(psi > 1)
    //     c(om, (sum(x[abs(psi) <= 1]) + om * (i2 - i1)) / (length(x) - i1 - i2)) }
    const Case cases[] = {
        {{100, 2, 3, 1}, 1.5, 2.5},                 // M 2.5, m 3: 1.5 of 1.5, 0.5, 0.5, 97.5
        {{-40, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4.5, 4.5},  // one value below, 9 just at the bend
        {{5, 1, 3}, 2, 3},                           // m 2 for three values
        {{4, 4, 4, 4, 9}, 0, 0},  // no spread: R divides 0 by 0, the location is 0
    };
    for (const Case& c : cases) {
        std::vector<double> values = c.Values;
        const PbLocationScale pb = PbLocationScaleOf(values);
        EXPECT_DOUBLE_EQ(pb.Omega, c.Omega) << c.Values.size();
        EXPECT_DOUBLE_EQ(pb.Phi, c.Phi) << c.Values.size();
    }
}

}  // namespace
}  // namespace tesmora::stats
