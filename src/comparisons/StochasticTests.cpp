/*
 * Reports the rank-based tests of whether groups differ stochastically, in English or Hungarian,
 * into a filtered report and a summary record. With exactly two analysed groups it writes the
 * Mann-Whitney test (exact and/or normal), Fligner-Policello, Welch on ranks, Brunner-Munzel and
 * the interval of the A measure. With more groups it writes Kruskal-Wallis, the adjusted rank
 * Welch test and Kulle's two tests, then compares each group with the rest only when an earlier
 * test found a difference. StochasticWriter carries that finding in one flag through the calls, so
 * the order in WriteManyGroups matters.
 */
#include "comparisons/StochasticTests.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/FilteredReport.hpp"
#include "run/MarkLevels.hpp"
#include "run/ReportTexts.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/ExactRankSum.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// Below this a mean difference, a statistic or a variance counts as zero: equal means give the
// exact p 1, a tiny H or Welch W is shown without its square root, and a tiny A variance gives an
// interval of width 0.
constexpr double kStochasticZero = 1e-8;
// A test whose p is at most this finds a difference between the groups.
constexpr double kDifferenceP = 0.10;
// The denominator df of the chi-square form of Kulle's tests.
constexpr double kChiSquareDf = 1000000.0;
// The pairwise stochastic equalities are tested for at most this many groups.
constexpr int kMostPairwiseGroups = 20;

using stats::Fixed;

// The sizes at which the rank sum of the smaller sample gets its exact p: the count of its
// subsets stays small enough.
bool ExactTestRuns(int smaller, int total) {
    // Examples: 2 of 100 cases runs exact; 5 of 34 runs (smaller at most 9, total at most 34); 10
    // of 31 does not, since every clause fails.
    return (smaller == 2 && total <= 100) || (smaller <= 4 && total <= 50) || (smaller <= 9 && total <= 34) ||
           total <= 30;
}

// The normal approximation needs both samples above 6 cases, or one above 15.
bool NormalApproximationRuns(int n1, int n2) { return (n1 > 6 && n2 > 6) || n1 > 15 || n2 > 15; }

// One writer serves a single call of WriteStochasticTests, so the difference flag starts false for
// each variable.
class StochasticWriter {
public:
    // The rank means tests are computed once here and shared by the Welch lines, the
    // Kruskal-Wallis df and the df cap of Kulle's tests.
    StochasticWriter(run::FilteredReport& out, stats::CriticalTables& tables, const StochasticTestInput& in,
                     VariableSummary& summary)
        : out_(out), tables_(tables), in_(in), summary_(summary), means_(MeansTest(in.Statistics)) {}

    void Write(const DistributionBlocks& distributions);

private:
    const char* Text(const char* english, const char* hungarian) const { return in_.English ? english : hungarian; }
    // Only groups of at least 2 cases count; the count chooses the two-group path, is the
    // Bonferroni factor and limits the pairwise comparisons.
    int AnalysedGroupCount() const {
        return static_cast<int>(std::count_if(in_.Statistics.begin(), in_.Statistics.end(),
                                              [](const GroupStatistics& g) { return g.Size >= 2; }));
    }
    // "  (p = " p ")" and the mark the p-value routine left, which counts for the filter; a p up
    // to .10 finds a difference.
    std::string PText(double p, int decimals);
    // A mark that counts for the filter, and a difference found at p up to .10.
    void Count(const std::string& mark, double p);
    void WriteTwoGroups(const DistributionBlocks& distributions);
    // sign: +1 when the first group's rank mean is at least the second's, else -1.
    void WriteMannWhitney(double sign);
    void WriteWelchOnRanks(double sign);
    void WriteAEstimate(double df);
    void WriteManyGroups(const DistributionBlocks& distributions);
    void WriteAdjustedRankWelch();
    // One of Kulle's tests: the line of its chi-square and F forms; returns the p of its F form
    // with the denominator df the test itself gives.
    double WriteKulleTest(const stats::RankComparisonResult& test, const char* englishTitle,
                          const char* hungarianTitle, bool lineCells);
    void WriteEachWithTheRest();

    run::FilteredReport& out_;
    stats::CriticalTables& tables_;
    const StochasticTestInput& in_;
    VariableSummary& summary_;
    const stats::RobustMeansResult means_;  // the tests of equal means on the ranks
    bool difference_ = false;
};

