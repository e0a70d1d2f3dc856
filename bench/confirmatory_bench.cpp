// Confirmatory factor analysis (code 77) of a generated table of 50,000 cases unless told
// otherwise: 9 items of three factors (x1-x3, x4-x6, x7-x9) that correlate, x1 and x2 sharing a
// part of their residuals, the model fitted by lavaan in the installed R (estimator MLMV). Times
// the R analyses dialog's Run (the table is opened first, not timed). Prints a result record for
// bench/vs_r.R: the seconds of the run and of R's runs within it (the pre-check and the fits),
// peak memory and the cases read.
//   confirmatory_bench --make file.kvd file.txt [cases]   write the table and the same values as
//                                                          TAB-delimited text with a header
//   confirmatory_bench file.kvd build-dir [improved]      the run; with "improved" the default
//                                                          thresholds, whose modification index
//                                                          of x1 ~~ x2 exceeds its own, fit the
//                                                          improved model, and the scales are saved
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.hpp"
#include "RegressionBench.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace {

using namespace tesmora;

constexpr int kConfirmatoryItems = 9;

// Each item is 0.7 times its factor plus noise, the factors sharing a common part, x1 and x2 a
// part of their noise, with two decimals.
table::TableModel GenerateConfirmatoryTable(std::size_t cases) {
    std::vector<std::string> names;
    for (int j = 1; j <= kConfirmatoryItems; ++j) names.push_back("x" + std::to_string(j));
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::uint64_t state = 20261214;
    const auto uniform = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    // A standard normal value by the sum of twelve uniforms.
    const auto normal = [&] {
        double sum = -6.0;
        for (int i = 0; i < 12; ++i) sum += uniform();
        return sum;
    };
    for (std::size_t row = 1; row <= cases; ++row) {
        const double common = normal();
        const double shared = normal();
        double factor = 0;
        for (int j = 0; j < kConfirmatoryItems; ++j) {
            if (j % 3 == 0) factor = 0.6 * common + 0.8 * normal();
            const double x = std::round((0.7 * factor + 0.71 * normal() + (j < 2 ? 0.5 * shared : 0.0)) * 100.0) / 100.0;
            model.Data.Set(static_cast<std::size_t>(j) + 1, row, bench::TenDigitText(x));
        }
    }
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    // The model asked for after the build folder: "initial" (the default) or "improved".
    const bool improved = argc == 4 && std::string_view(argv[3]) == "improved";
    if (argc == 4 && std::string_view(argv[1]) != "--make") --argc;
    return bench::RunRegressionBench(
        argc, argv,
        {.Name = "confirmatory_bench",
         .DefaultCases = 50'000,
         .Generate = GenerateConfirmatoryTable,
         .AnalysisCode = rbridge::ConfirmatoryFactorCode,
         .SetUp =
             [improved](rbridge::RAnalysisDialog& dialog) {
                 bench::ChooseByInitials(dialog, "x", dialog.inputArrow);
                 for (int i = 0; i < dialog.blockIndexes.Count(); ++i)
                     dialog.blockIndexes.Items[static_cast<std::size_t>(i)] = std::to_string(1 + i / 3);
                 dialog.saveFactorScales.Checked = improved;
                 // Otherwise no index reaches its threshold: the initial model alone.
                 if (!improved) {
                     for (ui::Edit* threshold : {&dialog.withinFactorsThreshold, &dialog.betweenFactorsThreshold,
                                                 &dialog.modelCovarianceThreshold}) {
                         threshold->Text = "100000";
                     }
                 }
             },
         .FitTitles = "",
         .FitColumn = 0,
         .Answers =
             [](ui::HeadlessHost& host) {
                 for (const char* name : {"f1", "f2", "f3"}) host.ExpectQuestion(ui::QuestionKind::Input, "", name);
             }});
}
