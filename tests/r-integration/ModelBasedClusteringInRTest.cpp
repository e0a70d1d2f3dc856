// The model-based cluster module runs end to end with the installed R and mclust.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "ClusterData.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

using test::Has;
using test::HasStart;
using test::Lines;

struct MbcaRun {
    Lines report;
    Lines names;  // of the saved variables
    std::vector<std::string> columns;  // their cells, "," after each case
    Lines probabilities;               // pval1.txt
    Lines missingFigures;              // named by the report, not there after the run
};

MbcaRun RunMbcaInR(const std::vector<test::TestVariable>& data, const std::function<void(RAnalysisDialog&)>& set) {
    test::TestTable t(data, true);
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    set(page);
    for (std::size_t row = 1; row <= data.size(); ++row) t.Vars().SetCell(table::VarRole, static_cast<int>(row), "X");
    page.selection.FillSelectionTables(ScaleTypeWords);
    run::SetRunReportPaths(t.Program());
    t.Frame().AnalysisCode = ModelClusteringCode;
    run::RunCurrentAnalysis(t.Program());
    MbcaRun run{io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{}), {}, {},
                io::ReadTextFile(t.Frame().RWorkFolder / "pval1.txt").value_or(Lines{})};
    run.missingFigures = test::FiguresMissing(run.report);
    SavedColumns saved = ReadSavedColumns(t, data.size());
    run.names = std::move(saved.names);
    run.columns = std::move(saved.columns);
    return run;
}

void OnlyModel(RAnalysisDialog& page, ui::CheckBox& model) {
    page.noModelType.Checked = true;
    ui::Fire(page.noModelType.OnClick);
    model.Checked = true;
    ui::Fire(model.OnClick);
}

// z <- scale(x), x of ClusterData; mb <- Mclust(z, G = 2:9)
TEST(ModelBasedClusteringInR, ChoosesMclustsBestModelWithItsBicTableAndClassification) {
    const MbcaRun run = RunMbcaInR(ClusterData(), [](RAnalysisDialog& p) {
        p.saveClusterCodes.Checked = true;
        p.classificationPTable.Checked = true;
        p.iclTable.Checked = true;
    });
    // mb$modelName, mb$G
    EXPECT_TRUE(Has(run.report, "The best model for the specified set of models: EVV, with k = 2 clusters."));
    EXPECT_TRUE(Has(run.report, "Warning: the cluster number of the best model equals to the lower limit of the "
                                "specified value range!"));
    // round(mb$BIC[c("2", "3"), ], 1)
    EXPECT_TRUE(Has(run.report, "k=2\t-95.7\t-104.4\t-99.9\t-103.2\t-104.2\t-107.5\t-82.0\t-73.7\t-66.6\t-78.5\t-88.6\t"
                                "-79.0\t-66.4\t-83.7"));
    EXPECT_TRUE(Has(run.report, "k=3\t-86.3\t-85.9\t-87.8\t-87.7\t-94.9\t-95.6\t-81.7\tNA\tNA\tNA\t-76.6\t-80.5\tNA\tNA"));
    // round(mclustICL(z, G = 2:9)["2", "EII"], 1)
    EXPECT_TRUE(HasStart(run.report, "ModelT:\tEII\tVII\tEEI\tVEI\tEVI\tVVI\tEEE\tVEE\tEVE\tVVE\tEEV\tVEV\tEVV\tVVV"));
    EXPECT_EQ(test::From(run.report, "Table of ICL values", 3).back().substr(0, 10), "k=2\t-95.8\t");
    // mb$classification; case 13 lacks b
    ASSERT_EQ(run.names, Lines{"EVV2"});
    EXPECT_EQ(run.columns[0], "1,1,1,1,2,2,2,2,2,1,1,1,,");
    // round(mb$z[1, ], 4): one line per row of the table, NA for the incomplete case
    ASSERT_EQ(run.probabilities.size(), 15U);
    EXPECT_EQ(run.probabilities[1], "Case\tp_KL1\tp_KL2");
    EXPECT_TRUE(run.probabilities[2].starts_with("1\t1\t")) << run.probabilities[2];
    EXPECT_EQ(run.probabilities[14], "13\tNA");
    EXPECT_TRUE(Has(run.report, "References"));
}

