/*
 * Keeps the distances between clusters in a packed lower triangle addressed by fixed slots.
 * active_ maps cluster numbers from 1 to slots in ascending order. A fusion stores the merged
 * distances in a's slot and drops b's slot, so every later cluster's number falls by one. The
 * minimum of each column is cached lazily for ClosestPair and patched after each fusion instead of
 * rescanned. FillDistanceMatrix fills the matrix from the objects and takes the case-weighted mean
 * and SD of the distances.
 */
#include "pattern/cluster/DistanceMatrix.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tesmora::pattern {

// The Lance-Williams distance from cluster k to the union of a and b. Single takes the smaller of
// dka and dkb: 3 and 5 give (8 - 2) / 2 = 3; Complete gives 5. Ward weights by sizes: all sizes 1,
// dka = 2, dkb = 4 and dab = 3 give (4 + 8 - 3) / 3 = 3. Median ignores the sizes.
double LanceWilliamsDistance(const FusionRule& rule, double dka, double dkb, double dab, double nk, double na,
                             double nb) {
    const double alphaA = na / (na + nb), alphaB = nb / (na + nb);
    switch (rule.Method) {
        case FusionMethod::Average:
            return alphaA * dka + alphaB * dkb;
        case FusionMethod::Single:
            return (dka + dkb - std::fabs(dka - dkb)) / 2;
        case FusionMethod::Complete:
            return (dka + dkb + std::fabs(dka - dkb)) / 2;
        case FusionMethod::Centroid:
            return alphaA * dka + alphaB * dkb - alphaA * alphaB * dab;
        case FusionMethod::Median:
            return (dka + dkb) / 2 - dab / 4;
        case FusionMethod::Ward:
            return ((nk + na) * dka + (nk + nb) * dkb - nk * dab) / (nk + na + nb);
        case FusionMethod::BetaFlexible:
            return (1 - rule.Beta) / 2 * dka + (1 - rule.Beta) / 2 * dkb + rule.Beta * dab;
    }
    return 0;
}

DistanceMatrix::DistanceMatrix(int clusters) { Reset(clusters); }

void DistanceMatrix::Reset(int clusters) {
    // A negative count gives an empty matrix. The guard keeps n - 1 from wrapping when n is 0.
    // Four clusters take 6 entries, and the slots start as numbers minus one.
    const auto n = static_cast<std::size_t>(std::max(clusters, 0));
    entries_.assign(n * (n - (n > 0 ? 1 : 0)) / 2, 0.0);
    active_.resize(n);
    for (std::size_t s = 0; s < n; ++s) active_[s] = static_cast<int>(s);
    minimaKnown_ = false;
}

// The diagonal is not stored, which is why At answers 0 for i == j. The pair is ordered so that j
// is the larger slot, at offset j(j - 1) / 2 + i: slots 1 and 3 give 3 + 1 = 4.
std::size_t DistanceMatrix::Entry(int slotI, int slotJ) const {
    if (slotI > slotJ) std::swap(slotI, slotJ);
    const auto j = static_cast<std::size_t>(slotJ);
    return j * (j - 1) / 2 + static_cast<std::size_t>(slotI);
}

// active_ stays ascending because it starts as the identity and is only erased from, so a binary
// search finds the slot's position. The slot must be active.
int DistanceMatrix::NumberOf(int slot) const {
    return static_cast<int>(std::lower_bound(active_.begin(), active_.end(), slot) - active_.begin()) + 1;
}

double DistanceMatrix::At(int i, int j) const {
    if (i == j) return 0.0;
    return entries_[Entry(active_[static_cast<std::size_t>(i - 1)], active_[static_cast<std::size_t>(j - 1)])];
}

void DistanceMatrix::Set(int i, int j, double distance) {
    entries_[Entry(active_[static_cast<std::size_t>(i - 1)], active_[static_cast<std::size_t>(j - 1)])] = distance;
    minimaKnown_ = false;
}