// Marks passed straight to out_.Mark elsewhere reach the filter but never set the difference flag;
// only Count and the Kulle size-weighted p do.
void StochasticWriter::Count(const std::string& mark, double p) {
    out_.Mark(mark);
    if (p <= kDifferenceP) difference_ = true;
}

// The mark is read from the kernel, so this must follow the probability call of p with no other
// probability or mark routine in between.
std::string StochasticWriter::PText(double p, int decimals) {
    const std::string mark = stats::Kernel().SigMark;
    Count(mark, p);
    return "  (p = " + Fixed(p, decimals) + ")" + mark;
}

void StochasticWriter::Write(const DistributionBlocks& distributions) {
    // Groups with fewer than 2 cases are ignored, so three groups with one of a single case take
    // the two-group path.
    const bool twoGroups = AnalysedGroupCount() == 2;
    out_.Line();
    out_.Line(twoGroups ? Text("Testing the hypothesis of stochastic equality", "Sztochasztikus egyenlőség tesztelése")
                        : Text("Testing the hypothesis of stochastic homogeneity",
                               "Sztochasztikus homogenitás tesztelése"));
    if (!in_.FilterOn) {
        out_.Line(Text("    CONVENTIONAL TESTS assuming variance homogeneity of ranks:",
                       "    Hagyományos eljárás, amely feltételezi a szóráshomogenitást:"));
    }
    if (twoGroups) {
        WriteTwoGroups(distributions);
    } else {
        WriteManyGroups(distributions);
    }
}

void StochasticWriter::WriteTwoGroups(const DistributionBlocks& distributions) {
    const TwoSampleRanks& t = in_.Ranked.TwoSample;
    // The sign gives the direction of the Z of the normal approximation and of the Welch
    // statistic.
    const double sign = in_.Statistics[t.First].Mean >= in_.Statistics[t.Second].Mean ? 1.0 : -1.0;
    summary_.Kind = SummaryKind::TwoGroupStochastic;
    WriteMannWhitney(sign);
    if (!in_.FilterOn) {
        out_.Line();
        out_.Line(Text("    ROBUST TESTS not assuming variance homogeneity of ranks:",
                       "    Szóráshomogenitást nem igénylő robusztus közelítő eljárások:"));
    }

    auto& fields = summary_.Fields;
    // Undefined when some SD is zero or the df is below 0.01; the undefined case stores statistic
    // 0, df 0 and p 1 in the same three consecutive fields.
    const bool flignerPolicello = !in_.ZeroSd && t.FlignerPolicelloDf >= 0.01;
    if (flignerPolicello) {
        const double u = t.FlignerPolicelloU, df = t.FlignerPolicelloDf;
        const double p = stats::TProb(df, u);
        out_.Line(Text("    - Fligner-Policello test with Welch-like df: FPW(",
                       "    - Fligner-Policello-próba Welch-féle szabadságfokkal: FPW(") +
                  Fixed(df, 1) + ") = " + Fixed(u, 3) + PText(p, 4));
        fields[field::FlignerPolicello] = u;
        fields[field::FlignerPolicello + 1] = df;
        fields[field::FlignerPolicello + 2] = p;
    } else {
        out_.Line(Text("    - Fligner-Policello test: Undefined (the denominator of the test statistic is zero)",
                       "    - Fligner-Policello-próba: Nem hajtható végre (a próbastatisztika nevezője 0)"));
        fields[field::FlignerPolicello] = 0.0;
        fields[field::FlignerPolicello + 1] = 0.0;
        fields[field::FlignerPolicello + 2] = 1.0;
    }

    // Its 5% critical F serves the interval of A when the Brunner-Munzel test has none.
    stats::FSignifMark(tables_, means_.welchW, means_.df1, means_.welchDf2);
    WriteWelchOnRanks(sign);

    const bool brunnerMunzel = !in_.ZeroSd && t.BrunnerMunzelDf >= 0.01;
    if (brunnerMunzel) {
        const double bm = t.BrunnerMunzelT, df = t.BrunnerMunzelDf;
        // The squared BM is looked up as an F(df1, BM df); the returned mark is not used here, and
        // the interval below reads its critical value with the same df.
        stats::FSignifMark(tables_, bm * bm, means_.df1, df);
        const double p = stats::TProb(df, bm);
        out_.Line(Text("    - Brunner-Munzel test: BM(", "    - Brunner-Munzel-próba: BM(") + Fixed(df, 1) +
                  ") = " + Fixed(bm, 3) + PText(p, 4));
        fields[field::BrunnerMunzel] = bm;
        fields[field::BrunnerMunzel + 1] = df;
        fields[field::BrunnerMunzel + 2] = p;
    } else {
        out_.Line(Text("    - Brunner-Munzel test: Undefined (the denominator of the test statistic is zero)",
                       "    - Brunner-Munzel-próba: Nem hajtható végre (a próbastatisztika nevezője 0)"));
        fields[field::BrunnerMunzel] = 0.0;
        fields[field::BrunnerMunzel + 1] = 0.0;
        fields[field::BrunnerMunzel + 2] = 1.0;
    }
    // The interval uses the Brunner-Munzel df, or the Welch df of the ranks when Brunner-Munzel is
    // undefined.
    WriteAEstimate(brunnerMunzel ? t.BrunnerMunzelDf : means_.welchDf2);
    if (flignerPolicello) {
        // The tabled mark of the Fligner-Policello statistic counts for the filter as well.
        const double u = t.FlignerPolicelloU;
        out_.Mark(stats::FSignifMark(tables_, u * u, means_.df1, t.FlignerPolicelloDf));
    }
    fields[field::AEstimate] = t.AEstimate;
    // The distribution comparison is an optional callback, run only when detailed distributions
    // were asked for.
    if (in_.DetailedDistributions && distributions.CompareTwoDistributions)
        distributions.CompareTwoDistributions(out_, in_);
}

