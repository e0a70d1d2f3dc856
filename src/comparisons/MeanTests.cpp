/*
 * Writes the tests of equal group means into a FilteredReport and returns their figures for later
 * use. WriteMeanTests writes the heading and then chooses a path. With a pair of groups,
 * WriteTwoGroups writes the t test, effect sizes, Welch's t and the 95% intervals. Otherwise it
 * writes the ANOVA, then the effect sizes, then WriteManyGroupsRobust. Every p that goes through
 * PText adds its mark to the filter and sets DifferenceFlag when it is at most .10. FilterOn drops
 * the sub-headings, the James and Brown-Forsythe lines and the intervals.
 */
#include "comparisons/MeanTests.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "run/FilteredReport.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

constexpr double kMeanTestZero = 1e-8;

using stats::Fixed;

// "  (p = 0.1234)" and the mark; the mark counts for the filter and a p up to .10 for the
// pairwise comparisons.
std::string PText(run::FilteredReport& out, MeanTestResult& r, double p, std::string& mark) {
    // The mark is read from the kernel state after the caller has computed p, and it is also
    // handed to out.Mark, so that the filter sees it.
    mark = stats::Kernel().SigMark;
    out.Mark(mark);
    if (p <= 0.10) r.DifferenceFlag = true;
    return "  (p = " + Fixed(p, 4) + ")" + mark;
}

// The root of a squared statistic, or the statistic itself when it is about zero.
double Root(double x) { return x > kMeanTestZero ? std::sqrt(x) : x; }

void WriteEffectSizes(run::FilteredReport& out, const MeanTestInput& in, MeanTestResult& r, bool twoGroups) {
    const stats::RobustMeansResult& m = in.Means;
    // df2 * MS_within plus SS_between is the total sum of squares.
    const double total = m.df2 * m.withinMS + m.ssb;
    double eta = 0.0, omega = 0.0;
    // When SSB is negligible beside the total, eta and omega stay 0.
    if (!stats::NegligibleSquareAgainst(m.ssb, total)) {
        eta = std::sqrt(m.ssb / total);
        // omega^2 = (SSB - df1 MSW) / (SST + MSW). With SSB = 10, df1 = 2, MSW = 1 and df2 = 20:
        // SST = 30, eta = sqrt(1/3) = 0.577, and omega^2 = 8/31 = 0.258. Values below 1e-8 are
        // clamped to 0.
        omega = (m.ssb - m.df1 * m.withinMS) / (total + m.withinMS);
        if (omega < kMeanTestZero) omega = 0.0;
    }
    r.EtaSquared = eta * eta;
    const bool e = in.English;
    out.Line((e ? "      MS_treatment = " : "      Hatásvariancia = ") + Fixed(m.ssb / m.df1, 4) +
             (e ? ", MS_error = " : ", Hibavariancia = ") + Fixed(m.withinMS, 4));
    out.Line((e ? "      Correlation ratio: Eta = "
                : "      Korrelációs hányados (nemlineáris korrelációs együttható): eta = ") +
             Fixed(eta, 3));
    // Two groups in English put the name first; every other case uses the other wording.
    out.Line((twoGroups && e ? "      Explained variance ratio: Eta squared = "
                             : (e ? "      Eta squared (Explained variance ratio) = "
                                  : "      Eta-négyzet (megmagyarázott varianciaarány) = ")) +
             Fixed(r.EtaSquared, 3));
    out.Line((e ? "      Omega squared (~ Adjusted R squared) = " : "      Omega-négyzet (~ korrigált R-négyzet) = ") +
             Fixed(omega, 3));
    if (twoGroups) {
        out.Line((e ? "      Cohen-delta effect size measure: d = " : "      Cohen-féle hatásmérték: d = ") +
                 Fixed(in.Figures.Pair->CohenD, 3));
    }
}

