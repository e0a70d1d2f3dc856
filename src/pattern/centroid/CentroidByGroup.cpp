/*
 * Compares the groups of a grouping variable through the classes of one clustering variable. One
 * pass over the complete cases fills a groups-by-values count table and, for each cell, the sums
 * of the X variables. The counts feed the cellwise chi-square analysis and then act as the
 * divisors that turn each cell's sums into a centroid. It then prints, for each non-empty group,
 * the distances among its own class centroids. For the first groups taken two by two, it prints
 * the cross-group distance matrix and its matching section.
 */
#include <algorithm>

#include "pattern/centroid/CentroidGroup.hpp"
#include "pattern/exacon/CellwiseAnalysis.hpp"
#include "pattern/exacon/CellwiseReport.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "table/Coding.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// Only the caption differs: standardized centroids against raw ones scaled by VarT.
std::string DistanceScaleLine(const run::Program& program, bool standardized) {
    return standardized ? program.Text("(Average Squared Euclidean Distance for standardized variables)",
                                       "(A standardizált változók átlagos négyzetes eltérése klaszterpáronként)")
                        : program.Text("(Average Squared Euclidean Distance for Zt-standardized variables)",
                                       "(A Zt-standardizált változók átlagos négyzetes eltérése klaszterpáronként)");
}

}  // namespace