// Three groups of ten cases, each spread its own way:
//   i <- 0:9; dx <- ((i*37) %% 11 - 5)/5; dy <- (i - 6)/4
//   x <- rbind(cbind(p=dx, q=dy), cbind(p=10+dx*2, q=dy/2), cbind(p=dx/2, q=10+dy*2)); z <- scale(x)
std::vector<test::TestVariable> ThreeGroups(double unit = 1) {
    std::vector<std::string> p, q;
    const double xs[3][2] = {{0, 1}, {10, 2}, {0, 0.5}}, ys[3][2] = {{0, 1}, {0, 0.5}, {10, 2}};
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 10; ++i) {
            const double dx = ((i * 37) % 11 - 5) / 5.0, dy = (i - 6) / 4.0;
            p.push_back(std::to_string((xs[g][0] + dx * xs[g][1]) * unit));
            q.push_back(std::to_string((ys[g][0] + dy * ys[g][1]) * unit));
        }
    }
    return {{"p", p}, {"q", q}};
}

TEST(ModelBasedClusteringInR, SavesTheCodesAndUncertaintiesOfOneModelWithItsCentroidDistances) {
    const MbcaRun run = RunMbcaInR(ThreeGroups(), [](RAnalysisDialog& p) {
        OnlyModel(p, p.modelTypeVVV);
        p.fewestClusters.Text = "3";
        p.mostClusters.Text = "3";
        p.saveClusterCodes.Checked = true;
        p.saveUncertainties.Checked = true;
        p.classificationPlot.Checked = true;
    });
    // Mclust(z, G = 3, "VVV")
    EXPECT_TRUE(Has(run.report, "Specified model types of MBCA: VVV"));
    EXPECT_TRUE(Has(run.report, "The best model for the specified set of models: VVV, with k = 3 clusters."));
    EXPECT_FALSE(HasStart(run.report, "Warning: the cluster number of the best model"));
    ASSERT_EQ(run.names, (Lines{"VVV3", "VVV3u"}));
    EXPECT_EQ(run.columns[0], "1,1,1,1,1,1,1,1,1,1,2,2,2,2,2,2,2,2,2,2,3,3,3,3,3,3,3,3,3,3,");
    // round(mb$uncertainty, 4) is 0 for every case
    EXPECT_EQ(run.columns[1].substr(0, 14), "0.0000,0.0000,");
    // ctr <- apply(z, 2, function(v) tapply(v, cl, mean)); round(as.matrix(dist(ctr))^2 / 2, 3)
    const Lines table = test::From(run.report, "TABLE OF PAIRWISE CLUSTER CENTROID DIFFERENCES", 6);
    ASSERT_EQ(table.size(), 6U);
    EXPECT_EQ(table[2], "Cluster\tCL1\tCL2\tCL3");
    EXPECT_EQ(table[3], "CL1\t0.000\t2.109\t2.123");
    EXPECT_EQ(table[4], "CL2\t2.109\t0.000\t4.141");
    EXPECT_EQ(table[5], "CL3\t2.123\t4.141\t0.000");
    EXPECT_TRUE(HasStart(run.report, "A plot of the classification has been saved to file "));
    EXPECT_TRUE(HasStart(run.report, "A plot of the BIC values has been saved to file "));
    EXPECT_EQ(run.missingFigures, Lines{}) << "every figure named is there";
}

// In thousandths the likelihood exceeds the penalty: round(Mclust(x / 1000, G = 3, "VVV")$BIC, 1)
// is 584.7, without standardization.
TEST(ModelBasedClusteringInR, APositiveBicIsShownAsANumber) {
    const MbcaRun run = RunMbcaInR(ThreeGroups(0.001), [](RAnalysisDialog& p) {
        OnlyModel(p, p.modelTypeVVV);
        p.modelStandardise.Checked = false;
        p.fewestClusters.Text = "3";
        p.mostClusters.Text = "3";
    });
    EXPECT_TRUE(Has(run.report, "Variables will not be standardized."));
    EXPECT_TRUE(Has(run.report, "k=3\t584.7"));
}

