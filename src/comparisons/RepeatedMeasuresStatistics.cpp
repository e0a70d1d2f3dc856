/*
 * Computes the statistics of one group of cases measured on several variables, keeping every
 * running sum in long double. WithinSubjectSumsOf gathers the means, the covariance and the
 * treatment, error and within sums. RepeatedAnovaCore turns those sums into F and, for three or
 * more measures, the sphericity epsilons. RanksWithinCases ranks each case's values and feeds
 * FriedmanStatistic. TrimmedRepeatedOf Winsorizes each column and reuses CovarianceAbout and
 * SphericityEpsilonsOf on the Winsorized data. Degenerate cases are decided by negligibility tests
 * against a comparison magnitude rather than by exact zeros.
 */
#include "comparisons/RepeatedMeasuresStatistics.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "stats/MidRanks.hpp"
#include "stats/Negligible.hpp"

namespace tesmora::comparisons {

namespace {

// Serves three purposes: it bounds a vanishing Huynh-Feldt divisor, it detects total ties in
// Friedman's statistic, and it nudges the trim product so that a product meant to be whole is not
// truncated one below.
constexpr double kRepeatedTiny = 1e-8;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Each column is summed in long double and divided by N.
std::vector<double> ColumnMeans(const RepeatedMeasures& data) {
    std::vector<long double> sums(At(data.Measures), 0.0L);
    for (int c = 0; c < data.Cases; ++c) {
        for (int j = 0; j < data.Measures; ++j) sums[At(j)] += data.At(c, j);
    }
    std::vector<double> means(sums.size());
    for (std::size_t j = 0; j < sums.size(); ++j) means[j] = static_cast<double>(sums[j] / data.Cases);
    return means;
}

// The covariance matrix of the values about the given means, divisor N - 1.
std::vector<double> CovarianceAbout(const RepeatedMeasures& data, std::span<const double> means) {
    const std::size_t v = At(data.Measures);
    std::vector<long double> sums(v * v, 0.0L);
    std::vector<double> deviation(v);
    for (int c = 0; c < data.Cases; ++c) {
        for (std::size_t j = 0; j < v; ++j) deviation[j] = data.At(c, static_cast<int>(j)) - means[j];
        for (std::size_t j = 0; j < v; ++j) {
            // Only the upper triangle (k >= j) is summed and the lower one is then mirrored from
            // it, so the result is exactly symmetric and half the products are saved.
            for (std::size_t k = j; k < v; ++k) sums[j * v + k] += static_cast<long double>(deviation[j]) * deviation[k];
        }
    }
    std::vector<double> covariance(v * v);
    for (std::size_t j = 0; j < v; ++j) {
        for (std::size_t k = j; k < v; ++k) {
            covariance[j * v + k] = covariance[k * v + j] = static_cast<double>(sums[j * v + k] / (data.Cases - 1));
        }
    }
    return covariance;
}

}  // namespace

double GreenhouseGeisserEpsilon(std::span<const double> covariance, int measures) {
    const std::size_t v = At(measures);
    const double vv = measures;
    // The double-centred matrix C: tr(C)^2 / ((V - 1) tr(C^2)), its squares summed directly so
    // that nothing cancels.
    std::vector<long double> rowMeans(v, 0.0L);
    long double all = 0.0L, trace = 0.0L;
    for (std::size_t j = 0; j < v; ++j) {
        // Row j's sum goes into the grand total before it becomes the row mean; because the matrix
        // is symmetric, the row means also serve as the column means.
        for (std::size_t k = 0; k < v; ++k) rowMeans[j] += covariance[j * v + k];
        all += rowMeans[j];
        rowMeans[j] /= vv;
        trace += covariance[j * v + j];
    }
    const long double grand = all / (vv * vv);
    long double centredTrace = 0.0L, squares = 0.0L;
    for (std::size_t j = 0; j < v; ++j) {
        for (std::size_t k = 0; k < v; ++k) {
            // Double-centring subtracts the row and column means and adds the grand mean back.
            // Example, V = 3 with 2 on the diagonal and 1 elsewhere: the row means and the grand
            // mean are 4/3, so c is 2/3 on the diagonal and -1/3 off it. Then tr(C) = 2 and
            // tr(C^2) = 3(4/9) + 6(1/9) = 2, which gives epsilon = 4 / (2 x 2) = 1.
            const long double c = covariance[j * v + k] - rowMeans[j] - rowMeans[k] + grand;
            squares += c * c;
            if (j == k) centredTrace += c;
        }
    }
    // When C's squares are negligible beside the squared raw trace, the measures differ by no more
    // than rounding, and the ratio would be noise over noise.
    if (stats::NegligibleSquareAgainst(static_cast<double>(squares), static_cast<double>(trace * trace))) return 1.0;
    return static_cast<double>(centredTrace * centredTrace / (vv - 1.0) / squares);
}

SphericityEpsilons SphericityEpsilonsOf(std::span<const double> covariance, int measures, int cases) {
    const double vv = measures;
    SphericityEpsilons epsilons;
    epsilons.GreenhouseGeisser = GreenhouseGeisserEpsilon(covariance, measures);
    const double eg = epsilons.GreenhouseGeisser;
    // Huynh-Feldt from Geisser-Greenhouse is (N(V-1)eg - 2) / ((V-1)(N-1-(V-1)eg)). Example, N =
    // 10, V = 3, eg = 0.8: a = 14 and b = 2 x 7.4 = 14.8, giving 0.946.
    const double a = cases * (vv - 1.0) * eg - 2.0;
    const double b = (vv - 1.0) * (cases - 1.0 - (vv - 1.0) * eg);
    // A near-zero divisor leaves the default of 1; otherwise the ratio is capped at 1 but not
    // floored.
    if (std::fabs(b) > kRepeatedTiny) epsilons.HuynhFeldt = std::min(1.0, a / b);
    return epsilons;
}

WithinSubjectSums WithinSubjectSumsOf(const RepeatedMeasures& data) {
    WithinSubjectSums sums;
    sums.Means = ColumnMeans(data);
    sums.Covariance = CovarianceAbout(data, sums.Means);
    const int v = data.Measures;
    const long double grand = std::accumulate(sums.Means.begin(), sums.Means.end(), 0.0L) / v;
    long double treatment = 0.0L;
    for (const double m : sums.Means) treatment += (m - grand) * (m - grand);
    sums.Treatment = static_cast<double>(treatment * data.Cases);
    long double error = 0.0L;
    for (int c = 0; c < data.Cases; ++c) {
        long double caseSum = 0.0L;
        for (int j = 0; j < v; ++j) caseSum += data.At(c, j);
        const long double caseMean = caseSum / v;
        for (int j = 0; j < v; ++j) {
            // The value minus its case mean and its measure mean, plus the grand mean; squared and
            // summed over all cells, this is the treatment x subject interaction.
            const long double residual = data.At(c, j) - caseMean - sums.Means[At(j)] + grand;
            error += residual * residual;
        }
    }
    sums.Error = static_cast<double>(error);
    long double within = 0.0L;
    for (int j = 0; j < v; ++j) within += sums.Covariance[At(j) * At(v) + At(j)];
    // The covariance diagonal times N - 1 restores each measure's sum of squares about its own
    // mean.
    sums.Within = static_cast<double>(within * (data.Cases - 1));
    return sums;
}

RepeatedAnova RepeatedAnovaCore(const WithinSubjectSums& sums, int cases) {
    const int v = static_cast<int>(sums.Means.size());
    RepeatedAnova anova;
    anova.SsTreatment = sums.Treatment;
    // Example: V = 3 and N = 10 give 2 x 9 = 18.
    anova.DfError = (v - 1) * (cases - 1);
    anova.MsError = sums.Error / anova.DfError;
    // The treatment and error sums of squares per case.
    const double s = sums.Treatment / cases;
    const double e = sums.Error / cases;
    // Dividing both sums by N leaves their ratio unchanged, so (N - 1) s / e equals (SST / (V -
    // 1)) / (SSE / ((V - 1)(N - 1))). The variable whole is the sum within cases, and both sums
    // are judged against it.
    const double whole = s + sums.Within / cases;
    // F stays 0 when the treatment sum is negligible, and becomes 100000 when only the error sum
    // is.
    if (!stats::NegligibleSquareAgainst(s, whole))
        anova.F = stats::NegligibleSquareAgainst(e, whole) ? 100000.0 : (cases - 1.0) * s / e;
    // With two measures the epsilons keep their defaults of 1.
    if (v >= 3) anova.Epsilons = SphericityEpsilonsOf(sums.Covariance, v, cases);
    return anova;
}

WithinCaseRanks RanksWithinCases(const RepeatedMeasures& data) {
    const std::size_t v = At(data.Measures);
    WithinCaseRanks result;
    result.Ranks.resize(data.Values.size());
    std::vector<long double> rankSums(v, 0.0L);
    std::vector<std::pair<double, std::size_t>> sorted(v);
    std::vector<double> ranks(v);
    long double tieTerm = 0.0L;
    for (int c = 0; c < data.Cases; ++c) {
        // Pairing each value with its column lets the sorted order be scattered back to the
        // columns; equal values are ordered by column.
        for (std::size_t j = 0; j < v; ++j) sorted[j] = {data.At(c, static_cast<int>(j)), j};
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t j = 0; j < v; ++j) ranks[j] = sorted[j].first;
        // MidRanksOfSorted receives the case's sorted values, and its result is added to the tie
        // term; what it leaves in ranks is scattered back to the columns below.
        tieTerm += stats::MidRanksOfSorted(ranks);
        double* row = result.Ranks.data() + At(c) * v;
        for (std::size_t j = 0; j < v; ++j) {
            row[sorted[j].second] = ranks[j];
            rankSums[sorted[j].second] += ranks[j];
        }
    }
    result.TieTerm = static_cast<double>(tieTerm);
    result.MeanRanks.resize(v);
    for (std::size_t j = 0; j < v; ++j) result.MeanRanks[j] = static_cast<double>(rankSums[j] / data.Cases);
    return result;
}

