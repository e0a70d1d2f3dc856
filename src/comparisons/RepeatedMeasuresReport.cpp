/*
 * Writes the text report of one repeated-measures group. Compute fills GroupFigures once: the
 * within-subject sums, the ANOVA and SDs, optional trimmed figures, and then either the paired
 * differences with their signed ranks (two measures) or the within-case ranks with Friedman's
 * statistic and a rank ANOVA. The writers only read those figures, in a fixed order: tests of
 * means (interval scale only), rank tests, the descriptive table, and the Tukey pairwise tables
 * last. The pairwise tables appear only when the earlier tests returned a flag. Two measures take
 * the paired path (t, Wilcoxon, sign test, A measure); three or more take ANOVA, Friedman and
 * stochastic dominance.
 */
#include "comparisons/RepeatedMeasuresReport.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/PostHoc.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/ExactTests.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// Threshold below which an F, a variance, a rank error mean square or a distance from the
// signed-rank mean counts as zero.
constexpr double kRepeatedReportTiny = 1e-8;
// Below this the p of a test sets the flag of its pairwise comparisons.
constexpr double kPairwiseLevel = 0.10;
// Up to this many cases the signed-rank test is exact.
constexpr int kExactSignedRankCases = 20;
// F(1, 2) at .05, which the F table has no row for: qf(.95, 1, 2) = 18.513.
constexpr double kF05OneTwo = 18.51;

// A p-value and the mark its function left.
struct PValue {
    double P = 1.0;
    std::string Mark;
};
// Reads the kernel's shared SigMark, so it must wrap the probability call directly; the mark
// belongs to whichever kernel function last set it.
PValue Marked(double p) { return {p, stats::Kernel().SigMark}; }

// The figures of a group that the blocks share.
struct GroupFigures {
    int N = 0;
    int V = 0;
    WithinSubjectSums Sums;
    RepeatedAnova Anova;
    std::vector<double> Sds;
    std::optional<TrimmedRepeated> Trimmed;
    // With two variables these come from the signed differences, not from within-case ranks.
    std::vector<double> MeanRanks;
    RepeatedAnova RankAnova;  // three or more variables
    // Set only for three or more variables, like RankAnova.
    double Friedman = 0.0;
    // Two variables.
    std::vector<double> Differences;
    DifferenceMoments Moments;
    SignedRanks Signed;
};

// Holds references to the program and the input, so an instance must not outlive them;
// WriteRepeatedMeasuresReport uses it only as a temporary.
class RepeatedReport {
public:
    RepeatedReport(run::Program& program, const RepeatedReportInput& in)
        : program_(program), in_(in), out_(program.Frame.OutText), english_(program.Frame.UiEnglish) {}

    // Compute must run before any writer reads figures_. The two boolean results gate the pairwise
    // tables, and means stays false for non-interval data.
    void Write() {
        Compute();
        bool means = false;
        if (in_.Interval) means = WriteMeansTests();
        const bool ranks = WriteRankTests();
        WriteDescriptives();
        WritePairwise(means, ranks);
    }

private:
    // Picks the English or Hungarian text through the program's language setting.
    std::string T(std::string_view english, std::string_view hungarian) const { return program_.Text(english, hungarian); }
    std::string Fixed(double x, int decimals) const { return stats::FixedText(x, decimals, program_.Frame.DecimalSep); }
    std::string PText(const PValue& p) const { return "  (p = " + Fixed(p.P, 4) + ")" + p.Mark; }
    stats::CriticalTables& Tables() const { return program_.StatTables; }

