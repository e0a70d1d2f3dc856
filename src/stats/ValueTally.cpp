#include "stats/ValueTally.hpp"

#include <algorithm>
#include <cmath>

namespace tesmora::stats {

namespace {
constexpr double kEqual = 1e-8;
}

ValueTally::ValueTally(double min, double max) : min_(min), width_((max - min) / MaxTallyValues) {}

int ValueTally::BinOf(double x) const {
    if (width_ <= 0.0) return 0;
    const double j = std::nearbyint((x - min_) / width_);  // half to even
    return static_cast<int>(std::fmin(std::fmax(j, 0.0), MaxTallyValues));
}

void ValueTally::Add(double x) {
    ++total_;
    if (Binned()) {
        ++bins_[static_cast<std::size_t>(BinOf(x))];
        return;
    }
    auto it = values_.lower_bound(x - kEqual);
    if (it != values_.end() && std::fabs(it->first - x) < kEqual) {
        ++it->second;
        return;
    }
    if (static_cast<int>(values_.size()) < MaxTallyValues) {
        values_.emplace_hint(it, x, 1);
        return;
    }
    bins_.assign(MaxTallyValues + 1, 0);
    for (const auto& [value, count] : values_) bins_[static_cast<std::size_t>(BinOf(value))] += count;
    values_.clear();
    ++bins_[static_cast<std::size_t>(BinOf(x))];
}

std::vector<std::pair<double, std::int64_t>> ValueTally::SortedEntries() const {
    std::vector<std::pair<double, std::int64_t>> entries;
    if (!Binned()) {
        entries.assign(values_.begin(), values_.end());
        return entries;
    }
    for (std::size_t j = 0; j < bins_.size(); ++j) {
        if (bins_[j] > 0) entries.emplace_back(min_ + static_cast<double>(j) * width_, bins_[j]);
    }
    return entries;
}

double ValueTally::Quantile(const std::vector<std::pair<double, std::int64_t>>& entries, double rank) const {
    double cumulative = 0.0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double count = static_cast<double>(entries[i].second);
        cumulative += count;
        if (cumulative < rank) continue;
        if (Binned()) {
            const double bin = std::nearbyint((entries[i].first - min_) / width_);
            return min_ + (bin - 0.5) * width_ + (rank - cumulative + count) * width_ / count;
        }
        if (std::fabs(cumulative - rank) < kEqual && i + 1 < entries.size()) {
            return (entries[i].first + entries[i + 1].first) / 2.0;
        }
        return entries[i].first;
    }
    return entries.back().first;
}

std::optional<Quantiles> ValueTally::ComputeQuantiles() const {
    if (total_ == 0) return std::nullopt;
    const std::vector<std::pair<double, std::int64_t>> entries = SortedEntries();
    const double n = static_cast<double>(total_);
    if (entries.size() == 1) return Quantiles{entries[0].first, entries[0].first, entries[0].first};
    return Quantiles{Quantile(entries, n / 2.0), Quantile(entries, n / 4.0), Quantile(entries, 3.0 * n / 4.0)};
}

std::optional<TrimmedStatistics> ValueTally::Trimmed(double trimPercent) const {
    const std::int64_t n = total_;
    const auto g = static_cast<std::int64_t>(std::floor(trimPercent * 0.01 * static_cast<double>(n) + 1e-8));
    if (g <= 0 || 2 * g >= n) return std::nullopt;
    const std::vector<std::pair<double, std::int64_t>> entries = SortedEntries();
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
        kept[i] = std::max<std::int64_t>(0, std::min(to, n - g) - std::max(from, g));
        winsorized[i] = kept[i];
    }
    std::size_t low = 0;
    while (kept[low] == 0) ++low;
    std::size_t high = entries.size() - 1;
    while (kept[high] == 0) --high;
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
    const double variance = squares / static_cast<double>(n - 1);
    result.WinsorizedSD = std::sqrt(variance);
    return result;
}

}  // namespace tesmora::stats