double FriedmanStatistic(const WithinCaseRanks& ranks, int cases) {
    const double v = static_cast<double>(ranks.MeanRanks.size());
    long double squares = 0.0L;
    for (const double r : ranks.MeanRanks) squares += static_cast<long double>(r) * r;
    // G = N(12 / (V(V+1)) sum of squared mean ranks - 3(V+1)). Example, V = 3, N = 2, mean ranks
    // 1, 2, 3: 14 - 12 = 2, times 2 gives 4.
    const double g = static_cast<double>((12.0L / (v * (v + 1.0)) * squares - 3.0L * (v + 1.0)) * cases);
    // The tie term reaches N only when every case is tied throughout, since each such case adds 1.
    // No ranking is left then, and 1 - TieTerm / N would be zero.
    if (ranks.TieTerm > cases - kRepeatedTiny) return 0.0;
    return ranks.TieTerm > kRepeatedTiny ? g / (1.0 - ranks.TieTerm / cases) : g;
}

SignedRanks SignedRanksOfDifferences(std::span<const double> differences, double magnitude) {
    std::vector<std::pair<double, bool>> nonzero;
    for (const double d : differences) {
        // Differences negligible beside the magnitude count as zero and take no rank.
        if (!stats::NegligibleAgainst(d, magnitude)) nonzero.emplace_back(std::fabs(d), d > 0);
    }
    // The pairs sort by absolute value and then by sign.
    std::sort(nonzero.begin(), nonzero.end());
    SignedRanks result;
    result.Nonzero = static_cast<int>(nonzero.size());
    result.SortedAbsRanks.resize(nonzero.size());
    for (std::size_t i = 0; i < nonzero.size(); ++i) result.SortedAbsRanks[i] = nonzero[i].first;
    // The differences round like the values they come from.
    result.TieCorrection = stats::AssignMidRanks(result.SortedAbsRanks, magnitude) / 48.0;
    // Example, differences 2, -2 and 3: the ranks are 1.5, 1.5 and 3, one run of two gives U =
    // 6/48 = 0.125, and the positive differences give P = 2 with a rank sum of 4.5.
    for (std::size_t i = 0; i < nonzero.size(); ++i) {
        if (!nonzero[i].second) continue;
        ++result.Positive;
        result.RankSumPositive += result.SortedAbsRanks[i];
    }
    return result;
}

