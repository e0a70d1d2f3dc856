#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats/Moments.hpp"
#include "stats/NumberCell.hpp"
#include "stats/ValueTally.hpp"

namespace tesmora::stats {
namespace {

const std::vector<double> kSample = {2.5, 3.1, 4.7, 5.0, 5.0, 6.2, 7.9, 8.4, 10.3, 12.6, 15.1, 1.2};

MomentAccumulator Moments(const std::vector<double>& values) {
    MomentAccumulator m;
    for (double x : values) m.Add(x);
    return m;
}

ValueTally Tally(const std::vector<double>& values) {
    MomentAccumulator m = Moments(values);
    ValueTally tally(m.Min(), m.Max());
    for (double x : values) tally.Add(x);
    return tally;
}

TEST(DescriptiveNumbers, MomentsAgreeWithR) {
    MomentAccumulator m = Moments(kSample);
    EXPECT_NEAR(m.Mean(), 6.833333333333333, 1e-13);          // mean(x)
    EXPECT_NEAR(m.SD(), 4.1922728340545197, 1e-13);            // sd(x)
    EXPECT_NEAR(*m.Skewness(), 0.69433220208773794, 1e-12);    // e1071 type 2 formula: g1*sqrt(n*(n-1))/(n-2)
    EXPECT_NEAR(*m.Kurtosis(), -0.19448016379907287, 1e-12);   // ((n+1)*g2+6)*(n-1)/((n-2)*(n-3))
    EXPECT_EQ(m.Min(), 1.2);
    EXPECT_EQ(m.Max(), 15.1);
}

TEST(DescriptiveNumbers, SmallSamplesAreMendedFaults) {
    // Two values have an SD: sd(c(5, 7)) = 1.4142135623730951.
    MomentAccumulator two = Moments({5, 7});
    EXPECT_NEAR(two.SD(), 1.4142135623730951, 1e-15);
    EXPECT_FALSE(two.Skewness());
    EXPECT_FALSE(two.Kurtosis());
    // Three values define G1 but not G2.
    MomentAccumulator three = Moments({1, 2, 4});
    EXPECT_TRUE(three.Skewness());
    EXPECT_FALSE(three.Kurtosis());
    // Extremes beyond 1e9 are reported as they are, not as a start value.
    MomentAccumulator large = Moments({2e9, 3e9});
    EXPECT_EQ(large.Min(), 2e9);
    EXPECT_EQ(large.Max(), 3e9);
    MomentAccumulator negative = Moments({-2e9, -3e9});
    EXPECT_EQ(negative.Max(), -2e9);
    // A tiny spread keeps its true SD: sd(c(1e-5, 2e-5, 3e-5)) = 1e-5.
    EXPECT_NEAR(Moments({1e-5, 2e-5, 3e-5}).SD(), 1e-5, 1e-18);
}

TEST(DescriptiveNumbers, QuantilesAreRType2) {
    struct Case {
        std::vector<double> Values;
        double Q1, Median, Q3;  // quantile(x, c(.25, .5, .75), type = 2)
    } cases[] = {
        {{1, 2, 3, 4}, 1.5, 2.5, 3.5},
        {{5, 7}, 5, 6, 7},  // the median of two values is their mean, not the smaller one
        {kSample, 3.9, 5.6, 9.35},
        {{4, 4, 4}, 4, 4, 4},
    };
    for (const Case& c : cases) {
        std::optional<Quantiles> q = Tally(c.Values).ComputeQuantiles();
        if (!q) {
            ADD_FAILURE() << "expected q";
            continue;
        }
        EXPECT_NEAR(q->Q1, c.Q1, 1e-12);
        EXPECT_NEAR(q->Median, c.Median, 1e-12);
        EXPECT_NEAR(q->Q3, c.Q3, 1e-12);
    }
}

TEST(DescriptiveNumbers, BinnedTallyStaysNearTheQuantiles) {
    std::vector<double> values;
    for (int i = 0; i < 30001; ++i) values.push_back(i * 0.001);
    ValueTally tally = Tally(values);
    EXPECT_TRUE(tally.Binned());
    std::optional<Quantiles> q = tally.ComputeQuantiles();
    // quantile(seq(0, 30, by = 0.001), c(.25, .5, .75), type = 2) = 7.5, 15, 22.5; bins are 0.0015 wide.
    EXPECT_NEAR(q->Median, 15.0, 0.0015);
    EXPECT_NEAR(q->Q1, 7.5, 0.0015);
    EXPECT_NEAR(q->Q3, 22.5, 0.0015);
}

TEST(DescriptiveNumbers, TrimmedMeanAndWinsorizedSdAgreeWithR) {
    std::optional<TrimmedStatistics> t = Tally(kSample).Trimmed(10);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->CutPerSide, 1);
    EXPECT_EQ(t->Df(), 9);
    EXPECT_NEAR(t->Mean, 6.5700000000000003, 1e-12);  // mean(x, trim = 0.1)
    // s <- sort(x); w <- s; w[1] <- s[2]; w[12] <- s[11]; sd(w)
    EXPECT_NEAR(t->WinsorizedSD, 3.6327633692507, 1e-12);
    EXPECT_FALSE(Tally(kSample).Trimmed(5));  // floor(0.6) = 0 cases cut
    // Ties at the cut: x <- c(1, 1, 1, 2, 3, 9, 9, 9); mean(x, trim = 0.25) = 3.75
    std::optional<TrimmedStatistics> ties = Tally({1, 1, 1, 2, 3, 9, 9, 9}).Trimmed(25);
    EXPECT_NEAR(ties->Mean, 3.75, 1e-12);
    // The cut ends equal their kept neighbours, so Winsorizing changes nothing: sd(x) = 3.8890872965260113
    EXPECT_NEAR(ties->WinsorizedSD, 3.8890872965260113, 1e-12);
}

struct StrdSet {
    std::string Name;
    double Mean;
    double SD;
};

std::vector<double> ReadStrd(const std::string& name) {
    std::ifstream in(std::filesystem::path(TESMORA_STRD_DIR) / (name + ".dat"));
    std::string line;
    std::getline(in, line);
    // Two layouts: 60 header lines, or comment lines starting with "#" and "key = value" lines.
    const bool commented = line.starts_with('#');
    for (int i = 1; !commented && i < 60 && std::getline(in, line); ++i) {
    }
    std::vector<double> values;
    while (std::getline(in, line)) {
        if (commented && (line.starts_with('#') || line.find('=') != std::string::npos)) continue;
        std::istringstream fields(line);
        double x;
        if (fields >> x) values.push_back(x);
    }
    return values;
}

double SignificantDigits(double value, double certified) {
    if (value == certified) return 17;
    return -std::log10(std::fabs(value - certified) / std::fabs(certified));
}

TEST(DescriptiveNumbers, NistUnivariateSetsToNineDigits) {
    // Certified values of the NIST StRD univariate sets.
    const StrdSet sets[] = {
        {"PiDigits", 4.5348, 2.86733906028871},
        {"Lottery", 518.958715596330, 291.699727470969},
        {"Lew", -177.435000000000, 277.332168044316},
        {"Mavro", 2.00185600000000, 0.000429123454003053},
        {"Michelso", 299.852400000000, 0.0790105478190518},
        {"NumAcc1", 10000002, 1},
        {"NumAcc2", 1.2, 0.1},
        {"NumAcc3", 1000000.2, 0.1},
        {"NumAcc4", 10000000.2, 0.1},
    };
    for (const StrdSet& set : sets) {
        std::vector<double> values = ReadStrd(set.Name);
        if (values.empty()) {
            ADD_FAILURE() << "expected !values.empty()" << "; " << set.Name;
            continue;
        }
        MomentAccumulator m = Moments(values);
        EXPECT_GE(SignificantDigits(m.Mean(), set.Mean), 9) << set.Name;
        EXPECT_GE(SignificantDigits(m.SD(), set.SD), 9) << set.Name;
    }
}

TEST(DescriptiveNumbers, ColumnMomentsAgreeWithTheRunningOnes) {
    std::vector<std::vector<double>> samples = {kSample, {5, 7}, {1, 2, 4}, {4, 4, 4, 4}, {2e9, 3e9}, {1e-5, 2e-5, 3e-5},
                                                // a value with more decimals late, and one with no decimal unit
                                                {1.5, 2.25, 3.125, 4.0625, 1000000.2}, {1.0, 2.0, 0.1 + 0.2, 5.0}};
    for (const char* name : {"PiDigits", "Lottery", "Lew", "Mavro", "Michelso", "NumAcc1", "NumAcc2", "NumAcc3", "NumAcc4"}) {
        samples.push_back(ReadStrd(name));
    }
    for (const std::vector<double>& values : samples) {
        const MomentAccumulator running = Moments(values);
        const MomentAccumulator column = MomentAccumulator::Of(values);
        const auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); };
        EXPECT_EQ(column.N(), running.N());
        EXPECT_EQ(column.Min(), running.Min());
        EXPECT_EQ(column.Max(), running.Max());
        EXPECT_TRUE(close(column.Mean(), running.Mean())) << column.Mean() << " " << running.Mean();
        // The SD of NumAcc4 rests on 1e-8 of its values: compare it relative to itself.
        EXPECT_LE(std::fabs(column.SD() - running.SD()), 1e-10 * running.SD()) << column.SD() << " " << running.SD();
        if (column.Skewness().has_value() != running.Skewness().has_value()) {
            ADD_FAILURE() << "expected column.Skewness().has_value() == running.Skewness().has_value(), got "
                          << ::testing::PrintToString(column.Skewness().has_value());
            continue;
        }
        if (running.Skewness()) {
            EXPECT_NEAR(*column.Skewness(), *running.Skewness(), 1e-9);
        }
        if (column.Kurtosis().has_value() != running.Kurtosis().has_value()) {
            ADD_FAILURE() << "expected column.Kurtosis().has_value() == running.Kurtosis().has_value(), got "
                          << ::testing::PrintToString(column.Kurtosis().has_value());
            continue;
        }
        if (running.Kurtosis()) {
            EXPECT_NEAR(*column.Kurtosis(), *running.Kurtosis(), 1e-9);
        }
    }
    EXPECT_EQ(MomentAccumulator::Of({}).N(), 0);
}

