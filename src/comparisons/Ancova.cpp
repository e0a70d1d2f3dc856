/*
 * Computes and reports a one-way analysis of covariance of a dependent y over groups, with a
 * covariate x. CovarianceSums keeps running means and centred sums in one pass per group.
 * ComputeAncova keeps groups with at least three cases and pools their within-group moments. It
 * then adjusts each group mean to the grand covariate mean by the pooled slope and derives F,
 * partial eta-squared, omega-squared, a Fisher-z chi-square for equal group correlations and a
 * partial correlation. WriteAncova prints these in English or Hungarian and returns p-values,
 * significance marks and tab-separated summary cells.
 */
#include "comparisons/Ancova.hpp"

#include <cmath>

#include "run/FilteredReport.hpp"
#include "run/ReportTexts.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// This is the threshold below which omega is shown as 0, the chi-square is not computed and the
// partial correlation's denominator counts as zero.
constexpr double kZero = 1e-8;

using stats::Fixed;

// Right-aligned in `width` letters with `decimals` decimals.
std::string Aligned(double x, int width, int decimals) {
    const std::string text = Fixed(x, decimals);
    // Longer texts are not cut: Aligned(12.345, 3, 3) gives "12.345" unpadded.
    return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), ' ') + text : text;
}

// r from centred sums (or moments) of `count` values with these means; 0 when either variable has
// no spread beside its mean.
double Correlation(long double sxy, long double sxx, long double syy, double meanX, double meanY, double count) {
    // When the sums are already moments, the caller passes 1.0 as the count, as the whole-sample r
    // in ComputeAncova does.
    const bool spread = !stats::WithoutSpread(static_cast<double>(sxx), meanX, count) &&
                        !stats::WithoutSpread(static_cast<double>(syy), meanY, count);
    return spread ? static_cast<double>(sxy / std::sqrt(sxx * syy)) : 0.0;
}

double Correlation(const CovarianceSums& s) {
    return Correlation(s.Sxy(), s.Sxx(), s.Syy(), s.MeanX(), s.MeanY(), s.Size());
}

std::string Padded(const std::string& name) {
    std::string padded = run::PadName(name);
    // One space is added when PadName added none, so the name never runs into the next cell.
    if (padded.size() == name.size()) padded += ' ';
    return padded;
}

}  // namespace

// This is a one-pass update in which each delta is taken from the old mean and multiplied by the
// residual from the new one. For y = 2 then 4: after 2, the mean is 2 and syy is 0; after 4, dy =
// 2, the mean becomes 3 and syy += 2 * (4 - 3) = 2, the sum of squares about 3.
void CovarianceSums::Add(double y, double x) {
    ++n_;
    const long double dy = y - meanY_, dx = x - meanX_;
    meanY_ += dy / n_;
    meanX_ += dx / n_;
    syy_ += dy * (y - meanY_);
    sxx_ += dx * (x - meanX_);
    sxy_ += dy * (x - meanX_);
}

