/*
 * Computes p-values of normal, t, correlation, F and chi-square statistics from a few
 * approximations: a polynomial normal distribution function, a Lanczos log-gamma, a
 * continued-fraction incomplete beta, Peizer–Pratt normal deviates and closed chi-square series.
 * Every path of the public p functions that returns a p goes through SetMark, NoMarkOne or a
 * direct assignment, so the call also overwrites Kernel().SigMark. Callers must read the mark
 * after the call and before the next one. InvChiSq calls ChiSqProb on every bisection step, so it
 * leaves the mark of its last midpoint.
 */
#include "stats/SpecialFunctions.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "stats/KernelState.hpp"

namespace tesmora::stats {
namespace {

// Stores the mark of p and passes p through, so a return can read return SetMark(value).
double SetMark(double p) {
    Kernel().SigMark = PStars(p);
    return p;
}

// The result when there is nothing to test (too few degrees of freedom, or a statistic at zero): p
// = 1 with an empty mark.
double NoMarkOne() {
    Kernel().SigMark.clear();
    return 1.0;
}

// The Peizer-Pratt correction term g of the F approximation.
double PeizerPrattG(double u) {
    // Only the magnitude of u counts.
    u = std::fabs(u);
    // Both shortcuts are limits of the formula. As u tends to 0 it tends to 1, and at u = 1 the
    // numerator and the denominator both vanish while the quotient tends to 0.
    if (u < 1e-8) return 1.0;
    if (std::fabs(u - 1.0) < 1e-8) return 0.0;
    return (1.0 - u * u + 2.0 * u * std::log(u)) / ((1.0 - u) * (1.0 - u));
}

// x = df2 / (df2 + df1 f) is the beta argument of the upper tail. c sets the sign and size of the
// normal deviate and sqrt(v) scales it, so the normal upper tail of z stands for the F upper tail.
double FPeizerPratt(double f, double df1, double df2) {
    const double d = (df1 + df2 - 2.0) / 2.0;
    const double x = df2 / (df2 + df1 * f);
    const double y = 1.0 - x;
    const double a2 = (df2 - 1.0) / 2.0;
    const double a1 = (df1 - 1.0) / 2.0;
    const double e = y / df2 - x / df1 + (y - 0.5) / (df1 + df2);
    const double c = a2 + 1.0 / 6.0 - x * (d + 1.0 / 3.0) + 0.04 * e;
    const double s = 1.0 + y * PeizerPrattG(a2 / (d * x)) + x * PeizerPrattG(a1 / (d * y));
    const double v = s / ((d + 1.0 / 6.0) * x * y);
    // When v is negligible the deviate is 0, giving a p of about 0.5.
    const double z = v > 1e-8 ? c * std::sqrt(v) : 0.0;
    return 1.0 - NormalCdf(z);
}

double ChiSqUpperTail(int df, double x) {
    // With one degree of freedom chi-square is Z squared, so the tail is the two-sided normal tail
    // at sqrt(x).
    if (df == 1) return 2.0 * (1.0 - NormalCdf(std::sqrt(x)));
    if (df >= 101) {
        const double dfr = df;
        // The general deviate below divides by |x - df + 1|, which is 0 here.
        if (std::fabs(x - dfr + 1.0) < 1e-8) {
            // The limit of the Peizer-Pratt deviate at x = df - 1; it lies below the mean, so the
            // deviate is negative.
            const double w = -(dfr + 0.24) / (3.0 * dfr * std::sqrt(2.0 * dfr - 2.0));
            return 1.0 - NormalCdf(w);
        }
        const double d = x - dfr + 2.0 / 3.0 - 0.08 / dfr;
        const double dev = (dfr - 1.0) * std::log((dfr - 1.0) / x) + x - dfr + 1.0;
        // dev is never negative, and the absolute value in the denominator leaves d to set the
        // sign of z.
        const double z = d * std::sqrt(dev) / std::fabs(x - dfr + 1.0);
        return 1.0 - NormalCdf(z);
    }
    double sum = 0.0;
    // For odd df the series adds terms of x^(i - 1/2) / (1·3·…·(2i - 1)) to the df = 1 tail. For
    // df = 3 it gives 2(1 - Phi(sqrt x)) + sqrt(2/pi) e^(-x/2) sqrt x.
    if (df % 2 == 1) {
        double oddProduct = 1.0;
        for (int i = 1; i <= (df - 1) / 2; ++i) {
            oddProduct *= 2.0 * i - 1.0;
            sum += std::exp((i - 0.5) * std::log(x)) / oddProduct;
        }
        constexpr double kSqrtTwoOverPi = 0.7978845608028654;
        return 2.0 * (1.0 - NormalCdf(std::sqrt(x))) + kSqrtTwoOverPi * std::exp(-x / 2.0) * sum;
    }
    double term = 1.0;
    // For even df, term i is (x/2)^i / i!, a Poisson sum. df = 2 runs no step and gives e^(-x/2),
    // and df = 4 gives e^(-x/2)(1 + x/2).
    for (int i = 1; i <= (df - 2) / 2; ++i) {
        term *= x / (2.0 * i);
        sum += term;
    }
    return std::exp(-x / 2.0) * (1.0 + sum);
}

}  // namespace

// Each bound is inclusive, so p = .05 exactly gets "*".
std::string PStars(double p) {
    if (p <= 0.001) return "***";
    if (p <= 0.01) return "**";
    if (p <= 0.05) return "*";
    if (p <= 0.1) return "+";
    return "";
}

std::string PStarsTolerant(double p) {
    if (p <= 0.00144) return "***";
    if (p <= 0.01044) return "** ";
    if (p <= 0.05044) return "*  ";
    if (p <= 0.10044) return "+  ";
    return "   ";
}

// The series is built on y = x - 1, so it yields ln Gamma(y + 1), which is ln Gamma(x).
double LogGamma(double x) {
    const double y = x - 1.0;
    double tmp = y + 5.5;
    tmp = (y + 0.5) * std::log(tmp) - tmp;
    const double ser = 1.0 + 76.18009173 / (y + 1.0) - 86.50532033 / (y + 2.0) + 24.01409822 / (y + 3.0) -
                       1.231739516 / (y + 4.0) + 0.00120858003 / (y + 5.0) - 0.00000536382 / (y + 6.0);
    return tmp + std::log(2.50662827465 * ser);
}

// Each step applies the even and then the odd term of the fraction. Numerators and denominators
// are divided by bpp every round so that they stay bounded, which is why bz is reset to 1.
double BetaCf(double a, double b, double x) {
    double am = 1.0, bm = 1.0, az = 1.0;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double bz = 1.0 - qab * x / qap;
    for (int m = 1; m <= 100; ++m) {
        const double em = m;
        const double tem = 2.0 * em;
        double d = em * (b - em) * x / ((qam + tem) * (a + tem));
        const double ap = az + d * am;
        const double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
        const double app = ap + d * az;
        const double bpp = bp + d * bz;
        const double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1.0;
        if (std::fabs(az - aold) < 3e-7 * std::fabs(az)) break;
    }
    return az;
}

// bt is the prefactor x^a (1 - x)^b / B(a, b). It stays 0 at x = 0 or 1, so no logarithm of 0 is
// taken, and the result is then 0 or 1.
double BetaI(double a, double b, double x) {
    double bt = 0.0;
    if (x != 0.0 && x != 1.0)
        bt = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * std::log(x) + b * std::log(1.0 - x));
    // The fraction converges quickly below (a + 1) / (a + b + 2); above it the symmetry I_x(a, b)
    // = 1 - I_(1-x)(b, a) is used. A tiny a is also sent to the symmetric form so that nothing is
    // divided by it. For a = 2, b = 3 the switch lies at 3/7.
    if (x < (a + 1.0) / (a + b + 2.0) && a > 0.00001) return bt * BetaCf(a, b, x) / a;
    return 1.0 - bt * BetaCf(b, a, 1.0 - x) / b;
}

