// Hierarchical regression (code 71) of a generated table of 30,000 cases unless told otherwise:
// 9 independent variables in three blocks of 3 and 2 dependent variables, with the influential
// cases by Cook's distance, the models fitted by the installed R. Times the R analyses dialog's
// Run (the table is opened first, not timed). Prints a result record for bench/vs_r.R: the seconds
// of the run and of R's runs within it, peak memory, the cases read and R² of every model as the
// report prints it (r.1, r.2, ... in the report's order: dependent, model).
//   hierreg_bench --make file.kvd file.txt [cases]   write the table and the same values as
//                                                     TAB-delimited text with a header
//   hierreg_bench file.kvd build-dir                  the run
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "RegressionBench.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace {

using namespace tesmora;

constexpr int kHierIndependents = 9;
constexpr int kHierDependents = 2;

// Independents with two decimals, dependents that are linear functions of them plus noise; about
// 1% of the cells are missing.
table::TableModel GenerateHierTable(std::size_t cases) {
    std::vector<std::string> names;
    for (int j = 1; j <= kHierIndependents; ++j) names.push_back("x" + std::to_string(j));
    for (int j = 1; j <= kHierDependents; ++j) names.push_back("y" + std::to_string(j));
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::uint64_t state = 20261213;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    const auto uniform = [&] { return static_cast<double>(next() % 1000000) / 1000000.0; };
    std::vector<double> x(kHierIndependents);
    for (std::size_t row = 1; row <= cases; ++row) {
        for (std::size_t j = 0; j < x.size(); ++j) {
            x[j] = std::round((uniform() * 10.0 - 5.0) * 100.0) / 100.0;
            model.Data.Set(j + 1, row, next() % 100 == 7 ? std::string() : bench::TenDigitText(x[j]));
        }
        for (int k = 0; k < kHierDependents; ++k) {
            double y = 1.0 + 3.0 * (uniform() - 0.5);
            for (std::size_t j = 0; j < x.size(); ++j) y += 0.1 * static_cast<double>((j + k) % 4) * x[j];
            model.Data.Set(static_cast<std::size_t>(kHierIndependents + k) + 1, row,
                           next() % 100 == 7 ? std::string() : bench::TenDigitText(std::round(y * 1000.0) / 1000.0));
        }
    }
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunRegressionBench(
        argc, argv,
        {.Name = "hierreg_bench",
         .DefaultCases = 30'000,
         .Generate = GenerateHierTable,
         .AnalysisCode = rbridge::HierarchicalRegressionCode,
         .SetUp =
             [](rbridge::RAnalysisDialog& dialog) {
                 bench::ChooseByInitials(dialog, "x", dialog.inputArrow);
                 bench::ChooseByInitials(dialog, "y", dialog.dependentArrow);
                 for (int i = 0; i < dialog.blockIndexes.Count(); ++i)
                     dialog.blockIndexes.Items[static_cast<std::size_t>(i)] = std::to_string(1 + i / 3);
                 dialog.influentialCases.Checked = true;
             },
         .FitTitles = "Model\tR\tR^2",
         .FitColumn = 2});
}
