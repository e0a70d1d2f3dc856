#pragma once
// Wilcox's percentage-bend correlation with bend 0.1: each variable is centred on its
// percentage-bend location and scaled by the 90% quantile of the absolute deviations from its
// median; values beyond one scale unit are bent back to -1 or 1.

#include <span>

namespace tesmora::stats {

// Omega: the m-th smallest |x - median| with m = Trunc(0.9 N). Phi: the sum of the values within
// one omega of the median, plus omega for each value above them and minus omega for each value
// below, over the number of values within; 0 when omega is 0. Reorders `values`.
struct PbLocationScale {
    double Omega = 0.0;
    double Phi = 0.0;
};
PbLocationScale PbLocationScaleOf(std::span<double> values);

// The bent sums of the pairs: a = clamp((x - phi_x)/omega_x), b likewise for y, each clamped to
// [-1, 1]; Rpb = sum(ab)/sqrt(sum(a^2) sum(b^2)), 0 when that product is below 1e-8. Both scales
// must be above 0.
double PercentageBendCorrelation(std::span<const double> x, std::span<const double> y, const PbLocationScale& ofX,
                                 const PbLocationScale& ofY);

}  // namespace tesmora::stats
