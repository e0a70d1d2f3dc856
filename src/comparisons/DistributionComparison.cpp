/*
 * Compares the distributions of groups from their binned counts in a ValueHistogram.
 * CompareTwoDistributions cuts the first two groups at each occupied pooled bin, reporting
 * cumulative shares, effect sizes and a chi-square or Fisher p per bin, then a Kolmogorov-Smirnov
 * test from the largest gap. PairwiseStochasticEquality writes Brunner-Munzel tests for every pair
 * and, on request, a table of cumulative shares with pairwise markers and a k-group chi-square per
 * bin. Both use ChooseCutPoints and a CutWalker to add a Bonferroni-adjusted p only at the chosen
 * cut bins, writing through a FilteredReport.
 */
#include "comparisons/DistributionComparison.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "comparisons/StochasticTests.hpp"
#include "run/FilteredReport.hpp"
#include "run/ReportTexts.hpp"
#include "stats/ExactTests.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// Groups smaller than this have no distribution comparison.
constexpr int kSmallestCompared = 8;
// The distribution table shows at most this many groups.
constexpr int kMostTabledGroups = 5;
// Below this smallest expected count a cut is tested by Fisher's exact test.
constexpr double kChiSquareExpected = 20.0;

using stats::Fixed;

// The decimals of the cut values, by the bin width.
int CutDecimals(double width) {
    // For example, width 2 gives 2 decimals and width 0.01 gives 4.
    if (width > 5.0) return 1;
    if (width > 0.5) return 2;
    if (width > 0.05) return 3;
    return 4;
}

std::string CutValue(const ValueHistogram& h, int bin) {
    // A bin is labelled by its middle: with Min 10, width 2 and bin 3 the label is 17.00.
    return Fixed((bin + 0.5) * h.BinWidth + h.Min, CutDecimals(h.BinWidth));
}

// trimFraction is cut from each end, so 0.05 leaves the middle 90%.
int MiddlePercent(double trimFraction) { return static_cast<int>(std::lround(100.0 * (1.0 - 2.0 * trimFraction))); }

std::array<std::int32_t, HistogramBins> Pooled(const ValueHistogram& h) {
    // Adds every group's count per bin into int32 totals.
    std::array<std::int32_t, HistogramBins> pooled{};
    for (const auto& counts : h.Counts) {
        for (int b = 0; b < HistogramBins; ++b) pooled[static_cast<std::size_t>(b)] += counts[static_cast<std::size_t>(b)];
    }
    return pooled;
}

// The group numbers (1-based, in the grouping variable) of the analysed groups, in order.
std::vector<int> AnalysedGroupNumbers(const StochasticTestInput& in) {
    std::vector<int> numbers;
    // Groups with fewer than 2 cases are skipped, so entry i labels histogram group i with its
    // number in the grouping variable.
    for (std::size_t j = 0; j < in.Statistics.size(); ++j)
        if (in.Statistics[j].Size >= 2) numbers.push_back(static_cast<int>(j) + 1);
    return numbers;
}

const char* Text(const StochasticTestInput& in, const char* english, const char* hungarian) {
    return in.English ? english : hungarian;
}

// The two lines that name the part of the pooled distribution where the cuts lie.
void WriteComparedRegion(run::FilteredReport& out, const StochasticTestInput& in, const char* englishTitle,
                         const char* hungarianTitle) {
    const std::string percent = std::to_string(MiddlePercent(in.TrimFraction));
    out.Line();
    out.Line(Text(in, englishTitle, hungarianTitle));
    out.Line(in.English ? "Compared regions: middle " + percent + "% of the pooled distribution of the dependent variable"
                        : "Összehasonlított értéktartomány: középső " + percent + "%");
}

// Walks the cut points in step with the occupied bins.
class CutWalker {
public:
    explicit CutWalker(const CutPoints& cuts) : cuts_(cuts) {}
    // Cuts must be sorted ascending and bins asked for in ascending order. The walker advances
    // only when the bin asked for is its next cut, so every cut bin must be visited.
    bool IsNext(int bin) {
        if (next_ >= cuts_.Bins.size() || cuts_.Bins[next_] != bin) return false;
        ++next_;
        return true;
    }

private:
    const CutPoints& cuts_;
    std::size_t next_ = 0;
};

