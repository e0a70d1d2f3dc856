/*
 * Carries out the agglomerative fusion of one group, the k-means relocation that may follow it,
 * and the saving of cluster codes as a new variable. Hierarchy starts with each distinct object as
 * its own cluster. At each step it reports the quality of the current B-cluster solution, takes
 * the closest pair from the DistanceMatrix and fuses it, until B reaches the smallest requested
 * size. Each fusion keeps four structures in step: the distance matrix, the object-to-cluster
 * labels, the cluster summary rows and NearestClusterMeans, and all four move the clusters after b
 * one number down. KMeansRelocation starts from the hierarchy's labels, and both paths save
 * through SaveClusterVariable and SaveClusterCodes.
 */
#include "pattern/cluster/HierarchicalFusion.hpp"

#include <algorithm>

#include "pattern/common/PatternReport.hpp"
#include "pattern/common/Positions.hpp"
#include "pattern/relocate/Relocation.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "run/RunProgress.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/ResultVariable.hpp"

namespace tesmora::pattern {

namespace {

using stats::Fixed;

// Progress shows every this many fusion steps.
constexpr int kStepsPerProgress = 50;

void WriteLegend(run::Program& program) {
    static constexpr const char* legend[][2] = {
        {"EESS% = Explained Error Sum of Squares proportion",
         "EESS% = Megmagyarázott hibaszázalék (Explained Error Sum of Squares %)"},
        {"  - multivariate eta-square or multivariate explained variance proportion",
         "  - Többdimenziós eta-négyzet (megmagyarázott varianciaarány)"},
        {"Pointbis = Point-biserial correlation coefficient (PB)",
         "Pontbisz = Pontbiszeriális korrelációs együttható (PB)"},
        {"  - PB measures the extent to which average within cluster distances of cases",
         "  - Korrelációs együttható az azonos/különböző klaszterbe tartozás"},
        {"  are smaller than between cluster distances of cases",
         "  és az esetek távolsága között az esetekből képzett összes pár mintájában."},
        {"XBmod = Modified Xie-Beni index of clustering adequacy",
         "XBmod = Módosított Xie-Beni klaszter adekvációs index"},
        {"  - XBmod measures the extent to which the average distance of cases from own ",
         "  - XBmod azt méri, hogy az esetek átlagos távolsága a saját klasztercentrumtól"},
        {"  cluster center is smaller than the distance of the two nearest clusters",
         "  mennyivel kisebb, mint a két legközelebbi klaszter távolsága."},
        {"SilCoef = Simplified Silhouette Coefficient (SCsimple)",
         "Sil.eh. = Egyszerűsített Silhouette együttható (SCsimple)"},
        {"  - SC measures the extent to which cases are closer to their own cluster centers",
         "  - Sil.eh. azt méri, hogy az esetek mennyivel vannak közelebb saját klasztercentrumukhoz,"},
        {"  than to the nearest foreign cluster center", "  mint a legközelebbi idegen klaszter centrumához."},
        {"HCmean = Weighted Mean of Cluster Homogeneity Coefficients (weights are cluster sizes)",
         "HCátlag = Klaszter homogenitási együtthatók klasztermérettel súlyozott átlaga"},
    };
    run::ReportWriter& out = program.Frame.OutText;
    // Each legend row is passed English first, Hungarian second; a blank line then separates the
    // legend from the step table.
    for (const auto& line : legend) out.Line(program.Text(line[0], line[1]));
    out.Line();
}

// The header of the fusion-step table; the first has two blanks after " min_max", the repeated
// one a single blank.
void WriteStepHeader(run::Program& program, bool standardized, bool repeated) {
    program.Frame.OutText.Line(
        program.Text("Step\tCL#\tESSplus\tEESS%\tPointbis\tXBmod\tSilCoef\t",
                     "Lépés\tKL#\tESSnöv.\tEESS%\tPontbisz\tXBmod\tSil.eh.\t") +
        (standardized ? program.Text("HCmean", "HCátlag") : program.Text("HCmeanS", "HCátlagS")) +
        (repeated ? "\t min_max \t" : "\t min_max  \t") +
        program.Text("Clusters to fuse", "Egyesítendő klaszterek"));
}

// Cluster b joins cluster a: means, variances, minima and maxima of the union in a's row, b's
// row removed. Returns the growth of the error sum of squares.
double MergeClusters(ClusterTable& clusters, int a, int b) {
    ClusterRow& x = clusters[At(a - 1)];
    const ClusterRow& y = clusters[At(b - 1)];
    // f = na nb / n weights each squared mean difference in the growth; two one-case clusters give
    // f = 0.5.
    const double na = x.Size, nb = y.Size, n = na + nb;
    const double f = na * nb / n;
    double growth = 0;
    for (std::size_t v = 0; v < x.Mean.size(); ++v) {
        const double difference = x.Mean[v] - y.Mean[v];
        // e is this variable's share of the growth and uses the means before they are pooled, so
        // the mean update must come after it.
        const double e = f * difference * difference;
        growth += e;
        // Pooled sample variance: for one-case clusters with means 0 and 2, e = 0.5 * 4 = 2 and
        // the variance becomes (0 + 0 + 2) / 1 = 2, the sample variance of {0, 2}.
        if (n > 1) x.Variance[v] = ((na - 1) * x.Variance[v] + (nb - 1) * y.Variance[v] + e) / (n - 1);
        x.Mean[v] = (na * x.Mean[v] + nb * y.Mean[v]) / n;
        x.Minimum[v] = std::min(x.Minimum[v], y.Minimum[v]);
        x.Maximum[v] = std::max(x.Maximum[v], y.Maximum[v]);
    }
    x.Size += y.Size;
    // Erasing b's row moves the rows after it down one, matching how the DistanceMatrix renumbers
    // clusters after a fusion.
    clusters.erase(clusters.begin() + (b - 1));
    return growth;
}

std::string CodeAndSize(const ClusterRow& row) {
    return std::to_string(row.Code) + " (" + std::to_string(row.Size) + ")";
}

// Sentinel meaning no lower-numbered cluster; Smallest returns it when fewer than two clusters
// remain.
constexpr double kNoNearest = 1e33;

}  // namespace

NearestClusterMeans::NearestClusterMeans(const ClusterTable& clusters, const ProfileMetric& metric)
    : metric_(metric), nearest_(clusters.size(), kNoNearest), nearestOf_(clusters.size(), -1) {
    // Entry j holds the nearest mean among the lower indices 0..j-1, so each pair is checked once,
    // in the column of its higher index; index 0 keeps the sentinel.
    for (std::size_t j = 1; j < clusters.size(); ++j) Rescan(clusters, j);
}

double NearestClusterMeans::Smallest() const {
    double smallest = kNoNearest;
    // The minimum over all columns is the smallest distance between any two cluster means.
    for (const double d : nearest_) smallest = std::min(smallest, d);
    return smallest;
}

double NearestClusterMeans::Between(const ClusterTable& clusters, std::size_t i, std::size_t j) const {
    return ProfileDistance(clusters[i].Mean, clusters[j].Mean, metric_);
}

void NearestClusterMeans::Rescan(const ClusterTable& clusters, std::size_t j) {
    // Resetting first lets a column with no lower cluster (j = 0) end with the sentinel and -1.
    nearest_[j] = kNoNearest;
    nearestOf_[j] = -1;
    for (std::size_t i = 0; i < j; ++i) {
        const double d = Between(clusters, i, j);
        // The strict comparison keeps the lowest i among equal distances.
        if (d < nearest_[j]) {
            nearest_[j] = d;
            nearestOf_[j] = static_cast<int>(i);
        }
    }
}

void NearestClusterMeans::Fused(const ClusterTable& clusters, int a, int b) {
    // This is called after MergeClusters, so row a - 1 already holds the fused means and b's row
    // is gone; a and b are 1-based, while the stored indices are 0-based.
    const int fusedA = a - 1, removedB = b - 1;
    nearest_.erase(nearest_.begin() + removedB);
    nearestOf_.erase(nearestOf_.begin() + removedB);
    for (std::size_t j = 0; j < nearest_.size(); ++j) {
        int& of = nearestOf_[j];
        // Whether the recorded nearest was one of the fused pair is tested before renumbering,
        // because that old distance no longer holds.
        const bool lost = of == fusedA || of == removedB;
        // Indices above b's move down one, like the cluster rows.
        if (of > removedB) --of;
        // The fused cluster's own column is rescanned because its mean moved; a column that lost
        // its nearest is rescanned because its distance to the fused mean may be larger than the
        // old one.
        if (static_cast<int>(j) == fusedA || lost) {
            Rescan(clusters, j);
        } else if (static_cast<int>(j) > fusedA) {
            const double d = Between(clusters, static_cast<std::size_t>(fusedA), j);
            if (d < nearest_[j]) {
                nearest_[j] = d;
                of = fusedA;
            }
        }
    }
}

namespace {

class Hierarchy {
public:
    // Member order matters: result_ is built by Start before centroids_ reads result_.Clusters,
    // because centroids_ is declared after result_; centroid distances use the metric's AsAsed
    // form.
    Hierarchy(const ClusterGroupRun& group, DistanceMatrix distances)
        : g_(group),
          program_(group.Program),
          out_(group.Program.Frame.OutText),
          objects_(group.Context.Objects),
          variables_(group.Context.Variables),
          distances_(std::move(distances)),
          result_(Start(objects_)),
          centroids_(result_.Clusters, group.Context.Metric.AsAsed()) {}

