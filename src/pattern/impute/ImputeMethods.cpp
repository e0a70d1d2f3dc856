/*
 * Carries out the three imputation methods on one group held as a flat member-by-variable array.
 * SummarizeVariables gives each variable's count, mean, SD and extremes over its valid values.
 * ImputeByMeanOrTwin walks the cases and fills each missing usable value either with the mean or
 * with the value of the nearest complete case found by TwinSearch, and every value it fills counts
 * in that case's later searches. ImputeByRegression builds the correlation matrix of the complete
 * cases, chooses predictors stepwise by sweeping it, and predicts the cases that miss just one
 * usable variable. The results are lists of imputations for the caller to write.
 */
#include "pattern/impute/ImputeMethods.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "stats/Negligible.hpp"
#include "stats/SpecialFunctions.hpp"
#include "stats/SweepPivot.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kMethodZero = 1e-8;
// Percentages are read as fixed-point numbers with four decimals: 100 % is this many units.
constexpr std::int64_t kWholePercentUnits = 1000000;

double SumOf(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double x : values) sum += x;
    return sum;
}

// The twin search of one group: the complete cases as donors, their profiles standardized when
// asked, and the distance of a recipient's working copy from each of them.
class TwinSearch {
public:
    // Donors are the cases with every selected variable valid, excluded variables included, so a
    // donor's value of any target t is always present.
    TwinSearch(const ImputeGroup& group, const std::vector<VariableSummary>& summaries,
               const std::vector<double>& weights, const MeanOrTwinSettings& settings)
        : group_(group), summaries_(summaries), weights_(weights), settings_(settings) {
        const int V = group.Variables;
        for (int m = 0; m < group.Members(); ++m) {
            bool complete = true;
            for (int v = 0; v < V && complete; ++v) complete = !group.IsMissing(m, v);
            if (!complete) continue;
            donors_.push_back(m);
            // Each donor's profile is stored once, already standardized when asked, so each search
            // only has to compare.
            for (int v = 0; v < V; ++v) profiles_.push_back(Profile(v, group.Value(m, v)));
        }
    }

    struct Twin {
        double Value = 0.0;
        double Best = NoTwinDistance;
        bool Imputed = false;
    };

    // Starts the searches of a case whose working copy is `work`, with `still` marking its values
    // still missing. The average squared Euclidean distance of each donor is kept as its weighted
    // sum of squared gaps, which the case's values imputed later add to.
    void StartCase(const std::vector<double>& work, const std::vector<std::uint8_t>& still) {
        // Only the Euclidean distance keeps running sums. The correlation distance is rebuilt in
        // each Find, because its means depend on the whole profile.
        if (settings_.Method != TwinByEuclidean) return;
        const std::size_t V = static_cast<std::size_t>(group_.Variables);
        recipient_.assign(V, 0.0);
        w_.assign(V, 0.0);
        for (std::size_t v = 0; v < V; ++v) {
            if (still[v] != 0) continue;
            recipient_[v] = Profile(static_cast<int>(v), work[v]);
            // Missing values get weight 0, so their zero placeholder in recipient_ adds nothing to
            // a gap.
            w_[v] = weights_[v];
        }
        gaps_.assign(donors_.size(), 0.0);
        for (std::size_t d = 0; d < donors_.size(); ++d) {
            const double* s = profiles_.data() + d * V;
            double sum = 0.0;
            for (std::size_t v = 0; v < V; ++v) {
                const double gap = recipient_[v] - s[v];
                sum += w_[v] * gap * gap;
            }
            // E.g. weights 1 and 2 on two known values with gaps 0.5 and 1.0 give 1 × 0.25 + 2 ×
            // 1.0 = 2.25.
            gaps_[d] = sum;
        }
    }

    // A value imputed into the case counts for its later searches.
    void Impute(int v, double value) {
        // Called after the Find of the same case, which StartCase must precede. The added term
        // matches the caller clearing the variable's still flag, so the gap sums and the weights
        // Find adds up cover the same variables.
        if (settings_.Method != TwinByEuclidean) return;
        const std::size_t V = static_cast<std::size_t>(group_.Variables);
        const double r = Profile(v, value);
        const double w = weights_[static_cast<std::size_t>(v)];
        for (std::size_t d = 0; d < donors_.size(); ++d) {
            const double gap = r - profiles_[d * V + static_cast<std::size_t>(v)];
            gaps_[d] += w * gap * gap;
        }
    }