DifferenceMoments DifferenceMomentsOf(std::span<const double> differences) {
    const double n = static_cast<double>(differences.size());
    DifferenceMoments moments;
    const long double mean = std::accumulate(differences.begin(), differences.end(), 0.0L) / n;
    moments.Mean = static_cast<double>(mean);
    long double m2 = 0.0L, m3 = 0.0L, m4 = 0.0L;
    for (const double d : differences) {
        const long double e = d - mean;
        m2 += e * e;
        m3 += e * e * e;
        m4 += e * e * e * e;
    }
    const double variance = static_cast<double>(m2 / (n - 1.0));
    // When the variance is rounding noise beside the squared mean, the SD, skewness and kurtosis
    // stay 0 rather than being divided by it.
    if (stats::NegligibleSquareAgainst(variance, moments.Mean * moments.Mean + variance)) return moments;
    moments.Sd = std::sqrt(variance);
    // m3 is the sum of cubed deviations; the skewness is n m3 / ((n-1)(n-2)) over s^3.
    moments.Skewness = static_cast<double>(n * m3 / ((n - 1.0) * (n - 2.0))) / (moments.Sd * variance);
    // The kurtosis has n - 3 in its divisor. Since m2 = (n-1)s^2, the subtracted term becomes
    // 3(n-1)^2 / ((n-2)(n-3)) after division by s^4.
    if (n >= 4) {
        moments.Kurtosis = static_cast<double>((n * (n + 1.0) * m4 - 3.0L * (n - 1.0) * m2 * m2) /
                                               ((n - 1.0) * (n - 2.0) * (n - 3.0))) /
                           (variance * variance);
    }
    return moments;
}

