/*
 * Builds the report block of all pairwise studentized-range comparisons. StudentizedRangePairs
 * computes q and df for each pair of usable groups, TukeySigMark marks q from the critical tables,
 * and TukeyKramerLines sets labels, values and marks several to a line under a heading in English
 * or Hungarian. TukeyKramerComparisons writes these lines into a ReportWriter, ending the current
 * line in place of the block's leading empty one. Games–Howell differs in each pair's variance and
 * degrees of freedom, and in a wider cell that also shows k and df.
 */
#include "stats/TukeyKramer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "stats/CriticalValues.hpp"
#include "stats/Negligible.hpp"

namespace tesmora::stats {

namespace {

// The q reported for a pair whose variance is negligible against the squared largest mean
// magnitude.
constexpr double VanishedVarianceQ = 99;

// A group needs two cases for a standard deviation.
bool Usable(const GroupSummary& group) { return group.Count >= 2; }

std::string TwoDecimals(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

// A report cell: the text cut to 20 characters, right-aligned in its field.
std::string Cell(const std::string& text, std::size_t width) {
    const std::string cut = text.substr(0, 20);
    // A text longer than the width gets no padding. " T12= 3.45" (10 characters) in a 13-wide cell
    // gets three leading spaces.
    return std::string(width > cut.size() ? width - cut.size() : 0, ' ') + cut;
}

std::string TukeyKramerHeading(MeanKind kind, int k, int df, bool uiEnglish) {
    const std::string ks = std::to_string(k);
    const std::string dfs = std::to_string(df);
    switch (kind) {
        case MeanKind::TrimmedMeans:
            return (uiEnglish ? "Tukey-Kramer pairwise comparison of trimmed means (k = "
                              : "Trimmelt átlagok Tukey-Kramer-féle páronkénti összehasonlítása (k = ") +
                   ks + ", df = " + dfs + "):";
        case MeanKind::RankMeans:
            return (uiEnglish ? "Tukey-Kramer pairwise comparison of rankmeans (k = "
                              : "Rangátlagok Tukey-Kramer-féle páronkénti összehasonlítása  (k = ") +
                   ks + ", df = " + dfs + "):";
        case MeanKind::AdjustedMeans:
            if (uiEnglish) return "Tukey-Kramer pairwise comparison of adjusted means (k=" + ks + ", df=" + dfs + "):";
            return "Korrigált átlagok Tukey-Kramer-féle páronkénti összehasonlítása (k = " + ks + ", df=" + dfs + "):";
        case MeanKind::Means:
            // Plain means leave the switch for the general heading below.
            break;
    }
    return (uiEnglish ? "Tukey-Kramer pairwise comparison of means (k = "
                      : "Átlagok Tukey-Kramer-féle páronkénti összehasonlítása (k = ") +
           ks + ", df = " + dfs + "):";
}

std::string GamesHowellHeading(MeanKind kind, bool uiEnglish) {
    switch (kind) {
        case MeanKind::TrimmedMeans:
            return uiEnglish ? "Games-Howell pairwise comparison of trimmed means"
                             : "Trimmelt átlagok Games-Howell-féle páronkénti összehasonlítása";
        case MeanKind::RankMeans:
            return uiEnglish ? "Games-Howell pairwise comparison of rankmeans"
                             : "Rangátlagok Games-Howell-féle páronkénti összehasonlítása";
        case MeanKind::AdjustedMeans:
            return uiEnglish ? "Games-Howell pairwise comparison of adjusted means"
                             : "Korrigált átlagok Games-Howell-féle páronkénti összehasonlítása";
        case MeanKind::Means:
            break;
    }
    return uiEnglish ? "Games-Howell pairwise comparison of means" : "Átlagok Games-Howell-féle páronkénti összehasonlítása";
}

}  // namespace

int WelchDf(int n1, int n2, double sd1, double sd2) {
    // e and f are the squared standard errors. With n1 = n2 = 10 and sd1 = sd2 = 2, e = f = 0.4,
    // and 0.64 / (2 · 0.16/9) = 18 equals the pooled df.
    const double e = sd1 * sd1 / n1;
    const double f = sd2 * sd2 / n2;
    const double df = (e + f) * (e + f) / (e * e / (n1 - 1) + f * f / (n2 - 1));
    // Two constant groups leave 0/0; they keep the pooled degrees of freedom.
    if (!std::isfinite(df)) return n1 + n2 - 2;
    return static_cast<int>(std::nearbyint(df));
}

// Below ten groups a label reads T12; from ten on it reads T1_12, so that pairs such as 1 and 12
// stay distinct from 11 and 2.
std::string PairSeparator(int g) { return g < 10 ? "" : "_"; }

std::string TukeySigMark(const CriticalTables& tables, int k, int df, double q) {
    // A q below 2.33 (or NaN), df below 3 or k below 2 gets a blank mark without a table lookup.
    if (!(q >= 2.33) || df < 3 || k < 2) return "  ";
    const LevelValues crit = StudentizedRangeCritical(tables, k, df);
    // The tests assume the three critical values rise from crit[0] to crit[2]. Reaching crit[0]
    // gives "+ ", crit[1] gives "* " and crit[2] gives "**".
    if (q < crit[0]) return "  ";
    if (q >= crit[2]) return "**";
    if (q >= crit[1]) return "* ";
    return "+ ";
}

std::vector<PairComparison> StudentizedRangePairs(const PairwiseRequest& request) {
    const bool separateVariances = request.Method == PairwiseMethod::GamesHowell;
    std::vector<GroupSummary> groups = request.Groups;
    // For Games–Howell, a group without spread takes the pooled standard deviation, so that its
    // pair variance does not vanish.
    if (separateVariances) {
        for (auto& group : groups) {
            if (WithoutSpread(group.Sd * group.Sd, group.Mean)) group.Sd = std::sqrt(request.S2);
        }
    }
    double magnitude = 0.0;
    // The largest absolute mean is the scale against which a pair variance counts as negligible.
    for (const GroupSummary& group : groups) magnitude = std::max(magnitude, std::fabs(group.Mean));
    std::vector<PairComparison> pairs;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!Usable(groups[i])) continue;
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            if (!Usable(groups[j])) continue;
            const GroupSummary& a = groups[i];
            const GroupSummary& b = groups[j];
            // Pooled example: S2 = 4 and eight cases per group give 4 · 0.25 = 1. Means of 10 and
            // 7 then give q = 3 / sqrt(0.5) ≈ 4.24.
            const double variance = separateVariances ? a.Sd * a.Sd / a.Count + b.Sd * b.Sd / b.Count
                                                      : request.S2 * (1.0 / a.Count + 1.0 / b.Count);
            // Numbers count positions in request.Groups, groups too small included, so labels
            // match the caller's group order. Q and Df start at 99 and the request's df.
            PairComparison pair{static_cast<int>(i + 1), static_cast<int>(j + 1), VanishedVarianceQ, request.Df};
            if (!NegligibleSquareAgainst(variance, magnitude * magnitude)) pair.Q = std::fabs(a.Mean - b.Mean) / std::sqrt(variance / 2);
            if (separateVariances) {
                // When WithoutSpread holds for either group's current Sd, the pair takes n_a + n_b
                // - 2; otherwise it takes the Welch df.
                const bool bothVary = !WithoutSpread(a.Sd * a.Sd, a.Mean) && !WithoutSpread(b.Sd * b.Sd, b.Mean);
                pair.Df = !bothVary ? a.Count + b.Count - 2 : WelchDf(a.Count, b.Count, a.Sd, b.Sd);
            }
            pairs.push_back(pair);
        }
    }
    return pairs;
}

