/*
 * Derives the adequacy and homogeneity measures of a k-cluster solution from each cluster's
 * running descriptives and writes the statistics report. MeasureClusters turns the per-variable
 * variances and means of the ClusterRows into HC values, WSS, EESS, the smallest centroid distance
 * and XBmod. WriteStatistics is the shared path behind WriteClusterStatistics and
 * WriteModelBasedStatistics: it writes the summary lines, a block per cluster, and the mean,
 * centre, standardized and pattern tables in blocks of ten variables. It then writes the legend,
 * the homogeneity percentages and, for model-based solutions, the centroid distance table. It
 * returns an AdequacyRow, and WriteAdequacyTable lists these rows once several k have been run.
 * All text goes to program.Frame.OutText, in the interface's language.
 */
#include "rbridge/cluster/ClusterStatistics.hpp"

#include <algorithm>
#include <cmath>

#include "pattern/cluster/ClusterMeasures.hpp"
#include "rbridge/ModuleInputs.hpp"
#include "rbridge/ReportCells.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::rbridge::cluster {

namespace {

// Numbers are written with '.' as the separator given to FixedText, in both interface languages.
std::string Fixed(double x, int decimals) { return stats::FixedText(x, decimals, '.'); }

// Sums the variances of all the cluster's variables; MeasureClusters divides it by NX for HC and
// weights it by Size - 1 for WSS.
double VarianceSum(const ClusterRow& cluster) {
    double sum = 0;
    for (const RunningDescriptives& v : cluster.Variables) sum += v.Variance();
    return sum;
}

// z(i, j): a cluster's centre standardized, by the variable's own spread when the module
// standardizes, else by the variables' common mean and spread (Mt, SDt).
double StandardizedCentre(const ClusterInputs& inputs, double centre, int j) {
    // When the module standardized, the centre is already in z units, so it is returned as it
    // stands, or 0 for a variable WithoutSpread judges spreadless. Otherwise every variable shares
    // one scale, Mt and SDt, and SDt of 0 gives 0.
    const std::size_t v = static_cast<std::size_t>(j);
    if (inputs.Standardize) return stats::WithoutSpread(inputs.SD[v] * inputs.SD[v], inputs.Mean[v]) ? 0.0 : centre;
    return inputs.SDt == 0 ? 0.0 : (centre - inputs.Mt) / inputs.SDt;
}

// The variables of the tables in blocks of at most ten: [from, to).
std::vector<std::pair<int, int>> VariableBlocks(int NX) {
    std::vector<std::pair<int, int>> blocks;
    for (int from = 0; from < NX; from += 10) blocks.emplace_back(from, std::min(NX, from + 10));
    return blocks;
}

// Bundles what every table writer needs so they take one argument; all members are references
// valid only during WriteStatistics, and centres is null for solutions without a centre method.
struct TableContext {
    run::Program& program;
    const ClusterInputs& inputs;
    const std::vector<ClusterRow>& clusters;
    const ClusterMeasures& measures;
    const CentreSolution* centres;  // of a k-centres solution