    void Compute() {
        GroupFigures& g = figures_;
        const RepeatedMeasures& data = in_.Data;
        g.N = data.Cases;
        g.V = data.Measures;
        g.Sums = WithinSubjectSumsOf(data);
        g.Anova = RepeatedAnovaCore(g.Sums, g.N);
        g.Sds = RepeatedSds(g.Sums);
        // The optional stays empty when TrimmedRepeatedOf cannot trim the sample; WriteMeansTests
        // then reports that the trimmed test was skipped.
        if (in_.Interval && in_.TrimPercent >= 1) g.Trimmed = TrimmedRepeatedOf(data, in_.TrimPercent);
        if (g.V == 2) {
            double magnitude = 0.0;
            for (int c = 0; c < g.N; ++c) {
                // Differences are Y - X, so a positive difference means X < Y. magnitude keeps the
                // largest absolute value of either column and is passed along to
                // SignedRanksOfDifferences.
                g.Differences.push_back(data.At(c, 1) - data.At(c, 0));
                magnitude = std::max({magnitude, std::fabs(data.At(c, 0)), std::fabs(data.At(c, 1))});
            }
            g.Moments = DifferenceMomentsOf(g.Differences);
            g.Signed = SignedRanksOfDifferences(g.Differences, magnitude);
            // A case without a difference scores 1.5 for both.
            const double second = (g.Signed.Positive - g.Signed.Nonzero / 2.0) / g.N + 1.5;
            g.MeanRanks = {3.0 - second, second};
            // The two-variable path stops here, so Friedman and RankAnova keep their defaults; no
            // later step reads them for two variables.
            return;
        }
        const WithinCaseRanks ranks = RanksWithinCases(data);
        g.MeanRanks = ranks.MeanRanks;
        g.Friedman = FriedmanStatistic(ranks, g.N);
        // The rank ANOVA is the same repeated ANOVA run on the within-case ranks in place of the
        // raw values.
        g.RankAnova = RepeatedAnovaCore(WithinSubjectSumsOf({g.N, g.V, ranks.Ranks}), g.N);
    }

    // "F(df1; df2) = F  (p = ...)" with epsilon-corrected degrees of freedom.
    PValue WriteCorrectedLine(std::string_view label, const std::string& epsilonText, double epsilon,
                              std::string_view statistic, double f, double df2) {
        const double v1 = figures_.V - 1.0;
        // Both degrees of freedom are scaled by epsilon and printed with one decimal. E.g. epsilon
        // 0.6, V = 4, df2 = 27 gives F(1.8; 16.2).
        const PValue p = Marked(stats::FProb(f, epsilon * v1, epsilon * df2));
        out_.Line(std::string(label) + epsilonText + std::string(statistic) + Fixed(epsilon * v1, 1) + "; " +
                  Fixed(epsilon * df2, 1) + ") = " + Fixed(f, 3) + PText(p));
        return p;
    }

    // The Geisser-Greenhouse and Huynh-Feldt lines of an F; the Huynh-Feldt p.
    PValue WriteEpsilonLines(const SphericityEpsilons& e, std::string_view statistic, double f, double df2,
                             int greenhouseDecimals) {
        // The Geisser-Greenhouse p is written but discarded; only the Huynh-Feldt p reaches the
        // pairwise decision.
        WriteCorrectedLine(T("     Geisser-Greenhouse (Epsilon = ", "     Geisser-Greenhouse (epszilon = "),
                           Fixed(e.GreenhouseGeisser, greenhouseDecimals) + "):  ", e.GreenhouseGeisser, statistic, f,
                           df2);
        return WriteCorrectedLine(T("     Huynh-Feldt (Epsilon = ", "     Huynh-Feldt (epszilon = "),
                                  Fixed(e.HuynhFeldt, 3) + "):  ", e.HuynhFeldt, statistic, f, df2);
    }

    // The tests of the means and of the trimmed means; true when the means differ enough for their
    // pairwise comparisons.
    bool WriteMeansTests() {
        const GroupFigures& g = figures_;
        out_.Line();
        out_.Line(T("Testing the equality of theoretical means", "Elméleti átlagok egyenlőségének tesztelése:"));
        // With two variables neither the matched t tests nor the trimmed t test can set this, so
        // no pairwise table of means follows.
        bool flag = false;
        if (g.V == 2) {
            WriteMatchedTTests();
        } else {
            flag = WriteAnova();
        }
        if (g.Trimmed) {
            // The trimmed tests are called before the || so they are always written; with the
            // operands swapped, a true flag would skip their output.
            flag = WriteTrimmedTests() || flag;
        } else if (in_.TrimPercent >= 1) {
            out_.Line();
            out_.Line(T("Trimmed test was not performed due to small sample size and trimming %.",
                        "A trimmelt próbához kicsi a minta és a megadott trimmelési %."));
        }
        return flag;
    }

