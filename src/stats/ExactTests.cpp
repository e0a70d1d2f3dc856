#include "stats/ExactTests.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "stats/Arithmetic.hpp"
#include "stats/KernelState.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::stats {
namespace {

// ln n!, from a table that grows as larger n are asked for; each entry is the one before it plus
// ln n, so a tail of many terms costs no logarithm of its own per factorial.
double LogFactorial(int n) {
    static std::vector<double> table{0.0, 0.0};
    for (auto i = static_cast<int>(table.size()); i <= n; ++i) table.push_back(table.back() + std::log(i));
    return table[static_cast<std::size_t>(n)];
}

// ln of the hypergeometric probability of the table with these cells and its margins.
double LogHypergeometricProb(int a, int b, int c, int d) {
    const auto lf = [](int v) { return std::lgamma(v + 1.0); };
    return lf(a + b) + lf(c + d) + lf(a + c) + lf(b + d) - lf(a + b + c + d) - lf(a) - lf(b) - lf(c) - lf(d);
}

// Where the far tail's walk starts: the opposite extreme, a = the smaller of the first row's
// and column's totals. From there to the mode the probabilities rise; in a large table the
// first thousands of them lie below e^-60 x P0, where adding them changes no digit of the
// result, so the walk starts at the first table (from the extreme) that is not that small.
int FarTailStart(int a0, int r1, int c1, int n, double logP0) {
    const int extreme = std::min(r1, c1);
    const auto logAt = [&](int a) { return LogHypergeometricProb(a, r1 - a, c1 - a, n - r1 - c1 + a); };
    const double negligible = logP0 - 60.0;
    const int mode = static_cast<int>((r1 + 1.0) * (c1 + 1.0) / (n + 2.0));
    // Between low and the extreme the probabilities fall as a grows.
    int low = std::max(a0 + 1, mode);
    if (low >= extreme || logAt(extreme) >= negligible) return extreme;
    if (logAt(low) < negligible) return low;
    int high = extreme;  // logAt(low) >= negligible > logAt(high)
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (logAt(middle) >= negligible ? low : high) = middle;
    }
    return high;
}

}  // namespace

double BinomPointHalf(int k, int n) {
    const int m = k <= n / 2 ? k : n - k;
    if (n <= 10) {
        std::int64_t numerator = 1, denominator = 1;
        for (int i = n - m + 1; i <= n; ++i) numerator *= i;
        for (int i = 2; i <= m; ++i) denominator *= i;
        return std::pow(0.5, n) * static_cast<double>(numerator) / static_cast<double>(denominator);
    }
    double logValue = n * std::log(0.5);
    for (int i = n - m + 1; i <= n; ++i) logValue += std::log(i);
    for (int i = 2; i <= m; ++i) logValue -= std::log(i);
    return std::exp(logValue);
}

double BinomTailSum(int k, int n, double p, double mean) {
    const double logP = std::log(p), logQ = std::log(1.0 - p);
    // A count of 0 contributes nothing, also where p is 0 or 1 and its logarithm is infinite.
    const auto times = [](int count, double logarithm) { return count == 0 ? 0.0 : count * logarithm; };
    const auto point = [&](int i) {
        return std::exp(times(i, logP) + times(n - i, logQ) + LogFactorial(n) - LogFactorial(i) - LogFactorial(n - i));
    };
    const int step = k >= mean ? 1 : -1;
    const int last = k >= mean ? n : 0;
    double sum = 0.0;
    for (int i = k;; i += step) {
        const double term = point(i);
        sum += term;
        if (i == last || term < 0.0001) break;
    }
    return sum;
}

FisherExactResult FisherExact2x2(int a, int b, int c, int d) {
    // Orient the table so that moving a downwards walks into the observed tail.
    if (static_cast<double>(a) * d > static_cast<double>(b) * c) {
        std::swap(a, b);
        std::swap(c, d);
    }
    if (a > d) std::swap(a, d);
    const int r1 = a + b, c1 = a + c, n = a + b + c + d, a0 = a;

    // Probabilities are carried as logarithms: the far end of a large table lies far below the
    // smallest double, and a running product started there would stay 0 for the whole tail.
    const double logP0 = LogHypergeometricProb(a, b, c, d);
    // A table counts as at least as extreme as the observed one when its probability is at most
    // P0 x (1 + 1e-7): tables exactly as likely as the observed one count, whatever the rounding.
    const double logSameOrLess = logP0 + std::log1p(1e-7);
    const auto nextTable = [](double logP, int& ta, int& tb, int& tc, int& td) {
        logP += std::log(static_cast<double>(ta)) + std::log(static_cast<double>(td)) - std::log(tb + 1.0) -
                std::log(tc + 1.0);
        --ta;
        ++tb;
        ++tc;
        --td;
        return logP;
    };

    FisherExactResult result;
    double logP = logP0;
    double tail = std::exp(logP0);
    for (int ta = a, tb = b, tc = c, td = d; ta > 0;) {
        logP = nextTable(logP, ta, tb, tc, td);
        const double p = std::exp(logP);
        tail += p;
        if (p < 0.00001) break;
    }
    result.oneTailed = tail;

    double total = tail;
    int ta = FarTailStart(a0, r1, c1, n, logP0), tb = r1 - ta, tc = c1 - ta, td = n - ta - tb - tc;
    logP = LogHypergeometricProb(ta, tb, tc, td);
    if (logP <= logSameOrLess) {
        total += std::exp(logP);
        do {
            const bool beyondObserved = ta > a0;
            logP = nextTable(logP, ta, tb, tc, td);
            if (logP <= logSameOrLess && beyondObserved) total += std::exp(logP);
        } while (logP < logP0 && total < 1.0 && ta > a0);
    }
    result.twoTailed = std::min(total, 1.0);
    return result;
}

