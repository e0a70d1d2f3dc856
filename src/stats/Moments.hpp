#pragma once
// Running central moments of one variable in a single pass over its values.
//
// Values typed as decimals are not exact in binary floating point: 10000000.1 is off by about
// 1e-9, which alone spoils the eighth digit of a standard deviation of 0.1. So while every value
// seen is a whole number of some decimal unit (10^-k, k <= 15), the moments are accumulated on
// those whole numbers, shifted by the first one, where they are exact; a value that is not falls
// back to plain shifted updates for the rest of the pass.
//
// Of takes a whole column of values at once: a pass for the range and the decimal unit, one
// for the mean and one for the central sums, with no division per value.

#include <optional>
#include <span>

namespace tesmora::stats {

class MomentAccumulator {
public:
    void Add(double x);
    // The moments of these values, as adding them one by one gives them up to rounding.
    static MomentAccumulator Of(std::span<const double> values);

    int N() const { return n_; }
    double Mean() const;
    double Min() const { return min_; }
    double Max() const { return max_; }
    // Sums of the 2nd, 3rd and 4th powers of the deviations from the mean.
    double M2() const;
    double M3() const;
    double M4() const;
    // M2/(n - 1) from two values on; 0 below.
    double Variance() const;
    double SD() const;
    // Whether the values vary beyond rounding noise beside their mean.
    bool HasSpread() const;
    // Adjusted Fisher-Pearson skewness G1 (from 3 values on) and excess kurtosis G2 (from 4);
    // 0 without spread; nothing when too few values define them.
    std::optional<double> Skewness() const;
    std::optional<double> Kurtosis() const;

private:
    void Update(double u);
    bool ScaleUpTo(double x);
    void LeaveDecimalUnits();

    int n_ = 0;
    double min_ = 0.0;
    double max_ = 0.0;
    bool decimal_ = false;
    int digits_ = 0;
    double scale_ = 1.0;   // 10^digits_ while decimal_
    double origin_ = 0.0;  // the first value, in working units
    double mean_ = 0.0;    // the mean minus origin_, in working units
    double m2_ = 0.0;
    double m3_ = 0.0;
    double m4_ = 0.0;
};

}  // namespace tesmora::stats