    void WriteMatchedTTests() {
        const GroupFigures& g = figures_;
        const double difference = g.Sums.Means[1] - g.Sums.Means[0];
        // With two measures the repeated F equals t², so t is sqrt(F) signed by the Y - X mean
        // difference. E.g. F = 4 with a difference of -0.5 gives t = -2, and F at or below the
        // threshold gives 0.
        const double t = g.Anova.F <= kRepeatedReportTiny ? 0.0 : (difference < 0 ? -1.0 : 1.0) * std::sqrt(g.Anova.F);
        const int df = g.N - 1;
        out_.Line(T("   - One-sample t test: t(", "   - Egymintás t-próba: t(") + std::to_string(df) + ") = " +
                  Fixed(t, 3) + PText(Marked(stats::TProb(df, t))));
        // Johnson's and Gayen's lines are left out when |t| > 10 or df >= 500.
        if (std::fabs(t) > 10 || df >= 500) return;
        const double skew = g.Moments.Skewness;
        const double kurtosis = g.Moments.Kurtosis;
        const double root = std::sqrt(static_cast<double>(g.N));
        // Skewness of the differences shifts t. E.g. skew 0.6, N = 9 (root 3), t = 2 gives J = 2 +
        // 0.6/18 + 0.6·4/9 = 2.3.
        const double j = t + skew / (6 * root) + skew * t * t / (3 * root);
        out_.Line(T("   - Johnson's modified t test: J(", "   - Johnson-próba: J(") + std::to_string(df) + ") = " +
                  Fixed(j, 3) + PText(Marked(stats::TProb(df, j))));
        const stats::GayenTerms terms = stats::TSeriesTerms(g.N, std::fabs(t));
        // Gayen's two-tailed p combines series terms 0, 2 and 3, weighted by the kurtosis and the
        // squared skewness of the differences. Its stars come from PStars rather than the kernel
        // mark.
        const double p = 2 * (terms[0] - kurtosis * terms[2] + skew * skew * terms[3]);
        out_.Line(T("   - Gayen's two-tailed probability:  p = ", "   - Gayen-próba szignifikanciája:  p = ") +
                  Fixed(p, 4) + stats::PStars(p));
    }

    bool WriteAnova() {
        const GroupFigures& g = figures_;
        const RepeatedAnova& a = g.Anova;
        const double ss = a.SsTreatment;
        // The means agree (F = 0) or not beside the sums within the cases.
        const bool agree = a.F == 0.0;
        // Partial eta² = SS_treatment / (SS_treatment + MS_error·df_error), and it is forced to 0
        // when F is exactly 0.
        const double eta = agree ? 0.0 : ss / (ss + a.MsError * a.DfError);
        const double total = g.Sums.Within + ss;
        const double subjects = (g.Sums.Within - a.DfError * a.MsError) / (g.N - 1);
        const double numerator = std::max(0.0, ss - (g.V - 1) * a.MsError);
        const double denominator = total + subjects;
        // Omega² = max(0, SS_t - (V-1)·MS_error) / (Within + SS_t + (Within - SS_error)/(N-1)). It
        // is 0 when F is 0 or the denominator is not positive.
        const double omega = agree || denominator <= 0.0 ? 0.0 : numerator / denominator;
        const PValue p = Marked(stats::FProb(a.F, g.V - 1, a.DfError));
        out_.Line(T("   - ANOVA: F(", "   - Varianciaanalízis (VA): F(") + std::to_string(g.V - 1) + "; " +
                  std::to_string(a.DfError) + ") = " + Fixed(a.F, 3) + PText(p));
        out_.Line(T("     MS_treatment = ", "     Hatásvariancia = ") + Fixed(ss / (g.V - 1), 4) +
                  T(", MS_error = ", ", Hibavariancia = ") + Fixed(a.MsError, 4));
        out_.Line(T("     Partial eta squared = ", "     Parciális eta-négyzet = ") + Fixed(eta, 3));
        out_.Line(T("     Omega squared (~ Adjusted R squared) = ", "     Omega-négyzet (~ Korrigált R-négyzet) = ") +
                  Fixed(omega, 3));
        out_.Line();
        out_.Line(T("   - Robust ANOVA with epsilon adjusted degrees of freedom",
                    "   - Robusztus VA szabadságfok-korrekcióval"));
        // The Geisser-Greenhouse epsilon is printed with 4 decimals in English and 3 in Hungarian.
        const PValue huynhFeldt = WriteEpsilonLines(a.Epsilons, "F(", a.F, a.DfError, english_ ? 4 : 3);
        // Pairwise tables of means follow when either the plain or the Huynh-Feldt p is at most
        // .10.
        return p.P <= kPairwiseLevel || huynhFeldt.P <= kPairwiseLevel;
    }

