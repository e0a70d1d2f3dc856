// RELOCATE run from the pattern dialog on its three roads (a Ward start, unclassified cases given
// their nearest neighbour's cluster, a starting clustering variable), its measures, its refusals
// and its saved variable, checked against R.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "pattern/ClusterFixtures.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/TwentyCases.hpp"
#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/relocate/RelocateRun.hpp"
#include "pattern/relocate/RelocationMeasures.hpp"
#include "pattern/relocate/WardStart.hpp"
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


// A starting variable's cells next to kTwenty.
std::vector<TestVariable> WithStartingCodes(const std::vector<std::string>& codes) {
    std::vector<TestVariable> variables = Variables(kTwenty);
    variables.push_back(TestVariable{"start", codes});
    return variables;
}

struct RelocateTable : PatternTable {
    explicit RelocateTable(const std::vector<TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(RelocateCode, variables, english, sep) {}
    void Choose(const std::vector<std::string>& names) { Move(names, Dialog.analysedArrow); }
    void Start(const std::string& name) { Move({name}, Dialog.startingArrow); }
    std::vector<std::string> LastColumn() {
        std::vector<std::string> cells;
        for (int row = 1; row < Data().RowCount(); ++row) cells.push_back(Data().Cell(Program().Table.NI, row));
        return cells;
    }
};

using test::Texts;

// The relocated partition of kTwenty from either start:
// cen <- t(sapply(1:3, function(k) colMeans(xw[start == k, ])))
// kmeans(xw, centers = cen, algorithm = "Hartigan-Wong")$cluster, tot.withinss 20.711496
const std::vector<int> kRelocated{1, 2, 2, 3, 2, 2, 1, 2, 3, 1, 3, 1, 1, 1, 1, 3, 2, 3, 3, 2};

// Road A: Ward's 3 clusters, their relocation and the measures of both classifications.
// d <- dist(xw)^2 / ncol(xw); b <- as.vector(outer(cl, cl, "!=")[lower.tri(diag(20))])
// CLdelta: (mean(d[b]) - mean(d[!b])) / sd(d); Pointbis: fpc::cluster.stats(d, cl)$pearsongamma
// HC: mean of d over the pairs of a cluster; SilCoef, Dmin from the cluster means m:
// mean((b - a) / pmax(a, b)) with a, b the mean squared differences from own and nearest other m;
// GDI24 = min(dist(m)^2 / 3) / max(HC); XBmod = (B - W) / max(B, W), B = 3 Dmin, W = SSW / 20.
TEST(RelocateRun, AWardStartAndItsRelocationAgreeWithR) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        RelocateTable t(Variables(kTwenty), english);
        t.Choose({"v1", "v2", "v3"});
        t.Dialog.saveClusteringVariable.SetChecked(true);
        const Lines report = t.Run();
        // cutree(hclust(dist(xw)^2, "ward.D"), 3): 1 2 2 3 2 2 1 1 3 1 3 1 1 1 1 3 2 3 3 2; 57 = 19 * 3
        EXPECT_EQ(From(report, english ? "RESULTS OF" : "A hierarchikus klaszteranalízis eredménye", 6),
                  english ? (Lines{"RESULTS OF HIERARCHICAL CLUSTER ANALYSIS with 3 clusters (Ward's method)",
                                   "Total Error Sum of Squares (Total ESS) = 57.00",
                                   "Within cluster sum of squares: SScluster = 20.91", "",
                                   "EESS%\tPointbis\tXBmod\tSilCoef\tHCmean\tCLdelta\tGDI24\tHC min_max",
                                   // ward measures: CLdelta 1.202, Pointbis 0.555, HC 1.03 0.72 0.63,
                                   // HCmean 0.816, SilCoef 0.765, GDI24 1.487, XBmod 0.772, EESS 63.31
                                   "63.31\t0.555\t0.772\t0.765\t0.816\t1.202\t1.487\t0.63-1.03"})
                          : (Lines{"A hierarchikus klaszteranalízis eredménye 3 klaszterrel (Ward-féle módszer)",
                                   "Teljes hiba négyzetes összeg (Teljes ESS) = 57.00",
                                   "Klasztereken belüli összhiba: SScluster = 20.91", "",
                                   "EESS%\tPontbisz\tXBmod\tSil.eh.\tHCátlag\tCLdelta\tGDI24\tHC min_max",
                                   "63.31\t0.555\t0.772\t0.765\t0.816\t1.202\t1.487\t0.63-1.03"}));
        EXPECT_EQ(From(report, english ? "CLUSTER STATISTICS OF THE START" : "KLASZTERSTATISZTIKÁK A KEZDŐ", 3)[2],
                  english ? "CLUSTER 1\t\tSize=8\tHomogeneity Coefficient: HC = 1.03"
                          : "KLASZTER1\t\tGyak=8\tHomogenitási együttható: HC = 1.03");
        // The relocation: one pass moves case 8, the next none.
        EXPECT_TRUE(Has(report, " i=1\t1\t20.711   \t63.66"));
        EXPECT_TRUE(Has(report, " i=2\t0\t20.711   \t63.66"));
        // relocated measures: CLdelta 1.219, Pointbis 0.560, HC 0.94 0.84 0.63, HCmean 0.811,
        // SilCoef 0.773, GDI24 1.577, XBmod 0.768, EESS 63.66
        const Lines end = From(report, english ? "CLUSTER STATISTICS OF THE END" : "KLASZTERSTATISZTIKÁK A VÉGSŐ", 60);
        EXPECT_TRUE(Has(end, "63.66\t0.560\t0.768\t0.773\t0.811\t1.219\t1.577\t0.63_0.94"));
        EXPECT_TRUE(Has(end, english ? "CLUSTER 2\t\tSize=7\tHomogeneity Coefficient: HC = 0.84"
                                     : "KLASZTER2\t\tGyak=7\tHomogenitási együttható: HC = 0.84"));
        EXPECT_EQ(t.LastColumn(), Texts(kRelocated));
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, t.Program().Table.NI),
                  english ? "KMeans_Cluster_3" : "Klaszter kódváltozó_3");
        EXPECT_EQ(t.Vars().Cell(table::VarType, t.Program().Table.NI), "num=0_3;");
    }
}