    HierarchyResult Run() {
        const ClusterOptions& options = g_.Options;
        const int D = objects_.Count();
        const int N = objects_.Cases;
        const double totalESS = variables_.TotalESS;
        const bool standardized = variables_.Standardized;
        const bool ased = g_.Context.Metric.Type == DistanceType::Ased;
        // to is capped at the number of distinct objects; from is not, which is why the check
        // below exists.
        const int to = std::min(options.To, D);
        const int from = options.From;
        // from2 is the solution that is saved; with from = 1 the two-cluster solution is saved,
        // since a single cluster is never saved.
        const int from2 = std::max(from, 2);
        double ssCluster = 0, essPlus = 0;
        ClusterQuality quality;

        // When more clusters are asked for than there are distinct objects, nothing is fused and
        // ReachedFrom is never set, so no relocation follows.
        if (from > D) {
            const std::string asked = std::to_string(from), distinct = std::to_string(D);
            out_.Line(program_.Text("The smallest number of clusters asked for (" + asked +
                                        ") is greater than the number of different complete cases (" + distinct + "):",
                                    "A kért legkisebb klaszterszám (" + asked +
                                        ") nagyobb, mint a különböző komplett esetek száma (" + distinct + "),"));
            out_.Line(program_.Text("no clusters are fused and no cluster variable is saved.",
                                    "ezért nem végzünk klaszteregyesítést, és klaszterkód-változót sem mentünk."));
            return std::move(result_);
        }
        WriteLegend(program_);
        WriteStepHeader(program_, standardized, false);

        // B is the number of clusters before this step's fusion; step 1 is the starting solution
        // of D single-object clusters.
        for (int B = D;; --B) {
            const int step = D - B + 1;
            if (step % kStepsPerProgress == 0)
                g_.Progress.Show(program_.Text("Step: ", "Lépés: ") + std::to_string(step));
            // The quality of the B-cluster solution is computed before its fusion, from the
            // ssCluster built up by the fusions so far.
            quality.EESS = ExplainedErrorPercent(totalESS, ssCluster, quality.EESS);
            ComputeHomogeneity(result_.Clusters, objects_, result_.ClusterOf, g_.Context.Metric, g_.Spread, quality);
            // Full cluster statistics are written only for solutions inside the requested range.
            if (B <= to) {
                WriteClusterStatistics(program_, g_.Context, ClusterStatisticsMode::Hierarchy, result_.Clusters,
                                       result_.ClusterOf, quality, ssCluster);
                out_.Line();
                out_.Line(program_.Text("Total ESS = ", "Teljes ESS = ") + Fixed(totalESS, 3) + "\t\t" +
                          program_.Text("SScluster = ", "SSklaszter = ") + Fixed(ssCluster, 3) + "\t\t" +
                          program_.Text("Explained ESS% = ", "Megmagy.ESS% = ") + Fixed(quality.EESS, 2));
                out_.Line();
            }
            // The hierarchy saves the from2 solution only when no relocation runs; otherwise the
            // relocation saves its own K-cluster codes.
            if (B == from2 && options.Save && !options.RelocationRuns()) {
                SaveClusterVariable(g_, result_.ClusterOf, B, "Hierarchical_Cluster_" + std::to_string(B),
                                    "Hierarchikus klaszter kódváltozó_" + std::to_string(B));
            }
            // The SScluster of the from-cluster solution becomes the relocation's starting
            // within-cluster sum of squares.
            if (B == from) {
                if (B == 1) out_.Line("Silhouette Coefficient = 1,\tPoint-biserial correlation = 0");
                result_.SScluster = ssCluster;
                result_.ReachedFrom = true;
            }

            // With one cluster left the pair is (0, 0) and is never used: the step line needs B >
            // 1, and the loop breaks before fusing.
            const FusionPair pair = distances_.ClosestPair();
            // The smallest distance between cluster means is scaled by the number of variables;
            // for example, 4 variables and 0.5 give Dmin = 2.
            const double Dmin = static_cast<double>(variables_.Count()) * centroids_.Smallest();
            quality.XBmod = ModifiedXieBeni(Dmin, N > 0 ? ssCluster / N : 0.0);

            // Above the range a repeated header appears once, when B reaches
            // HomogeneityClusterLimit, where the fuller columns begin.
            if (B <= to && B > 1) WriteStepHeader(program_, standardized, true);
            else if (B > to && B == HomogeneityClusterLimit) {
                out_.Line();
                WriteStepHeader(program_, standardized, true);
            }
            // Above the range the silhouette is computed only from HomogeneityClusterLimit
            // clusters down, and only with ASED; with Pearson it is set to 0.
            if (B > to && B <= HomogeneityClusterLimit) {
                quality.SilCoef = ased ? ComputeSilhouette(result_.Clusters, objects_, result_.ClusterOf,
                                                           g_.Context.Metric)
                                       : 0.0;
            }
            // essPlus is the growth of the fusion that produced these B clusters (0 on the first
            // line); the pair shown is the one about to be fused.
            if (B > 1) WriteStepLine(D, B, essPlus, quality, pair, to);
            // After the last step above the range, a plain header separates off the requested
            // solutions.
            if (to + 1 < D && B == to + 1) {
                WriteStepHeader(program_, standardized, false);
                out_.Line();
            }
            // The loop ends on the from-cluster solution, so its closest pair is shown but not
            // fused.
            if (B == from) break;
            // The growth is added to ssCluster, which becomes the within-cluster sum of squares of
            // the next solution.
            essPlus = Fuse(pair.A, pair.B);
            ssCluster += essPlus;
        }
        return std::move(result_);
    }

private:
    // A homogeneity figure of the B-cluster solution as shown: divided by VarT without
    // standardization.
    std::string Homogeneity(const ClusterQuality& quality, int B, double value, int decimals) const {
        return HomogeneityText(quality, B, variables_.Standardized ? value : value / variables_.VarT, decimals);
    }

