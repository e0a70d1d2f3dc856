#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "relations/StepwiseRegression.hpp"
#include "support/StrdSets.hpp"

namespace tesmora::relations {
namespace {

using test::StrdColumns;

void ExpectDigits(double expected, double actual, double digits) {
    EXPECT_LE(std::fabs(actual - expected), std::fabs(expected) * std::pow(10.0, -digits))
        << "expected " << expected << " got " << actual;
}

TEST(StepwiseRegression, LongleySimultaneousEqualsCertifiedValues) {
    // Longley.dat: y first, x1..x6 after; the regression takes the independents first.
    std::vector<std::vector<double>> columns = StrdColumns("Longley", 7);
    std::vector<std::vector<double>> ordered(columns.begin() + 1, columns.end());
    ordered.push_back(columns.front());
    const RegressionData data = RegressionDataOf(ordered);
    const RegressionModel model = FitSimultaneous(data);
    ASSERT_EQ(model.K, 6);
    // Certified values of the set.
    ExpectDigits(-3482258.63459582, model.B0, 9);
    ExpectDigits(890420.383607373, model.SE0, 9);
    const double b[] = {15.0618722713733, -0.358191792925910E-01, -2.02022980381683, -1.03322686717359,
                        -0.511041056535807E-01, 1829.15146461355};
    const double se[] = {84.9149257747669, 0.334910077722432E-01, 0.488399681651699, 0.214274163161675,
                         0.226073200069370, 455.478499142212};
    for (std::size_t j = 0; j < 6; ++j) {
        ExpectDigits(b[j], model.B[j], 9);
        ExpectDigits(se[j], model.SEB[j], 9);
    }
    ExpectDigits(304.854073561965, model.SE, 9);
    ExpectDigits(0.995479004577296, model.R2, 9);
    // s <- summary(lm(y ~ ., d)) on the set's data: s$coefficients["x6", 3] = 4.015889812709814,
    // s$coefficients["x1", 3] = 0.177376028230017, s$adj.r.squared = 0.992465007628826,
    // s$fstatistic = 330.285339234591 on 6 and 9 df.
    ExpectDigits(4.015889812709814, model.T[5], 9);
    ExpectDigits(0.177376028230017, model.T[0], 9);
    ExpectDigits(-3.910802918154367, model.T0, 9);
    ExpectDigits(0.992465007628826, model.AdjustedR2, 9);
    stats::CriticalTables tables;
    ExpectDigits(330.285339234588, TestRegressionModel(model, data.N, tables).F, 9);
}

// The set's x and y as the columns x, x^2, ..., x^degree, y.
std::vector<std::vector<double>> PolynomialColumns(const std::string& name, int degree) {
    const std::vector<std::vector<double>> columns = StrdColumns(name, 2);
    std::vector<std::vector<double>> result(static_cast<std::size_t>(degree) + 1);
    for (std::size_t q = 0; q < columns[1].size(); ++q) {
        for (int p = 1; p <= degree; ++p) result[static_cast<std::size_t>(p - 1)].push_back(std::pow(columns[1][q], p));
        result.back().push_back(columns[0][q]);
    }
    return result;
}

TEST(StepwiseRegression, NearlyDependentIndependentsStayOutByTheirReason) {
    struct Case {
        const char* Set;
        int Degree;
        std::vector<int> ByFit, ByCollinearity;  // 0-based: x is 0, x^2 is 1, ...
        std::vector<double> B;                   // b0 then the kept independents
        double F;                                // 0: not checked
    };
    // The kept sets are those of an R script of the sweep in double precision: entry by largest
    // |r| among the candidates, an independent of tolerance M[j][j] <= 1e-4 left out, the loop
    // ended once M[Y][Y] = 1 - R^2 < 1e-4 (the rest then left out by the fit):
    //   sweep <- function(M, a) { p <- M[a, a]; n <- nrow(M)
    //     for (i in 1:n) for (j in 1:n) if (i != a && j != a) M[i, j] <- M[i, j] - M[i, a] * M[a, j] / p
    //     for (i in 1:n) if (i != a) M[i, a] <- M[i, a] / p
    //     for (j in 1:n) if (j != a) M[a, j] <- M[a, j] / p
    //     M[a, a] <- -1 / p; M }
    //   M <- cor(cbind(sapply(1:degree, function(p) x^p), y)); then the loop above.
    // The coefficients are coef(lm(y ~ <the kept powers of x>)).
    const Case cases[] = {
        // Pontius: 1 - R^2 = 1.2e-5 after x. coef(lm(y ~ x, p)) = 6.14968421053e-03, 7.22102581454e-07.
        {"Pontius", 2, {1}, {}, {6.14968421053e-03, 7.22102581454e-07}, 0},
        // Wampler1 and Wampler3: x^5 alone fits; coef(lm(y ~ I(x^5))).
        {"Wampler1", 5, {0, 1, 2, 3}, {}, {4669.59682287310, 1.05447086073635}, 0},
        {"Wampler3", 5, {0, 1, 2, 3}, {}, {4669.59682287330, 1.05447086073635}, 0},
        // Wampler2: x^3 left out by the fit; coef(lm(y ~ x + I(x^2) + I(x^4) + I(x^5))).
        {"Wampler2", 5, {2}, {},
         {1.01039049630970, 7.91402395636371e-02, 1.75562609804572e-02, 1.55164675194619e-04, 8.92244939237883e-06},
         0},
        // Wampler5: x^4's tolerance; f <- lm(y ~ x + I(x^2) + I(x^3) + I(x^5)); anova(lm(y ~ 1), f)$F[2].
        {"Wampler5", 5, {}, {3},
         {-162.39110064607624, 352.21471405998403, -130.60421544637279, 18.82187125092846, 1.01979208316721},
         0.00900699269268},
        // Filip: x^8, x^7, x^9, x^6, x^4, x^3 by their tolerance, in the order they come up;
        // f <- lm(y ~ x + I(x^2) + I(x^5) + I(x^10)); anova(lm(y ~ 1), f)$F[2].
        {"Filip", 10, {}, {7, 6, 8, 5, 3, 2},
         {1.01026225746885, 5.64392773602973e-02, 9.03746587073208e-03, 1.73998225908647e-05, 1.77386543970010e-10},
         504.896946502},
        // Wampler4: x^4's tolerance. f <- lm(y ~ x + I(x^2) + I(x^3) + I(x^5), d); coef(f) =
        // -162.39110070184, 352.21471411385, -130.60421545659, 18.82187125150, 1.01979208317;
        // anova(lm(y ~ 1, d), f)$F[2] = 90.0699080897.
        {"Wampler4", 5, {}, {3}, {-162.39110070184, 352.21471411385, -130.60421545659, 18.82187125150, 1.01979208317},
         90.0699080897},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        const RegressionData data = RegressionDataOf(PolynomialColumns(c.Set, c.Degree));
        const RegressionModel model = FitSimultaneous(data);
        EXPECT_EQ(model.LeftOutByFit, c.ByFit);
        EXPECT_EQ(model.LeftOutByCollinearity, c.ByCollinearity);
        if (model.K != static_cast<int>(c.B.size()) - 1) {
            ADD_FAILURE() << "expected model.K == static_cast<int>(c.B.size()) - 1, got "
                          << ::testing::PrintToString(model.K);
            continue;
        }
        ExpectDigits(c.B[0], model.B0, 8);
        std::size_t kept = 1;
        for (std::size_t j = 0; j < model.B.size(); ++j) {
            if (model.Entered[j] == 0) {
                EXPECT_EQ(model.B[j], 0);
                continue;
            }
            ExpectDigits(c.B[kept++], model.B[j], 8);
        }
        stats::CriticalTables tables;
        if (c.F > 0) ExpectDigits(c.F, TestRegressionModel(model, data.N, tables).F, 8);
    }
}

TEST(StepwiseRegression, OneIndependentEqualsLinearModel) {
    struct Case {
        const char* Set;
        double B0, B1, SE0, SE1, Sigma, R2;  // Sigma 0: a perfect fit, its SEs not compared
    };
    // f <- lm(y ~ x, d): coef(f), summary(f)$coefficients[, 2], sigma(f), summary(f)$r.squared.
    const Case cases[] = {
        {"Norris", -0.262323073774117, 1.00211681802045, 0.232818234301154, 0.00042979684819994, 0.884796396144379,
         0.999993745883712},
        {"NoInt1", 70.0000000000002, 0.999999999999998, 0, 0, 0, 1},
        {"NoInt2", 1.16666666666666, 0.5, 1.46249406456536, 0.288675134594813, 0.408248290463863, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        const RegressionModel model = FitSimultaneous(RegressionDataOf(PolynomialColumns(c.Set, 1)));
        if (model.K != 1) {
            ADD_FAILURE() << "expected model.K == 1, got " << ::testing::PrintToString(model.K);
            continue;
        }
        ExpectDigits(c.B0, model.B0, 9);
        ExpectDigits(c.B1, model.B[0], 9);
        ExpectDigits(c.R2, model.R2, 9);
        if (c.Sigma == 0) continue;
        ExpectDigits(c.SE0, model.SE0, 9);
        ExpectDigits(c.SE1, model.SEB[0], 9);
        ExpectDigits(c.Sigma, model.SE, 9);
    }
}

TEST(StepwiseRegression, NoIndependentEntersOnceTheModelFitsAlmostPerfectly) {
    struct Case {
        const char* Set;
        int Degree;
        int Kept;                 // 0-based: x is 0, x^2 is 1, ...
        std::vector<double> B;    // b0 and the kept independent's B
    };
    // After the first step 1 - R^2 is below 1e-4 (Pontius 1.2e-5 after x, Wampler1 3.0e-5 after
    // x^5: 1 - summary(lm(y ~ I(x^5)))$r.squared); a second independent would only enter unswept.
    const Case cases[] = {
        // coef(lm(y ~ x)) on Pontius.
        {"Pontius", 2, 0, {6.14968421053e-03, 7.22102581454e-07}},
        // coef(lm(y ~ I(x^5))) on Wampler1.
        {"Wampler1", 5, 4, {4669.59682287310, 1.05447086073635}},
    };
    stats::CriticalTables tables;
    ASSERT_TRUE(stats::LoadFTable(tables, {std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", true}).Ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        const RegressionModel model = FitStepwise(RegressionDataOf(PolynomialColumns(c.Set, c.Degree)), tables);
        if (model.Steps.size() != 1u) {
            ADD_FAILURE() << "expected model.Steps.size() == 1u, got " << ::testing::PrintToString(model.Steps.size());
            continue;
        }
        if (model.K != 1) {
            ADD_FAILURE() << "expected model.K == 1, got " << ::testing::PrintToString(model.K);
            continue;
        }
        EXPECT_EQ(model.Steps[0].Variable, c.Kept);
        ExpectDigits(c.B[0], model.B0, 8);
        ExpectDigits(c.B[1], model.B[static_cast<std::size_t>(c.Kept)], 8);
    }
}

TEST(StepwiseRegression, ARemovedIndependentReentersAndTheModelEqualsLinearModel) {
    // Found among random integer sets: x2 enters, x4, x3, then x2 leaves, x1 enters and x2 comes back.
    const std::vector<std::vector<double>> rows = {
        {-2, -11, -1, -5, -22.5}, {-7, 6, 9, 2, 23},    {-9, -7, 8, -3, -13.5}, {5, -15, -7, 2, -12},
        {3, 7, -6, 13, 21.5},     {8, -15, -1, -2, -13.5}, {4, -3, 6, -4, 0},    {-2, 1, -2, 6, 1},
        {-2, -2, 1, 5, 8.5},      {8, 3, 7, -4, 5.5},    {-5, 3, 3, 16, 38},    {-9, -4, -9, 2, -22}};
    std::vector<std::vector<double>> columns(5);
    for (const std::vector<double>& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) columns[c].push_back(row[c]);
    stats::CriticalTables tables;
    ASSERT_TRUE(stats::LoadFTable(tables, {std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", true}).Ok());
    const RegressionModel model = FitStepwise(RegressionDataOf(columns), tables);
    // drop1(lm(y ~ x2 + x3 + x4), test = "F"): x2's F = 2.037 (p = 0.19) when it leaves.
    const std::vector<std::pair<StepAction, int>> path = {{StepAction::Enter, 1},  {StepAction::Enter, 3},
                                                          {StepAction::Enter, 2},  {StepAction::Remove, 1},
                                                          {StepAction::Enter, 0},  {StepAction::Enter, 1}};
    ASSERT_EQ(model.Steps.size(), path.size());
    for (std::size_t s = 0; s < path.size(); ++s) {
        EXPECT_EQ(model.Steps[s].Action, path[s].first) << s;
        EXPECT_EQ(model.Steps[s].Variable, path[s].second) << s;
    }
    // f <- lm(y ~ x1 + x2 + x3 + x4): coef(f) and summary(f)$coefficients[, 2].
    ASSERT_EQ(model.K, 4);
    ExpectDigits(-3.045266415585528, model.B0, 9);
    ExpectDigits(2.074713086790541, model.SE0, 9);
    const double b[] = {0.717658314911455, 0.598523558601902, 1.707640796630597, 2.313168171483698};
    const double se[] = {0.239288949399697, 0.271728167874670, 0.304156402264308, 0.308890632823596};
    for (std::size_t j = 0; j < 4; ++j) {
        ExpectDigits(b[j], model.B[j], 9);
        ExpectDigits(se[j], model.SEB[j], 9);
    }
}

TEST(StepwiseRegression, ExtremesBeyondABillionAreTheData) {
    // range(c(2e9, 3e9, 2.5e9)) = 2e9 3e9; range(c(-1.5e9, -4e9, -2e9)) = -4e9 -1.5e9
    const RegressionData data = RegressionDataOf({{2e9, 3e9, 2.5e9}, {-1.5e9, -4e9, -2e9}});
    EXPECT_EQ(data.Min, (std::vector<double>{2e9, -4e9}));
    EXPECT_EQ(data.Max, (std::vector<double>{3e9, -1.5e9}));
}

TEST(StepwiseRegression, TheDataOfTheCasesAreTheSameWithOneAndWithSeveralWorkerThreads) {
    // More cases than one block of the pair sums, columns of different scales.
    std::vector<std::vector<double>> columns(6);
    for (int q = 0; q < 10000; ++q) {
        const double t = 0.001 * q;
        columns[0].push_back(q % 5 + 1);
        columns[1].push_back(std::sin(7.0 * t) * 1e6 + 3e7);
        columns[2].push_back(std::cos(3.0 * t) + 0.01 * (q % 13));
        columns[3].push_back(q % 121);
        columns[4].push_back(t * t);
        columns[5].push_back(columns[0].back() * 2.5 - columns[2].back() + std::sin(q));
    }
    const auto dataWith = [&](std::size_t workers) {
        const io::WorkerCountOverride threads(workers);
        return RegressionDataOf(columns);
    };
    const RegressionData one = dataWith(1);
    for (const std::size_t workers : {2u, 5u}) {
        const RegressionData several = dataWith(workers);
        EXPECT_EQ(several.Mean, one.Mean);
        EXPECT_EQ(several.SD, one.SD);
        EXPECT_EQ(several.Min, one.Min);
        EXPECT_EQ(several.Max, one.Max);
        for (std::size_t i = 0; i < columns.size(); ++i)
            for (std::size_t j = 0; j < columns.size(); ++j)
                EXPECT_EQ(several.Correlation(i, j), one.Correlation(i, j)) << workers << ": " << i << "," << j;
    }
}

}  // namespace
}  // namespace tesmora::relations