std::vector<std::string> TukeyKramerLines(const CriticalTables& tables, const PairwiseRequest& request,
                                          bool uiEnglish) {
    std::vector<std::string> lines;
    if (std::ranges::count_if(request.Groups, Usable) < 3) return lines;
    const bool gamesHowell = request.Method == PairwiseMethod::GamesHowell;
    // The separator depends on all groups, not only the usable ones.
    const std::string separator = PairSeparator(static_cast<int>(request.Groups.size()));
    const std::string k = std::to_string(request.K);

    lines.emplace_back();
    if (gamesHowell) {
        lines.push_back(GamesHowellHeading(request.Kind, uiEnglish));
        lines.push_back(uiEnglish ? " (population variances may differ, df's are in parentheses):"
                                  : "(elméleti szórások különbözhetnek, zárójelben a szabadságfokok):");
    } else {
        lines.push_back(TukeyKramerHeading(request.Kind, request.K, request.Df, uiEnglish));
    }

    // Games–Howell cells are 17 wide against 13 (each followed by a two-character mark), so one
    // pair fewer fits on a line.
    const std::size_t perLine = gamesHowell ? 4 : 5;
    const std::vector<PairComparison> pairs = StudentizedRangePairs(request);
    std::string line;
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        const PairComparison& pair = pairs[n];
        std::string label = " T" + std::to_string(pair.First) + separator + std::to_string(pair.Second);
        if (gamesHowell) label += "(" + k + "; " + std::to_string(pair.Df) + ")";
        line += Cell(label + "= " + TwoDecimals(pair.Q), gamesHowell ? 17 : 13);
        line += TukeySigMark(tables, request.K, pair.Df, pair.Q);
        // The full line is stored and line is left empty for the next pairs.
        if ((n + 1) % perLine == 0) lines.push_back(std::exchange(line, {}));
    }
    // A partial last line is added only when pairs remain. Three pairs in the Tukey–Kramer layout
    // give one line of three.
    if (pairs.size() % perLine != 0) lines.push_back(line);
    lines.emplace_back();
    return lines;
}

void TukeyKramerComparisons(run::ReportWriter& report, const CriticalTables& tables, const PairwiseRequest& request,
                            bool uiEnglish) {
    const std::vector<std::string> lines = TukeyKramerLines(tables, request, uiEnglish);
    if (lines.empty()) return;
    // The block starts by ending the line under way.
    report.EndLine();
    // The loop starts at 1 because EndLine has taken the place of the empty first line.
    for (std::size_t i = 1; i < lines.size(); ++i) report.Line(lines[i]);
}

}  // namespace tesmora::stats
