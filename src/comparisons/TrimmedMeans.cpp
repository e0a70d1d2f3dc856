/*
 * Computes and reports the comparison of group trimmed means. ComputeTrimmedStatistics trims each
 * group by position, treating the c-th value met for a group as that group's c-th smallest, so
 * values must come ascending within each group. From one pass over the kept values it gets the
 * trimmed means and extremes, from a second pass their squares. It then builds the Winsorized
 * variance term and the Yuen statistic for two groups or the trimmed Welch-type F for more.
 * TrimmedMeansAnalysis prints these results, overwriting each WinsorVar with a Winsorized SD, so
 * it must follow the computation and run only once per result.
 */
#include "comparisons/TrimmedMeans.hpp"

#include <algorithm>
#include <cmath>

#include "comparisons/MeanTests.hpp"
#include "run/FilteredReport.hpp"
#include "run/MarkLevels.hpp"
#include "run/ReportTexts.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

using stats::Fixed;

// The Yuen statistic divides the difference of the two trimmed means by the square root of the
// summed WinsorVar/Kept terms. Its df is taken from WelchDfReal with the same terms.
void TwoGroupStatistic(TrimmedStatistics& t) {
    const TrimmedGroup& a = t.Groups[0];
    const TrimmedGroup& b = t.Groups[1];
    if (a.WinsorVar + b.WinsorVar > 0.0) {
        t.Statistic = (a.Mean - b.Mean) / std::sqrt(a.WinsorVar / a.Kept + b.WinsorVar / b.Kept);
        t.Df = WelchDfReal(a.Kept, b.Kept, a.WinsorVar / a.Kept, b.WinsorVar / b.Kept);
        return;
    }
    // Both groups constant after trimming: the statistic tells only whether the means differ.
    const bool differ = !stats::NegligibleAgainst(a.Mean - b.Mean, std::max(std::fabs(a.Mean), std::fabs(b.Mean)));
    t.Statistic = differ ? 99.0 : 0.0;
    t.Df = a.Kept + b.Kept - 2;
}

// Weights are Kept/WinsorVar, so every WinsorVar must be positive here, which the caller ensures.
// The statistic is the weighted spread of the means about their weighted centre, over k − 1,
// divided by 1 + 2(k − 2)B/(k² − 1). For k = 3 this denominator is 1 + B/4 and df = 8/(3B).
void ManyGroupStatistic(TrimmedStatistics& t) {
    const double k = static_cast<double>(t.Groups.size());
    double u = 0.0, weightedMeans = 0.0;
    for (const TrimmedGroup& g : t.Groups) {
        const double w = g.Kept / g.WinsorVar;
        u += w;
        weightedMeans += w * g.Mean;
    }
    const double centre = weightedMeans / u;
    double a = 0.0, b = 0.0;
    for (const TrimmedGroup& g : t.Groups) {
        const double w = g.Kept / g.WinsorVar;
        a += w * (g.Mean - centre) * (g.Mean - centre);
        b += (1 - w / u) * (1 - w / u) / (g.Kept - 1);
    }
    a /= k - 1;
    t.FDenominator = 1 + 2 * (k - 2) * b / (k * k - 1);
    t.Statistic = a / t.FDenominator;
    t.Df = (k * k - 1) / (3 * b);
}

}  // namespace

