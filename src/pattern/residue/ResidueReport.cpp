/*
 * Writes one group's residue report from a ResidueGroupResult: the options, a table of the
 * selected variables, the mean variance, optionally the ten-band zone strings and the
 * complete-case count. Only when the search ran does it add the distribution of k-th neighbour
 * distances, the residual count and the residual cases with their neighbours. ResidueReport holds
 * references to the program, options, variables and group result and only reads them. Two free
 * functions write the refusals for too many variables and for an unacceptable N, and
 * WriteResidueReport builds and runs the report for a group.
 */
#include "pattern/residue/ResidueReport.hpp"

#include <cmath>

#include "pattern/common/PatternReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/NumberCell.hpp"
#include "table/HungarianText.hpp"
#include "table/TableState.hpp"

namespace tesmora::pattern {

namespace {

// Distances and remaining percentages below this count as zero.
constexpr double kZero = 1e-8;
// Width given to FormatReportCell for the mean, SD, minimum and maximum cells.
constexpr int kCellWidth = 8;

using stats::Fixed;

class ResidueReport {
public:
    ResidueReport(run::Program& program, const ResidueOptions& options, const ResidueVariables& variables,
                  const ResidueGroupResult& group)
        : program_(program), out_(program.Frame.OutText), options_(options), variables_(variables), group_(group) {}

    // The sections up to the N lines appear for every group that reaches here, refused ones
    // included; only a searched group gets the distribution and residual sections.
    void Write() {
        WriteOptions();
        WriteVariableTable();
        WriteMeanVariance();
        if (options_.Zones && group_.ZonesAllowed) WriteZones();
        if (program_.Frame.UiEnglish) {
            out_.Line("Number of listwise complete cases: N = " + run::RightAligned(group_.N, 5));
            out_.Line("Only listwise complete cases are used in the analysis");
        } else {
            out_.Line("A minden kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " +
                      std::to_string(group_.N));
            out_.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
        }
        if (group_.N == 0) {
            out_.Line(program_.Text("Since N = 0 program stops.", "Mivel N = 0, a program megáll."));
            return;
        }
        // Searched is false when N was refused or no variable had spread, so such groups end here.
        if (!group_.Searched) return;
        WriteDistribution();
        WriteResidualCount();
        if (group_.Nresid > 0) WriteResidualCases();
    }

private:
    bool Pearson() const { return options_.Distance == DistanceType::Pearson; }
    int V() const { return static_cast<int>(variables_.Columns.size()); }
    double Weight(int v) const { return program_.Table.varsuly[static_cast<std::size_t>(v) + 1]; }
    double Sd(int v) const { return group_.Sd[static_cast<std::size_t>(v)]; }
    const RunningStatistics& Values(int v) const { return group_.Values[static_cast<std::size_t>(v)]; }

    // The mean of the variables' variances: SDs 1 and 3 give (1 + 9) / 2 = 5.
    double VarT() const {
        double sum = 0;
        for (int v = 0; v < V(); ++v) sum += Sd(v) * Sd(v);
        return sum / V();
    }

    void WriteOptions() {
        std::string name;
        DistanceTypeName(static_cast<int>(options_.Distance), name, program_.Frame.UiEnglish, DistanceNames::Residue);
        out_.Line(program_.Text("Distance measure: ", "Távolságmérték: ") + name);
        out_.Line(options_.Standardize
                      ? program_.Text("In identifying outliers variables are standardized.", "A változókat standardizáljuk.")
                      : program_.Text("Variables are not standardized.", "A változókat nem standardizáljuk."));
        // Shown only when standardizing and some cases are incomplete, since only then do the
        // all-valid-value statistics differ from those of the complete cases.
        if (options_.Standardize && group_.N < group_.Size) {
            out_.Line(program_.Text("In standardizing data casewise mean and SD values are used.",
                                    "A standardizálást változónként az összes érvényes esetre kiszámított átlag és "
                                    "szórás segítségével végezzük."));
        }
        out_.Line(program_.Text("Threshold for being considered as outlier (extreme case): ",
                                "Extremitás távolságküszöbe: ") +
                  Fixed(options_.Threshold, 2));
        out_.Line(program_.Text("Minimal number of similar neighbors required for being considered as not outlier: ",
                                "A bennmaradáshoz minimálisan szükséges küszöbön belüli szomszédok száma: ") +
                  std::to_string(options_.Twins));
        out_.Line();
    }