// One round cloud: j <- 0:29; y <- cbind(p=((j*37) %% 11 - 5)/5, q=((j*53) %% 13 - 6)/4);
// Mclust(scale(y), G = 1:2) chooses one cluster (XII).
TEST(ModelBasedClusteringInR, AOneClusterBestModelIsReportedAndSavedAsOneCluster) {
    std::vector<std::string> p, q;
    for (int j = 0; j < 30; ++j) {
        p.push_back(std::to_string(((j * 37) % 11 - 5) / 5.0));
        q.push_back(std::to_string(((j * 53) % 13 - 6) / 4.0));
    }
    const MbcaRun run = RunMbcaInR({{"p", p}, {"q", q}}, [](RAnalysisDialog& page) {
        page.fewestClusters.Text = "1";
        page.mostClusters.Text = "2";
        page.saveClusterCodes.Checked = true;
    });
    EXPECT_TRUE(Has(run.report, "The best model for the specified set of models: XII, with k = 1 clusters."));
    EXPECT_TRUE(Has(run.report, "CLUSTER STATISTICS FOR 1 CLUSTERS"));
    EXPECT_FALSE(HasStart(run.report, "XBmod"));
    EXPECT_FALSE(Has(run.report, "TABLE OF PAIRWISE CLUSTER CENTROID DIFFERENCES"));
    ASSERT_EQ(run.names, Lines{"XII1"});
    std::string ones;
    for (int j = 0; j < 30; ++j) ones += "1,";
    EXPECT_EQ(run.columns[0], ones);
}

// With one variable factoextra cannot draw the final clusters; the BIC plot is drawn all the same
// and the failure is told with R's reason.
TEST(ModelBasedClusteringInR, APlotRCannotDrawIsToldAndTheOthersAreDrawn) {
    const MbcaRun run = RunMbcaInR({ClusterData().front()}, [](RAnalysisDialog& p) {
        p.bestStructurePlot.Checked = true;
        p.saveClusterCodes.Checked = true;
    });
    EXPECT_TRUE(HasStart(run.report, "R could not draw the plot of the final cluster structure ("));
    // fviz_cluster's stop() for data of one column
    EXPECT_TRUE(HasStart(run.report, "R's message: The dimension of the data < 2!"));
    EXPECT_TRUE(HasStart(run.report, "A plot of the BIC values has been saved to file "));
    EXPECT_TRUE(HasStart(run.report, "CLUSTER STATISTICS FOR "));
    EXPECT_EQ(run.names.size(), 1U);
    EXPECT_TRUE(Has(run.report, "References"));
}

// 3000 cases of three overlapping round clusters, 1000 each around (0, 0), (2, 0) and (1, 1.5),
// of unit spread: normal deviates (Box and Muller) of a fixed stream of numbers.
std::vector<test::TestVariable> OverlappingClusters() {
    std::mt19937 stream(97);
    const auto uniform = [&] { return (static_cast<double>(stream()) + 0.5) / 4294967296.0; };
    const double centres[3][2] = {{0, 0}, {2, 0}, {1, 1.5}};
    std::vector<std::string> p, q;
    for (int i = 0; i < 3000; ++i) {
        const double r = std::sqrt(-2 * std::log(uniform())), angle = 2 * std::numbers::pi * uniform();
        p.push_back(std::to_string(centres[i / 1000][0] + r * std::cos(angle)));
        q.push_back(std::to_string(centres[i / 1000][1] + r * std::sin(angle)));
    }
    return {{"p", p}, {"q", q}};
}

// Above 2000 cases mclust starts from a random subset of them: the same analysis of the same table
// gives the same clusters every time.
TEST(ModelBasedClusteringInR, ManyCasesGetTheSameCodesOnEveryRun) {
    const std::vector<test::TestVariable> data = OverlappingClusters();
    const auto run = [&] {
        return RunMbcaInR(data, [](RAnalysisDialog& p) {
            OnlyModel(p, p.modelTypeEII);
            p.fewestClusters.Text = p.mostClusters.Text = "3";
            p.bicPlot.Checked = false;
            p.saveClusterCodes.Checked = true;
        });
    };
    const MbcaRun first = run(), second = run();
    ASSERT_EQ(first.columns.size(), 1U);
    ASSERT_EQ(second.columns.size(), 1U);
    EXPECT_TRUE(first.columns[0] == second.columns[0]) << "the codes differ";
}

}  // namespace
}  // namespace tesmora::rbridge
