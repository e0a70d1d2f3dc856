/*
 * Classifies each case against the final dense points by profile distance and the neighbour
 * threshold, fills the per-group and per-point tallies of DensePointClasses, then orders the dense
 * points by control cluster. FindControlCodeRange has to run first on the same cases, because
 * ClassifyCases sizes its code table from that range. OrderByControlClusters then reads the
 * percentages that ClassifyCases counted.
 */
#include "pattern/densepoint/DensePointClasses.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// Each saved distance text is cut to at most this many UTF-8 characters.
constexpr std::size_t kDistanceLetters = 7;

}  // namespace

// Only the analysed group's cases set the range, and negative (missing) codes are skipped. If no
// code is left, Min stays 1000000 and Max 0, so Columns() gives 0.
ControlCodeRange FindControlCodeRange(const CasesToClassify& cases) {
    ControlCodeRange range;
    for (int c = 0; c < cases.Analysed; ++c) {
        const int code = cases.Codes[static_cast<std::size_t>(c)];
        if (code < 0) continue;
        range.Min = std::min(range.Min, code);
        range.Max = std::max(range.Max, code);
    }
    // Only Max is capped. Codes 3..250 give 3..100, and when every code is above 100, Max (100)
    // falls below Min and no column is shown.
    range.Max = std::min(range.Max, MaxControlCode);
    return range;
}

double DensePointClasses::CodePercentage(int s, int k) const {
    const int total = CodeTotals[static_cast<std::size_t>(s)];
    // With 0 or 1 counted neighbours the percentage is 0, so such a point never passes the
    // over-50% test of OrderByControlClusters.
    if (total < 2) return 0.0;
    const int count = CodeCounts[static_cast<std::size_t>(s) * static_cast<std::size_t>(Codes.Columns()) +
                                 static_cast<std::size_t>(k)];
    return 100.0 * count / total;
}

