#include "stats/Moments.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/Arithmetic.hpp"
#include "stats/Negligible.hpp"

namespace tesmora::stats {

namespace {

constexpr int kMaxDigits = 15;
// Working values stay far below 2^53, so whole numbers and their differences are exact.
constexpr double kMaxWhole = 1e13;
constexpr std::array<double, kMaxDigits + 1> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether y is a whole number up to the rounding of a decimal read and one multiplication.
bool IsWhole(double y) { return std::fabs(y) <= kMaxWhole && std::fabs(y - RoundHalfEven(y)) <= std::fabs(y) * 4.5e-16; }

// The fewest decimal digits from `from` on that make x a whole number, or -1 beyond 15.
int WholeDigits(double x, int from) {
    for (int k = from; k <= kMaxDigits; ++k) {
        if (IsWhole(x * kPowersOfTen[static_cast<std::size_t>(k)])) return k;
    }
    return -1;
}

}  // namespace

void MomentAccumulator::Add(double x) {
    if (n_ == 0) {
        min_ = max_ = x;
        digits_ = WholeDigits(x, 0);
        decimal_ = digits_ >= 0;
        if (!decimal_) digits_ = 0;
        scale_ = kPowersOfTen[static_cast<std::size_t>(digits_)];
        origin_ = decimal_ ? RoundHalfEven(x * scale_) : x;
    } else {
        if (x < min_) min_ = x;
        if (x > max_) max_ = x;
        if (decimal_ && !IsWhole(x * scale_) && !ScaleUpTo(x)) LeaveDecimalUnits();
    }
    Update(decimal_ ? RoundHalfEven(x * scale_) - origin_ : x - origin_);
}

namespace {

// Sums of the first four powers of deviations.
struct PowerSums {
    double S1 = 0.0;
    double S2 = 0.0;
    double S3 = 0.0;
    double S4 = 0.0;
    void Add(double d) {
        const double d2 = d * d;
        S1 += d;
        S2 += d2;
        S3 += d2 * d;
        S4 += d2 * d2;
    }
    PowerSums& operator+=(const PowerSums& other) {
        S1 += other.S1;
        S2 += other.S2;
        S3 += other.S3;
        S4 += other.S4;
        return *this;
    }
};

// The power sums of the deviations of the values, four at a time into sums of their own, so
// that the additions of neighbouring values do not wait for each other.
template <typename Deviation>
PowerSums SumPowers(std::span<const double> values, Deviation deviation) {
    PowerSums first;
    PowerSums second;
    PowerSums third;
    PowerSums fourth;
    std::size_t i = 0;
    for (; i + 4 <= values.size(); i += 4) {
        first.Add(deviation(values[i]));
        second.Add(deviation(values[i + 1]));
        third.Add(deviation(values[i + 2]));
        fourth.Add(deviation(values[i + 3]));
    }
    for (; i < values.size(); ++i) first.Add(deviation(values[i]));
    return (first += second) += (third += fourth);
}

}  // namespace

MomentAccumulator MomentAccumulator::Of(std::span<const double> values) {
    MomentAccumulator m;
    if (values.empty()) return m;
    m.n_ = static_cast<int>(values.size());
    m.digits_ = WholeDigits(values[0], 0);
    m.decimal_ = m.digits_ >= 0;
    if (m.decimal_) {
        m.scale_ = kPowersOfTen[static_cast<std::size_t>(m.digits_)];
        m.origin_ = RoundHalfEven(values[0] * m.scale_);
    }
    // First pass: the range and the sum in working units, scaled up as values with more
    // decimals come, as Add does; two values at a time into sums of their own.
    struct Lane {
        double Low, High, Sum;
    };
    Lane lanes[2] = {{values[0], values[0], 0.0}, {values[0], values[0], 0.0}};
    double scale = m.scale_;
    double origin = m.origin_;
    const auto step = [&](Lane& lane, double x) {
        lane.Low = x < lane.Low ? x : lane.Low;
        lane.High = x > lane.High ? x : lane.High;
        if (!m.decimal_) return;
        if (!IsWhole(x * scale)) {
            m.decimal_ = m.ScaleUpTo(x);
            if (!m.decimal_) return;
            for (Lane& each : lanes) each.Sum *= m.scale_ / scale;
            scale = m.scale_;
            origin = m.origin_;
        }
        lane.Sum += RoundHalfEven(x * scale) - origin;
    };
    std::size_t i = 0;
    for (; i + 2 <= values.size(); i += 2) {
        step(lanes[0], values[i]);
        step(lanes[1], values[i + 1]);
    }
    if (i < values.size()) step(lanes[0], values[i]);
    m.min_ = std::fmin(lanes[0].Low, lanes[1].Low);
    m.max_ = std::fmax(lanes[0].High, lanes[1].High);
    double sum = lanes[0].Sum + lanes[1].Sum;
    if (!m.decimal_) {
        m.digits_ = 0;
        m.scale_ = scale = 1.0;
        m.origin_ = origin = values[0];
        sum = 0.0;
        for (double x : values) sum += x - origin;
    }
    const double n = m.n_;
    const double shift = sum / n;
    // Second pass: the deviations from the shift; their sums of powers are then moved to the
    // mean, which lies c = S1/n beyond the shift.
    const PowerSums s = m.decimal_ ? SumPowers(values, [=](double x) { return (RoundHalfEven(x * scale) - origin) - shift; })
                                   : SumPowers(values, [=](double x) { return (x - origin) - shift; });
    const double c = s.S1 / n;
    m.mean_ = shift + c;
    m.m2_ = s.S2 - n * c * c;
    m.m3_ = s.S3 - 3.0 * c * s.S2 + 2.0 * n * c * c * c;
    m.m4_ = s.S4 - 4.0 * c * s.S3 + 6.0 * c * c * s.S2 - 3.0 * n * c * c * c * c;
    return m;
}

// The running update of the mean and the central moment sums (u already shifted).
void MomentAccumulator::Update(double u) {
    ++n_;
    const double n = n_;
    const double d = (u - mean_) / n;
    const double d2 = d * d;
    const double term = d2 * n * (n - 1.0);
    m4_ += -4.0 * d * m3_ + 6.0 * d2 * m2_ + (n * n - 3.0 * n + 3.0) * d2 * term;
    m3_ += -3.0 * d * m2_ + d * term * (n - 2.0);
    m2_ += term;
    mean_ += d;
}

// Finer decimal units for a value with more decimals than those seen so far.
bool MomentAccumulator::ScaleUpTo(double x) {
    const int k = WholeDigits(x, digits_ + 1);
    if (k < 0) return false;
    const double f = kPowersOfTen[static_cast<std::size_t>(k - digits_)];
    if (std::fabs(origin_ * f) > kMaxWhole) return false;
    origin_ *= f;
    mean_ *= f;
    m2_ *= f * f;
    m3_ *= f * f * f;
    m4_ *= f * f * f * f;
    digits_ = k;
    scale_ = kPowersOfTen[static_cast<std::size_t>(k)];
    return true;
}

void MomentAccumulator::LeaveDecimalUnits() {
    const double s = scale_;
    origin_ /= s;
    mean_ /= s;
    m2_ /= s * s;
    m3_ /= s * s * s;
    m4_ /= s * s * s * s;
    scale_ = 1.0;
    digits_ = 0;
    decimal_ = false;
}

double MomentAccumulator::Mean() const { return n_ == 0 ? 0.0 : (origin_ + mean_) / scale_; }
double MomentAccumulator::M2() const { return m2_ / (scale_ * scale_); }
double MomentAccumulator::M3() const { return m3_ / (scale_ * scale_ * scale_); }
double MomentAccumulator::M4() const { return m4_ / (scale_ * scale_ * scale_ * scale_); }

double MomentAccumulator::Variance() const { return n_ >= 2 ? M2() / (n_ - 1) : 0.0; }

double MomentAccumulator::SD() const { return std::sqrt(Variance()); }

bool MomentAccumulator::HasSpread() const { return n_ >= 2 && !WithoutSpread(Variance(), Mean()); }

std::optional<double> MomentAccumulator::Skewness() const {
    if (n_ < 3) return std::nullopt;
    if (!HasSpread()) return 0.0;
    const double sd = SD();
    const double n = n_;
    return n * M3() / ((n - 1.0) * (n - 2.0) * sd * Variance());
}

std::optional<double> MomentAccumulator::Kurtosis() const {
    if (n_ < 4) return std::nullopt;
    if (!HasSpread()) return 0.0;
    const double n = n_;
    const double variance = Variance();
    return (n * (n + 1.0) * M4() - 3.0 * (n - 1.0) * M2() * M2()) /
           (variance * variance * (n - 1.0) * (n - 2.0) * (n - 3.0));
}

}  // namespace tesmora::stats