    // The twin value of variable t for the case: the value of the nearest donor, or the mean of
    // the donors equally near (apart by rounding noise); not imputed when the nearest lies beyond the
    // threshold. The weights of the case's values count normalised to sum 1; values still missing
    // (t among them) weigh 0.
    Twin Find(int t, const std::vector<double>& work, const std::vector<std::uint8_t>& still) {
        const std::size_t V = static_cast<std::size_t>(group_.Variables);
        double weightSum = 0.0;
        for (std::size_t v = 0; v < V; ++v) {
            if (still[v] == 0) weightSum += weights_[v];
        }
        // Dividing by the sum of the known weights turns the gap sum into the weighted average
        // squared distance: 2.25 over weight 3 gives 0.75. With no known weight the divisor falls
        // back to 1.
        const double scale = weightSum > kMethodZero ? weightSum : 1.0;
        const bool correlation = settings_.Method == TwinByCorrelation;
        double meanR = 0.0;
        double spreadR = 0.0;
        if (correlation) {
            // recipient_ and w_ are rebuilt on every call because still changes as the case's
            // values are imputed; CorrelationDistance reads them.
            recipient_.assign(V, 0.0);
            w_.assign(V, 0.0);
            for (std::size_t v = 0; v < V; ++v) {
                if (still[v] != 0) continue;
                recipient_[v] = Profile(static_cast<int>(v), work[v]);
                w_[v] = weights_[v] / scale;
            }
            for (std::size_t v = 0; v < V; ++v) {
                if (w_[v] > kMethodZero) meanR += w_[v] * recipient_[v];
            }
            for (std::size_t v = 0; v < V; ++v) spreadR += w_[v] * (recipient_[v] - meanR) * (recipient_[v] - meanR);
        }
        Twin twin;
        double total = 0.0;
        int ties = 0;
        for (std::size_t d = 0; d < donors_.size(); ++d) {
            const double distance =
                correlation ? CorrelationDistance(profiles_.data() + d * V, meanR, spreadR) : gaps_[d] / scale;
            const double value = group_.Value(donors_[d], t);
            // The tie test comes first. A distance that stats::NegligibleAgainst treats as equal
            // to the best joins the tie even if it is slightly smaller; only a clearly smaller
            // distance replaces the best and restarts the sum.
            const bool equallyNear = ties > 0 && stats::NegligibleAgainst(distance - twin.Best, twin.Best);
            if (!equallyNear && distance < twin.Best) {
                twin.Best = distance;
                total = value;
                ties = 1;
            } else if (equallyNear) {
                total += value;
                ++ties;
            }
        }
        // The first donor below NoTwinDistance sets ties to 1. With no donor, or with the best
        // beyond the threshold, nothing is imputed and Best still reports the distance found. E.g.
        // tied donors with values 3 and 5 impute 4.
        twin.Imputed = ties > 0 && twin.Best <= settings_.Threshold;
        if (twin.Imputed) twin.Value = total / ties;
        return twin;
    }

private:
    double Profile(int v, double x) const {
        const VariableSummary& summary = summaries_[static_cast<std::size_t>(v)];
        // A variable with no spread stays in raw units even when standardizing is on.
        return settings_.Standardize && summary.SD > 0.0 ? (x - summary.Mean) / summary.SD : x;
    }

    // 1 - the weighted Pearson correlation of the two profiles; 1 when it is within 1e-8 of 0.
    double CorrelationDistance(const double* s, double meanR, double spreadR) const {
        const std::size_t V = w_.size();
        double meanS = 0.0;
        for (std::size_t v = 0; v < V; ++v) meanS += w_[v] * s[v];
        double cross = 0.0;
        double spreadS = 0.0;
        for (std::size_t v = 0; v < V; ++v) {
            cross += w_[v] * (recipient_[v] - meanR) * (s[v] - meanS);
            spreadS += w_[v] * (s[v] - meanS) * (s[v] - meanS);
        }
        double r = 0.0;
        // When both profiles are flat they count as perfectly correlated (distance 0); when just
        // one is flat, r stays 0 and the distance is 1.
        const bool constantR = stats::WithoutSpread(spreadR, meanR), constantS = stats::WithoutSpread(spreadS, meanS);
        if (constantR && constantS) r = 1.0;
        else if (!constantR && !constantS) r = cross / std::sqrt(spreadR * spreadS);
        // The result lies between 0 (r = 1) and 2 (r = -1).
        return std::fabs(r) <= kMethodZero ? 1.0 : 1.0 - r;
    }