void WriteManyGroupsRobust(run::FilteredReport& out, const MeanTestInput& in, MeanTestResult& r) {
    const stats::RobustMeansResult& m = in.Means;
    const bool e = in.English;
    // A Welch W below -0.5 from the kernel is treated the same as a zero-SD group: both the Welch
    // and the James test are reported as undefined.
    if (in.ZeroSd || m.welchW < -0.5) {
        out.Line(e ? "    - Robust Welch ANOVA: Undefined (the SD of one group is 0)"
                   : "    - Robusztus Welch-féle varianciaanalízis: Nem értelmes (egy minta szórása 0)");
        if (!in.FilterOn) {
            out.Line(e ? "    - James test: Undefined (the SD of one group is 0)"
                       : "    - James-próba: Nem értelmes (egy minta szórása 0)");
        }
    } else {
        r.WelchDefined = true;
        r.WelchW = m.welchW;
        r.WelchP = stats::FProb(m.welchW, m.df1, m.welchDf2);
        out.Line((e ? "    - Robust Welch ANOVA: W(" : "    - Robusztus Welch-féle varianciaanalízis: W(") +
                 Fixed(m.df1, 0) + "; " + Fixed(m.welchDf2, 1) + ") = " + Fixed(m.welchW, 3) +
                 PText(out, r, r.WelchP, r.WelchMark));
        if (!in.FilterOn) {
            out.Line((e ? "    - James test: U = " : "    - James-próba: U = ") + Fixed(m.jamesU, 3) + m.jamesPText +
                     m.mark);
        }
    }
    if (in.FilterOn) return;
    // The Brown-Forsythe p sets DifferenceFlag, but its mark is written only into the line and is
    // not passed to out.Mark as PText would do.
    const double p = stats::FProb(m.bfF, m.df1, m.bfDf2);
    std::string mark = stats::Kernel().SigMark;
    if (p <= 0.10) r.DifferenceFlag = true;
    out.Line((e ? "    - Brown-Forsythe test: BF(" : "    - Brown-Forsythe-próba: BF(") + Fixed(m.df1, 0) + "; " +
             Fixed(m.bfDf2, 0) + ") = " + Fixed(m.bfF, 3) + "  (p = " + Fixed(p, 4) + ")" + mark);
}

void WriteTwoGroups(run::FilteredReport& out, stats::CriticalTables& tables, const MeanTestInput& in,
                    MeanTestResult& r) {
    const stats::RobustMeansResult& m = in.Means;
    const GroupTableFigures::TwoGroups& pair = *in.Figures.Pair;
    const GroupStatistics& a = in.Statistics[pair.A];
    const GroupStatistics& b = in.Statistics[pair.B];
    // The sign of m_A - m_B is given to both t values, since roots of F are never negative.
    const double sign = pair.MeanDifference < 0 ? -1.0 : 1.0;
    const bool e = in.English;
    std::string mark;

    // FSignifMark on (1, df2) must come before HalfWidth95, which reads the critical value that
    // this call left in tables.
    stats::FSignifMark(tables, m.anovaF, 1, m.df2);
    // The pooled standard error is sqrt(MSW (1/n_A + 1/n_B)).
    const double tHalf = HalfWidth95(tables, std::sqrt(m.withinMS * (1.0 / a.Size + 1.0 / b.Size)), m.df2);
    r.T = sign * Root(m.anovaF);
    r.TDf = m.df2;
    r.TP = stats::TProb(m.df2, std::fabs(r.T));
    out.Line((e ? "    - Two-sample t test: t(" : "    - Kétmintás t-próba: t(") + Fixed(m.df2, 0) +
             ") = " + Fixed(r.T, 3) + PText(out, r, r.TP, mark));
    WriteEffectSizes(out, in, r, true);

    if (!in.FilterOn) {
        out.Line();
        out.Line(e ? "    ROBUST TEST not assuming the equality of population variances:"
                   : "    Robusztus eljárás, amelynél nem szükséges a szóráshomogenitás:");
    }
    // This second FSignifMark replaces the tabled value with the one for Welch's df. tHalf was
    // therefore computed above, before this call.
    stats::FSignifMark(tables, m.welchW, m.df1, m.welchDf2);
    // Welch's standard error uses each group's own variance: sqrt(v_A/n_A + v_B/n_B).
    const double welchHalf = HalfWidth95(tables, std::sqrt(a.Variance / a.Size + b.Variance / b.Size), m.welchDf2);
    r.WelchT = sign * Root(m.welchW);
    r.WelchDf = m.welchDf2;
    r.WelchTP = stats::TProb(m.welchDf2, std::fabs(r.WelchT));
    out.Line((e ? "    - Welch's modified t test: W(" : "    - Welch-féle d-próba: d(") + Fixed(m.welchDf2, 1) +
             ") = " + Fixed(r.WelchT, 3) + PText(out, r, r.WelchTP, mark));
    if (in.FilterOn) return;
    const double d = pair.MeanDifference;
    out.Line();
    out.Line(e ? "95% level confidence interval for the m1-m2 difference of population means"
               : " 95%-os konfidencia-intervallum a két elméleti átlag m1-m2 különbségére");
    out.Line((e ? "    - based on the two-sample t test:" : "    - a kétmintás t-próba alapján:") +
             std::string(" C(0.95) = ") + IntervalText(d - tHalf, d + tHalf));
    out.Line((e ? "    - based on the Welch test:" : "    - a Welch-féle d-próba alapján:") +
             std::string(" C(0,95) = ") + IntervalText(d - welchHalf, d + welchHalf));
}

}  // namespace