    // The centre of cluster i on variable j: the method's, else the cluster mean.
    double Centre(std::size_t i, int j) const {
        // Method centres are used only when the solution carries them; a CentreSolution with an
        // empty Centres falls back to the cluster mean like a null one.
        if (centres != nullptr && !centres->Centres.empty()) return centres->Centres[i][static_cast<std::size_t>(j)];
        return clusters[i].Variables[static_cast<std::size_t>(j)].Mean;
    }
};

// Which values WriteMeanTable writes per cell: raw means, raw method centres, standardized
// centres, or pattern marks of those standardized centres.
enum class MeanTable { Unstandardized, UnstandardizedCentres, Standardized, Pattern };

// The pattern table of a k-centres solution carries its columns after the marks in the block of
// the last variables only, then the silhouettes and a mean row.
bool PatternColumns(const TableContext& t, MeanTable kind, int to) {
    // Every non-pattern table, and a pattern table without centres, gets its trailing columns in
    // every block. With centres they go only in the block ending at NX. For example, NX = 23 puts
    // them only after variables 20..22.
    return kind != MeanTable::Pattern || t.centres == nullptr || to == t.inputs.NX();
}

// The header must match the row cells WriteMeanTable writes: the same PatternColumns test, HCstan
// only for unstandardized runs, and SCorig only when the solution has an original silhouette.
void TableHeader(const TableContext& t, MeanTable kind, int from, int to) {
    run::ReportWriter& out = t.program.Frame.OutText;
    out.Write(t.program.Text("Cluster", "Klaszter"));
    for (int j = from; j < to; ++j) out.Cell(t.inputs.Abbreviations[static_cast<std::size_t>(j)]);
    if (!PatternColumns(t, kind, to)) return out.EndLine();
    out.Cell(t.program.Text("CLsize", "KLgyak"));
    if (kind == MeanTable::Pattern) {
        out.Cell("HC");
        if (!t.inputs.Standardize) out.Cell("HCstan");
        if (t.centres != nullptr) {
            if (t.centres->Original) out.Cell("SCorig");
            out.Cell("SCsimple");
        }
    }
    out.EndLine();
}

// The mean row under a k-centres pattern table, in the CLsize column on.
void PatternMeanRow(const TableContext& t, int from, int to) {
    // to - from + 1 tabs skip the Cluster column and one column per variable of the block, so
    // "Mean:" sits in the CLsize column and the means fall under HC and the following columns.
    // This is called only when centres is non-null.
    run::ReportWriter& out = t.program.Frame.OutText;
    out.Write(std::string(static_cast<std::size_t>(to - from + 1), '\t') + t.program.Text("Mean:", "Átlag:"));
    out.Cell(Fixed(t.measures.HCmean, 3));
    if (!t.inputs.Standardize) out.Cell(Fixed(t.measures.HCmean / t.inputs.VarT, 3));
    if (t.centres->Original) out.Cell(Fixed(t.centres->Original->Overall, 3));
    out.Cell(Fixed(t.centres->Simplified.Overall, 3));
    out.EndLine();
    out.Line(t.program.Text("Note: computing column means the weights are cluster sizes.",
                            "Megjegyzés: az oszlopátlag kiszámításakor a klasztermérettel súlyoztunk."));
}

// WriteClusterMeansTable, WriteStandardizedMeansTable and WriteClusterPatternTable for the
// variables from..to - 1.
void WriteMeanTable(const TableContext& t, MeanTable kind, int from, int to) {
    // One table of the block from..to - 1. The row label keeps the cluster's own index, so
    // skipping an empty cluster leaves a gap in the numbering, such as C1, C3.
    run::ReportWriter& out = t.program.Frame.OutText;
    const bool english = t.program.Frame.UiEnglish;
    const bool columns = PatternColumns(t, kind, to);
    TableHeader(t, kind, from, to);
    for (std::size_t i = 0; i < t.clusters.size(); ++i) {
        const ClusterRow& cluster = t.clusters[i];
        if (cluster.Size == 0) continue;  // an empty cluster has no row
        out.Write(t.inputs.Prefix + std::to_string(i + 1));
        for (int j = from; j < to; ++j) {
            // z is computed for every kind but is used only by the Standardized and Pattern cells.
            const double z = StandardizedCentre(t.inputs, t.Centre(i, j), j);
            switch (kind) {
                case MeanTable::Unstandardized:
                    // Unstandardized always uses the cluster mean, even when the method has
                    // centres; those go in the UnstandardizedCentres table.
                    WriteReportCell(out, english, 8, 8,
                                    UnstandardizeValue(t.inputs, j, cluster.Variables[static_cast<std::size_t>(j)].Mean));
                    break;
                case MeanTable::UnstandardizedCentres:
                    WriteReportCell(out, english, 8, 8, UnstandardizeValue(t.inputs, j, t.Centre(i, j)));
                    break;
                case MeanTable::Standardized:
                    out.Cell(run::CorrSignBlank(z) + Fixed(z, 3));
                    break;
                case MeanTable::Pattern:
                    out.Cell(ProfileMark(t.program, z, ".", false));
                    break;
            }
        }
        // CLsize and the pattern columns are written only where TableHeader gave them headings.
        if (columns) out.Cell(std::to_string(cluster.Size));
        if (kind == MeanTable::Pattern && columns) {
            out.Cell(Fixed(t.measures.HC[i], 2));
            if (!t.inputs.Standardize) out.Cell(Fixed(t.measures.HC[i] / t.inputs.VarT, 2));
            if (t.centres != nullptr) {
                // PerCluster is indexed like clusters, so an empty cluster's silhouette is skipped
                // along with its row.
                if (t.centres->Original) out.Cell(Fixed(t.centres->Original->PerCluster[i], 3));
                out.Cell(Fixed(t.centres->Simplified.PerCluster[i], 3));
            }
        }
        out.EndLine();
    }
    if (kind == MeanTable::Pattern && t.centres != nullptr && columns) PatternMeanRow(t, from, to);
    out.Line();
}

// The detailed block of cluster i: its size and homogeneity, then the variables' abbreviations and
// a row each of centres (when the method has them), means, SDs, minima and maxima, all in the
// original units.
void WriteClusterBlock(const TableContext& t, std::size_t i) {
    run::ReportWriter& out = t.program.Frame.OutText;
    const bool english = t.program.Frame.UiEnglish;
    const ClusterInputs& in = t.inputs;
    const ClusterRow& cluster = t.clusters[i];
    const double hc = t.measures.HC[i];
    out.Line();
    out.Write(t.program.Text("Cluster ", "Klaszter") + std::to_string(i + 1));
    out.Cell(t.program.Text("Size=", "Gyak=") + std::to_string(cluster.Size));
    // An empty cluster gets only its header line, because it has no descriptives to show.
    if (cluster.Size == 0) return out.EndLine();
    // With standardized input HC is already on the z scale; otherwise it is divided by VarT and
    // labelled HCstan.
    out.Cell(in.Standardize ? t.program.Text("Homogeneity Coefficient: HC = ", "Homogenitási együttható: HC = ") +
                                  Fixed(hc, 2)
                            : t.program.Text("Homogeneity Coefficient: HCstan = ",
                                             "Homogenitási együttható: HCstan = ") +
                                  Fixed(hc / in.VarT, 2));
    out.EndLine();
    out.Write(t.program.Text("Variab: ", "Változó: "));
    for (const std::string& name : in.Abbreviations) out.Cell(name);
    out.EndLine();
    const auto row = [&](std::string_view english_, std::string_view hungarian, auto cell) {
        out.Write(t.program.Text(english_, hungarian));
        for (int j = 0; j < in.NX(); ++j) cell(j, cluster.Variables[static_cast<std::size_t>(j)]);
        out.EndLine();
    };
    if (t.centres != nullptr && !t.centres->Centres.empty()) {
        row(t.centres->CentreLine.English, t.centres->CentreLine.Hungarian, [&](int j, const RunningDescriptives&) {
            WriteReportCell(out, english, 8, 8, UnstandardizeValue(in, j, t.Centre(i, j)));
        });
    }
    row("Mean: ", "Átlag: ", [&](int j, const RunningDescriptives& v) {
        WriteReportCell(out, english, 8, 8, UnstandardizeValue(in, j, v.Mean));
    });
    row("SD: ", "Szórás: ", [&](int j, const RunningDescriptives& v) {
        // With standardized input the z-scale variance is multiplied by the variable's squared SD
        // to return to the original units. A variance at or below 1e-8 is written as it stands
        // instead of its root.
        const double s = in.SD[static_cast<std::size_t>(j)];
        const double variance = in.Standardize ? s * s * v.Variance() : v.Variance();
        WriteReportCell(out, english, 8, 8, variance > 1e-8 ? std::sqrt(variance) : variance);
    });
    row("Min: ", "Min: ", [&](int j, const RunningDescriptives& v) {
        WriteCompactNumber(out, UnstandardizeValue(in, j, v.Minimum));
    });
    row("Max: ", "Max: ", [&](int j, const RunningDescriptives& v) {
        WriteCompactNumber(out, UnstandardizeValue(in, j, v.Maximum));
    });
}

// The weighted mean of the homogeneity coefficients with their extremes.
void WriteHomogeneityMeans(run::Program& program, const ClusterInputs& inputs, const ClusterMeasures& m) {
    // HCmean is weighted by cluster size; min and max come from non-empty clusters only. Each
    // value is written with 3 decimals, and for unstandardized input the VarT-scaled values follow
    // on a line of their own.
    run::ReportWriter& out = program.Frame.OutText;
    const auto spread = [&](double mean, double min, double max) {
        return Fixed(mean, 3) + " (min = " + Fixed(min, 3) + "; max = " + Fixed(max, 3) + ")";
    };
    out.Line(program.Text("Weighted mean of cluster Homogeneity Coefficients: HCmean = ",
                          "Klaszter homogenitás együtthatók klasztermérettel súlyozott átlaga: HCátlag = ") +
             spread(m.HCmean, m.HCmin, m.HCmax));
    if (!inputs.Standardize) {
        out.Line(program.Text("Standardized HC measures: HCmeanS = ", "Standardizált HC-mutatók: HCátlagS = ") +
                 spread(m.HCmean / inputs.VarT, m.HCmin / inputs.VarT, m.HCmax / inputs.VarT));
    }
}

// The legend of the pattern marks, and of the columns a k-centres solution adds.
void WriteNotations(run::Program& program, const ClusterInputs& inputs, const CentreSolution* centres) {
    // The mark ranges are fixed text, not read from ProfileMark. Without centres the legend ends
    // after the marks.
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("Notations:", "Jelölések:"));
    out.Line(program.Text("Simple appearance:  0.675 <= |z| <= 1.000  (p: 16-25%)",
                          "Egyszerű kiírás:  0.675 <= |z| <= 1.000  (p: 16-25%)"));
    for (const char* line : {"( ):  0.44 <= |z| <= 0.674  (p: 25-33%)", "+:  1.001 <= |z| <= 1.404  (p: 8-16%)",
                             "++:  1.405 <= |z| <= 1.644  (p: 5-8%)", "+++:  1.645 <= |z| <= 2.044  (p: 2-5%)",
                             "++++:  2.045 <= |z| (p: 0-2%)"}) {
        out.Line(line);
    }
    if (centres == nullptr) return;
    // The HCstan note appears only for unstandardized input, which is when the pattern table has
    // an HCstan column.
    const std::string hcStan = inputs.Standardize ? "" : program.Text("HCstan: standardized HC; ", "HCstan: standardizált HC; ");
    out.Line(hcStan + (centres->Original ? program.Text("SCorig: Original Silhouette index; SCsimple=SilCoef: simplified "
                                                        "Silhouette coefficient",
                                                        "SCorig: eredeti Silhouette index; SCsimple=Sil.eh.: "
                                                        "egyszerűsített Silhouette együttható")
                                         : program.Text("SCsimple=SilCoef: simplified Silhouette coefficient",
                                                        "SCsimple=Sil.eh.: egyszerűsített Silhouette együttható")));
}

