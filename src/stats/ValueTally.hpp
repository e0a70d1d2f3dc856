#pragma once
// The value tally of one variable's second pass: its distinct values with their counts, or,
// when there are more than 20000 distinct values, bins of 1/20000 of the range; and the
// quantiles and trimmed statistics read from it.
//
// Two values are one distinct value when they differ by rounding noise (TieTolerance of the
// range's largest magnitude): in ascending order, a value that near the smallest one of the
// current run joins it, the smallest standing for the run. The values are counted in a hash
// table, so a variable with few distinct values is tallied in one pass and never sorted, and one
// with more is binned in another pass.

#include <cstdint>
#include <optional>
#include <span>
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
    // A tally built value by value with Add, of values in [min, max] (the range from the first
    // pass); it is made when first read.
    ValueTally(double min, double max);
    // The tally of these values, which lie in [min, max], made at once; Add is not for it.
    ValueTally(double min, double max, std::span<const double> values);

    void Add(double x);
    bool Binned() const;
    std::int64_t Total() const { return total_; }

    // Quantiles of R's type 2: where the cumulative count meets a rank exactly, the mean of
    // that value and the next; in a binned tally, linear inside the bin.
    std::optional<Quantiles> ComputeQuantiles() const;
    // The mean with g = floor(percent% of n) values cut from each end, and the standard
    // deviation of the values with those ends set to the nearest kept value; nothing when
    // g = 0. A binned tally stands for its values by the bin centres.
    std::optional<TrimmedStatistics> Trimmed(double trimPercent) const;

    // (value, count) ascending; bins by their centres.
    const std::vector<std::pair<double, std::int64_t>>& SortedEntries() const;
    double BinWidth() const { return width_; }

private:
    struct Summary {
        bool Binned = false;
        std::vector<std::pair<double, std::int64_t>> Entries;
    };
    const Summary& Summarized() const;
    Summary Summarize(std::span<const double> values) const;
    Summary Bins(std::span<const double> values) const;
    double Quantile(const std::vector<std::pair<double, std::int64_t>>& entries, double rank) const;
    int BinOf(double x) const;

    double min_;
    double width_;
    double tieTolerance_;
    std::int64_t total_ = 0;
    std::vector<double> added_;
    // Made when first read; Add clears it.
    mutable std::optional<Summary> summary_;
};

}  // namespace tesmora::stats
