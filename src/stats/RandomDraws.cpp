/*
 * Turns one UniformSource into draws of several distributions: Box-Muller pairs of standard
 * normals feed the normal, bivariate, sample-correlation, chi-square, t and F draws, while counts
 * come from a cumulative table searched with one uniform. Queued uniforms are used first, in
 * order, and each Box-Muller pair takes two of them.
 */
#include "stats/RandomDraws.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "io/FileIo.hpp"

namespace tesmora::stats {

namespace {

constexpr double kCloseToOne = 0.99999999;
constexpr double kPoissonCloseToOne = 0.9999999;
constexpr std::size_t kRandomTextWidth = 8;

}  // namespace

UniformSource UniformSource::FromClock() {
    return UniformSource(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double UniformSource::Next() {
    if (!queued_.empty()) {
        const double u = queued_.front();
        queued_.erase(queued_.begin());
        return u;
    }
    // generate_canonical may round up to 1 itself.
    const double u = std::generate_canonical<double, 53>(engine_);
    // Turning a 1 into the largest double below it keeps every uniform in [0, 1).
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

std::int64_t UniformSource::Below(std::int64_t n) {
    if (n <= 1) return 0;
    // The product can round up to n when n is large, so the result is held at n - 1.
    return std::min(static_cast<std::int64_t>(Next() * static_cast<double>(n)), n - 1);
}

NormalPair NormalPairBoxMuller(UniformSource& uniform) {
    const double u1 = uniform.Next();
    // Next can return exactly 0, whose log is minus infinity; r is then 0 and both normals are 0.
    const double r = u1 > 0 ? std::sqrt(-2.0 * std::log(u1)) : 0.0;
    const double angle = 2.0 * std::numbers::pi * uniform.Next();
    return {r * std::sin(angle), r * std::cos(angle)};
}

double RandomNormal(UniformSource& uniform, double sd, double mean) {
    return mean + sd * NormalPairBoxMuller(uniform).Z1;
}

namespace {

// The part of y that is independent of x.
double IndependentPart(double rho, double z2) {
    // At |rho| of the bound and beyond the term is dropped, so y is rho times x.
    return std::fabs(rho) < kCloseToOne ? std::sqrt(1.0 - rho * rho) * z2 : 0.0;
}

}  // namespace

Pair RandomBivariateNormal(UniformSource& uniform, double rho, double sd2, double mean2, double sd1, double mean1) {
    const NormalPair z = NormalPairBoxMuller(uniform);
    const double w = rho * z.Z1 + IndependentPart(rho, z.Z2);
    return {mean1 + sd1 * z.Z1, mean2 + sd2 * w};
}

Pair RandomSampleCorrelation(UniformSource& uniform, int n, double rho) {
    // Beyond the bound no pairs are drawn: r is rho itself and the Z is rho times 999999.
    if (std::fabs(rho) > kCloseToOne) return {rho, rho * 999999};
    double sx = 0, sxx = 0, sy = 0, syy = 0, sxy = 0;
    for (int i = 0; i < n; ++i) {
        const NormalPair z = NormalPairBoxMuller(uniform);
        const double x = z.Z1;
        const double y = rho * x + IndependentPart(rho, z.Z2);
        sx += x;
        sxx += x * x;
        sy += y;
        syy += y * y;
        sxy += x * y;
    }
    // Centred sums of squares and of products; a * b below 1e-8 means no spread and gives r and Z
    // both 0.
    const double a = sxx - sx * sx / n;
    const double b = syy - sy * sy / n;
    const double c = sxy - sx * sy / n;
    if (a * b < 1e-8) return {0, 0};
    const double r = c / std::sqrt(a * b);
    // Past the bound the Z is taken from rho, not from r.
    if (std::fabs(r) > kCloseToOne) return {r, rho * 999999};
    return {r, 0.5 * std::log((1 + r) / (1 - r))};
}

double RandomChiSquare(UniformSource& uniform, int df) {
    if (df > 60) {
        // For df above 60, sqrt(2 chi-square) is taken as normal with mean sqrt(2 df - 1) and sd
        // 1, so one normal draw suffices.
        const double root = std::sqrt(2.0 * df - 1) + NormalPairBoxMuller(uniform).Z1;
        return 0.5 * root * root;
    }
    double sum = 0;
    // Each pair gives two squared normals; an odd df adds one more from a fresh pair, which spends
    // two uniforms on one square, so df = 5 takes three pairs.
    for (int i = 0; i < df / 2; ++i) {
        const NormalPair z = NormalPairBoxMuller(uniform);
        sum += z.Z1 * z.Z1 + z.Z2 * z.Z2;
    }
    if (df % 2 == 1) {
        const double z = RandomNormal(uniform, 1, 0);
        sum += z * z;
    }
    return sum;
}

double RandomStudentT(UniformSource& uniform, int df) {
    if (df > 60) return RandomNormal(uniform, 1, 0);
    if (df == 1) {
        const NormalPair z = NormalPairBoxMuller(uniform);
        // df 1 is a ratio of two normals, its divisor kept at 1e-8 or more.
        return z.Z1 / std::max(std::fabs(z.Z2), 1e-8);
    }
    const double z = RandomNormal(uniform, 1, 0);
    const double c = RandomChiSquare(uniform, df);
    return z / std::sqrt((c + 1e-8) / df);
}

double RandomFisherF(UniformSource& uniform, int df1, int df2) {
    const double c1 = RandomChiSquare(uniform, df1);
    const double c2 = RandomChiSquare(uniform, df2);
    return (c1 * df2) / ((c2 + 1e-8) * df1);
}

CountInversion CountInversion::Binomial(int n, double p) {
    CountInversion table;
    table.turned_ = p > 0.5;
    table.n_ = n;
    const double q = table.turned_ ? 1 - p : p;
    // P(0) = (1-q)^n, then P(k+1) = P(k) (n-k)/(k+1) q/(1-q).
    double point = q < 1e-8 ? 1.0 : std::pow(1 - q, n);
    double sum = point;
    table.cumulative_.push_back(sum);
    // The table stops once the sum passes the bound; Draw gives any uniform beyond the last entry
    // that entry's count. E.g. n = 2, p = 0.5 gives sums 0.25, 0.75, 1.0.
    for (int k = 0; k < n && sum <= kCloseToOne && q >= 1e-8; ++k) {
        point *= static_cast<double>(n - k) / (k + 1) * q / (1 - q);
        sum += point;
        table.cumulative_.push_back(sum);
    }
    return table;
}

CountInversion CountInversion::Poisson(double lambda) {
    // The point probabilities from their logarithms, so that a large mean does not underflow.
    CountInversion table;
    double sum = 0;
    // The log of lambda is floored at 1e-300 so lambda 0 stays finite; lambda 0 or below forces
    // the sum to 1, leaving the table {1} and every draw 0.
    for (std::int64_t k = 0;; ++k) {
        sum += std::exp(-lambda + static_cast<double>(k) * std::log(std::max(lambda, 1e-300)) -
                        std::lgamma(static_cast<double>(k) + 1));
        if (lambda <= 0) sum = 1;
        table.cumulative_.push_back(sum);
        if (sum > kPoissonCloseToOne || (k > lambda && sum >= 1.0 - 1e-15)) break;
    }
    return table;
}

std::int64_t CountInversion::Draw(UniformSource& uniform) const {
    const double u = uniform.Next();
    // lower_bound finds the first sum at or above u, and its index is the count; e.g. sums {0.25,
    // 0.75, 1.0} and u = 0.3 give 1.
    const auto at = std::lower_bound(cumulative_.begin(), cumulative_.end(), u);
    const std::int64_t k = std::min<std::int64_t>(at - cumulative_.begin(),
                                                  static_cast<std::int64_t>(cumulative_.size()) - 1);
    return turned_ ? n_ - k : k;
}

BinomialDraw::BinomialDraw(int n, double p)
    : n_(n), p_(p), normal_(n > 100 && n * p * (1 - p) > 9) {
    if (!normal_) inversion_ = CountInversion::Binomial(n, p);
}

std::int64_t BinomialDraw::Draw(UniformSource& uniform) const {
    if (!normal_) return inversion_->Draw(uniform);
    const double x = RandomNormal(uniform, std::sqrt(n_ * p_ * (1 - p_)), n_ * p_);
    if (x < 1e-8) return 0;
    return std::min(static_cast<std::int64_t>(std::nearbyint(x)), static_cast<std::int64_t>(n_));
}

double PowerNonNeg(double a, double b) { return b < 1e-9 ? 0.0 : std::exp(a * std::log(b)); }

std::optional<std::vector<LambdaRow>> ReadLambdaTable(const std::filesystem::path& file) {
    const std::optional<std::vector<std::string>> lines = io::ReadTextFile(file);
    if (!lines) return std::nullopt;
    std::vector<LambdaRow> rows;
    for (const std::string& line : *lines) {
        // Lines are read in order until 72 rows; a line not starting with six numbers in the
        // classic (point) locale is skipped, so headers and blank lines do not count.
        if (static_cast<int>(rows.size()) == LambdaRowCount) break;
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        LambdaRow row;
        if (fields >> row.Skewness >> row.Kurtosis >> row.Lambda1 >> row.Lambda2 >> row.Lambda3 >> row.Lambda4)
            rows.push_back(row);
    }
    if (static_cast<int>(rows.size()) < LambdaRowCount) return std::nullopt;
    return rows;
}

std::size_t ChooseLambdaRow(const std::vector<LambdaRow>& rows, double skewness, double kurtosis) {
    std::size_t best = 0;
    double bestS = 10, bestK = 10;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double dS = std::fabs(skewness - rows[i].Skewness);
        const double dK = std::fabs(kurtosis - rows[i].Kurtosis);
        // Nearest skewness wins; a row within 1e-8 of the best skewness distance wins only with a
        // smaller kurtosis distance, and since both tests are strict, exact ties keep the earlier
        // row.
        if (dS < bestS || (dS < bestS + 1e-8 && dK < bestK)) {
            best = i;
            bestS = dS;
            bestK = dK;
        }
    }
    return best;
}

double LambdaQuantile(const LambdaRow& row, double sign, double u) {
    // PowerNonNeg(a, b) is b^a, so this takes u^lambda3 - (1 - u)^lambda4, a power being 0 when
    // its base is below 1e-9.
    return sign * (row.Lambda1 + (PowerNonNeg(row.Lambda3, u) - PowerNonNeg(row.Lambda4, 1 - u)) / row.Lambda2);
}

std::string RandomValueText(double value, char decimalSep) {
    // nearbyint in the default mode rounds halves to even; adding 0.0 turns a -0.0 into 0.
    const double rounded = std::nearbyint(value * 10000.0) / 10000.0 + 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
    std::string text = buffer;
    const std::size_t point = text.find('.');
    // Decimals are dropped, never integer digits.
    if (point != std::string::npos) {
        // Keeps at most 8 characters but never cuts before the point, then strips trailing zeros
        // and a bare point; dropped decimals are cut, not rounded. E.g. 12345.6789 gives
        // "12345.67" and 123456789.5 gives "123456789".
        text.resize(std::max(std::min(text.size(), kRandomTextWidth), point));
        while (text.size() > point && (text.back() == '0' || text.back() == '.')) text.pop_back();
        if (text.size() > point) text[point] = decimalSep;
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace tesmora::stats
