#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
    const Case cases[] = {
        // Pontius: 1 - R^2 = 1.2e-5 after x. coef(lm(y ~ x, p)) = 6.14968421053e-03, 7.22102581454e-07.
        {"Pontius", 2, {1}, {}, {6.14968421053e-03, 7.22102581454e-07}, 0},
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
        ASSERT_EQ(model.K, static_cast<int>(c.B.size()) - 1);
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
        ASSERT_EQ(model.K, 1);
        ExpectDigits(c.B0, model.B0, 9);
        ExpectDigits(c.B1, model.B[0], 9);
        ExpectDigits(c.R2, model.R2, 9);
        if (c.Sigma == 0) continue;
        ExpectDigits(c.SE0, model.SE0, 9);
        ExpectDigits(c.SE1, model.SEB[0], 9);
        ExpectDigits(c.Sigma, model.SE, 9);
    }
}

}  // namespace
}  // namespace tesmora::relations