TrimmedStatistics ComputeTrimmedStatistics(std::span<const double> values, std::span<const std::uint8_t> groups,
                                           std::span<const GroupStatistics> statistics, int trimPercent) {
    TrimmedStatistics t;
    // A trim below 1% leaves the result not Possible.
    if (trimPercent < 1) return t;
    // The position table maps a 1-based group to its slot in Groups; groups with fewer than two
    // cases keep -1, so the lookup expects every case to belong to a slotted group.
    std::vector<int> position(statistics.size(), -1);
    bool someCut = false;
    for (std::size_t j = 0; j < statistics.size(); ++j) {
        const int n = statistics[j].Size;
        if (n < 2) continue;
        position[j] = static_cast<int>(t.Groups.size());
        TrimmedGroup g{j, n};
        // The cut is floor(trimPercent% × n), and the 1e-8 keeps products such as 0.1 × 30 from
        // falling just short of a whole number. For example, 10% of 25 gives a cut of 2 and keeps
        // 21.
        g.Cut = static_cast<int>(std::floor(trimPercent * 0.01 * n + 1e-8));
        g.Kept = n - 2 * g.Cut;
        // A group that would keep nothing makes the whole result not Possible.
        if (g.Kept < 1) return t;
        someCut = someCut || g.Cut > 0;
        t.Groups.push_back(g);
    }
    // When no group loses a case, the trimmed means equal the ordinary means and no analysis is
    // reported.
    if (!someCut) return t;

    // The kept values' extremes and sum, then their squares about the trimmed mean.
    std::vector<int> seen(t.Groups.size(), 0);
    std::vector<long double> sums(t.Groups.size(), 0.0L), squares(t.Groups.size(), 0.0L);
    // Counts each case's occurrence c within its group and passes on only the positions Cut+1 to
    // Size−Cut.
    const auto kept = [&](std::size_t i, auto use) {
        TrimmedGroup& g = t.Groups[static_cast<std::size_t>(position[groups[i] - 1u])];
        const int c = ++seen[static_cast<std::size_t>(&g - t.Groups.data())];
        if (c > g.Cut && c <= g.Size - g.Cut) use(g, c, values[i]);
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        kept(i, [&](TrimmedGroup& g, int c, double x) {
            if (c == g.Cut + 1) g.Min = x;
            if (c == g.Size - g.Cut) g.Max = x;
            sums[static_cast<std::size_t>(&g - t.Groups.data())] += x;
        });
    }
    for (std::size_t a = 0; a < t.Groups.size(); ++a)
        t.Groups[a].Mean = static_cast<double>(sums[a] / t.Groups[a].Kept);
    // The counters are reset so that the second pass numbers the positions the same way as the
    // first.
    std::fill(seen.begin(), seen.end(), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        kept(i, [&](TrimmedGroup& g, int, double x) {
            const long double d = x - g.Mean;
            squares[static_cast<std::size_t>(&g - t.Groups.data())] += d * d;
        });
    }
    bool zeroWinsorVar = false;
    for (std::size_t a = 0; a < t.Groups.size(); ++a) {
        TrimmedGroup& g = t.Groups[a];
        t.KeptTotal += g.Kept;
        // The Winsorized values: the kept ones and g copies of each extreme, about their mean.
        const long double low = g.Min - g.Mean, high = g.Max - g.Mean;
        // The Winsorized mean is the trimmed mean plus this shift. Adding Cut copies of each
        // extreme and then recentring yields the Winsorized sum of squares without building the
        // Winsorized sample.
        const long double shift = g.Cut * (low + high) / g.Size;
        const long double ss = squares[a] + g.Cut * (low * low + high * high) - g.Size * shift * shift;
        // Dividing SS by Kept−1 here, and by Kept in the statistic, gives the Yuen term
        // SS/(h(h−1)).
        g.WinsorVar = g.Kept > 1 ? static_cast<double>(ss / (g.Kept - 1)) : 0.0;
        if (stats::WithoutSpread(g.WinsorVar, g.Mean)) {
            g.WinsorVar = 0.0;
            zeroWinsorVar = true;
        }
    }
    if (t.Groups.size() == 2) {
        TwoGroupStatistic(t);
    } else {
        // The k-group weights divide by every WinsorVar, so a single zero leaves the result not
        // Possible; two groups handle a zero in TwoGroupStatistic.
        if (zeroWinsorVar) return t;
        ManyGroupStatistic(t);
    }
    t.Possible = true;
    return t;
}

