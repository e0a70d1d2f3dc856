/*
 * Writes one cluster solution's block of the report, and the group-level lines before clustering:
 * the case counts, the reasons for refusing a group, and the descriptive statistics.
 * WriteClusterStatistics builds a ClusterStatisticsWriter over the solution and calls its parts in
 * a fixed order: title, one block per cluster, the HC note, the ANOVA, the silhouette and XBmod
 * with their summary, then the mean tables. Every line goes to program.Frame.OutText. Homogeneity
 * figures print as "." unless the quality record was computed for this K. WriteClusterMeanTables
 * reuses one block-writing lambda for the unstandardized, standardized and pattern tables. The
 * pattern table takes its silhouette form when the rows carry silhouette columns.
 */
#include "pattern/cluster/ClusterReport.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pattern/common/PatternReport.hpp"
#include "pattern/common/Positions.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::pattern {

namespace {

using stats::Fixed;

// The variables of the mean tables go in blocks of ten.
constexpr int kBlockWidth = 10;

// Holds references to the program, its output, the context, the solution and its quality, so all
// of them must outlive it. It is built per call of WriteClusterStatistics. quality_ is read
// through the reference, so SilCoef and XBmod written into the caller's record before Summary runs
// are the values Summary shows.
class ClusterStatisticsWriter {
public:
    ClusterStatisticsWriter(run::Program& program, const ClusterReportContext& context, const ClusterTable& clusters,
                            const ClusterQuality& quality)
        : program_(program),
          out_(program.Frame.OutText),
          english_(program.Frame.UiEnglish),
          context_(context),
          variables_(context.Variables),
          clusters_(clusters),
          quality_(quality),
          standardized_(context.Variables.Standardized),
          ased_(context.Metric.Type == DistanceType::Ased) {}

    std::string Text(std::string_view english, std::string_view hungarian) const {
        return program_.Text(english, hungarian);
    }
    int K() const { return static_cast<int>(clusters_.size()); }
    int V() const { return variables_.Count(); }
    // A homogeneity figure as shown: divided by VarT without standardization.
    double Shown(double hc) const { return standardized_ ? hc : hc / variables_.VarT; }
    // A homogeneity figure of this solution with its decimals; "." when it was not computed.
    std::string Homogeneity(double value, int decimals) const {
        return HomogeneityText(quality_, K(), value, decimals);
    }

    void Title(ClusterStatisticsMode mode) {
        out_.Line();
        const bool relocation = mode == ClusterStatisticsMode::Relocation;
        // The underline grows with the title. It is 43 or 41 underscores for a relocation title
        // (English or Hungarian) and 35 for a hierarchy one. It gets one more for a two-digit K
        // and one more in Hungarian. Example: a hierarchy solution with K = 12 in English gives 1
        // + 0 + 35 = 36 underscores.
        const std::size_t underline = relocation ? (english_ ? 43 : 41) : 35;
        out_.Line(std::string((K() > 9 ? 1 : 0) + (english_ ? 0 : 1), '_') + std::string(underline, '_'));
        const std::string k = std::to_string(K());
        out_.Line(relocation
                      ? Text("K-MEANS CLUSTER STATISTICS FOR " + k + " CLUSTERS",
                             "VÉGSŐ KLASZTERSTATISZTIKÁK " + k + " KLASZTERRE")
                      : Text("CLUSTER STATISTICS FOR " + k + " CLUSTERS", "KLASZTERSTATISZTIKÁK " + k + " KLASZTERRE"));
    }