// The column's minimum over the rows of earlier positions. The strict < keeps the earliest,
// smallest slot on ties. The first column gets infinity and row -1.
void DistanceMatrix::ScanColumn(std::size_t position) const {
    const int column = active_[position];
    double smallest = std::numeric_limits<double>::infinity();
    int row = -1;
    for (std::size_t p = 0; p < position; ++p) {
        const double d = entries_[Entry(active_[p], column)];
        if (d < smallest) {
            smallest = d;
            row = active_[p];
        }
    }
    columnMinimum_[static_cast<std::size_t>(column)] = smallest;
    columnMinimumRow_[static_cast<std::size_t>(column)] = row;
}

void DistanceMatrix::ScanColumns() const {
    // The caches are indexed by slot, so they are sized to the largest active slot plus one.
    const std::size_t slots = active_.empty() ? 0 : static_cast<std::size_t>(active_.back()) + 1;
    columnMinimum_.assign(slots, std::numeric_limits<double>::infinity());
    columnMinimumRow_.assign(slots, -1);
    for (std::size_t p = 0; p < active_.size(); ++p) ScanColumn(p);
    minimaKnown_ = true;
}

// Returns the earliest column holding the smallest cached minimum, as (row number, column number,
// distance) with the row number below the column number. With fewer than two clusters the pair
// stays default.
FusionPair DistanceMatrix::ClosestPair() const {
    if (!minimaKnown_) ScanColumns();
    FusionPair pair;
    double smallest = std::numeric_limits<double>::infinity();
    for (std::size_t p = 1; p < active_.size(); ++p) {
        const auto column = static_cast<std::size_t>(active_[p]);
        if (columnMinimum_[column] < smallest) {
            smallest = columnMinimum_[column];
            pair = {NumberOf(columnMinimumRow_[column]), static_cast<int>(p) + 1, smallest};
        }
    }
    return pair;
}

// The new distances overwrite a's entries, and b's entries are left behind unreachable. The minima
// patch below assumes a precedes b, as in ClosestPair's pairs.
void DistanceMatrix::UpdateDistancesAfterFusion(int a, int b,
                                                const std::function<double(int k, double dka, double dkb)>& newDistance) {
    const int slotA = active_[static_cast<std::size_t>(a - 1)];
    const int slotB = active_[static_cast<std::size_t>(b - 1)];
    // The distances of the clusters after a or b lie a row apart each: they are fetched from
    // memory some clusters ahead of their use.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = active_.size();
    for (std::size_t p = 0; p < count; ++p) {
        if (p + kAhead < count) {
            const int ahead = active_[p + kAhead];
            if (ahead != slotA && ahead != slotB) {
                // a's entry is prefetched for writing since it is overwritten; b's is only read.
                __builtin_prefetch(&entries_[Entry(ahead, slotA)], 1);
                __builtin_prefetch(&entries_[Entry(ahead, slotB)]);
            }
        }
        const int slot = active_[p];
        // k handed to newDistance is the number before the erase below, so sizes indexed by it are
        // still the pre-fusion ones.
        if (slot == slotA || slot == slotB) continue;
        double& toA = entries_[Entry(slot, slotA)];
        toA = newDistance(static_cast<int>(p) + 1, toA, entries_[Entry(slot, slotB)]);
    }
    active_.erase(active_.begin() + (b - 1));
    // Without cached minima the next ClosestPair rescans every column.
    if (!minimaKnown_) return;
    // Only the columns after a's hold a distance of a or b.
    for (std::size_t p = static_cast<std::size_t>(a - 1); p < active_.size(); ++p) {
        const int column = active_[p];
        const auto c = static_cast<std::size_t>(column);
        const int row = columnMinimumRow_[c];
        // A column is rescanned when it is a's own column, whose entries all changed, or when its
        // minimum lay in a's or b's row, which may have risen or gone. Otherwise only the new
        // distance to a can lower it. Ties go to the smaller slot, as in ScanColumn.
        if (column == slotA || row == slotA || row == slotB) {
            ScanColumn(p);
            continue;
        }
        const double d = entries_[Entry(slotA, column)];
        if (d < columnMinimum_[c] || (d == columnMinimum_[c] && slotA < row)) {
            columnMinimum_[c] = d;
            columnMinimumRow_[c] = slotA;
        }
    }
}

