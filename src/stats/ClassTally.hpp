#pragma once
// The class tally of frequency tables and normality tests: a variable's distinct values with
// their counts, which turn into k classes of equal width once k distinct values have come (for
// continuous variables and the normality tests); values beyond the limit of a tally that never
// regroups are counted together as "other".

#include <cstdint>
#include <map>
#include <vector>

namespace tesmora::stats {

// The number of entries of a variable's tally: for the normality tests 100 up to 100 values,
// else one per 15 values (at most 2000); for a discrete variable its values up to 10000; for a
// continuous one 2.1715 ln n classes (at most 15) times the multiplier, and at least 6.
int ClassCount(int n, double multiplier, bool discrete, bool normality);

struct TallyEntry {
    double Value = 0.0;  // the value, or the midpoint of a class
    std::int64_t Count = 0;
};

class ClassTally {
   public:
    ClassTally(double min, double max, int classCount, bool regroup);

    void Add(double x);
    // Whether the entries are classes rather than distinct values.
    bool Classes() const { return !classes_.empty(); }
    int Limit() const { return limit_; }
    std::int64_t Other() const { return other_; }
    // Ascending by value.
    std::vector<TallyEntry> Entries() const;

   private:
    int ClassOf(double x) const;

    double min_;
    double width_;
    double tieTolerance_;  // values this near are one value
    int limit_;
    bool regroup_;
    std::map<double, std::int64_t> values_;
    std::vector<std::int64_t> classes_;
    std::int64_t other_ = 0;
};

}  // namespace tesmora::stats