AncovaResult ComputeAncova(const CovariancePass& pass, std::span<const double> rawMeans, double ssTotal) {
    AncovaResult a;
    a.AdjustedMeans.assign(rawMeans.begin(), rawMeans.end());
    for (std::size_t j = 0; j < pass.Groups.size(); ++j) {
        const CovarianceSums& s = pass.Groups[j];
        // Skipped groups stay out of N and the degrees of freedom, and their adjusted mean remains
        // the raw mean copied above.
        if (s.Size() < 3) continue;
        AncovaGroup g{j, s.Size(), s.MeanY(), s.MeanX()};
        g.VarY = static_cast<double>(s.Syy() / s.Size());
        g.R = Correlation(s);
        a.Groups.push_back(g);
        a.N += s.Size();
    }
    const int k = static_cast<int>(a.Groups.size());
    // With fewer than two usable groups there is no test; the groups are cleared, so the report
    // writes no group rows.
    if (k < 2) {
        a.Groups.clear();
        return a;
    }
    a.Df1 = k - 1;
    // One degree of freedom goes to the slope: three groups of 10 give Df1 = 2 and Df2 = 30 - 3 -
    // 1 = 26.
    a.Df2 = a.N - k - 1;
    const double n = a.N;
    // Pooled within-group moments (divisor N) and the weighted grand means.
    long double sxw = 0.0L, spw = 0.0L, syw = 0.0L, xBar = 0.0L, yBar = 0.0L;
    for (const AncovaGroup& g : a.Groups) {
        const CovarianceSums& s = pass.Groups[g.Group];
        sxw += s.Sxx() / n;
        spw += s.Sxy() / n;
        syw += s.Syy() / n;
        xBar += g.Size / n * g.MeanX;
        yBar += g.Size / n * g.MeanY;
    }
    // The whole sample's moments: within plus between.
    long double vY = syw, vX = sxw, cov = spw;
    for (const AncovaGroup& g : a.Groups) {
        const long double w = g.Size / n, dy = g.MeanY - yBar, dx = g.MeanX - xBar;
        vY += w * dy * dy;
        vX += w * dx * dx;
        cov += w * dy * dx;
    }
    // The pooled slope b = spw / sxw is used only when x varies within the groups; otherwise the
    // means stay unadjusted.
    const bool slope = !stats::WithoutSpread(static_cast<double>(sxw), static_cast<double>(xBar));
    const long double b = slope ? spw / sxw : 0.0L;
    for (AncovaGroup& g : a.Groups) {
        // For b = 2, a group meanX of 12, xBar of 10 and meanY of 50, the adjusted mean is 50 - 2
        // * 2 = 46.
        g.Adjusted = slope ? static_cast<double>(g.MeanY - b * (g.MeanX - xBar)) : g.MeanY;
        a.AdjustedMeans[g.Group] = g.Adjusted;
    }
    a.WholeR = Correlation(cov, vX, vY, static_cast<double>(xBar), static_cast<double>(yBar), 1.0);
    // e is y's within-group variance left after the pooled slope, and t is the whole-sample
    // variance left after its own regression; both use divisor N.
    const long double e = slope ? syw - spw * spw / sxw : syw;
    const long double t = stats::WithoutSpread(static_cast<double>(vX), static_cast<double>(xBar)) ? vY : vY - cov * cov / vX;
    a.ErrorTerm = static_cast<double>(e);
    // Variances of y beside its squared magnitude.
    const auto vanishes = [&](long double variance) {
        return stats::NegligibleSquareAgainst(static_cast<double>(variance), static_cast<double>(yBar * yBar + vY));
    };
    if (!vanishes(t)) {
        // Partial eta-squared is (t - e) / t, computed only when t does not vanish; otherwise it
        // keeps the result's default.
        a.PartialEtaSquared = static_cast<double>((t - e) / t);
        const double omega = static_cast<double>((t - e - a.Df1 * e / a.Df2) / (ssTotal / n + e / a.Df2));
        a.OmegaSquared = omega < kZero ? 0.0 : omega;
    }
    if (vanishes(e)) {
        // With no error variance, F is 0 when there is no between effect either, and is reported
        // as 99 otherwise.
        a.F = vanishes(t - e) ? 0.0 : 99.0;
    } else {
        // This equals ((t - e) / Df1) / (e / Df2).
        a.F = static_cast<double>(a.Df2 * (t / e - 1) / a.Df1);
    }
    // Equal group correlations: Fisher's z of each, weighted by n - 3.
    double sumR = 0.0, sumR2 = 0.0, zz = 0.0, z = 0.0;
    for (const AncovaGroup& g : a.Groups) {
        sumR += g.R;
        sumR2 += g.R * g.R;
        const double zj = stats::FisherZ(g.R);
        zz += (g.Size - 3) * zj * zj;
        z += (g.Size - 3) * zj;
    }
    // The test runs only when the group r's vary, since sumR2 - sumR * sumR / k is k times their
    // variance. zz - z * z / (n - 3k) is the weighted sum of squares of the z's, with weights
    // summing to N - 3k.
    if (sumR2 - sumR * sumR / k > kZero) a.Chi2 = zz - z * z / (n - 3 * k);
    // The partial correlation of y and x controlling the grouping variable's value.
    const double ryx = Correlation(pass.YX);
    const double ryg = Correlation(pass.YG);
    const double rxg = Correlation(pass.XG);
    const double root = (1 - ryg * ryg) * (1 - rxg * rxg);
    // PartialR stays empty when either correlation with the grouping value is near plus or minus
    // 1; the report then prints ".".
    if (root > kZero) a.PartialR = (ryx - ryg * rxg) / std::sqrt(root);
    return a;
}

