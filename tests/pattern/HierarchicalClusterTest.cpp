// CLUSTER run from the pattern dialog: options, refusals, the fusion-step table, the statistics
// of the requested solutions, the relocation after the hierarchy and the saved cluster codes,
// checked against R.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "app/MainWindow.hpp"
#include "pattern/ClusterFixtures.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/TwentyCases.hpp"
#include "pattern/cluster/HierarchicalCluster.hpp"
#include "pattern/cluster/HierarchicalFusion.hpp"
#include "pattern/relocate/RelocateRun.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using tesmora::test::CountOf;
using tesmora::test::From;
using tesmora::test::Has;
using tesmora::test::Lines;
using tesmora::test::PatternTable;
using tesmora::test::TestVariable;
using test::kTwenty;
using test::Variables;

// Variables from cases given row by row.

struct ClusterRunTable : PatternTable {
    explicit ClusterRunTable(const std::vector<TestVariable>& variables, bool english = true)
        : PatternTable(ClusterCode, variables, english) {}
    void Choose(const std::vector<std::string>& names) { Move(names, Dialog.analysedArrow); }
    void Range(int from, int to) {
        Dialog.smallestReportedSize.Text = std::to_string(from);
        Dialog.largestReportedSize.Text = std::to_string(to);
    }
};

// The smallest distance of two cluster means, kept through fusions, against a scan of every pair.
TEST(HierarchicalCluster, TheNearestClusterMeansFollowTheFusions) {
    // The fixed seed makes the data and the sequence of fused pairs the same on every run, so a
    // failing K can be reproduced.
    std::mt19937 random(11);
    std::normal_distribution<double> normal;
    std::vector<std::vector<double>> rows(60, std::vector<double>(4));
    for (auto& row : rows) {
        for (double& x : row) x = normal(random);
    }
    const test::ClusterSetUp setUp(rows, true, DistanceType::Ased, FusionMethod::Average, {1, 2, 1, 3});
    // Every object starts as its own cluster, labelled 1 to 60, so clusterOf and the summary table
    // are indexed by the same cluster numbers.
    std::vector<int> clusterOf(rows.size());
    for (std::size_t o = 0; o < clusterOf.size(); ++o) clusterOf[o] = static_cast<int>(o) + 1;
    ClusterTable clusters = ComputeClusterSummaries(setUp.Objects, clusterOf, 60);
    NearestClusterMeans nearest(clusters, setUp.Metric);
    // K is the cluster count before each fusion; the loop stops after fusing the last two, which
    // leaves one cluster and no pair.
    for (int K = 60; K >= 2; --K) {
        // A huge starting value that any real distance undercuts; the final check expects exactly
        // this value once no pair remains.
        double smallest = 1e33;
        // Brute-force reference: every pair j < i among the K current cluster means, measured with
        // the same metric as the structure under test.
        for (int i = 0; i < K; ++i) {
            for (int j = 0; j < i; ++j)
                smallest = std::min(smallest, ProfileDistance(clusters[static_cast<std::size_t>(i)].Mean,
                                                              clusters[static_cast<std::size_t>(j)].Mean, setUp.Metric));
        }
        ASSERT_NEAR(nearest.Smallest(), smallest, 1e-12) << K;
        // Fuse a random pair, or the closest one now and then.
        int a = 1 + static_cast<int>(random() % static_cast<unsigned>(K - 1));
        int b = a + 1 + static_cast<int>(random() % static_cast<unsigned>(K - a));
        // Relabelling keeps the labels contiguous: b's cases join a, and every label above b
        // shifts down by one. With K = 5, a = 2 and b = 4, the labels 1 2 3 4 5 become 1 2 3 2 4.
        for (int& cluster : clusterOf) {
            if (cluster == b) cluster = a;
            else if (cluster > b) --cluster;
        }
        // The summaries are rebuilt for K - 1 clusters before Fused is called, so the structure is
        // handed the table that already reflects the new labels.
        clusters = ComputeClusterSummaries(setUp.Objects, clusterOf, K - 1);
        nearest.Fused(clusters, a, b);
    }
    // After the loop only one cluster is left, so no pair exists and the sentinel must come back
    // unchanged.
    EXPECT_EQ(nearest.Smallest(), 1e33);
}

// The saved variable of the last run: its type, its long name and its cells.
struct Saved {
    std::string Type, LongName;
    std::vector<std::string> Cells;
};
// NI is the variable count after the run, so column NI is the last variable, which is the one a
// save would have appended.
Saved LastVariable(ClusterRunTable& t) {
    const int column = t.Program().Table.NI;
    // The type and long name come from the variable sheet's rows for that column; the cells are
    // filled from the data sheet below.
    Saved saved{t.Vars().Cell(table::VarType, column), t.Vars().Cell(table::VarLongName, column), {}};
    // Data rows are read from 1 up to RowCount - 1, so Cells[0] holds the first case.
    for (int row = 1; row < t.Data().RowCount(); ++row) saved.Cells.push_back(t.Data().Cell(column, row));
    return saved;
}

