/*
 * Runs agglomerative hierarchical cluster analysis through R as a cluster module. ReadAhcaSettings
 * takes the method, beta and shared hierarchical options from the R analysis dialog and forces the
 * distance that centroid, median and Ward linkage need. RunAHCA wraps these settings in a
 * ClusterModule whose callbacks write the report's method lines and build AHCA.r for each group,
 * then hands it to RunClusterModule. AhcaScript builds the tree with hclust, or with agnes for
 * flexible beta; BannerTreeLine gives the agnes call for the banner plot.
 */
#include "rbridge/cluster/AgglomerativeClustering.hpp"

#include <algorithm>

#include "rbridge/RAnalysisDialog.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::cluster {

namespace {

// A linkage method's names in the two report languages, and the method name passed to R.
struct Linkage {
    std::string_view English, Hungarian, RName;
};

constexpr Linkage kLinkages[] = {
    {"Average linkage between groups (UPGMA)", "Átlagos távolság", "average"},
    {"Nearest neighbor / Single linkage", "Minimális távolság (Legközelebbi szomszéd módszer)", "single"},
    {"Furthest neighbor / Complete linkage", "Maximális távolság (Legtávolabbi szomszéd módszer)", "complete"},
    {"Centroid clustering (UPGMC)", "Centroid", "centroid"},
    {"Median clustering (WPGMC)", "Medián (korrigált centroid-távolsággal)", "median"},
    {"Ward (MISSQ)", "Ward", "ward.D2"},
    {"Flexible beta with Beta = ", "Flexibilis béta, Béta = ", "flexible"},
    {"McQuitty / Weighted average linkage (WPGMA)", "McQuitty (korrigált átlagos távolsággal)", "mcquitty"},
};

// method is 1-based, from 1 to 8; ReadAhcaSettings keeps it in that range.
const Linkage& LinkageOf(int method) { return kLinkages[method - 1]; }

std::string Beta(double beta, int decimals) { return stats::FixedText(beta, decimals, '.'); }

void WriteAhcaMethodLines(run::Program& program, const AhcaSettings& s) {
    run::ReportWriter& out = program.Frame.OutText;
    // Ward's method is shown with the squared Euclidean distance its criterion stands for.
    const int shownDistance = s.Method == WardLinkage ? SquaredEuclidean : s.Options.Distance;
    out.Line(program.Text("Distance type of AHCA is ", "A személytávolság típusa: ") +
             DistanceLine(program, shownDistance, s.Options.Exponent));
    const Linkage& linkage = LinkageOf(s.Method);
    std::string method = program.Text(linkage.English, linkage.Hungarian);
    // The English name ends in "Beta = ", so the value follows it directly, and the Hungarian text
    // adds " értékkel" after it. Beta 0.5 reads "Flexible beta with Beta = 0.50".
    if (s.Method == FlexibleBeta) method += Beta(s.Beta, 2) + program.Text("", " értékkel");
    out.Line(program.Text("The method type of AHCA is ", "Az AHKA elemzés típusa: ") + method);
    // Methods 4, 5 and 6 are centroid, median and Ward.
    if (s.Method >= CentroidLinkage && s.Method <= WardLinkage) {
        out.Line();
        out.Line(program.Text("For method types Centroid, Median, and Ward we apply the suggested SED distance type.",
                              "A centroid, a medián és a Ward-féle módszer esetén az ajánlott SED távolságtípust "
                              "állítjuk be."));
    }
}

// The agnes call that draws the banner diagram for the method.
std::string BannerTreeLine(const AhcaSettings& s) {
    const std::string tavm(DistanceMatrix(s.Options));
    switch (s.Method) {
        case CentroidLinkage:
        case MedianLinkage:
            // Centroid and median both draw the banner with agnes's flexible method on the squared
            // distances, using fixed par.method values.
            return "hc <- agnes(tavm^2,diss=\"T\",method=\"flexible\",par.method=c(.5,.5,-.25))";
        case WardLinkage:
            // Ward's banner is drawn from the data themselves rather than the distance matrix,
            // with stand following the standardise option.
            return std::string("hc <- agnes(dat, metric=\"eucl\",method=\"ward\",stand=") +
                   (s.Options.Standardize ? "\"T\")" : "\"F\")");
        case FlexibleBeta:
            return "hc <- agnes(" + tavm + ",diss=\"T\", method=\"flexible\",par.method=" + Beta(s.Beta, 3) + ")";
        // McQuitty, method 8, goes to agnes as "weighted". The default case passes RName for
        // average, single and complete linkage.
        case 8:
            return "hc <- agnes(" + tavm + ",diss=\"T\", method=\"weighted\")";
        default:
            return "hc <- agnes(" + tavm + ",diss=\"T\", method=\"" + std::string(LinkageOf(s.Method).RName) + "\")";
    }
}

// The literature of this module, before that of both hierarchical modules.
constexpr std::string_view kAgglomerativeReferences[] = {
    "Everitt, B. S., Landau, S., Leese, M., Stahl, D. (2011): Cluster Analysis (5th ed.). Wiley, Chichester.",
    "Lance, G. N., Williams, W. T. (1967): A general theory of classificatory sorting strategies: 1. Hierarchical "
    "systems. The Computer Journal, 9, 373-380.",
    "Murtagh, F., Legendre, P. (2014): Ward's hierarchical agglomerative clustering method: which algorithms implement "
    "Ward's criterion? Journal of Classification, 31, 274-295.",
};

}  // namespace

