/*
 * Summarizes values for quantiles and trimmed statistics as ascending (value, count) entries. When
 * there are at most MaxTallyValues distinct values, values within the tie tolerance are merged;
 * otherwise counts go into MaxTallyValues + 1 equal-width bins between min and max. Values come
 * either through the constructor, which summarizes them at once, or one by one through Add, which
 * drops the summary so that the next query rebuilds it lazily from the added values. Quantile
 * interpolates within a bin when binned and otherwise averages neighbours at an exact split.
 * Trimmed works on the counts alone.
 */
#include "stats/ValueTally.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "stats/Arithmetic.hpp"
#include "stats/Negligible.hpp"

namespace tesmora::stats {

namespace {

// Counts that meet a rank closer than this meet it exactly.
constexpr double kEqualCount = 1e-8;

using Entries = std::vector<std::pair<double, std::int64_t>>;

// Values that are exactly equal, counted in an open-addressing hash table of their bits.
class ExactCounts {
public:
    // Room for `expected` different values in a table four times as large.
    explicit ExactCounts(std::size_t expected) : slots_(std::bit_ceil(std::max<std::size_t>(expected * 4, 16))) {
        // The table size is 2^b, so shifting the 64-bit product right by 64 - b leaves its top b
        // bits as the index. 20001 expected values give 131072 = 2^17 slots and a shift of 47.
        shift_ = 64 - std::countr_zero(slots_.size());
    }

    // Counts x; the number of different values so far.
    std::size_t Add(double x) {
        // -0 counts as 0.
        const auto bits = std::bit_cast<std::uint64_t>(x + 0.0);
        // Multiplicative hashing, taking the high bits of the product as the slot.
        std::size_t at = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> shift_);
        while (true) {
            Slot& slot = slots_[at];
            // Every stored slot has a count of at least 1, so a zero count marks an empty slot and
            // ends the probe. Summarize stops adding once the distinct count passes the expected
            // size, so the table stays about a quarter full at most.
            if (slot.Count == 0) {
                slot = {bits, 1};
                return ++used_;
            }
            if (slot.Bits == bits) {
                ++slot.Count;
                return used_;
            }
            // Linear probing, wrapped by the power-of-two mask.
            at = (at + 1) & (slots_.size() - 1);
        }
    }