// For unstandardized input the HC values are divided by VarT before they are compared with the
// fixed levels, and the headings and a closing note say HCst instead of HC.
void WriteHomogeneityPercentages(run::Program& program, const ClusterInputs& inputs,
                                 const std::vector<ClusterRow>& clusters, const ClusterMeasures& m) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool raw = !inputs.Standardize;
    std::vector<double> h = m.HC;
    if (raw) {
        for (double& value : h) value /= inputs.VarT;
    }
    out.Line();
    out.Line(program.Text(
        "Homogeneity percentages (% of cases belonging to homogeneous clusters at 4 levels of homogeneity)",
        "Homogenitás százalékok (homogén klaszterekbe tartozó esetek %-a a homogenitás 4 szintjén)"));
    for (const char* level : {"<0.1", "<0.2", "<0.3", "<0.5"}) out.Cell((raw ? "HCst" : "HC") + std::string(level));
    out.EndLine();
    out.Write("Hom%");
    for (const double p : HomogeneityPercentages(clusters, h)) out.Cell(Fixed(p, 2));
    out.EndLine();
    if (raw) out.Line(program.Text("Notation: HCst = HCstan", "Jelölés: HCst = HCstan"));
}

// The statistics of a solution: of a k-centres solution with its centres, of a model-based one
// with the legend before the homogeneity means and the centroid distances at the end.
AdequacyRow WriteStatistics(run::Program& program, const ClusterInputs& inputs, const std::vector<ClusterRow>& clusters,
                            const CentreSolution* centres, bool modelBased);

}  // namespace

