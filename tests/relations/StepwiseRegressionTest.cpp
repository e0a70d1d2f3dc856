#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "relations/StepwiseRegression.hpp"

namespace tesmora::relations {
namespace {

// The data lines of a certified regression set: the columns after "Data:", as in the file.
std::vector<std::vector<double>> StrdColumns(const std::string& name, int columnCount) {
    std::ifstream in(std::filesystem::path(TESMORA_STRD_DIR) / (name + ".dat"));
    std::string line;
    while (std::getline(in, line) && line.find("Data:") == std::string::npos) {}
    std::vector<std::vector<double>> columns(static_cast<std::size_t>(columnCount));
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> row;
        double x = 0;
        while (fields >> x) row.push_back(x);
        if (static_cast<int>(row.size()) != columnCount) continue;
        for (std::size_t c = 0; c < row.size(); ++c) columns[c].push_back(row[c]);
    }
    return columns;
}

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

}  // namespace
}  // namespace tesmora::relations
