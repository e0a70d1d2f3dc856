/*
 * Counts a variable's values in an ordered map, merging values within tieTolerance_. In regroup
 * mode the map turns into equal-width classes over [min, max] once limit_ distinct values are
 * held, and from then on Add only increments a class. Without regroup, new values past the limit
 * go to other_.
 */
#include "stats/ClassTally.hpp"

#include <algorithm>
#include <cmath>

#include "stats/Negligible.hpp"

namespace tesmora::stats {

namespace {
constexpr int kMaxClasses = 15;
constexpr int kMinClasses = 6;
constexpr int kMaxDiscreteValues = 10000;
constexpr int kMaxNormalityClasses = 2000;
}  // namespace

int ClassCount(int n, double multiplier, bool discrete, bool normality) {
    // Example: n = 301 for a normality test gives (300)/15 + 1 = 21 entries.
    if (normality) return n <= 100 ? 100 : std::min((n - 1) / 15 + 1, kMaxNormalityClasses);
    if (discrete) return std::min(kMaxDiscreteValues, n);
    // nearbyint rounds halves to even.
    const int k = std::min(static_cast<int>(std::nearbyint(2.1715 * std::log(static_cast<double>(n)))), kMaxClasses);
    // Example: n = 1000 gives 2.1715 · ln 1000 ≈ 15.0, so k = 15; a multiplier of 0.5 gives 7.5,
    // which rounds to even 8, above the floor of 6.
    return std::max(static_cast<int>(std::nearbyint(k * multiplier)), kMinClasses);
}

ClassTally::ClassTally(double min, double max, int classCount, bool regroup)
    : min_(min),
      width_((max - min) / classCount),
      tieTolerance_(TieTolerance(std::max(std::fabs(min), std::fabs(max)))),
      limit_(classCount),
      regroup_(regroup) {}

int ClassTally::ClassOf(double x) const {
    // A zero width (min equal to max) puts every value in class 0. The clamp keeps x = max in the
    // last class: with min 0, width 2 and 5 classes, x = 10 gives j = 5, clamped to 4.
    const double j = width_ > 0.0 ? std::floor((x - min_) / width_) : 0.0;
    return static_cast<int>(std::clamp(j, 0.0, static_cast<double>(limit_ - 1)));
}

void ClassTally::Add(double x) {
    if (Classes()) {
        ++classes_[static_cast<std::size_t>(ClassOf(x))];
        return;
    }
    // The first key not below x - tolerance is the only candidate tie.
    auto it = values_.lower_bound(x - tieTolerance_);
    if (it != values_.end() && std::fabs(it->first - x) <= tieTolerance_) {
        ++it->second;
        return;
    }
    if (static_cast<int>(values_.size()) >= limit_) {
        ++other_;
        return;
    }
    values_.emplace_hint(it, x, 1);
    if (regroup_ && static_cast<int>(values_.size()) == limit_) {
        classes_.assign(static_cast<std::size_t>(limit_), 0);
        for (const auto& [value, count] : values_) classes_[static_cast<std::size_t>(ClassOf(value))] += count;
        values_.clear();
    }
}

std::vector<TallyEntry> ClassTally::Entries() const {
    std::vector<TallyEntry> entries;
    if (Classes()) {
        for (std::size_t j = 0; j < classes_.size(); ++j) {
            // With min 0 and width 2, class 0 reports the midpoint 1.
            entries.push_back({min_ + (static_cast<double>(j) + 0.5) * width_, classes_[j]});
        }
        return entries;
    }
    for (const auto& [value, count] : values_) entries.push_back({value, count});
    return entries;
}

}  // namespace tesmora::stats