// Whether two labellings make the same partition.
bool SamePartition(const std::vector<std::string>& a, const std::vector<int>& b) {
    // Labellings of different lengths cannot describe the same cases.
    if (a.size() != b.size()) return false;
    // Both maps are needed. With the forward map alone, two labels in a could collapse into one
    // label in b and still pass, and the backward map alone misses the converse.
    std::map<std::string, int> forward;
    std::map<int, std::string> backward;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // emplace keeps the first pairing it met, so a later case that pairs the same label
        // differently shows up as a mismatch. For example, a = {"1","1"} with b = {3,4} fails at i
        // = 1, because forward["1"] stays 3.
        const auto f = forward.emplace(a[i], b[i]).first;
        const auto g = backward.emplace(b[i], a[i]).first;
        if (f->second != b[i] || g->second != a[i]) return false;
    }
    return true;
}

// The lines of the fusion-step table, by the number of clusters they describe.
std::map<int, std::vector<std::string>> StepLines(const Lines& report) {
    std::map<int, std::vector<std::string>> steps;
    for (const std::string& line : report) {
        // Only fusion-step lines start with "i="; the relocation pass lines begin with " i=", with
        // a leading space, so they are skipped here.
        if (!line.starts_with("i=")) continue;
        std::vector<std::string> cells;
        std::stringstream in(line);
        // Cells are split on tabs. Cell 0 is the "i=<step>" label and cell 1 is the cluster count
        // that keys the map; a later line with the same count overwrites an earlier one.
        for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
        steps[std::stoi(cells[1])] = cells;
    }
    return steps;
}

// xw <- scale(x); h <- hclust(dist(xw)^2, "ward.D")
// cutree(h, 3): 1 2 2 3 2 2 1 1 3 1 3 1 1 1 1 3 2 3 3 2
// sprintf("%.3f", h$height / 2), in fusion order
TEST(HierarchicalCluster, WardPartitionAndFusionGrowthAgreeWithR) {
    ClusterRunTable t(Variables(kTwenty));
    t.Choose({"v1", "v2", "v3"});
    // A range of 3..3 asks for the three-cluster solution only, and that is the one the save
    // writes.
    t.Range(3, 3);
    t.Dialog.saveClusterVariable.SetChecked(true);
    const Lines report = t.Run();
    const Saved saved = LastVariable(t);
    EXPECT_EQ(saved.Type, "num=0_3;");
    EXPECT_EQ(saved.LongName, "Hierarchical_Cluster_3");
    // The labels are compared as partitions, because the run numbers clusters in its own order,
    // not R's.
    EXPECT_TRUE(SamePartition(saved.Cells, {1, 2, 2, 3, 2, 2, 1, 1, 3, 1, 3, 1, 1, 1, 1, 3, 2, 3, 3, 2}));
    // Numbering by first case gives this mapping: case 1 opens cluster 1, case 2 opens cluster 2,
    // and case 4, the first with R label 3, opens cluster 3.
    EXPECT_EQ(saved.Cells[0], "1") << "clusters are numbered by their first case";
    EXPECT_EQ(saved.Cells[3], "3");

    // The 17 values are the fusion costs from 19 clusters down to 3, one for each of the 17
    // fusions that take 20 cases to 3 clusters.
    const std::vector<std::string> growth{"0.033", "0.072", "0.112", "0.273", "0.291", "0.312", "0.428", "0.650",
                                          "0.879", "1.066", "1.080", "1.193", "1.374", "1.872", "2.509", "3.123",
                                          "5.647"};
    const std::map<int, std::vector<std::string>> steps = StepLines(report);
    // The table has the starting line for 20 clusters plus one line for each fusion down to the
    // lower end of 3, which makes 18 lines.
    ASSERT_EQ(steps.size(), 18u);
    EXPECT_EQ(steps.at(20)[2], "0.000");
    for (std::size_t k = 0; k < growth.size(); ++k) {
        SCOPED_TRACE(k);
        // Index k = 0 is the first fusion, which leaves 19 clusters; k = 16 is the fusion that
        // leaves 3.
        EXPECT_EQ(steps.at(19 - static_cast<int>(k))[2], growth[k]);
    }
    // 100 * (1 - sum(h$height[1:17] / 2) / 57)
    EXPECT_EQ(steps.at(3)[3], "63.31");
    // Three z-scored variables over 20 cases give a total of 3 × 19 = 57. The 17 growths sum to
    // about 20.915, and 100 × (1 − 20.915 / 57) = 63.31.
    EXPECT_TRUE(Has(report, "Total ESS = 57.000\t\tSScluster = 20.915\t\tExplained ESS% = 63.31"));
}