    bool WriteTrimmedTests() {
        const GroupFigures& g = figures_;
        const TrimmedRepeated& t = *g.Trimmed;
        // The share of cases cut, rounded. E.g. Cut = 2 of N = 15 prints 13%.
        const int real = static_cast<int>(std::lround(100.0 * t.Cut / g.N));
        out_.Line();
        out_.Line(T("Testing the equality of theoretical trimmed means (real trimming = " + std::to_string(real) + "%)",
                    "Elméleti trimmelt átlagok egyenlőségének tesztelése (valódi trimmelés: " + std::to_string(real) +
                        "%):"));
        if (g.V == 2) {
            const double difference = t.TrimmedMeans[1] - t.TrimmedMeans[0];
            // Same sign-of-difference sqrt(F) conversion as the plain t, on the trimmed means,
            // with the trimmed df.
            const double tt = t.F <= kRepeatedReportTiny ? 0.0 : (difference < 0 ? -1.0 : 1.0) * std::sqrt(t.F);
            out_.Line(T("   - Two matched-sample trimmed t test: Tt(", "   - Összetartozó mintás trimmelt t-próba: Tt(") +
                      Fixed(t.Df, 0) + ") = " + Fixed(tt, 3) + PText(Marked(stats::TProb(t.Df, tt))));
            // A two-variable trimmed result never requests pairwise tables.
            return false;
        }
        out_.Line(T("   - Robust trimmed ANOVA with epsilon adjusted degrees of freedom",
                    "   - Robusztus trimmelt VA szabadságfok-korrekcióval"));
        const SphericityEpsilons& e = t.Epsilons;
        // The two languages lay out the Geisser-Greenhouse label differently, so T cannot be used
        // for it; its p is discarded.
        if (english_) {
            WriteCorrectedLine("     (Geisser-Greenhouse Epsilon = ", Fixed(e.GreenhouseGeisser, 3) + ")  ",
                               e.GreenhouseGeisser, "F(", t.F, t.Df);
        } else {
            WriteCorrectedLine("     Geisser-Greenhouse (epszilon = ", Fixed(e.GreenhouseGeisser, 3) + "):  ",
                               e.GreenhouseGeisser, "F(", t.F, t.Df);
        }
        const PValue huynhFeldt =
            WriteCorrectedLine(T("     Huynh-Feldt (Epsilon = ", "     Huynh-Feldt (epszilon = "),
                               Fixed(e.HuynhFeldt, 3) + "):  ", e.HuynhFeldt, "F(", t.F, t.Df);
        // Only the Huynh-Feldt p of the trimmed ANOVA at .10 requests the trimmed pairwise table.
        return huynhFeldt.P <= kPairwiseLevel;
    }

    // The rank tests; true when the rank means differ enough for their pairwise comparisons.
    bool WriteRankTests() {
        out_.Line();
        // Two variables get the no-change tests, which never request rank pairwise tables.
        if (figures_.V >= 3) return WriteHomogeneityTests();
        WriteTwoVariableRankTests();
        return false;
    }

    bool WriteHomogeneityTests() {
        const GroupFigures& g = figures_;
        const RepeatedAnova& r = g.RankAnova;
        out_.Line(T("Testing the hypothesis of stochastic homogeneity", "Sztochasztikus homogenitás tesztelése:"));
        const PValue friedman = Marked(stats::ChiSqProb(g.V - 1, g.Friedman));
        out_.Line(T("   - Friedman test: G(", "   - Friedman-próba: G(") + std::to_string(g.V - 1) + ") = " +
                  Fixed(g.Friedman, 3) + PText(friedman));
        const PValue rankF = Marked(stats::FProb(r.F, g.V - 1, r.DfError));
        out_.Line(T("   - ANOVA on ranks: rF(", "   - Rangszámokon végzett VA: rF(") + std::to_string(g.V - 1) + "; " +
                  std::to_string(r.DfError) + ") = " + Fixed(r.F, 3) + PText(rankF));
        out_.Line();
        out_.Line(T("   - Robust ANOVA on ranks with epsilon adjusted degrees of freedom",
                    "   - Robusztus rang-VA szabadságfok-korrekcióval"));
        const PValue huynhFeldt = WriteEpsilonLines(r.Epsilons, "rF(", r.F, r.DfError, 3);
        // Unlike the means tests, the flag rests on the kernel's significance marks. Any marked
        // result among Friedman, rank F and Huynh-Feldt rank F requests the rank pairwise table.
        return !friedman.Mark.empty() || !rankF.Mark.empty() || !huynhFeldt.Mark.empty();
    }

