/*
 * Computes the quality measures of a cluster solution from the objects (distinct value patterns,
 * each weighted by its multiplicity of cases) and their cluster numbers, which run from 1 with
 * cluster k stored at index k - 1. ComputeClusterSummaries must run first: it builds the table of
 * sizes, means, variances and ranges that the other measures read. ComputeHomogeneity writes each
 * row's HC and the solution's HC statistics and Pointbis into the table and the quality record.
 * The silhouette, Xie-Beni index and variable ANOVA work from the cluster means and variances.
 * Multiplicities weight every sum, so results count cases, not objects.
 */
#include "pattern/cluster/ClusterMeasures.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pattern/common/Positions.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/Negligible.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::pattern {

namespace {

// The objects of each cluster, by index.
std::vector<std::vector<int>> MembersOf(std::span<const int> clusterOf, int K) {
    std::vector<std::vector<int>> members(At(K));
    // Cluster numbers are 1-based, so object o goes to list clusterOf[o] - 1.
    for (std::size_t o = 0; o < clusterOf.size(); ++o) members[At(clusterOf[o] - 1)].push_back(static_cast<int>(o));
    return members;
}

// The sum over the pairs of cases of a cluster of their correlations: pairs of one object
// correlate 1.
double SumOfCorrelations(const std::vector<int>& members, const ClusterObjects& objects, const ProfileMetric& metric,
                         std::span<const double> means) {
    double sum = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int p = members[i];
        const double mp = objects.Multiplicity[At(p)];
        // The mp cases of one pattern form mp(mp - 1)/2 pairs that each correlate 1; a
        // multiplicity of 3 adds 3.
        sum += mp * (mp - 1) / 2;
        for (std::size_t j = 0; j < i; ++j) {
            const int q = members[j];
            const double d =
                ProfileDistance(objects.ValuesOf(p), objects.ValuesOf(q), metric, means[At(p)], means[At(q)]);
            // Each distinct pair of objects stands for mp times mq case pairs, and its correlation
            // is 1 - d/Factor; only j < i is visited, so each pair counts once.
            sum += mp * objects.Multiplicity[At(q)] * (1 - d / metric.Factor);
        }
    }
    return sum;
}

}  // namespace

// Variances need the finished means, so the objects are passed over twice: sums and ranges first,
// then squared deviations.
ClusterTable ComputeClusterSummaries(const ClusterObjects& objects, std::span<const int> clusterOf, int K) {
    const int V = objects.Variables;
    ClusterTable clusters(At(K));
    for (ClusterRow& row : clusters) {
        row.Mean.assign(At(V), 0.0);
        row.Variance.assign(At(V), 0.0);
        row.Minimum.assign(At(V), 0.0);
        row.Maximum.assign(At(V), 0.0);
    }
    for (int o = 0; o < objects.Count(); ++o) {
        ClusterRow& row = clusters[At(clusterOf[At(o)] - 1)];
        const int m = objects.Multiplicity[At(o)];
        const std::span<const double> x = objects.ValuesOf(o);
        // A cluster's first object seeds its minimum, maximum and Code; Code then becomes the
        // smallest data-grid row among its objects.
        const bool first = row.Size == 0;
        if (first || objects.Row[At(o)] < row.Code) row.Code = objects.Row[At(o)];
        row.Size += m;
        ++row.Distinct;
        for (std::size_t v = 0; v < At(V); ++v) {
            row.Mean[v] += m * x[v];
            row.Minimum[v] = first ? x[v] : std::min(row.Minimum[v], x[v]);
            row.Maximum[v] = first ? x[v] : std::max(row.Maximum[v], x[v]);
        }
    }
    for (ClusterRow& row : clusters) {
        // A cluster with no cases keeps mean 0 instead of dividing by zero.
        for (double& mean : row.Mean) mean = row.Size > 0 ? mean / row.Size : 0.0;
    }
    for (int o = 0; o < objects.Count(); ++o) {
        ClusterRow& row = clusters[At(clusterOf[At(o)] - 1)];
        const int m = objects.Multiplicity[At(o)];
        const std::span<const double> x = objects.ValuesOf(o);
        for (std::size_t v = 0; v < At(V); ++v) row.Variance[v] += m * (x[v] - row.Mean[v]) * (x[v] - row.Mean[v]);
    }
    for (ClusterRow& row : clusters) {
        // A single-case cluster gets variance 0.
        for (double& variance : row.Variance) variance = row.Size > 1 ? variance / (row.Size - 1) : 0.0;
    }
    return clusters;
}

