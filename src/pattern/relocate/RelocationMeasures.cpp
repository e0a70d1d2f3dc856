/*
 * Computes the quality measures of a relocated cluster solution. Per-cluster homogeneity HC is
 * computed first, because the distance contrast, GDI24 and the homogeneity percentages all read
 * m.HC. The contrast takes the mean within-cluster distance from the HC values and the
 * between-cluster distance from the spread of all case distances. The silhouette, the closest pair
 * of cluster means and a modified Xie-Beni index complete the set. The last table gives, for each
 * homogeneity level, the share of cases in clusters more homogeneous than that level.
 */
#include "pattern/common/Positions.hpp"
#include "pattern/relocate/RelocationMeasures.hpp"

#include <algorithm>
#include <cmath>

#include "stats/Negligible.hpp"

namespace tesmora::pattern {

namespace {

void ComputeClusterHC(const ClusterTable& clusters, int V, RelocationMeasures& m) {
    m.HC.assign(clusters.size(), 0.0);
    double weighted = 0, N = 0;
    for (std::size_t c = 0; c < clusters.size(); ++c) {
        const ClusterRow& row = clusters[c];
        double sum = 0;
        for (const double variance : row.Variance) sum += variance;
        // Example: variances 1 and 3 with V=2 give HC 2*4/2 = 4. A cluster with at most one
        // distinct case gets 0.
        m.HC[c] = row.Distinct > 1 ? 2 * sum / V : 0.0;
        weighted += row.Size * m.HC[c];
        N += row.Size;
    }
    m.HCmean = N > 0 ? weighted / N : 0.0;
    m.HCmin = *std::min_element(m.HC.begin(), m.HC.end());
    m.HCmax = *std::max_element(m.HC.begin(), m.HC.end());
}

// CLdelta and Pointbis from the mean distance within the clusters (their HC weighted by pairs)
// and the mean and spread of all the distances.
void ComputeDistanceContrast(const ClusterTable& clusters, const CaseDistanceSpread& spread, double N,
                             RelocationMeasures& m) {
    // This counts all case pairs, so N=10 gives 45.
    const double P = N * (N - 1) / 2;
    double Pw = 0, Dw = 0;
    for (const ClusterRow& row : clusters) {
        if (row.Size > 1) Pw += static_cast<double>(row.Size) * (row.Size - 1) / 2;
    }
    for (std::size_t c = 0; c < clusters.size(); ++c) {
        const double size = clusters[c].Size;
        // Each cluster's HC is weighted by twice its pair count, which the halving below undoes to
        // give a pair-weighted mean. HC negligible against the mean distance counts as 0.
        if (!stats::NegligibleAgainst(m.HC[c], spread.MeanD)) Dw += size * (size - 1) * m.HC[c] / Pw;
    }
    Dw *= 0.5;
    const double Pb = std::round(P) - Pw;
    // The between-cluster mean distance is the total distance of all pairs minus the within part,
    // divided by the between pairs.
    const double Db = Pb >= 1 ? (P * spread.MeanD - Pw * Dw) / Pb : 0.0;
    // With no spread of distances, both contrasts are set to 0 rather than dividing by zero.
    if (spread.SdD <= 0) {
        m.CLdelta = m.Pointbis = 0;
        return;
    }
    m.CLdelta = (Db - Dw) / spread.SdD;
    const double radicand = P > 1 ? (Pb / P) * Pw / (P - 1) : 0.0;
    m.Pointbis = radicand > 0 ? m.CLdelta * std::sqrt(radicand) : 0.0;
}

}  // namespace

RelocationMeasures ComputeRelocationMeasures(const ClusterTable& clusters, const ClusterObjects& objects,
                                             std::span<const int> clusterOf, const ClusterVariables& variables,
                                             const CaseDistanceSpread& spread, double withinSS) {
    RelocationMeasures m;
    const int V = objects.Variables;
    const ProfileMetric ased{DistanceType::Ased, variables.Weight, 1.0};
    ComputeClusterHC(clusters, V, m);
    ComputeDistanceContrast(clusters, spread, objects.Cases, m);

    m.SilCoef = ComputeSilhouette(clusters, objects, clusterOf, ased);

    for (std::size_t b = 1; b < clusters.size(); ++b) {
        for (std::size_t a = 0; a < b; ++a) m.Dmin = std::min(m.Dmin, ProfileDistance(clusters[a].Mean, clusters[b].Mean, ased));
    }
    const double largestHC = std::max(0.0, m.HCmax);
    // If even the largest HC is negligible, GDI24 is set to 100 instead of dividing.
    m.GDI24 = stats::NegligibleAgainst(largestHC, spread.MeanD) ? 100.0 : m.Dmin / largestHC;
    m.XBmod = ModifiedXieBeni(V * m.Dmin, objects.Cases > 0 ? withinSS / objects.Cases : 0.0);

    // Standardized, the share of cases; otherwise that of distinct cases, HC taken relative to VarT.
    double total = 0;
    for (const ClusterRow& row : clusters) total += variables.Standardized ? row.Size : row.Distinct;
    for (std::size_t level = 0; level < HomogeneityLevels.size(); ++level) {
        double count = 0;
        for (std::size_t c = 0; c < clusters.size(); ++c) {
            // On raw values, HC is made relative to VarT so that levels compare across units.
            const double hc = variables.Standardized ? 100 * m.HC[c] : 100 * m.HC[c] / variables.VarT;
            if (hc < HomogeneityLevels[level])
                count += variables.Standardized ? clusters[c].Size : clusters[c].Distinct;
        }
        m.HomogeneityPercent[level] = total > 0 ? 100 * count / total : 0.0;
    }
    return m;
}

}  // namespace tesmora::pattern
