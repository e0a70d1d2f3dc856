/*
 * Writes the relocation module's text report to the frame's output, in English or Hungarian as the
 * frame's UiEnglish flag selects (mostly through program.Text). The introduction prints the
 * distance, complete cases, standardization, the legend of the measures and the descriptives.
 * WriteRelocationStatistics first computes the measures with ComputeRelocationMeasures and hands
 * them to a StatisticsWriter. The writer prints a title, one block per cluster in display order,
 * and then the closing part: the measures line, the mean tables and the homogeneity percentages.
 * When the variables are not standardized, HC values are also shown divided by VarT as HCstan.
 */
#include "pattern/relocate/RelocationReport.hpp"

#include <cmath>

#include "pattern/common/PatternReport.hpp"
#include "pattern/common/Positions.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::pattern {

namespace {

using stats::Fixed;

}  // namespace

// The English legend is printed unchanged in every form. The validationForm flag only matters for
// the Hungarian one, where it swaps the XBmod and GDI24 heading lines for shorter texts.
void WriteMeasuresLegend(run::Program& program, bool validationForm) {
    static constexpr const char* english[] = {
        "EESS% = Explained Error Sum of Squares proportion",
        "  - multivariate eta-square or multivariate explained variance proportion.",
        "Pointbis = Point-biserial correlation coefficient (PB)",
        "  - PB measures the extent to which average within cluster distances of cases",
        "    are smaller than between cluster distances of cases.",
        "XBmod = Modified Xie-Beni index of clustering adequacy",
        "  - XBmod measures the extent to which the average distance of cases from own ",
        "    cluster center is smaller than the distance of the two closest clusters.",
        "SilCoef = Simplified Silhouette coefficient (SCsimple)",
        "  - SilCoef measures the extent to which cases are closer to their own cluster centers",
        "    than to the nearest foreign cluster center.",
        "HCmean = Weighted Mean of Cluster Homogeneity Coefficients (weights are cluster sizes).",
        "CLdelta = Cluster delta coefficient, like Cohen delta, is a standardized difference",
        "    of the average within cluster and between cluster distances of cases.",
        "GDI24 = Generalized Dunn index of clustering adequacy with indices 2 and 4",
        "  - GDI24 measures the extent to which the distance of the two closest clusters is larger",
        "    than the average pairwise distance in the most heterogeneous cluster.",
    };
    static constexpr const char* hungarian[] = {
        "EESS% = Megmagyarázott hibaszázalék (Explained Error Sum of Squares %)",
        "  - Többdimenziós eta-négyzet (megmagyarázott varianciaarány)",
        "Pontbisz = Pontbiszeriális korrelációs együttható (PB)",
        "  - Korrelációs együttható az azonos/különböző klaszterbe tartozás",
        "    és az esetek távolsága között az esetekből képzett összes pár mintájában.",
        "XBmod = Módosított Xie-Beni klaszter adekvációs index",
        "  - XBmod azt méri, hogy az esetek átlagos távolsága a saját klasztercentrumtól",
        "    mennyivel kisebb, mint a két legközelebbi klaszter távolsága.",
        "Sil.eh. = Egyszerűsített Silhouette együttható (SCsimple)",
        "  - Sil.eh. azt méri, hogy az esetek mennyivel vannak közelebb saját klasztercentrumukhoz,",
        "    mint a legközelebbi idegen klaszter centrumához.",
        "HCátlag = Klaszter homogenitási együtthatók klasztermérettel súlyozott átlaga",
        "CLdelta = Klaszter delta együttható, mely az azonos és a különböző klaszterekbe",
        "    tartozó esetek közti távolságátlagok eltérésének a Cohen-deltához hasonló indexe.",
        "    Mennyivel vannak közelebb egymáshoz az azonos, mint a különböző klaszterek esetei?",
        "GDI24 = A (2,4) indexű általánosított Dunn-féle klaszter adekvációs index",
        "  - GDI24 azt méri, hogy a két legközelebbi klaszter távolsága mennyivel nagyobb,",
        "    mint a páronkénti távolságok átlaga a legheterogénebb klaszterben.",
    };
    run::ReportWriter& out = program.Frame.OutText;
    if (program.Frame.UiEnglish) {
        for (const char* line : english) out.Line(line);
        return;
    }
    // Replacement works by prefix on the heading line alone, so the indented description lines
    // that follow XBmod and GDI24 are still printed in full in the validation form.
    for (const char* line : hungarian) {
        const std::string_view text(line);
        if (validationForm && text.starts_with("XBmod = ")) out.Line("XBmod = Módosított Xie-Beni index");
        else if (validationForm && text.starts_with("GDI24 = "))
            out.Line("GDI24 = A (2.4) indexű általánosított Dunn-féle klaszter adekvációs index");
        else out.Line(line);
    }
}