// cen <- t(sapply(1:3, function(k) colMeans(xw[cutree(h, 3) == k, ])))
// km <- kmeans(xw, centers = cen, algorithm = "Hartigan-Wong")
// km$cluster: 1 2 2 3 2 2 1 2 3 1 3 1 1 1 1 3 2 3 3 2; km$tot.withinss: 20.711496; km$size: 7 7 6
TEST(HierarchicalCluster, RelocationAfterWardAgreesWithKMeans) {
    // The same run is checked in both report languages, and the saved long name also follows the
    // language.
    for (const bool english : {true, false}) {
        ClusterRunTable t(Variables(kTwenty), english);
        t.Choose({"v1", "v2", "v3"});
        // With a range of 3..4, relocation starts from the smallest solution, which is why both
        // the name and the RELOCATION heading say 3 clusters.
        t.Range(3, 4);
        t.Dialog.relocateAfterHierarchy.SetChecked(true);
        t.Dialog.saveClusterVariable.SetChecked(true);
        const Lines report = t.Run();
        // NI = 4 is the three original variables plus one saved column, so only the relocated
        // solution was written.
        const int before = t.Program().Table.NI;
        const Saved saved = LastVariable(t);
        EXPECT_EQ(saved.Type, "num=0_3;");
        EXPECT_EQ(saved.LongName, english ? "KMeans_Cluster_3" : "Klaszter kódváltozó_3");
        // The k-means partition differs from the Ward one only at case 8, which moves from cluster
        // 1 to cluster 2; this is the single relocated case in pass 1.
        EXPECT_TRUE(SamePartition(saved.Cells, {1, 2, 2, 3, 2, 2, 1, 2, 3, 1, 3, 1, 1, 1, 1, 3, 2, 3, 3, 2}));
        EXPECT_EQ(before, 4) << "the hierarchical solution is not saved besides";
        const std::string iter = english ? "Iter.\tReloc." : "Iter.\tÁttett";
        // 100 * (57 - 20.711496) / 57 = 63.66
        EXPECT_EQ(From(report, iter, 4),
                  (Lines{iter, english ? "number\tcases\tSScluster\tEESS%" : "sorszám\tesetek\tSSklaszter\tEESS%",
                         " i=1\t1\t20.711   \t63.66", " i=2\t0\t20.711   \t63.66"}));
        // The starting figures are those of the Ward solution (20.915 rounds to 20.91, EESS%
        // 63.31), not those of the relocated one.
        EXPECT_EQ(From(report, english ? "RELOCATION:" : "RELOKÁCIÓ:", 4),
                  english ? (Lines{"RELOCATION: K-Means Cluster Analysis with 3 clusters",
                                   "Total error sum of squares: SST = 57.00",
                                   "Starting within cluster sum of squares: SScluster = 20.91",
                                   "Explained ESS% (EESS%) = 63.31"})
                          : (Lines{"RELOKÁCIÓ: k-közép klaszteranalízis 3 klaszterrel",
                                   "Teljes hiba négyzetes összeg = 57.00", "Klasztereken belüli összhiba = 20.91",
                                   "Megmagyarázott hibaarány: EESS% = 63.31"}));
        EXPECT_EQ(CountOf(report, english ? "K-MEANS CLUSTER STATISTICS FOR 3 CLUSTERS"
                                          : "VÉGSŐ KLASZTERSTATISZTIKÁK 3 KLASZTERRE"),
                  1u);
        // The prefix lengths differ because the Hungarian word is one character longer. "CLUSTER
        // 1\t\tSize=7" is 17 characters, and its size of 7 matches km$size for cluster 1.
        EXPECT_EQ(From(report, english ? "CLUSTER 1\t" : "KLASZTER 1\t", 1)[0].substr(0, english ? 17 : 18),
                  english ? "CLUSTER 1\t\tSize=7" : "KLASZTER 1\t\tGyak=7");
        // The line after the EESS% header starts with the relocated value, 63.66.
        EXPECT_EQ(From(report, "EESS%\t", 2)[1].substr(0, 6), "63.66\t");
        EXPECT_EQ(CountOf(report, english ? "UNSTANDARDIZED MEANS" : "NEM STANDARDIZÁLT ÁTLAGOK"), 2u)
            << "for the smallest hierarchical solution and the relocated one";
    }
}

TEST(HierarchicalCluster, AnIterationLimitOfZeroRelocatesUntilAPassGainsTooLittle) {
    // A limit of 0 runs passes until one moves nothing, which takes two passes. A limit of 1 stops
    // after the first pass, even though that pass still moved a case.
    const std::pair<const char*, Lines> cases[] = {
        {"0", {" i=1\t1\t20.711   \t63.66", " i=2\t0\t20.711   \t63.66"}},
        {"1", {" i=1\t1\t20.711   \t63.66"}},
    };
    for (const auto& [limit, passes] : cases) {
        SCOPED_TRACE(limit);
        ClusterRunTable t(Variables(kTwenty));
        t.Choose({"v1", "v2", "v3"});
        t.Range(3, 3);
        t.Dialog.relocateAfterHierarchy.SetChecked(true);
        // The limit is entered as dialog text, just as the range is.
        t.Dialog.clusterIterations.Text = limit;
        const Lines report = t.Run();
        // Counting the lines first makes a surplus pass fail here, not just inside the slice
        // compared below.
        EXPECT_EQ(CountOf(report, " i="), passes.size());
        EXPECT_EQ(From(report, " i=", passes.size()), passes);
        EXPECT_EQ(CountOf(report, "K-MEANS CLUSTER STATISTICS FOR 3 CLUSTERS"), 1u);
    }
}

