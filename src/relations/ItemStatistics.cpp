/*
 * Computes scale scores and the statistics of a scale built from items in one pass. ItemSums keeps
 * running means and sums of squares for each item, for the scale and for the scale minus each
 * item, plus raw minima and maxima. It is fed one complete case at a time through Add, and Result
 * then turns these sums into SDs, item-total and item-remainder correlations, and alpha.
 * ScaleScore stands apart and scores a single case.
 */
#include "relations/ItemStatistics.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "stats/Negligible.hpp"

namespace tesmora::relations {

namespace {

// The variance of n values with this mean and sum of squares about it; 0 without spread beside the
// mean, whatever the unit.
double VarianceOf(double ss, double mean, int n) { return stats::WithoutSpread(ss, mean, n) ? 0.0 : ss / (n - 1); }
// A zero or negative variance gives an SD of 0, so a rounding residue below zero never reaches
// std::sqrt.
double RootOf(double var) { return var > 0.0 ? std::sqrt(var) : 0.0; }

}  // namespace

std::optional<double> ScaleScore(std::span<const double> raw, std::span<const unsigned char> missing,
                                 const std::vector<bool>& negative, double reversal) {
    double sum = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The first missing item ends the case. raw, missing and negative are indexed together and
        // must be at least as long as raw.
        if (missing[i] != 0) return std::nullopt;
        // A negative item is reversed: with reversal 6, a raw 2 counts as 4.
        sum += negative[i] ? reversal - raw[i] : raw[i];
    }
    return sum;
}

ItemSums::ItemSums(std::vector<bool> negative, double reversal)
    : negative_(std::move(negative)), reversal_(reversal) {
    const std::size_t k = negative_.size();
    // Slots 0..k-1 hold the items and slot k holds the scale, so the items and the scale share one
    // update loop.
    moments_.resize(k + 1);
    remainder_.resize(k);
    // The starting infinities make the first case set every minimum and maximum.
    min_.assign(k + 1, std::numeric_limits<double>::infinity());
    max_.assign(k + 1, -std::numeric_limits<double>::infinity());
}

void ItemSums::Add(std::span<const double> raw) {
    const std::size_t k = negative_.size();
    ++n_;
    double score = 0;
    // The full score is needed before the loop below, because each remainder is the score minus an
    // item's counted value.
    for (std::size_t i = 0; i < k; ++i) score += negative_[i] ? reversal_ - raw[i] : raw[i];
    for (std::size_t i = 0; i <= k; ++i) {
        const double rawValue = i < k ? raw[i] : score;
        min_[i] = std::min(min_[i], rawValue);
        max_[i] = std::max(max_[i], rawValue);
        // Min and max follow the raw values, while the moments follow the counted (reversed)
        // values. In slot k both are the score.
        const double v = i < k && negative_[i] ? reversal_ - rawValue : rawValue;
        moments_[i].Add(v, n_);
        if (i < k) remainder_[i].Add(score - v, n_);
    }
}

ScaleResult ItemSums::Result() const {
    const std::size_t k = negative_.size();
    const int n = n_;
    ScaleResult r;
    r.N = n;
    // With fewer than two cases only N is filled in; every other field stays 0.
    if (n < 2) return r;
    const double scaleVar = VarianceOf(moments_[k].SS, moments_[k].Mean, n);
    r.Mean = moments_[k].Mean;
    r.SD = RootOf(scaleVar);
    r.Min = min_[k];
    r.Max = max_[k];
    double sumVar = 0;
    std::vector<double> var(k);
    r.Items.resize(k);
    for (std::size_t i = 0; i < k; ++i) {
        ItemResult& item = r.Items[i];
        var[i] = VarianceOf(moments_[i].SS, moments_[i].Mean, n);
        sumVar += var[i];
        item.SD = RootOf(var[i]);
        // The stored mean is of the reversed values, so it is reversed back: with reversal 6 and a
        // counted mean of 4, the raw mean is 2.
        item.Mean = negative_[i] ? reversal_ - moments_[i].Mean : moments_[i].Mean;
        item.Min = min_[i];
        item.Max = max_[i];
        // The scale is the item plus the rest: their covariance from the three variances, each
        // about its own mean, so that no digit cancels.
        const double varRest = VarianceOf(remainder_[i].SS, remainder_[i].Mean, n);
        const double cov = (scaleVar + var[i] - varRest) / 2;
        const double sdProduct = item.SD * r.SD;
        item.RIT = sdProduct > 0.0 ? cov / sdProduct : 0.0;
        // cov(item, rest) = cov(item, scale) - var(item). Dividing by SD(item)·SD(rest) and
        // cancelling SD(item) gives this expression.
        item.RIR = varRest > 0.0 ? (item.RIT * r.SD - item.SD) / std::sqrt(varRest) : 0.0;
    }
    const double kd = static_cast<double>(k);
    // k/(k-1)·(1 - Σvar_i/var_scale). For example, k = 3, Σvar_i = 3 and var_scale = 6 give
    // 1.5·0.5 = 0.75.
    if (r.SD > 0.0) r.Alpha = kd / (kd - 1) * (1 - sumVar / (r.SD * r.SD));
    if (k > 2) {
        for (std::size_t i = 0; i < k; ++i) {
            const double varR = VarianceOf(remainder_[i].SS, remainder_[i].Mean, n);
            // Without item i, the scale is the remainder. So var(remainder) is the new total, and
            // the other k-1 item variances form the sum.
            if (varR > 0.0) r.Items[i].AlphaIfOmitted = (kd - 1) / (kd - 2) * (1 - (sumVar - var[i]) / varR);
        }
    }
    return r;
}

}  // namespace tesmora::relations
