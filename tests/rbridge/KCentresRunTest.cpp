// Whole runs of the k-centres cluster module with R's part played by canned files.
#include <gtest/gtest.h>

#include <algorithm>

#include "CannedClusterR.hpp"
#include "rbridge/cluster/KCentresClustering.hpp"

namespace tesmora::rbridge::cluster {
namespace {

using test::Has;
using test::HasStart;

// A listing R writes with write.table: quoted column names, then per row its quoted label and the
// values.
std::string RListing(const Lines& names, const std::vector<std::vector<double>>& rows) {
    std::string text;
    for (std::size_t j = 0; j < names.size(); ++j) text += (j ? "\t\"" : "\"") + names[j] + "\"";
    text += "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += "\"" + std::to_string(r + 1) + "\"";
        for (const double x : rows[r]) text += "\t" + std::to_string(x);
        text += "\n";
    }
    return text;
}

// The complete cases of each group of TwoGroups in two clusters.
const std::vector<std::vector<int>> kFirstCodes = {{1}, {1}, {2}, {2}};
const std::vector<std::vector<int>> kSecondCodes = {{1}, {1}, {1}, {2}, {2}};

// What R writes for one group of the method: the data with the codes, the iterations or the
// centres (the first case of each cluster), the silhouette listing (widths 0.5).
CannedRun KcaFiles(KcaMethod method, const std::vector<std::vector<double>>& values,
                   const std::vector<std::vector<int>>& codes) {
    CannedRun run;
    run.Files["tmpdat2.txt"] = ResultFile(values, codes, 2);
    std::vector<std::vector<double>> centres, widths;
    for (int p = 1; p <= 2; ++p) {
        for (std::size_t r = 0; r < codes.size(); ++r) {
            if (codes[r][0] == p) {
                centres.push_back(values[r]);
                break;
            }
        }
    }
    for (const std::vector<int>& c : codes) widths.push_back({static_cast<double>(c[0]), 3.0 - c[0], 0.5});
    switch (method) {
        case KcaMethod::Means: run.Files["iter.txt"] = "\"x\"\n\"1\"\t2\n"; break;
        case KcaMethod::Medoids: run.Files["mddcentr.txt"] = RListing({"a", "b"}, centres); break;
        case KcaMethod::Medians: run.Files["mncentr.txt"] = RListing({"a", "b"}, centres); break;
    }
    if (method != KcaMethod::Medians) run.Files["sildat.txt"] = RListing({"cluster", "neighbor", "sil_width"}, widths);
    return run;
}

void ChooseMethod(RAnalysisDialog& page, KcaMethod method) {
    page.kMeans.Checked = method == KcaMethod::Means;
    page.kMedoids.Checked = method == KcaMethod::Medoids;
    page.kMedians.Checked = method == KcaMethod::Medians;
}

// The whole reports of the three methods on TwoGroups, in both languages and both formats, with
// fixed partitions in two clusters. The layout is what these guard: the statistics come from the
// canned partitions (ClusterStatisticsTest and the real-R runs check the figures). The work
// folder's real path stands as @WORKFOLDER@ in the golden files.
TEST(KCentresRun, WritesTheGoldenReportsInBothLanguagesAsTextAndHtml) {
    struct Method {
        const char* name;
        KcaMethod method;
        bool standardize;
        run::BilingualWord saved;  // the saved variable's short name
    };
    const Method methods[] = {{"kmeans", KcaMethod::Means, true, {"Km2", "Kk2"}},
                              {"kmedoids", KcaMethod::Medoids, true, {"Kmd2", "Kmd2"}},
                              {"kmedians", KcaMethod::Medians, false, {"Kmn2", "Kmn2"}}};
    for (const Method& m : methods) {
        for (const bool english : {true, false}) {
            for (const bool html : {false, true}) {
                const std::string name = std::string(m.name) + (english ? "_en" : "_hu") + (html ? ".html" : ".txt");
                SCOPED_TRACE(name);
                ClusterRun c(TwoGroups(), english);
                c.t.Frame().OutputFormat = html ? run::ReportFormat::Html : run::ReportFormat::Text;
                RAnalysisDialog& page = c.Page();
                ChooseMethod(page, m.method);
                page.kCentresStandardise.Checked = m.standardize;
                page.clusterCount.Text = "2";
                page.saveFinalClusters.Checked = true;
                page.optimalCountPlot.Checked = true;
                const auto values = [&](const std::vector<std::vector<double>>& cases) {
                    return m.standardize ? Scaled(cases) : cases;
                };
                c.r->Runs.clear();
                if (!english) c.r->Runs.push_back(CannedRun{});
                CannedRun one = KcaFiles(m.method, values(kFirstCases), kFirstCodes);
                one.Files["optk1_1.jpg"] = std::string(200, 'j');
                c.r->Runs.push_back(one);
                c.r->Runs.push_back(KcaFiles(m.method, values(kSecondCases), kSecondCodes));
                c.Run(KCentresClusteringCode, kTwoGroupRoles);

                const std::string title = english ? "K-centers Cluster Analysis (KCA)"
                                                  : "K-centrumú (K-középpontú) klaszteranalízis (KKA)";
                const fs::path golden = fs::path(TESMORA_FIXTURES) / "cluster" / name;
                EXPECT_EQ(GoldenReportOf(c, html, title), io::ReadFileBytes(golden).value_or("missing"));
                EXPECT_EQ(c.t.Data().Cell(6, 0), english ? m.saved.English : m.saved.Hungarian);
            }
        }
    }
}

TEST(KCentresRun, APlotIsNamedOnlyWhenItsFileIsWholeAndThisRunsOwn) {
    ClusterRun c(TwoGroups());
    RAnalysisDialog& page = c.Page();
    page.plotFinalClusters.Checked = true;
    page.optimalCountPlot.Checked = true;
    page.clusterCount.Text = "2";
    // Group 1: the final plot too short to hold a picture; group 2: the optimal-k plot left by an
    // earlier run (the runner deletes it), the final plot whole.
    CannedRun one = KcaFiles(KcaMethod::Means, Scaled(kFirstCases), kFirstCodes);
    one.Files["kmeans2plot1.jpg"] = std::string(127, 'j');
    one.Files["optk1_1.jpg"] = std::string(128, 'j');
    CannedRun two = KcaFiles(KcaMethod::Means, Scaled(kSecondCases), kSecondCodes);
    two.Files["kmeans2plot2.jpg"] = std::string(128, 'j');
    test::ProgramFixture::WriteFile(c.t.Frame().RWorkFolder / "optk1_2.jpg", std::string(500, 'j'));
    c.r->Runs = {one, two};
    const Lines report = c.Run(KCentresClusteringCode, kTwoGroupRoles);
    const std::string folder = c.WorkFolder().string() + "/";
    EXPECT_FALSE(Has(report, "A plot of the final cluster structure has been saved to file " + folder + "kmeans2plot1.jpg"));
    EXPECT_TRUE(Has(report, "A plot helping to determine an optimal cluster number has been saved to file " + folder +
                                "optk1_1.jpg"));
    EXPECT_TRUE(Has(report, "A plot of the final cluster structure has been saved to file " + folder + "kmeans2plot2.jpg"));
    EXPECT_FALSE(Has(report, "A plot helping to determine an optimal cluster number has been saved to file " + folder +
                                 "optk1_2.jpg"));
    EXPECT_EQ(test::CountOf(report, "Silhouette index above 0.5 indicates a good structure, the higher the better."), 1U);
}

// A plot R could not draw is told with R's reason; the group's statistics and saved codes stand,
// and the next group runs.
TEST(KCentresRun, APlotRCouldNotDrawIsToldAndTheNextGroupRuns) {
    ClusterRun c(TwoGroups());
    RAnalysisDialog& page = c.Page();
    page.plotFinalClusters.Checked = true;
    page.saveFinalClusters.Checked = true;
    page.clusterCount.Text = "2";
    CannedRun one = KcaFiles(KcaMethod::Means, Scaled(kFirstCases), kFirstCodes);
    one.Log = "> library(cluster)\n> # PLOTS\n> invisible(tryCatch({ print(fviz_cluster(ca)) }))\n"
              "Plot not drawn: kmeans2plot1.jpg: object 'ca' not found\n> proc.time()\n   user  system elapsed\n";
    CannedRun two = KcaFiles(KcaMethod::Means, Scaled(kSecondCases), kSecondCodes);
    two.Files["kmeans2plot2.jpg"] = std::string(128, 'j');
    c.r->Runs = {one, two};
    const Lines report = c.Run(KCentresClusteringCode, kTwoGroupRoles);
    const std::string folder = c.WorkFolder().string() + "/";
    EXPECT_EQ(test::From(report, "R could not draw", 2),
              (Lines{"R could not draw the plot of the final cluster structure (" + folder + "kmeans2plot1.jpg).",
                     "R's message: object 'ca' not found"}));
    EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 2U);
    EXPECT_TRUE(Has(report, "A plot of the final cluster structure has been saved to file " + folder + "kmeans2plot2.jpg"));
    EXPECT_TRUE(Has(report, "LITERATURE"));
    EXPECT_EQ(c.t.Data().Cell(6, 0), "Km2");
    EXPECT_EQ(c.Column(6), "1,1,,2,2,,,,,,");
    EXPECT_EQ(c.Column(7), ",,,,,1,1,1,2,2,");
}