std::string AdjustedCell(double p, std::size_t cuts) {
    // Bonferroni over the cuts, capped at 1: p = 0.012 with 4 cuts gives 0.048.
    const double adjusted = std::min(1.0, static_cast<double>(cuts) * p);
    return Fixed(adjusted, 4) + stats::PStarsTolerant(adjusted);
}

}  // namespace

CutPoints ChooseCutPoints(std::span<const std::int32_t> counts, double tail, int maxCuts) {
    CutPoints result;
    // Total sums all bins. F[b] is the share of cases at or below bin b, and all of F is zero for
    // an empty histogram.
    for (const std::int32_t f : counts) result.Total += f;
    const double total = static_cast<double>(result.Total);
    std::array<double, HistogramBins> F{};
    double running = 0.0;
    for (int b = 0; b < HistogramBins; ++b) {
        running += counts[static_cast<std::size_t>(b)];
        F[static_cast<std::size_t>(b)] = total > 0.0 ? running / total : 0.0;
    }
    const auto f = [&](int b) { return counts[static_cast<std::size_t>(b)]; };
    const auto cdf = [&](int b) { return F[static_cast<std::size_t>(b)]; };
    // s is the first occupied bin with at least tail of the cases at or below it and more than 3
    // of them; if none qualifies it stays at the last bin.
    int s = HistogramBins - 1;
    for (int b = 0; b < HistogramBins; ++b) {
        if (f(b) > 0 && cdf(b) >= tail && total * cdf(b) > 3.0) {
            s = b;
            break;
        }
    }
    // u is the last qualifying bin searching down from the second-to-last; the last bin is skipped
    // since nothing lies above it. It must be occupied with at least tail of the cases, and more
    // than 3 of them, above it; if none qualifies u stays 0.
    int u = 0;
    for (int b = HistogramBins - 2; b >= 0; --b) {
        if (f(b) > 0 && cdf(b) + tail <= 1.0 && total - 3.0 > total * cdf(b)) {
            u = b;
            break;
        }
    }
    // When the ends cross, one cut is kept: the one whose F is nearer 0.5, where F(1 - F) peaks. F
    // 0.3 beats F 0.85 because 0.21 > 0.1275.
    if (u < s) {
        result.Bins = {cdf(u) * (1.0 - cdf(u)) > cdf(s) * (1.0 - cdf(s)) ? u : s};
        return result;
    }
    std::vector<int> candidates;
    // Candidates are the occupied bins from s to u, in ascending order.
    for (int b = s; b <= u; ++b)
        if (f(b) > 0) candidates.push_back(b);
    if (static_cast<int>(candidates.size()) <= maxCuts) {
        result.Bins = candidates;
        return result;
    }
    std::vector<int>& cuts = result.Bins;
    // Otherwise both ends are kept and interior cuts are inserted one at a time between
    // neighbours, which keeps the list sorted.
    cuts = {s, u};
    while (static_cast<int>(cuts.size()) < maxCuts) {
        // The widest gap in F that still holds a candidate, then its candidate nearest its middle.
        std::size_t gap = 0;
        double widest = -1.0;
        for (std::size_t g = 0; g + 1 < cuts.size(); ++g) {
            const bool holds = std::any_of(candidates.begin(), candidates.end(),
                                           [&](int b) { return b > cuts[g] && b < cuts[g + 1]; });
            const double width = cdf(cuts[g + 1]) - cdf(cuts[g]);
            if (holds && width > widest) {
                widest = width;
                gap = g;
            }
        }
        // Ends early when no gap holds a candidate.
        if (widest < 0.0) break;
        // For a gap from F 0.1 to F 0.9 the middle is 0.5, so between candidates at F 0.42 and
        // 0.61 the one at 0.42 is inserted.
        const double middle = (cdf(cuts[gap]) + cdf(cuts[gap + 1])) / 2.0;
        int best = -1;
        for (const int b : candidates) {
            if (b <= cuts[gap] || b >= cuts[gap + 1]) continue;
            if (best < 0 || std::fabs(cdf(b) - middle) < std::fabs(cdf(best) - middle)) best = b;
        }
        cuts.insert(cuts.begin() + static_cast<std::ptrdiff_t>(gap) + 1, best);
    }
    return result;
}