SignTestResult SignTest(int k, int n) {
    SignTestResult result;
    if (n <= 1) {
        result.pText = " (p = 1.0)";
        Kernel().SigMark.clear();
        Kernel().SignTestP = 1.0;
        return result;
    }
    double sign = 1.0;
    if (k < n / 2.0) {
        k = n - k;
        sign = -1.0;
    }
    int excess = 2 * k - n;
    if (excess > 1) --excess;  // continuity correction
    const double v = static_cast<double>(excess) * excess / n;
    result.z = v <= 1e-8 ? sign * v : sign * std::sqrt(v);
    if (n > 50) {
        result.p = NormProb2(result.z);
    } else {
        double sum = 0.0;
        for (int i = k; i <= n; ++i) sum += BinomPointHalf(i, n);
        result.p = std::min(2.0 * sum, 1.0);
        Kernel().SigMark = PStars(result.p);
    }
    Kernel().SignTestP = result.p;
    result.mark = Kernel().SigMark.substr(0, 2);
    result.pText = Kernel().SigMark;
    return result;
}

double ExactSignedRankP(std::span<const double> values, double x) {
    const std::size_t n = values.size();
    if (n < 2 || n > kMaxExactSignedRankValues)
        throw std::invalid_argument("ExactSignedRankP: 2 to 20 values are enumerated");
    const double limit = x + 1e-8;
    std::int64_t count = 0;
    // Depth first, the first value outermost; each sum is built left to right.
    const auto countPatterns = [&](const auto& self, std::size_t i, double partial) -> void {
        if (i == n) {
            if (partial < limit) ++count;
            return;
        }
        self(self, i + 1, partial);
        self(self, i + 1, partial + values[i]);
    };
    countPatterns(countPatterns, 0, 0.0);
    return std::min(2.0 * std::ldexp(static_cast<double>(count), -static_cast<int>(n)), 1.0);
}

double KolmogorovProb(double lambda) {
    double q = 0.0;
    if (lambda < 0.37) {
        q = 1.0;
    } else if (lambda < 1.0) {
        const double e = std::exp(-1.233701 / (lambda * lambda));
        q = 1.0 - (e + IntPower(9, e) + IntPower(25, e)) * 2.506628 / lambda;
    } else if (lambda < 3.1) {
        const double e = std::exp(-2.0 * lambda * lambda);
        q = 2.0 * (e - IntPower(4, e) + IntPower(9, e) - IntPower(16, e));
    }
    Kernel().SigMark = PStars(q);
    return q;
}

GayenTerms TSeriesTerms(int n, double t) {
    const double x = 1.0 / (t * t / (n - 1.0) + 1.0);
    const double h = (n - 1.0) / 2.0;
    const auto I = [x](double a, double b) { return BetaI(a, b, x); };
    constexpr double kPi = 3.141592654;
    GayenTerms terms{};
    terms[0] = I(h, 0.5) / 2.0;
    terms[1] = ((n - 0.5) * I(h, 1.0) - (n - 1.0) * I(h + 1.0, 1.0)) / (3.0 * std::sqrt(2.0 * kPi * n));
    const double g = (n - 1.0) / 24.0;
    const double gn = g / n;
    terms[2] = g * I(h, 0.5) - 2.0 * (n + 2.0) * gn * I(h + 1.0, 0.5) + (n + 4.0) * gn * I(h + 2.0, 0.5);
    const std::int64_t nn = n;
    const double aCoef = static_cast<double>(2 * nn * nn + 5 * nn + 8);
    const double bCoef = (aCoef + 4.0) * gn;
    terms[3] = ((n - 1.0) * (2.0 * n + 5.0) / 72.0) * I(h, 0.5) - aCoef * gn * I(h + 1.0, 0.5) + bCoef * I(h + 2.0, 0.5) -
               (bCoef / 3.0) * I(h + 3.0, 0.5);
    return terms;
}

}  // namespace tesmora::stats