// Gives count clusters with size 0 and NX empty accumulators each, ready to take the cases of one
// solution.
std::vector<ClusterRow> ResetClusterAccumulators(int count, int NX) {
    return std::vector<ClusterRow>(static_cast<std::size_t>(count),
                                   ClusterRow{0, std::vector<RunningDescriptives>(static_cast<std::size_t>(NX))});
}

// Sums the squared differences of the two clusters' means over all variables, in the units the
// cases were clustered in; the result is not averaged.
double SquaredCentroidDistance(const ClusterRow& a, const ClusterRow& b) {
    double sum = 0;
    for (std::size_t j = 0; j < a.Variables.size(); ++j) {
        const double d = a.Variables[j].Mean - b.Variables[j].Mean;
        sum += d * d;
    }
    return sum;
}

// HC is twice the summed variances divided by NX, which reads as a pairwise distance per variable.
// It is pushed for empty clusters too, so HC[i] always belongs to cluster i.
ClusterMeasures MeasureClusters(const ClusterInputs& inputs, const std::vector<ClusterRow>& clusters) {
    ClusterMeasures m;
    // These are sentinels that stay in place when no cluster has cases.
    m.HCmin = 1000000;
    m.HCmax = 0;
    double weighted = 0;
    for (const ClusterRow& cluster : clusters) {
        const double sum = VarianceSum(cluster);
        const double hc = 2 * sum / inputs.NX();
        m.HC.push_back(hc);
        if (cluster.Size == 0) continue;  // an empty cluster has no homogeneity
        if (hc < m.HCmin) m.HCmin = hc;
        if (hc > m.HCmax) m.HCmax = hc;
        weighted += cluster.Size * hc;
        // Weighting by Size - 1 turns each cluster's variances into its within sum of squares; a
        // one-case cluster adds nothing.
        m.WSS += (cluster.Size - 1) * sum;
    }
    m.HCmean = weighted / inputs.N;
    // EESS is the share of TSS the clustering explains. For example, WSS 40 of TSS 100 gives 0.6.
    // A TSS of 0 or below gives 0.
    m.EESS = inputs.TSS > 0 ? 1 - m.WSS / inputs.TSS : 0.0;
    // Dmin keeps this sentinel unless at least two clusters have cases; pairs with an empty
    // cluster are skipped.
    m.Dmin = 9999999;
    for (std::size_t a = 0; a < clusters.size(); ++a) {
        for (std::size_t b = a + 1; b < clusters.size(); ++b) {
            if (clusters[a].Size == 0 || clusters[b].Size == 0) continue;
            m.Dmin = std::min(m.Dmin, SquaredCentroidDistance(clusters[a], clusters[b]));
        }
    }
    m.XBmod = pattern::ModifiedXieBeni(m.Dmin, m.WSS / inputs.N);
    return m;
}