void StochasticWriter::WriteMannWhitney(double sign) {
    const TwoSampleRanks& t = in_.Ranked.TwoSample;
    const GroupStatistics& first = in_.Statistics[t.First];
    const GroupStatistics& second = in_.Statistics[t.Second];
    const int n1 = first.Size, n2 = second.Size;
    // Of equal samples the second counts as the smaller one.
    const std::size_t smaller = n1 < n2 ? t.First : t.Second;
    const int m = std::min(n1, n2);
    const std::string cohen =
        Text("      Rank Cohen d = ", "      Rang Cohen d = ") + Fixed(in_.Figures.Pair ? in_.Figures.Pair->CohenD : 0.0, 3);
    // Both the exact and the normal line can appear; then MannWhitneyP keeps the exact p, since
    // the normal branch writes it only when the exact test did not run.
    const bool exact = ExactTestRuns(m, n1 + n2);
    if (exact) {
        // Equal means skip the subset enumeration and give p 1.
        const double p = std::fabs(first.Mean - second.Mean) <= kStochasticZero
                             ? 1.0
                             : stats::ExactRankSumP(in_.Ranks, static_cast<std::size_t>(m), in_.Ranked.RankSums[smaller]);
        const std::string mark = stats::PStars(p);
        Count(mark, p);
        out_.Line(Text("    - Mann-Whitney test (exact): R1 = ", "    - Mann-Whitney-próba (egzakt): R1 = ") +
                  Fixed(in_.Ranked.RankSums[t.First], 1) + ", R2 = " + Fixed(in_.Ranked.RankSums[t.Second], 1) +
                  "  (p = " + Fixed(p, 3) + ")" + mark);
        out_.Line(cohen);
        summary_.Fields[field::MannWhitneyP] = p;
    }
    // Examples: sizes 5 and 10 (total 15) get only the exact line; 5 and 30 (total 35, smaller 5)
    // get only the normal one. Sizes where neither runs write no Mann-Whitney line and leave
    // MannWhitneyP untouched.
    if (!NormalApproximationRuns(n1, n2)) return;
    const double h = in_.Ranked.KruskalWallisH;
    // With two groups H is chi-square with 1 df, the square of the normal Z, so Z = sign ·
    // sqrt(H).
    const double p = stats::ChiSqProb(1, h);
    if (!exact) summary_.Fields[field::MannWhitneyP] = p;
    const double z = h <= kStochasticZero ? h : sign * std::sqrt(h);
    out_.Line(Text("    - Mann-Whitney test (normal approximation): Z = ",
                   "    - Mann-Whitney-próba (normális közelítés): Z = ") +
              Fixed(z, 3) + PText(p, 3));
    out_.Line(cohen);
}

