// The hierarchical cluster modules run end to end with the installed R.
#include <gtest/gtest.h>

#include "ClusterData.hpp"
#include "frame/AnalysisRegistry.hpp"
#include "frame/ReportFrame.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

using test::Lines;

struct ModuleRun {
    Lines report;
    std::string codes;  // of the first saved variable, "," after each case
    Lines missingFigures;  // named by the report, not there after the run
};

ModuleRun RunInR(int code, const std::function<void(RAnalysisDialog&)>& set) {
    test::TestTable t(ClusterData());
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    set(page);
    for (int row = 1; row <= 3; ++row) t.Vars().SetCell(table::VarRole, row, "X");
    page.selection.FillSelectionTables(ScaleTypeWords);
    frame::SetRunReportPaths(t.Program());
    t.Frame().AnalysisCode = code;
    frame::RunCurrentAnalysis(t.Program());
    ModuleRun run{io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{}), {}};
    run.missingFigures = test::FiguresMissing(run.report);
    for (int row = 1; row < t.Data().RowCount() && t.Data().ColCount() > 4; ++row) run.codes += t.Data().Cell(4, row) + ",";
    return run;
}

TEST(HierarchicalClusteringInR, SavedCodesAreRsCutsOfItsTrees) {
    struct Case {
        const char* what;
        int code;
        std::function<void(RAnalysisDialog&)> set;
        std::string codes;
    };
    const Case cases[] = {
        // cutree(hclust(dist(scale(x))^2, method = "average"), k = 3)
        {"average linkage", AgglomerativeClusteringCode,
         [](RAnalysisDialog& p) {
             p.linkageMethod.SetItemIndex(0);
             p.agglomerativeBanner.Checked = true;
             p.agglomerativeSave.Checked = true;
             p.agglomerativeSaveFrom.Text = p.agglomerativeSaveTo.Text = "3";
             p.agglomerativeDetailTo.Text = "4";
         },
         "1,1,1,1,2,2,2,3,3,1,2,3,,"},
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
        ASSERT_EQ(adequacy.size(), 5U);
        const bool down = c.code == AgglomerativeClusteringCode;
        EXPECT_TRUE(adequacy[2].starts_with(down ? "4\t" : "2\t"));
        EXPECT_TRUE(adequacy[4].starts_with(down ? "2\t" : "4\t"));
    }
}

}  // namespace
}  // namespace tesmora::rbridge
