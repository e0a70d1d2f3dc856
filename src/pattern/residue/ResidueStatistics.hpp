#pragma once
// The figures of the residue analysis apart from the neighbour search: the working threshold and
// weights, the distribution of the k-th neighbour distances, the twelve neighbourhood radii with
// the densities made from the neighbour counts, and the ten-band zones of a variable.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "pattern/centroid/CentroidAnalysis.hpp"
#include "pattern/cluster/ProfileDistance.hpp"
#include "pattern/residue/NeighbourSearch.hpp"

namespace tesmora::pattern {

inline constexpr int RadiusCount = 12;
inline constexpr int DensityVariableLimit = 5;

// The distance beyond which the k-th neighbour makes a case residual: the threshold for ASED;
// for Pearson one minus the threshold, taken as a correlation between 0.0001 and 0.9999.
double WorkingThreshold(DistanceType type, double threshold);

// The SD of a variable over its valid values in the group (divisor n - 1); 0 without spread beside
// the mean; a single value gives the sum of squares itself.
double ResidueSd(const RunningStatistics& values);

// The weights the distances use: 0 for a variable whose SD is 0, the others scaled to sum 1.
// Empty when they sum below 1e-8.
std::vector<double> WorkingWeights(std::span<const double> weights, std::span<const double> sds);

// One row of the distribution of the k-th neighbour distances: the smallest distance of a run
// of sorted distances each within 0.0008 of the one before, and the run's length. The largest
// distance joins the run before it only when it lies within 1e-8 of its predecessor.
struct DistanceRow {
    double Value = 0;
    int Count = 0;
};
std::vector<DistanceRow> DistanceDistribution(std::vector<double> distances);

// The radii the neighbours are counted in: for ASED the factors 0.01 .. 0.6 times the working
// threshold / 0.7; for Pearson the factors themselves.
std::array<double, RadiusCount> NeighbourRadii(DistanceType type, double workingThreshold);

// Each case's neighbour counts over the group's average count, radius by radius.
struct Densities {
    std::array<double, RadiusCount> Average{};  // mean count per case
    std::vector<double> Density;                // Cases x RadiusCount; 0 where the average is 0
    int ChosenRadius = 0;                       // 1-based: the first average above 1.01; 0 when none

    double At(int i, int m) const {
        return Density[static_cast<std::size_t>(i) * RadiusCount + static_cast<std::size_t>(m)];
    }
    // The densities saved as variables: q = 0..4 from the chosen radius on, 0 beyond radius 12
    // or without a chosen radius.
    double Saved(int i, int q) const;
    // How many density variables the chosen radius leaves: up to 5, none without one.
    int SavedCount() const;
};
Densities MakeDensities(const Neighbourhoods& neighbours);

// The eleven bounds of a variable's ten bands: its range cut at 3.5 SD around the mean, split
// evenly, then the outer bounds moved 0.1 below the minimum and 0.1001 above the maximum.
std::array<double, 11> ZoneBounds(const RunningStatistics& values, double sd);
// "lo_hi=K1;/" .. for the ten bands, each bound rounded to four decimals, with the separator given.
std::string ZoneString(const std::array<double, 11>& bounds, char decimalSep);

}  // namespace tesmora::pattern