void StochasticWriter::WriteWelchOnRanks(double sign) {
    const std::string head = Text("    - Welch test on ranks: rW", "    - Welch-próba a rangokon: rW");
    const std::string undefined = Text("Undefined", "Nem értelmes");
    if (in_.ZeroSd) {
        out_.Line(head + " = " + undefined);
        return;
    }
    const double w2 = means_.welchW;
    std::string line = head + "(" + Fixed(means_.welchDf2, 1) + ") = ";
    // A W below -0.5 marks the test as undefined.
    if (w2 < -0.5) {
        out_.Line(line + undefined);
        return;
    }
    // The F(1, df) of two groups is the square of t, so its root is tested as a t with the Welch
    // df.
    const double w = w2 > kStochasticZero ? std::sqrt(w2) : w2;
    const double p = stats::TProb(means_.welchDf2, w);
    // Shown beside the other tests; its mark does not count for the filter.
    out_.Line(line + Fixed(sign * w, 3) + "  (p = " + Fixed(p, 4) + ")" + stats::Kernel().SigMark);
}

void StochasticWriter::WriteAEstimate(double df) {
    const TwoSampleRanks& t = in_.Ranked.TwoSample;
    const double a = t.AEstimate;
    // The 5% critical F(1, df) of the Brunner-Munzel test, or of Welch's test on the ranks when
    // that test is undefined, makes the interval's critical t.
    const double half = t.AVariance < kStochasticZero ? 0.0 : std::sqrt(stats::IntervalFCrit05(tables_, df) * t.AVariance);
    const double lower = std::max(0.0, a - half), upper = std::min(1.0, a + half);
    out_.Line();
    out_.Line(Text("Estimation of the A measure of stochastic superiority:",
                   "Pont- és intervallumbecslés a valószínűségi fölény A mutatójára:"));
    out_.Line(Text("    A_est = ", "    A12 = ") + Fixed(a, 3) +
              Text("  [ P(Group1 > Group2) = ", "  [ P(Csop1 > Csop2) = ") + Fixed(t.ProbGreater, 3) +
              Text(", P(Group1 < Group2) = ", ", P(Csop1 < Csop2) = ") + Fixed(t.ProbLess, 3) + " ]");
    out_.Line("    C(0.95) = (" + Fixed(lower, 3) + "; " + Fixed(upper, 3) + ")");
    out_.Line();
    // Example: A 0.7 gives d 0.4 and d² 0.16; A 0.5 gives 0.
    const double d2 = (2 * a - 1) * (2 * a - 1);
    out_.Line(in_.English ? "Square of Somers' d monotonity measure, as ordinal effect size: d^2 = " + Fixed(d2, 3) +
                                "   (d = 2A_est - 1)"
                          : "Somers-féle d monotonitási mutató négyzete mint ordinális hatásmérték: d^2 = " +
                                Fixed(d2, 3) + "   (d = 2A12 - 1)");
}