// The polynomial gives the upper tail at |x|, and this is reflected by the sign. x = 0 gives about
// 0.5.
double NormalCdf(double x) {
    const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
    const double phi = 0.3989423 * std::exp(-x * x / 2.0);
    const double c = 1.0 - phi * (0.3193815 * t - 0.3565638 * t2 + 1.781478 * t3 - 1.821256 * t4 + 1.330274 * t5);
    return x > 0.0 ? c : 1.0 - c;
}

double NormProb2(double z) { return SetMark(2.0 * (1.0 - NormalCdf(std::fabs(z)))); }

double TProb(double df, double t) {
    // The negated test also sends a NaN df here.
    if (!(df >= 1.0)) return NoMarkOne();
    if (df >= 100000.0) return NormProb2(t);
    return SetMark(BetaI(df / 2.0, 0.5, 1.0 / (t * t / df + 1.0)));
}

double CorrProb(int df, double r) {
    if (df < 1) return NoMarkOne();
    const double r2 = r * r;
    // t = sqrt(df r² / (1 - r²)). r = 0.6 with df = 16 gives sqrt(16·0.36/0.64) = 3. When |r| is
    // at or near 1, t is capped at 100 so that nothing is divided by zero.
    const double t = r2 < 0.99999999 ? std::sqrt(df * r2 / (1.0 - r2)) : 100.0;
    return TProb(df, t);
}

double FProb(double f, double df1, double df2) {
    // A statistic at zero gives p = 1.
    if (f < 1e-8) return NoMarkOne();
    const double lo = std::min(df1, df2), hi = std::max(df1, df2);
    // With both df at least 20, an F above 12 is reported as p = 0.
    if (lo >= 20.0 && f > 12.0) return SetMark(0.0);
    if ((lo >= 6.0 && hi >= 2000.0) || lo >= 20.0) return SetMark(FPeizerPratt(f, df1, df2));
    return SetMark(BetaI(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * f)));
}

double ChiSqProb(int df, double x) {
    if (x < 1e-8) return NoMarkOne();
    // Far out in the tail (for df = 4, beyond 204) p is taken as 0 without evaluating the series.
    if (x > df + 100.0 * std::sqrt(static_cast<double>(df))) {
        Kernel().SigMark = "***";
        return 0.0;
    }
    return SetMark(ChiSqUpperTail(df, x));
}

// Bisection on [1, 10000] for the x whose lower-tail probability 1 - ChiSqProb equals 1 - alpha;
// level 2 gives alpha = .05 and the target .95. The search stops within 1e-9 of the target or
// after 1001 evaluations, and the last midpoint is returned.
double InvChiSq(int level, int df) {
    static constexpr double kAlpha[] = {0.10, 0.05, 0.01, 0.001};
    if (level < 1 || level > 4) throw std::invalid_argument("InvChiSq: level must be 1..4");
    const double target = 1.0 - kAlpha[level - 1];
    double lo = 1.0, hi = 10000.0, mid = lo;
    for (int evaluation = 1; evaluation <= 1001; ++evaluation) {
        mid = (lo + hi) / 2.0;
        const double c = 1.0 - ChiSqProb(df, mid);
        // A lower tail below the target means the midpoint is too small, so the lower end moves
        // up.
        if (c < target) lo = mid;
        else if (c > target) hi = mid;
        if (std::fabs(c - target) < 1e-9) break;
    }
    return mid;
}

}  // namespace tesmora::stats
