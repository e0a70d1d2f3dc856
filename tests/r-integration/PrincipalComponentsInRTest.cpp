// Principal component analysis (code 75) run end to end by the installed R.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/AnalysisRegistry.hpp"
#include "frame/ReportFrame.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;

// In R:
//   d <- data.frame(a=c(1.5,2.0,3.2,4.1,10.3,11.0,12.4,20.1,21.7,5.5,8.8,15.2),
//                   b=c(2.2,1.1,4.0,3.3,9.1,12.5,10.2,25.0,19.4,6.1,7.7,14.9),
//                   c=c(5.0,3.1,4.4,6.2,1.0,2.3,2.2,9.5,8.1,7.0,3.9,6.6),
//                   e=c(7,3,5,8,2,4,3,1,6,9,5,2))
std::vector<test::TestVariable> FourCorrelatedVariables() {
    return {{"a", {"1.5", "2.0", "3.2", "4.1", "10.3", "11.0", "12.4", "20.1", "21.7", "5.5", "8.8", "15.2"}},
            {"b", {"2.2", "1.1", "4.0", "3.3", "9.1", "12.5", "10.2", "25.0", "19.4", "6.1", "7.7", "14.9"}},
            {"c", {"5.0", "3.1", "4.4", "6.2", "1.0", "2.3", "2.2", "9.5", "8.1", "7.0", "3.9", "6.6"}},
            {"e", {"7", "3", "5", "8", "2", "4", "3", "1", "6", "9", "5", "2"}}};
}

TEST(PrincipalComponentsInR, EigenvaluesLoadingsAndScoresAreRs) {
    test::TestTable t(FourCorrelatedVariables());
    fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", t.f.ProgDir() / "R", fs::copy_options::recursive);
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    page.componentNoRotation.Checked = true;
    page.saveComponents.Checked = true;
    for (int row = 1; row <= 4; ++row) t.Vars().SetCell(table::VarRole, row, "X");
    page.selection.FillSelectionTables(ScaleTypeWords);
    frame::SetRunReportPaths(t.Program());
    t.Frame().AnalysisCode = PrincipalComponentsCode;
    frame::RunCurrentAnalysis(t.Program());
    const Lines report = io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});

    // prcomp(d, scale. = TRUE)$sdev^2: 2.49813542 1.21745514 0.25999306 0.02441638; the two
    // above the threshold 1 are kept.
    EXPECT_EQ(test::From(report, "Index\tvalue", 5),
              (Lines{"Index\tvalue\tvar. (%)\tCum%", "  1\t2.498\t62.45\t62.45", "  2\t1.217\t30.44\t92.89",
                     "  3\t0.260\t6.50\t99.39", "  4\t0.024\t0.61\t100.00"}))
        << ::testing::PrintToString(report);
    // psych::principal(d, nfactors = 2, rotate = "none")$loadings:
    //   a 0.9633318 -0.0191676; b 0.9880932 0.0222603; c 0.5383240 0.7860051; e -0.5513676 0.7738141
    EXPECT_EQ(test::From(report, "Index\tVariable      \tPComp1", 5),
              (Lines{"Index\tVariable      \tPComp1\tPComp2", "  1\t" + test::Padded("a") + "\t 0.963\t-0.019",
                     "  2\t" + test::Padded("b") + "\t 0.988\t 0.022", "  3\t" + test::Padded("c") + "\t 0.538\t 0.786",
                     "  4\t" + test::Padded("e") + "\t-0.551\t 0.774"}));
    // round(scale(d) %*% A %*% diag(1/sqrt(ev[1:2])), 4), A the loadings above and
    // ev <- eigen(cor(d))$values.
    const auto column = [&](int col) {
        std::string cells;
        for (int row = 1; row < t.Data().RowCount(); ++row) cells += t.Data().Cell(col, row) + ",";
        return cells;
    };
    EXPECT_EQ(t.Data().Cell(5, 0), "PComp1");
    EXPECT_EQ(column(5), "-1.0696,-0.911,-0.7516,-0.85,-0.0943,0.0639,0.0969,2.116,1.3518,-0.6393,-0.2753,0.9627,");
    EXPECT_EQ(column(6), "0.6197,-0.8581,-0.0296,1.1652,-1.6298,-0.7989,-1.0831,0.2511,1.1368,1.6183,-0.1576,-0.2338,");
    EXPECT_FALSE(fs::exists(t.Frame().RWorkFolder / "eigen.txt")) << "work files are deleted at the end";
}

}  // namespace
}  // namespace tesmora::rbridge
