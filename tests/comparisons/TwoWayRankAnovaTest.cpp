#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/RoleMoves.hpp"
#include "comparisons/TwoWayRankAnova.hpp"
#include "table/ResetDialogs.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTitle = "Two-way stochastic comparison of independent samples";
constexpr const char* kTitleHu = "Független minták kétszempontos sztochasztikus összehasonlítása";

struct RankTable : test::TestTable {
    explicit RankTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<ComparisonDialog>()) {
        table::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = TwoWayRankCode;
        Dialog.FormActivate();
    }
    // The filter level 0, 1, 2 for 10%, 5%, 1%; none without it.
    void Filter(int level) {
        Dialog.significanceFilter.Checked = true;
        Dialog.filterLevel10.Checked = level == 0;
        Dialog.filterLevel5.Checked = level == 1;
        Dialog.filterLevel1.Checked = level == 2;
    }
    Lines Run(const Lines& dependent, const Lines& grouping, const Lines& condition = {}) {
        if (!dependent.empty()) MoveToRole(Dialog, dependent, Dialog.dependentArrow);
        if (!grouping.empty()) MoveToRole(Dialog, grouping, Dialog.groupingArrow);
        if (!condition.empty()) MoveToRole(Dialog, condition, Dialog.conditionArrow);
        f.Main().MarkDataUnchanged();
        Dialog.runButton.Click();
        EXPECT_TRUE(f.Main().DataUnchanged());
        return ReportBody(Frame().UiEnglish ? kTitle : kTitleHu);
    }
    ComparisonDialog& Dialog;
};

// Cells of a 2 x 3 layout, row by row, as the variables Y, A (codes) and B (observed values).
std::vector<test::TestVariable> LayoutTable(const std::vector<std::vector<std::string>>& cells, int b) {
    test::TestVariable y{"Y", {}}, a{"A", {}, "1=low;/2=high;/", "codes"}, bVar{"B", {}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        for (const std::string& value : cells[k]) {
            y.Cells.push_back(value);
            a.Cells.push_back(std::to_string(k / static_cast<std::size_t>(b) + 1));
            bVar.Cells.push_back(std::to_string(k % static_cast<std::size_t>(b) + 1));
        }
    }
    return {y, a, bVar};
}

// Six values per cell, non-integer, with ties within and across cells.
const std::vector<std::vector<std::string>> kCells = {
    {"1.5", "2.25", "3", "3", "4.1", "5"}, {"2", "3", "3.5", "4.1", "6", "6.5"},  {"3", "4.1", "5", "5.5", "7", "8"},
    {"1", "1.5", "2", "2.25", "3", "6"},   {"2.25", "3", "3.5", "5", "5", "7.2"}, {"4.1", "6", "7", "7.2", "8", "9.5"}};

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The figures of kCells, from the reference script:
//   source("tests/oracles/stochastic_anova.R")
//   d <- layout(list(c(1.5,2.25,3,3,4.1,5), c(2,3,3.5,4.1,6,6.5), c(3,4.1,5,5.5,7,8), c(1,1.5,2,2.25,3,6),
//                    c(2.25,3,3.5,5,5,7.2), c(4.1,6,7,7.2,8,9.5)), 2, 3)
//   r <- stochastic_anova(d$y, d$A, d$B, 2, 3)
//     p   0.3263888889 0.4768518519 0.6458333333 0.2337962963 0.5023148148 0.8148148148
//         (row means 0.4830246914 0.5169753086, column means 0.2800925926 0.4895833333 0.7303240741)
//     F   0.1899230890 13.8237869391 0.9271197236, df1 1 1.830003639 1.945775834, df2 30
//   pf(r$F, r$df1, r$df2, lower.tail = FALSE): 0.6661005065 8.268972506e-05 0.4043912590
TEST(TwoWayRankAnova, ReportsTheDominancesAndTestsOfATwoByThreeLayout) {
    RankTable t(LayoutTable(kCells, 3));
    const Lines expected = {
        "Total number of cases read:    36",
        "",
        "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "1-st grouping variable: A",
        "2-nd grouping variable: B",
        "",
        "TABLE OF SAMPLE SIZES",
        "A" + Blanks(19) + "\tValues of variable \"B\"",
        "Index\tgroups        \t1\t2\t3\tTOTAL",
        "    1\tlow" + Blanks(18) + "\t6\t6\t6\t18",
        "    2\thigh" + Blanks(16) + "\t6\t6\t6\t18",
        "\tTOTAL" + Blanks(14) + "\t12\t12\t12\t36",
        "",
        "",
        "DEPENDENT VARIABLE: Y (var_1_long)",
        "Number of acceptable cases: 36",
        "",
        "Average sample size: n_average = 6.0",
        "",
        "Since n_average is less than 10, this may invalidate the results of the analysis.",
        "TABLE OF STOCHASTIC DOMINANCES for variable \"Y\"",
        Blanks(15) + "\tValues of variable \"B\"",
        "A" + Blanks(22) + "\t1\t2\t3\tAVERAGE",
        "low" + Blanks(18) + "\t0.326\t0.477\t0.646\t0.483",
        "high" + Blanks(16) + "\t0.234\t0.502\t0.815\t0.517",
        "AVERAGE:         \t0.280\t0.490\t0.730",
        "",
        "Analysis of two-way stochastic homogeneity (STH) (population weights proportional to sample sizes)",
        "",
        "SUMMARY TABLE OF TWO-WAY RANK ANOVA for variable \"Y\"",
        "Effect          \tNull hypothesis               \tdf1\tdf2\t    F\tp-value",
        "A" + Blanks(26) + "\tSTH of Factor A levels\t1.0\t30\t0.190\t0.6661",
        "B" + Blanks(26) + "\tSTH of Factor B levels\t1.8\t30\t13.824\t0.0001***",
        "A x B" + Blanks(13) + "\tNo stochastic interaction\t1.9\t30\t0.927\t0.4044",
    };
    EXPECT_EQ(t.Run({"Y"}, {"A", "B"}), expected);
    EXPECT_EQ(t.Dialog.statusBar.SimpleText, "") << "cleared after the last variable";
}

}  // namespace
}  // namespace tesmora::comparisons
