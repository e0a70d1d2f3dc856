#pragma once
// The dense points of a group: the complete cases with the most neighbours within a threshold,
// ordered from the densest one outwards and thinned by dropping coinciding points and fusing
// points that lie closer together than a second threshold, the one with fewer neighbours giving way.

#include <span>
#include <vector>

#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::pattern {

// The most dense points a search keeps, whatever the user asks for.
inline constexpr int MaxDensePoints = 200;

// How many cases have exactly q neighbours, q = 0..cases.
std::vector<int> NeighbourHistogram(std::span<const int> neighbourCounts);

// The largest neighbour count, and the cut c*: the smallest count for which the cases with at
// least c* neighbours are not more than `maxDensePoints`. When the cases with the largest count
// alone are more, the cut stays at the number of cases and no case reaches it.
struct DenseCut {
    int MaxCount = 0;
    int Cut = 0;
};
DenseCut FindDenseCut(std::span<const int> histogram, int maxDensePoints);

struct DensePoint {
    int Row = 0;         // the data-grid row of its case
    int Neighbours = 0;  // the other complete cases within the threshold
    std::vector<double> Values;  // the case's working values
};

// Dense points with their distances, kept in step through swaps and deletions.
class DensePointSet {
public:
    DensePointSet(std::vector<DensePoint> points, ProfileMetric metric);

    // The densest point (the first with `maxCount` neighbours) first, the others by their
    // distance from it; then every point that coincides with an earlier one is dropped, points
    // equally far from the first are ordered (coinciding and equal judged beside the largest
    // distance of the points) by their distance from the last one, and the
    // closest pair is fused while it lies within `fusionThreshold` (at most 101 fusions).
    void Reduce(int maxCount, double fusionThreshold);

    int Count() const { return static_cast<int>(points_.size()); }
    const DensePoint& Point(int s) const { return points_[static_cast<std::size_t>(s)]; }
    double Distance(int a, int b) const { return distances_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)]; }
    const ProfileMetric& Metric() const { return metric_; }

private:
    void Swap(int a, int b);
    void Delete(int s);

    std::vector<DensePoint> points_;
    std::vector<std::vector<double>> distances_;
    double largestDistance_ = 0;
    ProfileMetric metric_;
};

}  // namespace tesmora::pattern