namespace {

// A measure that needs a pair of clusters: "." with one cluster.
std::string PairMeasure(const RelocationMeasures& m, double value) {
    // HasClusterPair holds only when Dmin fell below NoClusterPair, i.e. when at least two
    // clusters had means to compare. Otherwise the pair-based measures print as "." instead of a
    // number.
    return m.HasClusterPair() ? Fixed(value, 3) : std::string(".");
}

// Keeps references to the program, context, clusters and measures, so all of them must outlive it.
// WriteRelocationStatistics uses it as Title, then Cluster once per position, then Closing.
class StatisticsWriter {
public:
    StatisticsWriter(run::Program& program, const RelocationReportContext& context, const ClusterTable& clusters,
                     const RelocationMeasures& measures)
        : program_(program),
          out_(program.Frame.OutText),
          english_(program.Frame.UiEnglish),
          context_(context),
          variables_(context.Cluster.Variables),
          clusters_(clusters),
          m_(measures) {}

    std::string Text(std::string_view english, std::string_view hungarian) const {
        return program_.Text(english, hungarian);
    }
    bool Standardized() const { return variables_.Standardized; }
    // Turns HC into the value shown for HCstan when the variables are unstandardized. For example,
    // HC 2.0 with VarT 4.0 shows as 0.5; when standardized, HC is shown as it is.
    double Shown(double hc) const { return Standardized() ? hc : hc / variables_.VarT; }
    int V() const { return variables_.Count(); }

    // The validation heading always prints the clustering variable, even an empty one. The other
    // modes print an underline first: 47 or 49 characters for the English end or start heading,
    // and 44 for either Hungarian heading.
    void Title(RelocationStatisticsMode mode) {
        out_.Line();
        if (mode == RelocationStatisticsMode::Validation) {
            out_.Line(Text("CLUSTER STATISTICS", "KLASZTERSTATISZTIKÁK"));
            out_.Line(Text("Clustering variable: ", "Klaszterváltozó: ") + context_.StartVariable);
            return;
        }
        const bool end = mode == RelocationStatisticsMode::End;
        out_.Line(english_ ? std::string(end ? 47 : 49, '_') : std::string(44, '_'));
        out_.Line(end ? Text("CLUSTER STATISTICS OF THE END CLASSSIFICATION", "KLASZTERSTATISZTIKÁK A VÉGSŐ OSZTÁLYOZÁSRA")
                      : Text("CLUSTER STATISTICS OF THE START CLASSSIFICATION",
                             "KLASZTERSTATISZTIKÁK A KEZDŐ OSZTÁLYOZÁSRA"));
        // Only the start block names its starting variable, and only when there is one; a Ward
        // start has an empty name.
        if (!end && !context_.StartVariable.empty()) {
            out_.Line(Text("Starting clustering variable: ", "A kezdő osztályozás klaszterváltozója: ") +
                      context_.StartVariable);
        }
    }

