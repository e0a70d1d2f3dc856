#include "pattern/residue/NeighbourSearch.hpp"

#include <algorithm>

#include "io/OrderedBlocks.hpp"

namespace tesmora::pattern {

namespace {

// Whether (distance, case) goes before the slot: by distance, then by the earlier case.
bool GoesBefore(double distance, int c, const Neighbour& slot) {
    return slot.Empty() || distance < slot.Distance || (distance == slot.Distance && c < slot.Case);
}

// Puts the case into its place among the slots, ascending; the last one drops out.
void Offer(std::span<Neighbour> slots, double distance, int c) {
    if (slots.empty() || !(distance < NoNeighbourDistance)) return;
    std::size_t s = slots.size();
    while (s > 0 && GoesBefore(distance, c, slots[s - 1])) --s;
    if (s == slots.size()) return;
    for (std::size_t t = slots.size() - 1; t > s; --t) slots[t] = slots[t - 1];
    slots[s] = {distance, c};
}

// A run of cases first .. first + size - 1.
struct CaseBlock {
    int First = 0;
    int Size = 0;
};

// What one tile found for the cases of its two blocks (the first block's cases, then the
// second's unless the tile is on the diagonal): their nearest neighbours within the tile and the
// number of the tile's cases in each ring between two radii.
struct TileResult {
    std::vector<Neighbour> Nearest;
    std::vector<std::int32_t> Rings;
};

class TileScan {
public:
    TileScan(const CaseProfiles& profiles, const NeighbourQuery& query)
        : profiles_(profiles), query_(query), symmetric_(profiles.Metric.Type == DistanceType::Ased) {
        if (profiles.Metric.Type == DistanceType::Pearson) {
            means_.resize(static_cast<std::size_t>(profiles.Count()));
            for (int i = 0; i < profiles.Count(); ++i)
                means_[static_cast<std::size_t>(i)] = WeightedMean(profiles.Of(i), profiles.Metric.Weights);
        }
    }

    TileResult Scan(CaseBlock a, CaseBlock b) const {
        const bool diagonal = a.First == b.First;
        const std::size_t cases = static_cast<std::size_t>(a.Size) + (diagonal ? 0 : static_cast<std::size_t>(b.Size));
        TileResult tile;
        tile.Nearest.resize(cases * Slots());
        tile.Rings.assign(cases * Radii(), 0);
        const int bOffset = diagonal ? 0 : a.Size;
        for (int p = 0; p < a.Size; ++p) {
            const int i = a.First + p;
            for (int q = diagonal ? p + 1 : 0; q < b.Size; ++q) {
                const int j = b.First + q;
                const double d = Distance(i, j);
                Take(tile, p, d, j);
                // The weighted cross-products of the Pearson type round differently with the
                // profiles swapped, so each case takes the distance its own scan would see.
                Take(tile, bOffset + q, symmetric_ ? d : Distance(j, i), i);
            }
        }
        return tile;
    }

    std::size_t Slots() const { return static_cast<std::size_t>(query_.NearestSlots); }
    std::size_t Radii() const { return query_.Radii.size(); }

private:
    double Distance(int i, int j) const {
        if (means_.empty()) return ProfileDistance(profiles_.Of(i), profiles_.Of(j), profiles_.Metric, 0, 0);
        return ProfileDistance(profiles_.Of(i), profiles_.Of(j), profiles_.Metric, means_[static_cast<std::size_t>(i)],
                               means_[static_cast<std::size_t>(j)]);
    }

    // Case `other` at distance d from the tile's case `at`.
    void Take(TileResult& tile, int at, double d, int other) const {
        const auto k = static_cast<std::size_t>(at);
        Offer(std::span<Neighbour>(tile.Nearest).subspan(k * Slots(), Slots()), d, other);
        const std::vector<double>& radii = query_.Radii;
        for (std::size_t m = 0; m < radii.size(); ++m) {
            if (d < radii[m] || (query_.CountAtRadius && d == radii[m])) {
                ++tile.Rings[k * radii.size() + m];
                break;
            }
        }
    }

    const CaseProfiles& profiles_;
    const NeighbourQuery& query_;
    const bool symmetric_;  // the distance of i from j is that of j from i, to the last bit
    std::vector<double> means_;
};

}  // namespace

Neighbourhoods FindNeighbourhoods(const CaseProfiles& profiles, const NeighbourQuery& query,
                                  const std::function<void(std::size_t, std::size_t)>& progress) {
    Neighbourhoods found;
    found.Cases = profiles.Count();
    found.Slots = std::clamp(query.NearestSlots, 0, MaxNearestSlots);
    found.RadiusCount = static_cast<int>(query.Radii.size());
    found.Nearest.resize(static_cast<std::size_t>(found.Cases) * static_cast<std::size_t>(found.Slots));
    found.Counts.assign(static_cast<std::size_t>(found.Cases) * static_cast<std::size_t>(found.RadiusCount), 0);
    if (found.Cases < 2 || (found.Slots == 0 && found.RadiusCount == 0)) return found;

    NeighbourQuery clamped = query;
    clamped.NearestSlots = found.Slots;
    const int side = std::max(1, query.TileCases);
    std::vector<CaseBlock> blocks;
    for (int first = 0; first < found.Cases; first += side) blocks.push_back({first, std::min(side, found.Cases - first)});
    std::vector<std::pair<std::size_t, std::size_t>> tiles;
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        for (std::size_t b = a; b < blocks.size(); ++b) tiles.emplace_back(a, b);
    }

    const TileScan scan(profiles, clamped);
    std::vector<TileResult> results(tiles.size());
    const std::size_t R = scan.Radii();
    const auto takeIn = [&](const TileResult& tile, std::size_t at, const CaseBlock& block) {
        for (int p = 0; p < block.Size; ++p, ++at) {
            const auto i = static_cast<std::size_t>(block.First + p);
            const std::span<Neighbour> slots(found.Nearest.data() + i * scan.Slots(), scan.Slots());
            for (std::size_t s = 0; s < scan.Slots(); ++s) {
                const Neighbour& n = tile.Nearest[at * scan.Slots() + s];
                if (n.Empty()) break;
                Offer(slots, n.Distance, n.Case);
            }
            for (std::size_t m = 0; m < R; ++m) found.Counts[i * R + m] += tile.Rings[at * R + m];
        }
    };
    io::RunInOrder(
        tiles.size(),
        [&](std::size_t t, std::size_t) {
            results[t] = scan.Scan(blocks[tiles[t].first], blocks[tiles[t].second]);
        },
        [&](std::size_t t) {
            TileResult tile = std::move(results[t]);
            const CaseBlock& a = blocks[tiles[t].first];
            takeIn(tile, 0, a);
            if (tiles[t].first != tiles[t].second) takeIn(tile, static_cast<std::size_t>(a.Size), blocks[tiles[t].second]);
            if (progress) progress(t + 1, tiles.size());
        });
    // Rings to counts within each radius.
    for (int i = 0; i < found.Cases; ++i) {
        std::int32_t* counts = found.Counts.data() + static_cast<std::size_t>(i) * R;
        for (std::size_t m = 1; m < R; ++m) counts[m] += counts[m - 1];
    }
    return found;
}

}  // namespace tesmora::pattern
