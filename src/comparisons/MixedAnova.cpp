/*
 * Computes a two-way mixed analysis of variance in two passes over the cases. In the first pass
 * MixedSums collects per-group, per-level sums about the first value it sees. ComputeMixedAnova
 * turns them into the five ANOVA rows, F tests, effect sizes and Welch's test on the case means.
 * It uses only groups with at least two cases. In the second pass LevelCrossProducts, built on
 * that MixedAnova, gathers the pooled within-group covariance of the levels. EpsilonCorrections
 * derives epsilons from it, and AddRobustTests applies them to the trial and interaction tests.
 */
#include "comparisons/MixedAnova.hpp"

#include <algorithm>
#include <cmath>

#include "comparisons/RepeatedMeasuresStatistics.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/RobustMeans.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

constexpr double kTiny = 1e-8;
// The F of an effect over an error term without variance.
constexpr double kZeroErrorF = 999.0;

// p of F and its mark, taken at once.
void SetP(double f, double df1, double df2, double& p, std::string& mark) {
    // The mark is read from the kernel state immediately after FProb, so p and mark stay paired.
    p = stats::FProb(f, df1, df2);
    mark = stats::Kernel().SigMark;
}

void TestEffect(const MixedAnova& a, MixedAnovaTerm& effect, const MixedAnovaTerm& error) {
    // Vanishes compares against TotalSs, so TotalSs must be set before any TestEffect call. When
    // the error vanishes, F is 0 for a null effect and 999 otherwise.
    if (!a.Vanishes(error.Ss)) {
        effect.F = effect.Ms / error.Ms;
    } else {
        effect.F = a.Vanishes(effect.Ss) ? 0.0 : kZeroErrorF;
    }
    SetP(effect.F, effect.Df, error.Df, effect.P, effect.Mark);
}

// Partial eta squared; without error variance 0 for a null effect, else 1.
double PartialEta2(const MixedAnova& a, double effect, double error) {
    if (!a.Vanishes(error)) return effect / (effect + error);
    return a.Vanishes(effect) ? 0.0 : 1.0;
}

double AtLeastZero(double omega2) { return omega2 < kTiny ? 0.0 : omega2; }

void SetRow(MixedAnovaTerm& row, long double ss, int df) {
    row.Ss = static_cast<double>(ss);
    row.Df = df;
    // A row with no degrees of freedom gets MS 0 rather than a division by zero.
    row.Ms = df > 0 ? row.Ss / df : 0.0;
}

AdjustedTest Adjusted(double f, double df1, double df2) {
    // Only the degrees of freedom change; the F passed in is the unadjusted one.
    AdjustedTest test{df1, df2, 1.0, {}};
    SetP(f, df1, df2, test.P, test.Mark);
    return test;
}

}  // namespace

MixedSums::MixedSums(int levels, int groups)
    : levels_(levels),
      groups_(groups),
      size_(static_cast<std::size_t>(groups), 0),
      sum_(static_cast<std::size_t>(groups) * static_cast<std::size_t>(levels), 0.0L),
      sumSq_(sum_.size(), 0.0L),
      caseSq_(static_cast<std::size_t>(groups), 0.0L),
      subjSq_(static_cast<std::size_t>(groups), 0.0L) {}

void MixedSums::AccumulateMixedCase(int d, std::span<const double> values) {
    if (!hasOrigin_) {
        // The first value of the first case added becomes the origin for every later case and
        // group.
        origin_ = values[0];
        hasOrigin_ = true;
    }
    ++size_[Index(d)];
    ++cases_;
    long double total = 0.0L, squares = 0.0L;
    // i runs from 1 to V, so values must hold at least V entries in level order.
    for (int i = 1; i <= levels_; ++i) {
        const long double x = static_cast<long double>(values[static_cast<std::size_t>(i - 1)]) - origin_;
        sum_[Cell(d, i)] += x;
        sumSq_[Cell(d, i)] += x * x;
        total += x;
        squares += x * x;
    }
    caseSq_[Index(d)] += squares;
    // Adds total^2 / V. For values 10, 12 and 14 as the first case, the origin is 10, x is 0, 2
    // and 4, the total is 6, squares adds 20 and subjSq adds 12.
    subjSq_[Index(d)] += total * (total / levels_);
}