void ComputeHomogeneity(ClusterTable& clusters, const ClusterObjects& objects, std::span<const int> clusterOf,
                        const ProfileMetric& metric, const CaseDistanceSpread& spread, ClusterQuality& quality) {
    const int K = static_cast<int>(clusters.size());
    // Returning here leaves quality untouched, so it keeps the values of the solution named by
    // HomogeneityOf.
    if (K > HomogeneityClusterLimit || K < 1) return;
    const bool pearson = metric.Type == DistanceType::Pearson;
    std::vector<std::vector<int>> members;
    std::vector<double> means;
    // Member lists and profile means are needed only for Pearson correlations.
    if (pearson) {
        members = MembersOf(clusterOf, K);
        means.resize(At(objects.Count()));
        for (int o = 0; o < objects.Count(); ++o) means[At(o)] = WeightedMean(objects.ValuesOf(o), metric.Weights);
    }
    for (int k = 0; k < K; ++k) {
        ClusterRow& row = clusters[At(k)];
        const double m = row.Size;
        if (m < 2) {
            // A single case is fully homogeneous: correlation 1, distance 0.
            row.HC = pearson ? 1.0 : 0.0;
            continue;
        }
        const double pairs = m * (m - 1) / 2;
        double S = 0;
        if (pearson) {
            S = SumOfCorrelations(members[At(k)], objects, metric, means);
        } else {
            // The ASED distances of all pairs of a cluster's cases add up to its size times its
            // weighted error sum of squares.
            double spreadSum = 0;
            for (std::size_t v = 0; v < row.Variance.size(); ++v) spreadSum += metric.Weights[v] * row.Variance[v];
            // Over all pairs, the squared differences of one variable sum to m(m - 1) times its
            // variance, which is 2·pairs·variance; so HC = S/pairs is 2·Factor·Σ w·Var. For m = 4,
            // pairs = 6 and S = 12·Factor·Σ w·Var.
            S = metric.Factor * spreadSum * pairs * 2;
        }
        // A sum next to 0 is 0 (a sum of distances beside as many pairs at the mean distance); a
        // negative sum of correlations stays what it is.
        const bool nought = pearson ? std::fabs(S) < ClusterZero : stats::NegligibleAgainst(S, pairs * spread.MeanD);
        row.HC = nought ? 0.0 : S / pairs;
    }

    quality.HomogeneityOf = K;
    double weighted = 0;
    // The seed is safe because the check above guarantees at least one cluster.
    quality.HCmin = quality.HCmax = clusters.front().HC;
    double N = 0, withinPairs = 0, withinDistances = 0;
    for (const ClusterRow& row : clusters) {
        const double m = row.Size;
        N += m;
        // HCmean weights each cluster's HC by its case count.
        weighted += m * row.HC;
        quality.HCmin = std::min(quality.HCmin, row.HC);
        quality.HCmax = std::max(quality.HCmax, row.HC);
        if (row.Size < 2) continue;
        const double pairs = m * (m - 1) / 2;
        withinPairs += pairs;
        // The mean distance within: HC itself, or one minus the mean correlation.
        if (pearson)
            withinDistances += pairs * metric.Factor * (1 - row.HC);
        else if (row.HC > 0.0)
            withinDistances += pairs * row.HC;
    }
    quality.HCmean = N > 0 ? weighted / N : 0.0;

    const double P = N * (N - 1) / 2;
    const double dW = withinPairs > 0 ? withinDistances / withinPairs : 0.0;
    // P is a whole number in exact arithmetic, so rounding removes drift before the within pairs
    // are subtracted.
    const double Nb = std::round(P) - withinPairs;
    // The mean between-cluster distance comes from the group's total, P·MeanD, less the
    // within-cluster total.
    const double dB = Nb > 0 ? (P * spread.MeanD - withinPairs * dW) / Nb : 0.0;
    // With two cases or fewer there is at most one pair, and with no spread there is nothing to
    // scale by, so Pointbis is 0.
    if (P <= 1 || spread.SdD <= 0.0) {
        quality.Pointbis = 0;
        return;
    }
    const double share = Nb / P * withinPairs / (P - 1);
    // Point-biserial r = (dB - dW)/SdD · sqrt(Nb·Nw/(P(P - 1))); for example dB - dW = 1, SdD = 2
    // and share 0.16 give 0.2.
    quality.Pointbis = (dB - dW) / spread.SdD * (share > 0 ? std::sqrt(share) : 0.0);
}