// With no iteration the Ward start is the saved classification:
// cutree(hclust(dist(xw)^2, "ward.D"), k) for k = 2, 4
TEST(RelocateRun, WithoutIterationsTheWardStartIsSaved) {
    const std::pair<int, std::vector<int>> cases[] = {
        {2, {1, 2, 2, 2, 2, 2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
        {4, {1, 2, 2, 3, 2, 2, 4, 4, 3, 1, 3, 1, 1, 4, 1, 3, 2, 3, 3, 2}},
    };
    for (const auto& [k, ward] : cases) {
        SCOPED_TRACE(k);
        RelocateTable t(Variables(kTwenty));
        t.Choose({"v1", "v2", "v3"});
        t.Dialog.clusterCount.Text = std::to_string(k);
        t.Dialog.relocateIterations.Text = "0";
        t.Dialog.saveClusteringVariable.SetChecked(true);
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, "No relocation is performed since the number of iterations is set to 0"));
        EXPECT_EQ(CountOf(report, "RELOCATION:"), 0u);
        EXPECT_EQ(CountOf(report, "CLUSTER STATISTICS OF THE END"), 0u);
        EXPECT_EQ(t.LastColumn(), Texts(ward));
    }
}

// Codes 2, 1, 1.5 in this row order: clusters by first appearance, shown by ascending code.
// cl0 <- match(rep(c(2, 1, 1.5), length.out = 20), c(2, 1, 1.5)); SSW of cl0 = 49.305, EESS 13.50
TEST(RelocateRun, StartingCodesAreNumberedByAppearanceAndShownByValue) {
    std::vector<std::string> codes;
    for (int i = 0; i < 20; ++i) codes.push_back(std::vector<std::string>{"2", "1", "1,5"}[static_cast<std::size_t>(i % 3)]);
    RelocateTable t(WithStartingCodes(codes), true, ',');
    t.Choose({"v1", "v2", "v3"});
    t.Start("start");
    t.Dialog.saveClusteringVariable.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Starting clustering variable: start"));
    const Lines start = From(report, "CLUSTER STATISTICS OF THE START", 60);
    std::vector<std::string> labels;
    for (const std::string& line : start) {
        if (line.starts_with("CL-code: ")) labels.push_back(line.substr(0, line.find('\t')) + " " + line.substr(line.find("Size=")).substr(0, 6));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"CL-code: 1 Size=7", "CL-code: 1,5 Size=6", "CL-code: 2 Size=7"}));
    EXPECT_TRUE(Has(report, "Starting Explained ESS% (EESS%) = 13.50"));
    // the relocation in case order: 9 cases move, then none; SSW 20.711496 as kmeans reaches
    EXPECT_TRUE(Has(report, " i=1\t9\t20.711   \t63.66"));
    const Lines end = From(report, "CLUSTER STATISTICS OF THE END", 80);
    std::vector<std::string> clusters;
    for (const std::string& line : end) {
        if (line.starts_with("CLUSTER ") && !line.starts_with("CLUSTER STAT")) clusters.push_back(line.substr(0, line.find("\tHomogeneity")));
    }
    // by ascending code: the cluster of code 1 (kmeans cluster 2, 7 cases), of 1.5 (3, 6), of 2 (1, 7)
    EXPECT_EQ(clusters, (std::vector<std::string>{"CLUSTER 1\t\tSize=7", "CLUSTER 2\t\tSize=6", "CLUSTER 3\t\tSize=7"}));
    EXPECT_EQ(t.LastColumn(), Texts(kRelocated)) << "the saved numbers go by first appearance";
}