TEST(HierarchicalCluster, ThreeObjectsDownToOneCluster) {
    // x <- cbind(c(1, 2, 4), c(2, 5, 3)); d <- dist(scale(x))^2 / 2: 2.143 2.143 1.714, mean 2
    for (const bool english : {true, false}) {
        // These are the three cases of the R snippet above, and both variables are analysed.
        ClusterRunTable t({{"a", {"1", "2", "4"}}, {"b", {"2", "5", "3"}}}, english);
        t.Choose({"a", "b"});
        t.Range(1, 2);
        t.Dialog.saveClusterVariable.SetChecked(true);
        const Lines report = t.Run();
        const std::map<int, std::vector<std::string>> steps = StepLines(report);
        // Only the starting line (3 clusters, i=0) and the first fusion (2 clusters, i=1) appear,
        // so the fusion to a single cluster adds no step line.
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps.at(3)[0], "i=0");
        EXPECT_EQ(steps.at(2)[0], "i=1");
        // In R's dist order the pair distances are d(1,2), d(1,3), d(2,3) = 2.143, 2.143, 1.714.
        // Cases 2 and 3 therefore fuse first, at 1.714.
        EXPECT_EQ(steps.at(2)[2], "1.714") << "hclust(dist(scale(x))^2, \"ward.D\")$height[1] / 2";
        const std::string two = english ? "CLUSTER STATISTICS FOR 2 CLUSTERS" : "KLASZTERSTATISZTIKÁK 2 KLASZTERRE";
        const std::string one = english ? "CLUSTER STATISTICS FOR 1 CLUSTERS" : "KLASZTERSTATISZTIKÁK 1 KLASZTERRE";
        // at matches whole lines; first, below, matches prefixes, for headings followed by more
        // text.
        const auto at = [&](const std::string& line) { return std::find(report.begin(), report.end(), line); };
        ASSERT_NE(at(two), report.end());
        ASSERT_NE(at(one), report.end());
        const std::string means = english ? "UNSTANDARDIZED MEANS" : "NEM STANDARDIZÁLT ÁTLAGOK";
        const std::string anova = english ? "Comparison of cluster means" : "Változónként klaszterátlagok";
        const auto first = [&](const std::string& start) {
            return std::find_if(report.begin(), report.end(), [&](const std::string& l) { return l.starts_with(start); });
        };
        // The means tables come after the one-cluster block, so they are printed only for the
        // smallest requested solution.
        EXPECT_GT(first(means), at(one)) << "the mean tables for 1 cluster only";
        // The comparison of means comes before the one-cluster block and is printed once, since
        // one cluster has nothing to compare.
        EXPECT_LT(first(anova), at(one)) << "the analysis of variance for 2 clusters only";
        EXPECT_EQ(CountOf(report, anova), 1u);
        // The single cluster's HC is the mean distance of all pairs, mean(d) = 2, not the value
        // left from the solution of two clusters.
        EXPECT_EQ(*(at(one) + 2),
                  english ? "Cluster 1\tCluster code: 1\t\tSize=3\tHomogeneity Coefficient: HC = 2.00"
                          : "Klaszter1\tKlaszterkód: 1\t\tGyak=3\tHomogenitási együttható: HC = 2.00");
        EXPECT_TRUE(Has(report, english ? "Weighted mean of cluster Homogeneity Coefficients: HCmean = 2.000 (min = 2.00; max = 2.00)"
                                        : "Klaszter homogenitás együtthatók klasztermérettel súlyozott átlaga: HCátlag = 2.000 (min = 2.00; max = 2.00)"));
        // These fixed values are the ones reported for the one-cluster solution.
        EXPECT_TRUE(Has(report, "Silhouette Coefficient = 1,\tPoint-biserial correlation = 0"));
        const Saved saved = LastVariable(t);
        EXPECT_EQ(saved.Type, "num=0_2;");
        EXPECT_EQ(saved.LongName, english ? "Hierarchical_Cluster_2" : "Hierarchikus klaszter kódváltozó_2");
        // The saved solution has two clusters even though the range reaches 1: case 1 stays alone,
        // and cases 2 and 3, fused first, share code 2.
        EXPECT_EQ(saved.Cells, (std::vector<std::string>{"1", "2", "2"}));
    }
}

TEST(HierarchicalCluster, AFullTableSavesNoVariableAndSaysSo) {
    std::vector<TestVariable> variables{{"a", {"1", "2", "4"}}, {"b", {"2", "5", "3"}}};
    // Filler variables v3 onward fill the table up to MaxVariables, so no column is left for a
    // saved code.
    for (int v = 3; v <= table::MaxVariables; ++v) variables.push_back({"v" + std::to_string(v), {"1", "2", "3"}});
    ClusterRunTable t(variables);
    t.Choose({"a", "b"});
    t.Range(2, 2);
    t.Dialog.saveClusterVariable.SetChecked(true);
    const Lines report = t.Run();
    // The table stays at the limit because the save is refused while the analysis goes on.
    EXPECT_EQ(t.Program().Table.NI, table::MaxVariables);
    EXPECT_TRUE(Has(report, "The cluster code as a new variable cannot be saved since the total number of variables "
                            "would be over 1000."));
    EXPECT_EQ(CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 1u) << "the analysis itself runs";
}

