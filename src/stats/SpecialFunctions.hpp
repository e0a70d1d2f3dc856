#pragma once
// Special functions and the p-values of the common test distributions. The p-value functions
// leave the significance mark of their result in Kernel().SigMark.

#include <string>

namespace tesmora::stats {

// "***" for p <= .001, "**" for .01, "*" for .05, "+" for .10, else (also for NaN) empty.
std::string PStars(double p);
// The marks of PStars for a p that went through rounding or an adjustment, with a little room
// above each level ("***" up to .00144, "** " .01044, "*  " .05044, "+  " .10044), always three
// characters.
std::string PStarsTolerant(double p);

// ln Gamma(x) for x > 0 (Lanczos series, |error| < 2e-10).
double LogGamma(double x);
// Continued fraction of the incomplete beta function; after 100 steps without reaching a
// relative change of 3e-7 the last approximation is returned.
double BetaCf(double a, double b, double x);
// Regularized incomplete beta I_x(a, b), 0 <= x <= 1.
double BetaI(double a, double b, double x);
// Standard normal distribution function (polynomial approximation, |error| < 7.5e-8).
double NormalCdf(double x);

// Two-tailed p of a standard normal deviate.
double NormProb2(double z);
// Two-tailed p of Student's t; df may be fractional (Welch). df < 1 gives 1 with no mark.
double TProb(double df, double t);
// Two-tailed p of a correlation coefficient with df degrees of freedom.
double CorrProb(int df, double r);
// Upper-tail p of F with df1 (numerator) and df2 (denominator) degrees of freedom.
double FProb(double f, double df1, double df2);
// Upper-tail p of chi-square.
double ChiSqProb(int df, double x);
// Critical chi-square at the upper-tail level .10, .05, .01 or .001 (level 1..4), between 1 and 10000.
double InvChiSq(int level, int df);

}  // namespace tesmora::stats