    // k is the display number from 1, and the row is the table's (k - 1)th. Relocation headers
    // omit the cluster code, while hierarchy headers show it.
    void Cluster(ClusterStatisticsMode mode, int k) {
        const ClusterRow& row = clusters_[At(k - 1)];
        const std::string number = std::to_string(k), size = std::to_string(row.Size);
        out_.Line();
        out_.Write(mode == ClusterStatisticsMode::Relocation
                       ? Text("CLUSTER " + number + "\t\tSize=" + size, "KLASZTER " + number + "\t\tGyak=" + size)
                       : Text("Cluster " + number + "\tCluster code: " + std::to_string(row.Code) + "\t\tSize=" + size,
                              "Klaszter" + number + "\tKlaszterkód: " + std::to_string(row.Code) + "\t\tGyak=" + size));
        // With standardization the HC is shown as is. Without it, the HC is shown divided by VarT
        // and labelled HCstan.
        out_.Cell(standardized_
                      ? Text("Homogeneity Coefficient: HC = ", "Homogenitási együttható: HC = ") + Homogeneity(row.HC, 2)
                      : Text("Homogeneity Coefficient: HCstan = ", "Homogenitási együttható: HCstan = ") +
                            Homogeneity(row.HC / variables_.VarT, 2));
        out_.EndLine();
        out_.Write(Text("Variab: ", "Változó: "));
        for (int v = 0; v < V(); ++v) out_.Cell(context_.Names[At(v)]);
        out_.EndLine();
        out_.Write(Text("Mean: ", "Átlag: "));
        // The cluster means are of working values, so each is returned to the variable's raw scale
        // before printing.
        for (int v = 0; v < V(); ++v)
            FormatClusterCell(out_, 8, 8, variables_.Unstandardize(v, row.Mean[At(v)]), english_);
        out_.EndLine();
        out_.Write(Text("SD: ", "Szórás: "));
        for (int v = 0; v < V(); ++v) {
            // The cluster variance is of working values. For a standardized variable it is
            // multiplied back by the variable's variance: working variance 0.25 and variance 16
            // give raw variance 4, so SD 2. A slightly negative result from rounding prints as 0
            // rather than reaching sqrt.
            const double variance = row.Variance[At(v)] * (variables_.Scaled(v) ? variables_.Variance[At(v)] : 1.0);
            FormatClusterCell(out_, 8, 8, variance <= 0.0 ? 0.0 : std::sqrt(variance), english_);
        }
        out_.EndLine();
        // Two lines, Min then Max, each of raw-scale values printed without decimals.
        for (const bool minimum : {true, false}) {
            out_.Write(minimum ? "Min: " : "Max: ");
            for (int v = 0; v < V(); ++v) {
                const double x = minimum ? row.Minimum[At(v)] : row.Maximum[At(v)];
                FormatClusterCell(out_, 8, 0, variables_.Unstandardize(v, x), english_);
            }
            out_.EndLine();
        }
    }

    // Only the ASED note is preceded by an empty line. The wording follows the metric: distances
    // for ASED, similarities for the others.
    void HomogeneityNote() {
        if (ased_) {
            out_.Line();
            out_.Line(
                Text("The Homogeneity Coefficient (HC) is the average of the pairwise distances within a cluster.",
                     "A homogenitási együttható (HC) a klaszterbeli páronkénti távolságok átlaga."));
        } else {
            out_.Line(
                Text("The Homogeneity Coefficient (HC) is the average of the pairwise similarities within a cluster.",
                     "A homogenitási együttható (HC) a klaszterbeli páronkénti hasonlóság-értékek átlaga."));
        }
    }

    // One row per variable of F, p and eta-square from ClusterAnova over the N complete cases.
    // WriteClusterStatistics calls this only for ASED with more than one cluster.
    void Anova() {
        out_.Line();
        out_.Line(
            Text("Comparison of cluster means by ANOVA and variance proportions of input variables explained by "
                 "the cluster code variable",
                 "Változónként klaszterátlagok összehasonlítása VA-val és a klaszterkód változó által "
                 "megmagyarázott varianciaarány"));
        out_.Line(Text("Index\tVariable      \tanova_F\tp-value\tEta-square",
                       "Index\tVáltozó      \tVA_F\tp-érték\tEta-négyzet"));
        const std::vector<VariableAnova> anova = ClusterAnova(clusters_, variables_, context_.Objects.Cases);
        for (int v = 0; v < V(); ++v) {
            const VariableAnova& a = anova[At(v)];
            out_.Line(" " + std::to_string(context_.Columns[At(v)]) + "\t" + run::PadName(context_.Names[At(v)]) +
                      "\t" + Fixed(a.F, 2) + "\t" + Fixed(a.P, 4) + "\t" + Fixed(a.EtaSquare, 3));
        }
    }