bool TrimmedMeansAnalysis(run::FilteredReport& out, stats::CriticalTables& tables, TrimmedStatistics& trimmed,
                          const TrimmedSectionInput& in) {
    const bool e = in.English;
    const std::string percent = std::to_string(in.TrimPercent);
    out.Line();
    out.Line(e ? "ANALYSIS OF TRIMMED SAMPLES (max. trimming = " + percent + "%)"
               : "A trimmelt átlagra vonatkozó elemzések (max. trimmelés = " + percent + "%)");
    const std::string blanks = "\t" + std::string(24, ' ');
    std::string g = run::PadName(in.GroupingName);
    if (g.size() == in.GroupingName.size()) g += ' ';
    if (e) {
        out.Line(blanks + "\t\tTrimmed\tTrimmed\tWinsor.\tTrimmed\tTrimmed");
        out.Line("Index\t" + g + "\tSize\tsize\tmean\tSD\tmin.\tmax.");
    } else {
        out.Line(blanks + "\t\t\tTrimm.\tWinsor.\tTrimm.\tTrimm.");
        out.Line("Index\t" + g + "\tn\tn_trim\tátlag\tszórás\tmin.\tmax.");
    }
    // The squared standard errors of the two groups' trimmed means, before the variances turn SDs.
    const double squaredError = trimmed.Groups.size() == 2 ? trimmed.Groups[0].WinsorVar / trimmed.Groups[0].Kept +
                                                                 trimmed.Groups[1].WinsorVar / trimmed.Groups[1].Kept
                                                           : 0.0;
    double keptDf = 0.0, pooled = 0.0;
    for (TrimmedGroup& t : trimmed.Groups) {
        std::string label = in.Labels[t.Group];
        std::string padded = run::PadName(label);
        if (padded.size() == label.size()) padded += ' ';
        out.Write(run::RightAligned(static_cast<long long>(t.Group) + 1, 4));
        out.Cell(padded);
        out.Cell(std::to_string(t.Size));
        out.Cell(std::to_string(t.Kept));
        out.Cell(stats::ReportCellText(9, 9, t.Mean, e));
        keptDf += t.Kept - 1;
        if (t.WinsorVar > 0.0) {
            // Multiplying back by (Kept−1) and dividing by (Size−1) gives SS/(n−1), the usual
            // Winsorized variance. Groups with zero spread still add to keptDf but add nothing to
            // pooled.
            const double variance = (t.Kept - 1) * t.WinsorVar / (t.Size - 1);
            pooled += (t.Kept - 1) * variance;
            t.WinsorVar = std::sqrt(variance);
        }
        out.Cell(stats::ReportCellText(8, 9, t.WinsorVar, e));
        out.Cell(stats::ReportCellText(9, 0, t.Min, e));
        out.Cell(stats::ReportCellText(9, 0, t.Max, e));
        out.EndLine();
    }
    out.Line();
    out.Line(e ? "Testing the equality of population trimmed means"
               : "Elméleti trimmelt átlagok egyenlőségének tesztelése");
    const double y = trimmed.Statistic;
    if (trimmed.Groups.size() == 2) {
        const TrimmedGroup& a = trimmed.Groups[0];
        const TrimmedGroup& b = trimmed.Groups[1];
        // The pooled Winsorized variance over the summed Kept−1 scales the trimmed Cohen d.
        const double s = pooled / keptDf;
        const double d = a.Mean - b.Mean;
        // Trimmed eta squared comes from Y²/KeptTotal as r/(1 + r); for example, Y = 2 and 40 kept
        // cases give r = 0.1 and an eta squared of 0.091.
        const double r = y * y / trimmed.KeptTotal;
        // The significance mark is derived from Y² as an F with 1 and df degrees of freedom, then
        // read from the kernel state. The p value itself is two-sided from the t distribution at
        // |Y|.
        stats::FSignifMark(tables, y * y, 1, trimmed.Df);
        const double p = stats::TProb(trimmed.Df, std::fabs(y));
        const std::string mark = stats::Kernel().SigMark;
        out.Mark(mark);
        out.Line((e ? "    - Yuen test: Y(" : "    - Yuen-próba: Y(") + Fixed(trimmed.Df, 1) + ") = " + Fixed(y, 3) +
                 "  (p = " + Fixed(p, 4) + ")" + mark);
        out.Line((e ? "    - Trimmed Cohen d = " : "    - Trimmelt Cohen d = ") +
                 Fixed(s > 0.0 ? d / std::sqrt(s) : 0.0, 3));
        out.Line((e ? "    - Trimmed eta-squared = " : "    - Trimmelt eta-négyzet = ") + Fixed(r / (1 + r), 3));
        if (a.WinsorVar + b.WinsorVar > 0.0) {
            const double half = HalfWidth95(tables, std::sqrt(squaredError), trimmed.Df);
            out.Line();
            if (e) {
                out.Line("95% level confidence interval for the Tm1-Tm2 difference of");
                out.Line("    population trimmed means: C(0.95) = " + IntervalText(d - half, d + half));
            } else {
                out.Line(" 95%-os konfidencia-intervallum az elméleti trimmelt átlagok");
                out.Line("    Tm1-Tm2 különbségére: C(0,95) = " + IntervalText(d - half, d + half));
            }
        }
        // The two-group branch always returns false; only the k-group branch reports its
        // significance to the caller.
        return false;
    }
    const double k1 = static_cast<double>(trimmed.Groups.size()) - 1;
    const double p = stats::FProb(y, k1, trimmed.Df);
    const std::string mark = stats::Kernel().SigMark;
    out.Mark(mark);
    out.Line("    - Ft(" + Fixed(k1, 0) + "; " + Fixed(trimmed.Df, 1) + ") = " + Fixed(y, 3) + "  (p = " + Fixed(p, 4) +
             ")" + mark);
    // The k-group eta squared uses r = (k − 1)F/KeptTotal in the same r/(1 + r) form.
    const double r = k1 * y / trimmed.KeptTotal;
    out.Line((e ? "    - Trimmed eta-squared = " : "    - Trimmelt eta-négyzet = ") + Fixed(r / (1 + r), 3));
    // True when the mark carries at least one significance level.
    return run::StarsLevel(mark) > 0;
}

}  // namespace tesmora::comparisons