void CompareTwoDistributions(run::FilteredReport& out, const StochasticTestInput& in) {
    const ValueHistogram& h = in.Histogram;
    // n1 and n2 are the binned sizes of the first two groups; either below 8 stops the comparison.
    const double n1 = h.Binned[0], n2 = h.Binned[1];
    if (n1 < kSmallestCompared || n2 < kSmallestCompared) {
        out.Line();
        out.Line(Text(in, "One sample size is < 8. The comparison of distributions cannot be valid and therefore will no performed.",
                      "Legalább egy minta elemszáma < 8. Az eloszlások összehasonlítása érvényesen nem végezhető el."));
        return;
    }
    WriteComparedRegion(out, in, "Detailed point-wise comparison of the two distribution functions",
                        "Az eloszlásfüggvények pontonkénti összehasonlítása");
    out.Write("    c");
    static constexpr const char* kEnglishTitles[] = {"F1(c)",   "F2(c)",    " F1-F2",   "Correct%",  " Phi",
                                                      "Odds r.", "Chi|Fish", " p-value", "Adjusted p"};
    static constexpr const char* kHungarianTitles[] = {"F1(c)",   "F2(c)",    " F1-F2",   "Korrekt%",   " Phi",
                                                        "Esélyh.", "Khi|Fish", " p-érték", "Korrigált p"};
    for (const char* title : in.English ? kEnglishTitles : kHungarianTitles) out.Cell(title);
    out.EndLine();
    const std::array<std::int32_t, HistogramBins> pooled = Pooled(h);
    const CutPoints cuts = ChooseCutPoints(pooled, in.TrimFraction, in.CutPoints);
    CutWalker walker(cuts);
    // scale is sqrt(n1 n2 / N) with N the pooled total of all groups in the histogram.
    const double total = static_cast<double>(cuts.Total);
    const double scale = std::sqrt(n1 * n2 / total);
    double largest = 0.0;
    double c1 = 0.0, c2 = 0.0;
    for (int b = 0; b < HistogramBins; ++b) {
        // Empty pooled bins get no row. c1 and c2 accumulate the cases at or below the current
        // bin, and a1 and a2 count those above.
        if (pooled[static_cast<std::size_t>(b)] == 0) continue;
        c1 += h.Counts[0][static_cast<std::size_t>(b)];
        c2 += h.Counts[1][static_cast<std::size_t>(b)];
        const double a1 = n1 - c1, a2 = n2 - c2;
        const double below = c1 + c2, above = a1 + a2;
        out.Write(CutValue(h, b));
        out.Cell(Fixed(c1 / n1, 3));
        out.Cell(Fixed(c2 / n2, 3));
        // At the last occupied bin nothing lies above, so only the two shares are written.
        if (below * above <= 0.0) {
            out.EndLine();
            continue;
        }
        // The odds ratio is (c2 a1)/(c1 a2), shown as .... when c1 a2 is near zero.
        const double oddsRatio = c1 * a2 > 1e-8 ? (c2 * a1) / (c1 * a2) : -1.0;
        // Averages group 1's share at or below the cut and group 2's share above it, flipping
        // values under one half. Shares 0.7 and 0.6 give 65.0; shares 0.3 and 0.4 give 0.35, which
        // flips to 65.0.
        double correct = (n1 * a2 + c1 * n2) / (2.0 * n1 * n2);
        if (correct < 0.5) correct = 1.0 - correct;
        // The smallest expected cell of the 2 × 2 table. With n1 = 30, n2 = 50, 20 below and 60
        // above it is 30 × 20 / 80 = 7.5, so Fisher's test is used.
        const double smallestExpected = std::min(n1, n2) * std::min(below, above) / total;
        const double phi = (c1 * a2 - c2 * a1) / (std::sqrt(n1 * n2) * std::sqrt(below * above));
        const double d = c1 / n1 - c2 / n2;
        // The largest |F1 - F2| is taken over all occupied bins, not only the cuts.
        largest = std::max(largest, std::fabs(d));
        out.Cell(run::CorrSignBlank(d) + Fixed(d, 3));
        out.Cell(Fixed(100.0 * correct, 1));
        out.Cell(run::CorrSignBlank(phi) + Fixed(phi, 2));
        out.Cell(oddsRatio < 0.0 ? "...." : Fixed(oddsRatio, 2));
        double p = 1.0;
        if (smallestExpected >= kChiSquareExpected) {
            // z = |phi| sqrt(N), and the printed z² equals N phi²; p is two-tailed from the normal
            // distribution.
            const double z = std::fabs(phi) * std::sqrt(total);
            p = 2.0 * (1.0 - stats::NormalCdf(z));
            out.Cell(Fixed(z * z, 3));
        } else {
            // The exact test needs integer cells, so the accumulated doubles are rounded.
            const auto count = [](double x) { return static_cast<int>(std::lround(x)); };
            p = stats::FisherExact2x2(count(c1), count(a1), count(c2), count(a2)).twoTailed;
            out.Cell("Fisher");
        }
        out.Cell(Fixed(p, 4));
        // Only bins chosen as cuts get an adjusted p.
        if (walker.IsNext(b)) out.Cell(AdjustedCell(p, cuts.Bins.size()));
        out.EndLine();
    }
    out.Line();
    if (in.English) {
        out.Line("Correct%: Average correct identification of the two groups compared");
        out.Line("    by discriminating them based on the current cutpoint of the dependent variable X.");
        out.Line("Phi: phi contingency coefficient between dichotomized X and the grouping variable.");
        out.Line("Odds r.: Odds ratio between dichotomized X and the grouping variable.");
        out.Line("The significance of phi is tested via chi-square (Chi) or Fisher-exact (Fisher) test.");
        out.Line("Tail probability (p) is adjusted by means of Bonferroni method.");
    } else {
        out.Line("Korrekt%: a két összehasonlított csoport átlagos helyes azonosítása");
        out.Line("    az X függő változó adott osztópont segítségével történő diszkriminációjával.");
        out.Line("Phi: phi kontingencia együttható a dichotomizált X és a csoportosító változó között.");
        out.Line("Esélyh.: alfa esélyhányados a dichotomizált X és a csoportosító változó között.");
        out.Line("Phi szignifikanciáját a khi-négyzet (Khi) vagy a Fisher-exakt (Fisher) próbával teszteltük.");
        out.Line("Az alfa-infláció elkerülése céljából p értékét a Bonferroni-módszerrel korrigáltuk.");
    }
    out.Line();
    out.Line(Text(in, "Testing the identity of the two distributions:", " A két elméleti eloszlás egyenlőségének tesztelése:"));
    // J* is scale times the largest gap: n1 = n2 = 40 with N = 80 and a gap of 0.3 give sqrt(20) ×
    // 0.3 ≈ 1.342.
    const double j = scale * largest;
    const double p = stats::KolmogorovProb(j);
    out.Line(std::string(Text(in, "Kolmogorov-Smirnov's two-sample test:  J* = ", " Kolmogorov-Szmirnov próba:  J* = ")) +
             Fixed(j, 3) + "  (p = " + Fixed(p, 4) + ")" + stats::Kernel().SigMark);
}