    // Header and one line of values. It is written only for a relocated ASED solution, after
    // SilCoef and XBmod have been stored in quality_. The HC mean, minimum and maximum pass
    // through Shown, so without standardization they appear divided by VarT.
    void Summary() {
        out_.Line(Text("EESS%\tPointbis\tXBmod\tSilCoef\t", "EESS%\tPontbisz\tXBmod\tSil.eh.\t") +
                  (standardized_ ? Text("HCmean", "HCátlag") : Text("HCmeanS", "HCátlagS")) + "\t min_max  ");
        out_.Line(Fixed(quality_.EESS, 2) + "\t" + Homogeneity(quality_.Pointbis, 3) + "\t" +
                  Fixed(quality_.XBmod, 3) + "\t" + Fixed(quality_.SilCoef, 3) + "\t" +
                  Homogeneity(Shown(quality_.HCmean), 3) + "\t" + Homogeneity(Shown(quality_.HCmin), 2) + "_" +
                  Homogeneity(Shown(quality_.HCmax), 2));
    }

    // Builds the rows in plain cluster order 1..K with their HC texts. HCstan is filled only
    // without standardization, matching the columns WriteClusterMeanTables writes. WithSilhouette
    // stays empty, so the plain pattern table is used.
    void MeanTables() {
        MeanTableRows rows;
        for (int k = 1; k <= K(); ++k) {
            const ClusterRow& row = clusters_[At(k - 1)];
            rows.Order.push_back(k);
            rows.HC.push_back(Homogeneity(row.HC, 2));
            if (!standardized_) rows.HCstan.push_back(Homogeneity(row.HC / variables_.VarT, 2));
        }
        out_.Line();
        WriteClusterMeanTables(program_, context_, clusters_, rows);
        // The "Notations:" heading needs more than one cluster, but the legend itself is always
        // written.
        if (K() > 1) out_.Line(Text("Notations:", "Jelölések:"));
        WriteMeanPatternNotations(program_);
        // Formats a figure and its range as "mean (min = ...; max = ...)", each part "." when
        // homogeneity was not computed for this K.
        const auto range = [&](double mean, double min, double max) {
            return Homogeneity(mean, 3) + " (min = " + Homogeneity(min, 2) + "; max = " + Homogeneity(max, 2) + ")";
        };
        out_.Line(Text("Weighted mean of cluster Homogeneity Coefficients: HCmean = ",
                       "Klaszter homogenitás együtthatók klasztermérettel súlyozott átlaga: HCátlag = ") +
                  range(quality_.HCmean, quality_.HCmin, quality_.HCmax));
        if (!standardized_) {
            out_.Line(Text("Standardized HC measures: HCmeanS = ", "Standardizált HC-mutatók: HCátlagS = ") +
                      range(Shown(quality_.HCmean), Shown(quality_.HCmin), Shown(quality_.HCmax)));
        }
    }

private:
    run::Program& program_;
    run::ReportWriter& out_;
    // The language, the standardization and whether the metric is ASED are fixed when the writer
    // is built.
    const bool english_;
    const ClusterReportContext& context_;
    const ClusterVariables& variables_;
    const ClusterTable& clusters_;
    const ClusterQuality& quality_;
    const bool standardized_;
    const bool ased_;
};

// The pattern table of a judged classification (MeanTableRows::Silhouette).
template <typename Symbol>
void WriteSilhouettePatternTable(run::Program& program, const ClusterReportContext& context,
                                 const ClusterTable& clusters, const MeanTableRows::Silhouette& columns,
                                 const Symbol& symbol) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool standardized = context.Variables.Standardized;
    const int V = context.Variables.Count();
    // Variables go in blocks of ten: with 23 variables the blocks are 0-9, 10-19 and 20-22. The
    // size, HC, HCstan and SCorig columns appear only in the last block.
    for (int first = 0; first < V; first += kBlockWidth) {
        const int last = std::min(first + kBlockWidth, V);
        const bool lastBlock = last == V;
        out.Write(program.Text("Cluster", "Klaszter"));
        for (int v = first; v < last; ++v) out.Cell(context.Names[At(v)]);
        if (lastBlock) {
            out.Cell(program.Text("CLsize", "KLgyak"));
            out.Cell("HC");
            if (!standardized) out.Cell("HCstan");
            out.Cell("SCorig");
        }
        out.EndLine();
        // Rows go in cluster number order and the columns are indexed by that number, unlike the
        // plain table, which follows rows.Order.
        for (std::size_t c = 0; c < clusters.size(); ++c) {
            const ClusterRow& row = clusters[c];
            out.Write(program.Text("CL", "KL") + std::to_string(c + 1));
            for (int v = first; v < last; ++v) symbol(v, row.Mean[At(v)]);
            if (lastBlock) {
                out.Cell(std::to_string(row.Size));
                out.Cell(columns.HC[c]);
                if (!standardized) out.Cell(columns.HCstan[c]);
                out.Cell(columns.SC[c]);
            }
            out.EndLine();
        }
        if (lastBlock) {
            // The mean row starts with last - first + 1 tabs to step past the cluster label and
            // the block's variable columns. The means then fall under the homogeneity and
            // silhouette columns.
            std::string mean(At(last - first + 1), '\t');
            mean += program.Text("Mean:", "Átlag:") + "\t" + columns.MeanHC;
            if (!standardized) mean += "\t" + columns.MeanHCstan;
            out.Line(mean + "\t" + columns.MeanSC);
            out.Line(program.Text("Note: computing column means the weights are cluster sizes.",
                                  "Megjegyzés: az oszlopátlag kiszámításakor a klasztermérettel súlyoztunk."));
        }
        out.Line();
    }
}

}  // namespace