    const ImputeGroup& group_;
    const std::vector<VariableSummary>& summaries_;
    const std::vector<double>& weights_;
    const MeanOrTwinSettings& settings_;
    std::vector<int> donors_;
    std::vector<double> profiles_;  // donor d, variable v at d * V + v
    std::vector<double> recipient_;
    std::vector<double> w_;
    std::vector<double> gaps_;  // per donor, of the case being imputed
};

// The t statistic of a squared (partial) correlation on n cases, as the entry tests take it.
double EntryT(double r2, int n) {
    // E.g. r2 = 0.25 on n = 18 gives 16 × 0.25 / 0.75 ≈ 5.33, so t ≈ 2.31. Values of r2 at 0.9999
    // or above take t² = 1000 instead of dividing by a nearly zero 1 - r2.
    const double tsq = r2 < 0.9999 ? (n - 2) * r2 / (1.0 - r2) : 1000.0;
    return tsq > kMethodZero ? std::sqrt(tsq) : 0.0;
}

}  // namespace

std::vector<VariableSummary> SummarizeVariables(const ImputeGroup& group) {
    std::vector<VariableSummary> summaries(static_cast<std::size_t>(group.Variables));
    std::vector<double> squares(summaries.size(), 0.0);
    for (int m = 0; m < group.Members(); ++m) {
        for (int v = 0; v < group.Variables; ++v) {
            if (group.IsMissing(m, v)) continue;
            VariableSummary& s = summaries[static_cast<std::size_t>(v)];
            const double x = group.Value(m, v);
            ++s.Valid;
            // Welford's running mean and sum of squared deviations, computed in one pass without
            // subtracting large sums.
            const double delta = x - s.Mean;
            s.Mean += delta / s.Valid;
            squares[static_cast<std::size_t>(v)] += delta * (x - s.Mean);
            // The extremes start from the first value, whatever the values' size.
            s.Min = s.Valid == 1 ? x : std::min(s.Min, x);
            s.Max = s.Valid == 1 ? x : std::max(s.Max, x);
        }
    }
    for (std::size_t v = 0; v < summaries.size(); ++v) {
        VariableSummary& s = summaries[v];
        // The SD is set only with two or more valid values that stats::WithoutSpread does not
        // judge constant; otherwise it keeps its initial value, which callers test with SD > 0.
        if (s.Valid > 1 && !stats::WithoutSpread(squares[v], s.Mean, s.Valid)) s.SD = std::sqrt(squares[v] / (s.Valid - 1));
    }
    return summaries;
}

