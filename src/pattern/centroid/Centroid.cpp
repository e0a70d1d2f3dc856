/*
 * Compares the centroids of the X variables over the classes of one or two clustering variables.
 * RunCentroid reads the options and hands three CentroidRun steps to run::RunAnalysis. MoreColumns
 * records the X, 'Y' and first 'G' variables, Prepare loads the grouping coding into slot 1 and
 * drops a grouping variable with fewer than two groups, and AnalyseGroup reports on one
 * conditional group. Each group's cases are read afresh into data_ and the statistics. With a
 * grouping variable the clusters are compared between groups; otherwise centroid distance matrices
 * follow, plus a cross table and matching for two clustering variables.
 */
#include "pattern/centroid/Centroid.hpp"

#include <algorithm>
#include <cmath>

#include "pattern/PatternDialog.hpp"
#include "pattern/centroid/CentroidGroup.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/exacon/CellwiseReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// Holds the state shared by the three steps: Prepare relies on grouping_ set by MoreColumns, and
// AnalyseGroup relies on the names and the coding Prepare loads.
class CentroidRun {
public:
    // The options are kept as a constant copy for the whole run.
    CentroidRun(run::Program& program, CentroidOptions options) : program_(program), options_(options) {}

    // The extra columns come after the X variables, Y first and then grouping, which fixes where
    // ReadCompleteCases finds them in a case row; only the first variable marked 'G' is taken.
    std::vector<int> MoreColumns(const run::RunSelection& selection) {
        const table::TableState& table = program_.Table;
        xs_ = selection.Analysed;
        ys_ = run::VariablesWithRole(table, 'Y');
        const std::vector<int> grouping = run::VariablesWithRole(table, 'G');
        std::vector<int> more = ys_;
        if (!grouping.empty()) {
            grouping_ = grouping.front();
            more.push_back(grouping_);
        }
        return more;
    }

    // Without a grouping variable there is nothing to load. A failed coding load stops the run,
    // while a coding of 0 or 1 group is reported and the variable dropped by zeroing grouping_, so
    // the analysis goes on without it.
    bool Prepare(run::AnalysisRun&) {
        names_ = ReportShortNames(program_);
        if (grouping_ == 0) return true;
        if (!run::LoadCoding(program_, grouping_, 1)) return false;
        const int groups = Coding().GroupCount();
        if (groups >= 2) return true;
        run::ReportWriter& out = program_.Frame.OutText;
        out.Line(program_.Text("Grouping variable: ", "Csoportosító változó: ") + Name(grouping_));
        out.Line(groups == 0 ? program_.Text("No groups are assigned to this variable.",
                                             "Ehhez a változóhoz nincsenek csoportok hozzárendelve.")
                             : program_.Text("Less than two groups is assigned to this variable.",
                                             "Ehhez a változóhoz csak 1 csoport van hozzárendelve."));
        out.Line(program_.Text("Hence in the analysis this variable will be ignored.",
                               "Emiatt az elemzésbe ezt a változót nem vonjuk be."));
        out.Line();
        grouping_ = 0;
        return true;
    }