    // The exact two-tailed p of the signed-rank statistic, for 2..20 nonzero differences.
    double ExactSignedRankP() const {
        const SignedRanks& s = figures_.Signed;
        const double n = s.Nonzero;
        // w is the smaller of R+ and R-, out of the total n(n+1)/2. E.g. n = 8 gives a total of
        // 36; with R+ = 25, w = 11.
        const double w = std::min(s.RankSumPositive, n * (n + 1) / 2 - s.RankSumPositive);
        // A w at the distribution's centre n(n+1)/4 (18 for n = 8) gives p = 1 without the exact
        // computation.
        if (std::fabs(n * (n + 1) / 4 - w) <= kRepeatedReportTiny) return 1.0;
        return stats::ExactSignedRankP(s.SortedAbsRanks, w);
    }

    void WriteTwoVariableRankTests() {
        const GroupFigures& g = figures_;
        const SignedRanks& s = g.Signed;
        const int n = s.Nonzero;
        out_.Line(T("Testing the hypothesis of no change from X to Y",
                    "A \"Nincs X-ről Y-ra változás\" hipotézis vizsgálata:"));
        // Below two nonzero differences there is no Wilcoxon statistic, but the sign test below is
        // still written.
        if (n < 2) {
            out_.Line(T("   - Wilcoxon test: Number of nonzero differences = ",
                        "   - Wilcoxon-próba: Nem nulla különbségek száma = ") +
                      std::to_string(n) + ".");
            out_.Line(T("     This test cannot be performed.", "     A próba nem hajtható végre."));
        } else {
            const double all = n * (n + 1.0) / 2;
            std::string line = T("   - Wilcoxon test: R+ = ", "   - Wilcoxon-próba: R+ = ") + Fixed(s.RankSumPositive, 1) +
                               ", R- = " + Fixed(all - s.RankSumPositive, 1);
            // Exactness depends on the case count N, not on the nonzero count. Since Nonzero <= N,
            // the exact routine never sees more than 20 differences.
            if (g.N <= kExactSignedRankCases) {
                const double p = ExactSignedRankP();
                line += PText({p, stats::PStars(p)});
            } else {
                const double variance = n * (n + 1.0) * (2.0 * n + 1.0) / 24 - s.TieCorrection;
                // Normal approximation with the tie-corrected variance; a vanishing variance gives
                // z = 9. E.g. n = 30: total 465, variance 2363.75; R+ = 300 gives z ≈ 67.5/48.62 ≈
                // 1.388.
                const double z = variance <= kRepeatedReportTiny ? 9.0 : (s.RankSumPositive - all / 2) / std::sqrt(variance);
                line += ", z = " + Fixed(z, 3) + PText(Marked(stats::NormProb2(z)));
            }
            out_.Line(line);
        }
        // Positive counts the cases with X < Y among the n nonzero differences; ties are excluded.
        const stats::SignTestResult sign = stats::SignTest(s.Positive, n);
        const PValue p = Marked(sign.p);
        out_.Line();
        out_.Line(T("Testing the hypothesis that X and Y are stochastically equal: P(X < Y) = P(X > Y)",
                    "\"A két változó sztochasztikusan ugyanakkora\" hipotézis vizsgálata:"));
        out_.Line(T("   - Sign test: #(X < Y) = ", "   - Előjelpróba: #(X < Y) = ") + std::to_string(s.Positive) +
                  ", #(X > Y) = " + std::to_string(n - s.Positive) +
                  (g.N > 50 ? ", z = " + Fixed(sign.z, 3) + PText(p) : " |" + PText(p)));
    }