// Road B: case 1 has code 0 and case 20 code 0.4, which counts as 0; each gets its nearest
// neighbour among the classified cases, standardized by them:
// s <- scale(x[2:19, ]); z <- (x[r, ] - attr(s, "scaled:center")) / attr(s, "scaled:scale")
// d <- colSums((t(s) - z)^2) / 3; which.min(d) + 1, min(d):
// r = 1: 7 (code 1), 0.5472; r = 20: 19 (code 1), 0.8630
TEST(RelocateRun, UnclassifiedCasesTakeTheirNearestNeighboursCluster) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"0,7", "1", "0"}, {"0.3", nullptr, nullptr}, {"x", "1", "0"}, {"0,9", "1", "1"}};
    for (const auto& [threshold, first, last] : cases) {
        SCOPED_TRACE(threshold);
        std::vector<std::string> codes;
        for (int i = 0; i < 20; ++i) codes.push_back(std::to_string(1 + i % 2));
        codes[0] = "0";
        codes[19] = "0,4";
        RelocateTable t(WithStartingCodes(codes), true, ',');
        t.Choose({"v1", "v2", "v3"});
        t.Start("start");
        t.Dialog.saveClusteringVariable.SetChecked(true);
        t.Dialog.savingThreshold.Text = threshold;
        const int before = t.Program().Table.NI;
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, "There is at least one case with a zero starting cluster code value."));
        EXPECT_TRUE(Has(report, "CaseInd\tNN_ind\tDisMin\tCLcode\t\tCaseInd\tNN_ind\tDisMin\tCLcode"));
        EXPECT_TRUE(Has(report, "1\t7\t0.547\t1\t\t20\t19\t0.863\t1"));
        EXPECT_EQ(CountOf(report, "RELOCATION:"), 0u);
        if (first != nullptr) {
            if (t.Program().Table.NI != before + 1) {
                ADD_FAILURE() << "expected t.Program().Table.NI == before + 1, got "
                              << ::testing::PrintToString(t.Program().Table.NI);
                continue;
            }
            const std::vector<std::string> cells = t.LastColumn();
            EXPECT_EQ(cells[0], first);
            EXPECT_EQ(cells[1], "2") << "a classified case keeps its code";
            EXPECT_EQ(cells[19], last);
            EXPECT_EQ(t.Vars().Cell(table::VarLongName, t.Program().Table.NI), "KMeans_Cluster_2");
        } else {
            EXPECT_EQ(t.Program().Table.NI, before);
            EXPECT_EQ(From(report, "The cluster code as a new variable will not be saved", 3),
                      (Lines{"The cluster code as a new variable will not be saved because the distance",
                             "of all new cases from their nearest neighbor exceed the specified threshold value.",
                             "kuszob = 0.300"}));
        }
    }
}