// Gives, at each of four levels, the percentage of all cases whose cluster's h falls below it. For
// example, sizes 30 and 70 with h 0.08 and 0.25 give 30, 30, 100, 100. h must hold a value for
// each cluster.
std::array<double, 4> HomogeneityPercentages(const std::vector<ClusterRow>& clusters, const std::vector<double>& h) {
    // The levels are compared with 100 * h, so h < 0.0951 counts for the "<0.1" heading.
    constexpr double kThresholds[] = {9.51, 19.51, 29.51, 49.51};
    std::array<double, 4> percentages{};
    double all = 0;
    for (const ClusterRow& cluster : clusters) all += cluster.Size;
    for (std::size_t l = 0; l < percentages.size(); ++l) {
        double homogeneous = 0;
        for (std::size_t i = 0; i < clusters.size(); ++i) {
            if (100 * h[i] < kThresholds[l]) homogeneous += clusters[i].Size;
        }
        // When no cluster has a case, every percentage is 0 instead of a division by zero.
        percentages[l] = all > 0 ? 100 * homogeneous / all : 0.0;
    }
    return percentages;
}

// Returns a z value to its variable's units when the module standardized and the variable has
// spread; otherwise the value is kept as it is.
double UnstandardizeValue(const ClusterInputs& inputs, int j, double z) {
    const double s = inputs.SD[static_cast<std::size_t>(j)];
    double x = inputs.Standardize && s > 1e-8 ? z * s + inputs.Mean[static_cast<std::size_t>(j)] : z;
    // Values within 1e-4 of zero are shown as 0.
    if (x * x <= 1e-8) return 0;
    // A value just above an integer in magnitude is snapped to it: 3.000004 becomes 3 and
    // -3.000004 becomes -3. But 2.999996 stays, because its fraction is 0.999996.
    if (std::fabs(x) - std::floor(std::fabs(x)) <= 1e-5) x = std::round(x);
    return x;
}