TEST(HierarchicalCluster, EachConditionalGroupSavesItsOwnVariable) {
    // The first ten and the last ten of the twenty cases in groups 1 and 2.
    std::vector<TestVariable> variables = Variables(kTwenty);
    TestVariable g{"g", {}, "1=first;/2=second;/", "codes"};
    for (int i = 0; i < 20; ++i) g.Cells.push_back(i < 10 ? "1" : "2");
    // The grouping variable becomes column 4, after v1..v3, so the saved codes land in columns 5
    // and 6.
    variables.push_back(g);
    ClusterRunTable t(variables);
    t.Choose({"v1", "v2", "v3"});
    // The condition variable splits the run by its codes, so each group is clustered and saved on
    // its own.
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Range(2, 2);
    t.Dialog.saveClusterVariable.SetChecked(true);
    t.Run();
    // Four variables plus one saved column for each of the two groups gives six.
    ASSERT_EQ(t.Program().Table.NI, 6);
    for (const int column : {5, 6}) {
        SCOPED_TRACE(column);
        const std::string name = t.Vars().Cell(table::VarShortName, column);
        EXPECT_TRUE(name.starts_with("Clus")) << name;
        for (int row = 1; row <= 20; ++row) {
            // Column 5 belongs to group 1, rows 1..10, and column 6 to group 2, rows 11..20.
            const bool own = (column == 5) == (row <= 10);
            const std::string cell = t.Data().Cell(column, row);
            // A group's column is left empty on the other group's rows.
            EXPECT_EQ(cell.empty(), !own) << row;
            EXPECT_TRUE(!own || cell == "1" || cell == "2") << row;
        }
    }
    EXPECT_NE(t.Vars().Cell(table::VarShortName, 5), t.Vars().Cell(table::VarShortName, 6));
}

// 120 distinct cases on two variables.
std::vector<TestVariable> ManyCases(int count) {
    // a cycles through 0..16 and b mixes a stride of 7 modulo 53 with i / 17. For example, i = 0
    // gives (0, 0) and i = 17 gives (0, 13 + 1 = 14).
    TestVariable a{"a", {}}, b{"b", {}};
    for (int i = 0; i < count; ++i) {
        a.Cells.push_back(std::to_string(i % 17));
        b.Cells.push_back(std::to_string((i * 7) % 53 + i / 17));
    }
    return {a, b};
}

TEST(HierarchicalCluster, TheStepTableLeavesTheHomogeneityOfLargeSolutionsOpen) {
    ClusterRunTable t(ManyCases(120));
    t.Choose({"a", "b"});
    t.Range(2, 3);
    const Lines report = t.Run();
    const std::map<int, std::vector<std::string>> steps = StepLines(report);
    // Every fusion from 120 clusters down to 2 has a line, 119 in all, whatever the requested
    // range.
    ASSERT_EQ(steps.size(), 119u);
    // By the header below, cells 4..8 are Pointbis, XBmod, SilCoef, HCmean and min_max. Above 50
    // clusters only XBmod is filled, and min_max is padded to twelve spaces.
    for (const int B : {120, 51}) {
        SCOPED_TRACE(B);
        const std::vector<std::string>& line = steps.at(B);
        ASSERT_EQ(line.size(), 11u);
        EXPECT_EQ(line[4], "");
        EXPECT_NE(line[5], "");
        EXPECT_EQ(line[6], "");
        EXPECT_EQ(line[7], "");
        EXPECT_EQ(line[8], std::string(12, ' '));
    }
    // At 50 clusters or fewer, each of those five statistics carries a number.
    for (const int B : {50, 4, 3, 2}) {
        SCOPED_TRACE(B);
        const std::vector<std::string>& line = steps.at(B);
        for (std::size_t k = 4; k <= 8; ++k) EXPECT_NE(line[k].find_first_of("0123456789"), std::string::npos);
    }
    const std::string header = "Step\tCL#\tESSplus\tEESS%\tPointbis\tXBmod\tSilCoef\tHCmean\t";
    // Step i=69 leaves 120 − 69 = 51 clusters, the last line before the 50-cluster limit.
    const auto line51 = std::find_if(report.begin(), report.end(), [](const std::string& l) { return l.starts_with("i=69\t"); });
    ASSERT_NE(line51, report.end());
    EXPECT_EQ(*(line51 + 1), "");
    // Crossing to 50 clusters inserts a blank line and a repeated header, whose min_max title has
    // one trailing space.
    EXPECT_EQ(*(line51 + 2), header + " min_max \tClusters to fuse");
    EXPECT_TRUE((line51 + 3)->starts_with("i=70\t50\t"));
    // Step i=116 leaves 4 clusters, after which the header repeats with two trailing spaces and is
    // followed by a blank line.
    const auto line4 = std::find_if(report.begin(), report.end(), [](const std::string& l) { return l.starts_with("i=116\t"); });
    ASSERT_NE(line4, report.end());
    EXPECT_EQ(*(line4 + 1), header + " min_max  \tClusters to fuse");
    EXPECT_EQ(*(line4 + 2), "");
}

TEST(HierarchicalCluster, SolutionsAboveFiftyClustersShowNoStaleHomogeneity) {
    ClusterRunTable t(ManyCases(60));
    t.Choose({"a", "b"});
    // Here 51 and 52 are requested solutions, unlike in the previous test, so their statistics
    // show "." rather than blanks.
    t.Range(2, 52);
    const Lines report = t.Run();
    const std::map<int, std::vector<std::string>> steps = StepLines(report);
    for (const int B : {52, 51}) {
        SCOPED_TRACE(B);
        const std::vector<std::string>& line = steps.at(B);
        // Pointbis and HCmean print ".", and min_max prints "._." in place of a number, while
        // SilCoef is still computed.
        EXPECT_EQ(line[4], ".");
        EXPECT_EQ(line[7], ".");
        EXPECT_EQ(line[8], "._.");
        EXPECT_NE(line[6].find_first_of("0123456789"), std::string::npos) << "the silhouette is computed";
    }
    EXPECT_NE(steps.at(50)[4], ".");
    const auto block = std::find(report.begin(), report.end(), "CLUSTER STATISTICS FOR 51 CLUSTERS");
    ASSERT_NE(block, report.end());
    // In the solution block the per-cluster HC shows "." too, as it does in the step table.
    EXPECT_TRUE((block + 2)->ends_with("Homogeneity Coefficient: HC = .")) << *(block + 2);
    const auto block50 = std::find(report.begin(), report.end(), "CLUSTER STATISTICS FOR 50 CLUSTERS");
    ASSERT_NE(block50, report.end());
    EXPECT_FALSE((block50 + 2)->ends_with("HC = .")) << *(block50 + 2);
}