std::optional<TrimmedRepeated> TrimmedRepeatedOf(const RepeatedMeasures& data, int trimPercent) {
    const int n = data.Cases;
    const int v = data.Measures;
    // Example: 20% of 12 cases is 2.4, so h = 2 and m = 8.
    const int h = static_cast<int>(std::trunc(trimPercent * 0.01 * n + kRepeatedTiny));
    if (h <= 0) return std::nullopt;
    TrimmedRepeated trimmed;
    trimmed.Cut = h;
    trimmed.Kept = n - 2 * h;
    const int m = trimmed.Kept;
    trimmed.Df = (v - 1.0) * (m - 1.0);
    std::vector<double> lower(At(v)), upper(At(v)), column(At(n));
    for (int j = 0; j < v; ++j) {
        for (int c = 0; c < n; ++c) column[At(c)] = data.At(c, j);
        std::sort(column.begin(), column.end());
        // In the sorted column the cut points are the (h+1)-th smallest and the (h+1)-th largest
        // values, and the trimmed mean averages the m values from one to the other inclusive.
        const double low = column[At(h)];
        const double high = column[At(n - h - 1)];
        long double sum = 0.0L;
        for (int p = h; p < n - h; ++p) sum += column[At(p)];
        const double mean = static_cast<double>(sum / m);
        // The Winsorized mean is the m kept values plus h copies of each cut point. Example, n =
        // 5, h = 1, values 1, 2, 3, 4, 10: low 2, high 4, trimmed mean 3, so 3/5 x 3 + 6/5 = 3,
        // which matches the mean of 2, 2, 3, 4, 4.
        const double winsorMean = static_cast<double>(m) / n * mean + (low + high) * h / n;
        long double squares = 0.0L;
        for (const double x : column) {
            // Clamping Winsorizes each value on the fly, and the variance divides by n - 1.
            const long double e = std::clamp(x, low, high) - static_cast<long double>(winsorMean);
            squares += e * e;
        }
        const double variance = static_cast<double>(squares / (n - 1));
        lower[At(j)] = low;
        upper[At(j)] = high;
        trimmed.TrimmedMeans.push_back(mean);
        trimmed.WinsorSds.push_back(
            stats::NegligibleSquareAgainst(variance, winsorMean * winsorMean + variance) ? 0.0 : std::sqrt(variance));
        trimmed.WinsorMeans.push_back(winsorMean);
    }
    // The Winsorized values: the h smallest of a variable raised to its lower cut, the h largest
    // lowered to its upper cut.
    std::vector<double> winsorized(data.Values.size());
    for (int c = 0; c < n; ++c) {
        for (int j = 0; j < v; ++j) {
            winsorized[At(c) * At(v) + At(j)] = std::clamp(data.At(c, j), lower[At(j)], upper[At(j)]);
        }
    }
    const RepeatedMeasures winsorData{n, v, winsorized};
    const std::vector<double>& wmean = trimmed.WinsorMeans;
    const long double tbar = std::accumulate(trimmed.TrimmedMeans.begin(), trimmed.TrimmedMeans.end(), 0.0L) / v;
    const long double wbar = std::accumulate(wmean.begin(), wmean.end(), 0.0L) / v;
    long double qc = 0.0L;
    for (const double t : trimmed.TrimmedMeans) qc += (t - tbar) * (t - tbar);
    // qc is m times the squared deviations of the trimmed means from their average.
    qc *= m;
    // For two variables this difference of Winsorized means is also the mean of the Winsorized
    // differences, since both are linear.
    const double shift = v == 2 ? wmean[1] - wmean[0] : 0.0;
    long double qe = 0.0L, differenceSquares = 0.0L;
    for (int c = 0; c < n; ++c) {
        long double caseSum = 0.0L;
        for (int j = 0; j < v; ++j) caseSum += winsorData.At(c, j);
        const long double caseMean = caseSum / v;
        for (int j = 0; j < v; ++j) {
            // The Winsorized value is double-centred about its case mean and its Winsorized column
            // mean.
            const long double e = winsorData.At(c, j) - caseMean + wbar - wmean[At(j)];
            qe += e * e;
        }
        if (v == 2) {
            const long double d = winsorData.At(c, 1) - winsorData.At(c, 0) - static_cast<long double>(shift);
            differenceSquares += d * d;
        }
    }
    const double msc = static_cast<double>(qc / (v - 1));
    // qe sums over all n Winsorized cases, but the divisor uses the kept count: (m - 1)(V - 1).
    trimmed.MsError = static_cast<double>(qe / (m - 1) / (v - 1));
    const double whole = static_cast<double>(qc + qe);
    // F stays 0 when qc is negligible beside qc + qe, and becomes 999 when only qe is.
    if (!stats::NegligibleSquareAgainst(static_cast<double>(qc), whole))
        trimmed.F = stats::NegligibleSquareAgainst(static_cast<double>(qe), whole) ? 999.0 : msc / trimmed.MsError;
    // The Winsorized covariance about the Winsorized means supplies the epsilons, with n as the
    // case count.
    trimmed.Epsilons = SphericityEpsilonsOf(CovarianceAbout(winsorData, wmean), v, n);
    if (v == 2) {
        const double variance = static_cast<double>(differenceSquares / (n - 1));
        // This is the SD of the Winsorized differences about the shift, with divisor n - 1, and it
        // stays 0 when it is rounding noise.
        if (!stats::NegligibleSquareAgainst(variance, shift * shift + variance)) trimmed.DifferenceWinsorSd = std::sqrt(variance);
    }
    return trimmed;
}

std::vector<double> RepeatedSds(const WithinSubjectSums& sums) {
    const std::size_t v = sums.Means.size();
    std::vector<double> sds;
    for (std::size_t j = 0; j < v; ++j) {
        const double variance = sums.Covariance[j * v + j];
        const bool spread = !stats::NegligibleSquareAgainst(variance, sums.Means[j] * sums.Means[j] + variance);
        sds.push_back(spread ? std::sqrt(variance) : variance);
    }
    return sds;
}

}  // namespace tesmora::comparisons