namespace {

// The distance table of the centroids, in one block, or in two from 13 clusters on.
void WriteCentroidDistanceTable(run::Program& program, const ClusterInputs& inputs,
                                const std::vector<ClusterRow>& clusters) {
    // From 13 clusters on, the columns are split in two: k = 13 gives columns 0..5, then 6..12.
    // Every non-empty cluster gets a row in both blocks.
    run::ReportWriter& out = program.Frame.OutText;
    const int k = static_cast<int>(clusters.size());
    out.Line();
    out.Line(program.Text("TABLE OF PAIRWISE CLUSTER CENTROID DIFFERENCES",
                          "A KLASZTERCENTROIDOK PÁRONKÉNTI ASED TÁVOLSÁGAINAK TÁBLÁZATA"));
    out.Line(inputs.Standardize
                 ? program.Text("(Average Squared Euclidean Distance of cluster pairs for z-standardized variables)",
                                "(A klaszterátlagok átlagos négyzetes eltérése klaszterpáronként a z-standardizált "
                                "változókra)")
                 : program.Text("(Average Squared Euclidean Distance of cluster pairs for Zt-standardized variables)",
                                "(A klaszterátlagok átlagos négyzetes eltérése klaszterpáronként a Zt-standardizált "
                                "változókra)"));
    std::vector<std::pair<int, int>> blocks{{0, k}};
    if (k >= 13) blocks = {{0, k / 2}, {k / 2, k}};
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto [from, to] = blocks[b];
        if (b > 0) out.Line();
        out.Write(program.Text("Cluster", "Klaszter"));
        for (int j = from; j < to; ++j) out.Cell(inputs.Prefix + std::to_string(j + 1));
        out.EndLine();
        for (int i = 0; i < k; ++i) {
            if (clusters[static_cast<std::size_t>(i)].Size == 0) continue;
            out.Write(inputs.Prefix + std::to_string(i + 1));
            for (int j = from; j < to; ++j) {
                // A column of an empty cluster shows "---", and an empty cluster gets no row, so
                // no distance is computed from its means.
                out.Cell(clusters[static_cast<std::size_t>(j)].Size == 0
                             ? std::string("---")
                             : CentroidDistanceCell(CentroidAsed(inputs, clusters, j, i), i == j));
            }
            out.EndLine();
        }
    }
    out.Line(program.Text("Notation: *: d < 0.50; **: d < 0.15", "Jelölés: *: d < 0,50; **: d < 0,15"));
}

}  // namespace

// Averages over the NX variables the squared differences of the two clusters' standardized means
// (StandardizedCentre). It uses cluster means, not method centres, and gives 0 for a cluster with
// itself.
double CentroidAsed(const ClusterInputs& inputs, const std::vector<ClusterRow>& clusters, int a, int b) {
    if (a == b) return 0;
    double sum = 0;
    for (int j = 0; j < inputs.NX(); ++j) {
        const auto mean = [&](int i) {
            return StandardizedCentre(inputs, clusters[static_cast<std::size_t>(i)].Variables[static_cast<std::size_t>(j)].Mean, j);
        };
        const double d = mean(a) - mean(b);
        sum += d * d;
    }
    return sum / inputs.NX();
}

