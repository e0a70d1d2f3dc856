// The hierarchical cluster modules run end to end with the installed R.
#include <gtest/gtest.h>

#include <fstream>

#include "ClusterData.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunFixture.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

using test::Lines;

struct ModuleRun {
    Lines report;
    std::string codes;  // of the first saved variable, "," after each case
    Lines names;           // of the saved variables
    Lines columns;         // their codes as `codes`
    Lines missingFigures;  // named by the report, not there after the run
};

// Runs the module on the table, every variable an input.
ModuleRun RunInR(int code, const std::function<void(RAnalysisDialog&)>& set,
                 const std::vector<test::TestVariable>& data = ClusterData()) {
    test::TestTable t(data);
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    set(page);
    for (std::size_t row = 1; row <= data.size(); ++row) t.Vars().SetCell(table::VarRole, static_cast<int>(row), "X");
    page.selection.FillSelectionTables(ScaleTypeWords);
    run::SetRunReportPaths(t.Program());
    t.Frame().AnalysisCode = code;
    run::RunCurrentAnalysis(t.Program());
    ModuleRun run{io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{}), {}, {}, {}, {}};
    run.missingFigures = test::FiguresMissing(run.report);
    SavedColumns saved = ReadSavedColumns(t, data.size());
    run.names = std::move(saved.names);
    run.columns = std::move(saved.columns);
    if (!run.columns.empty()) run.codes = run.columns.front();
    return run;
}

// The statistics of the solutions came, and nothing told R's failure.
void ExpectSolutions(const Lines& report, int from, int to) {
    for (int k = from; k <= to; ++k) EXPECT_TRUE(test::Has(report, "CLUSTER STATISTICS FOR " + std::to_string(k) + " CLUSTERS")) << k;
    EXPECT_FALSE(test::HasStart(report, "The R script")) << "a failure told";
    EXPECT_FALSE(test::HasStart(report, "R could not draw")) << "a plot R could not draw";
}

// A module, its page's settings and the codes of the first saved variable.
struct ModuleCase {
    const char* what;
    int code;
    std::function<void(RAnalysisDialog&)> set;
    std::string codes;
};

// Average linkage, the three-cluster solution saved: cutree(hclust(dist(scale(x))^2, method = "average"), k = 3)
void SaveThreeAverageLinkageClusters(RAnalysisDialog& p) {
    p.linkageMethod.SetItemIndex(0);
    p.agglomerativeSave.Checked = true;
    p.agglomerativeSaveFrom.Text = p.agglomerativeSaveTo.Text = "3";
}
const std::string kThreeAverageLinkageClusters = "1,1,1,1,2,2,2,3,3,1,2,3,,";

