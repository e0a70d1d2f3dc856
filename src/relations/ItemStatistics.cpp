#include "relations/ItemStatistics.hpp"

#include <cmath>
#include <utility>

namespace tesmora::relations {

namespace {

constexpr double kThreshold = 0.00000001;

double VarianceOf(double ss, int n) { return ss > kThreshold ? ss / (n - 1) : 0.0; }
double RootOf(double var) { return var > kThreshold ? std::sqrt(var) : 0.0; }

}  // namespace

std::optional<double> ScaleScore(std::span<const double> raw, std::span<const unsigned char> missing,
                                 const std::vector<bool>& negative, double reversal) {
    double sum = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (missing[i] != 0) return std::nullopt;
        sum += negative[i] ? reversal - raw[i] : raw[i];
    }
    return sum;
}

ItemSums::ItemSums(std::vector<bool> negative, double reversal)
    : negative_(std::move(negative)), reversal_(reversal) {
    const std::size_t k = negative_.size();
    moments_.resize(k + 1);
    remainder_.resize(k);
    products_.assign(k + 1, 0.0);
    min_.assign(k + 1, 999999999.0);
    max_.assign(k + 1, -999999999.0);
}

void ItemSums::Add(std::span<const double> raw) {
    const std::size_t k = negative_.size();
    ++n_;
    double score = 0;
    for (std::size_t i = 0; i < k; ++i) score += negative_[i] ? reversal_ - raw[i] : raw[i];
    for (std::size_t i = 0; i <= k; ++i) {
        const double rawValue = i < k ? raw[i] : score;
        min_[i] = std::min(min_[i], rawValue);
        max_[i] = std::max(max_[i], rawValue);
        const double v = i < k && negative_[i] ? reversal_ - rawValue : rawValue;
        moments_[i].Add(v, n_);
        products_[i] += v * score;
        if (i < k) remainder_[i].Add(score - v, n_);
    }
}

ScaleResult ItemSums::Result() const {
    const std::size_t k = negative_.size();
    const int n = n_;
    ScaleResult r;
    r.N = n;
    if (n < 2) return r;
    const double scaleVar = VarianceOf(moments_[k].SS, n);
    r.Mean = moments_[k].Mean;
    r.SD = RootOf(scaleVar);
    r.Min = min_[k];
    r.Max = max_[k];
    double sumVar = 0;
    std::vector<double> var(k);
    r.Items.resize(k);
    for (std::size_t i = 0; i < k; ++i) {
        ItemResult& item = r.Items[i];
        var[i] = VarianceOf(moments_[i].SS, n);
        sumVar += var[i];
        item.SD = RootOf(var[i]);
        item.Mean = negative_[i] ? reversal_ - moments_[i].Mean : moments_[i].Mean;
        item.Min = min_[i];
        item.Max = max_[i];
        const double cov = (products_[i] - n * moments_[i].Mean * r.Mean) / (n - 1);
        const double sdProduct = item.SD * r.SD;
        item.RIT = sdProduct > kThreshold ? cov / sdProduct : 0.0;
        const double d = scaleVar + var[i] - 2 * item.RIT * r.SD * item.SD;
        item.RIR = d > kThreshold ? (item.RIT * r.SD - item.SD) / std::sqrt(d) : 0.0;
    }
    const double kd = static_cast<double>(k);
    if (r.SD > kThreshold) r.Alpha = kd / (kd - 1) * (1 - sumVar / (r.SD * r.SD));
    if (k > 2) {
        for (std::size_t i = 0; i < k; ++i) {
            const double varR = VarianceOf(remainder_[i].SS, n);
            if (varR > kThreshold) r.Items[i].AlphaIfOmitted = (kd - 1) / (kd - 2) * (1 - (sumVar - var[i]) / varR);
        }
    }
    return r;
}

}  // namespace tesmora::relations
