// The sweep operator of the stepwise regressions, against R's regression of the same data.

#include <gtest/gtest.h>

#include <vector>

#include "stats/SweepPivot.hpp"

namespace tesmora::stats {
namespace {

// d <- data.frame(y = c(4.1, 5.3, 6.2, 7.9, 8.1, 9.6, 10.2, 12.5, 12.9, 14.1), a = 1:10,
//                 b = c(2.5, 2.1, 3.8, 3.0, 4.9, 4.2, 5.5, 6.1, 5.0, 7.2),
//                 c = c(9, 7, 8, 6, 7, 5, 6, 4, 5, 3.5)); print(cor(d), digits = 15)
SquareMatrix Correlations() {
    const std::vector<std::vector<double>> r = {
        {1.0, 0.994357542762397, 0.896480230492540, -0.930139780444063},
        {0.994357542762397, 1.0, 0.912838501773711, -0.902038762679525},
        {0.896480230492540, 0.912838501773711, 1.0, -0.766632116580954},
        {-0.930139780444063, -0.902038762679525, -0.766632116580954, 1.0}};
    SquareMatrix c(4);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) c(i, j) = r[i][j];
    return c;
}

TEST(SweepPivot, SweptPredictorsGiveTheStandardizedCoefficientsAndTheUnexplainedVariance) {
    struct Case {
        std::vector<std::size_t> Predictors;
        std::vector<double> Coefficients;  // solve(C[S, S], C[S, "y"])
        double RSquare;                    // summary(lm(y ~ ..., d))$r.squared
    };
    const Case cases[] = {
        {{2, 3}, {0.444861109427448, -0.589094966539147}, 0.94674985275411},
        {{1, 2, 3}, {0.84236023218646983, -0.00731232554730088, -0.17590406248359799}, 0.994667261363332},
        // The order of the sweeps does not matter.
        {{3, 1, 2}, {-0.17590406248359799, 0.84236023218646983, -0.00731232554730088}, 0.994667261363332},
    };
    for (const Case& test : cases) {
        SquareMatrix c = Correlations();
        for (const std::size_t k : test.Predictors) SweepPivot(c, k);
        for (std::size_t i = 0; i < test.Predictors.size(); ++i) {
            EXPECT_NEAR(c(0, test.Predictors[i]), test.Coefficients[i], 1e-12);
            EXPECT_NEAR(c(test.Predictors[i], 0), test.Coefficients[i], 1e-12) << "the matrix stays symmetric";
        }
        EXPECT_NEAR(1.0 - c(0, 0), test.RSquare, 1e-12);
    }
}

}  // namespace
}  // namespace tesmora::stats
