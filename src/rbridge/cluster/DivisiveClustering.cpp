#include "rbridge/cluster/DivisiveClustering.hpp"

#include "frame/Program.hpp"
#include "frame/ReportWriter.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace tesmora::rbridge::cluster {

namespace {

constexpr std::string_view kDivisiveReferences[] = {
    "Kaufman, L., Rousseeuw, P. J. (1990): Finding Groups in Data: An Introduction to Cluster Analysis. Wiley, New "
    "York.",
    "Struyf, A., Hubert, M., Rousseeuw, P. J. (1997): Clustering in an object-oriented environment. Journal of "
    "Statistical Software, 1(4), 1-30.",
    "Rousseeuw, P. J. (1987): Silhouettes: a graphical aid to the interpretation and validation of cluster analysis. "
    "Journal of Computational and Applied Mathematics, 20, 53-65.",
    "Maechler, M., Rousseeuw, P., Struyf, A., Hubert, M., Hornik, K.: cluster: Cluster Analysis Basics and "
    "Extensions. R package.",
    "Kassambara, A., Mundt, F.: factoextra: Extract and Visualize the Results of Multivariate Data Analyses. R "
    "package.",
};

}  // namespace

HierarchicalOptions ReadDhcaSettings(frame::Program& program) {
    RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    return ReadHierarchicalOptions(
        page.divisiveStandardise.Checked, page.divisiveDendrogram.Checked, page.divisiveBanner.Checked,
        page.divisiveTotalError.Checked, page.divisiveSilhouette.Checked, page.divisiveDistance.ItemIndex,
        page.divisiveExponent.Text,
        ReadClusterRange(page.divisiveDetailFrom.Text, page.divisiveDetailTo.Text, page.divisiveSave.Checked,
                         page.divisiveSaveFrom.Text, page.divisiveSaveTo.Text));
}

std::vector<std::string> DhcaScript(const HierarchicalOptions& o, int group, bool englishPlotTexts) {
    std::vector<std::string> lines{"library(cluster)"};
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    add(ReadDataLines(o.Standardize));
    lines.push_back(DistanceMatrixLine(o));
    lines.push_back("hc <- diana(" + std::string(DistanceMatrix(o)) + ", diss=\"TRUE\",trace.lev=1)");
    add(CutTreeLines(o.Range));
    const HierarchicalScript script{o, group, englishPlotTexts, "_", 12, ""};
    add(DendrogramLines(script));
    if (o.Banner) {
        lines.emplace_back("# Banner Diagram");
        add(BannerPlotLines(script));
    }
    add(ClusterCountPlotLines(script));
    return lines;
}

void RunDHCA(frame::Program& program) {
    const HierarchicalOptions options = ReadDhcaSettings(program);
    ClusterModule module;
    module.Code = DivisiveClusteringCode;
    module.Title = {"#DIANA Divisive Hierarchical Cluster Analysis (DHCA)",
                    "#DIANA Osztódó hierarchikus klaszteranalízis (OHKA)"};
    module.Script = "DHCA.r";
    module.Standardize = options.Standardize;
    module.Range = options.Range;
    module.Plots = HierarchicalPlots(options, "_", {"divisive hierarchical CA", "osztódó hierarchikus klaszterelemzés"});
    module.ShortStem = {"DHC", "OHK"};
    module.LongStem = {"Divisive Hierarchical_Cluster_", "Osztódó hierarchikus klaszter kódváltozó_"};
    module.HungarianCaseLimit = "Mivel nem nagyobb, mint az input változók száma (";
    module.References.assign(std::begin(kDivisiveReferences), std::end(kDivisiveReferences));
    module.HungarianReferences = HungarianClusterReferences;
    module.WriteMethodLines = [&](frame::Program& p) {
        p.Frame.OutText.Line(p.Text("Distance type of DHCA is ", "A személytávolság típusa: ") +
                             DistanceLine(p, options.Distance, options.Exponent));
    };
    module.ScriptLines = [&](const ClusterModule& m, int group, bool englishPlotTexts) {
        return DhcaScript(WithPlotsOf(options, m.Plots), group, englishPlotTexts);
    };
    RunClusterModule(program, std::move(module));
}

}  // namespace tesmora::rbridge::cluster