    void WriteVariableTable() {
        const bool english = program_.Frame.UiEnglish;
        out_.Line(program_.Text("Index\tVariable       \tWeight\tN_used\tMean\tSD\tMin\tMax\tMissing",
                                "Index\tVáltozó      \tSúly\tEsetek\tÁtlag\tSzórás\tMin\tMax\tHiányzó"));
        for (int v = 0; v < V(); ++v) {
            const RunningStatistics& values = Values(v);
            out_.Write(run::RightAligned(variables_.Columns[static_cast<std::size_t>(v)], 3));
            out_.Cell(run::PadName(variables_.Name(v)));
            // A variable without spread shows weight 0, whatever weight is stored for it.
            out_.Cell(Sd(v) <= 0.0 ? std::string("0") : Fixed(Weight(v), 2));
            out_.Cell(std::to_string(values.N));
            // A variable with no valid value leaves its statistic and missing cells empty.
            if (values.N >= 1) {
                const auto cell = [&](int decimals, double x) {
                    // The description's cell rules are the residue analysis's for decimals 0 and 8.
                    FormatReportCell(out_, kCellWidth, decimals, x, 1, 1, english, CellRules::Describe);
                };
                cell(8, values.Mean);
                cell(8, Sd(v));
                cell(0, values.Min);
                cell(0, values.Max);
                // The group's cases less those with a valid value of this variable.
                out_.Cell(std::to_string(group_.Size - values.N));
            }
            out_.EndLine();
        }
    }

    void WriteMeanVariance() {
        if (!options_.Standardize) {
            out_.Line();
            out_.Line(program_.Text("Mean variance (VarT) = ", "Átlagvariancia (VarT) = ") + Fixed(VarT(), 5));
        }
        out_.Line();
    }

    void WriteZones() {
        if (program_.Frame.UiEnglish) {
            out_.Line("You can define 10 groups for each of the selected X variables if you copy the group specification");
            out_.Line("informations below and paste them to the appropriate group cells in the Variables sheet.");
            out_.Line("It may be interesting to run 2way ANOVA on the new density variables with these grouping factors.");
        } else {
            out_.Line("Az alábbi csoportdefiniáló jelsorozatok segítségével minden kiválasztott X változóra definiálhat");
            out_.Line("10 övezetet, ha ezeket bemásolja a Változók munkaablakban az X változók csoportdefiniáló cellájába.");
            out_.Line("Érdekes lehet ezekkel a csoportosító változókkal kétszempontos VA-t futtatni az új sűrűségváltozókon.");
        }
        out_.Line();
        out_.Line(program_.Text("Index\tVariable\tGroup definer string with 10 categories",
                                "Index\tVáltozó\tCsoportdefiniáló karaktersorozat 10 övezetre bontással"));
        for (int v = 0; v < V(); ++v) {
            out_.Write(run::RightAligned(variables_.Columns[static_cast<std::size_t>(v)], 3));
            out_.Cell(variables_.Name(v));
            // Zone strings are written only for a variable with valid values and SD above 0.001.
            if (Values(v).N >= 1 && Sd(v) > 0.001)
                out_.Cell(ZoneString(ZoneBounds(Values(v), Sd(v)), program_.Frame.DecimalSep));
            out_.EndLine();
        }
        out_.Line();
    }

    std::string DistanceText(double d) const {
        // An empty slot's distance prints as "."; Pearson distances print as 1 - d, and other
        // distances get three decimals, or none below kZero or from 100 up, so 250.4 prints as
        // "250".
        if (!(d < NoNeighbourDistance)) return ".";
        if (Pearson()) return Fixed(1.0 - d, 3);
        return Fixed(d, d < kZero || d >= 100 ? 0 : 3);
    }

    void WriteDistribution() {
        const int k = options_.Twins;
        out_.Line();
        if (program_.Frame.UiEnglish) {
            // Twins is 1..5, so these suffixes cover every value.
            const char* suffix = k == 1 ? "st" : k == 2 ? "nd" : k == 3 ? "rd" : "th";
            out_.Line("Distribution of distances from " + std::to_string(k) + suffix + " nearest neighbor");
        } else {
            out_.Line(table::HunArticleName(std::to_string(k), 'A') +
                      ". legközelebbi szomszédtól való távolság gyakorisági eloszlása");
        }
        out_.Line();
        out_.Line(Pearson() ? program_.Text("r\tFreq.\t%\tCum%\t100-Cum%", "r\tGyak.\t%\tKum%\t100-Kum%")
                            : program_.Text("Distance\tFreq.\t%\tCum%\t100-Cum%", "Távolság\tGyak.\t%\tKum%\t100-Kum%"));
        double cumulative = 0;
        for (const DistanceRow& row : group_.Distribution) {
            // Percentages are of N; rest is clamped so rounding cannot leave a tiny value after
            // the last row: a cumulative of 100.0000000001 gives a rest near -1e-10, printed as 0.
            const double percent = 100.0 * row.Count / group_.N;
            cumulative += percent;
            double rest = 100.0 - cumulative;
            if (rest < kZero) rest = 0;
            out_.Line(DistanceText(row.Value) + "\t" + std::to_string(row.Count) + "\t" + Fixed(percent, 1) + "\t" +
                      Fixed(cumulative, 1) + "\t" + Fixed(rest, 1));
        }
        out_.Line(program_.Text("Total\t", "Összesen\t") + std::to_string(group_.N));
        out_.Line();
    }

