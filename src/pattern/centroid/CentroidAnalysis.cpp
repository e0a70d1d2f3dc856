/*
 * Reads the centroid page's options, builds centroids from per-class sums and compares them by
 * average squared Euclidean distance (ASED). Distances lays out one optional distance per pair of
 * row and column centroids, with none where a class has no cases. SortedMatchings flattens that
 * matrix into pairs ordered by distance, and the two writers print the matrix and the matching
 * section. The same CentroidScale decides whether MakeCentroid standardizes and whether
 * CentroidDistance divides by VarT, so centroids and their distances should come from one scale.
 */
#include "pattern/centroid/CentroidAnalysis.hpp"

#include <algorithm>
#include <cmath>

#include "pattern/PatternDialog.hpp"
#include "pattern/exacon/CellwiseReport.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/SwitchWords.hpp"
#include "stats/Negligible.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

std::optional<CentroidOptions> ReadCentroidOptions(run::Program& program, const PatternDialog& dialog) {
    CentroidOptions options;
    options.Standardize = run::SwitchIsOn(dialog.centroidStandardize.Caption);
    // A blank box yields the given default. Otherwise the empty optional from
    // run::ReadDialogNumber passes up, and the whole read returns nothing.
    const auto threshold = [&](const ui::Edit& edit, double empty) -> std::optional<double> {
        const std::string text = table::TrimBlanksNuls(edit.Text);
        if (text.empty()) return empty;
        return run::ReadDialogNumber(program, text);
    };
    // These defaults equal the struct's defaults, so a blank box changes nothing.
    const std::optional<double> similar = threshold(dialog.similarityLimit, 0.05);
    if (!similar) return std::nullopt;
    const std::optional<double> dissimilar = threshold(dialog.dissimilarityLimit, 0.50);
    if (!dissimilar) return std::nullopt;
    options.SimilarBelow = *similar;
    options.DissimilarAbove = *dissimilar;
    return options;
}

// Welford's update keeps the mean and sum of squares without storing values. Example: add 2 then
// 4; after 2, Mean=2 and SumOfSquares=0; after 4, old=2, Mean=3, SumOfSquares += (4-2)*(4-3) = 2,
// so Sd gives sqrt(2/1) ≈ 1.414.
void RunningStatistics::Add(double x) {
    ++N;
    const double old = Mean;
    Mean += (x - Mean) / N;
    SumOfSquares += (x - old) * (x - Mean);
    // The extremes start from the first value, whatever the values' size.
    Min = N == 1 ? x : std::min(Min, x);
    Max = N == 1 ? x : std::max(Max, x);
}

double RunningStatistics::Sd() const {
    // Fewer than two values, or a spread that stats::WithoutSpread reports, gives 0. Otherwise
    // this is the sample SD with divisor N-1.
    if (N < 2 || stats::WithoutSpread(SumOfSquares, Mean, N)) return 0.0;
    return std::sqrt(SumOfSquares / (N - 1));
}

Centroid MakeCentroid(const std::vector<double>& sums, int count, const CentroidScale& scale) {
    // An empty class gets no centroid rather than a division by zero; its distances later print as
    // ".".
    if (count == 0) return std::nullopt;
    std::vector<double> centroid(sums.size());
    for (std::size_t v = 0; v < sums.size(); ++v) {
        centroid[v] = sums[v] / count;
        // Example: sums {10, 6} over count 2 give means {5, 3}. With Mean {4, 3} and Sd {2, 0} the
        // result is {0.5, 3}, because the zero-SD variable keeps its raw mean.
        if (scale.Standardize && scale.Sd[v] > 0.0) centroid[v] = (centroid[v] - scale.Mean[v]) / scale.Sd[v];
    }
    return centroid;
}

std::optional<double> CentroidDistance(const Centroid& a, const Centroid& b, const CentroidScale& scale) {
    if (!a || !b) return std::nullopt;
    double sum = 0.0;
    // The length comes from a, so b must hold as many variables.
    for (std::size_t v = 0; v < a->size(); ++v) sum += ((*a)[v] - (*b)[v]) * ((*a)[v] - (*b)[v]);
    const double ased = sum / static_cast<double>(a->size());
    // Example: a={1,2}, b={3,2} give sum 4 and ASED 2. Unstandardized with VarT=4, this returns
    // 0.5.
    return scale.Standardize ? ased : ased / scale.VarT;
}

CentroidDistances Distances(const std::vector<Centroid>& rows, const std::vector<Centroid>& columns,
                         const CentroidScale& scale) {
    CentroidDistances distances(rows.size(), std::vector<std::optional<double>>(columns.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < columns.size(); ++j) distances[i][j] = CentroidDistance(rows[i], columns[j], scale);
    }
    return distances;
}

