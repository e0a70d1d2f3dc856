#pragma once
// The neighbours of every complete case of a group among the group's other complete cases: the
// nearest few with their distances, and how many lie within each of a set of radii. The residue
// analysis uses both; a search for dense points needs the counts within one radius only.
//
// Every pair of cases is compared once (N(N - 1)/2 distances of V terms; twice for the Pearson
// type, whose rounding depends on the order of the two profiles), in square tiles of
// cases that worker threads take in turn; the results are exactly those of a scan of each case
// against the others in row order, ties included: of two neighbours at the same distance the
// earlier case keeps the lower slot. Memory beyond the profiles themselves grows with N times
// (slots + radii), never with N^2.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::pattern {

// The most nearest neighbours a search keeps per case.
inline constexpr int MaxNearestSlots = 5;
// The distance of a slot no case has taken.
inline constexpr double NoNeighbourDistance = 1e33;

struct Neighbour {
    double Distance = NoNeighbourDistance;
    int Case = -1;  // the neighbour's index among the complete cases; -1 for an empty slot

    bool Empty() const { return Case < 0; }
};

// The complete cases' working values, case after case, and the distance between them.
struct CaseProfiles {
    std::span<const double> Values;  // Count() x Variables
    int Variables = 0;
    ProfileMetric Metric;

    int Count() const { return Variables == 0 ? 0 : static_cast<int>(Values.size()) / Variables; }
    std::span<const double> Of(int i) const {
        return Values.subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(Variables),
                              static_cast<std::size_t>(Variables));
    }
};

// What a search looks for.
struct NeighbourQuery {
    int NearestSlots = MaxNearestSlots;  // 0..MaxNearestSlots
    // Ascending radii; a case counts for radius m when its distance is below Radii[m], or at most
    // Radii[m] with CountAtRadius.
    std::vector<double> Radii;
    bool CountAtRadius = false;
    int TileCases = 256;  // cases per side of a tile
};

struct Neighbourhoods {
    int Cases = 0;
    int Slots = 0;
    int RadiusCount = 0;
    std::vector<Neighbour> Nearest;     // Cases x Slots, ascending by distance
    std::vector<std::int32_t> Counts;   // Cases x RadiusCount: the other cases within each radius

    std::span<const Neighbour> NearestOf(int i) const {
        return {Nearest.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(Slots),
                static_cast<std::size_t>(Slots)};
    }
    std::int32_t Count(int i, int m) const {
        return Counts[static_cast<std::size_t>(i) * static_cast<std::size_t>(RadiusCount) + static_cast<std::size_t>(m)];
    }
};

// `progress(done, total)` is called on the calling thread as the tiles are taken in.
Neighbourhoods FindNeighbourhoods(const CaseProfiles& profiles, const NeighbourQuery& query,
                                  const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace tesmora::pattern