void UpdateDistancesAfterFusion(DistanceMatrix& matrix, const FusionRule& rule, std::span<const int> sizes, int a,
                                int b) {
    const auto size = [&](int k) { return static_cast<double>(sizes[static_cast<std::size_t>(k - 1)]); };
    // dab is read before the update. The sizes must still be the pre-fusion ones, by current
    // number.
    const double dab = matrix.At(a, b);
    matrix.UpdateDistancesAfterFusion(a, b, [&](int k, double dka, double dkb) {
        return LanceWilliamsDistance(rule, dka, dkb, dab, size(k), size(a), size(b));
    });
}

ObjectDistances BuildDistanceMatrix(const ClusterObjects& objects, const ProfileMetric& metric, bool ward) {
    ObjectDistances result;
    FillDistanceMatrix(result, objects, metric, ward);
    return result;
}

void FillDistanceMatrix(ObjectDistances& result, const ClusterObjects& objects, const ProfileMetric& metric,
                        bool ward) {
    const int D = objects.Count();
    result.Matrix.Reset(D);
    result.MeanD = result.SdD = 0;
    std::vector<double> means(static_cast<std::size_t>(D), 0.0);
    // Only the Pearson metric uses the objects' weighted means; the others pass 0.
    if (metric.Type == DistanceType::Pearson) {
        for (int o = 0; o < D; ++o)
            means[static_cast<std::size_t>(o)] = WeightedMean(objects.ValuesOf(o), metric.Weights);
    }
    const auto m = [&](int o) { return static_cast<double>(objects.Multiplicity[static_cast<std::size_t>(o)]); };

    // One pass: each distance is stored (as the growth of the error sum of squares with Ward)
    // and its case-weighted sum and sum of squares taken, from which the mean and the spread
    // follow: the sum of squared deviations is the sum of squares less P meanD^2, P the pairs of
    // cases, pairs of one object counting with distance 0.
    DistanceMatrix& matrix = result.Matrix;
    long double sum = 0, squares = 0;
    for (int q = 1; q < D; ++q) {
        const std::span<const double> x = objects.ValuesOf(q);
        long double rowSum = 0, rowSquares = 0;
        for (int p = 0; p < q; ++p) {
            const double d = ProfileDistance(x, objects.ValuesOf(p), metric, means[static_cast<std::size_t>(q)],
                                             means[static_cast<std::size_t>(p)]);
            // Ward stores d * m(p) * m(q) / (m(p) + m(q)): multiplicities 2 and 3 with d = 1 give
            // 1.2. The sums below use the plain d.
            matrix.Set(p + 1, q + 1, ward ? d * m(p) * m(q) / (m(p) + m(q)) : d);
            // Each object pair stands for m(p) * m(q) case pairs, so each distance is weighted by
            // that product.
            rowSum += m(p) * d;
            rowSquares += m(p) * static_cast<long double>(d) * d;
        }
        sum += m(q) * rowSum;
        squares += m(q) * rowSquares;
    }
    const double N = objects.Cases;
    // Case pairs are counted even within one object, adding 0 to the sums: N = 4 gives 6 pairs.
    // With N below 2, MeanD is 0.
    const double pairs = N * (N - 1) / 2;
    result.MeanD = pairs > 0 ? static_cast<double>(sum / pairs) : 0.0;
    if (D >= 2) {
        // What the subtraction leaves at the rounding level of the sum of squares is no spread.
        const long double deviations = squares - sum * sum / pairs;
        const double ss = deviations > squares * 1e-12L ? static_cast<double>(deviations) : 0.0;
        // The SD has divisor pairs - 1. With only two cases the deviations cancel and SdD is 0.
        result.SdD = ss > 0.0 && pairs > 1 ? std::sqrt(ss / (pairs - 1)) : ss;
    }
}

}  // namespace tesmora::pattern
