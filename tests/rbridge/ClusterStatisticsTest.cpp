// The report cells and the cluster statistics the R cluster modules compute themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "rbridge/ModuleInputs.hpp"
#include "rbridge/ReportCells.hpp"
#include "rbridge/cluster/ClusterFrame.hpp"
#include "rbridge/cluster/ClusterStatistics.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using cluster::ClusterInputs;
using cluster::ClusterRow;

// Each row is one ReportCellText call with 8 as its second argument and 1 as its fifth. In the
// Cluster rows a divisor of 0 or 1e-9 gives the dotted cell. A value past eight whole digits gives
// the language's overflow word. The decimals argument changes the text: 12.00001 prints as 12 with
// 0 but as 12.00 with 8, and 1.00003 prints as 1.000 with 8.
TEST(ReportCell, WritesEachVariantAsItsFamilyReads) {
    struct Case {
        CellVariant variant;
        int decimals;
        double value, divisor;
        bool english;
        const char* text;
    };
    // Factor with decimals 0 writes 12.00001 as 12.00, as Cluster does with 8. Confirmatory drops
    // a tiny fraction in either sign (3.000004 gives 3, −3.000004 gives −3), yet with 3 decimals
    // it prints 3.000.
    const Case cases[] = {
        {CellVariant::Cluster, 0, 5, 0, true, "......"},
        {CellVariant::Cluster, 8, 5, 1e-9, true, "......"},
        {CellVariant::Cluster, 0, 123456789.5, 1, true, "TooBig"},
        {CellVariant::Cluster, 0, 123456789.5, 1, false, "TúlNagy"},
        {CellVariant::Cluster, 0, 99999999.4, 1, true, "99999999"},
        {CellVariant::Cluster, 0, 12.00001, 1, true, "12"},
        {CellVariant::Cluster, 0, 0.99995, 1, true, "1"},
        {CellVariant::Cluster, 0, 12.5, 1, true, "12.50"},
        {CellVariant::Cluster, 0, 0.05, 1, true, "0.0500"},
        {CellVariant::Cluster, 0, -0.000000005, 1, true, "0"},
        {CellVariant::Cluster, 8, 12.00001, 1, true, "12.00"},
        {CellVariant::Cluster, 8, 1.00003, 1, true, "1.000"},
        {CellVariant::Cluster, 3, 2.5, 1, true, "2.500"},
        {CellVariant::Factor, 0, 12.00001, 1, true, "12.00"},
        {CellVariant::Factor, 0, 1.00003, 1, true, "1.000"},
        {CellVariant::Confirmatory, 0, 3.000004, 1, true, "3"},
        {CellVariant::Confirmatory, 0, -3.000004, 1, true, "-3"},
        {CellVariant::Confirmatory, 3, 3.000004, 1, true, "3.000"},
    };
    // The rows share no other key, so the trace names a failing row by its value and decimals.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " decimals " + std::to_string(c.decimals));
        EXPECT_EQ(ReportCellText(c.english, 8, c.decimals, c.value, 1, c.divisor, c.variant), c.text);
    }
    // A negative decimals argument, a negative fifth argument and the default variant still give
    // the dotted cell for 5 over 1.
    EXPECT_EQ(ReportCellText(true, 8, -1, 5, -1, 1), "......");
}

// At most four decimals are kept and trailing zeros are not written: 1/3 becomes 0.3333, 2.5 stays
// 2.5 and 3 has no point.
TEST(ReportCell, CompactNumbersKeepTheDecimalsTheyHaveUpToFour) {
    EXPECT_EQ(CompactNumberText(2.5), "2.5");
    EXPECT_EQ(CompactNumberText(3), "3");
    EXPECT_EQ(CompactNumberText(0.123), "0.123");
    EXPECT_EQ(CompactNumberText(1.0 / 3), "0.3333");
    EXPECT_EQ(CompactNumberText(-2.25), "-2.25");
}

TEST(CompleteCase, OnlyTheInputVariablesCount) {
    const std::vector<std::uint8_t> flags{0, 0, 0, 1, 1};  // slot 0 unused; grouping columns 3 and 4
    // Only slots 1 up to the given count are looked at. With 2, the flags set in slots 3 and 4 are
    // ignored; with 3, the flag in slot 3 makes the case incomplete.
    EXPECT_TRUE(IsCompleteCase(flags, 2));
    EXPECT_FALSE(IsCompleteCase(flags, 3));
}

