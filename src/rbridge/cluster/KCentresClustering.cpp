/*
 * Runs k-means, k-medoids or k-medians clustering through R for one chosen k. It reads the page's
 * settings, writes each group's R script, which leaves result files in the work folder, and passes
 * a ClusterModule to RunClusterModule. After R has run for a group, WriteKcaSolution reads the
 * iteration count or the centres, then takes the original silhouettes from R's file (means,
 * medoids) or computes them (medians) up to 3,000 cases. It then computes the simplified
 * silhouettes and writes the statistics. The plot list from KcaPlots also supplies the file names
 * that the script draws to, so the script and the report agree on them.
 */
#include "rbridge/cluster/KCentresClustering.hpp"

#include <charconv>
#include <optional>
#include <string_view>

#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/cluster/ClusterFrame.hpp"
#include "rbridge/cluster/Silhouettes.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"

namespace tesmora::rbridge::cluster {

namespace {

namespace fs = std::filesystem;

// The original silhouette needs the distances of every pair of cases: it stops here.
constexpr int kMostOriginalSilhouetteCases = 3000;

// Indexed by MethodIndex; used for the stem of the final plot's file.
constexpr std::string_view kMethodFiles[] = {"kmeans", "kmedoids", "kmedians"};
// Indexed by Algorithm - 1. For k-means, ReadKcaSettings sets 1, 2 or 3.
constexpr std::string_view kAlgorithms[] = {"Hartigan-Wong", "MacQueen", "Lloyd", "Forgy"};
constexpr std::string_view kCriteria[] = {"silhouette", "Adjusted_Rsquared", "dissimilarity", "distortion_fK"};
constexpr run::BilingualWord kMethodNames[] = {
    {"k-means", "k-közép"}, {"k-medoids", "k-medoid"}, {"k-medians", "k-medián"}};
constexpr run::BilingualWord kShortStems[] = {{"Km", "Kk"}, {"Kmd", "Kmd"}, {"Kmn", "Kmn"}};
constexpr run::BilingualWord kLongStems[] = {{"K-means_Cluster_", "k-közép klaszter kódváltozó_"},
                                               {"K-medoids_Cluster_", "k-medoid klaszter kódváltozó_"},
                                               {"K-medians_Cluster_", "k-kmedián klaszter kódváltozó_"}};
// Indexed by Criterion - 1, in the order ReadKcaSettings numbers the criteria: silhouette 1,
// explained error 2, heterogeneity 3, distortion 4.
constexpr run::BilingualWord kCriterionNotes[] = {
    {"Silhouette index above 0.5 indicates a good structure, the higher the better.",
     "A Silhouette együttható 0,5 felett már jó struktúrát jelez, minél nagyobb, annál jobb."},
    {"Adjusted_Rsquared is the explained within cluster error proportion, EESS.",
     "\"Adjusted_Rsquared\" a klaszterek által megmagyarázott varianciaarány, EESS."},
    {"\"dissimilarity\" is the average within cluster distance, it is similar to HCmean.",
     "\"dissimilarity\" az egyazon klaszterbeli párok átlagos távolsága, lényegében HCátlag."},
    {"\"distortion_fK\" (=f(k)) is good if it is low, especially if f(k) <= 0.85.",
     "A distortion_fK mutató kis értékei a jók, különösen a 0,85 alattiak"}};

constexpr std::string_view kKcaReferences[] = {
    "R Core Team (2022): R: A language and environment for statistical computing. R Foundation for Statistical "
    "Computing, Vienna, Austria.",
    "Maechler, M., Rousseeuw, P., Struyf, A., Hubert, M., Hornik, K. (2022): cluster: Cluster Analysis Basics and "
    "Extensions. R package.",
    "Kassambara, A., Mundt, F. (2020): factoextra: Extract and Visualize the Results of Multivariate Data Analyses. "
    "R package.",
    "Hartigan, J. A., Wong, M. A. (1979): A K-means clustering algorithm. Applied Statistics, 28, 100-108.",
    "Kaufman, L., Rousseeuw, P. J. (1990): Finding Groups in Data: An Introduction to Cluster Analysis. Wiley, "
    "New York.",
    "Rousseeuw, P. J. (1987): Silhouettes: a graphical aid to the interpretation and validation of cluster "
    "analysis. Journal of Computational and Applied Mathematics, 20, 53-65.",
    "Cardot, H., Cénac, P., Monnez, J.-M. (2012): A fast and recursive algorithm for clustering large datasets "
    "with k-medians. Computational Statistics and Data Analysis, 56, 1434-1449.",
    "Pham, D. T., Dimov, S. S., Nguyen, C. D. (2005): Selection of K in K-means clustering. Proceedings of the "
    "Institution of Mechanical Engineers, Part C, 219, 43-54."};
constexpr std::string_view kKcaHungarianReferences[] = {
    "Vargha, A., Bergman, L. R., Takács, Sz. (2016): Performance of cluster analysis algorithms when clusters are "
    "not well separated. Psychological Test and Assessment Modeling, 58, 631-663.",
    "Vargha András (2019): Személyközpontú statisztikai módszerek. Pólya Kiadó, Budapest."};

// The method's 0-based index into the per-method tables, taken from the enum's underlying value
// minus one. The tables list means, medoids and medians in that order.
int MethodIndex(const KcaSettings& s) { return static_cast<int>(s.Method) - 1; }

// The plots, each in a guarded line of its own.
std::vector<std::string> PlotLines(const KcaSettings& s, int group, bool englishPlotTexts) {
    std::vector<std::string> lines{"# PLOTS"};
    const std::string file = KcaPlotFile(s, group);
    // The final-structure plot uses this 650 dpi device; the optimal-k plot opens its own at 350
    // dpi.
    const std::string jpeg = "jpeg(" + RString(file).value() + ",height=4,width=6,units='in',res=650)";
    // k-means and k-medoids are drawn from the clustering object `ca`. k-medians uses
    // KmediansPlot, which comes from the program's own R code.
    if (s.PlotFinal && s.Method != KcaMethod::Medians) {
        lines.push_back(GuardedPlotLine(file, FinalClustersPlotLines("ca", jpeg, s.Standardize, englishPlotTexts)));
    } else if (s.PlotFinal) {
        lines.push_back(GuardedPlotLine(
            file, {jpeg,
                   std::string("KmediansPlot(dat, ca, ") + std::to_string(s.ClusterCount) + ", " +
                       (englishPlotTexts ? "\"k-medians cluster plot\"" : "\"A k-medián elemzés klaszterei\"") + ")",
                   "dev.off()"}));
    }
    // OptimalClusterPlot, from the program's own R code, takes the largest k and the criterion
    // number. For that reason KcaScript sources the own code whenever this plot is chosen.
    if (s.PlotOptimalK) {
        const std::string optimal = KcaOptKFile(s, group);
        lines.push_back(GuardedPlotLine(
            optimal, {"jpeg(" + RString(optimal).value() + ",height=4,width=6,units='in',res=350)",
                      "OptimalClusterPlot(dat," + std::to_string(s.MaxK) + ",criterion=" + std::to_string(s.Criterion) + ")",
                      "dev.off()"}));
    }
    return lines;
}

// The centres R wrote (k rows of V values after the row label); nothing when they do not read.
std::optional<std::vector<std::vector<double>>> ReadCentres(const fs::path& file, int k, int V) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || static_cast<int>(lines->size()) < k + 1) return std::nullopt;
    std::vector<std::vector<double>> centres;
    for (int p = 1; p <= k; ++p) {
        std::optional<std::vector<double>> row = NumbersAfterRowLabel((*lines)[static_cast<std::size_t>(p)]);
        if (!row || static_cast<int>(row->size()) != V) return std::nullopt;
        centres.push_back(std::move(*row));
    }
    return centres;
}