std::string CentroidDistanceCell(double d, bool sameCluster) {
    // Marks close pairs: 0.120 gives "0.120**", 0.300 gives "0.300*", 0.600 gives "0.600". The
    // diagonal is never marked.
    const char* mark = sameCluster ? "" : d < 0.146 ? "**" : d < 0.496 ? "*" : "";
    return Fixed(d, 3) + mark;
}

AdequacyRow WriteClusterStatistics(run::Program& program, const ClusterInputs& inputs,
                                   const std::vector<ClusterRow>& clusters, const CentreSolution* centres) {
    return WriteStatistics(program, inputs, clusters, centres, false);
}

// The adequacy row WriteStatistics returns is dropped here, and no centres are passed.
void WriteModelBasedStatistics(run::Program& program, const ClusterInputs& inputs,
                               const std::vector<ClusterRow>& clusters) {
    WriteStatistics(program, inputs, clusters, nullptr, true);
}

namespace {

AdequacyRow WriteStatistics(run::Program& program, const ClusterInputs& inputs, const std::vector<ClusterRow>& clusters,
                            const CentreSolution* centres, bool modelBased) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const int k = static_cast<int>(clusters.size());
    const ClusterMeasures m = MeasureClusters(inputs, clusters);
    const TableContext t{program, inputs, clusters, m, centres};
    const bool raw = !inputs.Standardize;

    // Without centres a blank line comes first.
    if (centres == nullptr) out.Line();
    // The underline's length follows the heading's: one more for a two-digit k and one more in
    // Hungarian. For example, k = 12 in English gives 36 underscores.
    out.Line(std::string(35 + (k > 9 ? 1 : 0) + (english ? 0 : 1), '_'));
    out.Line(program.Text("CLUSTER STATISTICS FOR " + std::to_string(k) + " CLUSTERS",
                          "KLASZTERSTATISZTIKÁK " + std::to_string(k) + " KLASZTERRE"));
    // The English EESS% has 3 decimals without centres and 2 with them; the Hungarian one always
    // has 2.
    out.Line(english ? "EESS% (Explained error SS%) = " + Fixed(100 * m.EESS, centres == nullptr ? 3 : 2)
                     : "EESS% (megmagyarázott hibavariancia %) = " + Fixed(100 * m.EESS, 2));
    out.Line(raw ? program.Text("HCmeanS = ", "HCátlagS = ") + Fixed(m.HCmean / inputs.VarT, 3)
                 : program.Text("HCmean = ", "HCátlag = ") + Fixed(m.HCmean, 3));
    // One cluster has no distance to another.
    if (k > 1) {
        out.Line(program.Text("XBmod (Modified Xie-Beni index) = ", "XBmod (módosított Xie-Beni index) = ") +
                 Fixed(m.XBmod, 3));
    }
    if (centres != nullptr) {
        if (centres->Original) {
            out.Line(program.Text("SCorig (Original Silhouette index) = ", "SCorig (Eredeti Silhouette együttható) = ") +
                     Fixed(centres->Original->Overall, 3));
        }
        out.Line(program.Text("SCsimple (Simplified Silhouette index) = ",
                              "Sil.eh. (Egyszerűsített Silhouette együttható/SCsimple) = ") +
                 Fixed(centres->Simplified.Overall, 3));
    }
    for (std::size_t i = 0; i < clusters.size(); ++i) WriteClusterBlock(t, i);
    out.Line();
    out.Line(program.Text("The Homogeneity Coefficient (HC) is the average of the pairwise distances within a cluster.",
                          "A homogenitási együttható (HC) a klaszterbeli páronkénti távolságok átlaga."));