TEST(ClusterFrame, RangesAreClampedSwappedAndSavingKeepsSixSolutions) {
    struct Case {
        const char *from, *to, *saveFrom, *saveTo;
        int kmin, kmax, savemin, savemax;
    };
    // Rows read as typed texts, then the range read back. '5' to '3' is swapped to 3..5, 'x' falls
    // back to 2 and 40 is cut to 25. A save range 2..9 is cut to 2..7, six solutions; 24..30 is
    // cut at 25; an empty save start becomes 2.
    const Case cases[] = {
        {"5", "3", "2", "2", 3, 5, 2, 2},   {"2", "9", "7", "2", 2, 9, 2, 7},  {"2", "9", "2", "9", 2, 9, 2, 7},
        {"x", "40", "24", "30", 2, 25, 24, 25}, {"1", "2", "", "3", 2, 2, 2, 3},
    };
    for (const Case& c : cases) {
        const cluster::ClusterRange r = cluster::ReadClusterRange(c.from, c.to, true, c.saveFrom, c.saveTo);
        EXPECT_EQ(r.kmin, c.kmin) << c.from;
        EXPECT_EQ(r.kmax, c.kmax) << c.to;
        EXPECT_EQ(r.savemin, c.savemin) << c.saveFrom;
        EXPECT_EQ(r.savemax, c.savemax) << c.saveTo;
        // From and To span both ranges: 2..2 with saving 2..3 runs from 2 to 3.
        EXPECT_EQ(r.From(), std::min(c.kmin, c.savemin));
        EXPECT_EQ(r.To(), std::max(c.kmax, c.savemax));
    }
}

// Accents fold to ASCII ('Életkor' gives 'Eletkor'), and eight-letter names lose vowels at their
// end: 'szorongA' its last letter, 'abcdefIo' its last two. 'age' is left as it is.
TEST(ClusterFrame, AbbreviationsDropLateVowelsOfTheAsciiName) {
    EXPECT_EQ(cluster::ClusterAbbreviation("age"), "age");
    EXPECT_EQ(cluster::ClusterAbbreviation("Életkor"), "Eletkor");
    EXPECT_EQ(cluster::ClusterAbbreviation("szorongA"), "szorong");
    EXPECT_EQ(cluster::ClusterAbbreviation("abcdefIo"), "abcdef");
}

// The fixture partition. In R:
//   x <- cbind(a=c(1,2,3,4,10,11,12,20,21,5), b=c(2,1,4,3,9,12,10,25,19,6), c=c(5,3,4,6,1,2,2,9,8,7))
//   g <- c(1,1,1,1,2,2,2,3,3,1); z <- scale(x)
const std::vector<std::vector<double>> kData = {{1, 2, 5},    {2, 1, 3},   {3, 4, 4},   {4, 3, 6},   {10, 9, 1},
                                                {11, 12, 2}, {12, 10, 2}, {20, 25, 9}, {21, 19, 8}, {5, 6, 7}};
// One-based labels for the rows of kData: cluster 1 has five cases, cluster 2 three and cluster 3
// two. Fixture subtracts 1 to index the accumulators.
const std::vector<int> kCluster = {1, 1, 1, 1, 2, 2, 2, 3, 3, 1};

// The inputs and clusters of the fixture, standardized as scale() does or raw.
std::pair<ClusterInputs, std::vector<ClusterRow>> Fixture(bool standardize) {
    // Mt is the mean of the three column means, VarT the mean of their variances and SDt its root.
    // The cluster accumulators take z-scores when standardize is set, raw values otherwise.
    ClusterInputs in;
    in.N = static_cast<int>(kData.size());
    in.Standardize = standardize;
    std::vector<RunningDescriptives> columns(3);
    for (const auto& row : kData) {
        for (std::size_t j = 0; j < 3; ++j) columns[j].Add(row[j]);
    }
    double variances = 0;
    for (const RunningDescriptives& c : columns) {
        in.Mean.push_back(c.Mean);
        in.SD.push_back(c.SD());
        variances += c.Variance();
        in.Mt += c.Mean / 3;
        in.Abbreviations.push_back("v");
    }
    in.VarT = variances / 3;
    in.SDt = std::sqrt(in.VarT);
    // Each standardized column has variance 1, so TSS is 3 × (10 − 1) = 27. Raw data use (N − 1)
    // times the sum of the column variances.
    in.TSS = standardize ? 3.0 * (in.N - 1) : (in.N - 1) * variances;
    // Three clusters over three variables; only Size and the per-variable accumulators are filled
    // here.
    std::vector<ClusterRow> clusters = cluster::ResetClusterAccumulators(3, 3);
    for (std::size_t r = 0; r < kData.size(); ++r) {
        ClusterRow& c = clusters[static_cast<std::size_t>(kCluster[r] - 1)];
        ++c.Size;
        for (std::size_t j = 0; j < 3; ++j) {
            c.Variables[j].Add(standardize ? (kData[r][j] - in.Mean[j]) / in.SD[j] : kData[r][j]);
        }
    }
    return {in, clusters};
}