// The iteration count R wrote for k-means; nothing when the file holds none.
std::optional<int> ReadIterations(const fs::path& file) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines || lines->size() < 2 || (*lines)[0].size() < 3) return std::nullopt;
    const std::optional<std::vector<double>> row = NumbersAfterRowLabel((*lines)[1]);
    if (!row || row->size() != 1) return std::nullopt;
    return static_cast<int>((*row)[0]);
}

// The cluster means of the values, for the simplified silhouette of k-means.
std::vector<std::vector<double>> ClusterMeans(const std::vector<ClusterRow>& clusters) {
    std::vector<std::vector<double>> means;
    for (const ClusterRow& cluster : clusters) {
        std::vector<double> row;
        for (const RunningDescriptives& v : cluster.Variables) row.push_back(v.Mean);
        means.push_back(std::move(row));
    }
    return means;
}

// A result file of R does not read: no statistics and no saving for the group, and the run ends.
bool ResultsUnreadable(run::Program& program, const RRun& run, const fs::path& file) {
    WriteRFailure(program, run, file.filename().string());
    TellNoClusterResults(program);
    return false;
}

// The listing of silhouette widths stays in the work folder for the user; one that cannot be
// written is told, and the statistics go on.
void KeepWidthListing(run::Program& program, const fs::path& file, const std::vector<SilhouetteWidth>& widths,
                      bool withNeighbours) {
    const io::WriteResult written = WriteWidthListing(file, widths, withNeighbours);
    if (written) return;
    program.Frame.OutText.Line(program.Text("The silhouette widths could not be written to " + file.string() + ": ",
                                            "A Silhouette-értékek nem írhatók ebbe a fájlba: " + file.string() + ": ") +
                               written.Error(program.Frame.UiEnglish));
}

