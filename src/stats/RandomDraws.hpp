#pragma once
// The draw rules of the random-variable tool. Every rule rests on one uniform source and the
// Box-Muller pair of standard normal numbers; the routines keep no state of their own.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tesmora::stats {

// Uniform reals in [0, 1) and integers in 0..n-1 from a 64-bit Mersenne twister. A test may
// queue the uniforms the next draws take.
class UniformSource {
public:
    explicit UniformSource(std::uint64_t seed) : engine_(seed) {}
    // Seeded from the clock, for a generation run.
    static UniformSource FromClock();

    double Next();
    std::int64_t Below(std::int64_t n);
    void Queue(std::vector<double> uniforms) { queued_ = std::move(uniforms); }

private:
    std::mt19937_64 engine_;
    std::vector<double> queued_;  // taken from the front
};

struct NormalPair {
    double Z1 = 0;
    double Z2 = 0;
};
// r = sqrt(-2 ln U1) (0 for U1 = 0), angle 2 pi U2: z1 = r sin, z2 = r cos.
NormalPair NormalPairBoxMuller(UniformSource& uniform);
double RandomNormal(UniformSource& uniform, double sd, double mean);

struct Pair {
    double X = 0;
    double Y = 0;
};
// x = mean1 + sd1 z1; y = mean2 + sd2 (rho z1 + sqrt(1 - rho^2) z2), the second term left out
// for |rho| of 0.99999999 and above.
Pair RandomBivariateNormal(UniformSource& uniform, double rho, double sd2, double mean2, double sd1, double mean1);
// Pearson's r of n simulated pairs of correlation rho (X) and its Fisher Z (Y).
Pair RandomSampleCorrelation(UniformSource& uniform, int n, double rho);

double RandomChiSquare(UniformSource& uniform, int df);
double RandomStudentT(UniformSource& uniform, int df);
double RandomFisherF(UniformSource& uniform, int df1, int df2);

// The point probabilities of a count drawn by inversion, summed until the sum reaches the
// closeness bound, so that one draw is a search.
class CountInversion {
public:
    // Binomial (n, p): for p above 0.5 the count of failures is drawn and turned round.
    static CountInversion Binomial(int n, double p);
    static CountInversion Poisson(double lambda);
    std::int64_t Draw(UniformSource& uniform) const;

private:
    std::vector<double> cumulative_;
    bool turned_ = false;
    std::int64_t n_ = 0;
};

// The binomial count: for n > 100 and np(1-p) > 9 the normal approximation rounded and brought
// into 0..n, otherwise inversion.
class BinomialDraw {
public:
    BinomialDraw(int n, double p);
    std::int64_t Draw(UniformSource& uniform) const;

private:
    int n_;
    double p_;
    bool normal_;
    std::optional<CountInversion> inversion_;
};

// b to the power a; 0 when b < 1e-9.
double PowerNonNeg(double a, double b);

// A row of lambda.txt: skewness, kurtosis (not excess) and the four lambdas of the generalised
// lambda distribution in its percentile form.
struct LambdaRow {
    double Skewness = 0, Kurtosis = 0;
    double Lambda1 = 0, Lambda2 = 1, Lambda3 = 0, Lambda4 = 0;
};
inline constexpr int LambdaRowCount = 72;
// The 72 rows; nothing when the file lacks one of them.
std::optional<std::vector<LambdaRow>> ReadLambdaTable(const std::filesystem::path& file);
// The row for a skewness (its absolute value, at most 2) and a kurtosis (within 1.75..15.8):
// nearest in skewness, then in kurtosis, the earlier on a tie.
std::size_t ChooseLambdaRow(const std::vector<LambdaRow>& rows, double skewness, double kurtosis);
// sign * (lambda1 + (u^lambda3 - (1-u)^lambda4) / lambda2).
double LambdaQuantile(const LambdaRow& row, double sign, double u);

// A drawn value as a case text: rounded to four decimals (ties to even), without trailing zeros,
// with the separator given, and at most 8 characters where dropping decimals can make it so;
// the integer digits are always kept.
std::string RandomValueText(double value, char decimalSep);

}  // namespace tesmora::stats
