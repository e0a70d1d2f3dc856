#pragma once
// The statistics of a two-way mixed design: the groups of one grouping variable are the
// between-subjects factor, and the V dependent variables measured on each case are the levels of
// the within-subjects trial factor. The sums of a conditional group are collected case by case;
// groups of fewer than two cases take no part. The analysis of variance tests the trial factor by
// unweighted means (the harmonic mean group size), Welch's test compares the groups' case means,
// and the Geisser-Greenhouse and Huynh-Feldt epsilons adjust the within-subject tests.
//
//     MixedSums sums(V, G);
//     for each complete case of group d: sums.AccumulateMixedCase(d, values);
//     MixedAnova anova = ComputeMixedAnova(sums);             // needs two groups of two cases
//     LevelCrossProducts cross(anova);
//     for each complete case of group d: cross.Add(d, values);   // the second pass
//     anova.AddRobustTests(EpsilonCorrections(cross.Covariance(), V, anova.Cases));

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesmora::comparisons {

// The sums of one conditional group, per group d = 1..G of the grouping variable's coding.
// Values are summed about the first value met, so that large values keep their digits.
class MixedSums {
public:
    // Cleared sums (ResetMixedSums) of `levels` trial levels and `groups` groups.
    MixedSums(int levels, int groups);

    // The first pass: adds a complete case of group d, its V values in level order.
    void AccumulateMixedCase(int d, std::span<const double> values);

    int Levels() const { return levels_; }
    int Groups() const { return groups_; }
    // N: the cases added.
    int Cases() const { return cases_; }
    int CasesOf(int d) const { return size_[Index(d)]; }
    // The groups with at least two cases, in ascending order.
    std::vector<int> UsedGroups() const;

    // The value the sums are taken about; the sums of group d and level i (1-based).
    double Origin() const { return origin_; }
    long double Sum(int d, int i) const { return sum_[Cell(d, i)]; }
    long double SumSq(int d, int i) const { return sumSq_[Cell(d, i)]; }
    long double CaseSq(int d) const { return caseSq_[Index(d)]; }
    long double SubjSq(int d) const { return subjSq_[Index(d)]; }

private:
    static std::size_t Index(int d) { return static_cast<std::size_t>(d - 1); }
    std::size_t Cell(int d, int i) const {
        return Index(d) * static_cast<std::size_t>(levels_) + static_cast<std::size_t>(i - 1);
    }

    int levels_ = 0;
    int groups_ = 0;
    int cases_ = 0;
    bool hasOrigin_ = false;
    double origin_ = 0.0;
    std::vector<int> size_;           // n[d]
    std::vector<long double> sum_;    // Sum[d][i]
    std::vector<long double> sumSq_;  // SumSq[d][i]
    std::vector<long double> caseSq_; // CaseSq[d]: x squared over the cases and levels
    std::vector<long double> subjSq_; // SubjSq[d]: (case total)^2 / V over the cases
};

// A row of the analysis of variance. The error rows have no F, p or effect sizes.
struct MixedAnovaTerm {
    double Ss = 0.0;
    int Df = 0;
    double Ms = 0.0;
    double F = 0.0;
    double P = 1.0;
    std::string Mark;  // of p: "***", "**", "*", "+" or empty
    double Omega2 = 0.0;
    double Eta2 = 0.0;  // partial
};

// Welch's test of the groups on the case means.
struct MixedWelchTest {
    bool Defined = false;  // not when a group's case means all agree
    double F = 0.0;
    int Df1 = 0;
    double Df2 = 0.0;
    double P = 1.0;
    std::string Mark;
};

// An F test with degrees of freedom multiplied by an epsilon.
struct AdjustedTest {
    double Df1 = 0.0;
    double Df2 = 0.0;
    double P = 1.0;
    std::string Mark;
};

struct Epsilons {
    double GeisserGreenhouse = 1.0;
    double HuynhFeldt = 1.0;
};

struct MixedAnova {
    int Levels = 0;  // V
    int Groups = 0;  // G, of the coding
    int Cases = 0;   // N': the cases of the used groups

    // Per used group u = 0..Gu-1, in ascending group order.
    std::vector<int> Used;                        // its group d
    std::vector<std::int32_t> Sizes;              // n_u
    std::vector<std::vector<double>> CellMeans;   // [u][i - 1]
    std::vector<std::vector<double>> CellSds;     // [u][i - 1]
    std::vector<double> GroupMeans;               // GM_u: the mean of the case means
    std::vector<double> GroupVariances;           // VarG_u: the variance of the case means
    std::vector<double> LevelMeans;               // LWM_i: weighted by the group sizes, [i - 1]

    MixedAnovaTerm Between;      // groups
    MixedAnovaTerm Error1;       // cases within groups
    MixedAnovaTerm Trial;        // unweighted means
    MixedAnovaTerm Interaction;
    MixedAnovaTerm Error2;
    // The five rows' sums of squares together: the scale a row's rounding noise is judged on.
    double TotalSs = 0.0;

    MixedWelchTest Welch;

    Epsilons Epsilon;
    AdjustedTest TrialGeisserGreenhouse, TrialHuynhFeldt;
    AdjustedTest InteractionGeisserGreenhouse, InteractionHuynhFeldt;

    int UsedCount() const { return static_cast<int>(Used.size()); }
    // Whether a row's sum of squares is rounding noise beside TotalSs.
    bool Vanishes(double ss) const;
    // The epsilons and the tests they adjust.
    void AddRobustTests(const Epsilons& epsilons);
    // Whether the pairwise comparisons of the groups, and of the trial levels, are worth writing.
    bool GroupsDiffer() const;
    bool TrialsDiffer() const;
    // The error df of the trial levels' pairwise comparison: dfE2 x the Huynh-Feldt epsilon, a
    // half rounded to the even neighbour.
    int TrialComparisonDf() const;
};

// The analysis of the sums; the sums have at least two groups of two or more cases.
MixedAnova ComputeMixedAnova(const MixedSums& sums);

// The second pass: the pooled within-group covariance matrix of the levels, about the cell means
// of the used groups; cases of dropped groups add nothing.
class LevelCrossProducts {
public:
    explicit LevelCrossProducts(const MixedAnova& anova);
    void Add(int d, std::span<const double> values);
    // V x V, row-major: the cross-products divided by N' - Gu.
    std::vector<double> Covariance() const;

private:
    const MixedAnova& anova_;
    std::vector<int> usedIndex_;  // per group d - 1: its u, or -1
    std::vector<long double> sums_;
    std::vector<double> deviations_;
};

// The Geisser-Greenhouse epsilon of the covariance matrix S (V x V, row-major), and the Huynh-Feldt
// epsilon from it with the one-group formula for `cases` cases; each 1 when its denominator
// vanishes (the Geisser-Greenhouse one beside the matrix's squared trace), and at most 1.
Epsilons EpsilonCorrections(std::vector<double> s, int levels, int cases);

}  // namespace tesmora::comparisons