double WelchDfReal(int n1, int n2, double a, double b) {
    // When both squared standard errors are zero, the pooled df n1 + n2 - 2 is returned instead of
    // dividing 0 by 0.
    if (a + b <= 0.0) return n1 + n2 - 2;
    // A group that keeps one value has no spread and adds nothing.
    const double termA = n1 > 1 ? a * a / (n1 - 1) : 0.0;
    const double termB = n2 > 1 ? b * b / (n2 - 1) : 0.0;
    // Welch-Satterthwaite df: (a + b)^2 / (a^2/(n1 - 1) + b^2/(n2 - 1)). With a = b = 1 and n1 =
    // n2 = 11, this is 4 / 0.2 = 20.
    return (a + b) * (a + b) / (termA + termB);
}

double HalfWidth95(const stats::CriticalTables& tables, double standardError, double df) {
    // The square root of the 5% critical F(1, df) is the two-sided t critical value; for a large
    // df, sqrt(3.84) is about 1.96.
    return std::sqrt(stats::IntervalFCrit05(tables, df)) * standardError;
}

std::string IntervalText(double lo, double hi) {
    // Both ends get the decimals suited to the larger magnitude, so they line up.
    const int decimals = stats::DecimalsForMagnitude(std::max(std::fabs(lo), std::fabs(hi)));
    return "(" + Fixed(lo, decimals) + "; " + Fixed(hi, decimals) + ")";
}

MeanTestResult WriteMeanTests(run::FilteredReport& out, stats::CriticalTables& tables, const MeanTestInput& in) {
    MeanTestResult r;
    const stats::RobustMeansResult& m = in.Means;
    const bool e = in.English;
    out.Line();
    out.Line(e ? "Testing the equality of population means" : "Elméleti átlagok egyenlőségének tesztelése");
    if (!in.FilterOn) {
        out.Line(e ? "    CONVENTIONAL TEST assuming the equality of population variances:"
                   : "    Hagyományos eljárás, amely feltételezi a szóráshomogenitást:");
    }
    // A pair of groups takes the t-test path and returns there; the ANOVA fields of the result
    // then keep their defaults.
    if (in.Figures.Pair) {
        WriteTwoGroups(out, tables, in, r);
        return r;
    }
    r.AnovaF = m.anovaF;
    r.AnovaP = stats::FProb(m.anovaF, m.df1, m.df2);
    out.Line((e ? "    - ANOVA: F(" : "    - Varianciaanalízis: F(") + Fixed(m.df1, 0) + "; " + Fixed(m.df2, 0) +
             ") = " + Fixed(m.anovaF, 3) + PText(out, r, r.AnovaP, r.AnovaMark));
    WriteEffectSizes(out, in, r, false);
    if (!in.FilterOn) {
        out.Line();
        out.Line(e ? "    ROBUST TESTS not assuming the equality of population variances:"
                   : "    Robusztus eljárások, amelyeknél nem szükséges a szóráshomogenitás:");
    }
    WriteManyGroupsRobust(out, in, r);
    return r;
}

}  // namespace tesmora::comparisons
