/*
 * Builds the neighbour-count histogram and its cut, and keeps the chosen dense points with a full
 * distance matrix that every swap and deletion updates in step. Reduce runs its steps in a fixed
 * order: densest point first, sort by distance from it, drop coinciding points, break distance
 * ties, then fuse close pairs. Each step works on the positions the previous one left.
 */
#include "pattern/densepoint/DensePointSearch.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "stats/Negligible.hpp"

namespace tesmora::pattern {

namespace {

// Fusions after which the search stops fusing (one more may still happen).
constexpr int kFusionLimit = 100;

}  // namespace

std::vector<int> NeighbourHistogram(std::span<const int> neighbourCounts) {
    // The histogram has one bin per count from 0 to the number of counts given.
    std::vector<int> histogram(neighbourCounts.size() + 1, 0);
    for (const int count : neighbourCounts) ++histogram[static_cast<std::size_t>(count)];
    return histogram;
}

DenseCut FindDenseCut(std::span<const int> histogram, int maxDensePoints) {
    DenseCut cut;
    cut.Cut = static_cast<int>(histogram.size()) - 1;
    bool first = true;
    int cumulative = 0;
    // Walking down from the highest count, the cut moves to each non-empty count while the running
    // total stays within the limit. Once the total exceeds it, it only grows, so the cut stays
    // put. Counts 9:2, 7:5 and 5:10 with a limit of 15 give MaxCount 9 and Cut 7, which keeps 7
    // cases.
    for (int q = cut.Cut; q >= 0; --q) {
        const int h = histogram[static_cast<std::size_t>(q)];
        if (h == 0) continue;
        if (first) cut.MaxCount = q;
        first = false;
        cumulative += h;
        if (cumulative <= maxDensePoints) cut.Cut = q;
    }
    return cut;
}

DensePointSet::DensePointSet(std::vector<DensePoint> points, ProfileMetric metric)
    : points_(std::move(points)), metric_(metric) {
    const std::size_t n = points_.size();
    // The diagonal stays 0. largestDistance_ is set here and later deletions do not change it.
    distances_.assign(n, std::vector<double>(n, 0.0));
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            distances_[a][b] = distances_[b][a] = ProfileDistance(points_[a].Values, points_[b].Values, metric_);
            largestDistance_ = std::max(largestDistance_, distances_[a][b]);
        }
    }
}

void DensePointSet::Swap(int a, int b) {
    if (a == b) return;
    const auto i = static_cast<std::size_t>(a);
    const auto j = static_cast<std::size_t>(b);
    std::swap(points_[i], points_[j]);
    // Both rows and columns are swapped, so Distance(a, b) still refers to the same two points
    // after the exchange.
    std::swap(distances_[i], distances_[j]);
    for (std::vector<double>& row : distances_) std::swap(row[i], row[j]);
}

void DensePointSet::Delete(int s) {
    const auto i = static_cast<std::ptrdiff_t>(s);
    points_.erase(points_.begin() + i);
    distances_.erase(distances_.begin() + i);
    for (std::vector<double>& row : distances_) row.erase(row.begin() + i);
}

void DensePointSet::Reduce(int maxCount, double fusionThreshold) {
    if (points_.empty()) return;
    const auto densest = std::find_if(points_.begin(), points_.end(),
                                      [&](const DensePoint& p) { return p.Neighbours == maxCount; });
    // If no point has maxCount neighbours, the first point stays in place.
    if (densest != points_.end()) Swap(0, static_cast<int>(densest - points_.begin()));

    // By distance from the first point: n - 2 passes of neighbour swaps.
    for (int pass = 0; pass < Count() - 2; ++pass) {
        for (int i = 1; i + 1 < Count(); ++i) {
            if (Distance(0, i + 1) < Distance(0, i)) Swap(i, i + 1);
        }
    }
    // A point that coincides with an earlier one goes.
    for (int a = Count() - 1; a >= 1; --a) {
        for (int b = 0; b < a; ++b) {
            if (stats::NegligibleAgainst(Distance(a, b), largestDistance_)) {
                Delete(a);
                break;
            }
        }
    }
    // Points equally far from the first: the farther from the last point first.
    for (int pass = 0; pass < Count() - 2; ++pass) {
        for (int i = 1; i + 1 < Count(); ++i) {
            const int last = Count() - 1;
            const bool equallyFar = stats::NegligibleAgainst(Distance(0, i + 1) - Distance(0, i), largestDistance_);
            if (equallyFar && Distance(last, i + 1) > Distance(last, i))
                Swap(i, i + 1);
        }
    }
    // Fusion of the closest pair; the first smallest distance in row order wins.
    int fusions = 0;
    bool fused = true;
    // The test fusions <= kFusionLimit lets the loop fuse a 101st time.
    while (fused && fusions <= kFusionLimit && Count() >= 2) {
        int a = 0;
        int b = 1;
        for (int i = 0; i + 1 < Count(); ++i) {
            for (int j = i + 1; j < Count(); ++j) {
                // Strict < keeps the first smallest distance in row order, with a < b.
                if (Distance(i, j) < Distance(a, b)) {
                    a = i;
                    b = j;
                }
            }
        }
        fused = Distance(a, b) <= fusionThreshold;
        if (!fused) break;
        // If the neighbour counts are equal, the later point b is deleted.
        Delete(Point(a).Neighbours < Point(b).Neighbours ? a : b);
        ++fusions;
    }
}

}  // namespace tesmora::pattern
