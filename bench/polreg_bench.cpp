// Polynomial regression (code 72) of a generated table of 100,000 cases unless told otherwise:
// 5 independent and 3 dependent variables in 10 conditional groups, every pair's models fitted
// by the installed R. Times the R analyses dialog's Run (the table is opened first, not timed).
// Prints a result record for bench/vs_r.R: the seconds of the run and of R's runs within it, peak
// memory, the cases read and R² of every model as the report prints it (r.1, r.2, ... in the
// report's order: group, independent, dependent, power).
//   polreg_bench --make file.kvd file.txt [cases]   write the table and the same values as
//                                                    TAB-delimited text with a header
//   polreg_bench file.kvd build-dir                  the run
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "RegressionBench.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace {

using namespace tesmora;

constexpr int kIndependents = 5;
constexpr int kDependents = 3;
constexpr int kGroups = 10;

// Independents with two decimals, dependents that are curved functions of them plus noise, a
// group code 1..10; about 1% of the cells are missing.
table::TableModel GenerateTable(std::size_t cases) {
    std::vector<std::string> names;
    for (int j = 1; j <= kIndependents; ++j) names.push_back("x" + std::to_string(j));
    for (int j = 1; j <= kDependents; ++j) names.push_back("y" + std::to_string(j));
    names.push_back("g");
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::string labels;
    for (int g = 1; g <= kGroups; ++g) labels += std::to_string(g) + "=group " + std::to_string(g) + ";/";
    const std::size_t groupColumn = names.size();
    model.Vars.Set(table::VarLabels, groupColumn, labels);
    model.Vars.Set(table::VarGroupKind, groupColumn, "codes");
    std::uint64_t state = 20261213;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    const auto uniform = [&] { return static_cast<double>(next() % 1000000) / 1000000.0; };
    std::vector<double> x(kIndependents);
    for (std::size_t row = 1; row <= cases; ++row) {
        for (int j = 0; j < kIndependents; ++j) {
            x[static_cast<std::size_t>(j)] = std::round((uniform() * 10.0 - 5.0) * 100.0) / 100.0;
            model.Data.Set(static_cast<std::size_t>(j) + 1, row,
                           next() % 100 == 7 ? std::string() : bench::TenDigitText(x[static_cast<std::size_t>(j)]));
        }
        for (int k = 0; k < kDependents; ++k) {
            const double t = x[static_cast<std::size_t>(k)];
            const double y = 1.0 + 0.5 * t + 0.1 * (k + 1) * t * t - 0.01 * k * t * t * t + 3.0 * (uniform() - 0.5);
            model.Data.Set(static_cast<std::size_t>(kIndependents + k) + 1, row,
                           next() % 100 == 7 ? std::string() : bench::TenDigitText(std::round(y * 1000.0) / 1000.0));
        }
        model.Data.Set(groupColumn, row, std::to_string(1 + next() % kGroups));
    }
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunRegressionBench(
        argc, argv,
        {.Name = "polreg_bench",
         .DefaultCases = 100'000,
         .Generate = GenerateTable,
         .AnalysisCode = rbridge::PolynomialRegressionCode,
         .SetUp =
             [](rbridge::RAnalysisDialog& dialog) {
                 bench::ChooseByInitials(dialog, "x", dialog.inputArrow);
                 bench::ChooseByInitials(dialog, "y", dialog.dependentArrow);
                 bench::ChooseByInitials(dialog, "g", dialog.conditionArrow);
             },
         .FitTitles = "X-power\tR\tR^2",
         .FitColumn = 2});
}