TEST(HierarchicalCluster, OptionsAsTheRunReadsThem) {
    // A lower end of 0 takes the upper end.
    ClusterRunTable t(Variables(kTwenty));
    t.Choose({"v1", "v2", "v3"});
    // A lower end of 0 takes the upper end of 4, so exactly one solution, with four clusters, is
    // reported.
    t.Range(0, 4);
    const Lines report = t.Run();
    EXPECT_EQ(CountOf(report, "CLUSTER STATISTICS FOR"), 1u);
    EXPECT_EQ(CountOf(report, "CLUSTER STATISTICS FOR 4 CLUSTERS"), 1u);
    EXPECT_EQ(CountOf(report, "UNSTANDARDIZED MEANS"), 1u);
    EXPECT_TRUE(StepLines(report).contains(4));
    // The step table ends at the lower end, so with a lower end of 4 no line for 3 clusters
    // appears.
    EXPECT_FALSE(StepLines(report).contains(3));

    // Each pair is an entry and the beta it yields: -0.2 and -1 pass through unchanged, while
    // -1.5, -3 and 1.5 map to other values.
    const std::pair<double, double> betas[] = {{-1.5, 0.5}, {-3, 1}, {1.5, 1}, {-0.2, -0.2}, {-1, -1}};
    for (const auto& [entry, beta] : betas) EXPECT_DOUBLE_EQ(BetaOfEntry(entry), beta) << entry;
}

TEST(HierarchicalCluster, TheIntroductionOfABetaFlexibleRunWithoutStandardization) {
    for (const bool english : {true, false}) {
        ClusterRunTable t(Variables(kTwenty), english);
        t.Choose({"v1", "v2", "v3"});
        // BetaFlexibleIndex selects the beta-flexible fusion, whose beta is read from betaValue
        // and printed with two decimals.
        t.Dialog.fusionMethod.SetItemIndex(BetaFlexibleIndex);
        t.Dialog.betaValue.Text = "-0.2";
        // The run reads standardization from this caption; " No " turns it off.
        t.Dialog.clusterStandardize.Caption = " No ";
        t.Range(2, 2);
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, english ? "Method of hierarchical cluster analysis (type of cluster fusion): "
                                          "Beta-flexible, Beta value = -0.20"
                                        : "A hierarchikus klaszterelemzés során a klaszteregyesítés módszere: "
                                          "Béta-flexibilis módszer, Béta-érték = -0.20"));
        // sprintf("%.3f %.5f %.5f", mean(colMeans(x)), mean(apply(x, 2, var)), sqrt(mean(apply(x, 2, var))))
        EXPECT_EQ(From(report, english ? "Valid for the sample" : "A komplett esetek mintájára", 4),
                  english ? (Lines{"Valid for the sample of complete cases for performing Zt-transformation:",
                                   "10.648\tTotal mean of variables (Mt)", "8.78817\tMean variance (VarT)",
                                   "2.96449\tSquare root of mean variance (SDt)"})
                          : (Lines{"A komplett esetek mintájára érvényes a Zt-transzformáció végrehajtásához:",
                                   "10.648\tVáltozók összátlaga (Mt)", "8.78817\tÁtlagvariancia (VarT)",
                                   "2.96449\tÁtlagvariancia négyzetgyöke (Se együttes szórás)"}));
        // The Zt block above is still printed when standardization is off.
        EXPECT_TRUE(Has(report, english ? "Variables are not standardized."
                                        : "Az elemzés során a változókat nem standardizáljuk."));
    }
}