    // Slots lie in hash order, so the entries are sorted; pairs compare by value first.
    Entries Ascending() const {
        Entries entries;
        entries.reserve(used_);
        for (const Slot& slot : slots_) {
            if (slot.Count > 0) entries.emplace_back(std::bit_cast<double>(slot.Bits), slot.Count);
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

private:
    struct Slot {
        std::uint64_t Bits = 0;
        std::int64_t Count = 0;
    };
    std::vector<Slot> slots_;
    int shift_ = 0;
    std::size_t used_ = 0;
};

// Ascending exact values with their counts merged into distinct values: a value within
// `tolerance` of the smallest of the current run joins it.
Entries Merged(const Entries& exact, double tolerance) {
    Entries merged;
    for (const auto& [value, count] : exact) {
        if (!merged.empty() && value - merged.back().first <= tolerance) {
            merged.back().second += count;
        } else {
            merged.emplace_back(value, count);
        }
    }
    return merged;
}

}  // namespace

// With width = range / MaxTallyValues, bin j is centred on min + j·width, so bin 0 sits at min and
// the last bin at max. The tie tolerance scales with the larger magnitude of the two ends.
ValueTally::ValueTally(double min, double max)
    : min_(min),
      width_((max - min) / MaxTallyValues),
      tieTolerance_(TieTolerance(std::max(std::fabs(min), std::fabs(max)))) {}

ValueTally::ValueTally(double min, double max, std::span<const double> values) : ValueTally(min, max) {
    total_ = static_cast<std::int64_t>(values.size());
    summary_ = Summarize(values);
}

// Rounds to the nearest bin centre and clamps to 0..MaxTallyValues. A zero or negative width (min
// at or above max) puts every value in bin 0.
int ValueTally::BinOf(double x) const {
    if (width_ <= 0.0) return 0;
    const double j = RoundHalfEven((x - min_) / width_);
    return static_cast<int>(std::fmin(std::fmax(j, 0.0), MaxTallyValues));
}

void ValueTally::Add(double x) {
    added_.push_back(x);
    ++total_;
    summary_.reset();
}

// Entries sit at bin centres, empty bins are left out, and the result is marked as binned.
ValueTally::Summary ValueTally::Bins(std::span<const double> values) const {
    std::vector<std::int64_t> bins(MaxTallyValues + 1, 0);
    for (double x : values) ++bins[static_cast<std::size_t>(BinOf(x))];
    Summary summary{true, {}};
    for (std::size_t j = 0; j < bins.size(); ++j) {
        if (bins[j] > 0) summary.Entries.emplace_back(min_ + static_cast<double>(j) * width_, bins[j]);
    }
    return summary;
}

ValueTally::Summary ValueTally::Summarize(std::span<const double> values) const {
    ExactCounts few(MaxTallyValues + 1);
    // any_of stops at the value that pushes the distinct count past MaxTallyValues. If none does,
    // the hash counts are complete.
    const bool beyond = std::any_of(values.begin(), values.end(),
                                    [&few](double x) { return few.Add(x) > static_cast<std::size_t>(MaxTallyValues); });
    if (!beyond) return {false, Merged(few.Ascending(), tieTolerance_)};
    // More than 20000 different numbers. When the first 20001 of them are no ties, so many
    // distinct values there are at least; otherwise all are counted.
    if (Merged(few.Ascending(), tieTolerance_).size() > static_cast<std::size_t>(MaxTallyValues)) return Bins(values);
    // Too many distinct values for the hash table, so exact counting is done by sorting instead.
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    Entries exact;
    for (double x : sorted) {
        if (!exact.empty() && exact.back().first == x) ++exact.back().second;
        else exact.emplace_back(x + 0.0, 1);
    }
    Entries merged = Merged(exact, tieTolerance_);
    if (merged.size() > static_cast<std::size_t>(MaxTallyValues)) return Bins(values);
    return {false, std::move(merged)};
}

// The summary is built on first use and then kept until Add clears it.
const ValueTally::Summary& ValueTally::Summarized() const {
    if (!summary_) summary_ = Summarize(added_);
    return *summary_;
}

bool ValueTally::Binned() const { return Summarized().Binned; }

const Entries& ValueTally::SortedEntries() const { return Summarized().Entries; }

// Finds the first entry whose cumulative count reaches rank.
double ValueTally::Quantile(const Entries& entries, double rank) const {
    double cumulative = 0.0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double count = static_cast<double>(entries[i].second);
        cumulative += count;
        if (cumulative < rank) continue;
        if (Binned()) {
            const double bin = std::nearbyint((entries[i].first - min_) / width_);
            // Interpolates linearly across the bin [centre - w/2, centre + w/2] by the share of
            // the bin's count that rank needs. Centre 5, width 1, count 4 and 10 values before,
            // with rank 12, give 4.5 + 2/4 = 5.0.
            return min_ + (bin - 0.5) * width_ + (rank - cumulative + count) * width_ / count;
        }
        // A rank that ends exactly on an entry boundary lies between two values. For 1, 2, 3, 4
        // the median rank 2 gives (2 + 3)/2 = 2.5.
        if (std::fabs(cumulative - rank) < kEqualCount && i + 1 < entries.size()) {
            return (entries[i].first + entries[i + 1].first) / 2.0;
        }
        return entries[i].first;
    }
    return entries.back().first;
}

std::optional<Quantiles> ValueTally::ComputeQuantiles() const {
    if (total_ == 0) return std::nullopt;
    const Entries& entries = SortedEntries();
    const double n = static_cast<double>(Total());
    if (entries.size() == 1) return Quantiles{entries[0].first, entries[0].first, entries[0].first};
    // The median and quartiles are taken at ranks n/2, n/4 and 3n/4.
    return Quantiles{Quantile(entries, n / 2.0), Quantile(entries, n / 4.0), Quantile(entries, 3.0 * n / 4.0)};
}

std::optional<TrimmedStatistics> ValueTally::Trimmed(double trimPercent) const {
    const std::int64_t n = Total();
    // The 1e-8 keeps a product such as 10% of 20 from falling just below 2. 10% of 25 gives g = 2.
    const auto g = static_cast<std::int64_t>(std::floor(trimPercent * 0.01 * static_cast<double>(n) + 1e-8));
    if (g <= 0 || 2 * g >= n) return std::nullopt;
    const Entries& entries = SortedEntries();
    // Each value's weight once the g smallest and largest are set to the nearest kept value,
    // and its weight among the kept values only.
    std::vector<std::int64_t> winsorized(entries.size());
    std::vector<std::int64_t> kept(entries.size());
    std::int64_t below = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int64_t count = entries[i].second;
        const std::int64_t from = below;
        const std::int64_t to = below + count;
        below = to;
        // The kept count is the overlap of the entry's positions [from, to) with [g, n - g). For n
        // = 10 and g = 2, an entry covering positions 0..2 keeps 1.
        kept[i] = std::max<std::int64_t>(0, std::min(to, n - g) - std::max(from, g));
        winsorized[i] = kept[i];
    }
    std::size_t low = 0;
    while (kept[low] == 0) ++low;
    std::size_t high = entries.size() - 1;
    while (kept[high] == 0) --high;
    // Winsorizing moves the g cut values at each end onto the extreme kept values.
    winsorized[low] += g;
    winsorized[high] += g;

    TrimmedStatistics result;
    result.CutPerSide = static_cast<int>(g);
    result.Kept = static_cast<int>(n - 2 * g);
    // Sums taken from the smallest kept value, so large common offsets cancel before squaring.
    const double origin = entries[low].first;
    double keptSum = 0.0;
    double winsorizedSum = 0.0;
    for (std::size_t i = low; i <= high; ++i) {
        keptSum += static_cast<double>(kept[i]) * (entries[i].first - origin);
        winsorizedSum += static_cast<double>(winsorized[i]) * (entries[i].first - origin);
    }
    result.Mean = origin + keptSum / static_cast<double>(result.Kept);
    const double winsorizedMean = winsorizedSum / static_cast<double>(n);
    double squares = 0.0;
    for (std::size_t i = low; i <= high; ++i) {
        const double deviation = entries[i].first - origin - winsorizedMean;
        squares += static_cast<double>(winsorized[i]) * deviation * deviation;
    }
    // The winsorized variance divides by n - 1 over all n values, the replaced ones included.
    const double variance = squares / static_cast<double>(n - 1);
    result.WinsorizedSD = std::sqrt(variance);
    return result;
}

}  // namespace tesmora::stats