void StochasticWriter::WriteManyGroups(const DistributionBlocks& distributions) {
    summary_.Kind = SummaryKind::ManyGroupStochastic;
    const double h = in_.Ranked.KruskalWallisH;
    // The chi-square routine takes whole df, so the df of the means tests is rounded.
    const double p = stats::ChiSqProb(static_cast<int>(std::lround(means_.df1)), h);
    const std::string mark = stats::Kernel().SigMark;
    out_.Line(Text("    - Kruskal-Wallis test: H(", "    - Kruskal-Wallis-próba: H(") + Fixed(means_.df1, 0) + ") = " +
              Fixed(h, 3) + PText(p, 4));
    out_.Line(Text("      Rank eta squared = ", "      Rang eta-négyzet = ") + Fixed(in_.Figures.RankEtaSquared, 3));
    // The summary row gets H, its p and the mark as tab-separated cells; the next two writers
    // append theirs in order.
    summary_.Cells += "\t" + Fixed(h, 3) + "\t" + Fixed(p, 3) + mark;
    if (!in_.FilterOn) {
        out_.Line();
        out_.Line(Text("    ROBUST TEST not assuming variance homogeneity of ranks:",
                       "    Szóráshomogenitást nem igénylő robusztus közelítő eljárás:"));
    }
    WriteAdjustedRankWelch();
    out_.Line();
    out_.Line(Text("    KULLE'S ASYMPTOTICALLY VALID ROBUST TESTS of stochastic homogeneity",
                   "    KULLE-féle aszimptotikusan egzakt próbák"));
    // The p of the equal-weight test is dropped; only the size-weighted test's p can set the
    // difference flag here.
    WriteKulleTest(in_.Ranked.Kulle.Equal, "    - Equal population weights:", "    - Populációk azonos súlyozása:", true);
    const double p2 = WriteKulleTest(in_.Ranked.Kulle.BySize, "    - Population weights proportional to sample sizes:",
                                     "    - Mintaelemszámokkal arányos súlyozás:", false);
    if (p2 <= kDifferenceP) difference_ = true;
    // A difference comes from the Kruskal-Wallis or adjusted Welch p through PText, or from the
    // size-weighted Kulle p, each at .10 or below.
    if (difference_) WriteEachWithTheRest();
    // Pairwise equalities run only for at most 20 analysed groups and when the callback is given.
    if (AnalysedGroupCount() <= kMostPairwiseGroups && distributions.PairwiseStochasticEquality)
        distributions.PairwiseStochasticEquality(out_, in_);
}

void StochasticWriter::WriteAdjustedRankWelch() {
    const AdjustedRankWelch welch = AdjustRankWelch(means_.welchW, means_.welchDf2, in_.Figures.SdVariation);
    if (in_.ZeroSd || welch.W < -0.5) {
        out_.Line(Text("    - Adjusted rank Welch test: Undefined (the SD of one group is 0)",
                       "    - Korrigált rang Welch-próba: Nem értelmes (egy minta szórása 0)"));
        // The placeholder keeps the same two tabs as the defined case, so later summary cells stay
        // in their columns.
        summary_.Cells += "\t...\t";
        return;
    }
    const double p = stats::FProb(welch.W, means_.df1, welch.Df2);
    const std::string mark = stats::Kernel().SigMark;
    out_.Line(Text("    - Adjusted rank Welch test: rW3(", "    - Korrigált rang Welch-próba: rW3(") +
              Fixed(means_.df1, 0) + "; " + Fixed(welch.Df2, 1) + ") = " + Fixed(welch.W, 3) + PText(p, 4));
    summary_.Cells += "\t" + Fixed(welch.W, 3) + "\t" + Fixed(p, 3) + mark;
}

double StochasticWriter::WriteKulleTest(const stats::RankComparisonResult& test, const char* englishTitle,
                                        const char* hungarianTitle, bool lineCells) {
    const double f = test.Stat, d1 = test.Df1;
    out_.Line(Text(englishTitle, hungarianTitle));
    // Chi-square is F times df1; its p is taken as an F with a huge denominator df, which
    // approaches chi-square / df1.
    const double chi = f * d1;
    const double pChi = stats::FProb(chi / d1, d1, kChiSquareDf);
    const std::string markChi = stats::Kernel().SigMark;
    out_.Mark(markChi);
    // This p with the test's own df is only returned and marked for the filter; the line shows p3
    // instead.
    const double p2 = stats::FProb(f, d1, test.Df2);
    out_.Mark(stats::Kernel().SigMark);
    // The test's own denominator df, but at most the error df of the analysis of variance.
    const double d2 = std::min(2 * test.Df2, means_.df2);
    // Example: test df2 12.3 and ANOVA df2 40 give d2 24.6; with ANOVA df2 20, d2 is 20.
    const double p3 = stats::FProb(f, d1, d2);
    const std::string mark3 = stats::Kernel().SigMark;
    out_.Mark(mark3);
    out_.Line(Text("      Chi2(", "      Khi2(") + Fixed(d1, 2) + ") = " + Fixed(chi, 3) + "  (p = " + Fixed(pChi, 4) +
              ")" + markChi + "    F(" + Fixed(d1, 2) + "; " + Fixed(d2, 1) + ") = " + Fixed(f, 3) + "  (p = " +
              Fixed(p3, 4) + ")" + mark3);
    // Only the equal-weight test adds its F, p and the rank eta squared to the summary row.
    if (lineCells) {
        summary_.Cells += "\t" + Fixed(f, 3) + "\t" + Fixed(p3, 3) + mark3 + "\t" + Fixed(in_.Figures.RankEtaSquared, 3);
    }
    return p2;
}