// Without the data with the codes a group has no statistics and no saved codes; the next group runs.
TEST(KCentresRun, AGroupWithoutRsResultIsToldAndTheNextOneRuns) {
    ClusterRun c(TwoGroups());
    c.Page().clusterCount.Text = "2";
    c.Page().saveFinalClusters.Checked = true;
    c.r->Runs = {CannedRun{}, KcaFiles(KcaMethod::Means, Scaled(kSecondCases), kSecondCodes)};
    const Lines report = c.Run(KCentresClusteringCode, kTwoGroupRoles);
    EXPECT_TRUE(HasStart(report, "R's output was incomplete: tmpdat2.txt"));
    EXPECT_TRUE(Has(report, "For this reason cluster code variables cannot be saved and cluster statistics cannot be "
                            "computed. "));
    EXPECT_EQ(test::CountOf(report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 1U);
    EXPECT_TRUE(Has(report, "LITERATURE"));
    EXPECT_EQ(c.Column(6), ",,,,,1,1,1,2,2,");
}

// A result file R left cut or garbled is named in both languages; the group has no statistics and
// no saved codes, and the run ends.
TEST(KCentresRun, AResultFileRLeftCutOrGarbledIsNamed) {
    struct Case {
        KcaMethod method;
        const char* file;
        std::string text;
    };
    const Case cases[] = {
        {KcaMethod::Means, "iter.txt", "\"x\"\n\"1\"\tNaN?\n"},
        {KcaMethod::Means, "sildat.txt", "\"cluster\"\t\"neighbor\"\t\"sil_width\"\n\"1\"\t1\t2\t0.5\n"},
        {KcaMethod::Medoids, "mddcentr.txt", "\"a\"\t\"b\"\n\"1\"\t0.5\n"},
        {KcaMethod::Medians, "mncentr.txt", "\"a\"\t\"b\"\n"},
    };
    for (const Case& k : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(k.file) + (english ? " en" : " hu"));
            ClusterRun c(TwoGroups(), english);
            ChooseMethod(c.Page(), k.method);
            c.Page().kCentresStandardise.Checked = false;
            c.Page().clusterCount.Text = "2";
            c.Page().saveFinalClusters.Checked = true;
            CannedRun one = KcaFiles(k.method, kFirstCases, kFirstCodes);
            one.Files[k.file] = k.text;
            c.r->Runs.clear();
            if (!english) c.r->Runs.push_back(CannedRun{});
            c.r->Runs.push_back(one);
            const Lines report = c.Run(KCentresClusteringCode, kTwoGroupRoles);
            EXPECT_TRUE(Has(report, (english ? "R's output was incomplete: " : "Az R kimenete hiányos: ") +
                                        std::string(k.file)));
            EXPECT_FALSE(HasStart(report, english ? "CLUSTER STATISTICS" : "KLASZTERSTATISZTIKÁK"));
            EXPECT_EQ(c.t.Data().ColCount(), 6) << "nothing saved";
            EXPECT_EQ(c.t.Program().RBridge.RResult, 1);
        }
    }
}

