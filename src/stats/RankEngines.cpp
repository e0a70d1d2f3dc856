#include "stats/RankEngines.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "stats/Placement.hpp"
#include "stats/Sorting.hpp"

namespace tesmora::stats {
namespace {

struct RankedGroup {
    int code = 0;
    std::size_t offset = 0;  // into PooledGroups::values
    std::size_t size = 0;
};

struct PooledGroups {
    std::vector<double> values;  // the cases by group code, each group ascending
    std::vector<RankedGroup> groups;  // the groups of two or more cases
    int codesFound = 0;
    std::size_t total = 0;  // cases in groups

    std::span<const double> Values(const RankedGroup& g) const {
        return std::span<const double>(values).subspan(g.offset, g.size);
    }
};

PooledGroups GroupByCode(std::span<const double> values, std::span<const std::uint8_t> codes) {
    if (values.size() != codes.size())
        throw std::invalid_argument("rank comparison: values and codes differ in length");
    if (values.size() > kMaxRankedCases)
        throw std::invalid_argument("rank comparison: more than " + std::to_string(kMaxRankedCases) + " cases");
    for (const std::uint8_t code : codes)
        if (code < 1 || code > kMaxRankGroupCode)
            throw std::invalid_argument("rank comparison: a group code outside 1.." +
                                        std::to_string(kMaxRankGroupCode));

    PooledGroups pooled;
    pooled.values.assign(values.begin(), values.end());
    std::vector<std::uint8_t> keys(codes.begin(), codes.end());
    QuickSortByteKeys(pooled.values, keys);
    for (std::size_t start = 0, end = 0; start < keys.size(); start = end) {
        while (end < keys.size() && keys[end] == keys[start]) ++end;
        ++pooled.codesFound;
        if (end - start < 2) continue;
        QuickSortLong(std::span<double>(pooled.values).subspan(start, end - start));
        pooled.groups.push_back({keys[start], start, end - start});
        pooled.total += end - start;
    }
    return pooled;
}

// Running means and sums of cross-products of vectors, updated case by case (Welford), so that
// constant components give exactly zero.
class Comoments {
public:
    explicit Comoments(std::size_t dimension)
        : dimension_(dimension), mean_(dimension, 0.0), delta_(dimension, 0.0), sums_(dimension * dimension, 0.0) {}