namespace {

// The pairwise Brunner-Munzel tests on the binned values.
void WritePairwiseTests(run::FilteredReport& out, const StochasticTestInput& in) {
    const ValueHistogram& h = in.Histogram;
    const std::vector<int> numbers = AnalysedGroupNumbers(in);
    const int k = static_cast<int>(h.Counts.size());
    // Each group's midrank of every occupied bin among its own cases.
    std::vector<std::array<double, HistogramBins>> within(static_cast<std::size_t>(k));
    for (int g = 0; g < k; ++g) {
        double before = 0.0;
        for (int b = 0; b < HistogramBins; ++b) {
            const double f = h.Counts[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)];
            // A bin with 3 cases after 5 earlier ones holds ranks 6, 7 and 8, so its midrank is 5
            // + (3 + 1)/2 = 7.
            within[static_cast<std::size_t>(g)][static_cast<std::size_t>(b)] = before + (f + 1.0) / 2.0;
            before += f;
        }
    }
    // The Bonferroni factor: k groups give k(k - 1)/2 pairs, so 6 for k = 4.
    const double pairs = k * (k - 1) / 2.0;
    out.Line();
    out.Line(Text(in, "Tests of pairwise stochastic equalities", "Páronkénti sztochasztikus egyenlőség tesztelése"));
    for (int i = 0; i < k; ++i) {
        for (int j = i + 1; j < k; ++j) {
            const auto& fi = h.Counts[static_cast<std::size_t>(i)];
            const auto& fj = h.Counts[static_cast<std::size_t>(j)];
            const double ni = h.Binned[static_cast<std::size_t>(i)], nj = h.Binned[static_cast<std::size_t>(j)];
            const double n = ni + nj;
            std::array<double, HistogramBins> rank{};
            double before = 0.0, sumI = 0.0, sumJ = 0.0;
            for (std::size_t b = 0; b < HistogramBins; ++b) {
                // Joint midranks of the pair's cases; sumI and sumJ weight them by each group's
                // counts to give the mean ranks mi and mj.
                rank[b] = before + (fi[b] + fj[b] + 1.0) / 2.0;
                before += fi[b] + fj[b];
                sumI += fi[b] * rank[b];
                sumJ += fj[b] * rank[b];
            }
            const double mi = sumI / ni, mj = sumJ / nj;
            // A is 0.5 when the mean ranks agree and rises above 0.5 as group i ranks higher; mi -
            // mj = 4 with n = 20 gives 0.7.
            const double a = (mi - mj) / n + 0.5;
            double ssi = 0.0, ssj = 0.0;
            for (std::size_t b = 0; b < HistogramBins; ++b) {
                if (fi[b] + fj[b] <= 0) continue;
                // A bin's placement is its joint rank minus its rank within its own group;
                // subtracting mi - (ni + 1)/2 centres it on the group's mean placement.
                const double pi = rank[b] - within[static_cast<std::size_t>(i)][b] - mi + (ni + 1.0) / 2.0;
                const double pj = rank[b] - within[static_cast<std::size_t>(j)][b] - mj + (nj + 1.0) / 2.0;
                ssi += fi[b] * pi * pi;
                ssj += fj[b] * pj * pj;
            }
            double df = n - 2.0, sigma = 0.0;
            // When every placement equals its mean, the variances vanish: df stays n - 2, sigma
            // stays 0, and BM becomes 999 if the mean ranks differ, else 0.
            if (ssi + ssj > 0.0) {
                const double si = ssi / (ni - 1.0), sj = ssj / (nj - 1.0);
                const double ui = si / nj, uj = sj / ni;
                // Satterthwaite degrees of freedom from the two variance terms, capped at n - 2.
                df = std::min((ui + uj) * (ui + uj) / (ui * ui / (ni - 1.0) + uj * uj / (nj - 1.0)), n - 2.0);
                sigma = std::sqrt(n * (si / (nj * nj * ni) + sj / (ni * ni * nj)));
            }
            const double bm = sigma > 0.0 ? (mi - mj) / (std::sqrt(n) * sigma) : (mi != mj ? 999.0 : 0.0);
            const double p = stats::TProb(df, bm);
            // The shown adjusted p is capped at 1, while PStars receives the uncapped product.
            const double adjusted = p * pairs;
            out.Line(" A(" + std::to_string(numbers[static_cast<std::size_t>(i)]) + "," +
                     std::to_string(numbers[static_cast<std::size_t>(j)]) + ") = " + Fixed(a, 3) + "  BM(" +
                     Fixed(df, 1) + ") = " + run::CorrSignBlank(bm) + Fixed(bm, 3) + "\t(p = " + Fixed(p, 4) + ")\t" +
                     Text(in, " Bonferroni signif.:  p = ", " Bonferroni szignif.:  p = ") +
                     Fixed(std::min(1.0, adjusted), 4) + stats::PStars(adjusted));
        }
    }
}

}  // namespace