// The iteration line, the silhouettes and the statistics of the solution.
bool WriteKcaSolution(run::Program& program, const KcaSettings& s, const ClusterInputs& inputs,
                      const ClusterResult& result, const RRun& run, const fs::path& folder) {
    run::ReportWriter& out = program.Frame.OutText;
    const int k = s.ClusterCount;
    ClusterRange range;
    range.kmin = range.kmax = range.savemin = range.savemax = k;
    const std::vector<ClusterRow> clusters = ClustersOf(result, range, k);
    std::vector<int> codes;
    for (const std::vector<int>& c : result.Codes) codes.push_back(c.front());

    CentreSolution solution;
    // k-means needs its iteration count; other methods need R's centres, k rows of NX values. A
    // file that cannot be read ends the group without statistics.
    if (s.Method == KcaMethod::Means) {
        const fs::path file = folder / "iter.txt";
        const std::optional<int> iterations = ReadIterations(file);
        if (!iterations) return ResultsUnreadable(program, run, file);
        const std::string n = std::to_string(*iterations);
        out.Line(program.Text("The k-means analysis was carried out in " + n + " iterations.",
                              "A k-közép elemzés " + n + " iterációs ciklust igényelt."));
    } else {
        const bool medoids = s.Method == KcaMethod::Medoids;
        const fs::path file = folder / (medoids ? "mddcentr.txt" : "mncentr.txt");
        std::optional<std::vector<std::vector<double>>> centres = ReadCentres(file, k, inputs.NX());
        if (!centres) return ResultsUnreadable(program, run, file);
        solution.Centres = std::move(*centres);
        solution.Kind = medoids ? run::BilingualWord{"MEDOIDS", "MEDOIDOK"}
                                : run::BilingualWord{"GEOMETRICAL MEDIANS", "GEOMETRIAI MEDIÁNOK"};
        solution.CentreLine = medoids ? run::BilingualWord{"Medoid: ", "Medoid: "}
                                      : run::BilingualWord{"Median: ", "Medián: "};
    }

    // Up to 3,000 cases, k-means and k-medoids take the original widths from R's listing, which
    // must hold one width per case. k-medians computes them here and keeps the listing, with
    // neighbours, as width.txt. Above 3,000 cases, Original stays empty.
    if (s.Method != KcaMethod::Medians && inputs.N <= kMostOriginalSilhouetteCases) {
        const fs::path file = folder / "sildat.txt";
        const std::optional<std::vector<SilhouetteWidth>> widths = ReadSilhouetteListing(file, k);
        if (!widths || widths->size() != codes.size()) return ResultsUnreadable(program, run, file);
        solution.Original = MeanWidths(*widths, k);
    } else if (s.Method == KcaMethod::Medians && inputs.N <= kMostOriginalSilhouetteCases) {
        const std::vector<SilhouetteWidth> widths = OriginalSilhouette(result.Values, codes, k);
        KeepWidthListing(program, folder / "width.txt", widths, true);
        solution.Original = MeanWidths(widths, k);
    }
    // The simplified silhouette measures each case against the cluster means when there are no
    // centres (k-means), and otherwise against R's medoids or medians. Its listing, without
    // neighbours, is kept as width1.txt.
    const std::vector<SilhouetteWidth> simplified = SimplifiedSilhouette(
        result.Values, codes, solution.Centres.empty() ? ClusterMeans(clusters) : solution.Centres);
    KeepWidthListing(program, folder / "width1.txt", simplified, false);
    solution.Simplified = MeanWidths(simplified, k);
    // The adequacy row is not needed for a single k and is dropped.
    WriteClusterStatistics(program, inputs, clusters, &solution);
    return true;
}