void WriteClusterMeanTables(run::Program& program, const ClusterReportContext& context,
                            const ClusterTable& clusters, const MeanTableRows& rows) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const ClusterVariables& variables = context.Variables;
    const int V = variables.Count();
    // Writes one table in blocks of ten variables. patterns adds the HC columns, and HCstan only
    // without standardization. Row i is labelled CL(i + 1) but shows cluster rows.Order[i]: with
    // Order {3, 1, 2}, CL1 holds cluster 3. rows.HC and HCstan are indexed by position i.
    const auto table = [&](bool patterns, const auto& cell) {
        for (int first = 0; first < V; first += kBlockWidth) {
            const int last = std::min(first + kBlockWidth, V);
            out.Write(program.Text("Cluster", "Klaszter"));
            for (int v = first; v < last; ++v) out.Cell(context.Names[At(v)]);
            out.Cell(program.Text("CLsize", "KLgyak"));
            if (patterns) {
                out.Cell("HC");
                if (!variables.Standardized) out.Cell("HCstan");
            }
            out.EndLine();
            for (std::size_t i = 0; i < rows.Order.size(); ++i) {
                const ClusterRow& row = clusters[At(rows.Order[i] - 1)];
                out.Write(program.Text("CL", "KL") + std::to_string(i + 1));
                for (int v = first; v < last; ++v) cell(v, row.Mean[At(v)]);
                out.Cell(std::to_string(row.Size));
                if (patterns) {
                    out.Cell(rows.HC[i]);
                    if (!variables.Standardized) out.Cell(rows.HCstan[i]);
                }
                out.EndLine();
            }
            out.Line();
        }
    };
    out.Line(program.Text("UNSTANDARDIZED MEANS", "NEM STANDARDIZÁLT ÁTLAGOK"));
    // Cluster means on each variable's raw scale, with up to eight decimals.
    table(false, [&](int v, double c) { FormatClusterCell(out, 8, 8, variables.Unstandardize(v, c), english); });
    out.Line(variables.Standardized
                 ? program.Text("STANDARDIZED MEANS", "STANDARDIZÁLT ÁTLAGOK")
                 : program.Text("Zt-STANDARDIZED MEANS (standardization based on Mt and SDt)",
                                "Zt-STANDARDIZÁLT ÁTLAGOK (standardizálás a változók összátlaga és együttes "
                                "szórása alapján)"));
    // Without standardization these are Zt values, standardized by Mt and SDt as the title says.
    table(false, [&](int v, double c) {
        const double z = StandardizedClusterMean(variables, v, c);
        out.Cell(run::CorrSignBlank(z) + Fixed(z, 3));
    });
    out.Line(variables.Standardized ? program.Text("PATTERN OF STANDARDIZED MEANS (H = High, L = Low)",
                                                   "STANDARDIZÁLT ÁTLAGOK MINTÁZATA (M = Magas, A = Alacsony)")
                                    : program.Text("PATTERN OF Zt-STANDARDIZED MEANS (H = High, L = Low)",
                                                   "Zt-STANDARDIZÁLT ÁTLAGOK MINTÁZATA (M = Magas, A = Alacsony)"));
    // The same symbol cell serves both forms of the pattern table.
    const auto symbol = [&](int v, double c) {
        out.Cell(PatternSymbol('.', false, StandardizedClusterMean(variables, v, c), english));
    };
    // A judged classification carries silhouette columns and gets its own table layout; otherwise
    // the plain table adds the HC columns.
    if (rows.WithSilhouette) WriteSilhouettePatternTable(program, context, clusters, *rows.WithSilhouette, symbol);
    else table(true, symbol);
}