TEST(DescriptiveNumbers, TallyCountsValuesApartByRoundingNoiseAsOne) {
    // x <- rep(0:19999 * 0.5, 5): 20000 distinct values, not binned;
    // quantile(x, c(.25, .5, .75), type = 2) = 2499.75, 4999.75, 7499.75
    std::vector<double> x;
    for (int k = 0; k < 5; ++k) {
        for (int i = 0; i < 20000; ++i) x.push_back(i * 0.5);
    }
    ValueTally exact(0, 9999.5, x);
    EXPECT_FALSE(exact.Binned());
    EXPECT_EQ(exact.SortedEntries().size(), 20000u);
    std::optional<Quantiles> q = exact.ComputeQuantiles();
    EXPECT_DOUBLE_EQ(q->Q1, 2499.75);
    EXPECT_DOUBLE_EQ(q->Median, 4999.75);
    EXPECT_DOUBLE_EQ(q->Q3, 7499.75);
    // y <- c(0:14999, 0:14999 * (1 + 4e-15)): about 30000 different numbers, 15000 values apart
    // by more than rounding noise. quantile(y, c(.25, .5, .75), type = 2) = 3749.5, 7499.5, 11249.5
    std::vector<double> y;
    for (int i = 0; i < 15000; ++i) {
        y.push_back(i);
        y.push_back(i * (1 + 4e-15));
    }
    ValueTally near(0, 14999 * (1 + 4e-15), y);
    EXPECT_FALSE(near.Binned());
    EXPECT_EQ(near.SortedEntries().size(), 15000u);
    q = near.ComputeQuantiles();
    EXPECT_NEAR(q->Q1, 3749.5, 1e-8);
    EXPECT_NEAR(q->Median, 7499.5, 1e-8);
    EXPECT_NEAR(q->Q3, 11249.5, 1e-8);
    // length(unique(c(1, 1 + 1e-9, 2))) = 3, and the same in other units: measurements 1e-9 apart
    // are distinct values.
    for (const double unit : {1.0, 1e-9, 1e9}) {
        const std::vector<double> apart{unit, (1 + 1e-9) * unit, 2 * unit};
        EXPECT_EQ(ValueTally(unit, 2 * unit, apart).SortedEntries().size(), 3u) << unit;
    }
    // One more distinct value than the tally holds turns it into bins.
    std::vector<double> z;
    for (int i = 0; i <= 20000; ++i) z.push_back(i);
    EXPECT_TRUE(ValueTally(0, 20000, z).Binned());
}