std::vector<int> MixedSums::UsedGroups() const {
    std::vector<int> used;
    for (int d = 1; d <= groups_; ++d) {
        // A group with fewer than two cases has no within-group df and is left out.
        if (CasesOf(d) >= 2) used.push_back(d);
    }
    return used;
}

MixedAnova ComputeMixedAnova(const MixedSums& sums) {
    MixedAnova a;
    const int v = sums.Levels();
    a.Levels = v;
    a.Groups = sums.Groups();
    a.Used = sums.UsedGroups();
    const int gu = a.UsedCount();
    const double origin = sums.Origin();

    // The sums of the used groups, about the origin.
    long double a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, reciprocalSizes = 0;
    std::vector<long double> levelSums(static_cast<std::size_t>(v), 0.0L);
    std::vector<long double> unweightedMeans(static_cast<std::size_t>(v), 0.0L);
    for (const int d : a.Used) {
        const int n = sums.CasesOf(d);
        a.Cases += n;
        a.Sizes.push_back(n);
        std::vector<double> means, sds;
        long double groupSum = 0;
        for (int i = 1; i <= v; ++i) {
            const long double sum = sums.Sum(d, i);
            const long double mean = sum / n;
            // The cell sum of squares about its mean; the origin shift leaves it unchanged.
            const long double ss = sums.SumSq(d, i) - mean * sum;
            means.push_back(static_cast<double>(mean + origin));
            const long double level = mean + origin;
            // The cell SD is 0 when its sum of squares is negligible beside the cell's sum of
            // squares about zero, n * level^2 + ss. n - 1 is at least 1 because used groups have
            // two cases or more.
            const bool spread = !stats::NegligibleSquareAgainst(static_cast<double>(ss), static_cast<double>(n * level * level + ss));
            sds.push_back(spread ? static_cast<double>(std::sqrt(ss / (n - 1))) : 0.0);
            groupSum += sum;
            a4 += sum * sum / n;
            levelSums[static_cast<std::size_t>(i - 1)] += sum;
            unweightedMeans[static_cast<std::size_t>(i - 1)] += mean;
        }
        a.CellMeans.push_back(std::move(means));
        a.CellSds.push_back(std::move(sds));
        const long double groupMean = groupSum / n / v;
        a.GroupMeans.push_back(static_cast<double>(groupMean + origin));
        // Variance of the case means: the sum of (total/V)^2 is SubjSq / V, less n times the
        // squared group mean, divided by n - 1.
        a.GroupVariances.push_back(static_cast<double>((sums.SubjSq(d) / v - n * groupMean * groupMean) / (n - 1)));
        a1 += groupSum;
        a2 += sums.CaseSq(d);
        a3 += groupSum * groupSum / (static_cast<long double>(v) * n);
        a5 += sums.SubjSq(d);
        reciprocalSizes += 1.0L / n;
    }
    const int cases = a.Cases;
    // c = a1^2 / (N' V), the correction for the grand mean.
    const long double c = (a1 / cases) * (a1 / v);
    long double levelSq = 0, grandUnweighted = 0;
    for (int i = 0; i < v; ++i) {
        const long double ls = levelSums[static_cast<std::size_t>(i)];
        levelSq += ls * ls / cases;
        a.LevelMeans.push_back(static_cast<double>(ls / cases + origin));
        unweightedMeans[static_cast<std::size_t>(i)] /= gu;
        grandUnweighted += unweightedMeans[static_cast<std::size_t>(i)];
    }
    grandUnweighted /= v;
    long double spread = 0;
    for (const long double m : unweightedMeans) spread += (m - grandUnweighted) * (m - grandUnweighted);
    // The harmonic mean of the used group sizes. Sizes 2 and 4 give 2 / 0.75 = 2.667.
    const long double harmonicSize = gu / reciprocalSizes;

    SetRow(a.Between, a3 - c, gu - 1);
    SetRow(a.Error1, a5 - a3, cases - gu);
    // The trial effect uses unweighted means: Gu times the harmonic size times the spread of the
    // level means, each averaged over groups with equal weight.
    SetRow(a.Trial, gu * harmonicSize * spread, v - 1);
    SetRow(a.Interaction, a4 - a3 - levelSq + c, (gu - 1) * (v - 1));
    SetRow(a.Error2, a2 - a4 - a5 + a3, (cases - gu) * (v - 1));

    // Set before the tests and effect sizes, since Vanishes measures every row against it.
    a.TotalSs = a.Between.Ss + a.Error1.Ss + a.Trial.Ss + a.Interaction.Ss + a.Error2.Ss;
    TestEffect(a, a.Between, a.Error1);
    TestEffect(a, a.Trial, a.Error2);
    TestEffect(a, a.Interaction, a.Error2);

    a.Between.Eta2 = PartialEta2(a, a.Between.Ss, a.Error1.Ss);
    // Df * Ms equals Ss when Df > 0 and is 0 otherwise.
    a.Trial.Eta2 = PartialEta2(a, a.Trial.Df * a.Trial.Ms, a.Error2.Df * a.Error2.Ms);
    a.Interaction.Eta2 = PartialEta2(a, a.Interaction.Ss, a.Error2.Ss);

    // t1 = (dfE1 + 1) MSE1 appears in every omega denominator. When it vanishes, each omega
    // becomes 0 or 1 depending on whether its effect does.
    const double t1 = (a.Error1.Df + 1) * a.Error1.Ms;
    const double e2 = a.Error2.Df * a.Error2.Ms;
    if (!a.Vanishes(t1)) {
        const auto omega = [&](const MixedAnovaTerm& effect, double errorMs, double within) {
            return effect.Df * (effect.Ms - errorMs) / (effect.Df * effect.Ms + t1 + within);
        };
        a.Between.Omega2 = omega(a.Between, a.Error1.Ms, 0.0);
        a.Trial.Omega2 = omega(a.Trial, a.Error2.Ms, e2);
        a.Interaction.Omega2 = omega(a.Interaction, a.Error2.Ms, e2);
    } else {
        for (MixedAnovaTerm* effect : {&a.Between, &a.Trial, &a.Interaction}) effect->Omega2 = a.Vanishes(effect->Ss) ? 0.0 : 1.0;
    }
    // Clears negative and near-zero omegas, including those from the 0-or-1 branch, down to 0.
    for (MixedAnovaTerm* effect : {&a.Between, &a.Trial, &a.Interaction}) effect->Omega2 = AtLeastZero(effect->Omega2);

    // Welch's test needs spread of the case means in every group.
    bool everyGroupSpread = true;
    std::vector<double> sds;
    for (std::size_t g = 0; g < a.GroupVariances.size(); ++g) {
        const double variance = a.GroupVariances[g];
        // A group whose case-mean variance is negligible beside its mean squared plus that
        // variance keeps Welch undefined.
        everyGroupSpread = everyGroupSpread &&
                           !stats::NegligibleSquareAgainst(variance, a.GroupMeans[g] * a.GroupMeans[g] + variance);
        sds.push_back(variance > 0.0 ? std::sqrt(variance) : 0.0);
    }
    // Df1 is set even when the test stays undefined.
    a.Welch.Df1 = gu - 1;
    if (everyGroupSpread) {
        const stats::WelchTestResult welch = stats::WelchMeansTest(a.GroupMeans, sds, a.Sizes);
        if (welch.Defined) {
            a.Welch.Defined = true;
            a.Welch.F = welch.F;
            a.Welch.Df2 = welch.Df2;
            SetP(welch.F, welch.Df1, welch.Df2, a.Welch.P, a.Welch.Mark);
        }
    }
    return a;
}

