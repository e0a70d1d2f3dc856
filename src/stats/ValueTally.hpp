#pragma once
// The value tally of one variable's second pass: its distinct values with their counts, turned
// into bins of 1/20000 of the range once there are more than 20000 distinct values; and the
// quantiles and trimmed statistics read from it.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tesmora::stats {

inline constexpr int MaxTallyValues = 20000;

struct Quantiles {
    double Median = 0.0;
    double Q1 = 0.0;
    double Q3 = 0.0;
};

struct TrimmedStatistics {
    int CutPerSide = 0;  // g
    int Kept = 0;        // h = n - 2g
    double Mean = 0.0;
    double WinsorizedSD = 0.0;
    int Df() const { return Kept - 1; }
};

class ValueTally {
public:
    // The range of the values to come, from the first pass.
    ValueTally(double min, double max);

    void Add(double x);
    bool Binned() const { return !bins_.empty(); }
    std::int64_t Total() const { return total_; }

    // Quantiles of R's type 2: where the cumulative count meets a rank exactly, the mean of
    // that value and the next; in a binned tally, linear inside the bin.
    std::optional<Quantiles> ComputeQuantiles() const;
    // The mean with g = floor(percent% of n) values cut from each end, and the standard
    // deviation of the values with those ends set to the nearest kept value; nothing when
    // g = 0. A binned tally stands for its values by the bin centres.
    std::optional<TrimmedStatistics> Trimmed(double trimPercent) const;

    // (value, count) ascending; bins by their centres.
    std::vector<std::pair<double, std::int64_t>> SortedEntries() const;
    double BinWidth() const { return width_; }

private:
    double Quantile(const std::vector<std::pair<double, std::int64_t>>& entries, double rank) const;
    int BinOf(double x) const;

    double min_;
    double width_;
    std::int64_t total_ = 0;
    std::map<double, std::int64_t> values_;
    std::vector<std::int64_t> bins_;
};

}  // namespace tesmora::stats
