#pragma once
// The hierarchical regression run (code 71) with recorded R runs: what our R regression function
// prints for blocks of independent variables, R's eigenvalues, and the table with the recorded
// accent probe of the Hungarian interface.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "rbridge/RScriptWriter.hpp"
#include "rbridge/RegressionRunFixture.hpp"
#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::rbridge::regression::fixture {

inline const std::string kHierSinkRule(72, '-');

inline std::string SinkLabel(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// What the program's R regression function prints for one dependent variable regressed on blocks
// of the given sizes (Xvar1, Xvar2, ... in block order): the comparison of models d and d + 1 has
// p-value comparisonP[d - 1]; each predictor's tolerance is `tolerance`.
struct SinkShape {
    std::vector<int> BlockSizes;
    std::vector<double> ComparisonP;
    double FirstR2 = 0.3;
    double Tolerance = 0.8;
    bool Singular = false;
};

inline Lines HierSink(const SinkShape& shape) {
    const auto models = shape.BlockSizes.size();
    Lines s{"", "LINEAR REGRESSION", "Model Fit Measures", kHierSinkRule, "Model R R2 AdjR2 RMSE F df1 df2 p",
            kHierSinkRule};
    int predictors = 0;
    for (std::size_t m = 1; m <= models; ++m) {
        predictors += shape.BlockSizes[m - 1];
        const double r2 = shape.FirstR2 + 0.01 * static_cast<double>(m - 1);
        s.push_back(std::to_string(m) + " " + RNumber(std::sqrt(r2)) + " " + RNumber(r2) + " " + RNumber(r2 - 0.01) +
                    " 0.75 12.5 " + std::to_string(predictors) + " " + std::to_string(49 - predictors) + " 0.00005");
    }
    s.push_back(kHierSinkRule);
    if (models > 1) {
        s.insert(s.end(), {"", "Model Comparisons", kHierSinkRule, "Models                 DeltaR2 F df1 df2 p",
                           kHierSinkRule});
        for (std::size_t d = 1; d < models; ++d) {
            s.push_back(SinkLabel("Model " + std::to_string(d) + " - Model " + std::to_string(d + 1), 23) + "0.01 4.25 1 45 " +
                        RNumber(shape.ComparisonP[d - 1]));
        }
        s.push_back(kHierSinkRule);
    }
    s.insert(s.end(), {"", "MODEL SPECIFIC RESULTS"});
    predictors = 0;
    for (std::size_t m = 1; m <= models; ++m) {
        predictors += shape.BlockSizes[m - 1];
        s.insert(s.end(), {"", "MODEL " + std::to_string(m), "", "Model Coefficients", kHierSinkRule,
                           "Predictor   Estimate SE t p Stand.Estimate", kHierSinkRule,
                           "Intercept   1.25 0.5 2.5 0.015"});
        for (int p = 1; p <= predictors; ++p)
            s.push_back(SinkLabel("Xvar" + std::to_string(p), 12) + "-0.5 0.25 -2 0.0003 -0." + std::to_string(p));
        s.insert(s.end(), {kHierSinkRule, shape.Singular ? "Note. singular fit" : ""});
        if (predictors > 1 && !shape.Singular) {
            s.insert(s.end(), {"", "Collinearity Statistics", kHierSinkRule, "Predictor   VIF Tolerance", kHierSinkRule});
            for (int p = 1; p <= predictors; ++p) {
                s.push_back(SinkLabel("Xvar" + std::to_string(p), 12) +
                            (shape.Tolerance > 0 ? RNumber(1 / shape.Tolerance) : std::string("Inf")) + " " +
                            RNumber(shape.Tolerance));
            }
            s.push_back(kHierSinkRule);
        }
    }
    return s;
}

// The eigenvalues as R's write.table writes them.
inline Lines Eigenvalues(const std::vector<std::string>& values) {
    Lines lines{"\"values\""};
    lines.insert(lines.end(), values.begin(), values.end());
    return lines;
}

inline std::vector<test::TestVariable> ThreeXAndY(std::size_t cases = 50) {
    return {{"x1", Counting(cases)},
            {"x2", Cells({"3", "1", "4", "1", "5", "9", "2"}, cases)},
            {"x3", Cells({"2", "7", "1", "8"}, cases)},
            {"y", Cells({"2.5", "1.25", "", "3", "7"}, cases)}};
}

struct HierRegTable : RegressionRunTable {
    // The Hungarian interface runs the accent probe first, which R passes unless `refusesAccents`.
    explicit HierRegTable(const std::vector<test::TestVariable>& variables, bool english = true,
                          bool refusesAccents = false)
        : RegressionRunTable(variables, english, HierarchicalRegressionCode,
                             english ? "Hierarchical Regression Analysis (HierReg)"
                                     : "Hierarchikus regresszióelemzés (HierReg)") {
        if (english) return;
        Lines log{"> illesztés <- sem(modell, data = dt)"};
        if (refusesAccents) log.emplace_back("Error: invalid multibyte character in parser at line 7");
        Record("Rchk.r", {{"Rchk.r.Rout", log}});
    }
    // The block index of each independent variable, in the order of the input list.
    void BlockIndices(const Lines& indices) {
        for (std::size_t i = 0; i < indices.size(); ++i) Dialog.blockIndexes.Items[i] = indices[i];
    }
    // The pre-check and the models of one group.
    void RecordGroup(int group, std::size_t xCount, const Lines& sink, std::vector<std::pair<std::string, Lines>> more = {}) {
        Record("eigen.r", {{"eigen.txt", Eigenvalues(Lines(xCount, "0.75"))}});
        more.emplace_back("oo" + std::to_string(group) + ".txt", sink);
        Record("HierReg.r", std::move(more));
    }
};

}  // namespace tesmora::rbridge::regression::fixture