// A code that rounds to 0 beside positive codes only leaves its case out of the relocation.
// xc <- scale(x[1:19, ]); cl0 <- rep(1:2, length.out = 19)
// kmeans(xc, t(sapply(1:2, function(k) colMeans(xc[cl0 == k, ]))), algorithm = "Hartigan-Wong")$cluster
TEST(RelocateRun, ACodeRoundingToZeroBesidePositiveCodesIsLeftOut) {
    std::vector<std::string> codes;
    for (int i = 0; i < 20; ++i) codes.push_back(std::to_string(1 + i % 2));
    codes[19] = "0,4";
    RelocateTable t(WithStartingCodes(codes), true, ',');
    t.Choose({"v1", "v2", "v3"});
    t.Start("start");
    t.Dialog.saveClusteringVariable.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Number of complete cases: N = 19"));
    std::vector<std::string> expected = Texts({2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 2, 2});
    expected.push_back("");
    EXPECT_EQ(t.LastColumn(), expected);
}

// Groups the run refuses, each with its lines in both languages.
TEST(RelocateRun, RefusedGroupsSayWhy) {
    struct Case {
        const char* What;
        std::vector<TestVariable> Variables;
        std::vector<std::string> Analysed;
        bool Start;
        Lines English, Hungarian;
    };
    std::vector<std::string> negative(20, "1");
    negative[4] = "-0,4";
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) many.push_back(std::to_string(i + 1));
    std::vector<TestVariable> wide;
    for (int v = 0; v < 101; ++v) {
        TestVariable variable{"w" + std::to_string(v), {}};
        for (int i = 0; i < 4; ++i) variable.Cells.push_back(std::to_string((i * (v + 1)) % 7));
        wide.push_back(variable);
    }
    std::vector<std::string> wideNames;
    for (const TestVariable& v : wide) wideNames.push_back(v.Name);
    const std::vector<Case> cases{
        {"negative code", WithStartingCodes(negative), {"v1", "v2", "v3"}, true,
         {"There is at least one case with a negative starting cluster code value.",
          "For this reason no analysis will be performed."},
         {"A kezdeti klaszterkód változó értéke legalább egy esetre negatív.", "Emiatt nem végzünk semmilyen elemzést."}},
        {"V above 100", wide, wideNames, false,
         {"Number of selected variables: V = 101", "Since V is greater than 100, no analysis is performed."},
         {"Kiválasztott változók száma: V = 101", "Mivel V nagyobb mint 100, elemzést most nem végzünk."}},
        {"two distinct cases", Variables({{1, 2}, {1, 2}, {3, 4}, {3, 4}}), {"v1", "v2"}, false,
         {"Number of different cases without missing values: N = 2", "Since N is less than 3, no analysis is performed.",
          "Suggested analysis: Configuration frequency analysis (CFA)"},
         {"Az érvényes különböző esetek száma: N = 2", "Mivel N kisebb, mint 3, nem végezhető elemzés.",
          "Ajánlott elemzés: Konfigurációanalízis (CFA)"}},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.What) + (english ? " en" : " hu"));
            RelocateTable t(c.Variables, english, ',');
            t.Choose(c.Analysed);
            if (c.Start) t.Start("start");
            const Lines& expected = english ? c.English : c.Hungarian;
            EXPECT_EQ(From(t.Run(), expected.front(), expected.size()), expected);
        }
    }
}

