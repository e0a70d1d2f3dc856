/*
 * For one variable and a hypothetical value H, writes the location statistics, a skewness and
 * kurtosis check of normality, the one-sample t, Johnson and Gayen tests of the mean, a trimmed t
 * test, and the Wilcoxon signed rank and sign tests of the median. SignedRankSums turns the value
 * tally into signed midranks around H, and both the exact Wilcoxon test and the sign test use its
 * counts. Significance marks travel through Kernel().SigMark: each p computation sets it, and
 * PText appends it, so the two must follow each other with no other p computed in between.
 */
#include "descriptives/MeanMedianTests.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "descriptives/DescriptiveTables.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "stats/ExactTests.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "stats/ValueTally.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::descriptives {

namespace {

constexpr double kMedianEqual = 1e-8;

// " (p = " p ")" and the mark of the p just computed.
std::string PText(double p, int decimals, char sep) {
    return "  (p = " + stats::FixedText(p, decimals, sep) + ")" + stats::Kernel().SigMark;
}

}  // namespace

// Only the first tally entry within tolerance of H is dropped as a zero difference. The tolerance
// is half a bin width for binned tallies and 1e-8 otherwise.
SignedRanks SignedRankSums(const stats::ValueTally& tally, double h) {
    std::vector<std::pair<double, std::int64_t>> entries = tally.SortedEntries();
    const double tolerance = tally.Binned() ? tally.BinWidth() / 2.0 : kMedianEqual;
    const auto equal = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& entry) { return std::fabs(entry.first - h) < tolerance; });
    if (equal != entries.end()) entries.erase(equal);

    SignedRanks result;
    // Distance from H, count, and whether the values lie above H.
    struct Distance {
        double Value;
        std::int64_t Count;
        bool Above;
    };
    std::vector<Distance> distances;
    distances.reserve(entries.size());
    for (const auto& [value, count] : entries) {
        result.NonZero += static_cast<int>(count);
        if (value > h) result.Above += static_cast<int>(count);
        distances.push_back({std::fabs(value - h), count, value > h});
    }
    // The stable sort keeps entries at equal distance in tally order. Each tie group is then
    // gathered by comparing distances to the group's first member.
    std::stable_sort(distances.begin(), distances.end(),
                     [](const Distance& a, const Distance& b) { return a.Value < b.Value; });
    const bool keepRanks = result.NonZero <= static_cast<int>(stats::kMaxExactSignedRankValues);
    double before = 0.0;
    for (std::size_t first = 0; first < distances.size();) {
        std::size_t last = first;
        double tied = 0.0;
        while (last < distances.size() && std::fabs(distances[last].Value - distances[first].Value) < kMedianEqual) {
            tied += static_cast<double>(distances[last].Count);
            ++last;
        }
        // Standard tie correction t(t² - 1)/48: three tied observations add 3 * 8 / 48 = 0.5.
        result.TieCorrection += tied * (tied * tied - 1.0) / 48.0;
        // Midrank: with 2 observations ranked before and 3 tied, the rank is 2 + 4/2 = 4, the mean
        // of ranks 3, 4 and 5.
        const double rank = before + (tied + 1.0) / 2.0;
        for (std::size_t i = first; i < last; ++i) {
            if (distances[i].Above) result.RankSumAbove += static_cast<double>(distances[i].Count) * rank;
        }
        // The per-observation rank list is kept only when the exact test can use it, which bounds
        // its size by kMaxExactSignedRankValues.
        if (keepRanks) result.Ranks.insert(result.Ranks.end(), static_cast<std::size_t>(tied), rank);
        before += tied;
        first = last;
    }
    return result;
}

double ExactSignedRankTest(const SignedRanks& ranks) {
    const double m = ranks.NonZero;
    // Too few or too many nonzero differences give p = 1 with no mark.
    if (ranks.NonZero < 2 || ranks.NonZero > static_cast<int>(stats::kMaxExactSignedRankValues)) {
        stats::Kernel().SigMark.clear();
        return 1.0;
    }
    // The statistic is the smaller of R+ and R- = m(m+1)/2 - R+. For m = 5 and R+ = 12, the total
    // is 15 and w = 3.
    const double w = std::min(ranks.RankSumAbove, m * (m + 1.0) / 2.0 - ranks.RankSumAbove);
    // A w at the centre m(m+1)/4 gives p = 1 directly, without the exact distribution.
    const double p = std::fabs(m * (m + 1.0) / 4.0 - w) <= kMedianEqual ? 1.0 : stats::ExactSignedRankP(ranks.Ranks, w);
    stats::Kernel().SigMark = stats::PStars(p);
    return p;
}