void MixedAnova::AddRobustTests(const Epsilons& epsilons) {
    Epsilon = epsilons;
    const double df2 = Error2.Df;
    // Each df is multiplied by the epsilon while F stays the same. With e = 0.5, V = 4 and dfE2 =
    // 30, the trial test uses (1.5; 15).
    const auto trial = [&](double e) { return Adjusted(Trial.F, (Levels - 1) * e, df2 * e); };
    const auto interaction = [&](double e) { return Adjusted(Interaction.F, Interaction.Df * e, df2 * e); };
    TrialGeisserGreenhouse = trial(epsilons.GeisserGreenhouse);
    TrialHuynhFeldt = trial(epsilons.HuynhFeldt);
    InteractionGeisserGreenhouse = interaction(epsilons.GeisserGreenhouse);
    InteractionHuynhFeldt = interaction(epsilons.HuynhFeldt);
}

bool MixedAnova::Vanishes(double ss) const { return stats::NegligibleSquareAgainst(ss, TotalSs); }

bool MixedAnova::GroupsDiffer() const { return Between.P <= 0.1 || (Welch.Defined && Welch.P <= 0.1); }

// Until AddRobustTests runs, TrialHuynhFeldt.P keeps its default of 1, so only the plain trial p
// counts.
bool MixedAnova::TrialsDiffer() const { return Trial.P <= 0.1 || TrialHuynhFeldt.P <= 0.1; }