void StochasticWriter::WriteEachWithTheRest() {
    out_.Line();
    if (in_.English) {
        out_.Line("Comparison of each group with the rest of the total sample based on the Brunner-Munzel test.");
        out_.Line("p values are adjusted by means of the Bonferroni-method.");
        out_.Line("Index\tGroup       \tA_estim\t  BM\tdf\tp-value\tadjusted p");
    } else {
        out_.Line("Az egyes csoportok összehasonlítása a teljes minta többi részével a Brunner-Munzel-próba segítségével.");
        out_.Line("A p-értékeket a Bonferroni-módszerrel korrigáltuk.");
        out_.Line("Index\tCsoport       \tA_becsl.\t  BM\tszab.fok\tp-érték\tkorrigált p");
    }
    const stats::WeightedRankComparison& bySize = in_.Ranked.Kulle.BySize;
    const double total = in_.Figures.TotalAnalysedCases;
    const double k = AnalysedGroupCount();
    // j counts analysed groups only; the placement variances of BySize are read in that order.
    std::size_t j = 0;
    for (std::size_t g = 0; g < in_.Statistics.size(); ++g) {
        const GroupStatistics& group = in_.Statistics[g];
        if (group.Size < 2) continue;
        const double n = group.Size, m = total - n;
        // The A of a group against the rest from its rank mean: (mean - (n + 1) / 2) / m. Example:
        // total 30, n 10, m 20, mean rank 20.5 give (20.5 - 15.5) / 20 + 0.5 = 0.75.
        const double a = (group.Mean - (total + 1) / 2) / m + 0.5;
        const double v1 = bySize.RestPlacementVariance[j] / (m * m * n);
        const double v2 = bySize.GroupPlacementVariance[j] / (n * n * m);
        ++j;
        const BrunnerMunzelTest bm = BrunnerMunzelFromA(group.Size, static_cast<int>(m), a, v1, v2);
        // Bonferroni over the analysed groups, capped at 1: with 4 groups p 0.02 becomes 0.08.
        const double adjusted = std::min(1.0, k * bm.P);
        // The index is the group's 1-based place among all groups, skipped ones included.
        out_.Line(run::RightAligned(static_cast<long long>(g) + 1, 4) + "\t" +
                  SummaryLineName(table::Utf8Prefix(in_.Labels[g], table::ShortLabelWidth)) + "\t" + Fixed(a, 3) +
                  "\t" + run::CorrSignBlank(bm.T) + Fixed(bm.T, 2) + "\t" + Fixed(bm.Df, 1) + "\t" + Fixed(bm.P, 4) +
                  "\t" + Fixed(adjusted, 4) + stats::PStars(adjusted));
    }
}

}  // namespace

// Example: SD variation 0.5, df 40: df becomes round(0.6 · 40) = 24, above the floor 0.2 · 40 = 8,
// and W is divided by 1.25. A variation of 2 is clipped to 1.1, df falls to 0 and is raised to 8.
// Up to 0.10 nothing changes; up to 0.25 only the df shrinks. The df is never below 2.
AdjustedRankWelch AdjustRankWelch(double welchW, double welchDf2, double sdVariation) {
    AdjustedRankWelch adjusted{welchW, welchDf2};
    double c = sdVariation;
    if (c > 0.10) {
        c = std::min(c, 1.1);
        adjusted.Df2 = std::nearbyint((1.1 - c) * welchDf2);
        if (0.2 * welchDf2 > adjusted.Df2) adjusted.Df2 = std::nearbyint(0.2 * welchDf2);
        adjusted.Df2 = std::max(adjusted.Df2, 2.0);
    }
    if (c > 0.25) adjusted.W = welchW / (1 + 0.5 * c);
    return adjusted;
}

void WriteStochasticTests(run::FilteredReport& out, stats::CriticalTables& tables, const StochasticTestInput& in,
                          VariableSummary& summary, const DistributionBlocks& distributions) {
    StochasticWriter(out, tables, in, summary).Write(distributions);
}

}  // namespace tesmora::comparisons