TEST(HierarchicalCluster, GroupsTheRunCannotClusterAreRefusedOneByOne) {
    struct Case {
        const char* Name;
        std::vector<TestVariable> Variables;
        // Arrange sets up the dialog for each case, selecting the variables and putting g in the
        // condition slot.
        std::function<void(ClusterRunTable&)> Arrange;
        Lines English, Hungarian;
    };
    // Two groups (g) of four cases.
    const TestVariable g{"g", {"1", "1", "1", "1", "2", "2", "2", "2"}, "1=one;/2=two;/", "codes"};
    std::vector<TestVariable> wide;
    // There are 201 analysed variables, one more than the limit the refusal names.
    for (int v = 1; v <= 201; ++v) wide.push_back({"w" + std::to_string(v), {"1", "2", "3", "4", "5", "6", "7", "8"}});
    wide.push_back(g);
    // choose copies the names into a closure that selects them and puts g in the condition slot,
    // so each case can share it.
    const auto choose = [](std::vector<std::string> names) {
        return [names](ClusterRunTable& t) {
            t.Choose(names);
            t.Move({"g"}, t.Dialog.conditionArrow);
        };
    };
    std::vector<std::string> wideNames;
    for (int v = 1; v <= 201; ++v) wideNames.push_back("w" + std::to_string(v));
    const Case cases[] = {
        {"more than 200 variables", wide, choose(wideNames),
         {"Number of selected variables: V = 201", "Since V is greater than 200, no analysis is performed."},
         {"A kiválasztott változók száma: V = 201", "Mivel V nagyobb mint 200, elemzést most nem végzünk."}},
        {"two distinct cases",
         {{"a", {"1", "1", "2", "2", "1", "1", "2", "2"}}, {"b", {"3", "3", "4", "4", "3", "3", "4", "4"}}, g},
         choose({"a", "b"}),
         {"Since the number of different complete cases (value patterns) is too small, the program stops",
          "Number of different cases without missing values: N = 2", "Since N is less than 3, no analysis is performed.",
          "Suggested analysis: Configuration frequency analysis (CFA)"},
         {"Mivel a különböző komplett esetek (értékmintázatok) száma túl kicsi, a program megáll.",
          "Az érvényes különböző esetek száma: N = 2", "Mivel N kisebb, mint 3, nem végezhető elemzés.",
          "Ajánlott elemzés: Konfigurációanalízis (CFA)"}},
        // Three patterns in each group, apart by more than 1e-14 of the largest value, the ties'
        // tolerance, and variances rounding noise beside the squared means (the sum of squares
        // 2 d^2 is at most 1e-28 times 4 m^2).
        {"variables without variance",
         {{"a", {"10000000", "10000000.00000012", "10000000.00000024", "10000000.00000012", "20000000",
                 "20000000.00000024", "20000000.00000048", "20000000.00000024"}},
          {"b", {"3", "3", "3", "3", "4", "4", "4", "4"}}, g},
         choose({"a", "b"}),
         {"Each variable has zero variance. No analysis is performed."},
         {"Mivel minden változó 0 szórású, elemzést nem végzünk."}},
        // Four distinct cases in each group, a range of 8..10 and a variable to save.
        {"a range above the distinct cases",
         {{"a", {"1", "2", "3", "4", "1", "2", "3", "4"}}, {"b", {"3", "1", "4", "1", "5", "9", "2", "6"}}, g},
         [&](ClusterRunTable& t) {
             // A range of 8..10 is above the four distinct cases of each group, and the save is
             // turned on to show that it is skipped too.
             choose({"a", "b"})(t);
             t.Range(8, 10);
             t.Dialog.saveClusterVariable.SetChecked(true);
         },
         {"The smallest number of clusters asked for (8) is greater than the number of different complete cases (4):",
          "no clusters are fused and no cluster variable is saved."},
         {"A kért legkisebb klaszterszám (8) nagyobb, mint a különböző komplett esetek száma (4),",
          "ezért nem végzünk klaszteregyesítést, és klaszterkód-változót sem mentünk."}},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (english ? " english" : " hungarian"));
            ClusterRunTable t(c.Variables, english);
            c.Arrange(t);
            const Lines report = t.Run();
            const Lines& expected = english ? c.English : c.Hungarian;
            // The refusal is checked per group: its last line appears once for each of the two
            // groups.
            EXPECT_EQ(CountOf(report, expected.back()), 2u) << "every group says it";
            // The refusal lines appear together and in this order.
            EXPECT_EQ(From(report, expected.front(), expected.size()), expected);
            // No step table is printed in either language.
            EXPECT_EQ(CountOf(report, "Step\t") + CountOf(report, "Lépés\t"), 0u);
            // No column is added, even in the case that asked for a save.
            EXPECT_EQ(t.Program().Table.NI, static_cast<int>(c.Variables.size()));
        }
    }
}

TEST(HierarchicalCluster, WeightsOfZeroRefuseTheGroupAfterTheIntroduction) {
    ClusterRunTable t(Variables(kTwenty));
    t.Choose({"v1", "v2"});
    // With both weights at 0, the weighted variables have no variance, which triggers the
    // zero-variance refusal.
    t.Dialog.variableWeights.Items = {"0", "0"};
    const Lines report = t.Run();
    const auto intro = std::find(report.begin(), report.end(), "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES");
    const auto refusal = std::find(report.begin(), report.end(), "Each variable has zero variance. No analysis is performed.");
    ASSERT_NE(refusal, report.end());
    // The descriptive statistics come before the refusal, so this check is made after the
    // introduction.
    EXPECT_LT(intro, refusal);
    EXPECT_EQ(CountOf(report, "Step\t"), 0u);
}