MeanOrTwinResult ImputeByMeanOrTwin(const ImputeGroup& group, const std::vector<VariableSummary>& summaries,
                                    const std::vector<double>& weights, const std::vector<bool>& usable,
                                    const MeanOrTwinSettings& settings) {
    const int V = group.Variables;
    const bool twin = settings.Method != MeanImputation;
    // Taken over all variables. If the other variables' weights sum to 0, there is nothing to
    // measure a twin distance by, and the variable gets its mean.
    const double weightSum = SumOf(weights);
    MeanOrTwinResult result;
    result.ImputedCount.assign(static_cast<std::size_t>(V), 0);
    std::optional<TwinSearch> search;
    if (twin) search.emplace(group, summaries, weights, settings);
    std::vector<double> work(static_cast<std::size_t>(V));
    std::vector<std::uint8_t> still(static_cast<std::size_t>(V));
    const auto shown = [&](int v) { return settings.Dependent < 0 || v == settings.Dependent; };
    for (int m = 0; m < group.Members(); ++m) {
        int missing = 0;
        for (int v = 0; v < V; ++v) {
            work[static_cast<std::size_t>(v)] = group.Value(m, v);
            still[static_cast<std::size_t>(v)] = group.Missing[group.At(m, v)];
            missing += still[static_cast<std::size_t>(v)];
        }
        if (missing == 0) continue;
        // A twin needs enough of the case's own values to be found by.
        if (twin && missing * kWholePercentUnits > (kWholePercentUnits - settings.PerCaseUnits) * V) {
            // The skipped case is reported with variable -1 unless a G variable is set and its
            // value is present.
            if (settings.Dependent < 0 || still[static_cast<std::size_t>(settings.Dependent)] != 0)
                result.Lines.push_back({m, -1, NoTwinDistance, false});
            continue;
        }
        if (twin) search->StartCase(work, still);
        // Variables are imputed in selection order, so a value filled for an earlier variable
        // already takes part in the search for a later one.
        for (int v = 0; v < V; ++v) {
            const auto k = static_cast<std::size_t>(v);
            if (!usable[k] || still[k] == 0) continue;
            // The mean is also used when the variable itself weighs 0 or is the only weighted one.
            const bool byMean = !twin || weights[k] < kMethodZero || weightSum - weights[k] < kMethodZero;
            // The mean counts as an imputation at distance 0.
            TwinSearch::Twin found{summaries[k].Mean, 0.0, true};
            if (!byMean) {
                found = search->Find(v, work, still);
                if (shown(v)) result.Lines.push_back({m, v, found.Best, found.Imputed});
            }
            if (!found.Imputed) continue;
            // An imputed value counts as valid for the variables after it.
            work[k] = found.Value;
            still[k] = 0;
            if (twin) search->Impute(v, found.Value);
            ++result.ImputedCount[k];
            // With a G variable only its values are written. The other variables are still imputed
            // internally, counted in ImputedCount and used by later searches.
            if (shown(v)) result.Written.push_back({m, v, found.Value});
        }
    }
    return result;
}