void PairwiseStochasticEquality(run::FilteredReport& out, const StochasticTestInput& in) {
    const ValueHistogram& h = in.Histogram;
    // The pairwise tests are always written. The table follows only with DetailedDistributions, at
    // most 5 groups, and at least 8 binned cases in every group.
    WritePairwiseTests(out, in);
    if (!in.DetailedDistributions) return;
    const int k = static_cast<int>(h.Counts.size());
    if (k > kMostTabledGroups) {
        out.Line();
        out.Line(Text(in, "Since the number of groups > 5 comparison of distributions will not be made.",
                      "Mivel a csoportok száma nagyobb 5-nél, az eloszlásokat nem hasonlítjuk össze."));
        return;
    }
    if (std::any_of(h.Binned.begin(), h.Binned.end(), [](std::int32_t n) { return n < kSmallestCompared; })) {
        out.Line();
        out.Line(Text(in, "One sample size < 8. The comparison of distributions cannot be valid, hence will not be done.",
                      "Legalább egy minta elemszáma < 8. Eloszlások összehasonlítása érvényesen nem végezhető."));
        return;
    }
    const std::array<std::int32_t, HistogramBins> pooled = Pooled(h);
    const CutPoints cuts = ChooseCutPoints(pooled, in.TrimFraction, in.CutPoints);
    CutWalker walker(cuts);
    const double total = static_cast<double>(cuts.Total);
    WriteComparedRegion(out, in, "Cumulative distribution functions with signs and significance of the differences",
                        "Eloszlásfüggvények a különbségek előjelével és szignifikanciájával");
    out.Write("    c");
    // Columns are labelled 1..k by histogram position, not by the group numbers used in the
    // pairwise tests.
    for (int j = 1; j <= k; ++j) out.Cell("F" + std::to_string(j) + "(c)");
    for (int i = 1; i <= k; ++i)
        for (int j = i + 1; j <= k; ++j) out.Cell(std::to_string(i) + "-" + std::to_string(j));
    out.Cell(Text(in, "Chi-sq.", "Khi2"));
    out.Cell(Text(in, "p-value", "p-érték"));
    out.Cell(Text(in, "Adjusted p", "Korrigált p"));
    out.EndLine();
    // below[j] accumulates group j's cases at or below the current bin, and pooledBelow does the
    // same for the pooled count.
    std::vector<double> below(static_cast<std::size_t>(k), 0.0);
    double pooledBelow = 0.0;
    for (int b = 0; b < HistogramBins; ++b) {
        if (pooled[static_cast<std::size_t>(b)] == 0) continue;
        pooledBelow += pooled[static_cast<std::size_t>(b)];
        out.Write(CutValue(h, b));
        for (int j = 0; j < k; ++j) {
            below[static_cast<std::size_t>(j)] += h.Counts[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
            out.Cell(Fixed(below[static_cast<std::size_t>(j)] / h.Binned[static_cast<std::size_t>(j)], 3));
        }
        for (int i = 0; i < k; ++i) {
            for (int j = i + 1; j < k; ++j) {
                const double ni = h.Binned[static_cast<std::size_t>(i)], nj = h.Binned[static_cast<std::size_t>(j)];
                const double ci = below[static_cast<std::size_t>(i)], cj = below[static_cast<std::size_t>(j)];
                const double ai = ni - ci, aj = nj - cj, m = ni + nj;
                const double under = ci + cj, over = ai + aj;
                double chi = 0.0;
                if (under * over > 0.0) {
                    // The continuity correction subtracts m/2 from |ci aj - cj ai|, floored at 0;
                    // chi stays 0 when one side of the cut is empty.
                    const double excess = std::max(0.0, std::fabs(ci * aj - cj * ai) - m / 2.0);
                    chi = m * excess * excess / (ni * nj * under * over);
                }
                // The sign is + when group i's share exceeds j's by more than 0.05, _ when it
                // falls short by more, and . otherwise. ! is added from chi 6.635 and !! from
                // 10.8307.
                const char* sign = ci / ni > cj / nj + 0.05 ? " +" : ci / ni < cj / nj - 0.05 ? " _" : " .";
                const char* strength = chi >= 10.8307 ? "!!" : chi >= 6.635 ? "!" : "  ";
                out.Cell(std::string(sign) + strength);
            }
        }
        double x = 0.0;
        // The k-group chi-square N(Σ O² / (row total × column total) - 1) on the 2 × k table, left
        // at 0 when the cut leaves almost nothing on one side. For two groups of 10 with 8 and 2
        // below: B = 10, N = 20, sum = 0.68 + 0.68 = 1.36, so x = 20 × 0.36 = 7.2.
        if ((total - pooledBelow) * pooledBelow > 1.0) {
            double sum = 0.0;
            for (int j = 0; j < k; ++j) {
                const double c = below[static_cast<std::size_t>(j)], n = h.Binned[static_cast<std::size_t>(j)];
                sum += (c * c / pooledBelow + (n - c) * (n - c) / (total - pooledBelow)) / n;
            }
            x = total * (sum - 1.0);
        }
        out.Cell(Fixed(x, 2));
        if (walker.IsNext(b)) {
            // p uses k - 1 degrees of freedom; p and its adjustment appear only at cut bins.
            const double p = stats::ChiSqProb(k - 1, x);
            out.Cell(Fixed(p, 4));
            out.Cell(AdjustedCell(p, cuts.Bins.size()));
        }
        out.EndLine();
    }
    out.Line();
    out.Line(Text(in, "The significance of phi is tested via chi-square test.", "Phi szignifikanciáját a khi-négyzet-próbával teszteltük."));
    out.Line(Text(in, "Tail probability (p) is adjusted by means of Bonferroni method.",
                  "Az alfa-infláció elkerülése céljából p értékét a Bonferroni-módszerrel korrigáltuk."));
}

}  // namespace tesmora::comparisons
