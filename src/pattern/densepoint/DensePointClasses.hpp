#pragma once
// The cases of a group classified against its final dense points: core cases lie within the
// neighbour threshold of at least one dense point, outer cases of none. Counted per conditional
// group and per dense point, with the neighbours the dense points share, each case's nearest
// dense point, and how the neighbours of each dense point fall into the clusters of a control
// clustering variable.

#include <cstdint>
#include <string>
#include <vector>

#include "pattern/densepoint/DensePointSearch.hpp"

namespace tesmora::pattern {

// Below this many dense points the neighbours they share are counted (and reported).
inline constexpr int CommonNeighbourLimit = 50;
// The largest control cluster code shown.
inline constexpr int MaxControlCode = 100;

// The complete cases to classify: first those of the analysed group, then (with a reference
// group) those of the other groups, each with its working values.
struct CasesToClassify {
    int Variables = 0;
    int Analysed = 0;         // the first cases, those of the analysed group
    std::vector<int> Rows;    // data-grid rows
    std::vector<int> Groups;  // conditional groups, 1..; 1 without a conditional variable
    std::vector<double> Values;
    std::vector<int> Codes;   // control codes rounded half to even; -1 when missing (or no control variable)

    int Count() const { return static_cast<int>(Rows.size()); }
};

// The control codes shown: those of the analysed group's cases from 0 up, at most 100.
struct ControlCodeRange {
    int Min = 1000000;
    int Max = 0;

    int Columns() const { return Max >= Min ? Max - Min + 1 : 0; }
};
ControlCodeRange FindControlCodeRange(const CasesToClassify& cases);

struct DensePointClasses {
    int Points = 0;
    int GroupCount = 0;
    std::vector<int> Core;        // by group 1..GroupCount
    // (Points + 1) x (GroupCount + 1): row 0 the outer cases of each group, row s the cases of
    // each group within the threshold of dense point s (counted from 1).
    std::vector<int> Neighbours;
    // The common neighbours of two dense points among the analysed group's cases (Points x
    // Points, a dense point with itself its neighbour count); only below CommonNeighbourLimit points.
    std::vector<int> Common;
    // The analysed group's cases: the nearest dense point strictly within the threshold (1..;
    // 0 none), its distance, and the distance from each dense point within the threshold as
    // the saved text (Points per case; all empty without a nearest one).
    std::vector<int> Nearest;
    std::vector<double> NearestDistance;
    std::vector<std::string> DistanceTexts;
    // The neighbours of each dense point by control code Min..Max (Points x Columns), and their sum.
    ControlCodeRange Codes;
    std::vector<int> CodeCounts;
    std::vector<int> CodeTotals;

    int NeighboursOf(int s, int g) const {
        return Neighbours[static_cast<std::size_t>(s) * static_cast<std::size_t>(GroupCount + 1) + static_cast<std::size_t>(g)];
    }
    int CommonOf(int s, int t) const {
        return Common[static_cast<std::size_t>(s) * static_cast<std::size_t>(Points) + static_cast<std::size_t>(t)];
    }
    // Percentage of dense point s's neighbours with control code Min + k; 0 below 2 neighbours.
    double CodePercentage(int s, int k) const;
};

DensePointClasses ClassifyCases(const CasesToClassify& cases, const DensePointSet& points, double threshold,
                                int groupCount, ControlCodeRange codes, char decimalSep);

// The dense points in the order of the control clusters: for each cluster the dense points with
// more than half of their neighbours in it, by falling rounded percentage then falling neighbour
// count; then the others in index order.
struct ControlOrder {
    std::vector<int> Points;      // dense point indices, 0-based
    std::vector<bool> BlockEnds;  // the last position of a cluster's block
    int Characteristic = 0;       // the positions the characteristic dense points take
};
ControlOrder OrderByControlClusters(const DensePointClasses& classes);

}  // namespace tesmora::pattern
