/*
 * Tests the distribution comparisons on hand-built histograms. Distributions puts whole values
 * 0..100 one value to a bin, and Run passes them as a StochasticTestInput to a single report block
 * and returns the lines it wrote. The cases cover the tolerant star marks, the choice of cut
 * points, the two-group table with Kolmogorov-Smirnov's test, pairwise stochastic equality with
 * Bonferroni adjustment, the table for up to five groups, binning of narrow or constant values,
 * and full ordinal one-way runs. Expected figures are fixed as text, and several are checked
 * against the reference calls quoted in comments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "comparisons/DistributionComparison.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "comparisons/OneWayRun.hpp"
#include "comparisons/StochasticTests.hpp"
#include "run/FilteredReport.hpp"
#include "stats/SpecialFunctions.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::comparisons {
namespace {

using test::Has;
using test::Lines;
using Bins = std::array<std::int32_t, HistogramBins>;

// Groups of whole values 0..100 binned one value a bin (minimum 0, width 1).
struct Distributions {
    ValueHistogram Histogram;
    std::vector<GroupStatistics> Statistics;
    RankedGroups Ranked;
    GroupTableFigures Figures;

    // Min 0 and width 1 put value v into bin v. Binned holds each group's case count, and
    // Statistics sets only Size. Ranked and Figures stay default-constructed.
    explicit Distributions(const std::vector<std::vector<int>>& groups) {
        Histogram.Min = 0.0;
        Histogram.Max = 100.0;
        Histogram.BinWidth = 1.0;
        for (const std::vector<int>& values : groups) {
            Bins counts{};
            for (const int v : values) ++counts[static_cast<std::size_t>(v)];
            Histogram.Counts.push_back(counts);
            Histogram.Binned.push_back(static_cast<std::int32_t>(values.size()));
            Statistics.push_back({.Size = static_cast<int>(values.size())});
        }
    }

    // A fresh FilteredReport is begun for each call, so the lines returned hold only this block's
    // output. The default trim of 0.025 compares the middle 95%.
    Lines Run(void (*block)(run::FilteredReport&, const StochasticTestInput&), bool detailed = true,
              double trimFraction = 0.025, bool english = true) const {
        const StochasticTestInput in{.Statistics = Statistics,
                                     .Ranked = Ranked,
                                     .Figures = Figures,
                                     .Histogram = Histogram,
                                     .DetailedDistributions = detailed,
                                     .TrimFraction = trimFraction,
                                     .English = english};
        run::FilteredReport out(false, 1);
        out.Begin();
        block(out, in);
        return out.Lines();
    }
};

// Both ends are included: Range(0, 6) has seven values.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int x = from; x <= to; ++x) v.push_back(x);
    return v;
}

// Returns the first line with the prefix, or null. Tests that check only the start of a line,
// whose p-value is not fixed, use it as a truth value.
const std::string* StartingWith(const Lines& lines, const std::string& prefix) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    return it == lines.end() ? nullptr : &*it;
}

TEST(DistributionComparison, TolerantStarsAlwaysTakeThreeCharacters) {
    const struct {
        double p;
        const char* stars;
    } cases[] = {{0.0, "***"},    {0.00144, "***"}, {0.00145, "** "}, {0.01044, "** "}, {0.01045, "*  "},
                 {0.05044, "*  "}, {0.05045, "+  "}, {0.10044, "+  "}, {0.10045, "   "}, {1.0, "   "}};
    for (const auto& c : cases) EXPECT_EQ(stats::PStarsTolerant(c.p), c.stars) << c.p;
}

TEST(DistributionComparison, CutPointsSpreadOverTheMiddle) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> counts;  // bin, count
        int maxCuts;
        std::vector<int> cuts;
    } cases[] = {
        // s = 10 (F 0.2), u = 40 (F 0.8; bin 50 has F 1): fewer candidates than allowed.
        {"all candidates", {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10}}, 10, {10, 20, 30, 40}},
        // s = 50, u = 0: F(1 - F) is larger at bin 0 (F 2/103) than at bin 50 (F 102/103).
        {"u below s, u nearer the median", {{0, 2}, {50, 100}, {100, 1}}, 10, {0}},
        {"u below s, s nearer the median", {{0, 1}, {50, 100}, {100, 2}}, 10, {50}},
    };
    for (const Case& c : cases) {
        Bins counts{};
        for (const auto& [bin, n] : c.counts) counts[static_cast<std::size_t>(bin)] = n;
        // Every case uses a trim fraction of 0.025.
        EXPECT_EQ(ChooseCutPoints(counts, 0.025, c.maxCuts).Bins, c.cuts) << c.what;
    }
    // One case a bin: s = 3 (the first with T·F > 3), u = 96 (F + 0.025 <= 1 and T - 3 > T·F).
    // The first insertion halves F between 4/101 and 97/101: bins 49 and 50 are equally near, the
    // first wins; the next goes into the wider upper gap.
    Bins uniform{};
    uniform.fill(1);
    // Each of the 101 bins holds one case, which the total of 101 below confirms.
    EXPECT_EQ(ChooseCutPoints(uniform, 0.025, 3).Bins, (std::vector<int>{3, 49, 96}));
    EXPECT_EQ(ChooseCutPoints(uniform, 0.025, 4).Bins, (std::vector<int>{3, 49, 72, 96}));
    EXPECT_EQ(ChooseCutPoints(uniform, 0.025, 4).Total, 101);
}

TEST(DistributionComparison, TwoGroupsOfSevenAreNotCompared) {
    // The first group has seven values, one short of the eight required. Only a blank line and the
    // refusal are written.
    const Lines lines = Distributions({Range(0, 6), Range(10, 30)}).Run(CompareTwoDistributions);
    EXPECT_EQ(lines, (Lines{"", "One sample size is < 8. The comparison of distributions cannot be valid and therefore "
                                "will no performed."}));
}

TEST(DistributionComparison, SeparatedGroups) {
    // Group 1 on 5..14, group 2 on 0..9: below bin 5 group 1 has no case (odds ratio "....").
    const Lines lines = Distributions({Range(5, 14), Range(0, 9)}).Run(CompareTwoDistributions, true, 0.1);
    EXPECT_TRUE(Has(lines, "Compared regions: middle 80% of the pooled distribution of the dependent variable"));
    EXPECT_TRUE(Has(lines, "    c\tF1(c)\tF2(c)\t F1-F2\tCorrect%\t Phi\tOdds r.\tChi|Fish\t p-value\tAdjusted p"));
    const std::string* first = StartingWith(lines, "0.50\t");
    ASSERT_NE(first, nullptr);
    // At cut 0.50 group 1 has no value below and group 2 has one of ten, so F1 is 0.000 and F2 is
    // 0.100. With so few cases the line uses Fisher's test.
    EXPECT_TRUE(first->starts_with("0.50\t0.000\t0.100\t-0.100\t55.0\t-0.23\t....\tFisher\t1.0000")) << *first;

    // Complete separation the other way round: every value of group 1 below group 2's.
    // fisher.test(matrix(c(10, 0, 0, 10), 2))$p.value = 1.082509e-05
    const Lines separated = Distributions({Range(0, 9), Range(50, 59)}).Run(CompareTwoDistributions);
    const std::string* boundary = StartingWith(separated, "9.50\t");
    ASSERT_NE(boundary, nullptr);
    // At 9.50 all of group 1 lies below and none of group 2, so F1 is 1.000, F2 is 0.000 and phi
    // is 1.00.
    EXPECT_TRUE(boundary->starts_with("9.50\t1.000\t0.000\t 1.000\t100.0\t 1.00\t0.00\tFisher\t0.0000")) << *boundary;
    // The last occupied bin has nothing above it: the two proportions only.
    EXPECT_TRUE(Has(separated, "59.50\t1.000\t1.000"));
    // J* = sqrt(10 · 10 / 20) · 1
    EXPECT_TRUE(StartingWith(separated, "Kolmogorov-Smirnov's two-sample test:  J* = 2.236  (p = 0.0001)"));
}

TEST(DistributionComparison, IdenticalDistributionsDoNotDiffer) {
    const std::vector<int> values = {1, 3, 3, 5, 8, 8, 8, 12, 20, 21};
    const Lines lines = Distributions({values, values}).Run(CompareTwoDistributions);
    const std::string* cut = StartingWith(lines, "3.50\t");
    ASSERT_NE(cut, nullptr);
    // Values up to 3 are 1, 3 and 3, so F is 0.300 in both groups. The difference and phi are zero
    // and the odds ratio is 1.00.
    EXPECT_TRUE(cut->starts_with("3.50\t0.300\t0.300\t 0.000\t50.0\t 0.00\t1.00\t")) << *cut;
    EXPECT_TRUE(Has(lines, "Kolmogorov-Smirnov's two-sample test:  J* = 0.000  (p = 1.0000)"));
}

TEST(DistributionComparison, KolmogorovSmirnovOnWholeValues) {
    // x <- c(3, 7, 12, 15, 15, 22, 30, 31, 40, 44, 52, 60)
    // y <- c(10, 18, 25, 33, 41, 47, 47, 55, 61, 68, 75, 80, 90, 99)
    // ks.test(x, y)$statistic = 0.4761904762; sqrt(12 · 14 / 26) · D = 1.2104550653
    const Lines lines = Distributions({{3, 7, 12, 15, 15, 22, 30, 31, 40, 44, 52, 60},
                                       {10, 18, 25, 33, 41, 47, 47, 55, 61, 68, 75, 80, 90, 99}})
                            .Run(CompareTwoDistributions);
    // Only J* is fixed here; the p-value is left open.
    EXPECT_TRUE(StartingWith(lines, "Kolmogorov-Smirnov's two-sample test:  J* = 1.210  (p = "));
    const Lines hungarian = Distributions({{3, 7, 12, 15, 15, 22, 30, 31, 40, 44, 52, 60},
                                           {10, 18, 25, 33, 41, 47, 47, 55, 61, 68, 75, 80, 90, 99}})
                                .Run(CompareTwoDistributions, true, 0.025, false);
    EXPECT_TRUE(StartingWith(hungarian, " Kolmogorov-Szmirnov próba:  J* = 1.210  (p = "));
    EXPECT_TRUE(Has(hungarian, "Összehasonlított értéktartomány: középső 95%"));
}

TEST(DistributionComparison, PairwiseEqualityOfDisjointGroups) {
    // Disjoint groups: no placement varies, BM = 999 with df n - 2; three pairs, Bonferroni 3.
    const Lines lines = Distributions({Range(0, 4), Range(10, 14), Range(20, 24)}).Run(PairwiseStochasticEquality, false);
    EXPECT_EQ(lines, (Lines{"", "Tests of pairwise stochastic equalities",
                            " A(1,2) = 0.000  BM(8.0) =  999.000\t(p = 0.0000)\t Bonferroni signif.:  p = 0.0000***",
                            " A(1,3) = 0.000  BM(8.0) =  999.000\t(p = 0.0000)\t Bonferroni signif.:  p = 0.0000***",
                            " A(2,3) = 0.000  BM(8.0) =  999.000\t(p = 0.0000)\t Bonferroni signif.:  p = 0.0000***"}));
}

TEST(DistributionComparison, BonferroniOverAllPairsOfTwentyGroups) {
    // Twenty groups, the first two apart by one bin of five: p of pair 1-2 times 190.
    std::vector<std::vector<int>> groups(20, std::vector<int>{10, 11, 12, 13, 14});
    groups[1] = {11, 12, 13, 14, 15};
    const Lines lines = Distributions(groups).Run(PairwiseStochasticEquality, false);
    // Twenty groups make 20·19/2 = 190 pairs, printed after a blank line and the heading.
    EXPECT_EQ(lines.size(), 2u + 190u);
    const std::string& first = lines[2];
    // Parses p and the adjusted p from the first pair line, which is pair 1-2, and expects the
    // adjustment to be 190·p capped at 1.
    const double p = std::stod(first.substr(first.find("(p = ") + 5));
    const double adjusted = std::stod(first.substr(first.find(":  p = ") + 7));
    EXPECT_NEAR(adjusted, std::min(1.0, 190 * p), 1e-4) << first;
    // Identical groups: A = 0.5, BM 0 and p 1.
    EXPECT_EQ(lines[3].substr(0, 36), " A(1,3) = 0.500  BM(8.0) =  0.000\t(p");
}

TEST(DistributionComparison, DistributionTableOfUpToFiveGroups) {
    std::vector<std::vector<int>> five;
    for (int g = 0; g < 5; ++g) five.push_back(Range(g, g + 9));
    const Lines lines = Distributions(five).Run(PairwiseStochasticEquality);
    // Five groups, each shifted one bin from the last, fill the detailed table with one column for
    // each of the ten pairs.
    EXPECT_TRUE(Has(lines, "    c\tF1(c)\tF2(c)\tF3(c)\tF4(c)\tF5(c)\t1-2\t1-3\t1-4\t1-5\t2-3\t2-4\t2-5\t3-4\t3-5\t4-5"
                           "\tChi-sq.\tp-value\tAdjusted p"));
    // The last occupied bin: every F 1, no pair differs, X 0.
    EXPECT_TRUE(Has(lines, "13.50\t1.000\t1.000\t1.000\t1.000\t1.000" + std::string("\t .  ") + "\t .  \t .  \t .  \t .  "
                           "\t .  \t .  \t .  \t .  \t .  \t0.00"));
    // Bin 0: group 1 has 0.100 of its cases, the others none.
    EXPECT_TRUE(Has(lines, "Tail probability (p) is adjusted by means of Bonferroni method."));

    std::vector<std::vector<int>> six = five;
    six.push_back(Range(5, 14));
    const Lines many = Distributions(six).Run(PairwiseStochasticEquality);
    EXPECT_EQ(many.back(), "Since the number of groups > 5 comparison of distributions will not be made.");
    // Six groups make 15 pair lines. After them come two lines ending with the refusal, and no
    // table is printed.
    EXPECT_EQ(many.size(), 2u + 15u + 2u);

    // Range(5, 11) has only seven values, so the three pair lines are followed by the sample-size
    // message.
    std::vector<std::vector<int>> small = {Range(0, 9), Range(3, 12), Range(5, 11)};
    const Lines few = Distributions(small).Run(PairwiseStochasticEquality);
    EXPECT_EQ(few.size(), 2u + 3u + 2u) << "the pair lines, then the message";
    EXPECT_EQ(few.back(), "One sample size < 8. The comparison of distributions cannot be valid, hence will not be done.");
}

TEST(DistributionComparison, ValuesWithoutMuchSpreadAreBinned) {
    // 1.000 .. 1.005 spread over bins 0.00005 wide; a constant variable falls into bin 0.
    const std::vector<double> narrow = {1.000, 1.001, 1.002, 1.003, 1.004, 1.005, 1.0, 1.0, 1.001, 1.002};
    const std::vector<std::uint8_t> groups = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    std::vector<GroupStatistics> statistics(2);
    // Builds each group's size, minimum and maximum the way BinValues expects to receive them.
    // Group codes start at 1.
    for (std::size_t i = 0; i < narrow.size(); ++i) {
        GroupStatistics& g = statistics[groups[i] - 1u];
        g.Min = g.Size == 0 ? narrow[i] : std::min(g.Min, narrow[i]);
        g.Max = g.Size == 0 ? narrow[i] : std::max(g.Max, narrow[i]);
        ++g.Size;
    }
    const ValueHistogram h = BinValues(narrow, groups, statistics);
    EXPECT_EQ(h.Binned, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(h.Counts[0][0], 1);
    // The pooled range 1.000..1.005 puts 1.005, group 2's largest value, into bin 100, the last
    // bin.
    EXPECT_EQ(h.Counts[1][100], 1);

    const std::vector<double> constant(10, 7.0);
    // With every value 7 the range is zero, and all five cases of group 1 fall into bin 0.
    for (GroupStatistics& g : statistics) g.Min = g.Max = 7.0;
    const ValueHistogram flat = BinValues(constant, groups, statistics);
    EXPECT_EQ(flat.Binned, (std::vector<std::int32_t>{5, 5}));
    EXPECT_EQ(flat.Counts[0][0], 5);

    // Both groups in one bin of no width: one line without a test, and no difference.
    Distributions constantGroups({std::vector<int>(10, 0), std::vector<int>(10, 0)});
    // Setting both Max and width to 0 leaves all ten zero values of each group in one bin of no
    // width.
    constantGroups.Histogram.Max = 0.0;
    constantGroups.Histogram.BinWidth = 0.0;
    const Lines lines = constantGroups.Run(CompareTwoDistributions);
    EXPECT_TRUE(Has(lines, "0.0000\t1.000\t1.000"));
    EXPECT_TRUE(Has(lines, "Kolmogorov-Smirnov's two-sample test:  J* = 0.000  (p = 1.0000)"));
    const Lines pairs = constantGroups.Run(PairwiseStochasticEquality);
    // Identical constant groups give A = 0.5 with df 18, which is 10 + 10 - 2.
    EXPECT_TRUE(Has(pairs, " A(1,2) = 0.500  BM(18.0) =  0.000\t(p = 1.0000)\t Bonferroni signif.:  p = 1.0000"));
}

TEST(DistributionComparison, OrdinalRunsWithLittleOrNoSpread) {
    // The whole run with the detailed comparisons on: values 1.000 .. 1.007 in three groups, then
    // one value for every case of two groups.
    std::vector<std::string> narrow, groups;
    // i·5 mod 8 runs through all eight digits within each block of eight. Every group therefore
    // holds the same values, 1.000 to 1.007.
    for (int i = 0; i < 24; ++i) {
        narrow.push_back("1.00" + std::to_string((i * 5) % 8));
        groups.push_back(std::to_string(i / 8 + 1));
    }
    test::OneWayTable t({{"O", narrow}, {"G", groups, "1=a;/2=b;/3=c;/", "codes"}});
    // The switch click turns on the detailed distribution output for the run below.
    ui::Fire(t.Dialog.distributionSwitch.OnClick);
    const Lines report = t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks());
    EXPECT_TRUE(Has(report, "Tests of pairwise stochastic equalities"));
    EXPECT_TRUE(Has(report, "Cumulative distribution functions with signs and significance of the differences"));

    Lines twoGroups(10, "1");
    twoGroups.resize(20, "2");
    // Twenty cases all valued 3, split into two groups of ten.
    test::OneWayTable flat({{"O", Lines(20, "3")}, {"G", twoGroups, "1=a;/2=b;/", "codes"}});
    ui::Fire(flat.Dialog.distributionSwitch.OnClick);
    const Lines constant = flat.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks());
    // A constant variable ends at the group statistics; the comparisons of its bins are checked above.
    EXPECT_TRUE(Has(constant, "The SD of the dependent variable is zero for each group. No further analysis can be done."));
}

}  // namespace
}  // namespace tesmora::comparisons
