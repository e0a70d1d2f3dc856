// The settings of the k-centres page, the script KCA.r written from them and the silhouettes the
// program computes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/cluster/KCentresClustering.hpp"
#include "rbridge/cluster/Silhouettes.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using Lines = std::vector<std::string>;

// Checks the k-centres analysis from three sides: KcaScript turns a KcaSettings value and a case
// count into R lines; ReadKcaSettings reads the dialog fields of a started program; and the C++
// silhouette widths are compared with values from R's cluster package. The script tests search
// those lines with MentionsText for fragments that must appear and fragments that must not.
// MentionsText matches substrings, so a fragment passes if any line contains it anywhere. Only the
// settings test needs a running program, and KcaPage starts a fresh one each time it is built.
bool MentionsText(const Lines& script, const std::string& text) {
    return std::any_of(script.begin(), script.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

struct KcaPage {
    // EXPECT_TRUE does not stop the test, so a failed start is recorded and the dialog checks that
    // follow fail along with it.
    KcaPage() { EXPECT_TRUE(f.Start()); }
    RAnalysisDialog& Dialog() { return f.program->Window<RAnalysisDialog>(); }
    KcaSettings Settings() { return ReadKcaSettings(*f.program); }
    test::ProgramFixture f;
};

TEST(KCentresScript, EachMethodWritesItsOwnLines) {
    struct Case {
        const char* what;
        KcaMethod method;
        bool standardize;
        Lines present, absent;
        // The default 3000 is the largest count that still gets the pairwise distance matrix and
        // the original silhouette; the last two cases use 3001, the first count without them.
        int N = 3000;  // complete cases
    };
    // k-means squares the distances (dm*dm) before the silhouette, while k-medoids keeps them
    // plain. kmeans binds its first component, the cluster vector, and pam binds its third, the
    // clustering. k-medians loads no cluster library and computes no distances or silhouette.
    const Case cases[] = {
        {"k-means", KcaMethod::Means, true,
         {"library(cluster)", "dat <- as.data.frame(scale(dat))", "dm<- dist(dat)", "dm<- dm*dm",
          "ca<- kmeans(dat,3, iter.max=25, nstart=50, \"Hartigan-Wong\")", "sil <- silhouette(ca$cluster, dm)",
          "d <- cbind(dat,ca[1])"},
         {"pam(", "kGmedian"}},
        {"k-medoids", KcaMethod::Medoids, true,
         {"library(cluster)", "dm<- dist(dat)", "ca<- pam(dat, 3, metric=\"euclidean\")", "d <- cbind(dat,ca[3])",
          "mddcentr.txt", "sildat.txt"},
         {"dm<- dm*dm", "kmeans(dat"}},
        {"k-medians, raw values", KcaMethod::Medians, false,
         {"kGmedian(dat,3, iter.max=25", "mncentr.txt", "d <- cbind(dat,ca[1])", "kcentres.R"},
         {"library(cluster)", "dist(dat)", "silhouette", "factoextra", "scale(dat)"}},
        // Above 3000 cases no distances of every pair and no original silhouette.
        {"k-means of many cases", KcaMethod::Means, true,
         {"ca<- kmeans(dat,3, iter.max=25, nstart=50, \"Hartigan-Wong\")", "d <- cbind(dat,ca[1])"},
         {"dist(dat)", "dm*dm", "silhouette", "sildat.txt"},
         3001},
        {"k-medoids of many cases", KcaMethod::Medoids, true,
         {"ca<- pam(dat, 3, metric=\"euclidean\")", "mddcentr.txt"},
         {"dist(dat)", "silhouette", "sildat.txt"},
         3001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KcaSettings s;
        s.Method = c.method;
        s.Standardize = c.standardize;
        s.PlotFinal = true;
        const Lines script = KcaScript(s, {1, c.N, true}, "source(\"kcentres.R\")");
        for (const std::string& text : c.present) EXPECT_TRUE(MentionsText(script, text)) << text;
        for (const std::string& text : c.absent) EXPECT_FALSE(MentionsText(script, text)) << text;
    }
}

TEST(KCentresScript, OptimalCountPlotIsNamedByCriterionAndGroup) {
    KcaSettings s;
    s.PlotOptimalK = true;
    s.Criterion = 4;
    s.MaxK = 12;
    // The file name is optk<criterion>_<group>.jpg, so criterion 4 in group 1 gives optk4_1.jpg.
    EXPECT_EQ(KcaOptKFile(s, 1), "optk4_1.jpg");
    const Lines script = KcaScript(s, {1, 50, true}, "source(\"kcentres.R\")");
    EXPECT_TRUE(MentionsText(script, "jpeg(\"optk4_1.jpg\""));
    EXPECT_TRUE(MentionsText(script, "OptimalClusterPlot(dat,12,criterion=4)"));
    s.Method = KcaMethod::Medoids;
    s.ClusterCount = 4;
    // The plot name combines the method, ClusterCount and the group: k-medoids with 4 clusters in
    // group 2 gives kmedoids4plot2.jpg.
    EXPECT_EQ(KcaPlotFile(s, 2), "kmedoids4plot2.jpg");
}

TEST(KCentresSettings, FieldsAreReadWithinTheirRanges) {
    struct Case {
        const char *clusters, *largest;
        int k, maxK;
    };
    // Both counts are clamped to 2..25: "1" becomes k 2 or maxK 2, "40" becomes 25 and "30"
    // becomes 25. Text that is not a number, as "abc", gives k 3.
    const Case cases[] = {{"3", "1", 3, 2}, {"abc", "30", 3, 25}, {"40", "10", 25, 10}, {"1", "7", 2, 7}};
    for (const Case& c : cases) {
        // A new page for each case keeps dialog text from one case out of the next.
        KcaPage page;
        RAnalysisDialog& d = page.Dialog();
        d.clusterCount.Text = c.clusters;
        d.largestCount.Text = c.largest;
        d.optimalCountPlot.Checked = true;
        // With only the distortion box checked among the two criteria, Criterion reads as 4 in
        // every case.
        d.distortionCriterion.Checked = true;
        d.silhouetteCriterion.Checked = false;
        const KcaSettings s = page.Settings();
        EXPECT_EQ(s.ClusterCount, c.k) << c.clusters;
        EXPECT_EQ(s.MaxK, c.maxK) << c.largest;
        EXPECT_EQ(s.Criterion, 4);
    }
}

// y <- cbind(c(0,0,0,0,5,5,9), c(0,0,0,0,5,6,0)); cl <- c(1,1,2,2,3,3,4)
// Cases 1-4 coincide (a = b = 0), case 7 is alone in its cluster.
TEST(KCentresSilhouette, OriginalWidthsEqualRsWithSingletonsAndCoincidentCasesAtZero) {
    const std::vector<std::vector<double>> y = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {5, 6}, {9, 0}};
    const std::vector<int> cl = {1, 1, 2, 2, 3, 3, 4};
    // Case 5 at (5,5): a = 1, its distance to (5,6). The nearest other cluster is 4 at (9,0),
    // sqrt(41) ≈ 6.403, nearer than cluster 1 at sqrt(50). The width is (6.403 - 1) / 6.403 ≈
    // 0.8438. Case 7 is alone, so its width is 0; its neighbour is 3, at mean distance (6.403 +
    // 7.211) / 2 ≈ 6.81, nearer than 9.
    const std::vector<SilhouetteWidth> widths = OriginalSilhouette(y, cl, 4);
    // silhouette(cl, dist(y))[, 2:3]
    const double expected[] = {0, 0, 0, 0, 0.8438262381, 0.8613249509, 0};
    const int neighbours[] = {2, 2, 1, 1, 4, 4, 3};
    ASSERT_EQ(widths.size(), 7U);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        EXPECT_NEAR(widths[i].Width, expected[i], 1e-9) << i;
        EXPECT_EQ(widths[i].Neighbour, neighbours[i]) << i;
    }
    // summary(silhouette(cl, dist(y)))$clus.avg.widths and $avg.width
    const SilhouetteIndex index = MeanWidths(widths, 4);
    EXPECT_NEAR(index.PerCluster[2], 0.8525755945, 1e-9);
    EXPECT_NEAR(index.PerCluster[3], 0.0, 1e-12);
    EXPECT_NEAR(index.Overall, 0.243593027, 1e-9);
}

TEST(KCentresSilhouette, SimplifiedWidthsUseTheCentresAndSkipEmptyClusters) {
    // In R: x <- c(0, 2, 10); a <- (x - c(1, 1, 10))^2; b <- (x - c(10, 10, 1))^2 (cluster 3 is
    //   empty, its centre nearer but left out); (b - a) / pmax(a, b) gives 0.99, 63/64 and 1.
    // The widths are ratios: the same in any unit, values in micro-units included.
    for (const double unit : {1.0, 1e-6}) {
        const std::vector<std::vector<double>> x = {{0}, {2 * unit}, {10 * unit}};
        const std::vector<int> cl = {1, 1, 2};
        const std::vector<std::vector<double>> centres = {{unit}, {10 * unit}, {0}};
        // a is the squared distance to the case's own centre and b the squared distance to the
        // nearest centre of a non-empty cluster. Case 3 has a = 0 and b = 81, giving width 1 with
        // neighbour 1. Scaling every coordinate scales a and b alike, so the ratios hold at 1e-6
        // too.
        const std::vector<SilhouetteWidth> widths = SimplifiedSilhouette(x, cl, centres);
        ASSERT_EQ(widths.size(), 3U);
        EXPECT_NEAR(widths[0].Width, 0.99, 1e-12) << unit;
        EXPECT_NEAR(widths[1].Width, 63.0 / 64.0, 1e-12) << unit;
        EXPECT_NEAR(widths[2].Width, 1.0, 1e-12) << unit;
        EXPECT_EQ(widths[2].Neighbour, 1);
    }
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
