/*
 * Runs R's divisive hierarchical clustering (diana) on top of the shared hierarchical module. It
 * reads the divisive page's options, builds the R script of each group and passes a configured
 * ClusterModule to RunClusterModule. The script reuses the hierarchical data, distance,
 * tree-cutting and plot lines, and adds only the diana call. Before R is called for a group,
 * GoOnWithDiana may ask the user whether to continue when the number of complete cases would make
 * R slow.
 */
#include "rbridge/cluster/DivisiveClustering.hpp"

#include <cmath>

#include "rbridge/RAnalysisDialog.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"

namespace tesmora::rbridge::cluster {

namespace {

// The literature of this module, before that of both hierarchical modules.
constexpr std::string_view kDivisiveReference =
    "Struyf, A., Hubert, M., Rousseeuw, P. J. (1997): Clustering in an object-oriented environment. Journal of "
    "Statistical Software, 1(4), 1-30.";

// R's divisive analysis takes time growing with about the cube of the number of cases: about a
// minute at 3,000 complete cases (measured), half an hour at 10,000.
constexpr int kQuickDianaCases = 3000;
constexpr double kSecondsAtQuickDianaCases = 60;

}  // namespace

bool GoOnWithDiana(run::Program& program, int N) {
    if (N <= kQuickDianaCases) return true;
    // The time grows with the cube of N relative to 3,000 cases and is rounded up to whole
    // minutes: N = 6,000 gives 60 * 2^3 = 480 s, so 8 minutes; N = 10,000 gives about 2,222 s, so
    // 38 minutes.
    const double seconds = kSecondsAtQuickDianaCases * std::pow(static_cast<double>(N) / kQuickDianaCases, 3);
    const std::string n = std::to_string(N), minutes = std::to_string(std::lround(std::ceil(seconds / 60)));
    const std::string question = program.Text(
        "Warning: N = " + n + " complete cases; the divisive analysis may take R about " + minutes +
            " minutes.\nDo you want to go on?",
        "Figyelem: N = " + n + " komplett eset; az osztódó elemzés az R-ben körülbelül " + minutes +
            " percig tarthat.\nFolytatja?");
    // Only an explicit No stops the run; any other answer goes on. A stop leaves a blank line and
    // the stopped notice in the report, and the false result tells the caller not to run R.
    if (program.Host().AskYesNo(question, ui::YesRisk::Safe) != ui::Answer::No) return true;
    program.Frame.OutText.Line();
    program.Frame.OutText.Line(program.Text(
        "The analysis was stopped at the user's request before the divisive clustering of N = " + n + " complete cases.",
        "Az elemzés a felhasználó kérésére leállt az N = " + n + " komplett eset osztódó klaszterezése előtt."));
    return false;
}

HierarchicalOptions ReadDhcaSettings(run::Program& program) {
    RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    return ReadHierarchicalOptions(
        page.divisiveStandardise.Checked, page.divisiveDendrogram.Checked, page.divisiveBanner.Checked,
        page.divisiveTotalError.Checked, page.divisiveSilhouette.Checked, page.divisiveDistance.ItemIndex,
        page.divisiveExponent.Text,
        ReadClusterRange(page.divisiveDetailFrom.Text, page.divisiveDetailTo.Text, page.divisiveSave.Checked,
                         page.divisiveSaveFrom.Text, page.divisiveSaveTo.Text));
}

// R gets the lines in this order: the cluster package, the data (standardized or not), `tavm`,
// diana on DistanceMatrix (so `tavm^2` for squared Euclidean), the cuts of the tree for the range,
// then the plots.
std::vector<std::string> DhcaScript(const HierarchicalOptions& o, int group, bool englishPlotTexts) {
    std::vector<std::string> lines{"library(cluster)"};
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    add(ReadDataLines(o.Standardize));
    lines.push_back(DistanceMatrixLine(o));
    lines.push_back("hc <- diana(" + std::string(DistanceMatrix(o)) + ", diss=\"TRUE\",trace.lev=1)");
    add(CutTreeLines(o.Range));
    // The fields are Options, Group, EnglishPlotTexts, the "_" file separator, a LeastPlotK of 12
    // and no extra fit arguments. No bannerTree is passed, so the banner diagram plots the diana
    // tree `hc` itself.
    const HierarchicalScript script{o, group, englishPlotTexts, "_", 12, ""};
    add(PlotLines(script));
    return lines;
}

void RunDHCA(run::Program& program) {
    const HierarchicalOptions options = ReadDhcaSettings(program);
    ClusterModule module =
        HierarchicalModule(options, "_", {"divisive hierarchical CA", "osztódó hierarchikus klaszterelemzés"});
    module.Code = DivisiveClusteringCode;
    module.Title = {"DIANA Divisive Hierarchical Cluster Analysis (DHCA)",
                    "DIANA Osztódó hierarchikus klaszteranalízis (OHKA)"};
    module.Script = "DHCA.r";
    module.ShortStem = {"DHC", "OHK"};
    module.LongStem = {"Divisive Hierarchical_Cluster_", "Osztódó hierarchikus klaszter kódváltozó_"};
    module.HungarianCaseLimit = "Mivel nem nagyobb, mint az input változók száma (";
    module.GoOnWithCases = GoOnWithDiana;
    // The divisive reference goes in front of the references shared by the hierarchical modules.
    module.References.insert(module.References.begin(), kDivisiveReference);
    // Both lambdas capture `options` by reference. They stay valid only because RunClusterModule
    // runs before RunDHCA returns, so the module must not outlive this call.
    module.WriteMethodLines = [&](run::Program& p) {
        p.Frame.OutText.Line(p.Text("Distance type of DHCA is ", "A személytávolság típusa: ") +
                             DistanceLine(p, options.Distance, options.Exponent));
    };
    module.ScriptLines = [&](const ClusterModule& m, const GroupScript& g) {
        // ForGroup narrows the page options to the module's current range and to the plots still
        // chosen and drawn, so later groups skip what was switched off.
        return DhcaScript(ForGroup(options, m), g.Group, g.EnglishPlotTexts);
    };
    RunClusterModule(program, std::move(module));
}

}  // namespace tesmora::rbridge::cluster