TEST(RelocateRun, MoreThanAHundredStartingCodesAreRefused) {
    for (const int count : {100, 101}) {
        std::vector<std::vector<double>> rows;
        std::vector<std::string> codes;
        for (int i = 0; i < 101; ++i) {
            rows.push_back({static_cast<double>(i % 13), static_cast<double>((i * 7) % 11)});
            codes.push_back(std::to_string(1 + i % count));
        }
        std::vector<TestVariable> variables = Variables(rows);
        variables.push_back(TestVariable{"start", codes});
        RelocateTable t(variables);
        t.Choose({"v1", "v2"});
        t.Start("start");
        const Lines report = t.Run();
        EXPECT_EQ(Has(report, "The clustering variable has more than 100 different values."), count == 101) << count;
    }
}

// Seven clusters asked of five distinct cases.
TEST(RelocateRun, MoreClustersThanDistinctCasesAreReduced) {
    for (const bool english : {true, false}) {
        RelocateTable t(Variables({{1, 1}, {2, 5}, {4, 2}, {7, 7}, {9, 3}, {1, 1}}), english);
        t.Choose({"v1", "v2"});
        t.Dialog.clusterCount.Text = "7";
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, english ? "The number of clusters is reduced to the number of different complete cases: k = 5."
                                        : "A klaszterek számát a különböző komplett esetek számára csökkentettük: k = 5."));
        // one distinct case per cluster: HC 0, GDI24 100, every homogeneity percentage 100
        EXPECT_EQ(From(report, "Hom%", 1)[0], "Hom%\t100.00\t100.00\t100.00\t100.00");
        EXPECT_EQ(From(report, "EESS%\t", 2)[1].substr(0, 7), "100.00\t");
    }
}

// One cluster: no pair of clusters for XBmod and GDI24.
// d <- dist(xw)^2 / 3; CLdelta = -mean(d) / sd(d) = -1.446 (no pair between clusters: Db = 0);
// SilCoef = mean(1 - rowMeans(xw^2) / 100000) = 1.000; HC = 2 (twice the mean variance of xw)
TEST(RelocateRun, OneClusterLeavesThePairMeasuresOpen) {
    RelocateTable t(Variables(kTwenty));
    t.Choose({"v1", "v2", "v3"});
    t.Dialog.clusterCount.Text = "1";
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "EESS%\t", 2)[1], "0.00\t0.000\t.\t1.000\t2.000\t-1.446\t.\t2.00-2.00");
    EXPECT_TRUE(Has(report, "0.00\t0.000\t.\t1.000\t2.000\t-1.446\t.\t2.00_2.00"));
}

