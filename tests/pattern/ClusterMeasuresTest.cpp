// The cluster quality measures and the cluster-statistics report, checked against R.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "io/FileIo.hpp"
#include "pattern/ClusterFixtures.hpp"
#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/cluster/ClusterReport.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::pattern {
namespace {

using tesmora::test::From;
using tesmora::test::Has;
using tesmora::test::HasStart;
using tesmora::test::Lines;
using test::ClusterSetUp;

// The twelve cases with a copy of case 5 as case 13, in three clusters:
// x13 <- rbind(x, x[5, ]); cl <- c(1, 1, 2, 3, 1, 2, 3, 1, 2, 2, 3, 3, 1); w <- c(1, 2, 1) / 4
std::vector<std::vector<double>> ThirteenCases() {
    // Starts from the shared twelve cases and appends a copy of case 5, so case 13 repeats a
    // pattern; the set-up folds the two into one object, which is why ThreeClusters lists twelve
    // objects while the measures count 13 cases.
    std::vector<std::vector<double>> rows = test::TwelveCases();
    rows.push_back(rows[4]);
    return rows;
}
// By object: case 13 is object 5.
const std::vector<int> ThreeClusters{1, 1, 2, 3, 1, 2, 3, 1, 2, 2, 3, 3};

// A solution with its measures as a clustering run computes them.
struct Solution {
    // Declared first so it is built before the constructor body, which reads its objects, metric
    // and distances.
    ClusterSetUp SetUp;
    // One cluster number per object, not per case, counted from 1.
    std::vector<int> ClusterOf;
    ClusterTable Clusters;
    ClusterQuality Quality;
    // Pooled within-cluster sum of squares over all clusters and variables; the report and the
    // Xie-Beni index take it as given.
    double WithinSS = 0;