    void WriteStepLine(int D, int B, double essPlus, const ClusterQuality& quality, const FusionPair& pair, int to) {
        std::string line = "i=" + std::to_string(D - B) + "\t" + std::to_string(B) + "\t" + Fixed(essPlus, 3) + "\t" +
                           Fixed(quality.EESS, 2) + "\t";
        // Large solutions above the range show only EESS% and XBmod, with blanks keeping the
        // columns aligned.
        if (B > HomogeneityClusterLimit && B > to) {
            line += "\t" + Fixed(quality.XBmod, 3) + "\t\t\t" + std::string(12, ' ');
        } else {
            line += HomogeneityText(quality, B, quality.Pointbis, 3) + "\t" + Fixed(quality.XBmod, 3) + "\t" + Fixed(quality.SilCoef, 3) + "\t" +
                    Homogeneity(quality, B, quality.HCmean, 3) + "\t" + Homogeneity(quality, B, quality.HCmin, 2) +
                    "_" + Homogeneity(quality, B, quality.HCmax, 2);
        }
        // pair.A and pair.B are 1-based cluster numbers that index the rows before the fusion.
        line += "\t" + CodeAndSize(result_.Clusters[At(pair.A - 1)]) + "\t" +
                CodeAndSize(result_.Clusters[At(pair.B - 1)]);
        out_.Line(line);
    }