// Each figure is compared with the R expression above it, on z-scores; HC is indexed from zero in
// cluster order.
TEST(ClusterStatistics, AgreeWithRsOnAFixturePartition) {
    const auto [in, clusters] = Fixture(true);
    const cluster::ClusterMeasures m = cluster::MeasureClusters(in, clusters);
    // wss <- sum(sapply(1:3, function(i) sum(scale(z[g==i,,drop=FALSE], scale=FALSE)^2)))
    // 100*(1 - wss/(ncol(z)*(nrow(z)-1)))
    EXPECT_NEAR(100 * m.EESS, 91.3703196375, 1e-8);
    // for (i in 1:3) { gi <- z[g==i,,drop=FALSE]; mean(dist(gi)^2)/ncol(gi) }
    EXPECT_NEAR(m.HC[0], 0.2926986059, 1e-9);
    EXPECT_NEAR(m.HC[1], 0.0676700375, 1e-9);
    EXPECT_NEAR(m.HC[2], 0.2472079668, 1e-9);
    // cm <- t(sapply(1:3, function(i) colMeans(z[g==i,,drop=FALSE]))); d <- as.matrix(dist(cm))^2
    // dmin <- min(d[upper.tri(d)]); W <- wss/nrow(z); (dmin-W)/max(dmin,W)
    EXPECT_NEAR(m.XBmod, 0.9340156086, 1e-9);

    // The unstandardized fixture is checked for EESS only, against the raw R total in the comment.
    const auto [raw, rawClusters] = Fixture(false);
    // wr <- sum(sapply(1:3, function(i) sum(scale(x[g==i,,drop=FALSE], scale=FALSE)^2)))
    // 100*(1 - wr/((nrow(x)-1)*sum(apply(x,2,var))))
    EXPECT_NEAR(100 * cluster::MeasureClusters(raw, rawClusters).EESS, 94.3702612272, 1e-8);
}

// One variable, clusters {1, 3}, {2, 2} and {7}; TSS 4 is (5 − 1) × 1².
TEST(ClusterStatistics, SingletonsAndIdenticalCentres) {
    ClusterInputs in;
    in.N = 5;
    in.Mean = {0};
    in.SD = {1};
    in.TSS = 4;
    std::vector<ClusterRow> clusters = cluster::ResetClusterAccumulators(3, 1);
    for (const auto& [c, x] : std::vector<std::pair<int, double>>{{0, 1}, {0, 3}, {1, 2}, {1, 2}, {2, 7}}) {
        ++clusters[static_cast<std::size_t>(c)].Size;
        clusters[static_cast<std::size_t>(c)].Variables[0].Add(x);
    }
    const cluster::ClusterMeasures m = cluster::MeasureClusters(in, clusters);
    EXPECT_EQ(m.HC[2], 0.0);  // one case
    EXPECT_EQ(m.HC[1], 0.0);  // two equal cases
    // The means of clusters 1 and 2 are both 2: dmin 0, so XBmod = -W / W.
    EXPECT_EQ(m.Dmin, 0.0);
    // W is positive because cluster 0 spreads, so (0 − W) / max(0, W) comes out as exactly −1.
    EXPECT_EQ(m.XBmod, -1.0);
}

// Only the sizes are set, 3 and 1. The first level's 75 is 3 of the 4 cases; the other three
// levels reach 100.
TEST(ClusterStatistics, HomogeneityLevelsCountClustersStrictlyBelowEachThreshold) {
    std::vector<ClusterRow> clusters = cluster::ResetClusterAccumulators(2, 1);
    clusters[0].Size = 3;
    clusters[1].Size = 1;
    const std::array<double, 4> p = cluster::HomogeneityPercentages(clusters, {0.0950, 0.0952});
    EXPECT_EQ(p, (std::array<double, 4>{75, 100, 100, 100}));
}