    void WriteTableHeader() {
        const bool trimmed = figures_.Trimmed.has_value();
        const bool dominance = figures_.V >= 3;
        // Blank cells that put the first header line's labels over the columns after Index,
        // Variable, Mean and SD.
        const std::string blanks = "\t\t" + std::string(21, ' ') + "\t\t";
        const std::string variable = T("Index\tVariable    \tMean\tSD", "Index\tVáltozó       \tÁtlag\tSzórás");
        // Without trimmed or dominance columns a single header line is enough.
        if (!trimmed && !dominance) {
            out_.Line(variable + T("\tRank mean", "\tRangátlag"));
            return;
        }
        std::string first = blanks, second = variable;
        if (trimmed) {
            first += T("Trimmed\tWinsor.\tRank", "Trimmelt\tWinsor.\tRang-");
            second += T("\tmean\tSD\tmean", "\tátlag\tszórás\tátlag");
        } else {
            first += T("Rank", "Rang-");
            second += T("\tmean", "\tátlag");
        }
        if (dominance) {
            first += T("\tStochastic", "\tSztochasztikus");
            second += T("\tdominance", "\tdominancia");
        }
        out_.Line(first);
        out_.Line(second);
    }

    // The stochastic dominance of variable j with its mark.
    std::string DominanceText(std::size_t j) const {
        const GroupFigures& g = figures_;
        const double v = g.V;
        double rankSum = 0.0;
        for (const double r : g.MeanRanks) rankSum += r;
        // Maps a rank mean in [1, V] onto [0, 1]. E.g. V = 4 with a mean rank of 3.1 gives 0.7.
        const double dominance = (g.MeanRanks[j] - 1) / (v - 1);
        const double spread = rankSum - v * g.MeanRanks[j];
        const double numerator = g.N * spread * spread;
        const double mse = g.RankAnova.MsError;
        double f = 0.0;
        if (mse > kRepeatedReportTiny) {
            // F of the hypothesis that variable j's dominance is 0.50: N·(ΣR - V·R_j)² /
            // ((V-1)²·V·MS_error), with the rank ANOVA's error term. When MS_error vanishes, a
            // nonzero numerator gets 999.
            f = numerator / ((v - 1) * (v - 1) * v * mse);
        } else if (numerator > kRepeatedReportTiny) {
            f = 999.0;
        }
        const PValue p = Marked(stats::FProb(f, v - 1, g.RankAnova.DfError));
        // Dominance values below 0.0015 are printed without a significance mark.
        return Fixed(dominance, 3) + (dominance < 0.0015 ? std::string() : p.Mark);
    }

    void WriteDescriptives() {
        const GroupFigures& g = figures_;
        out_.Line();
        WriteTableHeader();
        for (int j = 0; j < g.V; ++j) {
            const auto at = static_cast<std::size_t>(j);
            // Two variables are labelled X and Y; more get right-aligned 1-based indices.
            out_.Write(g.V == 2 ? (j == 0 ? "  X: " : "  Y: ") : run::RightAligned(j + 1, 3) + ". ");
            out_.Write("\t" + run::PadName(in_.Names[at]));
            FormatComparisonCell(program_, 9, 8, g.Sums.Means[at], 1, 1);
            FormatComparisonCell(program_, 11, 9, g.Sds[at], 1, 1);
            if (g.Trimmed) {
                FormatComparisonCell(program_, 11, 8, g.Trimmed->TrimmedMeans[at], 1, 1);
                FormatComparisonCell(program_, 11, 8, g.Trimmed->WinsorSds[at], 1, 1);
            }
            FormatComparisonCell(program_, 12, 2, g.MeanRanks[at], 1, 1);
            // The dominance cell appears under the same V >= 3 condition as its header column.
            if (g.V >= 3) out_.Cell(DominanceText(at));
            out_.EndLine();
        }
        if (g.V >= 3) {
            WriteDominanceNote();
        } else {
            WriteDifferenceMeasures();
        }
    }

    void WriteDominanceNote() {
        if (english_) {
            out_.Line("Note:");
            out_.Line("  Stochastic homogeneity is defined by STD1 = STD2 = STD3 = ... = 0.50");
            out_.Line("  The stochastic dominance for each variable Xj (STDj) indicates the chance that a random ");
            out_.Line("  observation of this variable (Xj) will be greater than any random observation (X)");
            out_.Line("  plus half the chance of the equality:  STDj = P(Xj > X) + 0.5P(Xj = X)");
            out_.Line("  The significance of an STDj value means that the hypothesis Hj: STDj = 0.50 can be rejected.");
            return;
        }
        out_.Line("Megjegyzés:");
        out_.Line("  A sztochasztikus homogenitás definíciója: SZTD1 = SZTD2 = SZTD3 = ... = 0,5");
        out_.Line("  Minden Xj változó esetében az SZTDj sztochasztikus dominancia annak a valószínűségét jelzi,");
        out_.Line("  hogy ennek a változónak egy véletlen értéke nagyobb lesz, mint egy random");
        out_.Line("  megfigyelés bármely változótól (X), plusz az egyenlőség valószínűségének a fele:");
        out_.Line("  SZTDj = P(Xj > X) + 0,5P(Xj = X)");
        out_.Line("  Egy SZTDj érték szignifikanciája azt jelenti, hogy a Hj: SZTDj = 0,5 hipotézis elvethető.");
    }