std::vector<Matching> SortedMatchings(const CentroidDistances& distances) {
    std::vector<Matching> matchings;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        for (std::size_t j = 0; j < distances[i].size(); ++j) {
            // Pairs without a distance are left out, so the list may be shorter than rows times
            // columns.
            if (distances[i][j]) matchings.push_back({*distances[i][j], static_cast<int>(i), static_cast<int>(j)});
        }
    }
    // stable_sort keeps equal distances in the row-then-column order they were pushed in.
    std::stable_sort(matchings.begin(), matchings.end(),
                     [](const Matching& a, const Matching& b) { return a.Distance < b.Distance; });
    return matchings;
}

void WriteDistanceMatrix(run::Program& program, const std::optional<std::string>& columnCaption,
                         const std::string& rowCaption, const std::vector<std::string>& rowLabels,
                         const std::vector<std::string>& columnLabels, const CentroidDistances& distances) {
    BlockedTable matrix;
    matrix.ColumnCaption = columnCaption;
    matrix.RowCaption = rowCaption;
    matrix.RowLabels = rowLabels;
    matrix.ColumnLabels = columnLabels;
    matrix.Cell = [&](int i, int j) {
        const std::optional<double>& d = distances[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        return d ? ReportNumber(program, *d, 3) : std::string(".");
    };
    WriteBlockedTable(program, matrix);
}

void WriteMatchingSection(run::Program& program, const CentroidOptions& options, const CentroidDistances& distances,
                          const MatchingLayout& layout) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("PAIRWISE CENTROID MATCHINGS IN INCREASING ORDER",
                          "AZ ÖSSZEPÁROSÍTOTT CENTROIDOK a távolságuk szerint növekvő sorrendben"));
    out.Line("\t" + program.Text(layout.EnglishWord, layout.HungarianWord) + "\t\t" +
             program.Text("Average Squared", "Átlagos négyzetes"));
    out.Line("Index\t" + layout.RowHeader + "\t" + layout.ColumnHeader + "\t" +
             program.Text("Euclidean Distance", "eltérés"));
    const std::vector<Matching> matchings = SortedMatchings(distances);
    double sum = 0.0;
    for (std::size_t k = 0; k < matchings.size(); ++k) {
        const Matching& m = matchings[k];
        sum += m.Distance;
        out.Line(std::to_string(k + 1) + "\t" + layout.RowLabels[static_cast<std::size_t>(m.Row)] + "\t" +
                 layout.ColumnLabels[static_cast<std::size_t>(m.Column)] + "\t" + ReportNumber(program, m.Distance, 3));
    }
    // With no matched pair the mean prints as 0 instead of dividing by zero.
    const double mean = matchings.empty() ? 0.0 : sum / static_cast<double>(matchings.size());
    out.Line("\t\t" + program.Text("Mean:", "Átlag:") + "\t" + ReportNumber(program, mean, 3));
    out.Line();
    out.Line(program.Text("Upper threshold of similarity: ", "A hasonlóság felső küszöbe: ") +
             ReportNumber(program, options.SimilarBelow, 2));
    out.Line(program.Text("Lower threshold of dissimilarity: ", "A különbözőség alsó küszöbe: ") +
             ReportNumber(program, options.DissimilarAbove, 2));
    out.Line();
    out.Line(program.Text("PATTERN OF GROUP SIMILARITIES (S = Similar, D = Dissimilar)",
                          "A CSOPORTHASONLÓSÁGOK MINTÁZATA (H = Hasonló, K = Különböző)"));
    BlockedTable pattern;
    pattern.ColumnCaption = layout.PatternColumnCaption;
    pattern.RowCaption = layout.PatternRowCaption;
    pattern.RowLabels = layout.RowLabels;
    pattern.ColumnLabels = layout.ColumnLabels;
    // Comparisons are strict. With the defaults, 0.03 gives S, exactly 0.05 gives ".", 0.50 gives
    // "." and 0.6 gives D. A missing distance leaves the cell blank, unlike the "." of the
    // distance matrix.
    pattern.Cell = [&](int i, int j) -> std::string {
        const std::optional<double>& d = distances[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        if (!d) return "";
        if (*d < options.SimilarBelow) return program.Text("S", "H");
        if (*d > options.DissimilarAbove) return program.Text("D", "K");
        return ".";
    };
    WriteBlockedTable(program, pattern);
}

}  // namespace tesmora::pattern