TEST(DescriptiveNumbers, NumberCells) {
    struct Case {
        int Width, Mode;
        double A, B, C;
        const char* Text;
    } cases[] = {
        {8, 8, 1, 1, 12, "12.00"},      // mode 8 always by size
        {8, 0, 1, 1, 12, "12"},         // whole numbers without decimals
        {8, 0, 1, 1, 0.25, "0.250"},
        {8, 0, 1, 1, 0.05, "0.0500"},
        {8, 0, 1, 1, 1234.5, "1234.5"},
        {8, 0, 1, 1, 2e6 + 0.7, "2000001"},
        {8, -1, 0, 1, 2, "......"},     // Rel.SD of a zero mean
        {8, -1, 5, -1, 2, "......"},    // Rel.SD with a negative minimum
        {7, 2, 1, 1, 12345678, "TooBig"},
        {8, 9, 1, 1, 3e-6, "0"},        // near zero counts as zero
        {7, 2, 2, 1, 3, "1.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberCellText(c.Width, c.Mode, c.A, c.B, c.C, true, '.'), c.Text) << c.Text;
    }
    EXPECT_EQ(NumberCellText(7, 2, 1, 1, 12345678, false, ','), "TúlNagy");
    EXPECT_EQ(NumberCellText(8, 8, 1, 1, 12, false, ','), "12,00");
}

}  // namespace
}  // namespace tesmora::stats
