// Principal component analysis (code 75) of a generated table of 200,000 cases unless told
// otherwise: 20 variables of three correlated blocks, 3 components rotated by Varimax and their
// scores saved, the eigenvalues and the rotation computed by the installed R. Times the R analyses
// dialog's Run (the table is opened first, not timed). Prints a result record for bench/vs_r.R:
// the seconds of the run and of R's runs within it, peak memory, the cases read and the first nine
// eigenvalues as the report prints them (r.1, ..., r.9).
//   pca_bench --make file.kvd file.txt [cases]   write the table and the same values as
//                                                 TAB-delimited text with a header
//   pca_bench file.kvd build-dir                  the run
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "RegressionBench.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace {

using namespace tesmora;

constexpr int kPcaVariables = 20;
constexpr int kPcaBlocks = 3;

// Variable j with two decimals: the factor of its block (j mod 3) with a weight of 0.5 to 0.88,
// plus noise, around a mean of 50.
table::TableModel GeneratePcaTable(std::size_t cases) {
    std::vector<std::string> names;
    for (int j = 1; j <= kPcaVariables; ++j) names.push_back("x" + std::to_string(j));
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::mt19937_64 random(20261214);
    std::normal_distribution<double> normal;
    std::vector<double> factor(kPcaBlocks);
    for (std::size_t row = 1; row <= cases; ++row) {
        for (double& f : factor) f = normal(random);
        for (int j = 0; j < kPcaVariables; ++j) {
            const double weight = 0.5 + 0.02 * j;
            const double x = 50 + 10 * (weight * factor[static_cast<std::size_t>(j % kPcaBlocks)] +
                                        std::sqrt(1 - weight * weight) * normal(random));
            model.Data.Set(static_cast<std::size_t>(j) + 1, row, bench::TenDigitText(std::round(x * 100) / 100));
        }
    }
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunRegressionBench(argc, argv,
                                     {.Name = "pca_bench",
                                      .DefaultCases = 200'000,
                                      .Generate = GeneratePcaTable,
                                      .AnalysisCode = rbridge::PrincipalComponentsCode,
                                      .SetUp =
                                          [](rbridge::RAnalysisDialog& dialog) {
                                              bench::ChooseByInitials(dialog, "x", dialog.inputArrow);
                                              dialog.componentsByNumber.Click();
                                              dialog.componentNumber.Text = "3";
                                              dialog.componentVarimax.Click();
                                              dialog.saveComponents.Checked = true;
                                          },
                                      .FitTitles = "Index\tvalue",
                                      .FitColumn = 1});
}