    void Add(std::span<const double> x) {
        ++count_;
        for (std::size_t a = 0; a < dimension_; ++a) {
            delta_[a] = x[a] - mean_[a];
            mean_[a] += delta_[a] / count_;
        }
        for (std::size_t a = 0; a < dimension_; ++a)
            for (std::size_t b = a; b < dimension_; ++b) sums_[a * dimension_ + b] += delta_[a] * (x[b] - mean_[b]);
    }
    double Mean(std::size_t a) const { return mean_[a]; }
    double SumOfProducts(std::size_t a, std::size_t b) const {
        return sums_[std::min(a, b) * dimension_ + std::max(a, b)];
    }
    double Covariance(std::size_t a, std::size_t b) const { return SumOfProducts(a, b) / (count_ - 1.0); }

private:
    std::size_t dimension_;
    double count_ = 0.0;
    std::vector<double> mean_, delta_, sums_;
};

struct Weighting {
    bool unweighted;  // each group counts once, placements as proportions of the group
    double tolerance;  // of DominanceScore
    double vanishingTraceStat;
};

// The Welch-type denominator df of the groups' placement-sum variances; a variance of (nearly)
// zero is replaced by a third of the smallest clear one so that the weights stay finite.
double WelchTypeDf(std::vector<double> variances, const std::vector<double>& sizes) {
    constexpr double kClear = 1e-7;
    constexpr double kOneThirdToEightDecimals = 0.33333333;
    double substitute = *std::max_element(variances.begin(), variances.end());
    for (const double v : variances)
        if (v > kClear && v < substitute) substitute = v;
    double weightSum = 0.0;
    std::vector<double> weights(variances.size());
    for (std::size_t i = 0; i < variances.size(); ++i) {
        if (variances[i] < kClear) variances[i] = substitute / 3.0;
        weights[i] = sizes[i] / variances[i];
        weightSum += weights[i];
    }
    double spread = 0.0;
    for (std::size_t i = 0; i < variances.size(); ++i)
        spread += (1.0 - weights[i] / weightSum) * (1.0 - weights[i] / weightSum) / (sizes[i] - 1.0);
    const double k = static_cast<double>(variances.size());
    return (k * k - 1.0) * kOneThirdToEightDecimals / spread;
}

// A k × k matrix stored by rows.
class Square {
public:
    explicit Square(std::size_t k) : k_(k), cells_(k * k, 0.0) {}
    double& operator()(std::size_t i, std::size_t j) { return cells_[i * k_ + j]; }
    double operator()(std::size_t i, std::size_t j) const { return cells_[i * k_ + j]; }

private:
    std::size_t k_;
    std::vector<double> cells_;
};

struct EffectEstimates {
    std::vector<double> sizes;
    double total = 0.0;  // N
    double scale = 0.0;  // c: N for weighted effects, k for unweighted ones
    std::vector<double> effects;
    std::vector<double> sumVariance;  // sample variance of A over each group's cases
    std::vector<double> groupPlacementVariance;
    Square covariance{0};  // V
};

// A(x), the sum of the placements of a case x of group g among the other groups (counts, or
// proportions of each group when unweighted), gives the effect of g. The effects' covariance is
// V = N Σ_g n_g Cov_g(U), where a case of group g moves the effect of g by A(x)/(c·n_g) and the
// effect of every other group r by −Y_r(x)·b_r/c, with Y_r(x) its placement among r, and
// b_r = 1/n_r for weighted effects, 1/n_g for unweighted ones.
EffectEstimates EstimateEffects(const PooledGroups& pooled, const Weighting& weighting) {
    const std::size_t k = pooled.groups.size();
    EffectEstimates est;
    est.total = static_cast<double>(pooled.total);
    est.scale = weighting.unweighted ? static_cast<double>(k) : est.total;
    est.effects.resize(k);
    est.sumVariance.resize(k);
    est.groupPlacementVariance.resize(k);
    est.covariance = Square(k);
    const double N = est.total, c = est.scale;
    std::vector<double>& n = est.sizes;
    std::vector<double> toScale(k);
    for (std::size_t j = 0; j < k; ++j) {
        n.push_back(static_cast<double>(pooled.groups[j].size));
        toScale[j] = weighting.unweighted ? 1.0 / n[j] : 1.0;
    }

    std::vector<Comoments> amongGroup(k, Comoments(1));  // placements of the other groups' cases among each group
    std::vector<double> raw(k, 0.0), y(k + 1, 0.0);  // y: the scaled placements, A at index k
    Square& V = est.covariance;
    for (std::size_t g = 0; g < k; ++g) {
        const std::span<const double> cases = pooled.Values(pooled.groups[g]);
        Comoments moments(k + 1);
        std::fill(y.begin(), y.end(), 0.0);
        double computedAt = 0.0;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Mid-ranks that differ at all differ by at least 1/2.
            if (i == 0 || cases[i] - computedAt > 0.5) {
                computedAt = cases[i];
                y[k] = 0.0;
                for (std::size_t j = 0; j < k; ++j) {
                    if (j == g) continue;
                    raw[j] = Placement(pooled.Values(pooled.groups[j]), cases[i], weighting.tolerance);
                    y[j] = raw[j] * toScale[j];
                    y[k] += y[j];
                }
            }
            moments.Add(y);
            for (std::size_t j = 0; j < k; ++j)
                if (j != g) amongGroup[j].Add(std::span<const double>(&raw[j], 1));
        }

        // The placements of a group's own cases among themselves average n_g/2.
        est.effects[g] = (moments.Mean(k) + 0.5 * n[g] * toScale[g]) / c;
        est.sumVariance[g] = moments.Covariance(k, k);
        const auto cross = [&](std::size_t r) { return weighting.unweighted ? 1.0 / n[g] : 1.0 / n[r]; };
        V(g, g) += N * est.sumVariance[g] / (c * c) / n[g];
        for (std::size_t r = 0; r < k; ++r) {
            if (r == g) continue;
            const double withOwn = -N * cross(r) * moments.Covariance(r, k) / (c * c);
            V(g, r) += withOwn;
            V(r, g) += withOwn;
            for (std::size_t s = 0; s < k; ++s)
                if (s != g) V(r, s) += N * n[g] * cross(r) * cross(s) * moments.Covariance(r, s) / (c * c);
        }
    }
    for (std::size_t j = 0; j < k; ++j) {
        const double squares = amongGroup[j].SumOfProducts(0, 0);
        est.groupPlacementVariance[j] = squares <= 1e-8 ? squares : squares / (N - n[j] - 1.0);
    }
    return est;
}

struct AnovaTypeTest {
    double stat = 0.0, df1 = 0.0, df2 = 0.0;
};

// N·e'Pe / tr(PV) with df tr(PV)² / tr(PVPV) and the Welch-type df.
AnovaTypeTest TestEffects(const EffectEstimates& est, double vanishingTraceStat) {
    const std::size_t k = est.effects.size();
    const double kk = static_cast<double>(k), N = est.total;
    double meanEffect = 0.0;
    for (const double e : est.effects) meanEffect += e / kk;
    double Q = 0.0;
    for (const double e : est.effects) Q += N * (e - meanEffect) * (e - meanEffect);
    Square PV(k);
    for (std::size_t j = 0; j < k; ++j) {
        double columnMean = 0.0;
        for (std::size_t i = 0; i < k; ++i) columnMean += est.covariance(i, j) / kk;
        for (std::size_t i = 0; i < k; ++i) PV(i, j) = est.covariance(i, j) - columnMean;
    }
    double t1 = 0.0, t2 = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        t1 += PV(i, i);
        for (std::size_t j = 0; j < k; ++j) t2 += PV(i, j) * PV(j, i);
    }