void WriteMethodLines(run::Program& program, const KcaSettings& s) {
    run::ReportWriter& out = program.Frame.OutText;
    const run::BilingualWord method = kMethodNames[MethodIndex(s)];
    const std::string k = std::to_string(s.ClusterCount);
    out.Line(program.Text("Type of KCA is " + std::string(method.English) + " analysis, with k = " + k + " clusters.",
                          "A KKA elemzés típusa: " + std::string(method.Hungarian) + " klaszteranalízis, k = " + k +
                              " klaszterrel."));
    // Only k-means names its algorithm.
    if (s.Method == KcaMethod::Means) {
        const std::string algorithm(kAlgorithms[s.Algorithm - 1]);
        out.Line(program.Text("The algorithm type of k-means analysis is " + algorithm + ".",
                              "A k-közép elemzés algoritmusa: " + algorithm + "."));
    }
    out.Line(s.Standardize ? program.Text("Variables are standardized.", "Az elemzés során a változókat standardizáljuk.")
                           : program.Text("Variables are not standardized.",
                                          "Az elemzés során a változókat nem standardizáljuk."));
}

// The optimal-k plot is listed first and the final plot second; KcaPlotFile and KcaOptKFile rely
// on this order. The stems, for example: criterion 2 gives "optk2_", and k-medoids with k = 4
// gives "kmedoids4plot".
std::vector<PlotOption> KcaPlots(const KcaSettings& s) {
    PlotOption optimal;
    optimal.Chosen = s.PlotOptimalK;
    optimal.Stem = "optk" + std::to_string(s.Criterion) + "_";
    optimal.Extension = ".jpg";
    optimal.EnglishLine = "A plot helping to determine an optimal cluster number has been saved to file ";
    optimal.HungarianLine = "Az optimális klaszterszám meghatározásához egy ábrát ebbe a fájlba mentettünk: ";
    optimal.EnglishNote = kCriterionNotes[s.Criterion - 1].English;
    optimal.HungarianNote = kCriterionNotes[s.Criterion - 1].Hungarian;
    optimal.Name = {"the plot helping to determine an optimal cluster number",
                    "az optimális klaszterszám meghatározását segítő ábra"};
    PlotOption final;
    final.Chosen = s.PlotFinal;
    final.Stem = std::string(kMethodFiles[MethodIndex(s)]) + std::to_string(s.ClusterCount) + "plot";
    final.Extension = ".jpg";
    final.EnglishLine = "A plot of the final cluster structure has been saved to file ";
    final.HungarianLine = "A végső klaszterstruktúra ábráját ebbe a fájlba mentettük: ";
    final.Name = {"the plot of the final cluster structure", "a végső klaszterstruktúra ábrája"};
    return {optimal, final};
}

}  // namespace