bool WriteCompleteCaseCounts(run::Program& program, const ClusterObjects& objects) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string n = std::to_string(objects.Cases), d = std::to_string(objects.Count());
    if (program.Frame.UiEnglish) {
        out.Line("Only complete cases are used in the analysis.");
        out.Line("Number of complete cases: N = " + n);
        out.Line("Number of different complete cases = " + d);
    } else {
        out.Line("Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " + n);
        out.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
        out.Line("Különböző komplett esetek száma = " + d);
    }
    // A group with too many distinct cases is refused silently here. RefuseObjects writes its line
    // about the limit.
    if (objects.TooMany) return false;
    // With fewer than FewestObjects (3) distinct cases, for example 2, the stop line is written
    // and the group is refused.
    if (objects.Count() >= FewestObjects) return true;
    out.Line(program.Text("Since the number of different complete cases (value patterns) is too small, the program stops",
                          "Mivel a különböző komplett esetek (értékmintázatok) száma túl kicsi, a program megáll."));
    return false;
}

// The checks run in order: too many objects, too few (with a CFA suggestion), then no variable
// with weight and variance. The N line is written only for the first two. That N is the count of
// distinct cases, not of complete cases.
bool RefuseObjects(run::Program& program, const ClusterObjects& objects, const ClusterVariables& variables) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string d = std::to_string(objects.Count());
    if (objects.TooMany || objects.Count() < FewestObjects) {
        out.Line(program.Text("Number of different cases without missing values: N = ",
                              "Az érvényes különböző esetek száma: N = ") + d);
    }
    if (objects.TooMany) {
        const std::string limit = std::to_string(ObjectLimit);
        out.Line(program.Text("Since N is greater than " + limit + ", no analysis is performed.",
                              "Mivel N nagyobb, mint " + limit + ", nem végezhető elemzés."));
        return true;
    }
    if (objects.Count() < FewestObjects) {
        const std::string fewest = std::to_string(FewestObjects);
        out.Line(program.Text("Since N is less than " + fewest + ", no analysis is performed.",
                              "Mivel N kisebb, mint " + fewest + ", nem végezhető elemzés."));
        out.Line(program.Text("Suggested analysis: Configuration frequency analysis (CFA)",
                              "Ajánlott elemzés: Konfigurációanalízis (CFA)"));
        return true;
    }
    if (!variables.AnyWeight()) {
        out.Line(program.Text("Each variable has zero variance. No analysis is performed.",
                              "Mivel minden változó 0 szórású, elemzést nem végzünk."));
        return true;
    }
    return false;
}