// Unstandardized values near zero or near a whole number snap to it, while 2.5 stays. Standardized
// values map back as Mean + SD × z: 10 + 2 × 1.5 = 13.
TEST(ClusterStatistics, UnstandardizedValuesSnapNearZeroAndWholeNumbers) {
    ClusterInputs in;
    in.Standardize = false;
    in.Mean = {0};
    in.SD = {1};
    EXPECT_EQ(cluster::UnstandardizeValue(in, 0, 0.00009), 0.0);
    EXPECT_EQ(cluster::UnstandardizeValue(in, 0, 2.000004), 2.0);
    EXPECT_EQ(cluster::UnstandardizeValue(in, 0, 2.5), 2.5);
    in.Standardize = true;
    in.Mean = {10};
    in.SD = {2};
    EXPECT_EQ(cluster::UnstandardizeValue(in, 0, 1.5), 13.0);
}

// The statistics of a solution as the report shows them, with the tables in blocks of ten
// variables.
TEST(ClusterStatistics, ReportTablesComeInBlocksOfTenVariables) {
    test::TestTable t({});
    ClusterInputs in;
    in.N = 4;
    in.Standardize = true;
    in.Prefix = "CL";
    // With four cases, N − 1 = 3 for each of the 25 z-scored variables.
    in.TSS = 25 * 3;
    std::vector<ClusterRow> clusters = cluster::ResetClusterAccumulators(2, 25);
    // In every variable cluster 0 has −1 and −0.5 and cluster 1 has 0.5 and 1. The means are −0.75
    // and 0.75, and the two cases are 0.5 apart. So HC = 25 × 0.25 / 25 = 0.25.
    for (int j = 0; j < 25; ++j) {
        in.Mean.push_back(0);
        in.SD.push_back(1);
        in.Abbreviations.push_back("v" + std::to_string(j + 1));
        for (const auto& [c, x] : std::vector<std::pair<int, double>>{{0, -1}, {0, -0.5}, {1, 0.5}, {1, 1}}) {
            clusters[static_cast<std::size_t>(c)].Variables[static_cast<std::size_t>(j)].Add(x);
        }
    }
    clusters[0].Size = clusters[1].Size = 2;
    const test::Lines report = t.Report([&] { cluster::WriteClusterStatistics(t.Program(), in, clusters); });
    std::vector<std::string> headers;
    for (const std::string& line : report) {
        if (line.starts_with("Cluster\t")) headers.push_back(line);
    }
    // Three tables, each split into blocks of 10, 10 and 5 variables, give nine header lines. The
    // ninth adds the HC column that the third lacks.
    ASSERT_EQ(headers.size(), 9U);
    EXPECT_TRUE(headers[0].starts_with("Cluster\tv1\tv2\t"));
    EXPECT_TRUE(headers[0].ends_with("\tv10\tCLsize"));
    EXPECT_TRUE(headers[1].starts_with("Cluster\tv11\t"));
    EXPECT_EQ(headers[2], "Cluster\tv21\tv22\tv23\tv24\tv25\tCLsize");
    EXPECT_EQ(headers[8], "Cluster\tv21\tv22\tv23\tv24\tv25\tCLsize\tHC");
    EXPECT_TRUE(test::Has(report, "CL1\t-0.750\t-0.750\t-0.750\t-0.750\t-0.750\t2"));
    // Cluster 2's mean cells read H rather than 0.750 on the row that ends with its size 2 and HC
    // 0.25.
    EXPECT_TRUE(test::Has(report, "CL2\tH\tH\tH\tH\tH\t2\t0.25"));
}

// Marks follow the printed value's limits: 0.1459 earns two stars though it prints as 0.146, while
// exactly 0.146 earns one. A same-cluster pair of 0.1 stays unmarked where it would earn two.
TEST(CentroidDistances, MarkClosePairsJustBelowTheNotationsLimits) {
    struct Case {
        double d;
        bool same;
        const char* cell;
    };
    const Case cases[] = {{0.1459, false, "0.146**"}, {0.146, false, "0.146*"}, {0.4959, false, "0.496*"},
                          {0.496, false, "0.496"},    {0, true, "0.000"},       {0.1, true, "0.100"}};
    for (const Case& c : cases) EXPECT_EQ(cluster::CentroidDistanceCell(c.d, c.same), c.cell) << c.d;
}