// R may leave a cluster empty: it keeps its block's first line and nothing else, and no figure
// divides by its size.
TEST(KCentresRun, AnEmptyClusterIsLeftOutOfTheTablesAndFigures) {
    ClusterRun c(TwoGroups());
    c.Page().clusterCount.Text = "3";
    const std::vector<std::vector<int>> codes = {{1}, {1}, {3}, {3}};
    CannedRun one = KcaFiles(KcaMethod::Means, Scaled(kFirstCases), codes);
    one.Files["tmpdat2.txt"] = ResultFile(Scaled(kFirstCases), codes, 3);
    c.r->Runs = {one, KcaFiles(KcaMethod::Means, Scaled(kSecondCases), kSecondCodes)};
    const Lines both = c.Run(KCentresClusteringCode, kTwoGroupRoles);
    const Lines report(both.begin(), std::find(both.begin(), both.end(), "GROUP INDEX: 2.  Group name: second"));
    const Lines block = test::From(report, "Cluster 2\tSize=0", 2);
    ASSERT_EQ(block.size(), 2U);
    EXPECT_EQ(block[1], "");
    EXPECT_FALSE(HasStart(report, "CL2\t"));
    EXPECT_TRUE(HasStart(report, "CL3\t"));
    for (const std::string& line : report) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
    // Clusters 1 and 3 lie apart: the smallest centroid distance is theirs, not the empty one's.
    EXPECT_TRUE(HasStart(report, "XBmod (Modified Xie-Beni index) = 0."));
}