// 25 variables without standardization: tables in blocks of 10, 10 and 5, and the HCstan forms.
// x <- outer(1:12, 1:25, function(i, j) (i * j) %% 7 + i %% 3); s <- apply(x, 2, var)
// mean(colMeans(x)) = 3.810; mean(s) = 4.08758; sqrt(mean(s)) = 2.02178
TEST(RelocateRun, UnstandardizedWideRunsShowTheStandardizedHomogeneity) {
    std::vector<std::vector<double>> rows(12, std::vector<double>(25));
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 25; ++j) rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = (i * j) % 7 + i % 3;
    }
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        RelocateTable t(Variables(rows), english);
        std::vector<std::string> names;
        for (int j = 1; j <= 25; ++j) names.push_back("v" + std::to_string(j));
        t.Choose(names);
        t.Dialog.relocateStandardize.Caption = " No ";
        t.Dialog.clusterCount.Text = "2";
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, english ? "3.810\tTotal mean of variables (Mt)" : "3.810\tVáltozók összátlaga (Mt)"));
        EXPECT_TRUE(Has(report, english ? "4.08758\tMean variance (VarT)" : "4.08758\tÁtlagvariancia (VarT)"));
        EXPECT_TRUE(Has(report, english ? "2.02178\tSquare root of mean variance (SDt)"
                                        : "2.02178\tÁtlagvariancia négyzetgyöke (Se együttes szórás)"));
        EXPECT_EQ(CountOf(report, english ? "EESS%\tPointbis\tXBmod\tSilCoef\tHCmeanS\tCLdelta\tGDI24\tHCstan min_max"
                                          : "EESS%\tPontbisz\tXBmod\tSil.eh.\tHCátlagS\tCLdelta\tGDI24\tHCstan min_max"),
                  3u) << "the Ward line, the start and the end statistics";
        EXPECT_EQ(CountOf(report, english ? "Notation: HCst = HCstan" : "Jelölés: HCst = HCstan"), 2u);
        EXPECT_EQ(CountOf(report, "\tHCst<0.1\tHCst<0.2\tHCst<0.3\tHCst<0.5"), 2u);
        const std::string cluster = english ? "Cluster\t" : "Klaszter\t";
        std::vector<std::string> blocks;
        for (const std::string& line : From(report, english ? "UNSTANDARDIZED MEANS" : "NEM STANDARDIZÁLT ÁTLAGOK", 13)) {
            if (line.starts_with(cluster)) blocks.push_back(line.substr(cluster.size(), line.find('\t', cluster.size()) - cluster.size()));
        }
        EXPECT_EQ(blocks, (std::vector<std::string>{"v1", "v11", "v21"}));
        EXPECT_TRUE(Has(report, english ? "Zt-STANDARDIZED MEANS (standardization based on Mt and SDt)"
                                        : "Zt-STANDARDIZÁLT ÁTLAGOK (standardizálás a változók összátlaga és együttes szórása alapján)"));
        EXPECT_EQ(CountOf(report, english ? "Standardized HC measures: HCmeanS = " : "Standardizált HC-mutatók: HCátlagS = "), 2u);
    }
}

// Rows 1 and 3 share their values but not their codes: one distinct case, in row 1's cluster.
TEST(RelocateRun, EqualPatternsWithDifferentCodesJoinTheRepresentativesCluster) {
    std::vector<TestVariable> variables = Variables({{1, 1}, {5, 6}, {1, 1}, {6, 5}, {2, 1}, {5, 5}});
    variables.push_back(TestVariable{"start", {"1", "2", "2", "2", "1", "2"}});
    RelocateTable t(variables);
    t.Choose({"v1", "v2"});
    t.Start("start");
    t.Dialog.saveClusteringVariable.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Number of different complete cases = 5"));
    const Lines start = From(report, "CLUSTER STATISTICS OF THE START", 4);
    EXPECT_EQ(start[3].substr(0, start[3].find("\tHomogeneity")), "CL-code: 1\t\tSize=3");
    EXPECT_EQ(t.LastColumn(), (std::vector<std::string>{"1", "2", "1", "2", "1", "2"}));
}