int MixedAnova::TrialComparisonDf() const {
    // dfE2 = 30 with a Huynh-Feldt epsilon of 0.75 gives 22.5, which rounds to the even 22.
    return static_cast<int>(stats::RoundHalfEven(Error2.Df * Epsilon.HuynhFeldt));
}

LevelCrossProducts::LevelCrossProducts(const MixedAnova& anova)
    : anova_(anova),
      usedIndex_(static_cast<std::size_t>(anova.Groups), -1),
      sums_(static_cast<std::size_t>(anova.Levels) * static_cast<std::size_t>(anova.Levels), 0.0L),
      deviations_(static_cast<std::size_t>(anova.Levels), 0.0) {
    // Maps each used group d to its position u; groups that were dropped keep -1.
    for (int u = 0; u < anova.UsedCount(); ++u) usedIndex_[static_cast<std::size_t>(anova.Used[static_cast<std::size_t>(u)] - 1)] = u;
}

// anova_ is a reference, so the MixedAnova must outlive this object. values needs V entries.
void LevelCrossProducts::Add(int d, std::span<const double> values) {
    const int u = usedIndex_[static_cast<std::size_t>(d - 1)];
    if (u < 0) return;
    const auto v = static_cast<std::size_t>(anova_.Levels);
    const std::vector<double>& means = anova_.CellMeans[static_cast<std::size_t>(u)];
    for (std::size_t i = 0; i < v; ++i) deviations_[i] = values[i] - means[i];
    // The lower triangle; Covariance mirrors it.
    for (std::size_t i = 0; i < v; ++i) {
        const double di = deviations_[i];
        long double* row = &sums_[i * v];
        for (std::size_t j = 0; j <= i; ++j) row[j] += di * deviations_[j];
    }
}

std::vector<double> LevelCrossProducts::Covariance() const {
    const auto v = static_cast<std::size_t>(anova_.Levels);
    // Pooled within-group df: N' - Gu.
    const long double df = anova_.Cases - anova_.UsedCount();
    std::vector<double> s(v * v);
    for (std::size_t i = 0; i < v; ++i) {
        for (std::size_t j = 0; j <= i; ++j) s[i * v + j] = s[j * v + i] = static_cast<double>(sums_[i * v + j] / df);
    }
    return s;
}

Epsilons EpsilonCorrections(std::vector<double> s, int levels, int cases) {
    const double k = levels - 1.0;
    Epsilons e;
    e.GeisserGreenhouse = std::min(GreenhouseGeisserEpsilon(s, levels), 1.0);
    // With k = V - 1, HF = (N k GG - 2) / (k (N - 1 - k GG)). For V = 3, N = 20 and GG = 0.8 this
    // is 30 / 34.8 = 0.862. A denominator at or below 1e-8 gives 1.
    const double hfDenominator = k * (cases - 1 - k * e.GeisserGreenhouse);
    e.HuynhFeldt =
        hfDenominator > kTiny ? std::min((cases * k * e.GeisserGreenhouse - 2.0) / hfDenominator, 1.0) : 1.0;
    return e;
}

}  // namespace tesmora::comparisons