// The k-medians original silhouette needs the distances of every pair of cases: computed for
// 3000 complete cases, not for 3001.
TEST(KCentresRun, KMediansHasTheOriginalSilhouetteUpTo3000Cases) {
    for (const int n : {3000, 3001}) {
        SCOPED_TRACE(n);
        std::vector<std::string> a, b;
        std::vector<std::vector<double>> values;
        std::vector<std::vector<int>> codes;
        for (int i = 0; i < n; ++i) {
            const double x = i % 2 == 0 ? i % 7 : 100 + i % 5, y = (i * 3) % 11;
            a.push_back(std::to_string(x));
            b.push_back(std::to_string(y));
            values.push_back({x, y});
            codes.push_back({i % 2 == 0 ? 1 : 2});
        }
        ClusterRun c({{"a", a}, {"b", b}});
        RAnalysisDialog& page = c.Page();
        ChooseMethod(page, KcaMethod::Medians);
        page.kCentresStandardise.Checked = false;
        page.clusterCount.Text = "2";
        c.r->Runs = {KcaFiles(KcaMethod::Medians, values, codes)};
        const Lines report = c.Run(KCentresClusteringCode, {"X", "X"});
        EXPECT_EQ(HasStart(report, "SCorig (Original Silhouette index) = "), n == 3000);
        EXPECT_EQ(Has(report, "SCsimple=SilCoef: simplified Silhouette coefficient") ||
                      HasStart(report, "HCstan: standardized HC; SCsimple=SilCoef"),
                  n == 3001);
        EXPECT_EQ(fs::exists(c.WorkFolder() / "width.txt"), n == 3000);
        EXPECT_TRUE(fs::exists(c.WorkFolder() / "width1.txt"));
    }
}

}  // namespace
}  // namespace tesmora::rbridge::cluster