// Each conditional group saves its own variable, empty for the other group's rows.
TEST(RelocateRun, EachConditionalGroupSavesItsOwnVariable) {
    std::vector<TestVariable> variables = Variables(kTwenty);
    TestVariable g{"g", {}, "1=first;/2=second;/", "codes"};
    for (int i = 0; i < 20; ++i) g.Cells.push_back(i < 10 ? "1" : "2");
    variables.push_back(g);
    RelocateTable t(variables);
    t.Choose({"v1", "v2", "v3"});
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.clusterCount.Text = "2";
    t.Dialog.saveClusteringVariable.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_EQ(CountOf(report, "RESULTS OF HIERARCHICAL CLUSTER ANALYSIS with 2 clusters"), 2u);
    ASSERT_EQ(t.Program().Table.NI, 6);
    for (const int column : {5, 6}) {
        SCOPED_TRACE(column);
        for (int row = 1; row <= 20; ++row) {
            const bool own = (column == 5) == (row <= 10);
            const std::string cell = t.Data().Cell(column, row);
            EXPECT_TRUE(own ? cell == "1" || cell == "2" : cell.empty()) << row << " " << cell;
        }
    }
    EXPECT_NE(t.Vars().Cell(table::VarShortName, 5), t.Vars().Cell(table::VarShortName, 6));
}

// A run leaves the current folder and the work folder as they were, its old work files too.
TEST(RelocateRun, ARunNeitherCreatesNorDeletesFiles) {
    namespace fs = std::filesystem;
    RelocateTable t(Variables(kTwenty));
    const fs::path base = t.Frame().BaseDir;
    io::WriteTextFile(base / "teszt.txt", {"kept"});
    const auto listing = [](const fs::path& folder) {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
        return names;
    };
    const std::set<std::string> here = listing(fs::current_path()), work = listing(base);
    t.Choose({"v1", "v2", "v3"});
    t.Run();
    EXPECT_EQ(listing(fs::current_path()), here);
    EXPECT_EQ(listing(base), work);
}

// Measures of a single cluster and of clusters of one case each.
TEST(RelocationMeasures, OneClusterAndSingleCaseClusters) {
    const test::ClusterSetUp setUp(test::TwelveCases(), true);
    const std::vector<int> one(12, 1);
    const ClusterTable single = ComputeClusterSummaries(setUp.Objects, one, 1);
    const RelocationMeasures m = ComputeRelocationMeasures(single, setUp.Objects, one, setUp.Variables,
                                                           {setUp.Distances.MeanD, setUp.Distances.SdD}, 33);
    EXPECT_FALSE(m.HasClusterPair());
    EXPECT_EQ(m.Pointbis, 0);
    EXPECT_LT(m.CLdelta, 0) << "no pair between clusters: Db = 0";
    EXPECT_EQ(m.SilCoef, 1) << "no other cluster's mean is near";

    std::vector<int> own(12);
    for (int o = 0; o < 12; ++o) own[static_cast<std::size_t>(o)] = o + 1;
    const ClusterTable each = ComputeClusterSummaries(setUp.Objects, own, 12);
    const RelocationMeasures e = ComputeRelocationMeasures(each, setUp.Objects, own, setUp.Variables,
                                                           {setUp.Distances.MeanD, setUp.Distances.SdD}, 0);
    EXPECT_EQ(e.HCmax, 0);
    EXPECT_EQ(e.GDI24, 100);
    for (const double p : e.HomogeneityPercent) EXPECT_EQ(p, 100);
}

// Without spread of the distances CLdelta and Pointbis are 0: three equidistant cases.
TEST(RelocationMeasures, NoSpreadOfDistancesGivesNoContrast) {
    const test::ClusterSetUp setUp({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}}, false, DistanceType::Ased, FusionMethod::Ward,
                                   {1, 1, 1});
    ASSERT_EQ(setUp.Distances.SdD, 0);
    const std::vector<int> clusterOf{1, 1, 2};
    const ClusterTable clusters = ComputeClusterSummaries(setUp.Objects, clusterOf, 2);
    const RelocationMeasures m = ComputeRelocationMeasures(clusters, setUp.Objects, clusterOf, setUp.Variables,
                                                           {setUp.Distances.MeanD, setUp.Distances.SdD}, 1);
    EXPECT_EQ(m.CLdelta, 0);
    EXPECT_EQ(m.Pointbis, 0);
}