    void WriteDifferenceMeasures() {
        const GroupFigures& g = figures_;
        const std::vector<double>& m = g.Sums.Means;
        // The difference uses the smaller of the decimal counts suited to the two means.
        const int decimals = std::min(DecimalsForMagnitude4(m[0]), DecimalsForMagnitude4(m[1]));
        double difference = m[1] - m[0];
        // A difference negligible beside the larger mean magnitude prints as 0 and makes d = 0.
        // The raw difference is still passed on for the confidence limits.
        if (stats::NegligibleAgainst(difference, std::max(std::fabs(m[0]), std::fabs(m[1])))) difference = 0.0;
        out_.Write("Y - X:        \t");
        out_.Cell(run::CorrSignBlank(difference) + Fixed(difference, decimals));
        FormatComparisonCell(program_, 11, 9, g.Moments.Sd, 1, 1);
        if (g.Trimmed) {
            out_.Cell(Fixed(g.Trimmed->TrimmedMeans[1] - g.Trimmed->TrimmedMeans[0], decimals));
            FormatComparisonCell(program_, 11, 8, g.Trimmed->DifferenceWinsorSd, 1, 1);
        }
        out_.EndLine();
        // d divides the difference by the SD of X. E.g. difference 2 with SD_X 4 gives 0.5. When
        // SD_X is negligible beside |mean X|, d is 1000.
        const double cohen = difference == 0.0                                   ? 0.0
                             : stats::NegligibleAgainst(g.Sds[0], std::fabs(m[0])) ? 1000.0
                                                                                    : difference / g.Sds[0];
        out_.Line();
        out_.Line(T("Cohen-delta effect size measure for related samples: d = ",
                    "Cohen-féle hatásmérték összetartozó mintákra: d = ") +
                  Fixed(cohen, 3));
        if (in_.Interval) WriteNormalityAndLimits(m[1] - m[0], decimals);
        WriteStochasticSuperiority();
    }

    void WriteNormalityAndLimits(double difference, int decimals) {
        const GroupFigures& g = figures_;
        const DifferenceMoments& d = g.Moments;
        const double n = g.N;
        const std::string undefined = T("Undefined", "A 0 szórás miatt nem képezhető.");
        // With a zero SD both moments print the undefined text. Kurtosis also needs at least 4
        // cases.
        const auto moment = [&](double value, double z, bool defined) {
            if (d.Sd == 0.0) return undefined;
            if (!defined) return T("Undefined", "Nem értelmes");
            const PValue p = Marked(stats::NormProb2(z));
            return Fixed(value, 3) + "  (p = " + Fixed(p.P, 3) + ")" + p.Mark;
        };
        out_.Line();
        out_.Line(T("Skewness and Kurtosis values and check of normality",
                    "Ferdeség- és csúcsosságérték és normalitásvizsgálat"));
        out_.Line(T("Skewness of variable Y - X = ", "Az Y - X változó mintabeli ferdesége = ") +
                  moment(d.Skewness, d.Skewness / std::sqrt(6 / n), true));
        out_.Line(T("Kurtosis (g4 = a4 - 3) of variable Y - X = ",
                    "Az Y - X változó mintabeli csúcsossága (g4 = a4 - 3) = ") +
                  moment(d.Kurtosis, d.Kurtosis / (2 * std::sqrt(6 / n)), g.N >= 4));
        out_.Line();
        // sqrt of the .05 F(1, N-1) critical value equals the two-sided t critical value. E.g. N =
        // 10: F(1, 9) = 5.117 gives 2.262 times SD/sqrt(N).
        const double half = std::sqrt(CriticalF05OneDf(program_.StatTables, g.N - 1)) * d.Sd / std::sqrt(n);
        out_.Line(T("95% level confidence limits for the theoretical mean of Y - X:   C(0.95) = (",
                    "95%-os konfidencia-intervallum az Y-X különbség elméleti átlagára  C(0.95) = (") +
                  Fixed(difference - half, decimals) + "; " + Fixed(difference + half, decimals) + ")");
    }