DensePointClasses ClassifyCases(const CasesToClassify& cases, const DensePointSet& points, double threshold,
                                int groupCount, ControlCodeRange codes, char decimalSep) {
    DensePointClasses classes;
    const int n = points.Count();
    const auto N = static_cast<std::size_t>(n);
    classes.Points = n;
    classes.GroupCount = groupCount;
    // Groups count from 1, so slot 0 of Core is unused, while row 0 of Neighbours collects the
    // outer cases of each group.
    classes.Core.assign(static_cast<std::size_t>(groupCount) + 1, 0);
    classes.Neighbours.assign((N + 1) * (static_cast<std::size_t>(groupCount) + 1), 0);
    classes.Nearest.assign(static_cast<std::size_t>(cases.Analysed), 0);
    classes.NearestDistance.assign(static_cast<std::size_t>(cases.Analysed), 0.0);
    classes.DistanceTexts.assign(static_cast<std::size_t>(cases.Analysed) * N, std::string());
    classes.Codes = codes;
    const auto columns = static_cast<std::size_t>(codes.Columns());
    classes.CodeCounts.assign(N * columns, 0);
    classes.CodeTotals.assign(N, 0);
    // Fewer than 50 dense points means at most 49 bits, so one 64-bit word per analysed case holds
    // the points it lies within.
    const bool common = n < CommonNeighbourLimit;
    std::vector<std::uint64_t> within;  // per analysed case, a bit per dense point
    if (common) within.assign(static_cast<std::size_t>(cases.Analysed), 0);

    std::vector<double> distance(N);
    // Every case is classified, including those of other groups. Only the first Analysed cases
    // feed Nearest, the distance texts and Common. The code counts take every case whose code lies
    // in the shown range.
    for (int c = 0; c < cases.Count(); ++c) {
        const auto at = static_cast<std::size_t>(c);
        const std::span<const double> x(cases.Values.data() + at * static_cast<std::size_t>(cases.Variables),
                                        static_cast<std::size_t>(cases.Variables));
        const int g = cases.Groups[at];
        const int code = cases.Codes[at];
        const bool shownCode = code >= codes.Min && code <= codes.Max;
        const bool analysed = c < cases.Analysed;
        bool core = false;
        int nearest = 0;
        // Best starts at the threshold and only a strict < replaces it. A case lying exactly at
        // the threshold of every near point is therefore a core case, but it gets no nearest point
        // and no saved texts.
        double best = threshold;
        for (int s = 0; s < n; ++s) {
            const double d = ProfileDistance(x, points.Point(s).Values, points.Metric());
            distance[static_cast<std::size_t>(s)] = d;
            if (d > threshold) continue;
            core = true;
            ++classes.Neighbours[(static_cast<std::size_t>(s) + 1) * (static_cast<std::size_t>(groupCount) + 1) +
                                 static_cast<std::size_t>(g)];
            // Codes outside the shown range, missing and negative ones included, count in no column.
            if (shownCode) {
                ++classes.CodeCounts[static_cast<std::size_t>(s) * columns + static_cast<std::size_t>(code - codes.Min)];
                ++classes.CodeTotals[static_cast<std::size_t>(s)];
            }
            if (analysed && common) within[at] |= std::uint64_t{1} << s;
            if (d < best) {
                nearest = s + 1;
                best = d;
            }
        }
        // The conditional picks which counter to raise: Core[g] for a core case, otherwise row 0
        // of Neighbours, the outer cases of group g.
        ++(core ? classes.Core[static_cast<std::size_t>(g)] : classes.Neighbours[static_cast<std::size_t>(g)]);
        if (!analysed || nearest == 0) continue;
        classes.Nearest[at] = nearest;
        classes.NearestDistance[at] = best;
        for (std::size_t s = 0; s < N; ++s) {
            if (distance[s] <= threshold)
                classes.DistanceTexts[at * N + s] =
                    table::Utf8Prefix(table::FourDecimalText(distance[s], decimalSep), kDistanceLetters);
        }
    }
    if (common) {
        classes.Common.assign(N * N, 0);
        for (const std::uint64_t bits : within) {
            // rest &= rest - 1 clears the lowest set bit. The inner loop starts from rest itself,
            // so it counts s with itself (the diagonal) and with each later point. For bits
            // {0,1,3} it counts (0,0), (0,1), (0,3), (1,1), (1,3) and (3,3).
            for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1) {
                const auto s = static_cast<std::size_t>(std::countr_zero(rest));
                for (std::uint64_t others = rest; others != 0; others &= others - 1)
                    ++classes.Common[s * N + static_cast<std::size_t>(std::countr_zero(others))];
            }
        }
        // Only pairs with t >= s were counted, so the upper triangle is mirrored into the lower
        // one.
        for (std::size_t s = 0; s < N; ++s) {
            for (std::size_t t = s + 1; t < N; ++t) classes.Common[t * N + s] = classes.Common[s * N + t];
        }
    }
    return classes;
}

ControlOrder OrderByControlClusters(const DensePointClasses& classes) {
    ControlOrder order;
    const int n = classes.Points;
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    // More than 50% in one code can hold for at most one column, so no dense point lands in two
    // blocks.
    for (int k = 0; k < classes.Codes.Columns(); ++k) {
        std::vector<std::pair<double, int>> block;  // key, dense point
        for (int s = 0; s < n; ++s) {
            const double pct = classes.CodePercentage(s, k);
            // The key sorts by rounded percentage first and neighbour total second. For example,
            // 75% of 4 gives 750004, which comes ahead of 66.7% of 12, which gives 670012.
            if (pct > 50) block.emplace_back(std::round(pct) * 10000 + classes.CodeTotals[static_cast<std::size_t>(s)], s);
        }
        if (block.empty()) continue;
        // stable_sort keeps index order among equal keys.
        std::stable_sort(block.begin(), block.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [key, s] : block) {
            order.Points.push_back(s);
            order.BlockEnds.push_back(false);
            placed[static_cast<std::size_t>(s)] = true;
        }
        // The block is non-empty here, so back() marks its last position.
        order.BlockEnds.back() = true;
    }
    order.Characteristic = static_cast<int>(order.Points.size());
    for (int s = 0; s < n; ++s) {
        if (placed[static_cast<std::size_t>(s)]) continue;
        order.Points.push_back(s);
        order.BlockEnds.push_back(false);
    }
    return order;
}

}  // namespace tesmora::pattern
