#include "pattern/cluster/ClusterReport.hpp"

#include <algorithm>
#include <cmath>

#include "frame/Program.hpp"
#include "frame/ReportWriter.hpp"
#include "frame/TextHelpers.hpp"
#include "pattern/common/PatternReport.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::pattern {

namespace {

std::size_t At(int index) { return static_cast<std::size_t>(index); }

std::string Fixed(double x, int decimals) { return stats::FixedText(x, decimals, '.'); }

// The variables of the mean tables go in blocks of ten.
constexpr int kBlockWidth = 10;

class ClusterStatisticsWriter {
public:
    ClusterStatisticsWriter(frame::Program& program, const ClusterReportContext& context, const ClusterTable& clusters,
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
        const std::size_t underline = relocation ? (english_ ? 43 : 41) : 35;
        out_.Line(std::string((K() > 9 ? 1 : 0) + (english_ ? 0 : 1), '_') + std::string(underline, '_'));
        const std::string k = std::to_string(K());
        out_.Line(relocation
                      ? Text("K-MEANS CLUSTER STATISTICS FOR " + k + " CLUSTERS",
                             "VÉGSŐ KLASZTERSTATISZTIKÁK " + k + " KLASZTERRE")
                      : Text("CLUSTER STATISTICS FOR " + k + " CLUSTERS", "KLASZTERSTATISZTIKÁK " + k + " KLASZTERRE"));
    }