    // Clusters a < b become one; returns the growth of the error sum of squares.
    double Fuse(int a, int b) {
        // The sizes are taken before MergeClusters changes them, because the Lance-Williams update
        // needs the sizes from before the fusion.
        std::vector<int> sizes(result_.Clusters.size());
        for (std::size_t k = 0; k < sizes.size(); ++k) sizes[k] = result_.Clusters[k].Size;
        UpdateDistancesAfterFusion(distances_, g_.Options.Fusion, sizes, a, b);
        // The labels follow the matrix renumbering: with a = 2, b = 4 and five clusters, label 4
        // becomes 2 and label 5 becomes 4.
        for (int& cluster : result_.ClusterOf) {
            if (cluster == b) cluster = a;
            else if (cluster > b) --cluster;
        }
        // MergeClusters reads the unmerged rows, and centroids_.Fused needs the merged ones, so
        // these two calls must stay in this order.
        const double growth = MergeClusters(result_.Clusters, a, b);
        centroids_.Fused(result_.Clusters, a, b);
        return growth;
    }

    // Every object a cluster of its own.
    static HierarchyResult Start(const ClusterObjects& objects) {
        HierarchyResult start;
        start.ClusterOf.resize(At(objects.Count()));
        // Objects are numbered 1..D in object order, matching clusters 1..D of the matrix.
        for (int o = 0; o < objects.Count(); ++o) start.ClusterOf[At(o)] = o + 1;
        start.Clusters = ComputeClusterSummaries(objects, start.ClusterOf, objects.Count());
        return start;
    }