    AnovaTypeTest test{0.0, kk - 1.0, N - kk};
    if (Q < 1e-6) return test;
    if (t1 < 1e-6) {
        test.stat = vanishingTraceStat;
        return test;
    }
    std::vector<double> S2(k);
    for (std::size_t i = 0; i < k; ++i) S2[i] = est.sumVariance[i] / (est.scale * est.scale);
    return {Q / t1, t1 * t1 / t2, WelchTypeDf(S2, est.sizes)};
}

// Fills the figures every rank comparison reports and returns the estimates behind them.
EffectEstimates Compare(RankComparisonResult& result, const PooledGroups& pooled, const Weighting& weighting) {
    EffectEstimates est = EstimateEffects(pooled, weighting);
    const AnovaTypeTest test = TestEffects(est, weighting.vanishingTraceStat);
    result.Stat = test.stat;
    result.Df1 = test.df1;
    result.Df2 = test.df2;
    for (const RankedGroup& g : pooled.groups) result.GroupCodes.push_back(g.code);
    return est;
}

}  // namespace

double DominanceScore(double a, double b, double tolerance) {
    if (std::abs(b - a) <= tolerance) return 0.5;
    return b > a ? 1.0 : 0.0;
}

WeightedRankComparison RankGroupComparison(std::span<const double> values, std::span<const std::uint8_t> codes) {
    WeightedRankComparison result;
    const PooledGroups pooled = GroupByCode(values, codes);
    if (pooled.groups.size() < 2) return result;
    EffectEstimates est = Compare(result, pooled, {false, 1e-8, 999.0});
    result.RelativeEffects = std::move(est.effects);
    result.RestPlacementVariance = std::move(est.sumVariance);
    result.GroupPlacementVariance = std::move(est.groupPlacementVariance);
    return result;
}

UnweightedRankComparison RankGroupComparison2(std::span<const double> values, std::span<const std::uint8_t> codes,
                                              int k) {
    UnweightedRankComparison result;
    const PooledGroups pooled = GroupByCode(values, codes);
    if (pooled.codesFound != k)
        result.GroupCountError =
            " Error with # of groups! m = " + std::to_string(pooled.codesFound) + " <> ng = " + std::to_string(k);
    if (pooled.groups.size() < 2) return result;
    result.UnweightedRelativeEffects = Compare(result, pooled, {true, 1e-7, 99.0}).effects;
    return result;
}

}  // namespace tesmora::stats
