/*
 * Serves both the agglomerative and the divisive module. It maps distance codes to report text and
 * to R's `dist` method names, writes the R lines for the distance matrix and the plots, builds a
 * ClusterModule with four plot options, and turns page controls into HierarchicalOptions. The plot
 * options come in a fixed order (dendrogram, banner, WSS, silhouette), and ForGroup reads the
 * user's choices back by that order. The R lines of each plot are wrapped by GuardedPlotLine with
 * the same file name the plot is written to.
 */
#include "rbridge/cluster/HierarchicalClustering.hpp"

#include <algorithm>

#include "rbridge/RScriptWriter.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"

namespace tesmora::rbridge::cluster {

namespace {

// A distance's report names in both languages and the method name R's `dist` takes.
struct DistanceKind {
    std::string_view English, Hungarian, RName;
};

// Indexed by distance code minus one. Squared Euclidean and Euclidean both ask R for "eucl"; the
// squaring is added by DistanceMatrix.
constexpr DistanceKind kDistances[] = {
    {"Squared Euclidean (SED)", "Négyzetes euklideszi (SED)", "eucl"},
    {"Euclidean", "Euklideszi", "eucl"},
    {"Manhattan", "Manhattan", "manh"},
    {"Canberra, a weighted version of Manhattan", "Canberra, a Manhattan távolság egy súlyozott változata", "canb"},
    {"Maximal distance", "Maximális távolság", "max"},
    {"Minkowski with p = ", "Minkowski, p = ", "mink"},
};

// The clamp keeps the index within 0..5: a code of 0 falls back to squared Euclidean, and a code
// of 9 to Minkowski.
const DistanceKind& KindOf(int distance) { return kDistances[std::clamp(distance, 1, Minkowski) - 1]; }

// `dist(dat, method = ...)`: the plain distances of the data.
std::string DistCall(const HierarchicalOptions& options) {
    std::string call = "dist(dat, method = \"" + std::string(KindOf(options.Distance).RName) + "\"";
    // Only Minkowski takes an exponent: Exponent 3 gives `dist(dat, method = "mink", p=3)`.
    if (options.Distance == Minkowski) call += ", p=" + std::to_string(options.Exponent);
    return call + ")";
}

std::string Quoted(std::string_view text) { return RString(text).value(); }

// Stem, separator, group and extension: "Dendr", "_", group 2 and ".jpg" give "Dendr_2.jpg", and
// the "" separator gives "Dendr2.jpg".
std::string PlotFile(const HierarchicalScript& script, std::string_view stem, std::string_view extension) {
    return std::string(stem) + std::string(script.FileSeparator) + std::to_string(script.Group) + std::string(extension);
}

std::string JpegLine(const HierarchicalScript& script, std::string_view stem) {
    return "jpeg(" + Quoted(PlotFile(script, stem, ".jpg")) + ",height=4,width=4,units='in', res=350)";
}

// One plot of the number of clusters by fviz_nbclust, up to fewer clusters than cases.
std::vector<std::string> ClusterCountPlot(const HierarchicalScript& script, std::string_view comment,
                                          std::string_view stem, std::string_view method, std::string_view englishTitle,
                                          std::string_view hungarianTitle, std::string_view hungarianY) {
    // The plots run at least to LeastPlotK and further when the range goes higher: LeastPlotK 12
    // with To() = 5 gives 12. R then caps k.max at one below the number of rows, so 8 cases allow
    // at most 7 clusters.
    const int kplot = std::max(script.LeastPlotK, script.Options.Range.To());
    // The plot takes the plain `dist` call as `diss` and cuts with hcut. The trailing "+" adds the
    // title line that follows as another ggplot layer.
    std::vector<std::string> lines{"library(ggplot2)", "library(factoextra)", JpegLine(script, stem),
                                   "p2<- fviz_nbclust(dat,diss=" + DistCall(script.Options) + ",",
                                   "FUN=hcut,method=\"" + std::string(method) + "\",k.max=min(" + std::to_string(kplot) +
                                       ", nrow(dat) - 1)" + script.FitArguments + ")+"};
    // English plots get only a title; Hungarian plots also relabel both axes, since the defaults
    // of fviz_nbclust are English.
    if (script.EnglishPlotTexts) {
        lines.push_back("  ggtitle(" + Quoted(englishTitle) + ")");
    } else {
        lines.push_back("  ggtitle(" + Quoted(hungarianTitle) + ")+ labs(x=" + Quoted("Klaszterszám") +
                        ", y=" + Quoted(hungarianY) + ")");
    }
    lines.insert(lines.end(), {"print(p2)", "dev.off()"});
    // The comment line comes first, then a single guarded line keyed by the same jpg name that
    // JpegLine opened.
    return {std::string(comment), GuardedPlotLine(PlotFile(script, stem, ".jpg"), lines)};
}

// The literature of the hierarchical modules; each module puts its own before it.
const std::vector<std::string_view> kHierarchicalReferences = {
    "Kaufman, L., Rousseeuw, P. J. (1990): Finding Groups in Data: An Introduction to Cluster Analysis. Wiley, New "
    "York.",
    "Rousseeuw, P. J. (1987): Silhouettes: a graphical aid to the interpretation and validation of cluster analysis. "
    "Journal of Computational and Applied Mathematics, 20, 53-65.",
    "Maechler, M., Rousseeuw, P., Struyf, A., Hubert, M., Hornik, K.: cluster: Cluster Analysis Basics and "
    "Extensions. R package.",
    "Kassambara, A., Mundt, F.: factoextra: Extract and Visualize the Results of Multivariate Data Analyses. R "
    "package.",
};

// The literature in Hungarian that the hierarchical modules add in the Hungarian interface.
const std::vector<std::string_view> kHungarianReferences = {
    "Magyar nyelvű irodalom:",
    "Füstös, L., Kovács, E. (1989): A számítógépes adatelemzés statisztikai módszerei. Tankönyvkiadó, Budapest.",
    "Füstös, L., Kovács, E., Meszéna, Gy., Simonné Mosolygó, N. (2004): Alakfelismerés. Sokváltozós statisztikai "
    "módszerek. Új Mandátum, Budapest.",
    "Hajdu, O. (2003): Többváltozós statisztikai számítások. KSH, Budapest.",
    "Kovács, E. (2014): Többváltozós adatelemzés. Typotex, Budapest.",
    "Bolla, M., Krámli, A. (2005): Statisztikai következtetések elmélete. Typotex, Budapest.",
};

}  // namespace

// Minkowski's exponent follows the name: exponent 3 gives "Minkowski with p = 3", or "Minkowski, p
// = 3 hatvánnyal" in Hungarian.
std::string DistanceLine(const run::Program& program, int distance, int exponent) {
    const DistanceKind& kind = KindOf(distance);
    if (distance == Minkowski) {
        const std::string p = std::to_string(exponent);
        return program.Text(std::string(kind.English) + p, std::string(kind.Hungarian) + p + " hatvánnyal");
    }
    return program.Text(kind.English, kind.Hungarian);
}

// The R variable `tavm` always holds the plain distances; any squaring happens where the matrix is
// used.
std::string DistanceMatrixLine(const HierarchicalOptions& options) { return "tavm <- " + DistCall(options); }

// Squared Euclidean squares R's Euclidean distances element by element; every other code uses
// `tavm` as it is.
std::string_view DistanceMatrix(const HierarchicalOptions& options) {
    return options.Distance == SquaredEuclidean ? "tavm^2" : "tavm";
}

namespace {

// Returns no lines unless the dendrogram is chosen. Boxes around the clusters are drawn only when
// the range is a single k: kmin = kmax = 4 adds `rect.hclust(hc, k = 4, border = 2:4)`.
std::vector<std::string> DendrogramLines(const HierarchicalScript& script) {
    if (!script.Options.Dendrogram) return {};
    const std::string file = PlotFile(script, "Dendr", ".jpg");
    std::vector<std::string> lines{"dhc <- as.dendrogram(hc)",
                                   "jpeg(" + Quoted(file) + ", height=4, width=4, units='in', res=350)"};
    // Both variants end with a comma so that the next line finishes the same `plot` call.
    lines.push_back(script.EnglishPlotTexts ? "pl <- plot(dhc,leaflab = \"none\", xlab=\"\", ylab=\"Height\","
                                            : "pl <- plot(dhc,leaflab=\"none\", xlab=\"\", ylab=" +
                                                  Quoted("Összevonási szint") + ",");
    lines.emplace_back("cex.lab=0.75,cex.axis=0.6,cex.main=0.85,main=\"Dendrogram\")");
    const ClusterRange& range = script.Options.Range;
    if (range.kmin == range.kmax) lines.push_back("rect.hclust(hc, k = " + std::to_string(range.kmax) + ", border = 2:4)");
    lines.emplace_back("dev.off()");
    return {"# Dendrogram", GuardedPlotLine(file, lines)};
}

// The banner diagram is a PDF, not a JPEG. A non-empty bannerTree line runs before the device
// opens so that it can rebuild `hc` as the tree to draw.
std::vector<std::string> BannerPlotLines(const HierarchicalScript& script, std::string_view bannerTree) {
    const std::string file = PlotFile(script, "Banner", ".pdf");
    std::vector<std::string> lines;
    if (!bannerTree.empty()) lines.emplace_back(bannerTree);
    lines.insert(lines.end(),
                 {"pdf(" + Quoted(file) + ")",
                  script.EnglishPlotTexts
                      ? "pl<- plot(hc,which.plots=1, cex.axis=.9, xlab=\"Height\", main=\"Banner Diagram\")"
                      : "pl<- plot(hc,which.plots=1,cex.axis=.9,xlab=" + Quoted("Összevonási szint") +
                            ",main=\"Banner diagram\")",
                  "dev.off()"});
    return {"# Banner Diagram", GuardedPlotLine(file, lines)};
}

// Adds nothing when neither count plot is chosen. Otherwise the data are read again before the
// plots.
std::vector<std::string> ClusterCountPlotLines(const HierarchicalScript& script) {
    const HierarchicalOptions& options = script.Options;
    if (!options.WSSPlot && !options.SilhouettePlot) return {};
    std::vector<std::string> lines = ReadDataLines(options.Standardize);
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    if (options.WSSPlot) {
        add(ClusterCountPlot(script, "# WSS plot", "WSSplot", "wss", "WSS Scree Plot", "Összhiba lejtődiagram",
                             "Klasztereken belüli összhiba"));
    }
    if (options.SilhouettePlot) {
        add(ClusterCountPlot(script, "# Silhouette plot", "Silhouette", "silhouette", "Silhouette Plot",
                             "Silhouette ábra", "Átlagos Silhouette szélesség"));
    }
    return lines;
}

}  // namespace

// The order of the lines is dendrogram, banner diagram when chosen, then the WSS and silhouette
// plots.
std::vector<std::string> PlotLines(const HierarchicalScript& script, std::string_view bannerTree) {
    std::vector<std::string> lines = DendrogramLines(script);
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    if (script.Options.Banner) add(BannerPlotLines(script, bannerTree));
    add(ClusterCountPlotLines(script));
    return lines;
}

// The four plots are built in a fixed order that ForGroup reads by index. Each stem ends with the
// separator, such as "Dendr" + "_" = "Dendr_". Only the WSS and silhouette plots have
// OffWhenMissing set.
ClusterModule HierarchicalModule(const HierarchicalOptions& options, std::string_view fileSeparator,
                                 run::BilingualWord analysis) {
    struct Kind {
        bool Chosen;
        std::string_view Stem, Extension, English, Hungarian;
        bool OffWhenMissing;
        run::BilingualWord Name;
    };
    const Kind kinds[] = {
        {options.Dendrogram, "Dendr", ".jpg", "dendrogram", "dendrogramját", false, {"the dendrogram", "a dendrogram"}},
        {options.Banner, "Banner", ".pdf", "Banner diagram", "Banner diagramját", false,
         {"the Banner diagram", "a Banner diagram"}},
        {options.WSSPlot, "WSSplot", ".jpg", "WSS Scatter Plot", "összhiba lejtődiagramját", true,
         {"the WSS Scatter Plot", "az összhiba lejtődiagram"}},
        {options.SilhouettePlot, "Silhouette", ".jpg", "Silhouette Plot", "Silhouette ábráját", true,
         {"the Silhouette Plot", "a Silhouette ábra"}},
    };
    ClusterModule module;
    for (const Kind& kind : kinds) {
        PlotOption plot;
        plot.Chosen = kind.Chosen;
        plot.OffWhenMissing = kind.OffWhenMissing;
        plot.Stem = std::string(kind.Stem) + std::string(fileSeparator);
        plot.Extension = kind.Extension;
        // The report line, for example: "The dendrogram of the divisive hierarchical CA has been
        // saved to file ", followed by the path.
        plot.EnglishLine = "The " + std::string(kind.English) + " of the " + std::string(analysis.English) +
                           " has been saved to file ";
        plot.HungarianLine = "Az " + std::string(analysis.Hungarian) + " " + std::string(kind.Hungarian) +
                             " ebbe a fájlba mentettük: ";
        plot.Name = kind.Name;
        module.Plots.push_back(std::move(plot));
    }
    module.Standardize = options.Standardize;
    module.Range = options.Range;
    module.CutsTree = true;
    // Callers put their own references in front of these, as RunDHCA does with the divisive one.
    module.References = kHierarchicalReferences;
    module.HungarianReferences = kHungarianReferences;
    return module;
}

// The options are taken by value, so the page's copy is left unchanged. The indices 0..3 follow
// HierarchicalModule's order, so `plots` needs at least four entries. The WSS and silhouette plots
// must also have been drawn; the dendrogram and the banner diagram need only to be chosen.
HierarchicalOptions ForGroup(HierarchicalOptions options, const ClusterModule& module) {
    const std::vector<PlotOption>& plots = module.Plots;
    options.Range = module.Range;
    options.Dendrogram = plots[0].Chosen;
    options.Banner = plots[1].Chosen;
    options.WSSPlot = plots[2].Chosen && plots[2].Drawn;
    options.SilhouettePlot = plots[3].Chosen && plots[3].Drawn;
    return options;
}

HierarchicalOptions ReadHierarchicalOptions(bool standardize, bool dendrogram, bool banner, bool wss,
                                            bool silhouette, int distanceIndex, std::string_view exponent,
                                            ClusterRange range) {
    HierarchicalOptions options;
    options.Standardize = standardize;
    options.Dendrogram = dendrogram;
    options.Banner = banner;
    options.WSSPlot = wss;
    options.SilhouettePlot = silhouette;
    // distanceIndex is 0-based: index 0 gives code 1 and index 5 gives code 6 (Minkowski). Any
    // negative index, such as -1, gives squared Euclidean, and indices above 5 clamp to Minkowski.
    options.Distance = distanceIndex < 0 ? SquaredEuclidean : std::min(distanceIndex + 1, Minkowski);
    // The exponent text goes through EditToInt with 3, 1 and 5, which matches the 1..5 range of
    // Exponent.
    options.Exponent = run::EditToInt(exponent, 3, 1, 5);
    options.Range = range;
    return options;
}

}  // namespace tesmora::rbridge::cluster