    // Here position is the 1-based place in the display order and c is the cluster number;
    // clusters, HC and means are looked up by c. Start and validation blocks are titled by the
    // code label at that position, while other modes are titled "CLUSTER" with the position.
    void Cluster(RelocationStatisticsMode mode, int position, int c) {
        const ClusterRow& row = clusters_[At(c - 1)];
        const std::string size = std::to_string(row.Size), i = std::to_string(position);
        out_.Line();
        const bool byCode = mode == RelocationStatisticsMode::Start || mode == RelocationStatisticsMode::Validation;
        out_.Write((byCode ? Text("CL-code: ", "Klaszterkód: ") +
                                                                 context_.Labels[At(position - 1)]
                                                           : Text("CLUSTER " + i, "KLASZTER" + i)) +
                   "\t\t" + Text("Size=", "Gyak=") + size);
        const double hc = m_.HC[At(c - 1)];
        // When unstandardized, the coefficient is labelled HCstan and divided by VarT, matching
        // what Shown does.
        out_.Cell(Standardized() ? Text("Homogeneity Coefficient: HC = ", "Homogenitási együttható: HC = ") + Fixed(hc, 2)
                                 : Text("Homogeneity Coefficient: HCstan = ", "Homogenitási együttható: HCstan = ") +
                                       Fixed(hc / variables_.VarT, 2));
        out_.EndLine();
        out_.Write(Text("Variab: ", "Változó: "));
        for (int v = 0; v < V(); ++v) out_.Cell(context_.Cluster.Names[At(v)]);
        out_.EndLine();
        out_.Write(Text("Mean: ", "Átlag: "));
        for (int v = 0; v < V(); ++v)
            out_.Cell(ReportCellText(8, 8, variables_.Unstandardize(v, row.Mean[At(v)]), 1, 1, english_));
        out_.EndLine();
        out_.Write(Text("SD: ", "Szórás: "));
        for (int v = 0; v < V(); ++v) {
            // For a scaled variable, the working variance is multiplied by the variable's variance
            // to return to original units. Other variables keep their working variance.
            const double variance = row.Variance[At(v)] * (variables_.Scaled(v) ? variables_.Variance[At(v)] : 1.0);
            const double mean = variables_.Unstandardize(v, row.Mean[At(v)]);
            // A variance that WithoutSpread judges negligible for this mean prints as an SD of
            // exactly 0, rather than the square root of a rounding residue.
            const double sd = stats::WithoutSpread(variance, mean) ? 0.0 : std::sqrt(variance);
            out_.Cell(ReportCellText(8, 8, sd, 1, 1, english_));
        }
        out_.EndLine();
        // Prints the Min row and then the Max row, both unstandardized with four decimals and the
        // frame's decimal separator.
        for (const bool minimum : {true, false}) {
            out_.Write(minimum ? "Min: " : "Max: ");
            for (int v = 0; v < V(); ++v) {
                const double x = variables_.Unstandardize(v, minimum ? row.Minimum[At(v)] : row.Maximum[At(v)]);
                out_.Cell(table::FourDecimalText(x, program_.Frame.DecimalSep));
            }
            out_.EndLine();
        }
    }

    // The HC and HCstan rows follow the display order. In the validation mode, the silhouette
    // columns run over cluster numbers 0..K-1 and take ClusterSilhouette and SCorig from the
    // context.
    void Closing(RelocationStatisticsMode mode, double eess, const std::vector<int>& order) {
        const bool validation = mode == RelocationStatisticsMode::Validation;
        WriteRelocationMeasuresLine(program_, variables_, m_, eess,
                                    validation ? MeasuresLineForm::Validation : MeasuresLineForm::Statistics);
        out_.Line(Text("In computing HCmean, cluster HC values were weighted with cluster sizes.",
                       "HC-átlag kiszámításánál a klaszterátlagokat a klaszterek nagyságával súlyoztuk."));
        out_.Line();
        MeanTableRows rows;
        rows.Order = order;
        for (const int c : order) {
            rows.HC.push_back(Fixed(m_.HC[At(c - 1)], 2));
            // HCstan rows are only filled when unstandardized, so an empty HCstan list tells
            // WriteClusterMeanTables to omit them.
            if (!Standardized()) rows.HCstan.push_back(Fixed(m_.HC[At(c - 1)] / variables_.VarT, 2));
        }
        if (validation) {
            MeanTableRows::Silhouette columns;
            for (std::size_t c = 0; c < clusters_.size(); ++c) {
                columns.HC.push_back(Fixed(m_.HC[c], 2));
                columns.HCstan.push_back(Fixed(Shown(m_.HC[c]), 2));
                columns.SC.push_back(Fixed(context_.ClusterSilhouette[c], 3));
            }
            columns.MeanHC = Fixed(m_.HCmean, 3);
            columns.MeanHCstan = Fixed(Shown(m_.HCmean), 3);
            columns.MeanSC = Fixed(context_.SCorig, 3);
            rows.WithSilhouette = std::move(columns);
        }
        WriteClusterMeanTables(program_, context_.Cluster, clusters_, rows);
        out_.Line(Text("Notations:", "Jelölések:"));
        WriteMeanPatternNotations(program_);
        // A validation block explains SCorig (and HCstan when unstandardized) instead of printing
        // the HCmean summary lines.
        if (validation) {
            const std::string silhouette = Text("SCorig: Original Silhouette index", "SCorig: eredeti Silhouette együttható");
            out_.Line(Standardized() ? silhouette : Text("HCstan: standardized HC; ", "HCstan: standardizált HC; ") + silhouette);
        } else {
            WriteHCmeanLines();
        }
        out_.Line();
        out_.Line(Text("Homogeneity percentages (% of cases belonging to homogeneous clusters at 4 levels of homogeneity)",
                       "Homogenitás százalékok (homogén klaszterekbe tartozó esetek %-a a homogenitás 4 szintjén)"));
        // There are four columns, one per entry of HomogeneityPercent. Each is printed with two
        // decimals, and the labels switch to HCst when the variables are unstandardized.
        out_.Line(Standardized() ? "\tHC<0.1\tHC<0.2\tHC<0.3\tHC<0.5" : "\tHCst<0.1\tHCst<0.2\tHCst<0.3\tHCst<0.5");
        std::string percentages = "Hom%";
        for (const double p : m_.HomogeneityPercent) percentages += "\t" + Fixed(p, 2);
        out_.Line(percentages);
        if (!Standardized()) out_.Line(Text("Notation: HCst = HCstan", "Jelölés: HCst = HCstan"));
    }

private:
    // Prints the size-weighted mean with three decimals and the extremes with two. When
    // unstandardized, a second line gives the same three values divided by VarT.
    void WriteHCmeanLines() {
        const auto range = [&](double mean, double min, double max) {
            return Fixed(mean, 3) + " (min = " + Fixed(min, 2) + "; max = " + Fixed(max, 2) + ")";
        };
        out_.Line(Text("Weighted mean of cluster Homogeneity Coefficients: HCmean = ",
                       "Klaszter homogenitás együtthatók klasztermérettel súlyozott átlaga: HCátlag = ") +
                  range(m_.HCmean, m_.HCmin, m_.HCmax));
        if (!Standardized()) {
            out_.Line(Text("Standardized HC measures: HCmeanS = ", "Standardizált HC-mutatók: HCátlagS = ") +
                      range(Shown(m_.HCmean), Shown(m_.HCmin), Shown(m_.HCmax)));
        }
    }