void WriteBasicDescriptives(run::Program& program, const ClusterReportContext& context) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const ClusterObjects& objects = context.Objects;
    const ClusterVariables& variables = context.Variables;
    out.Line(program.Text("BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES", "ALAPSTATISZTIKÁK a komplett esetekre"));
    out.Line(program.Text("Index\tVariable      \tWeight\tMean\tSD\tMin\tMax\tLong variable name",
                          "Index\tVáltozó      \tSúly\tÁtlag\tSzórás\tMin\tMax\tHosszú változónév"));
    for (int v = 0; v < variables.Count(); ++v) {
        // The minimum and maximum are taken over the objects' values, so they are raw only while
        // the values have not yet become working values.
        double minimum = std::numeric_limits<double>::infinity(), maximum = -minimum;
        for (int o = 0; o < objects.Count(); ++o) {
            const double x = objects.ValuesOf(o)[At(v)];
            minimum = std::min(minimum, x);
            maximum = std::max(maximum, x);
        }
        std::string column = std::to_string(context.Columns[At(v)]);
        // The data-grid column index is left-padded to three characters: 7 becomes "  7", and 123
        // stays as it is.
        column.insert(0, column.size() < 3 ? 3 - column.size() : 0, ' ');
        // A variable without variance shows weight 0, as its normalised weight is 0.
        const bool varies = variables.Variance[At(v)] > 0.0;
        out.Write(column + "\t" + run::PadName(context.Names[At(v)]) + "\t" +
                  (varies ? Fixed(variables.RawWeight[At(v)], 2) : std::string("0")));
        FormatClusterCell(out, 8, 8, variables.Mean[At(v)], english);
        FormatClusterCell(out, 8, 8, variables.SD[At(v)], english);
        FormatClusterCell(out, 8, 0, minimum, english);
        FormatClusterCell(out, 8, 0, maximum, english);
        // The long name is looked up by the variable's data-grid column and printed only when it
        // has at least two characters.
        const std::string& longName = program.Table.vnamlong[At(context.Columns[At(v)])];
        if (longName.size() >= 2) out.Cell(" " + longName);
        out.EndLine();
    }
}

void WriteMeanPatternNotations(run::Program& program) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Simple appearance:  0.675 <= |z| <= 1.000  (p: 16-25%)",
                          "Egyszerű kiírás:  0.675 <= |z| <= 1.000  (p: 16-25%)"));
    out.Line("( ):  0.44 <= |z| <= 0.674  (p: 25-33%)");
    out.Line("+:  1.001 <= |z| <= 1.404  (p: 8-16%)");
    out.Line("++:  1.405 <= |z| <= 1.644  (p: 5-8%)");
    out.Line("+++:  1.645 <= |z| <= 2.044  (p: 2-5%)");
    out.Line("++++:  2.045 <= |z| (p: 0-2%)");
    out.Line();
}

std::string HomogeneityText(const ClusterQuality& quality, int K, double value, int decimals) {
    // HomogeneityOf records the solution size whose homogeneity was computed. With HomogeneityOf =
    // 4, every figure of the 5-cluster solution prints as ".".
    return quality.HomogeneityOf == K ? Fixed(value, decimals) : ".";
}

std::string ClusterCellText(int width, int decimals, double value, bool english) {
    // Only values just beyond a whole number, away from zero, are cut: 3.000004 becomes 3, and
    // -3.000004 becomes -3. 2.999999 stays, since its distance from its truncation 2 is near 1.
    const double whole = std::trunc(value);
    if (std::fabs(value - whole) <= 1e-5) value = whole;
    return ReportCellText(width, decimals, value, 1, 1, english);
}

void FormatClusterCell(run::ReportWriter& out, int width, int decimals, double value, bool english) {
    out.Cell(ClusterCellText(width, decimals, value, english));
}

// The order matters: SilCoef and XBmod must be stored in quality before Summary reads them. The
// mean tables follow only for solutions up to LowestRequestedK clusters.
void WriteClusterStatistics(run::Program& program, const ClusterReportContext& context, ClusterStatisticsMode mode,
                            const ClusterTable& clusters, std::span<const int> clusterOf, ClusterQuality& quality,
                            double withinSS) {
    ClusterStatisticsWriter writer(program, context, clusters, quality);
    const int K = writer.K();
    const bool ased = context.Metric.Type == DistanceType::Ased;
    writer.Title(mode);
    for (int k = 1; k <= K; ++k) writer.Cluster(mode, k);
    writer.HomogeneityNote();
    if (ased && K > 1) writer.Anova();
    if (ased) {
        // The silhouette is computed for every ASED solution, in hierarchy mode too, though only a
        // relocation prints it in the summary.
        quality.SilCoef = ComputeSilhouette(clusters, context.Objects, clusterOf, context.Metric);
        program.Frame.OutText.Line();
        if (mode == ClusterStatisticsMode::Relocation) {
            // XBmod comes from the caller's within-cluster sum of squares and the N complete
            // cases.
            quality.XBmod = ModifiedXieBeni(clusters, context.Metric, withinSS, context.Objects.Cases);
            writer.Summary();
        }
    }
    if (K <= context.LowestRequestedK) writer.MeanTables();
}

}  // namespace tesmora::pattern
