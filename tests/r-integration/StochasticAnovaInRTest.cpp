// The rank ANOVA engine against the reference R script run by the installed R.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "comparisons/StochasticAnova.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"

namespace tesmora::comparisons {
namespace {

using test::Lines;
using test::RRunProgram;

// Cells are stored row by row, so cell k lies in row k / b and column k % b; a 3 x 4 layout has 12
// cells, and cell 6 is row 1, column 2 counting from zero.
struct Layout {
    int a, b;
    std::vector<std::vector<double>> cells;  // row by row
};

// Cells of 4 to 9 values in quarters from 0 to 7.5, so that ties are many and values non-integer.
Layout RandomLayout(int a, int b, std::uint64_t seed) {
    Layout layout{a, b, {}};
    // The generator state starts at the seed, so each seed gives the same layout on every run and
    // a failure can be repeated.
    std::uint64_t state = seed;
    // Each call advances a 64-bit linear congruential state, with wrap-around on overflow, and
    // takes the bits from 33 upward modulo range, giving a value from 0 to range - 1.
    const auto next = [&state](int range) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(range));
    };
    for (int k = 0; k < a * b; ++k) {
        layout.cells.emplace_back();
        // next(6) is 0 to 5, so every cell holds 4 to 9 values.
        const int n = 4 + next(6);
        // next(31) / 4.0 steps in quarters from 0 to 7.5, and each column adds 0.25 per index;
        // with b = 3, cell k = 5 is column 2 and its values are shifted by 0.5.
        for (int t = 0; t < n; ++t) layout.cells.back().push_back(next(31) / 4.0 + (k % b) * 0.25);
    }
    return layout;
}

// R's figures of the layout: "p.<cell> value", "f.<effect> value" and "df1.<effect> value".
std::map<std::string, double> RunOracle(RRunProgram& p, const Layout& layout) {
    Lines data;
    for (std::size_t k = 0; k < layout.cells.size(); ++k) {
        for (const double y : layout.cells[k]) {
            // Levels are written 1-based as "A B y" lines; with b = 4, cell k = 6 becomes "2 3
            // <value>".
            data.push_back(std::to_string(k / static_cast<std::size_t>(layout.b) + 1) + " " +
                           std::to_string(k % static_cast<std::size_t>(layout.b) + 1) + " " + rbridge::RNumber(y));
        }
    }
    // EXPECT rather than ASSERT, so a failed write is reported but R still runs and its own
    // failure shows too.
    EXPECT_TRUE(io::WriteTextFile(p.WorkFolder() / "layout.txt", data));
    const std::string oracle = (std::filesystem::path(TESMORA_FIXTURES).parent_path() / "oracles" / "stochastic_anova.R").string();
    const Lines script = {
        // Sourcing prints the script's own reference layouts into the log, after checking them.
        "source(" + rbridge::RString(oracle).value() + ")",
        "d <- read.table(\"layout.txt\", col.names = c(\"A\", \"B\", \"y\"))",
        "r <- stochastic_anova(d$y, d$A, d$B, max(d$A), max(d$B))",
        "writeLines(c(sprintf(\"p.%d %.17g\", seq_along(r$p), r$p), sprintf(\"f.%d %.17g\", 1:3, r$F),",
        "             sprintf(\"df1.%d %.17g\", 1:3, r$df1)), \"oo1.txt\")",
    };
    // The figures come from the "name value" lines that the script writes to oo1.txt.
    return p.RunForFigures(script);
}

TEST(StochasticAnovaInR, TheEngineAgreesWithTheReferenceScriptOnRandomLayouts) {
    RRunProgram p;
    for (const Layout& layout : {RandomLayout(2, 2, 11), RandomLayout(3, 4, 12), RandomLayout(4, 3, 13), RandomLayout(5, 5, 14)}) {
        SCOPED_TRACE(std::to_string(layout.a) + " x " + std::to_string(layout.b));
        std::vector<double> values;
        std::vector<int> sizes;
        // The cell is copied, so sorting it leaves the layout that is sent to R unchanged; the
        // engine gets the sorted values cell by cell, with their sizes in the same order.
        for (std::vector<double> cell : layout.cells) {
            std::sort(cell.begin(), cell.end());
            values.insert(values.end(), cell.begin(), cell.end());
            sizes.push_back(static_cast<int>(cell.size()));
        }
        const StochasticAnovaResult ours = ComputeStochasticAnova(values, sizes, layout.a, layout.b);
        const std::map<std::string, double> r = RunOracle(p, layout);
        // One p per cell, plus F and df1 for each of the three effects, makes the number of cells
        // plus 6 figures.
        ASSERT_EQ(r.size(), layout.cells.size() + 6);
        // The tolerance is relative, with a floor of 1, so values below 1 are compared to within
        // 1e-9 absolutely; y = 250 allows a difference of 2.5e-7.
        const auto same = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y)); };
        for (std::size_t k = 0; k < layout.cells.size(); ++k)
            EXPECT_PRED2(same, ours.RelEffect[k], r.at("p." + std::to_string(k + 1))) << "cell " << k;
        for (std::size_t e = 0; e < 3; ++e) {
            EXPECT_PRED2(same, ours.F[e], r.at("f." + std::to_string(e + 1))) << "effect " << e;
            EXPECT_PRED2(same, ours.Df1[e], r.at("df1." + std::to_string(e + 1))) << "effect " << e;
        }
    }
}

}  // namespace
}  // namespace tesmora::comparisons