    void Cluster(ClusterStatisticsMode mode, int k) {
        const ClusterRow& row = clusters_[At(k - 1)];
        const std::string number = std::to_string(k), size = std::to_string(row.Size);
        out_.Line();
        out_.Write(mode == ClusterStatisticsMode::Relocation
                       ? Text("CLUSTER " + number + "\t\tSize=" + size, "KLASZTER " + number + "\t\tGyak=" + size)
                       : Text("Cluster " + number + "\tCluster code: " + std::to_string(row.Code) + "\t\tSize=" + size,
                              "Klaszter" + number + "\tKlaszterkód: " + std::to_string(row.Code) + "\t\tGyak=" + size));
        out_.Cell(standardized_
                      ? Text("Homogeneity Coefficient: HC = ", "Homogenitási együttható: HC = ") + Homogeneity(row.HC, 2)
                      : Text("Homogeneity Coefficient: HCstan = ", "Homogenitási együttható: HCstan = ") +
                            Homogeneity(row.HC / variables_.VarT, 2));
        out_.EndLine();
        out_.Write(Text("Variab: ", "Változó: "));
        for (int v = 0; v < V(); ++v) out_.Cell(context_.Names[At(v)]);
        out_.EndLine();
        out_.Write(Text("Mean: ", "Átlag: "));
        for (int v = 0; v < V(); ++v)
            FormatClusterCell(out_, 8, 8, variables_.Unstandardize(v, row.Mean[At(v)]), english_);
        out_.EndLine();
        out_.Write(Text("SD: ", "Szórás: "));
        for (int v = 0; v < V(); ++v) {
            const double variance = row.Variance[At(v)] * (variables_.Scaled(v) ? variables_.Variance[At(v)] : 1.0);
            FormatClusterCell(out_, 8, 8, variance <= ClusterZero ? variance : std::sqrt(variance), english_);
        }
        out_.EndLine();
        for (const bool minimum : {true, false}) {
            out_.Write(minimum ? "Min: " : "Max: ");
            for (int v = 0; v < V(); ++v) {
                const double x = minimum ? row.Minimum[At(v)] : row.Maximum[At(v)];
                FormatClusterCell(out_, 8, 0, variables_.Unstandardize(v, x), english_);
            }
            out_.EndLine();
        }
    }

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
            out_.Line(" " + std::to_string(context_.Columns[At(v)]) + "\t" + frame::PadName(context_.Names[At(v)]) +
                      "\t" + Fixed(a.F, 2) + "\t" + Fixed(a.P, 4) + "\t" + Fixed(a.EtaSquare, 3));
        }
    }

    void Summary() {
        out_.Line(Text("EESS%\tPointbis\tXBmod\tSilCoef\t", "EESS%\tPontbisz\tXBmod\tSil.eh.\t") +
                  (standardized_ ? Text("HCmean", "HCátlag") : Text("HCmeanS", "HCátlagS")) + "\t min_max  ");
        out_.Line(Fixed(quality_.EESS, 2) + "\t" + Homogeneity(quality_.Pointbis, 3) + "\t" +
                  Fixed(quality_.XBmod, 3) + "\t" + Fixed(quality_.SilCoef, 3) + "\t" +
                  Homogeneity(Shown(quality_.HCmean), 3) + "\t" + Homogeneity(Shown(quality_.HCmin), 2) + "_" +
                  Homogeneity(Shown(quality_.HCmax), 2));
    }

    // Each table in blocks of ten variables.
    template <typename Cell>
    void MeanTable(bool patterns, Cell cell) {
        for (int first = 0; first < V(); first += kBlockWidth) {
            const int last = std::min(first + kBlockWidth, V());
            out_.Write(Text("Cluster", "Klaszter"));
            for (int v = first; v < last; ++v) out_.Cell(context_.Names[At(v)]);
            out_.Cell(Text("CLsize", "KLgyak"));
            if (patterns) {
                out_.Cell("HC");
                if (!standardized_) out_.Cell("HCstan");
            }
            out_.EndLine();
            for (int k = 1; k <= K(); ++k) {
                const ClusterRow& row = clusters_[At(k - 1)];
                out_.Write(Text("CL", "KL") + std::to_string(k));
                for (int v = first; v < last; ++v) cell(v, row.Mean[At(v)]);
                out_.Cell(std::to_string(row.Size));
                if (patterns) {
                    out_.Cell(Homogeneity(row.HC, 2));
                    if (!standardized_) out_.Cell(Homogeneity(row.HC / variables_.VarT, 2));
                }
                out_.EndLine();
            }
            out_.Line();
        }
    }

    void MeanTables() {
        out_.Line();
        out_.Line(Text("UNSTANDARDIZED MEANS", "NEM STANDARDIZÁLT ÁTLAGOK"));
        MeanTable(false,
                  [&](int v, double c) { FormatClusterCell(out_, 8, 8, variables_.Unstandardize(v, c), english_); });
        out_.Line(standardized_ ? Text("STANDARDIZED MEANS", "STANDARDIZÁLT ÁTLAGOK")
                                : Text("Zt-STANDARDIZED MEANS (standardization based on Mt and SDt)",
                                       "Zt-STANDARDIZÁLT ÁTLAGOK (standardizálás a változók összátlaga és együttes "
                                       "szórása alapján)"));
        MeanTable(false, [&](int v, double c) {
            const double z = StandardizedClusterMean(variables_, v, c);
            out_.Cell(frame::CorrSignBlank(z) + Fixed(z, 3));
        });
        out_.Line(standardized_ ? Text("PATTERN OF STANDARDIZED MEANS (H = High, L = Low)",
                                       "STANDARDIZÁLT ÁTLAGOK MINTÁZATA (M = Magas, A = Alacsony)")
                                : Text("PATTERN OF Zt-STANDARDIZED MEANS (H = High, L = Low)",
                                       "Zt-STANDARDIZÁLT ÁTLAGOK MINTÁZATA (M = Magas, A = Alacsony)"));
        MeanTable(true, [&](int v, double c) {
            out_.Cell(PatternSymbol('.', false, StandardizedClusterMean(variables_, v, c), english_));
        });
        if (K() > 1) out_.Line(Text("Notations:", "Jelölések:"));
        out_.Line(Text("Simple appearance:  0.675 <= |z| <= 1.000  (p: 16-25%)",
                       "Egyszerű kiírás:  0.675 <= |z| <= 1.000  (p: 16-25%)"));
        out_.Line("( ):  0.44 <= |z| <= 0.674  (p: 25-33%)");
        out_.Line("+:  1.001 <= |z| <= 1.404  (p: 8-16%)");
        out_.Line("++:  1.405 <= |z| <= 1.644  (p: 5-8%)");
        out_.Line("+++:  1.645 <= |z| <= 2.044  (p: 2-5%)");
        out_.Line("++++:  2.045 <= |z| (p: 0-2%)");
        out_.Line();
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
    frame::Program& program_;
    frame::ReportWriter& out_;
    const bool english_;
    const ClusterReportContext& context_;
    const ClusterVariables& variables_;
    const ClusterTable& clusters_;
    const ClusterQuality& quality_;
    const bool standardized_;
    const bool ased_;
};

}  // namespace

std::string HomogeneityText(const ClusterQuality& quality, int K, double value, int decimals) {
    return quality.HomogeneityOf == K ? Fixed(value, decimals) : ".";
}

std::string ClusterCellText(int width, int decimals, double value, bool english) {
    const double whole = std::trunc(value);
    if (std::fabs(value - whole) <= 1e-5) value = whole;
    return ReportCellText(width, decimals, value, 1, 1, english);
}

void FormatClusterCell(frame::ReportWriter& out, int width, int decimals, double value, bool english) {
    out.Cell(ClusterCellText(width, decimals, value, english));
}

void WriteClusterStatistics(frame::Program& program, const ClusterReportContext& context, ClusterStatisticsMode mode,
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
        quality.SilCoef = ComputeSilhouette(clusters, context.Objects, clusterOf, context.Metric);
        program.Frame.OutText.Line();
        if (mode == ClusterStatisticsMode::Relocation) {
            quality.XBmod = ModifiedXieBeni(clusters, context.Metric, withinSS, context.Objects.Cases);
            writer.Summary();
        }
    }
    if (K <= context.LowestRequestedK) writer.MeanTables();
}

}  // namespace tesmora::pattern