TEST(WardStart, DuplicatesWeighTheFusionCostAndTiesGoToTheLowerPair) {
    // Case values 0, 0, 1, 2, 10 on one variable: object 1 stands for two cases.
    const test::ClusterSetUp setUp({{0}, {0}, {1}, {2}, {10}}, false, DistanceType::Ased, FusionMethod::Average, {1});
    const ObjectDistances d = BuildDistinctDistances(setUp.Objects, setUp.Variables.Weight);
    EXPECT_DOUBLE_EQ(d.Matrix.At(1, 2), 2.0 / 3.0 * 1.0) << "w / (w + 1) d";
    EXPECT_DOUBLE_EQ(d.Matrix.At(2, 3), 0.5 * 1.0) << "d / 2";
    EXPECT_EQ(WardHierarchyToK(setUp.Objects, d.Matrix, 3), (std::vector<int>{1, 2, 2, 3}));

    // 0, 1, 2, 10: the pairs (1, 2) and (2, 3) both cost 1/2; the lower second cluster goes first.
    const test::ClusterSetUp ties({{0}, {1}, {2}, {10}}, false, DistanceType::Ased, FusionMethod::Average, {1});
    const ObjectDistances t = BuildDistinctDistances(ties.Objects, ties.Variables.Weight);
    EXPECT_EQ(WardHierarchyToK(ties.Objects, t.Matrix, 3), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(WardHierarchyToK(ties.Objects, t.Matrix, 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(WardHierarchyToK(ties.Objects, t.Matrix, 1), (std::vector<int>{1, 1, 1, 1}));
    // ((n_k + n_a) d_ka + (n_k + n_b) d_kb - n_k d_ab) / (n_k + n_a + n_b)
    EXPECT_DOUBLE_EQ(WardDistance(4, 6, 2, 1, 2, 3), (3 * 4.0 + 4 * 6.0 - 1 * 2.0) / 6);
}

TEST(RelocateRun, SmallRoutines) {
    std::vector<double> codes{2, 1, 1.5, -3, 1};
    std::vector<int> companion{1, 2, 3, 4, 5};
    SortCodesAscending(0, 4, codes, companion);
    EXPECT_EQ(codes, (std::vector<double>{-3, 1, 1, 1.5, 2}));
    EXPECT_EQ(companion[0], 4);
    EXPECT_EQ(companion[3], 3);
    EXPECT_EQ(companion[4], 1);

    const std::tuple<double, char, const char*> labels[] = {
        {2, ',', "2"}, {1.5, ',', "1,5"}, {1.5, '.', "1.5"}, {-7, '.', "-7"}, {3.14159, '.', "3.1416"},
        {123456.789, '.', "123456.7"}};
    for (const auto& [code, sep, label] : labels) EXPECT_EQ(StartingCodeLabel(code, sep), label) << code;

    const std::tuple<const char*, char, double> thresholds[] = {
        {"", ',', 0.7}, {"x", ',', 0.7}, {"0,25", ',', 0.25}, {"0.25", ',', 0.25}, {"0,25", '.', 0.25},
        {"1.23456", '.', 1.2346}};
    for (const auto& [text, sep, value] : thresholds) EXPECT_DOUBLE_EQ(SavingThresholdOf(text, sep), value) << text;

    const std::vector<std::uint8_t> complete{0, 0, 0}, missing{0, 1, 0};
    EXPECT_TRUE(IsCompleteCase(complete));
    EXPECT_FALSE(IsCompleteCase(missing));
    const std::vector<double> x{1, 2}, y{1, 2 + 1e-9}, z{1, 2.1}, tolerances{1e-8, 1e-8};
    EXPECT_FALSE(PatternsDiffer(x, y, tolerances));
    EXPECT_TRUE(PatternsDiffer(x, z, tolerances));
    const std::vector<double> w{0.25, 0.75};
    EXPECT_NEAR(WeightedASED(x, z, w), 0.75 * 0.01, 1e-15);
}

}  // namespace
}  // namespace tesmora::pattern