void WriteMeanMedianTests(run::Program& program, const DescriptiveOptions& options,
                          const VariableStatistics& variable, const stats::ValueTally* tally, double h) {
    run::ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    const char sep = program.Frame.DecimalSep;
    const stats::MomentAccumulator& m = variable.Moments;
    const int n = m.N();
    // A variable with no valid values writes nothing, not even its heading.
    if (n == 0) return;
    WriteVariableHeading(program, variable.Variable);
    if (h <= UnspecifiedHypotheticalValue || tally == nullptr) {
        out.Line(program.Text("Since hypothetical value was not specified, no test has been performed.",
                              "Mivel hipotetikus érték nem volt megadva, elemzést nem végzünk."));
        out.Line();
        return;
    }
    if (!WriteAcceptableValues(program, n)) return;
    const std::string hText = table::FourDecimalText(h, sep);
    const double sd = m.SD();
    // Without quantiles, the median shown falls back to the mean.
    const stats::Quantiles q = variable.Quantile.value_or(stats::Quantiles{m.Mean(), m.Mean(), m.Mean()});

    // The location statistics, a number cell each.
    const auto statistic = [&](const std::string& label, int width, double value) {
        out.Write(label);
        stats::WriteNumberCell(out, width, 0, 1, 1, value, english, sep);
        out.EndLine();
    };
    statistic(program.Text("Mean:\t", "Átlag:\t"), 21, m.Mean());
    statistic(program.Text("SD:\t", "Szórás:\t"), 11, sd);
    if (variable.Trimmed) {
        statistic(program.Text("Trimmed mean: ", "Trimmelt átlag: "), 13, variable.Trimmed->Mean);
        statistic(program.Text("Winsorized SD: ", "Winsorizált szórás: "), 11, variable.Trimmed->WinsorizedSD);
    }
    statistic(program.Text("Median:\t", "Medián:\t"), 21, q.Median);
    statistic("Minimum:  ", 16, m.Min());
    statistic("Maximum:  ", 16, m.Max());
    out.Line(program.Text("Hypothetical value:", "Hipotetikus érték:") + "\t" + hText);

    // Without spread, only the statistics above are printed, and no test follows.
    if (!m.HasSpread()) {
        out.Line(program.Text("Variance is low (< 0.000001) to perform any statistical test.",
                              "A variancia nagyon kicsi (< 0.000001), emiatt nem végzünk statisztikai próbát."));
        out.Line();
        return;
    }
    const double skewness = m.Skewness().value_or(0.0);
    const double kurtosis = m.Kurtosis().value_or(0.0);
    const double rootN = std::sqrt(static_cast<double>(n));
    out.Line();
    out.Line(program.Text("Testing normality via Skewness and Kurtosis:",
                          "A normalitás tesztelése a Ferdeség és a Csúcsosság segítségével:"));
    const auto shapeLine = [&](const std::string& label, std::optional<double> coefficient, double zFactor) {
        if (!coefficient) {
            out.Line(label + std::string(stats::UndefinedCell));
            return;
        }
        // z is the coefficient over sqrt(6/n); the 0.5 factor turns kurtosis into g/sqrt(24/n).
        // For n = 24 and skewness 0.5, z = 0.5 / 0.5 = 1.
        const double p = stats::NormProb2(zFactor * *coefficient / std::sqrt(6.0 / n));
        out.Line(label + stats::FixedText(*coefficient, 3, sep) + PText(p, 3, sep));
    };
    shapeLine(program.Text("Skewness:  ", "Ferdeség:  "), m.Skewness(), 1.0);
    shapeLine(program.Text("Kurtosis (g4 = a4 - 3):  ", "Csúcsosság (g4 = a4 - 3):  "), m.Kurtosis(), 0.5);
    out.Line();

    // The mean.
    out.Line(program.Text("Test of the null hypothesis that the population mean equals " + hText + ":",
                          "A H0: Az elméleti átlag = " + hText + " nullhipotézis vizsgálata:"));
    const std::string df = std::to_string(n - 1);
    // A mean difference negligible against the larger of |mean| and |H| is forced to t = 0, rather
    // than dividing rounding noise by sd.
    const double t = stats::NegligibleAgainst(m.Mean() - h, std::max(std::fabs(m.Mean()), std::fabs(h)))
                         ? 0.0
                         : rootN * (m.Mean() - h) / sd;
    const double pT = stats::TProb(n - 1, t);
    out.Line(program.Text("   - One-sample t test: t(", "   - Egymintás t-próba: t(") + df +
             ") = " + stats::FixedText(t, 3, sep) + PText(pT, 4, sep));
    // The Johnson and Gayen corrections are written only for |t| ≤ 10 and n < 500.
    if (std::fabs(t) <= 10.0 && n < 500) {
        const double j = t + skewness / (6.0 * rootN) + t * t * skewness / (3.0 * rootN);
        const double pJ = stats::TProb(n - 1, j);
        out.Line(program.Text("   - Johnson's modified t test: J(", "   - Johnson-próba: J(") + df +
                 ") = " + stats::FixedText(j, 3, sep) + PText(pJ, 4, sep));
        const stats::GayenTerms terms = stats::TSeriesTerms(n, std::fabs(t));
        // Gayen's p is not passed through PText, so its mark is set here before being appended.
        const double pG = 2.0 * (terms[0] - kurtosis * terms[2] + skewness * skewness * terms[3]);
        stats::Kernel().SigMark = stats::PStars(pG);
        out.Line(
            program.Text("   - Gayen's two-tailed probability:  p = ", "   - Gayen-próba szignifikanciája:  p = ") +
            stats::FixedText(pG, 4, sep) + stats::Kernel().SigMark);
    }

    // The trimmed mean, by the Tukey-McLaughlin statistic: its standard error already holds the
    // factor of the trimming.
    if (variable.Trimmed) {
        const stats::TrimmedStatistics& trimmed = *variable.Trimmed;
        // Tukey-McLaughlin standard error sw/((1 - 2γ)√n): 20% trimming, sw = 2 and n = 25 give
        // 2/(0.6 * 5) ≈ 0.667.
        const double se = trimmed.WinsorizedSD / ((1.0 - 2.0 * options.TrimPercent / 100.0) * rootN);
        // A Winsorized variance without spread yields the fixed value 99.
        const double tt = stats::WithoutSpread(trimmed.WinsorizedSD * trimmed.WinsorizedSD, trimmed.Mean) ? 99.0
                          : stats::NegligibleAgainst(trimmed.Mean - h, std::max(std::fabs(trimmed.Mean), std::fabs(h)))
                              ? 0.0
                              : (trimmed.Mean - h) / se;
        const double pTt = stats::TProb(trimmed.Df(), tt);
        // The percentage shown comes from the cases actually cut per side, not the option: a cut
        // of 2 with n = 25 prints 8%.
        const int percent = static_cast<int>(std::nearbyint(100.0 * trimmed.CutPerSide / n));
        out.Line();
        out.Line(program.Text("Test of the null hypothesis that the population trimmed mean equals " + hText + ":",
                              "A H0: Az elméleti trimmelt átlag = " + hText + " nullhipotézis vizsgálata:"));
        out.Line(program.Text("   - Trimmed t test (trimming = ", "   - Trimmelt t-próba (trimmelés = ") +
                 std::to_string(percent) + "%): Tt(" + std::to_string(trimmed.Df()) +
                 ") = " + stats::FixedText(tt, 3, sep) + PText(pTt, 4, sep));
    } else if (options.TrimPercent > 0) {
        out.Line();
        out.Line(program.Text("Trimmed t test was not performed due to small sample size and trimming %.",
                              "A trimmelt t-próbához kicsi a minta és/vagy a megadott trimmelési %."));
    }

    // The median.
    const SignedRanks ranks = SignedRankSums(*tally, h);
    const double nz = ranks.NonZero;
    out.Line();
    out.Line(program.Text("Test of the null hypothesis that the population median equals " + hText + ":",
                          "A H0: Az elméleti medián = " + hText + " nullhipotézis vizsgálata:"));
    // R- is derived as the rank total n(n+1)/2 minus R+, with n counting only the nonzero
    // differences.
    std::string wilcoxon = program.Text("   - Wilcoxon signed rank test: R- = ", "   - Wilcoxon-próba: R- = ") +
                           stats::FixedText(nz * (nz + 1.0) / 2.0 - ranks.RankSumAbove, 1, sep) +
                           ", R+ = " + stats::FixedText(ranks.RankSumAbove, 1, sep);
    if (ranks.NonZero <= static_cast<int>(stats::kMaxExactSignedRankValues)) {
        wilcoxon += PText(ExactSignedRankTest(ranks), 4, sep);
    } else {
        // The normal approximation uses the variance n(n+1)(2n+1)/24 minus the tie correction. A
        // variance at or below 1e-8 sets z to 9.
        const double v = nz * (nz + 1.0) * (2.0 * nz + 1.0) / 24.0 - ranks.TieCorrection;
        const double z = v <= kMedianEqual ? 9.0 : (ranks.RankSumAbove - nz * (nz + 1.0) / 4.0) / std::sqrt(v);
        const double p = stats::NormProb2(z);
        wilcoxon += ", z = " + stats::FixedText(z, 3, sep) + PText(p, 4, sep);
    }
    out.Line(wilcoxon);

    // The sign test.
    const int below = ranks.NonZero - ranks.Above;
    out.Line();
    out.Line(program.Text("Test of the null hypothesis H0: P(X < " + hText + ") = P(X > " + hText + "):",
                          "A H0: P(X < " + hText + ") = P(X > " + hText + ") nullhipotézis vizsgálata:"));
    const stats::SignTestResult sign = stats::SignTest(ranks.Above, ranks.NonZero);
    std::string signLine = program.Text("   - Sign test: #(X < ", "   - Előjelpróba: #(X < ") + hText +
                           ") = " + std::to_string(below) + " (" + stats::FixedText(100.0 * below / n, 1, sep) +
                           "%),  #(X > " + hText + ") = " + std::to_string(ranks.Above) + " (" +
                           stats::FixedText(100.0 * ranks.Above / n, 1, sep) + "%)";
    // A z is shown only for more than 50 nonzero differences; otherwise only p follows the bar.
    if (ranks.NonZero > 50) {
        signLine += ", z = " + stats::FixedText(sign.z, 3, sep) + PText(sign.p, 4, sep);
    } else {
        signLine += " |" + PText(sign.p, 4, sep);
    }
    out.Line(signLine);
    out.Line();
}

}  // namespace tesmora::descriptives