    // Returns false when the variable counts fail or the grouping has more groups than
    // CentroidGroupLimit. A group with too few or too many complete cases, zero total variance
    // without standardization, or too many clustering values is reported and skipped with true.
    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        if (!VariableCountsAcceptable()) return false;
        run::ReportWriter& out = program_.Frame.OutText;
        if (grouping_ > 0 && Coding().GroupCount() > CentroidGroupLimit) {
            out.Line(program_.Text("The grouping variable has more than 30 categories.",
                                   "A csoportosító változónak több, mint 30 különböző kategóriája van."));
            out.Line(program_.Text("No further analysis can be performed.", "Emiatt további elemzés nem végezhető."));
            return false;
        }
        ReadCompleteCases(run, group);
        WritePatternGroupHeader(program_, group, RelocationGroupHeader);
        WriteDescriptives();
        // N counts every complete case, including those past CentroidCaseLimit that were not
        // stored, so a large group is skipped here and never analysed on the stored part alone.
        if (data_.N < 3 || data_.N > CentroidCaseLimit) {
            const std::string n = std::to_string(data_.N);
            out.Line(program_.Text("Number of cases without missing values: N = ", "Az érvényes esetek száma: N = ") + n);
            if (data_.N < 3) {
                out.Line(program_.Text("Since N is less than 3, no analysis is performed.",
                                       "Mivel N kisebb, mint 3, nem végezhető elemzés."));
            } else {
                out.Line(program_.Text("Since N is too big (> 20000), no analysis is performed.",
                                       "Mivel N nagyobb, mint 20000, nem végezhető elemzés."));
            }
            return true;
        }
        // Without standardization the distances are read in units of the mean variance.
        if (!options_.Standardize && data_.Scale.VarT <= 0.0) {
            out.Line(program_.Text("Each variable has zero variance. No analysis is performed.",
                                   "Minden változó varianciája nulla. Elemzést most nem végzünk."));
            return true;
        }
        if (grouping_ > 0) WriteGroupDescriptives();
        // Too many clustering values ends the group's report right after the value listing.
        if (!ListClusteringValues()) return true;
        // With a grouping variable, each clustering variable is compared across the groups, and
        // the pairwise clustering comparison is not written.
        if (grouping_ > 0) {
            WriteGroupingFrequencies();
            for (std::size_t k = 0; k < data_.Clustering.size(); ++k)
                CompareGroupsByClusters(program_, options_, data_, k, Name(grouping_), Coding());
            return true;
        }
        CompareClusterings();
        return true;
    }