TEST(HierarchicalCluster, TooManyDistinctCasesAreCountedAndRefusedBeforeAnyStatistic) {
    // 4000 complete cases, of which 3301 distinct: the last 699 repeat the first ones.
    TestVariable a{"a", {}}, b{"b", {}};
    for (int i = 0; i < 4000; ++i) {
        // Patterns 0..ObjectLimit are new. After them the pattern index restarts at 0, so cases
        // 3301..3999 repeat the first 699.
        const int pattern = i < ObjectLimit + 1 ? i : i - (ObjectLimit + 1);
        // Writing the pattern as two base-61 digits keeps distinct patterns distinct; for example,
        // pattern 122 gives a = 0 and b = 2.
        a.Cells.push_back(std::to_string(pattern % 61));
        b.Cells.push_back(std::to_string(pattern / 61));
    }
    // Both the cluster and relocate programs refuse the same way, so PatternTable is built with
    // each program code directly.
    for (const int code : {ClusterCode, RelocateCode}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::to_string(code) + (english ? " english" : " hungarian"));
            PatternTable t(code, {a, b}, english);
            t.Move({"a", "b"}, t.Dialog.analysedArrow);
            const Lines report = t.Run();
            const Lines expected =
                english ? Lines{"Number of complete cases: N = 4000", "Number of different complete cases = 3301",
                                "Number of different cases without missing values: N = 3301",
                                "Since N is greater than 3300, no analysis is performed."}
                        : Lines{"Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = 4000",
                                "A jelen elemzésben csak ezek az esetek vesznek részt.",
                                "Különböző komplett esetek száma = 3301", "Az érvényes különböző esetek száma: N = 3301",
                                "Mivel N nagyobb, mint 3300, nem végezhető elemzés."};
            EXPECT_EQ(From(report, expected.front(), expected.size()), expected);
            // The refusal comes before the descriptive statistics, which never appear.
            EXPECT_EQ(CountOf(report, english ? "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES"
                                              : "ALAPSTATISZTIKÁK a komplett esetekre"),
                      0u);
            EXPECT_EQ(CountOf(report, english ? "Step\t" : "Lépés\t"), 0u);
            // Nothing is saved, so the two variables remain.
            EXPECT_EQ(t.Program().Table.NI, 2);
        }
    }
}

TEST(HierarchicalCluster, WardWithPearsonRunsOnTheSquaredEuclideanDistance) {
    for (const bool english : {true, false}) {
        ClusterRunTable t(Variables(kTwenty), english);
        t.Choose({"v1", "v2", "v3"});
        // Distance index 1 is the Pearson choice that the test name refers to.
        t.Dialog.clusterDistance.SetItemIndex(1);
        t.Range(3, 3);
        t.Dialog.saveClusterVariable.SetChecked(true);
        const Lines report = t.Run();
        // Ward refuses that distance, prints this notice and runs on ASED, so the partition below
        // equals the Ward result.
        EXPECT_TRUE(Has(report, english ? "This method cannot be run with the distance type chosen."
                                        : "Ehhez a módszerhez nem illik a kiválasztott távolságmérték."));
        EXPECT_TRUE(Has(report, english ? "Distance measure used: Average Squared Euclidean (ASED)"
                                        : "Az alkalmazott távolságmérték: Átlagos négyzetes eltérés"));
        EXPECT_TRUE(SamePartition(LastVariable(t).Cells, {1, 2, 2, 3, 2, 2, 1, 1, 3, 1, 3, 1, 1, 1, 1, 3, 2, 3, 3, 2}));
    }
}

TEST(HierarchicalCluster, RelocationThatCannotRunLeavesTheHierarchicalVariable) {
    struct Case {
        const char* Name;
        int From, To;
        bool Pearson;
        std::string Line;
        // K is the cluster count of the hierarchical variable that is saved instead of a relocated
        // one.
        int K;
    };
    const std::string range =
        "Relocation is performed only when the lower end of the cluster range is above 1 and the upper end is below 25.";
    // An upper end of 30 is not below 25, so relocation is refused. A lower end of 1 is refused as
    // well, and its saved solution is 2, the smallest count above 1.
    const Case cases[] = {
        {"upper end 30", 3, 30, false, range, 3},
        {"lower end 1", 1, 5, false, range, 2},
        {"Pearson", 3, 3, true, "Relocation cannot be performed with this distance type.", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClusterRunTable t(Variables(kTwenty));
        t.Choose({"v1", "v2", "v3"});
        t.Range(c.From, c.To);
        if (c.Pearson) {
            // Fusion index 0 is paired with distance index 1 so that the refusal comes from the
            // distance type.
            t.Dialog.fusionMethod.SetItemIndex(0);
            t.Dialog.clusterDistance.SetItemIndex(1);
        }
        t.Dialog.relocateAfterHierarchy.SetChecked(true);
        t.Dialog.saveClusterVariable.SetChecked(true);
        const Lines report = t.Run();
        EXPECT_EQ(CountOf(report, c.Line), 1u);
        EXPECT_EQ(CountOf(report, "RELOCATION:"), 0u);
        // Four variables means the hierarchical solution was saved in place of the relocated one.
        EXPECT_EQ(t.Program().Table.NI, 4);
        EXPECT_EQ(LastVariable(t).LongName, "Hierarchical_Cluster_" + std::to_string(c.K));
    }
    // The Hungarian report states the same range rule.
    ClusterRunTable t(Variables(kTwenty), false);
    t.Choose({"v1", "v2", "v3"});
    t.Range(1, 5);
    t.Dialog.relocateAfterHierarchy.SetChecked(true);
    EXPECT_TRUE(Has(t.Run(), "Relokációt csak akkor végzünk, ha a klaszterszám-tartomány alsó határa 1-nél nagyobb, "
                             "felső határa 25-nél kisebb."));
}

}  // namespace
}  // namespace tesmora::pattern