AhcaSettings ReadAhcaSettings(run::Program& program) {
    RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    AhcaSettings s;
    s.Options = ReadHierarchicalOptions(
        page.agglomerativeStandardise.Checked, page.agglomerativeDendrogram.Checked, page.agglomerativeBanner.Checked,
        page.agglomerativeTotalError.Checked, page.agglomerativeSilhouette.Checked, page.agglomerativeDistance.ItemIndex,
        page.agglomerativeExponent.Text,
        ReadClusterRange(page.agglomerativeDetailFrom.Text, page.agglomerativeDetailTo.Text,
                         page.agglomerativeSave.Checked, page.agglomerativeSaveFrom.Text, page.agglomerativeSaveTo.Text));
    // No selection gives average linkage (1); indexes past the end of the list clamp to 8.
    s.Method = page.linkageMethod.ItemIndex < 0 ? 1 : std::min(page.linkageMethod.ItemIndex + 1, 8);
    if (s.Method == FlexibleBeta) s.Beta = run::EditToFloat(page.beta.Text, 1.0, 0.1, 0.99999999);
    // The forced distance overrides the dialog's choice in the script R gets.
    if (s.Method == CentroidLinkage || s.Method == MedianLinkage) s.Options.Distance = SquaredEuclidean;
    if (s.Method == WardLinkage) s.Options.Distance = Euclidean;
    return s;
}

std::vector<std::string> AhcaScript(const AhcaSettings& s, int group, bool englishPlotTexts) {
    const HierarchicalOptions& o = s.Options;
    const std::string tavm(DistanceMatrix(o));
    const std::string link(LinkageOf(s.Method).RName);
    std::vector<std::string> lines{"library(stats)", "library(cluster)"};
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    add(ReadDataLines(o.Standardize));
    lines.push_back(DistanceMatrixLine(o));
    // Flexible beta builds the tree with agnes, with beta at three decimals. Every other method
    // uses hclust with its RName, so Ward runs as "ward.D2".
    lines.push_back(s.Method == FlexibleBeta
                        ? "hc<-agnes(" + tavm + ",diss=\"T\",method=\"flexible\",par.method=" + Beta(s.Beta, 3) + ")"
                        : "hc <- hclust(" + tavm + ", method=\"" + link + "\")");
    add(CutTreeLines(o.Range));
    // The linkage's R name also goes into the HierarchicalScript as an hc_method argument text.
    const HierarchicalScript script{o, group, englishPlotTexts, "", 10, ", hc_method = \"" + link + "\""};
    add(PlotLines(script, BannerTreeLine(s)));
    return lines;
}

void RunAHCA(run::Program& program) {
    const AhcaSettings settings = ReadAhcaSettings(program);
    ClusterModule module = HierarchicalModule(settings.Options, "",
                                              {"agglomerative hierarchical CA", "agglomeratív hierarchikus klaszterelemzés"});
    module.Code = AgglomerativeClusteringCode;
    module.Title = {"Agglomerative Hierarchical Cluster Analysis (AHCA)",
                    "Agglomeratív/összevonó hierarchikus klaszteranalízis (AHKA)"};
    module.Script = "AHCA.r";
    module.Descending = true;
    // For flexible beta, plots 2 and 3 are marked as not drawn, and NotDrawnLine tells the reader
    // which ones.
    if (settings.Method == FlexibleBeta) {
        module.Plots[2].Drawn = false;
        module.Plots[3].Drawn = false;
    }
    module.NotDrawnLine = {"In the case of Flexible beta method the module does not create either a WSS Scatter Plot or "
                           "a Silhouette Plot yet.",
                           "A Flexibilis béta módszer esetén a modul még nem készít sem összhiba, sem Silhouette ábrát."};
    module.ShortStem = {"AHC", "AHK"};
    module.LongStem = {"Agglomerative Hierarchical_Cluster_", "Agglomeratív hierarchikus klaszter kódváltozó_"};
    module.HungarianCaseLimit = "Mivel ez nem nagyobb, mint az input változók száma (";
    // This module's references go before those the hierarchical module already holds.
    module.References.insert(module.References.begin(), std::begin(kAgglomerativeReferences), std::end(kAgglomerativeReferences));
    // Both callbacks refer to the local settings, so they are valid only while RunClusterModule
    // runs within this call.
    module.WriteMethodLines = [&](run::Program& p) { WriteAhcaMethodLines(p, settings); };
    module.ScriptLines = [&](const ClusterModule& m, const GroupScript& g) {
        // Each group works on a copy whose options ForGroup adjusts for the module, so settings
        // itself stays unchanged across groups.
        AhcaSettings now = settings;
        now.Options = ForGroup(settings.Options, m);
        return AhcaScript(now, g.Group, g.EnglishPlotTexts);
    };
    RunClusterModule(program, std::move(module));
}

}  // namespace tesmora::rbridge::cluster