    const ClusterGroupRun& g_;
    run::Program& program_;
    run::ReportWriter& out_;
    const ClusterObjects& objects_;
    const ClusterVariables& variables_;
    DistanceMatrix distances_;
    HierarchyResult result_;
    NearestClusterMeans centroids_;
};

}  // namespace

HierarchyResult HierarchicalFusion(const ClusterGroupRun& group, DistanceMatrix distances) {
    return Hierarchy(group, std::move(distances)).Run();
}

void KMeansRelocation(const ClusterGroupRun& group, const HierarchyResult& hierarchy) {
    run::Program& program = group.Program;
    run::ReportWriter& out = program.Frame.OutText;
    // A Pearson distance cannot be relocated; a single message replaces the whole section.
    if (group.Context.Metric.Type == DistanceType::Pearson) {
        out.Line(program.Text("Relocation cannot be performed with this distance type.",
                              "Ezzel a távolságmértékkel nem lehet relokációt végrehajtani."));
        return;
    }
    // K is the smallest requested size, the solution the hierarchy stopped at; its labels and
    // SScluster seed the relocation.
    const int K = group.Options.From;
    const double sst = group.Context.Variables.TotalESS;
    Relocation relocation(group.Context.Objects, hierarchy.ClusterOf, K, hierarchy.SScluster);
    const std::string k = std::to_string(K);
    out.Line(std::string(44, '_'));
    out.Line(program.Text("RELOCATION: K-Means Cluster Analysis with " + k + " clusters",
                          "RELOKÁCIÓ: k-közép klaszteranalízis " + k + " klaszterrel"));
    out.Line(program.Text("Total error sum of squares: SST = ", "Teljes hiba négyzetes összeg = ") + Fixed(sst, 2));
    out.Line(program.Text("Starting within cluster sum of squares: SScluster = ", "Klasztereken belüli összhiba = ") +
             Fixed(relocation.SSW(), 2));
    out.Line(program.Text("Explained ESS% (EESS%) = ", "Megmagyarázott hibaarány: EESS% = ") +
             Fixed(RelocationEESS(sst, relocation.SSW()), 2));
    out.Line();
    out.Line(program.Text("Iter.\tReloc.", "Iter.\tÁttett"));
    out.Line(program.Text("number\tcases\tSScluster\tEESS%", "sorszám\tesetek\tSSklaszter\tEESS%"));
    const RelocationLimits limits =
        LimitsOn(group.Context.Variables, group.Options.Iterations, group.Options.Tolerance);
    // Each pass shows its number in the progress display and writes one line of the iteration
    // table.
    relocation.Run(limits, [&](const RelocationPass& pass) {
        group.Progress.Show("Iter: " + std::to_string(pass.Number));
        WriteRelocationPassLine(program, pass, sst);
    });

    ClusterTable& clusters = relocation.Clusters();
    ClusterQuality quality;
    ComputeHomogeneity(clusters, relocation.Objects(), relocation.ClusterOf(), group.Context.Metric, group.Spread,
                       quality);
    // EESS% is set from the final SSW after the homogeneity figures have been computed.
    quality.EESS = RelocationEESS(sst, relocation.SSW());
    WriteClusterStatistics(program, group.Context, ClusterStatisticsMode::Relocation, clusters, relocation.ClusterOf(),
                           quality, relocation.SSW());
    // When the relocation runs, this is the only save, since the hierarchy skips its own save in
    // that case.
    if (group.Options.Save) {
        SaveClusterVariable(group, relocation.ClusterOf(), K, "KMeans_Cluster_" + k, "Klaszter kódváltozó_" + k);
    }
}

void SaveClusterVariable(const ClusterGroupRun& group, std::span<const int> clusterOf, int K,
                         const std::string& englishLongName, const std::string& hungarianLongName) {
    run::Program& program = group.Program;
    // The short name is the variable name from the options, the long name follows the interface
    // language, and K is the largest code.
    const ClusterCodeVariable variable{group.Options.VariableName, program.Text(englishLongName, hungarianLongName), K};
    SaveClusterCodes(program, group.Context.Objects, group.Rows, clusterOf, variable);
}

bool WriteUnlessRoomForClusterCode(run::Program& program) {
    // Returns true when there is room; otherwise it writes the reason and returns false.
    if (RoomForResultVariable(program)) return true;
    const std::string limit = std::to_string(table::MaxVariables);
    program.Frame.OutText.Line();
    program.Frame.OutText.Line(program.Text(
        "The cluster code as a new variable cannot be saved since the total number of variables would be over " +
            limit + ".",
        "A Klaszter kódváltozó nem menthető el, mert az összes változók száma így meghaladná a megengedett felső "
        "limitet (" + limit + ")."));
    return false;
}

void AddClusterCodeVariable(run::Program& program, const ClusterCodeVariable& code,
                            std::span<const std::string> texts) {
    table::ResultVariable variable;
    variable.ShortName = code.ShortName;
    variable.LongName = code.LongName;
    variable.Minimum = 0;
    variable.Maximum = code.K;
    run::AddRunResultVariable(program, variable, texts);
}

void SaveClusterCodes(run::Program& program, const ClusterObjects& objects, std::span<const int> rows,
                      std::span<const int> clusterOf, const ClusterCodeVariable& code) {
    if (!WriteUnlessRoomForClusterCode(program)) return;
    // The object of each representing case's row; a copy names the row of its pattern's case.
    std::vector<int> objectOfRow(At(program.Table.Mx) + 1, -1);
    for (int o = 0; o < objects.Count(); ++o) objectOfRow[At(objects.Row[At(o)])] = o;
    std::vector<std::string> texts(At(program.Table.Mx));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int mark = objects.CaseMark[i];
        if (mark == 0) continue;
        // A positive mark is the object number plus one; a negative mark is minus the row of the
        // case that represents its pattern, and its object is looked up in objectOfRow; cases
        // marked 0 get no code.
        const int object = mark > 0 ? mark - 1 : objectOfRow[At(-mark)];
        // rows[i] is 1-based and texts is 0-based; texts of rows not reached here keep their
        // initial value.
        texts[At(rows[i] - 1)] = std::to_string(clusterOf[At(object)]);
    }
    AddClusterCodeVariable(program, code, texts);
}

}  // namespace tesmora::pattern