KcaSettings ReadKcaSettings(run::Program& program) {
    const RAnalysisDialog& page = program.Window<RAnalysisDialog>();
    KcaSettings s;
    // The medoids button is checked first, then medians; anything else means k-means.
    s.Method = page.kMedoids.Checked ? KcaMethod::Medoids : page.kMedians.Checked ? KcaMethod::Medians : KcaMethod::Means;
    // The count, iterations and largest k each pass their default and bounds to EditToInt: 3
    // within 2..25, 25 within 1..200, 10 within 2..25.
    s.ClusterCount = run::EditToInt(page.clusterCount.Text, 3, 2, 25);
    s.IterMax = run::EditToInt(page.iterations.Text, 25, 1, 200);
    // Algorithm and Criterion are read only when they apply; otherwise they keep KcaSettings'
    // defaults.
    if (s.Method == KcaMethod::Means) s.Algorithm = page.macQueen.Checked ? 2 : page.lloydForgy.Checked ? 3 : 1;
    s.Standardize = page.kCentresStandardise.Checked;
    s.SaveCodes = page.saveFinalClusters.Checked;
    s.PlotFinal = page.plotFinalClusters.Checked;
    s.PlotOptimalK = page.optimalCountPlot.Checked;
    s.MaxK = run::EditToInt(page.largestCount.Text, 10, 2, 25);
    if (s.PlotOptimalK) {
        s.Criterion = page.explainedErrorCriterion.Checked   ? 2
                      : page.heterogeneityCriterion.Checked ? 3
                      : page.distortionCriterion.Checked    ? 4
                                                            : 1;
    }
    return s;
}

// Both build the whole plot list to take one file name from it, so the script draws to the name
// the report later looks for.
std::string KcaPlotFile(const KcaSettings& s, int group) { return KcaPlots(s)[1].File(group); }
std::string KcaOptKFile(const KcaSettings& s, int group) { return KcaPlots(s)[0].File(group); }