    const auto tables = [&](MeanTable kind) {
        for (const auto& [from, to] : VariableBlocks(inputs.NX())) WriteMeanTable(t, kind, from, to);
    };
    // Without a centre method, the heading word of the tables comes from a default-constructed
    // CentreSolution's Kind.
    const CentreSolution means;
    const run::BilingualWord kind = (centres != nullptr ? centres : &means)->Kind;
    const std::string en(kind.English), hu(kind.Hungarian);
    out.Line(program.Text("UNSTANDARDIZED MEANS", "NEM STANDARDIZÁLT ÁTLAGOK"));
    tables(MeanTable::Unstandardized);
    // The centres table is written only when the method supplied centres, just as
    // TableContext::Centre falls back to means otherwise.
    if (centres != nullptr && !centres->Centres.empty()) {
        out.Line(program.Text(en, hu));
        tables(MeanTable::UnstandardizedCentres);
    }
    out.Line(raw ? program.Text("Zt-STANDARDIZED " + en + " (standardization based on Mt and SDt)",
                                "Zt-STANDARDIZÁLT " + hu +
                                    " (standardizálás a változók összátlaga és együttes szórása alapján)")
                 : program.Text("STANDARDIZED " + en, "STANDARDIZÁLT " + hu));
    tables(MeanTable::Standardized);
    out.Line(raw ? program.Text("PATTERN OF Zt-STANDARDIZED " + en + " (H = High, L = Low)",
                                "Zt-STANDARDIZÁLT " + hu + " MINTÁZATA (M = Magas, A = Alacsony)")
                 : program.Text("PATTERN OF STANDARDIZED " + en + " (H = High, L = Low)",
                                "STANDARDIZÁLT " + hu + " MINTÁZATA (M = Magas, A = Alacsony)"));
    tables(MeanTable::Pattern);

    // EESS goes into the row as a percentage, so WriteAdequacyTable writes it as it stands.
    const AdequacyRow adequacy{k, 100 * m.EESS, m.XBmod, m.HCmean, m.HCmin, m.HCmax};
    // A model-based solution writes the legend before the homogeneity means. Any other solution
    // writes the means first, and only without centres, whose pattern table otherwise carries
    // HCmean in its mean row.
    if (modelBased) {
        WriteNotations(program, inputs, centres);
        WriteHomogeneityMeans(program, inputs, m);
    } else {
        if (centres == nullptr) WriteHomogeneityMeans(program, inputs, m);
        WriteNotations(program, inputs, centres);
    }
    WriteHomogeneityPercentages(program, inputs, clusters, m);
    // The distance table is written only for model-based solutions of more than one cluster.
    if (modelBased && k > 1) WriteCentroidDistanceTable(program, inputs, clusters);
    return adequacy;
}

}  // namespace

// Writes one row per k the run gathered, in the given order; with no rows it writes nothing, not
// even the heading.
void WriteAdequacyTable(run::Program& program, const ClusterInputs& inputs, const std::vector<AdequacyRow>& rows) {
    if (rows.empty()) return;
    run::ReportWriter& out = program.Frame.OutText;
    const bool raw = !inputs.Standardize;
    out.Line();
    out.Line(program.Text("Adequacy measures for different k-cluster solutions",
                          "Adekvációs mutatók különböző klasztermegoldásokra (k = klaszterszám)"));
    out.Write("k");
    out.Cell("EESS%");
    out.Cell("XBmod");
    out.Cell(program.Text("HCmean", "HCátlag"));
    // For unstandardized input HCmean stays and is followed by its VarT-scaled form, while min and
    // max appear only scaled; the value list below must keep this column order.
    if (raw) {
        out.Cell(program.Text("HCmeanS", "HCátlagS"));
        out.Cell("HCminS");
        out.Cell("HCmaxS");
    } else {
        out.Cell("HCmin");
        out.Cell("HCmax");
    }
    out.EndLine();
    for (const AdequacyRow& row : rows) {
        out.Write(std::to_string(row.K));
        out.Cell(Fixed(row.EESSPercent, 2));
        for (const double value : raw ? std::vector<double>{row.XBmod, row.HCmean, row.HCmean / inputs.VarT,
                                                            row.HCmin / inputs.VarT, row.HCmax / inputs.VarT}
                                      : std::vector<double>{row.XBmod, row.HCmean, row.HCmin, row.HCmax}) {
            out.Cell(Fixed(value, 3));
        }
        out.EndLine();
    }
}

}  // namespace tesmora::rbridge::cluster
