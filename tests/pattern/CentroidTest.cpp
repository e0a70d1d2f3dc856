// CENTROID run from the pattern dialog: descriptives, value listings, centroid distance matrices,
// the matching of two clustering variables and the comparison of groups by clusters, checked
// against R.

#include <gtest/gtest.h>

#include <filesystem>

#include "pattern/PatternTable.hpp"
#include "pattern/centroid/Centroid.hpp"
#include "run/ReportFrame.hpp"

namespace tesmora::pattern {
namespace {

using test::CountOf;
using test::From;
using test::Has;
using test::Lines;
using test::PatternTable;

// X <- cbind(x1 = c(2,4,3,5,7,6,8,9,1,3,5,7), x2 = c(10,12,11,9,15,14,13,18,8,10,12,16),
//            x3 = c(1,0,2,1,3,2,4,3,0,1,2,5))
// c1 <- c(1,1,1,1,2,2,2,2,3,3,3,3); c2 <- c(1.5,2,1.5,2,2.5,2.5,2,2.5,1.5,1.5,2,2.5)
// g <- c(1,1,2,2,1,1,2,2,1,2,1,2) (group 3 defined, without cases)
// f <- function(A, cl) as.matrix(aggregate(A, list(cl), mean)[, -1])
// cross <- function(a, b) outer(1:nrow(a), 1:nrow(b), Vectorize(function(i, j) sum((a[i, ] - b[j, ])^2))) / ncol(a)
std::vector<tesmora::test::TestVariable> Clusters() {
    // g's labels define a third code, gamma, that no case carries. The group tests use it as a
    // group without cases.
    return {{"x1", {"2", "4", "3", "5", "7", "6", "8", "9", "1", "3", "5", "7"}},
            {"x2", {"10", "12", "11", "9", "15", "14", "13", "18", "8", "10", "12", "16"}},
            {"x3", {"1", "0", "2", "1", "3", "2", "4", "3", "0", "1", "2", "5"}},
            {"c1", {"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3"}},
            {"c2", {"1.5", "2", "1.5", "2", "2.5", "2.5", "2", "2.5", "1.5", "1.5", "2", "2.5"}},
            {"g", {"1", "1", "2", "2", "1", "1", "2", "2", "1", "2", "1", "2"}, "1=alpha;/2=beta;/3=gamma;/", "codes"}};
}

struct CentroidTable : PatternTable {
    explicit CentroidTable(std::vector<tesmora::test::TestVariable> variables = Clusters(), bool english = true)
        : PatternTable(CentroidCode, variables, english) {
        // With these thresholds a distance below 0.05 is marked S and one above 0.50 is marked D.
        // For example 0.039 gives S, 1.017 gives D and 0.121 gives ".".
        Dialog.similarityLimit.SetText("0.05");
        Dialog.dissimilarityLimit.SetText("0.50");
    }
    // The analysed variables go through analysedArrow and the clustering variables through
    // selectedArrow.
    void Choose(const std::vector<std::string>& xs, const std::vector<std::string>& clustering) {
        Move(xs, Dialog.analysedArrow);
        Move(clustering, Dialog.selectedArrow);
    }
};

TEST(Centroid, StandardizedMatricesOfOneClusteringVariableAgreeWithR) {
    CentroidTable t;
    t.Choose({"x1", "x2", "x3"}, {"c1"});
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Clustering variable:  c1;"));
    EXPECT_TRUE(Has(report, "Number of complete cases: N = 12"));
    EXPECT_TRUE(Has(report, "Variables are standardized."));
    // colMeans(X): 5 12.33333 2; apply(X, 2, sd): 2.486326 2.994945 1.537412; range: 1 9, 8 18, 0 5
    const std::string padding(20, ' ');
    // The columns are mean, standard deviation, minimum and maximum, matching R's colMeans, sd and
    // range for x1.
    EXPECT_TRUE(Has(report, "  1\tx1" + padding + "\t5.000\t2.486\t1\t9\t var_1_long"));
    EXPECT_EQ(From(report, "  2\tx2", 1)[0], "  2\tx2" + padding + "\t12.33\t2.995\t8\t18");
    // The seven lines include the blank line that closes the table. Each value of c1 has 4 of the
    // 12 cases, which is 33.3%.
    EXPECT_EQ(From(report, "FREQUENCY DISTRIBUTION FOR THE CLUSTERING VARIABLE", 7),
              (Lines{"FREQUENCY DISTRIBUTION FOR THE CLUSTERING VARIABLE", "c1\t\t", "Value\tFreq.\t%", "1\t4\t33.3",
                     "2\t4\t33.3", "3\t4\t33.3", ""}));
    // round(as.matrix(dist(f(scale(X), c1)))^2 / ncol(X), 3)
    EXPECT_EQ(From(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES --- Variable: c1", 7),
              (Lines{"MATRIX OF PAIRWISE CENTROID DIFFERENCES --- Variable: c1",
                     "(Average Squared Euclidean Distance for standardized variables)", "c1\t1\t2\t3",
                     "1\t0.000\t2.179\t0.192", "2\t2.179\t0.000\t1.257", "3\t0.192\t1.257\t0.000", ""}));
    EXPECT_EQ(From(report, "PAIRWISE CENTROID MATCHINGS", 1)[0], "<none: PAIRWISE CENTROID MATCHINGS>");
}

TEST(Centroid, TwoClusteringVariablesWithoutStandardizationUseTheScaleOfTheMeanVariance) {
    CentroidTable t;
    // One click switches standardization off, as the caption " No " shows.
    ui::Fire(t.Dialog.centroidStandardize.OnClick);
    ASSERT_EQ(t.Dialog.centroidStandardize.Caption, " No ");
    t.Choose({"x1", "x2", "x3"}, {"c1", "c2"});
    const Lines report = t.Run();
    // VarT <- mean(apply(X, 2, var)) = 5.838384; mean(colMeans(X)) = 6.444444; sqrt(VarT) = 2.41627479
    EXPECT_EQ(From(report, "6.444\t", 3),
              (Lines{"6.444\tTotal mean of variables (Mt)", "5.83838\tMean variance (VarT)",
                     "2.41627\tSquare root of mean variance (SDt)"}));
    // The c2 values are printed as 1.500, 2 and 2.500, while the two-way table below prints them
    // as 1.5, 2 and 2.5.
    EXPECT_EQ(From(report, "FREQUENCY DISTRIBUTIONS FOR THE TWO CLUSTERING VARIABLES", 6),
              (Lines{"FREQUENCY DISTRIBUTIONS FOR THE TWO CLUSTERING VARIABLES", "c1\t\t\tc2\t\t",
                     "Value\tFreq.\t%\tValue\tFreq.\t%", "1\t4\t33.3\t1.500\t4\t33.3", "2\t4\t33.3\t2\t4\t33.3",
                     "3\t4\t33.3\t2.500\t4\t33.3"}));
    // For example, c1 = 1 covers cases 1 to 4, whose c2 values 1.5, 2, 1.5 and 2 give counts 2, 2
    // and 0.
    EXPECT_EQ(From(report, "TWO-DIMENSIONAL FREQUENCY TABLE OF THE TWO CLUSTERING VARIABLES", 7),
              (Lines{"TWO-DIMENSIONAL FREQUENCY TABLE OF THE TWO CLUSTERING VARIABLES", "\tc2", "c1\t1.5\t2\t2.5\tTotal",
                     "1\t2\t2\t0\t4", "2\t0\t1\t3\t4", "3\t2\t1\t1\t4", "Total\t4\t4\t4\t12"}));
    // round(as.matrix(dist(f(X, c1)))^2 / ncol(X) / VarT, 3)
    EXPECT_EQ(From(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES --- Variable: c1", 4)[1],
              "(Average Squared Euclidean Distance for Zt-standardized variables)");
    // Without standardization the distances are divided by VarT, so the c1 matrix differs from the
    // standardized 2.179 and 0.192.
    EXPECT_EQ(From(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES --- Variable: c1", 4)[3], "1\t0.000\t2.298\t0.128");
    // d <- cross(f(X, c1), f(X, c2)) / VarT; round(d, 3); mean(d) = 1.08874
    EXPECT_EQ(From(report, "of the values of the two clustering variables", 7),
              (Lines{"of the values of the two clustering variables", "(variables have been Zt-standardized)", "\tc2",
                     "c1\t1.5\t2\t2.5", "1\t0.121\t0.318\t2.666", "2\t3.376\t1.017\t0.039", "3\t0.407\t0.132\t1.724"}));
    // The nine cross distances are listed in ascending order, and their mean 1.089 matches R's
    // 1.08874. In the pattern, only the pair 2 and 2.5 at 0.039 falls below the similarity
    // threshold.
    EXPECT_EQ(From(report, "PAIRWISE CENTROID MATCHINGS IN INCREASING ORDER", 24),
              (Lines{"PAIRWISE CENTROID MATCHINGS IN INCREASING ORDER", "\tMatching\t\tAverage Squared",
                     "Index\tc1\tc2\tEuclidean Distance", "1\t2\t2.5\t0.039", "2\t1\t1.5\t0.121", "3\t3\t2\t0.132",
                     "4\t1\t2\t0.318", "5\t3\t1.5\t0.407", "6\t2\t2\t1.017", "7\t3\t2.5\t1.724", "8\t1\t2.5\t2.666",
                     "9\t2\t1.5\t3.376", "\t\tMean:\t1.089", "", "Upper threshold of similarity: 0.05",
                     "Lower threshold of dissimilarity: 0.50", "", "PATTERN OF GROUP SIMILARITIES (S = Similar, D = Dissimilar)",
                     "\tc2", "c1\t1.5\t2\t2.5", "1\t.\t.\tD", "2\tD\tD\tS", "3\t.\t.\tD", ""}));
}

TEST(Centroid, GroupsByClustersWithAnEmptyGroup) {
    CentroidTable t;
    t.Choose({"x1", "x2", "x3"}, {"c1"});
    t.Move({"g"}, t.Dialog.groupingArrow);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Grouping variable: g"));
    EXPECT_TRUE(Has(report, "BASIC DESCRIPTIVE STATISTICS FOR GROUP:  alpha  (n = 6)"));
    // Only alpha and beta have cases, so only two descriptive blocks appear.
    EXPECT_EQ(CountOf(report, "BASIC DESCRIPTIVE STATISTICS FOR GROUP:"), 2u) << "none for the empty group";
    EXPECT_EQ(From(report, "FREQUENCY DISTRIBUTION FOR THE GROUPING VARIABLE", 7),
              (Lines{"FREQUENCY DISTRIBUTION FOR THE GROUPING VARIABLE", "g", "Value\tFreq.\t%", "alpha\t6\t50.0",
                     "beta\t6\t50.0", "gamma\t0\t0.0", ""}));
    EXPECT_TRUE(Has(report, "RESULTS FOR CLUSTERING VARIABLE: c1"));
    // Each cell holds 2 cases, so g and c1 are exactly independent here.
    EXPECT_EQ(From(report, "TWO-DIMENSIONAL FREQUENCY TABLE of the grouping and the clustering variable", 7),
              (Lines{"TWO-DIMENSIONAL FREQUENCY TABLE of the grouping and the clustering variable", "\tc1",
                     "g\t1\t2\t3\tTotal", "alpha\t2\t2\t2\t6", "beta\t2\t2\t2\t6", "Total\t4\t4\t4\t12", ""}));
    // chisq.test(table(g, c1), correct = FALSE): X-squared 0 with df (2 - 1)(3 - 1)
    EXPECT_TRUE(Has(report, "Pearson's chi-square statistic (df = 2): Chi2 = 0.000 (p = 1.0000)"));
    // No cellwise section appears for this table.
    EXPECT_EQ(From(report, "CELLWISE", 1)[0], "<none: CELLWISE>");
    // round(as.matrix(dist(f(scale(X)[g == 1, ], c1[g == 1])))^2 / ncol(X), 3)
    EXPECT_EQ(From(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group: alpha", 6),
              (Lines{"MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group: alpha",
                     "(Average Squared Euclidean Distance for standardized variables)", "c1\t1\t2\t3",
                     "1\t0.000\t1.680\t0.072", "2\t1.680\t0.000\t1.730", "3\t0.072\t1.730\t0.000"}));
    // There is one within-group matrix for each group that has cases.
    EXPECT_EQ(CountOf(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group:"), 2u);
    // d <- cross(f(scale(X)[g == 1, ], c1[g == 1]), f(scale(X)[g == 2, ], c1[g == 2])); mean(d) = 1.315056
    EXPECT_EQ(From(report, "Rows: values of the clustering variable in group:  alpha", 8),
              (Lines{"Rows: values of the clustering variable in group:  alpha",
                     "Columns: values of the clustering variable in group:  beta", "(Variables have been z-standardized)",
                     "c1\t1\t2\t3", "1\t0.232\t3.653\t1.246", "2\t1.231\t0.394\t0.240", "3\t0.089\t3.637\t1.114", ""}));
    // A pair is compared only when both of its groups have cases, which leaves alpha with beta.
    EXPECT_EQ(CountOf(report, "Rows: values of the clustering variable"), 1u) << "no pair with the empty group";
    EXPECT_TRUE(Has(report, "Index\talpha\tbeta\tEuclidean Distance"));
    EXPECT_TRUE(Has(report, "\t\tMean:\t1.315"));
    // The same thresholds apply. For example, 0.232 gives "." and 3.653 gives D.
    EXPECT_EQ(From(report, "PATTERN OF GROUP SIMILARITIES", 5),
              (Lines{"PATTERN OF GROUP SIMILARITIES (S = Similar, D = Dissimilar)", "c1\t1\t2\t3", "1\t.\tD\tD",
                     "2\tD\t.\t.", "3\t.\tD\tD"}));
}

TEST(Centroid, ClusteringValuesWithFractionsOrBelowZeroAndTooManyValues) {
    std::vector<std::string> x, quarters, signs, many;
    // The 31 cases give q the values 0.25 and 0.5, s the values -1, 0 and 1, and m 31 distinct
    // values.
    for (int k = 0; k < 31; ++k) {
        x.push_back(std::to_string((k * 7) % 11));
        quarters.push_back(k % 2 == 0 ? "0.25" : "0.5");
        signs.push_back(std::to_string(k % 3 - 1));
        many.push_back(std::to_string(k + 1));
    }
    CentroidTable t({{"x", x}, {"q", quarters}, {"s", signs}, {"m", many}});
    t.Choose({"x"}, {"q", "s"});
    Lines report = t.Run();
    EXPECT_TRUE(Has(report, "\ts"));
    // The two-way table orders the s values numerically, with -1 first.
    EXPECT_TRUE(Has(report, "q\t-1\t0\t1\tTotal"));
    EXPECT_TRUE(Has(report, "q\t0.25\t0.5"));
    EXPECT_TRUE(Has(report, "PATTERN OF GROUP SIMILARITIES (S = Similar, D = Dissimilar)"));

    CentroidTable tooMany({{"x", x}, {"q", quarters}, {"s", signs}, {"m", many}});
    tooMany.Choose({"x"}, {"m"});
    report = tooMany.Run();
    // The listing of m is still printed in full, its last value 31 having 1 case out of 31, which
    // is 3.2%, before the run stops.
    EXPECT_EQ(From(report, "Value\tFreq.\t%", 32).back(), "31\t1\t3.2");
    EXPECT_EQ(From(report, "The clustering variable has more than 30 different values.", 3),
              (Lines{"The clustering variable has more than 30 different values.", "For this reason the program stops.", ""}));
    EXPECT_EQ(From(report, "MATRIX", 1)[0], "<none: MATRIX>");
}

TEST(Centroid, RefusalsOfTheRunAndOfTheGroup) {
    // Constant X without standardization: no mean variance to measure the distances in.
    CentroidTable constant({{"x", {"3", "3", "3", "3"}}, {"c", {"1", "1", "2", "2"}}});
    ui::Fire(constant.Dialog.centroidStandardize.OnClick);
    constant.Choose({"x"}, {"c"});
    Lines report = constant.Run();
    EXPECT_EQ(report.back(), "Each variable has zero variance. No analysis is performed.");
    EXPECT_EQ(From(report, "MATRIX", 1)[0], "<none: MATRIX>");

    struct Case {
        std::vector<std::string> Xs, Ys;
        Lines Expected;
    };
    std::vector<tesmora::test::TestVariable> variables;
    std::vector<std::string> xs;
    // 101 X variables, one more than the limit of 100 that the second case reports.
    for (int v = 1; v <= 101; ++v) {
        xs.push_back("x" + std::to_string(v));
        variables.push_back({xs.back(), {"1", "2", "3"}});
    }
    // Three clustering variables, one more than the two allowed.
    for (const std::string y : {"c1", "c2", "c3"}) variables.push_back({y, {"1", "2", "1"}});
    const Case cases[] = {
        {{}, {"c1"}, {"No X variable is selected. No analysis will be performed."}},
        {xs, {"c1"}, {"The number of X variables is greater than 100.", "No analysis will be performed."}},
        {{"x1"}, {}, {"No clustering variable has been selected. No analysis will be performed."}},
        {{"x1"}, {"c1", "c2", "c3"}, {"More than two clustering variables have been selected.", "No analysis will be performed."}}};
    for (const Case& c : cases) {
        CentroidTable t(variables);
        if (!c.Xs.empty()) t.Move(c.Xs, t.Dialog.analysedArrow);
        if (!c.Ys.empty()) t.Move(c.Ys, t.Dialog.selectedArrow);
        // The dialog asks for X variables itself; the run is started here as Run would.
        run::SetRunReportPaths(t.Program());
        t.Dialog.selection.MarkRoles();
        t.Dialog.selection.FillSelectionTables();
        RunCentroid(t.Program());
        // A missing report file reads as no lines, which the size check below reports as a
        // failure.
        report = io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});
        if (report.size() < c.Expected.size()) {
            ADD_FAILURE() << "expected report.size() >= c.Expected.size(), got "
                          << ::testing::PrintToString(report.size());
            continue;
        }
        // Only the last lines of the report are compared, since each refusal ends the report.
        EXPECT_EQ(Lines(report.end() - static_cast<std::ptrdiff_t>(c.Expected.size()), report.end()), c.Expected);
    }

    // A grouping variable of one group is left out with its lines.
    std::vector<tesmora::test::TestVariable> oneGroup = Clusters();
    // Both codes carry the label "all", and the report then says fewer than two groups are
    // assigned.
    oneGroup.back().Labels = "1=all;/2=all;/";
    CentroidTable ignored(oneGroup);
    ignored.Choose({"x1", "x2"}, {"c1"});
    ignored.Move({"g"}, ignored.Dialog.groupingArrow);
    report = ignored.Run();
    EXPECT_EQ(From(report, "Grouping variable: g", 4),
              (Lines{"Grouping variable: g", "Less than two groups is assigned to this variable.",
                     "Hence in the analysis this variable will be ignored.", ""}));
    // Without the grouping variable the run still goes on to the clustering matrices.
    EXPECT_TRUE(Has(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES --- Variable: c1"));

    // A threshold that is not a number changes nothing.
    CentroidTable notANumber;
    notANumber.Choose({"x1", "x2"}, {"c1"});
    // "0.5x" fails to parse as a number.
    notANumber.Dialog.dissimilarityLimit.SetText("0.5x");
    notANumber.Run();
    EXPECT_TRUE(notANumber.Host().MessageShown("'0.5x' is not a valid floating point value"));
    // The run is refused before any report file is written.
    EXPECT_FALSE(std::filesystem::exists(notANumber.Frame().ReportPath));
}

// A grouping variable of `groups` coded groups: case k in group k % groups + 1.
std::vector<tesmora::test::TestVariable> Grouped(int groups, int cases) {
    // g is a coded variable whose labels are filled in below.
    tesmora::test::TestVariable x{"x", {}}, y{"y", {}}, c{"c", {}}, g{"g", {}, "", "codes"};
    for (int k = 0; k < cases; ++k) {
        x.Cells.push_back(std::to_string((k * 5) % 7));
        y.Cells.push_back(std::to_string((k * 3) % 4));
        c.Cells.push_back(std::to_string(k % 3 + 1));
        g.Cells.push_back(std::to_string(k % groups + 1));
    }
    // Each code k is labelled Gk, for example "1=G1;/" and "2=G2;/".
    for (int k = 1; k <= groups; ++k) g.Labels += std::to_string(k) + "=G" + std::to_string(k) + ";/";
    return {x, y, c, g};
}

TEST(Centroid, GroupPairsAmongTheFirstFiveGroupsAndTooManyGroups) {
    CentroidTable six(Grouped(6, 36));
    six.Choose({"x", "y"}, {"c"});
    six.Move({"g"}, six.Dialog.groupingArrow);
    Lines report = six.Run();
    // Only pairs among the first five groups are compared, which makes 5 * 4 / 2 = 10 pairs, so G6
    // never appears as a column.
    EXPECT_EQ(CountOf(report, "Rows: values of the clustering variable in group:  "), 10u);
    EXPECT_EQ(CountOf(report, "Columns: values of the clustering variable in group:  G6"), 0u);
    // Every one of the six groups still gets its own matrix.
    EXPECT_EQ(CountOf(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group: "), 6u);
    // Case k in group k %% 6 + 1 and class k %% 3 + 1: each group meets one class only, so
    // every group's matrix shows the other classes as "." and its list only one pair.
    EXPECT_EQ(From(report, "MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group: G1", 6),
              (Lines{"MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group: G1",
                     "(Average Squared Euclidean Distance for standardized variables)", "c\t1\t2\t3",
                     "1\t0.000\t.\t.", "2\t.\t.\t.", "3\t.\t.\t."}));
    // G1 holds only class 1 and G2 only class 2, so the first row is "1\t1\t2\t" followed by the
    // distance. substr(6) leaves that distance, and as the only pair it is also the mean.
    EXPECT_EQ(From(report, "Index\tG1\tG2\t", 3)[2], "\t\tMean:\t" + From(report, "Index\tG1\tG2\t", 2)[1].substr(6));

    // 62 cases spread over 31 groups, one more than the 30 allowed.
    CentroidTable many(Grouped(31, 62));
    many.Choose({"x", "y"}, {"c"});
    many.Move({"g"}, many.Dialog.groupingArrow);
    report = many.Run();
    EXPECT_EQ(From(report, "The grouping variable has more than 30 categories.", 2),
              (Lines{"The grouping variable has more than 30 categories.", "No further analysis can be performed."}));
    // The refusal comes before complete cases are counted, so that line never appears.
    EXPECT_EQ(From(report, "Number of complete cases", 1)[0], "<none: Number of complete cases>") << "before the case pass";
}

TEST(Centroid, HungarianHeadingsOfTheGroupComparison) {
    // false selects the Hungarian report texts.
    CentroidTable t(Clusters(), false);
    t.Choose({"x1", "x2", "x3"}, {"c1"});
    t.Move({"g"}, t.Dialog.groupingArrow);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "A c1 KLASZTERVÁLTOZÓRA VONATKOZÓ EREDMÉNYEK"));
    // The chi-square line has the same values as in English, with df written as f.
    EXPECT_TRUE(Has(report, "Khi-négyzet próba (f = 2): Khi2 = 0.000 (p = 1.0000)"));
    EXPECT_TRUE(Has(report, "Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = 12"));
    EXPECT_TRUE(Has(report, "A CSOPORTHASONLÓSÁGOK MINTÁZATA (H = Hasonló, K = Különböző)"));
    EXPECT_TRUE(Has(report, "\tÖsszepárosítás\t\tÁtlagos négyzetes"));
}

}  // namespace
}  // namespace tesmora::pattern
