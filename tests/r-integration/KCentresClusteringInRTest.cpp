// The k-centres cluster module runs end to end with the installed R.
#include <gtest/gtest.h>

#include <cmath>

#include "ClusterData.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RBridgeState.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

using test::Lines;

// z <- scale(x), x of ClusterData

struct KcaRun {
    Lines report;
    std::string name;   // of the saved variable
    std::string codes;  // its codes, "," after each case
    Lines data, centres;  // tmpdat2.txt and mncentr.txt as R left them
    // The centre and iteration files still in the work folder as the report shows; "no report"
    // when none shows.
    std::vector<std::string> leftOver;
    Lines missingFigures;               // named by the report, not there after the run
};

// The installed R, keeping aside the medians it wrote, which the module deletes at its end.
class RKeepingMedians : public RProcess {
public:
    explicit RKeepingMedians(std::filesystem::path kept) : kept_(std::move(kept)) {}
    ui::ProcessResult Run(ui::Host& host, const ui::ProcessRequest& request) override {
        ui::ProcessResult result = host.RunProcess(request);
        std::error_code ignored;
        std::filesystem::copy_file(request.WorkingDir / "mncentr.txt", kept_,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        return result;
    }

private:
    std::filesystem::path kept_;
};

KcaRun RunKcaInR(bool english, const std::function<void(RAnalysisDialog&)>& set,
                 const std::vector<test::TestVariable>& data = ClusterData(), const Lines& roles = {"X", "X", "X"}) {
    test::TestTable t(data, english);
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "R", t.f.ProgDir() / "R",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path medians = t.f.ProgDir() / "medians.txt";
    t.Program().RBridge.Process = std::make_shared<RKeepingMedians>(medians);
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    page.saveFinalClusters.Checked = true;
    set(page);
    for (std::size_t row = 1; row <= roles.size(); ++row) {
        t.Vars().SetCell(table::VarRole, static_cast<int>(row), roles[row - 1]);
    }
    page.selection.FillSelectionTables(ScaleTypeWords);
    run::SetRunReportPaths(t.Program());
    t.Frame().AnalysisCode = KCentresClusteringCode;
    const std::filesystem::path folder = t.Frame().RWorkFolder;
    std::vector<std::string> leftOver{"no report"};
    t.f.host.OnShowModal("TTextEdForm", [&](ui::Form&) {
        leftOver.clear();
        for (const char* file : {"iter.txt", "mddcentr.txt", "mncentr.txt"}) {
            if (std::filesystem::exists(folder / file)) leftOver.emplace_back(file);
        }
        return ui::ModalResult::Cancel;
    });
    run::RunCurrentAnalysis(t.Program());
    KcaRun run{io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{}), {}, {},
               io::ReadTextFile(folder / "tmpdat2.txt").value_or(Lines{}),
               io::ReadTextFile(medians).value_or(Lines{}), leftOver, {}};
    run.missingFigures = test::FiguresMissing(run.report);
    const int saved = static_cast<int>(data.size()) + 1;
    if (t.Data().ColCount() > saved) run.name = t.Data().Cell(saved, 0);
    for (int row = 1; row < t.Data().RowCount() && t.Data().ColCount() > saved; ++row) {
        run.codes += t.Data().Cell(saved, row) + ",";
    }
    return run;
}

double NumberAfter(const Lines& report, const std::string& start) {
    for (const std::string& line : report) {
        if (line.starts_with(start)) return std::stod(line.substr(start.size()));
    }
    ADD_FAILURE() << "no line " << start;
    return NAN;
}

TEST(KCentresClusteringInR, KMeansGivesRsClustersIterationsAndSilhouette) {
    const KcaRun run = RunKcaInR(true, [](RAnalysisDialog& p) {
        p.kMeans.Checked = true;
        p.plotFinalClusters.Checked = true;
        p.optimalCountPlot.Checked = true;
        p.largestCount.Text = "5";
    });
    // set.seed(123); km <- kmeans(z, 3, iter.max = 25, nstart = 50, "Hartigan-Wong"); km$cluster; km$iter
    EXPECT_EQ(run.codes, "3,3,3,3,1,1,1,2,2,3,1,2,,");
    EXPECT_EQ(run.name, "Km3");
    EXPECT_EQ(run.leftOver, std::vector<std::string>{}) << "gone as the report shows";
    EXPECT_TRUE(test::Has(run.report, "The k-means analysis was carried out in 2 iterations."));
    // summary(silhouette(km$cluster, dist(z)^2))$avg.width
    EXPECT_NEAR(NumberAfter(run.report, "SCorig (Original Silhouette index) = "), 0.729, 0.0005);
    EXPECT_TRUE(test::HasStart(run.report, "SCsimple (Simplified Silhouette index) = "));
    EXPECT_TRUE(test::Has(run.report, "LITERATURE"));
    // R drew both plots: factoextra's of the final clusters, the program's own of the number of clusters.
    EXPECT_TRUE(test::HasStart(run.report, "A plot of the final cluster structure has been saved to file "));
    EXPECT_TRUE(test::HasStart(run.report, "A plot helping to determine an optimal cluster number has been saved to file "));
    EXPECT_EQ(run.missingFigures, Lines{}) << "every figure named is there";
    EXPECT_FALSE(test::Has(run.report, "Due to this error no plot can be created."));
}