AncovaReport WriteAncova(run::FilteredReport& out, const AncovaResult& a, const AncovaSectionInput& in) {
    AncovaReport report;
    const bool e = in.English;
    out.Line();
    out.Line(e ? "ANALYSIS OF COVARIANCE" : "Kovarianciaanalízis");
    out.Line((e ? "Covariate = " : "Kovariáns változó = ") + in.CovariateName + in.CovariateSuffix);
    out.Line(e ? " (ANOVA on dependent variable, removing the linear effect of the covariate)"
               : " (VA a függő változóra, kiszűrve a kovariáns változó lineáris hatását)");
    // The Hungarian adjusted-mean heading is shortened unless RDialogEntry is set.
    out.Line("Index\t" + Padded(in.GroupingName) + (e                ? "\tSize\tMean\tAdj.Mean\t r("
                                                : in.RDialogEntry ? "\tn\tÁtlag\tKorr.átlag\t r("
                                                                  : "\tn\tÁtlag\tKorr.átl.\t r(") +
             in.DependentName + ", " + in.CovariateName + ")");
    for (const AncovaGroup& g : a.Groups) {
        // Group indices are printed one-based.
        out.Write(run::RightAligned(static_cast<long long>(g.Group) + 1, 4));
        out.Cell(Padded(in.Labels[g.Group]));
        out.Cell(std::to_string(g.Size));
        out.Cell(stats::ReportCellText(9, 9, g.MeanY, e));
        out.Cell(stats::ReportCellText(9, 0, g.Adjusted, e));
        // The summary cells collect each adjusted mean, then the whole-sample r, F and its p, each
        // preceded by a tab.
        report.SummaryCells += "\t" + stats::ReportCellText(9, 9, g.Adjusted, e);
        const double p = stats::CorrProb(g.Size - 2, g.R);
        out.Cell(run::CorrSignBlank(g.R) + Fixed(g.R, 3) + "  (p = " + Fixed(p, 3) + ")" + stats::Kernel().SigMark);
        out.EndLine();
    }
    out.Line();
    report.WholeRP = stats::CorrProb(a.N - 2, a.WholeR);
    // Kernel().SigMark is read straight after each probability call, the order every mark in this
    // function follows.
    report.WholeRMark = stats::Kernel().SigMark;
    out.Line((e ? "Pearson correlation between " + in.DependentName + " and " + in.CovariateName +
                      " for the whole sample (df = "
                : in.DependentName + " és " + in.CovariateName + " Pearson-féle korrelációja a teljes mintán (f = ") +
             std::to_string(a.N - 2) + "):  r = " + Aligned(a.WholeR, 5, 3) + "  (p = " + Fixed(report.WholeRP, 3) +
             ")" + report.WholeRMark);
    // The sign blank before r appears in the summary only for RDialogEntry.
    const std::string signPad = in.RDialogEntry ? run::CorrSignBlank(a.WholeR) : std::string();
    report.SummaryCells += "\t" + signPad + Fixed(a.WholeR, 3) + report.WholeRMark;
    std::string partial = e ? "Partial correlation after removing the effect of grouping variable"
                            : "Parciális korreláció a csoportosító változó kiszűrése után";
    if (a.PartialR) {
        const double p = stats::CorrProb(a.N - 3, *a.PartialR);
        partial += ":  r(xc.g) = " + Fixed(*a.PartialR, 3) + "  (p = " + Fixed(p, 3) + ")" + stats::Kernel().SigMark;
    } else {
        partial += ":  r(xc.g) = .";
    }
    out.Line(partial);
    const double chiP = stats::ChiSqProb(a.Df1, a.Chi2);
    out.Line((e ? "Testing the equality of theoretical group correlations: Chi2("
                : "Elméleti csoportkorrelációk egyenlőségének tesztelése: Khi2(") +
             std::to_string(a.Df1) + ") = " + Aligned(a.Chi2, 3, 3) + "  (p = " + Fixed(chiP, 3) + ")" +
             stats::Kernel().SigMark);
    out.Line();
    out.Line((e ? "Partial Eta-squared after removing the linear effect of the covariate = "
                : "Parciális eta-négyzet a kovariáns változó lineáris hatásának kiszűrése után = ") +
             Fixed(a.PartialEtaSquared, 3));
    out.Line((e ? "Omega squared (~ Adjusted R squared) after removing the linear effect of the covariate = "
                : "Omega-négyzet (~ korrigált R-négyzet) a kovariáns változó lineáris hatásának kiszűrése után = ") +
             Fixed(a.OmegaSquared, 3));
    if (in.CohenD) {
        out.Line((e ? "Cohen delta effect size after removing the linear effect of the covariate: d = "
                    : "Cohen-féle hatásmérték a kovariáns változó lineáris hatásának kiszűrése után: d = ") +
                 Fixed(*in.CohenD, 3));
    }
    out.Line();
    // The p of F is computed with Df1 and Df2 from the result, and its mark goes both to the
    // output and to the returned report.
    report.P = stats::FProb(a.F, a.Df1, a.Df2);
    report.Mark = stats::Kernel().SigMark;
    out.Mark(report.Mark);
    out.Line((e ? "Testing the equality of adjusted group means: F(" : "Korrigált mintaátlagok összehasonlítása: F(") +
             std::to_string(a.Df1) + "; " + std::to_string(a.Df2) + ") = " + Aligned(a.F, 3, 3) +
             "  (p = " + Fixed(report.P, 4) + ")" + report.Mark);
    report.SummaryCells +=
        (in.RDialogEntry ? "\t" : "\t ") + Aligned(a.F, 3, 3) + "\t" + Fixed(report.P, 4) + report.Mark;
    return report;
}

}  // namespace tesmora::comparisons