// x <- cbind(a=c(1,2,4,5), b=c(2,1,3,6)); cl <- c(1,1,2,2)
// zt <- (x - mean(colMeans(x))) / sqrt(mean(apply(x, 2, var)))
// ctt <- apply(zt, 2, function(v) tapply(v, cl, mean)); dist(ctt)^2 / 2 gives 2.25
TEST(CentroidDistances, AreTheAsedOfTheZtMeansForRawValues) {
    // Columns a = 1, 2, 4, 5 and b = 2, 1, 3, 6 both have mean 3, with variances 10/3 and 14/3, so
    // VarT = 4 and SDt = 2. Centroid means 1.5 and 4.5 become −0.75 and 0.75. Each variable
    // differs by 1.5, and (2.25 + 2.25) / 2 = 2.25.
    ClusterInputs in;
    in.N = 4;
    in.Mean = {3, 3};
    in.SD = {std::sqrt(10.0 / 3), std::sqrt(14.0 / 3)};
    in.Mt = 3;
    in.VarT = 4;
    in.SDt = 2;
    std::vector<ClusterRow> clusters = cluster::ResetClusterAccumulators(2, 2);
    for (const auto& [c, a, b] : std::vector<std::tuple<int, double, double>>{{0, 1, 2}, {0, 2, 1}, {1, 4, 3}, {1, 5, 6}}) {
        ClusterRow& row = clusters[static_cast<std::size_t>(c)];
        ++row.Size;
        row.Variables[0].Add(a);
        row.Variables[1].Add(b);
    }
    EXPECT_NEAR(cluster::CentroidAsed(in, clusters, 0, 1), 2.25, 1e-12);
    // A cluster against itself gives 0.
    EXPECT_EQ(cluster::CentroidAsed(in, clusters, 1, 1), 0);
}

// Clusters 1..k on one standardized variable, cluster i at mean i / 10; cluster 5 empty.
test::Lines CentroidTable(int k) {
    test::TestTable t({});
    ClusterInputs in;
    in.N = k - 1;
    in.Standardize = true;
    in.Prefix = "CL";
    in.TSS = k;
    in.Mean = {0};
    in.SD = {1};
    in.Abbreviations = {"v"};
    std::vector<ClusterRow> clusters = cluster::ResetClusterAccumulators(k, 1);
    for (int i = 0; i < k; ++i) {
        // Index 4 is CL5, left at size 0 with no values.
        if (i == 4) continue;
        clusters[static_cast<std::size_t>(i)].Size = 1;
        clusters[static_cast<std::size_t>(i)].Variables[0].Add((i + 1) / 10.0);
    }
    const test::Lines report = t.Report([&] { cluster::WriteModelBasedStatistics(t.Program(), in, clusters); });
    return test::From(report, "TABLE OF PAIRWISE CLUSTER CENTROID DIFFERENCES", 100);
}

// With 12 clusters the column header sits at index 2, then one row per non-empty cluster. CL1 is
// at 3, CL4 at 6 and CL6 at 7 because CL5 has no row. The eleven rows end before the notation line
// at 14.
TEST(CentroidDistances, ComeInOneBlockUpTo12ClustersAndInTwoFrom13) {
    const test::Lines twelve = CentroidTable(12);
    ASSERT_GE(twelve.size(), 15U);
    EXPECT_EQ(twelve[2], "Cluster\tCL1\tCL2\tCL3\tCL4\tCL5\tCL6\tCL7\tCL8\tCL9\tCL10\tCL11\tCL12");
    // The empty cluster keeps its column and has no row; (0.1 - 0.4)^2 = 0.09 and (0.1 - 0.8)^2 = 0.49.
    EXPECT_TRUE(twelve[3].starts_with("CL1\t0.000\t0.010**\t0.040**\t0.090**\t---\t")) << twelve[3];
    EXPECT_EQ(twelve[7], "CL6\t0.250*\t0.160*\t0.090**\t0.040**\t---\t0.000\t0.010**\t0.040**\t0.090**\t0.160*\t0.250*"
                         "\t0.360*");
    EXPECT_TRUE(twelve[6].starts_with("CL4\t")) << twelve[6];
    EXPECT_EQ(twelve[14], "Notation: *: d < 0.50; **: d < 0.15");

    // With 13 clusters the columns split into a block of 6 and a block of 7, each with its own
    // header.
    const test::Lines thirteen = CentroidTable(13);
    std::vector<std::string> headers;
    for (const std::string& line : thirteen) {
        if (line.starts_with("Cluster\t")) headers.push_back(line);
    }
    ASSERT_EQ(headers.size(), 2U);
    EXPECT_EQ(headers[0], "Cluster\tCL1\tCL2\tCL3\tCL4\tCL5\tCL6");
    EXPECT_EQ(headers[1], "Cluster\tCL7\tCL8\tCL9\tCL10\tCL11\tCL12\tCL13");
    EXPECT_EQ(std::count(thirteen.begin(), thirteen.end(), ""), 1) << "before the second block";
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
