// Binary logistic regression (code 73) of a generated table of 100,000 cases unless told
// otherwise: 6 independent variables (two of them categorical) in two blocks and one dichotomous
// dependent variable, in 10 conditional groups, the models fitted by the installed R. Times the R
// analyses dialog's Run (the table is opened first, not timed). Prints a result record for
// bench/vs_r.R: the seconds of the run and of R's runs within it, peak memory, the cases read and
// Nagelkerke's R² of every model as the report prints it (r.1, r.2, ... by group and model).
//   binlogreg_bench --make file.kvd file.txt [cases]   write the table and the same values as
//                                                       TAB-delimited text with a header
//   binlogreg_bench file.kvd build-dir                  the run
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "RegressionBench.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace {

using namespace tesmora;

constexpr int kContinuous = 4;
constexpr int kLogitGroups = 10;

// x1..x4 with two decimals, c1 coded 1..3 and c2 coded 1..4, y 0/1 drawn from a logistic model of
// them, a group code 1..10; about 1% of the x cells are missing.
table::TableModel GenerateLogitTable(std::size_t cases) {
    std::vector<std::string> names;
    for (int j = 1; j <= kContinuous; ++j) names.push_back("x" + std::to_string(j));
    names.insert(names.end(), {"c1", "c2", "y", "g"});
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::string labels;
    for (int g = 1; g <= kLogitGroups; ++g) labels += std::to_string(g) + "=group " + std::to_string(g) + ";/";
    model.Vars.Set(table::VarLabels, names.size(), labels);
    model.Vars.Set(table::VarGroupKind, names.size(), "codes");
    std::uint64_t state = 20261213;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    const auto uniform = [&] { return static_cast<double>(next() % 1000000) / 1000000.0; };
    for (std::size_t row = 1; row <= cases; ++row) {
        double score = -0.5;
        for (int j = 0; j < kContinuous; ++j) {
            const double x = std::round((uniform() * 4.0 - 2.0) * 100.0) / 100.0;
            score += 0.3 * (j + 1) * x;
            model.Data.Set(static_cast<std::size_t>(j) + 1, row, next() % 100 == 7 ? std::string() : bench::TenDigitText(x));
        }
        const auto c1 = static_cast<int>(1 + next() % 3);
        const auto c2 = static_cast<int>(1 + next() % 4);
        score += 0.4 * (c1 - 2) - 0.2 * (c2 - 2);
        model.Data.Set(kContinuous + 1, row, std::to_string(c1));
        model.Data.Set(kContinuous + 2, row, std::to_string(c2));
        model.Data.Set(kContinuous + 3, row, uniform() < 1.0 / (1.0 + std::exp(-score)) ? "1" : "0");
        model.Data.Set(kContinuous + 4, row, std::to_string(1 + next() % kLogitGroups));
    }
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunRegressionBench(
        argc, argv,
        {.Name = "binlogreg_bench",
         .DefaultCases = 100'000,
         .Generate = GenerateLogitTable,
         .AnalysisCode = rbridge::LogisticRegressionCode,
         .SetUp =
             [](rbridge::RAnalysisDialog& dialog) {
                 bench::ChooseByInitials(dialog, "xc", dialog.inputArrow);
                 bench::ChooseByInitials(dialog, "y", dialog.dependentArrow);
                 bench::ChooseByInitials(dialog, "g", dialog.conditionArrow);
                 // x1, x2 and c1 in block 1; x3, x4 and c2 in block 2; c1 and c2 categorical.
                 for (std::size_t i = 0; i < dialog.inputVariables.Items.size(); ++i) {
                     const std::string& name = dialog.inputVariables.Items[i];
                     dialog.blockIndexes.Items[i] = name == "x1" || name == "x2" || name == "c1" ? "1" : "2";
                     dialog.scaleTypes.Items[i] = name[0] == 'c' ? "Categ" : "Cont.";
                 }
             },
         .FitTitles = "Model\tAIC\tR2-McF",
         .FitColumn = 4});
}