    void WriteResidualCount() {
        const std::string threshold = Fixed(options_.Threshold, 3);
        const std::string nresid = std::to_string(group_.Nresid);
        // Suggested only for unstandardized variables: 0.7 times VarT, so VarT 5 gives 3.500.
        const std::string alternative = Fixed(0.7 * VarT(), 3);
        if (program_.Frame.UiEnglish) {
            out_.Line("Number of residual cases for the specified threshold value (= " + threshold + "): Nresid = " + nresid);
            if (!options_.Standardize) {
                out_.Line("*** As variables are not standardized, a reasonable alternative threshold may be d = 0.7*VarT = " +
                          alternative);
            }
        } else {
            out_.Line("A megadott küszöb (" + threshold + ") szerinti reziduális (kilógó) esetek száma: Nrezid = " + nresid);
            if (!options_.Standardize) {
                out_.Line("*** Az extremitás javasolt beállítandó küszöbértéke (a változókat nem standardizáltuk): "
                          "d = 0,7*VarT = " +
                          alternative);
            }
        }
        out_.Line();
    }

    void WriteResidualCases() {
        // Header pairs: five when N > 5, four otherwise, matching at most N - 1 neighbours for a
        // group of five.
        const int pairs = group_.N > 5 ? 5 : 4;
        std::string head, subhead;
        if (program_.Frame.UiEnglish) {
            out_.Line("Distances of residual cases from 5 nearest neighbors (NNs)");
            head = "Case";
            subhead = "index";
        } else {
            out_.Line("A reziduális esetek távolsága az 5 Legközelebbi Szomszédtól (LSz)");
            out_.Line();
            head = "Eset-";
            subhead = "sorszám";
        }
        for (int p = 1; p <= pairs; ++p) {
            head += (p > 1 ? "\t\t" : "\t") + program_.Text("NN_", "LSz_") + std::to_string(p);
            subhead += program_.Text("\tDistance\tCase", "\tTávolság\tEset");
        }
        out_.Line(head);
        out_.Line(subhead);
        for (const ResidualCase& residual : group_.Residuals) {
            std::string line = std::to_string(residual.Row);
            // Each kept neighbour adds its distance and its table row; Pearson as 1 - d with three
            // decimals, other types with two.
            for (const auto& [distance, row] : residual.Neighbours) {
                line += "\t" + (Pearson() ? Fixed(1.0 - distance, 3) : Fixed(distance, 2)) + "\t" + std::to_string(row);
            }
            out_.Line(line);
        }
    }

    run::Program& program_;
    run::ReportWriter& out_;
    const ResidueOptions& options_;
    const ResidueVariables& variables_;
    const ResidueGroupResult& group_;
};

}  // namespace

// States V and the limit it exceeds; the caller skips the group's analysis after this.
void WriteResidueVariableLimit(run::Program& program, int variables, int limit) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string v = std::to_string(variables);
    const std::string l = std::to_string(limit);
    out.Line(program.Text("Number of selected variables: V = " + v, "A kiválasztott változók száma: V = " + v));
    out.Line(program.Text("Since V is greater than " + l + ", no analysis is performed.",
                          "Mivel V nagyobb mint " + l + ", elemzést most nem végzünk."));
}

// The upper limit is checked first; a refusal writes N and the reason and returns false (N = 20001
// against 20000 is refused), while an N within both limits writes nothing.
bool CompleteCasesAcceptable(run::Program& program, int N, int most, int fewest) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::string n = std::to_string(N);
    const auto refuse = [&](const std::string& english, const std::string& hungarian) {
        out.Line(program.Text("Number of cases without missing values: N = " + n, "Az érvényes esetek száma: N = " + n));
        out.Line(program.Text(english, hungarian));
        return false;
    };
    if (N > most) {
        const std::string limit = std::to_string(most);
        return refuse("Since N is greater than " + limit + ", no analysis is performed.",
                      "Mivel N nagyobb, mint " + limit + ", nem végezhető elemzés.");
    }
    if (N < fewest) {
        const std::string limit = std::to_string(fewest);
        return refuse("Since N is less than " + limit + ", no analysis is performed.",
                      "Mivel N kisebb, mint " + limit + ", nem végezhető elemzés.");
    }
    return true;
}

void WriteResidueReport(run::Program& program, const ResidueOptions& options, const ResidueVariables& variables,
                        const ResidueGroupResult& group) {
    ResidueReport(program, options, variables, group).Write();
}

}  // namespace tesmora::pattern