double ComputeSilhouette(const ClusterTable& clusters, const ClusterObjects& objects, std::span<const int> clusterOf,
                         const ProfileMetric& metric) {
    // Without a second cluster there is no nearest foreign mean.
    if (clusters.size() < 2) return 1.0;
    // Silhouette distances are always ASED, whatever metric was used for clustering.
    const ProfileMetric ased = metric.AsAsed();
    // Each object's distances from its own cluster's mean and from the nearest other one.
    std::vector<double> own(At(objects.Count())), foreign(At(objects.Count()));
    // The largest distance seen sets the scale for judging a and b as rounding noise.
    double largest = 0;
    for (int o = 0; o < objects.Count(); ++o) {
        const std::span<const double> x = objects.ValuesOf(o);
        const int k = clusterOf[At(o)] - 1;
        own[At(o)] = ProfileDistance(x, clusters[At(k)].Mean, ased);
        double& b = foreign[At(o)];
        b = std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < clusters.size(); ++c) {
            if (static_cast<int>(c) != k) b = std::min(b, ProfileDistance(x, clusters[c].Mean, ased));
        }
        largest = std::max({largest, own[At(o)], foreign[At(o)]});
    }
    double sum = 0;
    for (int o = 0; o < objects.Count(); ++o) {
        const double a = own[At(o)], b = foreign[At(o)];
        const double larger = std::max(a, b);
        // s lies in [-1, 1]; for a = 1 and b = 3, s = 2/3.
        const double s = stats::NegligibleAgainst(larger, largest) ? 0.0 : (b - a) / larger;
        sum += objects.Multiplicity[At(o)] * s;
    }
    // Each object counts once per case, so the mean is over cases.
    return objects.Cases > 0 ? sum / objects.Cases : 0.0;
}

double ESSplus(const ClusterRow& a, const ClusterRow& b) {
    // This is Ward's growth: n_a·n_b/(n_a + n_b) times the squared distance of the means; sizes 2
    // and 3 give the factor 1.2.
    const double f = static_cast<double>(a.Size) * b.Size / (a.Size + b.Size);
    double sum = 0;
    for (std::size_t v = 0; v < a.Mean.size(); ++v) sum += (a.Mean[v] - b.Mean[v]) * (a.Mean[v] - b.Mean[v]);
    return f * sum;
}

double ExplainedErrorPercent(double totalESS, double ssCluster, double previous) {
    return totalESS > 0.0 ? (totalESS - ssCluster) * 100 / totalESS : previous;
}

double ModifiedXieBeni(const ClusterTable& clusters, const ProfileMetric& metric, double withinSS, int cases) {
    const ProfileMetric ased = metric.AsAsed();
    // With one cluster no pair exists, Dmin stays huge and the index comes out near 1.
    double smallest = 1e33;
    for (std::size_t k = 1; k < clusters.size(); ++k) {
        for (std::size_t j = 0; j < k; ++j)
            smallest = std::min(smallest, ProfileDistance(clusters[j].Mean, clusters[k].Mean, ased));
    }
    // ASED averages over the variables, so multiplying by the variable count turns it back into a
    // sum of squares, comparable with W.
    return ModifiedXieBeni(static_cast<double>(metric.Weights.size()) * smallest, cases > 0 ? withinSS / cases : 0.0);
}

double ModifiedXieBeni(double Dmin, double W) {
    const double larger = std::max(Dmin, W);
    // The result lies in [-1, 1].
    return larger <= 0.0 ? 1.0 : (Dmin - W) / larger;
}

std::vector<VariableAnova> ClusterAnova(const ClusterTable& clusters, const ClusterVariables& variables, int cases) {
    const double N = cases;
    const double K = static_cast<double>(clusters.size());
    std::vector<VariableAnova> anova(At(variables.Count()));
    for (int v = 0; v < variables.Count(); ++v) {
        // Within-cluster variances are in working units; multiplying by the variable's variance
        // returns a standardized variable to its raw scale.
        const double rawScale = variables.Scaled(v) ? variables.Variance[At(v)] : 1.0;
        double grand = 0, within = 0;
        for (const ClusterRow& row : clusters) {
            grand += row.Size * variables.Unstandardize(v, row.Mean[At(v)]);
            within += (row.Size - 1) * row.Variance[At(v)] * rawScale;
        }
        // The grand mean is the case-weighted mean of the raw cluster means.
        grand /= N;
        // About the grand mean, so that no digit cancels; judged beside the sum of squares about 0.
        double between = 0;
        for (const ClusterRow& row : clusters) {
            const double d = variables.Unstandardize(v, row.Mean[At(v)]) - grand;
            between += row.Size * d * d;
        }
        // The total sum of squares about 0 is the scale against which within and between are
        // judged negligible.
        const double squares = between + within + N * grand * grand;
        VariableAnova& a = anova[At(v)];
        // F = (N - K)·between / ((K - 1)·within), with 999 standing in when the within-cluster
        // scatter is negligible.
        a.F = stats::NegligibleSquareAgainst(within, squares) ? 999.0 : (N - K) * between / ((K - 1) * within);
        a.P = stats::FProb(a.F, K - 1, N - K);
        // With no variation at all, the clusters count as explaining everything.
        a.EtaSquare = stats::NegligibleSquareAgainst(between + within, squares) ? 1.0 : between / (between + within);
    }
    return anova;
}

double StandardizedClusterMean(const ClusterVariables& variables, int v, double c) {
    if (variables.SD[At(v)] <= 0.0) return 0.0;
    // Standardized working values are already z-scores; otherwise the mean is scored against the
    // overall Mt and SDt.
    return variables.Standardized ? c : stats::ZScoreOrZero(c, variables.Mt, variables.SDt);
}

}  // namespace tesmora::pattern