    // All members are references or copies taken at construction, and nothing reassigns them
    // during a block.
    run::Program& program_;
    run::ReportWriter& out_;
    const bool english_;
    const RelocationReportContext& context_;
    const ClusterVariables& variables_;
    const ClusterTable& clusters_;
    const RelocationMeasures& m_;
};

}  // namespace

// Gives the explained share in percent. For example, SST 200 and SSW 50 give (200 − 50) · 100 /
// 200 = 75. A non-positive SST returns 0 instead of dividing by it.
double RelocationExplained(double sst, double ssw) { return sst <= 0.0 ? 0.0 : (sst - ssw) * 100 / sst; }

void WriteRelocationIntro(run::Program& program, const ClusterReportContext& context, bool noRelocation) {
    run::ReportWriter& out = program.Frame.OutText;
    std::string distance;
    // DistanceTypeName fills the string in the UI language; the relocation always reports the ASED
    // type.
    DistanceTypeName(static_cast<int>(DistanceType::Ased), distance, program.Frame.UiEnglish);
    out.Line(program.Text("Distance measure used: ", "Az alkalmazott távolságmérték: ") + distance);
    // When WriteCompleteCaseCounts returns false, it has already reported that there are too few
    // distinct cases, and nothing else is written.
    if (!WriteCompleteCaseCounts(program, context.Objects)) return;
    const ClusterVariables& variables = context.Variables;
    out.Line(variables.Standardized
                 ? program.Text("Variables are standardized.", "Az elemzés során a változókat standardizáljuk.")
                 : program.Text("Variables are not standardized.", "Az elemzés során a változókat nem standardizáljuk."));
    if (noRelocation) {
        out.Line(program.Text("No relocation is performed since the number of iterations is set to 0",
                              "Relokációt nem végzünk, mert az iterációk száma 0-ra van beállítva."));
    }
    out.Line();
    // The intro always uses the non-validation legend.
    WriteMeasuresLegend(program, false);
    out.Line();
    WriteBasicDescriptives(program, context);
    out.Line();
    // Mt, VarT and SDt only describe the scaling of unstandardized variables, so a standardized
    // run stops after the descriptives.
    if (variables.Standardized) return;
    out.Line(Fixed(variables.Mt, 3) + "\t" + program.Text("Total mean of variables (Mt)", "Változók összátlaga (Mt)"));
    out.Line(Fixed(variables.VarT, 5) + "\t" + program.Text("Mean variance (VarT)", "Átlagvariancia (VarT)"));
    out.Line(Fixed(variables.SDt, 5) + "\t" +
             program.Text("Square root of mean variance (SDt)", "Átlagvariancia négyzetgyöke (Se együttes szórás)"));
}