// The script runs in this order: libraries, data, the pairwise distances for the silhouettes, the
// own code, the seed, the clustering and its result file, the silhouette listing, the data with
// the codes in tmpdat2.txt, and the plots. `set.seed(123)` makes the random starts give the same
// result on every run.
std::vector<std::string> KcaScript(const KcaSettings& s, const GroupScript& g, const std::string& ownCode) {
    std::vector<std::string> lines;
    const auto add = [&](const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    const std::string k = std::to_string(s.ClusterCount), iterations = std::to_string(s.IterMax);
    if (s.Method != KcaMethod::Medians) lines.emplace_back("library(cluster)");
    add(ReadDataLines(s.Standardize));
    // The original silhouette of k-means and k-medoids, from the distances of every pair of cases.
    const bool silhouette = s.Method != KcaMethod::Medians && g.N <= kMostOriginalSilhouetteCases;
    if (silhouette) lines.emplace_back("dm<- dist(dat)");
    // Only k-means squares the distances for its silhouette; k-medoids uses plain Euclidean
    // distances.
    if (silhouette && s.Method == KcaMethod::Means) lines.emplace_back("dm<- dm*dm");
    // The own code is sourced for k-medians, whose lines and plot call into it, and whenever
    // OptimalClusterPlot is used.
    if (s.Method == KcaMethod::Medians || s.PlotOptimalK) lines.push_back(ownCode);
    lines.emplace_back("set.seed(123)");
    switch (s.Method) {
        case KcaMethod::Means:
            lines.push_back("ca<- kmeans(dat," + k + ", iter.max=" + iterations + ", nstart=50, \"" +
                            std::string(kAlgorithms[s.Algorithm - 1]) + "\")");
            lines.push_back(RWriteTableLine("ca$iter", "iter.txt"));
            break;
        case KcaMethod::Medoids:
            lines.push_back("ca<- pam(dat, " + k + ", metric=\"euclidean\")");
            lines.push_back(RWriteTableLine("ca$medoids", "mddcentr.txt"));
            break;
        case KcaMethod::Medians:
            lines.push_back("ca<- kGmedian(dat," + k + ", iter.max=" + iterations +
                            ", nstartkmeans=25, gamma=1.0, alpha=0.75, nstart=25)");
            lines.push_back(RWriteTableLine("ca$centers", "mncentr.txt"));
            break;
    }
    if (silhouette) {
        lines.emplace_back("sil <- silhouette(ca$cluster, dm)");
        lines.push_back(RWriteTableLine("sil", "sildat.txt"));
    }
    // The column appended after the data is the element at that position of R's result: the third
    // for pam, the first for the other methods.
    lines.emplace_back(s.Method == KcaMethod::Medoids ? "d <- cbind(dat,ca[3])" : "d <- cbind(dat,ca[1])");
    lines.push_back(RWriteTableLine("d", "tmpdat2.txt"));
    if (s.PlotFinal || s.PlotOptimalK) add(PlotLines(s, g.Group, g.EnglishPlotTexts));
    return lines;
}

// The analysis and the saving both use the one chosen k. The lambdas capture `s` and `ownCode` by
// reference, which holds only while RunClusterModule runs inside this function.
void RunKCA(run::Program& program) {
    const KcaSettings s = ReadKcaSettings(program);
    ClusterModule module;
    module.Code = KCentresClusteringCode;
    module.Title = {"K-centers Cluster Analysis (KCA)", "K-centrumú (K-középpontú) klaszteranalízis (KKA)"};
    module.Script = "KCA.r";
    module.Standardize = s.Standardize;
    module.Range.kmin = module.Range.kmax = module.Range.savemin = module.Range.savemax = s.ClusterCount;
    module.Range.Save = s.SaveCodes;
    module.Plots = KcaPlots(s);
    module.ShortStem = kShortStems[MethodIndex(s)];
    module.LongStem = kLongStems[MethodIndex(s)];
    module.HungarianCaseLimit = "Mivel nem nagyobb, mint az input változók száma (";
    module.References.assign(std::begin(kKcaReferences), std::end(kKcaReferences));
    module.HungarianReferences.assign(std::begin(kKcaHungarianReferences), std::end(kKcaHungarianReferences));
    module.ReferencesTitle = {"LITERATURE", "IRODALOM"};
    module.StandardizationLine = false;
    module.HungarianOnlyTheseCases = "A jelen elemzésben csak ezek a komplett esetek vesznek részt.";
    module.ShortNamesForR = true;
    module.ColumnSuffix = s.Standardize ? "_z" : "";
    module.WriteMethodLines = [&](run::Program& p) { WriteMethodLines(p, s); };
    // When the own code cannot be found, the script gets a stop() line instead, so R halts with
    // that message rather than calling functions that do not exist.
    const std::string ownCode =
        SourceOwnRCode(program, "kcentres.R").value_or("stop(\"The program's own R code cannot be found.\")");
    module.ScriptLines = [&](const ClusterModule&, const GroupScript& g) { return KcaScript(s, g, ownCode); };
    switch (s.Method) {
        case KcaMethod::Means: module.ResultFiles = {"iter.txt"}; break;
        case KcaMethod::Medoids: module.ResultFiles = {"mddcentr.txt"}; break;
        case KcaMethod::Medians: module.ResultFiles = {"mncentr.txt"}; break;
    }
    // R writes sildat.txt only for groups of at most SmallGroupCases cases, so only those groups
    // need it, and never for k-medians.
    if (s.Method != KcaMethod::Medians) module.SmallGroupResultFiles = {"sildat.txt"};
    module.SmallGroupCases = kMostOriginalSilhouetteCases;
    module.WriteSolution = [&](run::Program& p, const ClusterInputs& inputs, const ClusterResult& result,
                               const RRun& run, const fs::path& folder,
                               int) { return WriteKcaSolution(p, s, inputs, result, run, folder); };
    module.PlotsCheckedForContent = true;
    module.DeletedAtEnd = {"iter.txt", "mddcentr.txt", "mncentr.txt"};
    RunClusterModule(program, std::move(module));
}

}  // namespace tesmora::rbridge::cluster