TEST(KCentresClusteringInR, KMedoidsGivesPamsMedoids) {
    const KcaRun run = RunKcaInR(true, [](RAnalysisDialog& p) {
        p.kMeans.Checked = false;
        p.kMedoids.Checked = true;
    });
    // pam(z, 3, metric = "euclidean")$clustering
    EXPECT_EQ(run.codes, "1,1,1,1,2,2,2,3,3,1,2,3,,");
    EXPECT_EQ(run.name, "Kmd3");
    EXPECT_EQ(run.leftOver, std::vector<std::string>{}) << "gone as the report shows";
    // summary(silhouette(pam(z, 3)$clustering, dist(z)))$avg.width
    EXPECT_NEAR(NumberAfter(run.report, "SCorig (Original Silhouette index) = "), 0.523, 0.0005);
    EXPECT_TRUE(test::HasStart(run.report, "Medoid: "));
    EXPECT_TRUE(test::Has(run.report, "MEDOIDS"));
    // The medoid of cluster 3, pam(z, 3)$medoids[3, ], is case 9 (a = 21.7, b = 19.4, c = 8.1) unstandardized.
    const Lines medoids = test::From(run.report, "MEDOIDS", 5);
    ASSERT_EQ(medoids.size(), 5U);
    EXPECT_TRUE(medoids[4].starts_with("CL3\t21.7")) << medoids[4];
}

TEST(KCentresClusteringInR, OwnKMediansMovesCentresToTheirMembersGeometricMedians) {
    const KcaRun run = RunKcaInR(false, [](RAnalysisDialog& p) {
        p.kMeans.Checked = false;
        p.kMedians.Checked = true;
        p.plotFinalClusters.Checked = true;
    });
    EXPECT_EQ(run.name, "Kmn3");
    EXPECT_EQ(run.leftOver, std::vector<std::string>{}) << "gone as the report shows";
    EXPECT_TRUE(test::HasStart(run.report, "Medián: "));
    EXPECT_TRUE(test::HasStart(run.report, "A végső klaszterstruktúra ábráját ebbe a fájlba mentettük: "));
    EXPECT_TRUE(test::Has(run.report, "IRODALOM"));
    // Each centre: the gradient of the summed distances of its members vanishes, and each case lies
    // nearest its own centre.
    ASSERT_EQ(run.data.size(), 13U);
    ASSERT_EQ(run.centres.size(), 4U);
    const auto numbers = [](const std::string& line) {
        std::vector<double> x;
        std::size_t at = line.find('\t');
        while (at != std::string::npos) {
            x.push_back(std::stod(line.substr(at + 1)));
            at = line.find('\t', at + 1);
        }
        return x;
    };
    std::vector<std::vector<double>> c;
    for (int p = 1; p <= 3; ++p) c.push_back(numbers(run.centres[static_cast<std::size_t>(p)]));
    std::vector<std::vector<double>> gradient(3, std::vector<double>(3));
    for (std::size_t r = 1; r < run.data.size(); ++r) {
        const std::vector<double> x = numbers(run.data[r]);
        if (x.size() != 4) continue;
        const int own = static_cast<int>(x[3]) - 1;
        const auto distance = [&](int p) {
            double s = 0;
            for (int j = 0; j < 3; ++j) s += (x[j] - c[p][j]) * (x[j] - c[p][j]);
            return std::sqrt(s);
        };
        for (int p = 0; p < 3; ++p) EXPECT_LE(distance(own), distance(p) + 1e-12);
        const double d = distance(own);
        if (d > 1e-9) {
            for (int j = 0; j < 3; ++j) gradient[own][j] += (c[own][j] - x[j]) / d;
        }
    }
    for (const std::vector<double>& g : gradient) {
        for (const double v : g) EXPECT_LT(std::fabs(v), 1e-6);
    }
}

// With one variable factoextra cannot draw the final clusters: each group tells it with R's reason,
// keeps its statistics and saved codes, and the next group runs.
TEST(KCentresClusteringInR, APlotRCannotDrawLeavesEveryGroupsResults) {
    std::vector<test::TestVariable> data = {ClusterData().front()};
    data.push_back({"G", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2"}, "1=first;/2=second;/", "codes"});
    const KcaRun run = RunKcaInR(
        true,
        [](RAnalysisDialog& p) {
            p.clusterCount.Text = "2";
            p.plotFinalClusters.Checked = true;
        },
        data, {"X", "N"});
    for (const char* group : {"1", "2"}) {
        EXPECT_TRUE(test::HasStart(run.report, "R could not draw the plot of the final cluster structure (")) << group;
        EXPECT_TRUE(test::Has(run.report, std::string("GROUP INDEX: ") + group + ".  Group name: " +
                                              (group[0] == '1' ? "first" : "second")));
    }
    // fviz_cluster's stop() for data of one column
    EXPECT_EQ(test::CountOf(run.report, "R's message: The dimension of the data < 2!"), 2U);
    EXPECT_EQ(test::CountOf(run.report, "CLUSTER STATISTICS FOR 2 CLUSTERS"), 2U);
    EXPECT_TRUE(test::Has(run.report, "LITERATURE"));
    EXPECT_EQ(run.name, "Km2");
}

}  // namespace
}  // namespace tesmora::rbridge