// Writes a tab-separated header and one value row. EESS gets two decimals, the correlation-type
// measures three, and the HC range two, scaled by VarT when unstandardized.
void WriteRelocationMeasuresLine(run::Program& program, const ClusterVariables& variables,
                                 const RelocationMeasures& m, double eess, MeasuresLineForm form) {
    const bool standardized = variables.Standardized;
    const bool wardForm = form == MeasuresLineForm::WardHierarchy;
    const bool validationForm = form == MeasuresLineForm::Validation;
    const auto shown = [&](double hc) { return standardized ? hc : hc / variables.VarT; };
    std::string header = program.Text("EESS%\tPointbis\tXBmod\tSilCoef\t", "EESS%\tPontbisz\tXBmod\tSil.eh.\t") +
                         (standardized ? program.Text("HCmean", "HCátlag") : program.Text("HCmeanS", "HCátlagS")) +
                         "\tCLdelta\tGDI24\t";
    // The last column's label depends on the form and on standardization. Validation uses "HC
    // range" or "HCstan range" (in Hungarian "HCmin-HCmax" or "HCstan min_max"). Any
    // unstandardized non-validation form uses "HCstan min_max". A standardized Ward form uses "HC
    // min_max" in both languages. A standardized Statistics form uses "HC min_max" in English and
    // "min_max" in Hungarian.
    if (validationForm)
        header += standardized ? program.Text("HC range", "HCmin-HCmax") : program.Text("HCstan range", "HCstan min_max");
    else if (!standardized) header += "HCstan min_max";
    else header += wardForm ? "HC min_max" : program.Text("HC min_max", "min_max");
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(header);
    // HCmin and HCmax are joined by "-" only for standardized Ward or validation lines, and by "_"
    // otherwise. For example, a standardized Ward line with 0.12 and 0.50 ends "0.12-0.50".
    const std::string joint = (wardForm || validationForm) && standardized ? "-" : "_";
    out.Line(Fixed(eess, 2) + "\t" + Fixed(m.Pointbis, 3) + "\t" + PairMeasure(m, m.XBmod) + "\t" +
             Fixed(m.SilCoef, 3) + "\t" + Fixed(shown(m.HCmean), 3) + "\t" + Fixed(m.CLdelta, 3) + "\t" +
             PairMeasure(m, m.GDI24) + "\t" + Fixed(shown(m.HCmin), 2) + joint + Fixed(shown(m.HCmax), 2));
}

// Computes the measures before writing anything, because the per-cluster blocks and the closing
// part both read HC from them. The measures are returned so the caller can compare
// classifications.
RelocationMeasures WriteRelocationStatistics(run::Program& program, const RelocationReportContext& context,
                                             RelocationStatisticsMode mode, const ClusterTable& clusters,
                                             std::span<const int> clusterOf, double withinSS) {
    const ClusterVariables& variables = context.Cluster.Variables;
    const RelocationMeasures measures = ComputeRelocationMeasures(clusters, context.Cluster.Objects, clusterOf,
                                                                  variables, context.Spread, withinSS);
    StatisticsWriter writer(program, context, clusters, measures);
    writer.Title(mode);
    // The clusters of a starting clustering variable go by ascending code; the Ward hierarchy's
    // by number.
    const int K = static_cast<int>(clusters.size());
    // Starts from the identity order 1..K. A non-empty context.Order replaces it and is assumed to
    // list all K cluster numbers.
    std::vector<int> order(At(K));
    for (int i = 0; i < K; ++i) order[At(i)] = i + 1;
    // The Ward hierarchy's clusters come from fusion numbering rather than starting codes, so that
    // mode keeps the identity order even when a code order is present.
    if (mode != RelocationStatisticsMode::WardHierarchy && !context.Order.empty()) order = context.Order;
    for (int i = 1; i <= K; ++i) writer.Cluster(mode, i, order[At(i - 1)]);
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(program.Text("The Homogeneity Coefficient is the average of the pairwise distances within a cluster.",
                          "A homogenitási együttható a klaszterbeli páronkénti távolságok átlaga."));
    out.Line();
    // EESS is the percentage of the variables' total error sum of squares that this
    // classification's withinSS leaves explained.
    writer.Closing(mode, RelocationExplained(variables.TotalESS, withinSS), order);
    return measures;
}

}  // namespace tesmora::pattern
