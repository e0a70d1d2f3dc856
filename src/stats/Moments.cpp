#include "stats/Moments.hpp"

#include <array>
#include <cmath>

namespace tesmora::stats {

namespace {

constexpr int kMaxDigits = 15;
// Working values stay far below 2^53, so whole numbers and their differences are exact.
constexpr double kMaxWhole = 1e13;
constexpr std::array<double, kMaxDigits + 1> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Whether y is a whole number up to the rounding of a decimal read and one multiplication.
bool IsWhole(double y) { return std::fabs(y) <= kMaxWhole && std::fabs(y - std::nearbyint(y)) <= std::fabs(y) * 4.5e-16; }

}  // namespace

void MomentAccumulator::Add(double x) {
    if (n_ == 0) {
        min_ = max_ = x;
        decimal_ = false;
        for (int k = 0; k <= kMaxDigits; ++k) {
            if (IsWhole(x * kPowersOfTen[static_cast<std::size_t>(k)])) {
                decimal_ = true;
                digits_ = k;
                break;
            }
        }
        scale_ = decimal_ ? kPowersOfTen[static_cast<std::size_t>(digits_)] : 1.0;
        origin_ = decimal_ ? std::nearbyint(x * scale_) : x;
    } else {
        if (x < min_) min_ = x;
        if (x > max_) max_ = x;
        if (decimal_ && !IsWhole(x * scale_) && !ScaleUpTo(x)) LeaveDecimalUnits();
    }
    Update(decimal_ ? std::nearbyint(x * scale_) - origin_ : x - origin_);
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
    for (int k = digits_ + 1; k <= kMaxDigits; ++k) {
        const double scale = kPowersOfTen[static_cast<std::size_t>(k)];
        if (!IsWhole(x * scale)) continue;
        const double f = kPowersOfTen[static_cast<std::size_t>(k - digits_)];
        if (std::fabs(origin_ * f) > kMaxWhole) return false;
        origin_ *= f;
        mean_ *= f;
        m2_ *= f * f;
        m3_ *= f * f * f;
        m4_ *= f * f * f * f;
        digits_ = k;
        scale_ = scale;
        return true;
    }
    return false;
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

std::optional<double> MomentAccumulator::Skewness() const {
    if (n_ < 3) return std::nullopt;
    const double sd = SD();
    if (sd <= 1e-8) return 0.0;
    const double n = n_;
    return n * M3() / ((n - 1.0) * (n - 2.0) * sd * Variance());
}

std::optional<double> MomentAccumulator::Kurtosis() const {
    if (n_ < 4) return std::nullopt;
    const double sd = SD();
    if (sd <= 1e-8) return 0.0;
    const double n = n_;
    const double variance = Variance();
    return (n * (n + 1.0) * M4() - 3.0 * (n - 1.0) * M2() * M2()) /
           (variance * variance * (n - 1.0) * (n - 2.0) * (n - 3.0));
}

}  // namespace tesmora::stats