void CompareGroupsByClusters(run::Program& program, const CentroidOptions& options, const CentroidGroupData& data,
                             std::size_t k, const std::string& groupingName, const table::CodingSlot& grouping) {
    run::ReportWriter& out = program.Frame.OutText;
    const ClusteringVariable& variable = data.Clustering[k];
    out.Line();
    out.Line(program.Text("RESULTS FOR CLUSTERING VARIABLE: " + variable.Name,
                          table::HunArticleName(variable.Name, 'A') + " KLASZTERVÁLTOZÓRA VONATKOZÓ EREDMÉNYEK"));
    out.Line();

    const int groups = grouping.GroupCount();
    const int values = static_cast<int>(variable.Counts.size());
    const std::size_t nx = static_cast<std::size_t>(data.XCount);
    TwoWayCounts table(groups, values);
    // The X sums of each cell, group by group and value by value.
    std::vector<std::vector<double>> sums(static_cast<std::size_t>(groups * values), std::vector<double>(nx, 0.0));
    for (std::size_t i = 0; i < variable.Classes.Codes.size(); ++i) {
        // Group numbers are 1-based, so they are shifted to 0-based rows. Class codes are used as
        // 0-based columns directly. Both must lie within the table, or At and the sums index out
        // of range.
        const int g = data.Group[i] - 1, c = variable.Classes.Codes[i];
        ++table.At(g, c);
        std::vector<double>& sum = sums[static_cast<std::size_t>(g * values + c)];
        const double* x = data.XOf(i);
        for (std::size_t v = 0; v < nx; ++v) sum[v] += x[v];
    }
    // Runs after the tally so the totals cover every case; RowTotal below depends on them.
    table.Total();

    std::vector<std::string> labels;
    // GroupName takes 1-based group numbers. Labels are cut to ShortLabelWidth in UTF-8 so a
    // multibyte character is not split.
    for (int g = 1; g <= groups; ++g) labels.push_back(table::Utf8Prefix(grouping.GroupName(g), table::ShortLabelWidth));
    // A group row prints in a block of columns first..last only if it has a case there, which
    // hides empty rows block by block.
    const auto rowShown = [&table](int g, int first, int last) {
        for (int c = first; c <= last; ++c) {
            if (table.At(g, c) > 0) return true;
        }
        return false;
    };
    out.Line(program.Text("TWO-DIMENSIONAL FREQUENCY TABLE of the grouping and the clustering variable",
                          "A CSOPORTOSÍTÓ ÉS A KLASZTERVÁLTOZÓ kétdimenziós gyakorisági táblázata"));
    BlockedTable counts = CountTable(table, groupingName, variable.Name, labels, variable.ValueTexts);
    counts.RowShown = rowShown;
    WriteBlockedTable(program, counts);

    const CellwiseResults results = AnalyseCells(table);
    WriteChiSquareLines(program, results);
    // The cellwise tables and the T/A pattern appear only when at least one cell departs
    // significantly.
    if (results.SignificantCells > 0) {
        out.Line();
        const CellwiseLayout layout{groupingName, variable.Name, labels, variable.ValueTexts, rowShown};
        WriteCellwiseSection(program, table, results, layout);
        WriteDeparturePattern(program, table, results, layout, DepartureRule::Uncorrected);
        out.Line(program.Text("T: the observed cell frequency is siginificantly greater than the expected (p < 0.05)",
                              "T: a megfigyelt cellagyakoriság szignifikánsan nagyobb, mint a várt gyakoriság (p < 0,05)"));
        out.Line(program.Text("A: the observed cell frequency is siginificantly smaller than the expected (p < 0.05)",
                              "A: a megfigyelt cellagyakoriság szignifikánsan kisebb, mint a várt gyakoriság (p < 0,05)"));
    }

    // The centroids of the values within each group; a value absent from a group has none.
    std::vector<std::vector<Centroid>> centroids(static_cast<std::size_t>(groups));
    for (int g = 0; g < groups; ++g) {
        for (int c = 0; c < values; ++c)
            centroids[static_cast<std::size_t>(g)].push_back(
                MakeCentroid(sums[static_cast<std::size_t>(g * values + c)], table.At(g, c), data.Scale));
    }
    out.Line();
    for (int g = 0; g < groups; ++g) {
        // A group with no cases at all gets no matrix.
        if (table.RowTotal(g) == 0) continue;
        out.Line(program.Text("MATRIX OF PAIRWISE CENTROID DIFFERENCES--- Group: ",
                              "A CENTROIDOK PÁRONKÉNTI KÜLÖNBSÉGEINEK MÁTRIXA--- Csoport: ") +
                 labels[static_cast<std::size_t>(g)]);
        out.Line(DistanceScaleLine(program, options.Standardize));
        const std::vector<Centroid>& own = centroids[static_cast<std::size_t>(g)];
        WriteDistanceMatrix(program, std::nullopt, variable.Name, variable.ValueTexts, variable.ValueTexts,
                            Distances(own, own, data.Scale));
    }

    // Only the first min(5, groups) groups are paired. With 7 groups the pairs are formed among
    // groups 1 to 5, and u < v gives each of the 10 pairs once.
    const int compared = std::min(ComparedGroupPairsOf, groups);
    for (int u = 0; u < compared; ++u) {
        for (int v = u + 1; v < compared; ++v) {
            // A pair is skipped when either group is empty, since every distance would be missing.
            if (table.RowTotal(u) == 0 || table.RowTotal(v) == 0) continue;
            const std::string& rowLabel = labels[static_cast<std::size_t>(u)];
            const std::string& columnLabel = labels[static_cast<std::size_t>(v)];
            out.Line(program.Text("MATRIX OF PAIRWISE CENTROID DIFFERENCES", "A CENTROIDOK PÁRONKÉNTI KÜLÖNBSÉGEINEK MÁTRIXA"));
            out.Line(program.Text("Rows: values of the clustering variable in group:  ",
                                  "Sorok: a klaszterváltozó értékei a következő csoportban:  ") +
                     rowLabel);
            out.Line(program.Text("Columns: values of the clustering variable in group:  ",
                                  "Oszlopok: a klaszterváltozó értékei a következő csoportban:  ") +
                     columnLabel);
            out.Line(options.Standardize ? program.Text("(Variables have been z-standardized)",
                                                        "(A z-standardizált változók átlagos négyzetes eltérése)")
                                         : program.Text("(Variables have been Zt-standardized)",
                                                        "(A Zt-standardizált változók átlagos négyzetes eltérése)"));
            // Rows are the classes as found in group u and columns the same classes in group v.
            // The diagonal therefore compares one class across the two groups.
            const CentroidDistances distances =
                Distances(centroids[static_cast<std::size_t>(u)], centroids[static_cast<std::size_t>(v)], data.Scale);
            WriteDistanceMatrix(program, std::nullopt, variable.Name, variable.ValueTexts, variable.ValueTexts, distances);
            const MatchingLayout layout{"Combination", "Összepárosítás", rowLabel, columnLabel, std::nullopt,
                                        variable.Name, variable.ValueTexts, variable.ValueTexts};
            WriteMatchingSection(program, options, distances, layout);
        }
    }
}

}  // namespace tesmora::pattern