TEST(HierarchicalClusteringInR, SavedCodesAreRsCutsOfItsTrees) {
    using Case = ModuleCase;
    const Case cases[] = {
        {"average linkage", AgglomerativeClusteringCode,
         [](RAnalysisDialog& p) {
             SaveThreeAverageLinkageClusters(p);
             p.agglomerativeBanner.Checked = true;
             p.agglomerativeDetailTo.Text = "4";
         },
         kThreeAverageLinkageClusters},
        // cutree(agnes(dist(scale(x))^2, diss = TRUE, method = "flexible", par.method = 0.5), 3)
        {"flexible beta", AgglomerativeClusteringCode,
         [](RAnalysisDialog& p) {
             p.linkageMethod.SetItemIndex(6);
             p.beta.Text = "0,5";
             p.agglomerativeBanner.Checked = true;
             p.agglomerativeSave.Checked = true;
             p.agglomerativeSaveFrom.Text = p.agglomerativeSaveTo.Text = "3";
             p.agglomerativeDetailTo.Text = "4";
         },
         "1,1,1,1,2,2,2,3,3,1,2,3,,"},
        // Ward's banner runs agnes on the data with stand="T"; R draws the plots of the number of
        // clusters too.
        {"Ward", AgglomerativeClusteringCode,
         [](RAnalysisDialog& p) {
             p.agglomerativeBanner.Checked = true;
             p.agglomerativeTotalError.Checked = true;
             p.agglomerativeSilhouette.Checked = true;
             p.agglomerativeDetailTo.Text = "4";
         },
         ""},
        // cutree(diana(dist(scale(x))^2, diss = TRUE), 2)
        {"divisive", DivisiveClusteringCode,
         [](RAnalysisDialog& p) {
             p.divisiveBanner.Checked = true;
             p.divisiveSave.Checked = true;
             p.divisiveSaveTo.Text = "3";
             p.divisiveDetailTo.Text = "4";
         },
         "1,1,1,1,1,1,1,2,2,1,1,2,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleRun run = RunInR(c.code, c.set);
        EXPECT_EQ(run.codes, c.codes);
        EXPECT_TRUE(test::Has(run.report, "References"));
        EXPECT_FALSE(test::HasStart(run.report, "The R script"));
        EXPECT_TRUE(test::HasStart(run.report, "The Banner diagram of the "));
        EXPECT_EQ(run.missingFigures, Lines{}) << "every figure named is there";
        EXPECT_EQ(test::HasStart(run.report, "The Silhouette Plot of the "), std::string(c.what) == "Ward");
        // The agglomerative solutions from kmax down, the divisive ones upwards.
        const Lines adequacy = test::From(run.report, "Adequacy measures for different k-cluster solutions", 5);
        if (adequacy.size() != 5U) {
            ADD_FAILURE() << "expected adequacy.size() == 5U, got " << ::testing::PrintToString(adequacy.size());
            continue;
        }
        const bool down = c.code == AgglomerativeClusteringCode;
        EXPECT_TRUE(adequacy[2].starts_with(down ? "4\t" : "2\t"));
        EXPECT_TRUE(adequacy[4].starts_with(down ? "2\t" : "4\t"));
    }
}

// The plots of the number of clusters run up to fewer clusters than cases, where they once asked
// R for as many (divisive: 12 on 11 cases; agglomerative: 10 on 10) and lost the group's results.
TEST(HierarchicalClusteringInR, PlotsOfTheNumberOfClustersAreDrawnForAGroupOfFewCases) {
    struct Case {
        const char* what;
        int code;
        std::size_t cases;
        std::function<void(RAnalysisDialog&)> set;
        Lines codes;  // of k = 2 and 3
        const char* analysis;
        const char* separator;
    };
    const Case cases[] = {
        // cutree(diana(dist(scale(x[1:11, ]))^2, diss = TRUE), 2:3)
        {"divisive", DivisiveClusteringCode, 11,
         [](RAnalysisDialog& p) {
             p.divisiveTotalError.Checked = p.divisiveSilhouette.Checked = true;
             p.divisiveSave.Checked = true;
             p.divisiveSaveTo.Text = "3";
         },
         {"1,1,1,1,1,1,1,2,2,1,1,,,", "1,1,1,1,2,2,2,3,3,1,2,,,"}, "divisive", "_"},
        // cutree(hclust(dist(scale(x[1:10, ])), "ward.D2"), 2:3)
        {"agglomerative", AgglomerativeClusteringCode, 10,
         [](RAnalysisDialog& p) {
             p.agglomerativeTotalError.Checked = true;
             p.agglomerativeSave.Checked = true;
             p.agglomerativeSaveTo.Text = "3";
         },
         {"1,1,1,1,1,1,1,2,2,1,,,,", "1,1,1,1,2,2,2,3,3,1,,,,"}, "agglomerative", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleRun run = RunInR(c.code, c.set, ClusterData(c.cases));
        ExpectSolutions(run.report, 2, 9);
        EXPECT_EQ(run.columns, c.codes);
        EXPECT_TRUE(test::HasStart(run.report, "The WSS Scatter Plot of the " + std::string(c.analysis) +
                                                   " hierarchical CA has been saved to file "));
        EXPECT_TRUE(test::Has(run.report, "References"));
    }
}

// A group of six complete cases with the page's range 2..9: the tree is cut into two to five
// clusters, and the larger numbers are told as left out.
TEST(HierarchicalClusteringInR, ARangeReachingTheNumberOfCasesKeepsTheSolutionsBelowIt) {
    struct Case {
        const char* what;
        int code;
        std::function<void(RAnalysisDialog&)> set;
    };
    const Case cases[] = {
        {"agglomerative", AgglomerativeClusteringCode,
         [](RAnalysisDialog& p) {
             p.agglomerativeSave.Checked = true;
             p.agglomerativeSaveTo.Text = "7";
         }},
        {"divisive", DivisiveClusteringCode,
         [](RAnalysisDialog& p) {
             p.divisiveSave.Checked = true;
             p.divisiveSaveTo.Text = "7";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleRun run = RunInR(c.code, c.set, ClusterData(6));
        ExpectSolutions(run.report, 2, 5);
        EXPECT_FALSE(test::Has(run.report, "CLUSTER STATISTICS FOR 6 CLUSTERS"));
        EXPECT_TRUE(test::Has(run.report, "A tree of N = 6 complete cases is cut only into fewer clusters than cases: "
                                          "the solutions for k = 6, 7, 8, 9 are left out."));
        // Ward's and diana's trees of these cases are cut alike:
        // cutree(hclust(dist(scale(x[1:6, ])), "ward.D2"), 2:5), cutree(diana(dist(scale(x[1:6, ]))^2, diss = TRUE), 2:5)
        const std::string rest = ",,,,,,,,";  // after the six cases' codes the seven others' empty ones
        EXPECT_EQ(run.columns, (Lines{"1,1,1,1,2,2" + rest, "1,2,1,1,3,3" + rest, "1,2,1,1,3,4" + rest,
                                      "1,2,1,3,4,5" + rest}));
        EXPECT_TRUE(test::Has(run.report, "References"));
    }
}

// An R that has no device for JPEG files (R's bitmap type set to X11, and no display) cannot draw
// the dendrogram or the plots of the number of clusters, whatever the number of clusters: each is
// told with R's reason, and the solutions, the saved codes and the PDF banner diagram stand.
TEST(HierarchicalClusteringInR, PlotsRCannotDrawLeaveTheResults) {
    const test::TempDir dir;
    const std::filesystem::path profile = dir / "Rprofile.site";
    std::ofstream(profile) << "options(bitmapType = \"Xlib\")\n";
    const test::ScopedEnv siteProfile("R_PROFILE", profile.string());
    const test::ScopedEnv noDisplay("DISPLAY", "");
    const ModuleCase cases[] = {
        {"agglomerative", AgglomerativeClusteringCode,
         [](RAnalysisDialog& p) {
             SaveThreeAverageLinkageClusters(p);
             p.agglomerativeBanner.Checked = p.agglomerativeTotalError.Checked = true;
             p.agglomerativeDetailTo.Text = "4";
         },
         kThreeAverageLinkageClusters},
        // cutree(diana(dist(scale(x))^2, diss = TRUE), 2)
        {"divisive", DivisiveClusteringCode,
         [](RAnalysisDialog& p) {
             p.divisiveBanner.Checked = p.divisiveSilhouette.Checked = true;
             p.divisiveSave.Checked = true;
             p.divisiveDetailTo.Text = "4";
         },
         "1,1,1,1,1,1,1,2,2,1,1,2,,"},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleRun run = RunInR(c.code, c.set);
        EXPECT_TRUE(test::HasStart(run.report, "R could not draw the dendrogram ("));
        EXPECT_TRUE(test::HasStart(run.report, c.code == AgglomerativeClusteringCode
                                                   ? "R could not draw the WSS Scatter Plot ("
                                                   : "R could not draw the Silhouette Plot ("));
        EXPECT_EQ(test::CountOf(run.report, "R's message: unable to start device JPEG"), 2U);
        EXPECT_TRUE(test::HasStart(run.report, "The Banner diagram of the "));
        EXPECT_EQ(run.missingFigures, Lines{}) << "every figure named is there";
        EXPECT_FALSE(test::HasStart(run.report, "The R script")) << "a failure of the whole script told";
        for (int k = 2; k <= 4; ++k) {
            EXPECT_TRUE(test::Has(run.report, "CLUSTER STATISTICS FOR " + std::to_string(k) + " CLUSTERS")) << k;
        }
        EXPECT_EQ(run.codes, c.codes);
        EXPECT_TRUE(test::Has(run.report, "References"));
    }
}

// A variable constant on the complete cases but not on the others (d is 5 where b is given, 7 on
// case 13, which lacks b) is left out with a line naming it; the others are clustered as without it.
TEST(HierarchicalClusteringInR, EveryModuleLeavesOutAVariableConstantOnItsCompleteCases) {
    std::vector<test::TestVariable> data = ClusterData();
    data.push_back({"d", std::vector<std::string>(12, "5")});
    data.back().Cells.emplace_back("7");
    const ModuleCase cases[] = {
        {"agglomerative", AgglomerativeClusteringCode, SaveThreeAverageLinkageClusters, kThreeAverageLinkageClusters},
        // cutree(diana(dist(scale(x))^2, diss = TRUE), 2)
        {"divisive", DivisiveClusteringCode, [](RAnalysisDialog& p) { p.divisiveSave.Checked = true; },
         "1,1,1,1,1,1,1,2,2,1,1,2,,"},
        // set.seed(123); kmeans(scale(x), 3, iter.max = 25, nstart = 50, "Hartigan-Wong")$cluster
        {"k-centres", KCentresClusteringCode, [](RAnalysisDialog& p) { p.saveFinalClusters.Checked = true; },
         "3,3,3,3,1,1,1,2,2,3,1,2,,"},
        // Mclust(scale(x), G = 2:9)$classification
        {"model-based", ModelClusteringCode, [](RAnalysisDialog& p) { p.saveClusterCodes.Checked = true; },
         "1,1,1,1,2,2,2,2,2,1,1,1,,"},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleRun run = RunInR(c.code, c.set, data);
        EXPECT_TRUE(test::Has(run.report, "Variable d has zero SD on the complete cases and is dropped from the analysis."));
        const Lines usable = test::From(run.report, "Usable input variables", 6);
        EXPECT_TRUE(usable[4].starts_with("  3\tc")) << usable[4];
        EXPECT_FALSE(usable[5].starts_with("  4\t")) << usable[5];
        EXPECT_FALSE(test::HasStart(run.report, "The R script"));
        EXPECT_EQ(run.codes, c.codes);
    }
}

}  // namespace
}  // namespace tesmora::rbridge