    // Always fuses by Average, so the metric's Median factor stays 1 and the distances are the
    // plain weighted ones that the R comments reproduce.
    Solution(const std::vector<std::vector<double>>& rows, std::vector<int> clusterOf, bool standardize,
             DistanceType type = DistanceType::Ased, std::vector<double> weights = test::RawWeights)
        : SetUp(rows, standardize, type, FusionMethod::Average, std::move(weights)), ClusterOf(std::move(clusterOf)) {
        // The cluster count is the largest number used: 3 for ThreeClusters, 10 for the
        // ten-cluster split further below.
        const int K = *std::max_element(ClusterOf.begin(), ClusterOf.end());
        Clusters = ComputeClusterSummaries(SetUp.Objects, ClusterOf, K);
        for (const ClusterRow& row : Clusters) {
            // (Size - 1) times a cluster's variance gives back its sum of squared deviations for
            // that variable; for example, a cluster of 5 cases with variance 0.5 adds 2.
            for (const double variance : row.Variance) WithinSS += (row.Size - 1) * variance;
        }
        // Fills Quality in place; the overall mean and sd of the object distances are passed in,
        // and an sd of 0 gives a Pointbis of 0, as the degenerate test checks.
        ComputeHomogeneity(Clusters, SetUp.Objects, ClusterOf, SetUp.Metric,
                           {SetUp.Distances.MeanD, SetUp.Distances.SdD}, Quality);
        // The last argument is what comes back when the total error is 0, as checked below with
        // 55.5.
        Quality.EESS = ExplainedErrorPercent(SetUp.Variables.TotalESS, WithinSS, 100);
    }
};

// xs <- scale(x13) (or x13 unstandardized); d <- dist(sweep(xs, 2, sqrt(w), "*"))^2; dm <- as.matrix(d)
// HC: sapply(1:3, function(k) { i <- which(cl == k); mean(dm[i, i][upper.tri(dm[i, i])]) }),
// HCmean: sum(table(cl) * HC) / 13; Pointbis: fpc::cluster.stats(d, cl)$pearsongamma;
// SilCoef: cen <- t(sapply(1:3, function(k) colMeans(xs[cl == k, ]))); dc <- sapply(1:3, function(k)
//   colSums(w * (t(xs) - cen[k, ])^2)); a <- dc[cbind(1:13, cl)]; b <- sapply(1:13, function(i)
//   min(dc[i, -cl[i]])); mean((b - a) / pmax(a, b));
// EESS%: 100 * sum(SSB_v) / sum(SST_v) of summary(aov(xs[, v] ~ factor(cl)));
// XBmod: W <- (sum(SST) - sum(SSB)) / 13; Dmin <- 3 * min of the weighted squared distances of
//   the rows of cen; (Dmin - W) / max(Dmin, W)
// Pearson: r of the rows of scale(x13) by cov.wt(..., wt = w, cor = TRUE); HC the mean r within a
//   cluster; Pointbis fpc::cluster.stats(as.dist(1 - r), cl)$pearsongamma
TEST(ClusterMeasures, HomogeneityPointbisSilhouetteEessAndXieBeniAgreeWithR) {
    // Expected values per set-up, taken from the R expressions above.
    struct Case {
        bool Standardize;
        DistanceType Type;
        std::vector<double> HC;
        double HCmean, Pointbis, SilCoef, EESS, XBmod;
    };
    // The Pearson row shares SilCoef, EESS and XBmod with the standardized ASED row, so those
    // three do not depend on the distance type here; HC and Pointbis differ because HC averages
    // correlations.
    const Case cases[] = {
        {true,
         DistanceType::Ased,
         {0.578718093141614, 0.651771935201647, 2.59704259668929},
         1.22221912255937,
         0.323586955329427,
         0.521427821516788,
         41.5246177870847,
         -0.480565076396374},
        {false,
         DistanceType::Ased,
         {2.348785, 2.4099, 10.5314583333333},
         4.88533525641026,
         0.327688699538576,
         0.532633824072848,
         42.9889980911647,
         -0.369490166072309},
        {true,
         DistanceType::Pearson,
         {-0.231665427924686, -0.139504626181747, -0.201089725046462},
         -0.193900349579713,
         -0.106832108904822,
         0.521427821516788,
         41.5246177870847,
         -0.480565076396374},
    };
    for (const Case& c : cases) {
        // Names the standardize flag and the type's integer value, so a failure shows which case
        // broke.
        SCOPED_TRACE(std::to_string(c.Standardize) + " " + std::to_string(static_cast<int>(c.Type)));
        Solution s(ThirteenCases(), ThreeClusters, c.Standardize, c.Type);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(s.Clusters[k].HC, c.HC[k], 1e-12);
        EXPECT_NEAR(s.Quality.HCmean, c.HCmean, 1e-12);
        // HCmin and HCmax are the extremes of the per-cluster HC values, so they are checked
        // against the expected HC list itself.
        EXPECT_NEAR(s.Quality.HCmin, *std::min_element(c.HC.begin(), c.HC.end()), 1e-12);
        EXPECT_NEAR(s.Quality.HCmax, *std::max_element(c.HC.begin(), c.HC.end()), 1e-12);
        EXPECT_NEAR(s.Quality.Pointbis, c.Pointbis, 1e-12);
        // The silhouette and the modified Xie-Beni index are computed on call, not kept in
        // Quality; 13 counts every case, the duplicate included.
        EXPECT_NEAR(ComputeSilhouette(s.Clusters, s.SetUp.Objects, s.ClusterOf, s.SetUp.Metric), c.SilCoef, 1e-12);
        // A percentage, so it gets a looser tolerance than the plain coefficients.
        EXPECT_NEAR(s.Quality.EESS, c.EESS, 1e-10);
        EXPECT_NEAR(ModifiedXieBeni(s.Clusters, s.SetUp.Metric, s.WithinSS, 13), c.XBmod, 1e-12);
    }
}

// for (v in 1:3) summary(aov(x13[, v] ~ factor(cl)))[[1]]: F and p in row 1, eta-square SSB / (SSB + SSW)
TEST(ClusterMeasures, AnalysisOfVarianceOfEachVariableAgreesWithR) {
    // Rows are the three variables; columns are F, p and eta-square.
    const double expected[3][3] = {{0.255042748615514, 0.779774008837647, 0.04853295411968},
                                   {14.5344654300551, 0.00109860701150615, 0.744042138347581},
                                   {4.14349986122339, 0.0488976185740617, 0.453163441145281}};
    // Both modes expect the same numbers, because a one-way ANOVA's F, p and eta-square do not
    // change when a variable is shifted and scaled.
    for (const bool standardize : {true, false}) {
        Solution s(ThirteenCases(), ThreeClusters, standardize);
        // 13 cases in 3 groups leave the 10 error degrees of freedom of R's aov, so the duplicated
        // case must count twice.
        const std::vector<VariableAnova> anova = ClusterAnova(s.Clusters, s.SetUp.Variables, 13);
        for (std::size_t v = 0; v < 3; ++v) {
            SCOPED_TRACE(v);
            EXPECT_NEAR(anova[v].F, expected[v][0], 1e-10);
            // p is checked only to 1e-7, a looser bound than F.
            EXPECT_NEAR(anova[v].P, expected[v][1], 1e-7);
            EXPECT_NEAR(anova[v].EtaSquare, expected[v][2], 1e-12);
        }
    }
}

TEST(ClusterMeasures, SmallAndDegenerateSolutions) {
    // Cases 1 and 2 share a pattern; cases 3 and 4 are alone.
    const std::vector<std::vector<double>> rows{{1, 2, 3}, {1, 2, 3}, {5, 1, 0}, {2, 8, 1}};
    // An identical pair gives HC 0 under ASED, where it is a distance, and 1 under Pearson, where
    // HC is a mean correlation.
    for (const DistanceType type : {DistanceType::Ased, DistanceType::Pearson}) {
        const double expected = type == DistanceType::Ased ? 0 : 1;
        // Four cases give three objects, so clusterOf has three entries; cluster 1 holds the
        // object of cases 1 and 2, and Size counts its cases.
        Solution s(rows, {1, 2, 3}, true, type);
        ASSERT_EQ(s.SetUp.Objects.Count(), 3);
        EXPECT_EQ(s.Clusters[0].Size, 2);
        for (const ClusterRow& row : s.Clusters) EXPECT_EQ(row.HC, expected) << "an identical pair and single cases";
        EXPECT_EQ(s.Quality.HCmean, expected);
    }
    // Three cases at equal distances: sdD is 0, and so is Pointbis.
    Solution equal({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 1, 2}, false, DistanceType::Ased, {1, 1, 1});
    // The three unit profiles are pairwise equally far apart, so every distance equals the mean
    // and the spread is exactly 0.
    EXPECT_EQ(equal.SetUp.Distances.SdD, 0);
    EXPECT_EQ(equal.Quality.Pointbis, 0);
    // Every case alone: no pair within a cluster.
    Solution alone({{1, 0, 0}, {0, 2, 0}, {0, 0, 4}}, {1, 2, 3}, false, DistanceType::Ased, {1, 1, 1});
    // No cluster has two objects, so with no within-cluster pair Pointbis is 0.
    EXPECT_EQ(alone.Quality.Pointbis, 0);
    // One cluster: no other cluster's mean is near, so every s is 1, whatever the distances' size.
    Solution one(ThirteenCases(), std::vector<int>(12, 1), true);
    EXPECT_EQ(ComputeSilhouette(one.Clusters, one.SetUp.Objects, one.ClusterOf, one.SetUp.Metric), 1);
    // With a WithinSS of 0 and no second centre, the index gives 1.
    EXPECT_EQ(ModifiedXieBeni(one.Clusters, one.SetUp.Metric, 0, 13), 1);
    EXPECT_EQ(ExplainedErrorPercent(0, 0, 55.5), 55.5) << "no total error keeps the last value";
}

// Decimals, value and the expected cell text of an 8-wide cell.
TEST(ClusterMeasures, ClusterCellsCutNearWholeNumbers) {
    struct Case {
        int Decimals;
        double Value;
        const char* Text;
    };
    // Per these cases, with 0 decimals a value very near a whole number prints bare (-2.000004
    // gives -2), but 2.99999 is not near enough and gets 3.000; with 8 the same whole values keep
    // three decimals. 0.05 keeps four decimals and 1234.56 one. 1e8 does not fit in 8 and gives
    // the too-big mark.
    const Case cases[] = {
        {8, -3, "-3.000"},  {0, -3, "-3"},         {0, -2.000004, "-2"}, {8, 3.000004, "3.000"}, {0, 2.09, "2.090"},
        {8, 1e8, "TooBig"}, {0, 0.000000005, "0"}, {8, 0.05, "0.0500"},  {8, 1234.56, "1234.6"}, {0, 2.99999, "3.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Decimals) + " " + std::to_string(c.Value));
        EXPECT_EQ(ClusterCellText(8, c.Decimals, c.Value, true), c.Text);
    }
    // The last argument picks the language; false gives the other language's too-big text.
    EXPECT_EQ(ClusterCellText(8, 8, 1e8, false), "TúlNagy");
}

// A table with three one-row variables whose names match the context's names a, b and c.
struct ReportTable : tesmora::test::TestTable {
    explicit ReportTable(bool english) : TestTable({{"a", {"1"}}, {"b", {"1"}}, {"c", {"1"}}}, english) {}
    // Builds the report context from the solution, with variable numbers 1-3 and the names, and
    // captures the printed lines; lowest 2 leaves out the unstandardized means, while 3 prints
    // them.
    Lines Write(Solution& s, ClusterStatisticsMode mode, int lowest) {
        const ClusterReportContext context{s.SetUp.Objects, s.SetUp.Variables, s.SetUp.Metric,
                                           {1, 2, 3},       {"a", "b", "c"},   lowest};
        return Report(
            [&] { WriteClusterStatistics(Program(), context, mode, s.Clusters, s.ClusterOf, s.Quality, s.WithinSS); });
    }
};

using test::Padded;

TEST(ClusterReport, TitlesAndUnderlinesOfBothModesAndLanguages) {
    struct Case {
        ClusterStatisticsMode Mode;
        bool English;
        bool TenClusters;
        std::size_t Underscores;
        const char* Title;
    };
    using enum ClusterStatisticsMode;
    // Underscore counts are fixed expectations per mode and language, and they differ between the
    // titles.
    const Case cases[] = {
        {Hierarchy, true, false, 35, "CLUSTER STATISTICS FOR 3 CLUSTERS"},
        {Hierarchy, false, false, 36, "KLASZTERSTATISZTIKÁK 3 KLASZTERRE"},
        {Relocation, true, false, 43, "K-MEANS CLUSTER STATISTICS FOR 3 CLUSTERS"},
        {Relocation, false, false, 42, "VÉGSŐ KLASZTERSTATISZTIKÁK 3 KLASZTERRE"},
        {Hierarchy, true, true, 36, "CLUSTER STATISTICS FOR 10 CLUSTERS"},
        {Relocation, false, true, 43, "VÉGSŐ KLASZTERSTATISZTIKÁK 10 KLASZTERRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        // The ten-cluster split gives objects 10-12 one cluster, so K is 10 and the title's number
        // has two digits.
        Solution s(ThirteenCases(),
                   c.TenClusters ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10} : ThreeClusters, true);
        ReportTable t(c.English);
        const Lines report = t.Write(s, c.Mode, 2);
        // The first underline and the title line that follows it.
        EXPECT_EQ(From(report, "_", 2), (Lines{std::string(c.Underscores, '_'), c.Title}));
        // The EESS summary line appears only in Relocation mode.
        EXPECT_EQ(HasStart(report, c.English ? "EESS%\tPointbis" : "EESS%\tPontbisz"), c.Mode == Relocation)
            << "the summary of a relocated solution";
        EXPECT_FALSE(HasStart(report, c.English ? "UNSTANDARDIZED MEANS" : "NEM STANDARDIZÁLT")) << "above the lowest";
    }
}

TEST(ClusterReport, TheBlockOfAStandardizedSolutionInEnglish) {
    Solution s(ThirteenCases(), ThreeClusters, true);
    ReportTable t(true);
    // Relocation with lowest 3, so both the summary and the unstandardized means appear.
    const Lines report = t.Write(s, ClusterStatisticsMode::Relocation, 3);
    // aggregate(x13, list(cl), mean / sd / min / max): cluster 1 3.504 3.222 2.8; 1.757350 0.714472
    // 0.767040; 2 2.09 1.83; 6.02 3.9 3.98
    EXPECT_EQ(From(report, "CLUSTER 1", 6),
              (Lines{"CLUSTER 1\t\tSize=5\tHomogeneity Coefficient: HC = 0.58", "Variab: \ta\tb\tc",
                     "Mean: \t3.504\t3.222\t2.800", "SD: \t1.757\t0.714\t0.767", "Min: \t2\t2.090\t1.830",
                     "Max: \t6.020\t3.900\t3.980"}));
    EXPECT_TRUE(
        Has(report, "The Homogeneity Coefficient (HC) is the average of the pairwise distances within a cluster."));
    // F has two decimals, p four and eta-square three: 0.255 prints as 0.26, 0.7798 as 0.7798 and
    // 0.0485 as 0.049.
    EXPECT_EQ(
        From(report, "Comparison of cluster means by ANOVA", 5),
        (Lines{"Comparison of cluster means by ANOVA and variance proportions of input variables explained by the "
               "cluster code variable",
               "Index\tVariable      \tanova_F\tp-value\tEta-square", " 1\t" + Padded("a") + "\t0.26\t0.7798\t0.049",
               " 2\t" + Padded("b") + "\t14.53\t0.0011\t0.744", " 3\t" + Padded("c") + "\t4.14\t0.0489\t0.453"}));
    // The standardized ASED measures from the first test, rounded; min_max joins HCmin 0.58 and
    // HCmax 2.60.
    EXPECT_EQ(From(report, "EESS%", 2), (Lines{"EESS%\tPointbis\tXBmod\tSilCoef\tHCmean\t min_max  ",
                                               "41.52\t0.324\t-0.481\t0.521\t1.222\t0.58_2.60"}));
    // aggregate(scale(x13), list(cl), mean): -0.259 -0.981 -0.818 / 0.095 0.242 0.491 / 0.229 0.985 0.532
    EXPECT_EQ(From(report, "STANDARDIZED MEANS", 6),
              (Lines{"STANDARDIZED MEANS", "Cluster\ta\tb\tc\tCLsize", "CL1\t-0.259\t-0.981\t-0.818\t5",
                     "CL2\t 0.095\t 0.242\t 0.491\t4", "CL3\t 0.229\t 0.985\t 0.532\t4", ""}));
    // The marks follow the standardized means in the block above; the last column is each
    // cluster's HC rounded to two decimals.
    EXPECT_EQ(From(report, "PATTERN OF STANDARDIZED MEANS", 6),
              (Lines{"PATTERN OF STANDARDIZED MEANS (H = High, L = Low)", "Cluster\ta\tb\tc\tCLsize\tHC",
                     "CL1\t.\tL\tL\t5\t0.58", "CL2\t.\t.\t(H)\t4\t0.65", "CL3\t.\tH\t(H)\t4\t2.60", ""}));
    // The ninth line of the notations block sums up HCmean with its extremes.
    EXPECT_EQ(From(report, "Notations:", 9).back(),
              "Weighted mean of cluster Homogeneity Coefficients: HCmean = 1.222 (min = 0.58; max = 2.60)");
    // The third line of the unstandardized block holds cluster 1's raw means, as in the cluster 1
    // block above.
    EXPECT_EQ(From(report, "UNSTANDARDIZED MEANS", 3)[2], "CL1\t3.504\t3.222\t2.800\t5");
}

TEST(ClusterReport, UnstandardizedPearsonAndOneClusterVariants) {
    // Unstandardized, in Hungarian: HCstan with VarT, the Zt means and the standardized HC line.
    // VarT <- sum(c(1, 2, 1) * apply(x13, 2, var)) / 4 = 4.176400641; Mt 4.545384615;
    // (aggregate(x13, list(cl), mean)[, -1] - Mt) / sqrt(VarT): -0.510 -0.648 -0.854 in cluster 1
    Solution raw(ThirteenCases(), ThreeClusters, false);
    ReportTable hungarian(false);
    Lines report = hungarian.Write(raw, ClusterStatisticsMode::Hierarchy, 3);
    // Unstandardized, so HC is also shown divided by VarT: 2.348785 / 4.176400641 = 0.562, printed
    // 0.56.
    EXPECT_EQ(From(report, "Klaszter1\t", 1)[0],
              "Klaszter1\tKlaszterkód: 1\t\tGyak=5\tHomogenitási együttható: HCstan = 0.56");
    EXPECT_TRUE(
        Has(report, "Zt-STANDARDIZÁLT ÁTLAGOK (standardizálás a változók összátlaga és együttes szórása alapján)"));
    EXPECT_TRUE(Has(report, "KL1\t-0.510\t-0.648\t-0.854\t5"));
    EXPECT_TRUE(Has(report, "Klaszter\ta\tb\tc\tKLgyak\tHC\tHCstan"));
    // 4.885335 / 4.176400641 = 1.170; the max is 10.531458 / 4.176400641 = 2.52.
    EXPECT_TRUE(Has(report, "Standardizált HC-mutatók: HCátlagS = 1.170 (min = 0.56; max = 2.52)"));
    EXPECT_TRUE(Has(report,
                    "Változónként klaszterátlagok összehasonlítása VA-val és a klaszterkód változó által "
                    "megmagyarázott varianciaarány"));
    EXPECT_TRUE(Has(report, "Index\tVáltozó      \tVA_F\tp-érték\tEta-négyzet"));
    EXPECT_TRUE(Has(report, "A homogenitási együttható (HC) a klaszterbeli páronkénti távolságok átlaga."));

    Solution pearson(ThirteenCases(), ThreeClusters, true, DistanceType::Pearson);
    ReportTable english(true);
    // Pearson in Relocation mode with lowest 2.
    report = english.Write(pearson, ClusterStatisticsMode::Relocation, 2);
    EXPECT_TRUE(
        Has(report, "The Homogeneity Coefficient (HC) is the average of the pairwise similarities within a cluster."));
    EXPECT_FALSE(HasStart(report, "Comparison of cluster means")) << "no ANOVA with the Pearson type";
    EXPECT_FALSE(HasStart(report, "EESS%")) << "the summary belongs to the ASED type";

    Solution one(ThirteenCases(), std::vector<int>(12, 1), true);
    // One cluster, lowest 1.
    report = english.Write(one, ClusterStatisticsMode::Hierarchy, 1);
    EXPECT_FALSE(HasStart(report, "Comparison of cluster means")) << "no ANOVA for one cluster";
    EXPECT_FALSE(Has(report, "Notations:"));
    // The legend of the pattern marks is still printed for one cluster.
    EXPECT_TRUE(Has(report, "Simple appearance:  0.675 <= |z| <= 1.000  (p: 16-25%)"));
}

TEST(ClusterReport, AVariableWithoutVarianceShowsZeroMeansAndACompleteSplit) {
    // A fourth variable that never changes: its Zt means are 0 with the fill mark, F 999 and eta-square 1.
    std::vector<std::vector<double>> rows = ThirteenCases();
    // A constant fourth variable, 7 in every case.
    for (std::vector<double>& row : rows) row.push_back(7);
    // The fourth variable gets a weight too, so it enters VarT and Mt, as the R line below shows.
    Solution s(rows, ThreeClusters, false, DistanceType::Ased, {1, 2, 1, 1});
    tesmora::test::TestTable t({{"a", {"1"}}, {"b", {"1"}}, {"c", {"1"}}, {"d", {"1"}}});
    const ClusterReportContext context{s.SetUp.Objects, s.SetUp.Variables,    s.SetUp.Metric,
                                       {1, 2, 3, 4},    {"a", "b", "c", "d"}, 3};
    const Lines report = t.Report([&] {
        WriteClusterStatistics(t.Program(), context, ClusterStatisticsMode::Hierarchy, s.Clusters, s.ClusterOf,
                               s.Quality, s.WithinSS);
    });
    // The ANOVA line of variable 4.
    const std::string line = From(report, " 4\t", 1)[0];
    // With no variance at all, F prints as 999.00 and eta-square as 1.000.
    EXPECT_TRUE(line.starts_with(" 4\t" + Padded("d") + "\t999.00\t")) << line;
    EXPECT_TRUE(line.ends_with("\t1.000")) << line;
    // x4 <- cbind(x13, 7); Mt <- mean(colMeans(x4)) 5.159038462;
    // VarT <- sum(c(1, 2, 1, 1) * apply(x4, 2, var)) / 5 = 3.341120513;
    // (aggregate(x4, list(cl), mean)[, -1] - Mt) / sqrt(VarT): -0.905 -1.060 -1.291 (1.007 for d,
    // shown as 0); HCstan 2.348785 / VarT = 0.703
    EXPECT_TRUE(Has(report, "CL1\t-0.905\t-1.060\t-1.291\t 0.000\t5"));
    // The constant variable adds no distance, so raw HC stays 2.348785, shown 2.35, and HCstan is
    // 2.348785 / 3.341120513 = 0.703, shown 0.70.
    EXPECT_TRUE(Has(report, "CL1\tL\tL+\tL+\t.\t5\t2.35\t0.70"));
}

TEST(ClusterReport, AnHtmlReportKeepsTheTextCellsAndEscapesNames) {
    Solution s(ThirteenCases(), ThreeClusters, true);
    tesmora::test::TestTable t({{"a", {"1"}}, {"b", {"1"}}, {"c", {"1"}}});
    // Switches the frame to HTML, so the report goes to the file at ReportPath.
    t.Frame().OutputFormat = run::ReportFormat::Html;
    const ClusterReportContext context{s.SetUp.Objects, s.SetUp.Variables, s.SetUp.Metric, {1, 2, 3},
                                       {"a<b>", "b", "c"}, 3};
    t.Report([&] {
        WriteClusterStatistics(t.Program(), context, ClusterStatisticsMode::Hierarchy, s.Clusters, s.ClusterOf,
                               s.Quality, s.WithinSS);
    });
    // An empty page if the file cannot be read, so the finds below fail.
    const std::string page = io::ReadFileBytes(t.Frame().ReportPath).value_or("");
    // Text cells carry the values without the padding blanks of number cells.
    EXPECT_NE(page.find("<TR><TD>Mean: </TD><TD ALIGN=\"right\">3.504</TD><TD ALIGN=\"right\">3.222</TD><TD ALIGN=\"right\">2.800</TD></TR>"), std::string::npos)
        << "cells without the blanks of the HTML number cells";
    EXPECT_NE(page.find("<TD>a&lt;b&gt;</TD>"), std::string::npos);
    // The raw tag appears nowhere, so the name is escaped in every place it is written.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

}  // namespace
}  // namespace tesmora::pattern