RegressionResult ImputeByRegression(const ImputeGroup& group, const std::vector<bool>& usable, int dependent) {
    RegressionResult result;
    result.OneMissing.assign(static_cast<std::size_t>(group.Variables), 0);
    std::vector<int> list;  // the usable variables
    for (int v = 0; v < group.Variables; ++v) {
        if (usable[static_cast<std::size_t>(v)]) list.push_back(v);
    }
    const std::size_t L = list.size();
    std::vector<int> complete;
    std::vector<std::vector<int>> oneMissingCases(L);
    for (int m = 0; m < group.Members(); ++m) {
        int missing = 0;
        std::size_t which = 0;
        // Only usable variables count here, so a case that misses only excluded variables is
        // complete.
        for (std::size_t k = 0; k < L; ++k) {
            if (group.IsMissing(m, list[k])) {
                ++missing;
                which = k;
            }
        }
        if (missing == 0) complete.push_back(m);
        // Cases with two or more missing usable values are neither used for fitting nor imputed.
        if (missing == 1) oneMissingCases[which].push_back(m);
    }
    for (std::size_t k = 0; k < L; ++k)
        result.OneMissing[static_cast<std::size_t>(list[k])] = static_cast<int>(oneMissingCases[k].size());
    const int n = static_cast<int>(complete.size());
    result.CompleteCases = n;
    // The regression needs more complete cases than usable variables; e.g. 5 usable variables need
    // at least 6 complete cases.
    if (n <= static_cast<int>(L)) {
        result.TooFewCompleteCases = true;
        return result;
    }

    // Means, SDs and correlations over the complete cases.
    std::vector<double> mean(L, 0.0), sd(L, 0.0);
    stats::SquareMatrix products(L);
    for (std::size_t i = 0; i < complete.size(); ++i) {
        const double count = static_cast<double>(i + 1);
        std::vector<double> delta(L);
        for (std::size_t k = 0; k < L; ++k) {
            delta[k] = group.Value(complete[i], list[k]) - mean[k];
            mean[k] += delta[k] / count;
        }
        // Welford's co-moments: the new deviations from the old and the new means.
        for (std::size_t a = 0; a < L; ++a) {
            const double after = group.Value(complete[i], list[a]) - mean[a];
            // Summing after × delta into every (a, b) accumulates the co-moments; the diagonal
            // becomes the sum of squared deviations used for the SD.
            for (std::size_t b = 0; b < L; ++b) products(a, b) += after * delta[b];
        }
    }
    for (std::size_t k = 0; k < L; ++k) {
        // A constant variable keeps an SD of 0; its correlations are then set to 0 below, with 1
        // on the diagonal.
        if (!stats::WithoutSpread(products(k, k), mean[k], n)) sd[k] = std::sqrt(products(k, k) / (n - 1));
    }
    stats::SquareMatrix c0(L);
    for (std::size_t a = 0; a < L; ++a) {
        for (std::size_t b = 0; b < L; ++b) {
            const double scale = sd[a] * sd[b];
            c0(a, b) = a == b ? 1.0 : scale <= 0.0 ? 0.0 : products(a, b) / (n - 1) / scale;
        }
    }
    // Symmetric to the last bit, whatever the order of the sums was.
    for (std::size_t a = 0; a < L; ++a) {
        for (std::size_t b = a + 1; b < L; ++b) c0(b, a) = c0(a, b);
    }

    for (std::size_t t = 0; t < L; ++t) {
        // With a G variable only its model is fitted; otherwise every usable variable is a target
        // in turn.
        if (dependent >= 0 && list[t] != dependent) continue;
        double best = 0.0;
        for (std::size_t v = 0; v < L; ++v) {
            if (v != t) best = std::max(best, static_cast<double>(c0(v, t) * c0(v, t)));
        }
        std::vector<bool> inModel(L, false);
        stats::SquareMatrix c = c0;
        // The stepwise search runs only if the strongest single correlation with t passes the 0.1
        // test. Otherwise inModel stays empty, the mean is imputed, and no R-square line is
        // written.
        const bool significant = stats::TProb(n - 2, EntryT(best, n)) <= 0.1;
        if (significant) {
            int predictors = 0;
            int iterations = 0;
            double ct = c(t, t);
            bool entered = false;
            do {
                ++iterations;
                entered = false;
                std::size_t candidate = L;
                double largest = 0.0;
                for (std::size_t v = 0; v < L; ++v) {
                    if (v == t || inModel[v]) continue;
                    if (c(t, v) * c(t, v) > largest) {
                        largest = c(t, v) * c(t, v);
                        candidate = v;
                    }
                }
                // A candidate is tested only while fewer than n - 3 predictors are in and its own
                // diagonal entry stays above 0.0001.
                if (candidate < L && predictors < n - 3 && c(candidate, candidate) > 0.0001) {
                    ct = c(t, t);
                    // The squared partial correlation of the candidate with t, given the
                    // predictors already swept. E.g. c(t,v) = 0.3, c(v,v) = 0.9 and c(t,t) = 0.8
                    // give 0.09 / 0.72 = 0.125.
                    const double partial = ct > 0.0001 ? largest / (c(candidate, candidate) * ct) : 0.0;
                    if (stats::TProb(n - 2 - predictors, EntryT(partial, n)) <= 0.1) {
                        inModel[candidate] = true;
                        ++predictors;
                        // After the sweep, c(t, t) is the share of t's variance that remains,
                        // which is reported below as R-square 1 - ct.
                        stats::SweepPivot(c, candidate);
                        ct = c(t, t);
                        entered = true;
                    }
                }
            } while (entered && iterations != static_cast<int>(L) - 1 && ct >= 0.0001 && predictors <= 15);
            result.Lines.push_back({list[t], 1.0 - ct});
        }
        // The prediction from the complete-case coefficients; the mean without a predictor.
        double b0 = mean[t];
        std::vector<double> b(L, 0.0);
        for (std::size_t v = 0; v < L; ++v) {
            if (!inModel[v]) continue;
            // The swept c(t, v) is a standardized coefficient. sd[t] / sd[v] converts it to raw
            // units, and the intercept makes the fitted line pass through the complete-case means.
            b[v] = c(t, v) * sd[t] / sd[v];
            b0 -= b[v] * mean[v];
        }
        // Each of these cases lacks only t among the usable variables, so every predictor value it
        // uses is valid.
        for (const int m : oneMissingCases[t]) {
            double y = b0;
            for (std::size_t v = 0; v < L; ++v) {
                if (inModel[v]) y += b[v] * group.Value(m, list[v]);
            }
            result.Written.push_back({m, list[t], y});
        }
    }
    return result;
}

}  // namespace tesmora::pattern