    void WriteStochasticSuperiority() {
        const GroupFigures& g = figures_;
        const double n = g.N;
        const double nonzero = g.Signed.Nonzero;
        const double positive = g.Signed.Positive;
        const double below = positive / n;
        const double above = (nonzero - positive) / n;
        // A(Y, X) counts each X < Y case as 1 and each tie as 1/2.
        const double a = (positive + 0.5 * (n - nonzero)) / n;
        const double excess = (2 * positive - nonzero) * (2 * positive - nonzero) / n;
        // Half-width 0.98·sqrt(nonzero - (2·positive - nonzero)²/N)/N, clamped later into [0, 1].
        // E.g. N = 20, nonzero 16, positive 12: A = 0.7, excess 3.2, half ≈ 0.175, limits (0.525;
        // 0.875).
        const double half = nonzero > excess ? 0.98 * std::sqrt(nonzero - excess) / n : 0.0;
        out_.Line();
        out_.Line(T("Point estimation of the A(Y, X) measure of stochastic superiority:",
                    "Pontbecslés a valószínűségi fölény A(Y, X) mutatójára:"));
        out_.Line(T("   A(Y, X)_est = ", "   A(Y, X)^ = ") + Fixed(a, 3) + "    ( (X < Y)% = " + Fixed(100 * below, 1) +
                  "  (Y = X)% = " + Fixed(100 * (1 - below - above), 1) + "  (X > Y)% = " + Fixed(100 * above, 1) +
                  " )");
        out_.Line();
        out_.Line(T("95% level confidence limits for A(Y, X):   C(0.95) = (",
                    "95%-os konfidencia-intervallum A(Y, X)-re:  C(0.95) = (") +
                  Fixed(std::max(0.0, a - half), 3) + "; " + Fixed(std::min(1.0, a + half), 3) + ")");
    }

    void WritePairwise(bool means, bool ranks) {
        const GroupFigures& g = figures_;
        // Prepends a 0 so variable j sits at index j + 1, the 1-based layout passed to
        // WriteTukeyPairwise.
        const auto oneBased = [](const std::vector<double>& values) {
            std::vector<double> shifted{0.0};
            shifted.insert(shifted.end(), values.begin(), values.end());
            return shifted;
        };
        if (means && in_.Interval) {
            WriteTukeyPairwise(program_, Tables(), g.V, g.Anova.DfError, g.N, g.Anova.MsError, oneBased(g.Sums.Means),
                               MeanKind::Means);
            if (g.Trimmed) {
                const TrimmedRepeated& t = *g.Trimmed;
                // The trimmed pairwise df is the Huynh-Feldt-corrected trimmed df, rounded. E.g.
                // epsilon 0.75 with Df 20 gives 15.
                const int df = static_cast<int>(std::lround(t.Epsilons.HuynhFeldt * t.Df));
                WriteTukeyPairwise(program_, Tables(), g.V, df, g.N, t.MsError, oneBased(t.TrimmedMeans),
                                   MeanKind::TrimmedMeans);
            }
        }
        if (ranks) {
            // Rank pairwise tables use the rank ANOVA's error mean square and df; they are reached
            // only with three or more variables.
            WriteTukeyPairwise(program_, Tables(), g.V, g.RankAnova.DfError, g.N, g.RankAnova.MsError,
                               oneBased(g.MeanRanks), MeanKind::RankMeans);
        }
    }

    run::Program& program_;
    const RepeatedReportInput& in_;
    run::ReportWriter& out_;
    bool english_;
    // Filled by Compute and only read by the writers afterwards.
    GroupFigures figures_;
};

}  // namespace

double CriticalF05OneDf(const stats::CriticalTables& tables, int df) {
    // Below 3 df the F(1, 2) constant is returned, so N = 2 and N = 3 both get 18.51. Otherwise
    // element 1 of the table lookup for (1, df) is returned.
    return df < 3 ? kF05OneTwo : stats::FLookup(tables, 1, df)[1];
}

void WriteRepeatedMeasuresReport(run::Program& program, const RepeatedReportInput& in) {
    // The report object lives only for this call, so its references to program and in stay valid.
    RepeatedReport(program, in).Write();
}

}  // namespace tesmora::comparisons