private:
    // Slot 1 is where Prepare loaded the grouping variable's coding.
    const table::CodingSlot& Coding() const { return program_.Table.CodingSlots[1]; }
    // Indexed by variable number, not by position in xs_ or ys_.
    const std::string& Name(int variable) const { return names_[static_cast<std::size_t>(variable)]; }

    // The checks that end the run.
    bool VariableCountsAcceptable() {
        run::ReportWriter& out = program_.Frame.OutText;
        // The checks run in order, and only the first failure is reported.
        if (xs_.empty()) {
            out.Line(program_.Text("No X variable is selected. No analysis will be performed.",
                                   "Nincs függő X változó kiválasztva, ezért nem végezhető elemzés."));
        } else if (static_cast<int>(xs_.size()) > CentroidXLimit) {
            out.Line(program_.Text("The number of X variables is greater than 100.",
                                   "A kiválasztott X változók száma nagyobb, mint 100, ezért nem végezhető elemzés."));
            // The Hungarian text already says no analysis follows, so the extra line is written
            // only in English; the same holds for the two-variable limit below.
            if (program_.Frame.UiEnglish) out.Line("No analysis will be performed.");
        } else if (ys_.empty()) {
            out.Line(program_.Text("No clustering variable has been selected. No analysis will be performed.",
                                   "Nincs klaszterváltozó kiválasztva, ezért nem végezhető elemzés."));
        } else if (ys_.size() > 2) {
            out.Line(program_.Text("More than two clustering variables have been selected.",
                                   "Több mint két klaszterváltozó lett kiválasztva, ezért nem végzünk elemzést."));
            if (program_.Frame.UiEnglish) out.Line("No analysis will be performed.");
        } else {
            return true;
        }
        return false;
    }

    // The complete cases: every clustering and X value present and, with a grouping variable, a
    // value of one of its groups. Cases beyond the case limit are counted only.
    void ReadCompleteCases(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        // Rebuilds data_ and every statistic from scratch, so nothing carries over from the
        // previous conditional group.
        const std::size_t nx = xs_.size(), ny = ys_.size();
        data_ = CentroidGroupData{};
        data_.XCount = static_cast<int>(nx);
        xStatistics_.assign(nx, RunningStatistics{});
        const int groups = grouping_ > 0 ? Coding().GroupCount() : 0;
        // Sized groups + 1 so group codes 1 to groups index directly; slot 0 is unused.
        groupStatistics_.assign(static_cast<std::size_t>(groups) + 1, std::vector<RunningStatistics>(nx));
        groupCounts_.assign(static_cast<std::size_t>(groups) + 1, 0);
        std::vector<std::vector<double>> clusteringValues(ny);
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            // Case row layout: index 0 unused, 1 to nx the X values, then ny clustering values,
            // then the grouping value; any missing X or clustering value drops the case.
            for (std::size_t v = 1; v <= nx + ny; ++v) {
                if (row.Missing[v] != 0) return;
            }
            int g = 0;
            if (grouping_ > 0) {
                const std::size_t at = nx + ny + 1;
                if (row.Missing[at] != 0) return;
                g = Coding().GroupOf(row.Values[at]);
                // A value that falls in no group drops the case as well.
                if (g < 1) return;
                ++groupCounts_[static_cast<std::size_t>(g)];
            }
            // Counting and statistics run before the case limit check, so N and the descriptives
            // cover every complete case, while only the first CentroidCaseLimit cases are stored.
            ++data_.N;
            for (std::size_t v = 0; v < nx; ++v) {
                xStatistics_[v].Add(row.Values[v + 1]);
                if (g > 0) groupStatistics_[static_cast<std::size_t>(g)][v].Add(row.Values[v + 1]);
            }
            if (data_.N > CentroidCaseLimit) return;
            // X is stored row by row, nx values per kept case, in the same case order as Group and
            // the clustering values.
            data_.X.insert(data_.X.end(), row.Values.begin() + 1, row.Values.begin() + 1 + static_cast<std::ptrdiff_t>(nx));
            for (std::size_t y = 0; y < ny; ++y) clusteringValues[y].push_back(row.Values[nx + 1 + y]);
            data_.Group.push_back(g);
        });
        for (std::size_t y = 0; y < ny; ++y) {
            ClusteringVariable variable;
            variable.Name = Name(ys_[y]);
            // The class codes index both Values and Counts, one code per stored case.
            variable.Classes = Classify(clusteringValues[y], HeldClusteringValues);
            variable.Counts.assign(variable.Classes.Values.size(), 0);
            for (const int code : variable.Classes.Codes) ++variable.Counts[static_cast<std::size_t>(code)];
            for (const double value : variable.Classes.Values) variable.ValueTexts.push_back(ValueText(program_, value));
            data_.Clustering.push_back(std::move(variable));
        }
        CentroidScale& scale = data_.Scale;
        scale.Standardize = options_.Standardize;
        double variances = 0.0;
        for (const RunningStatistics& s : xStatistics_) {
            scale.Mean.push_back(s.Mean);
            scale.Sd.push_back(s.Sd());
            variances += s.Sd() * s.Sd();
        }
        // VarT is the mean of the squared SDs: SDs of 1 and 3 give (1 + 9) / 2 = 5; with no X
        // variable it is 0.
        scale.VarT = nx > 0 ? variances / static_cast<double>(nx) : 0.0;
    }

    void WriteStatisticsCells(const RunningStatistics& s) {
        run::ReportWriter& out = program_.Frame.OutText;
        const bool english = program_.Frame.UiEnglish;
        FormatReportCell(out, 8, 8, s.Mean, 0, 1, english);
        FormatReportCell(out, 8, 8, s.Sd(), 0, 1, english);
        FormatReportCell(out, 8, 0, s.Min, 0, 1, english);
        FormatReportCell(out, 8, 0, s.Max, 0, 1, english);
    }

    // The report stops after the case count when N is below 3. Otherwise it states the scaling and
    // lists each X variable's statistics; without standardization it adds Mt, VarT and SDt.
    void WriteDescriptives() {
        run::ReportWriter& out = program_.Frame.OutText;
        const bool english = program_.Frame.UiEnglish;
        if (grouping_ > 0) out.Line(program_.Text("Grouping variable: ", "Csoportosító változó: ") + Name(grouping_));
        std::string clustering = ys_.size() == 1 ? program_.Text("Clustering variable: ", "Klaszterváltozó: ")
                                                 : program_.Text("Clustering variables: ", "Klaszterváltozók: ");
        for (const int y : ys_) clustering += " " + Name(y) + ";";
        out.Line(clustering);
        const std::string n = std::to_string(data_.N);
        if (english) {
            out.Line("Only complete cases are used in the analysis.");
            out.Line("Number of complete cases: N = " + n);
        } else {
            out.Line("Az összes kiválasztott változóra érvényes adattal rendelkező esetek száma: N = " + n);
            out.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
        }
        if (data_.N < 3) {
            out.Line(program_.Text("Since the number of complete cases is too small (< 3), the program stops",
                                   "Mivel N túl kicsi (< 3), a program megáll."));
            return;
        }
        out.Line(options_.Standardize ? program_.Text("Variables are standardized.", "Az elemzés során a változókat standardizáljuk.")
                                      : program_.Text("Variables are not standardized.",
                                                      "Az elemzés során a változókat nem standardizáljuk."));
        out.Line();
        out.Line(program_.Text("BASIC DESCRIPTIVE STATISTICS FOR THE X VARIABLES", "ALAPSTATISZTIKÁK A KIJELÖLT X VÁLTOZÓKRA"));
        out.Line(program_.Text("Index\tVariable      \tMean\tSD\tMin\tMax\tLong variable name",
                               "Index\tVáltozó      \tÁtlag\tSzórás\tMin\tMax\tHosszú változónév"));
        for (std::size_t v = 0; v < xs_.size(); ++v) {
            const int variable = xs_[v];
            out.Write(run::RightAligned(variable, 3));
            out.Cell(run::PadName(Name(variable)));
            WriteStatisticsCells(xStatistics_[v]);
            const std::string& longName = program_.Table.vnamlong[static_cast<std::size_t>(variable)];
            // A long name shorter than two characters is left out.
            if (table::Utf8Length(longName) >= 2) out.Cell(" " + longName);
            out.EndLine();
        }
        out.Line();
        if (options_.Standardize) return;
        double mt = 0.0;
        for (const double mean : data_.Scale.Mean) mt += mean;
        // xs_ is not empty here, since VariableCountsAcceptable ran first. Example: means 2 and 4
        // give Mt = 3, and VarT = 5 gives SDt ≈ 2.236.
        mt /= static_cast<double>(xs_.size());
        const double varT = data_.Scale.VarT;
        const double sdt = std::sqrt(varT);
        out.Line(ReportNumber(program_, mt, 3) + "\t" + program_.Text("Total mean of variables (Mt)", "Változók összátlaga (Mt)"));
        out.Line(ReportNumber(program_, varT, 5) + "\t" + program_.Text("Mean variance (VarT)", "Átlagvariancia (VarT)"));
        out.Line(ReportNumber(program_, sdt, 5) + "\t" +
                 program_.Text("Square root of mean variance (SDt)", "Átlagvariancia négyzetgyöke (Se)"));
        out.Line();
    }

    // The group name is cut to ShortLabelWidth characters by table::Utf8Prefix.
    std::string GroupLabel(int g) const { return table::Utf8Prefix(Coding().GroupName(g), table::ShortLabelWidth); }

    void WriteGroupDescriptives() {
        run::ReportWriter& out = program_.Frame.OutText;
        for (int g = 1; g <= Coding().GroupCount(); ++g) {
            const int n = groupCounts_[static_cast<std::size_t>(g)];
            // Groups with no complete case get no table.
            if (n == 0) continue;
            out.Line(program_.Text("BASIC DESCRIPTIVE STATISTICS FOR GROUP:  ", "LEÍRÓ ALAPSTATISZTIKÁK A KÖVETKEZŐ CSOPORTRA:  ") +
                     GroupLabel(g) + "  (n = " + std::to_string(n) + ")");
            out.Line(program_.Text("Index\tVariable\tMean\tSD\tMin\tMax", "Index\tVáltozó\tÁtlag\tSzórás\tMin\tMax"));
            for (std::size_t v = 0; v < xs_.size(); ++v) {
                out.Write(run::RightAligned(xs_[v], 3));
                out.Cell(Name(xs_[v]));
                WriteStatisticsCells(groupStatistics_[static_cast<std::size_t>(g)][v]);
                out.EndLine();
            }
            out.Line();
        }
    }

    // The listing of the clustering values; false when a variable has too many of them.
    bool ListClusteringValues() {
        run::ReportWriter& out = program_.Frame.OutText;
        const bool one = data_.Clustering.size() == 1;
        out.Line(one ? program_.Text("FREQUENCY DISTRIBUTION FOR THE CLUSTERING VARIABLE", "A KLASZTERVÁLTOZÓ GYAKORISÁGI ELOSZLÁSA")
                     : program_.Text("FREQUENCY DISTRIBUTIONS FOR THE TWO CLUSTERING VARIABLES",
                                     "A KÉT KLASZTERVÁLTOZÓ GYAKORISÁGI ELOSZLÁSA"));
        std::vector<ValueCounts> listing;
        bool tooMany = false;
        for (const ClusteringVariable& variable : data_.Clustering) {
            listing.push_back({variable.Name, variable.Classes.Values, variable.Counts});
            // Any clustering variable with more classes than ClusteringValueLimit stops the
            // analysis, but only after the full listing is written.
            tooMany = tooMany || static_cast<int>(variable.Counts.size()) > ClusteringValueLimit;
        }
        WriteFrequencyListing(program_, listing, data_.N, "Value", "Freq.");
        out.Line();
        if (!tooMany) return true;
        out.Line(one ? program_.Text("The clustering variable has more than 30 different values.",
                                     "A klaszterváltozónak több mint 30 különböző értéke van.")
                     : program_.Text("One or both clustering variables have more than 30 different values.",
                                     "Legalább egy klaszterváltozónak több mint 30 különböző értéke van."));
        out.Line(program_.Text("For this reason the program stops.", "Emiatt nem végezhető elemzés."));
        out.Line();
        return false;
    }

    // Writes one row per group of the coding, including groups without cases.
    void WriteGroupingFrequencies() {
        run::ReportWriter& out = program_.Frame.OutText;
        out.Line(program_.Text("FREQUENCY DISTRIBUTION FOR THE GROUPING VARIABLE", "A CSOPORTOSÍTÓ VÁLTOZÓ GYAKORISÁGI ELOSZLÁSA"));
        out.Line(Name(grouping_));
        out.Line(program_.Text("Value\tFreq.\t%", "Érték\tGyak.\t%"));
        for (int g = 1; g <= Coding().GroupCount(); ++g) {
            const int n = groupCounts_[static_cast<std::size_t>(g)];
            // Percentages are of the complete cases, so 15 of N = 60 gives 25.0; N is at least 3
            // here, so the division is defined.
            out.Line(GroupLabel(g) + "\t" + std::to_string(n) + "\t" + ReportNumber(program_, 100.0 * n / data_.N, 1));
        }
        out.Line();
    }

    // The centroids of each class of clustering variable k.
    std::vector<Centroid> Centroids(std::size_t k) const {
        const ClusteringVariable& variable = data_.Clustering[k];
        const std::size_t classes = variable.Counts.size();
        // One sum per class and X variable. Each stored case adds its X row to the sums of its
        // class, and MakeCentroid gets each sum with the class count and the scale.
        std::vector<std::vector<double>> sums(classes, std::vector<double>(static_cast<std::size_t>(data_.XCount), 0.0));
        for (std::size_t i = 0; i < variable.Classes.Codes.size(); ++i) {
            std::vector<double>& sum = sums[static_cast<std::size_t>(variable.Classes.Codes[i])];
            const double* x = data_.XOf(i);
            for (std::size_t v = 0; v < sum.size(); ++v) sum[v] += x[v];
        }
        std::vector<Centroid> centroids;
        for (std::size_t c = 0; c < classes; ++c) centroids.push_back(MakeCentroid(sums[c], variable.Counts[c], data_.Scale));
        return centroids;
    }

    // With two clustering variables the cross frequency table comes first, then each variable's
    // own centroid distances, then the cross distances and matching.
    void CompareClusterings() {
        run::ReportWriter& out = program_.Frame.OutText;
        std::vector<std::vector<Centroid>> centroids;
        // Centroids are computed once per clustering variable and reused by the within-variable
        // and the cross distance matrices.
        for (std::size_t k = 0; k < data_.Clustering.size(); ++k) centroids.push_back(Centroids(k));
        const bool two = data_.Clustering.size() == 2;
        if (two) {
            const ClusteringVariable& first = data_.Clustering[0];
            const ClusteringVariable& second = data_.Clustering[1];
            // Rows are the classes of the first clustering variable and columns those of the
            // second. Each stored case adds one to the cell of its class pair, and Total is called
            // after filling.
            TwoWayCounts cross(static_cast<int>(first.Counts.size()), static_cast<int>(second.Counts.size()));
            for (std::size_t i = 0; i < first.Classes.Codes.size(); ++i)
                ++cross.At(first.Classes.Codes[i], second.Classes.Codes[i]);
            cross.Total();
            out.Line(program_.Text("TWO-DIMENSIONAL FREQUENCY TABLE OF THE TWO CLUSTERING VARIABLES",
                                   "A KÉT KLASZTERVÁLTOZÓ KÉTDIMENZIÓS GYAKORISÁGI TÁBLÁZATA"));
            WriteBlockedTable(program_, CountTable(cross, first.Name, second.Name, first.ValueTexts, second.ValueTexts));
        }
        for (std::size_t k = 0; k < data_.Clustering.size(); ++k) {
            const ClusteringVariable& variable = data_.Clustering[k];
            out.Line(program_.Text("MATRIX OF PAIRWISE CENTROID DIFFERENCES --- Variable: ",
                                   "A CENTROIDOK PÁRONKÉNTI KÜLÖNBSÉGEINEK MÁTRIXA --- Változó: ") +
                     variable.Name);
            out.Line(options_.Standardize
                         ? program_.Text("(Average Squared Euclidean Distance for standardized variables)",
                                         "(A standardizált változók átlagos négyzetes eltérése klaszterpáronként)")
                         : program_.Text("(Average Squared Euclidean Distance for Zt-standardized variables)",
                                         "(A Zt-standardizált változók átlagos négyzetes eltérése klaszterpáronként)"));
            // The same centroids on both sides give the matrix over pairs of classes of one
            // variable.
            WriteDistanceMatrix(program_, std::nullopt, variable.Name, variable.ValueTexts, variable.ValueTexts,
                                Distances(centroids[k], centroids[k], data_.Scale));
        }
        if (!two) return;
        const ClusteringVariable& first = data_.Clustering[0];
        const ClusteringVariable& second = data_.Clustering[1];
        if (program_.Frame.UiEnglish) {
            out.Line("MATRIX OF PAIRWISE CENTROID DIFFERENCES");
            out.Line("of the values of the two clustering variables");
        } else {
            out.Line("A KÉT KLASZTERVÁLTOZÓ SZERINTI CENTROIDOK PÁRONKÉNTI KÜLÖNBSÉGEINEK MÁTRIXA");
        }
        out.Line(options_.Standardize ? program_.Text("(variables have been standardized)", "(A változókat standardizáltuk)")
                                      : program_.Text("(variables have been Zt-standardized)", "(A változókat Zt-standardizáltuk)"));
        // Distances between every class of the first variable and every class of the second feed
        // both the cross matrix and the matching section.
        const CentroidDistances cross = Distances(centroids[0], centroids[1], data_.Scale);
        WriteDistanceMatrix(program_, second.Name, first.Name, first.ValueTexts, second.ValueTexts, cross);
        MatchingLayout layout{"Matching", "Párok", first.Name, second.Name, second.Name, first.Name,
                              first.ValueTexts, second.ValueTexts};
        WriteMatchingSection(program_, options_, cross, layout);
    }

    run::Program& program_;
    const CentroidOptions options_;
    std::vector<int> xs_;
    std::vector<int> ys_;
    // 0 means no grouping variable, either because none was selected or because Prepare dropped
    // it.
    int grouping_ = 0;
    std::vector<std::string> names_;
    CentroidGroupData data_;
    // Statistics over all complete cases, one per X variable in xs_ order.
    std::vector<RunningStatistics> xStatistics_;
    std::vector<std::vector<RunningStatistics>> groupStatistics_;  // by group of the grouping variable
    // Complete cases per group code; slot 0 is unused.
    std::vector<int> groupCounts_;
};

}  // namespace

// Nothing runs when the options cannot be read. The step lambdas refer to the local centroid,
// which lives until run::RunAnalysis returns.
void RunCentroid(run::Program& program) {
    const std::optional<CentroidOptions> options = ReadCentroidOptions(program, program.Window<PatternDialog>());
    if (!options) return;
    CentroidRun centroid(program, *options);
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection& selection) { return centroid.MoreColumns(selection); };
    steps.Prepare = [&](run::AnalysisRun& run) { return centroid.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return centroid.AnalyseGroup(run, group);
    };
    run::RunAnalysis(program, CentroidCode, steps);
}

}  // namespace tesmora::pattern
