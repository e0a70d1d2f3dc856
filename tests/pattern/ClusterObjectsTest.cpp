// The objects of the clustering modules, their distances and the agglomerative fusion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <set>

#include "pattern/ClusterFixtures.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/DistanceMatrix.hpp"
#include "pattern/cluster/ProfileDistance.hpp"
#include "table/TestTable.hpp"

namespace tesmora::pattern {
namespace {

using test::CasesOf;
using test::ClusterSetUp;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The steps of the search for a case's object: so many to a variable's largest magnitude.
const double kSearchSteps = 1024 * std::numbers::sqrt2;

// The units the same measures are tried in.
constexpr double kScales[] = {1.0, 1e-9, 1e9};

std::vector<std::vector<double>> Scaled(std::vector<std::vector<double>> rows, double scale) {
    for (std::vector<double>& row : rows) {
        for (double& x : row) x *= scale;
    }
    return rows;
}

// The objects as the plain quadratic scan forms them: each new representing case takes every
// later unclaimed case of its pattern, two values of a variable being one within 1e-14 of the
// variable's largest magnitude among the complete cases.
std::vector<int> MarksByPlainScan(const GroupCases& cases) {
    const int n = cases.Count(), V = static_cast<int>(cases.Columns.size());
    std::vector<int> marks(static_cast<std::size_t>(n), 0);
    const auto complete = [&](int i) {
        for (int v = 0; v < V; ++v) {
            if (std::isnan(cases.At(v, i))) return false;
        }
        return true;
    };
    std::vector<double> tolerance(static_cast<std::size_t>(V), 0.0);
    for (int i = 0; i < n; ++i) {
        for (int v = 0; v < V && complete(i); ++v)
            tolerance[static_cast<std::size_t>(v)] =
                std::max(tolerance[static_cast<std::size_t>(v)], 1e-14 * std::fabs(cases.At(v, i)));
    }
    const auto same = [&](int i, int j) {
        for (int v = 0; v < V; ++v) {
            if (std::fabs(cases.At(v, i) - cases.At(v, j)) > tolerance[static_cast<std::size_t>(v)]) return false;
        }
        return true;
    };
    for (int i = 0; i < n; ++i) marks[static_cast<std::size_t>(i)] = complete(i) ? 1 : 0;
    int objects = 0;
    for (int i = 0; i < n; ++i) {
        if (marks[static_cast<std::size_t>(i)] <= 0) continue;
        marks[static_cast<std::size_t>(i)] = ++objects;
        for (int j = i + 1; j < n; ++j) {
            if (marks[static_cast<std::size_t>(j)] > 0 && same(i, j))
                marks[static_cast<std::size_t>(j)] = -cases.Rows[static_cast<std::size_t>(i)];
        }
    }
    return marks;
}

TEST(ClusterObjects, CasesOfOnePatternFormOneObjectWithTheirNumberInAnyUnit) {
    // The largest magnitudes are 2 and 5: two values are one within t = 2e-14 in the first
    // variable and 5e-14 in the second, and the search's steps are 2 / (1024 sqrt 2) wide in the
    // first.
    const double t = 2e-14;
    const double edge = 3.5 * 2 / kSearchSteps;  // where two steps meet
    const std::vector<std::vector<double>> rows = {
        {1, 2},                        // object 1
        {1 + 0.6 * t, 2},              // its copy
        {1 + 1.2 * t, 2},              // 1.2 t from case 1: object 2 (not chained through case 2)
        {NaN, 2},                      // not complete
        {1 + 0.9 * t, 2 - 2.5e-14},    // within the tolerances of cases 1 and 3: joins the first, case 1
        {edge - 0.4 * t, 5},           // object 3, just below a step's edge
        {edge + 0.4 * t, 5},           // its copy, just above it
        {2, 1},                        // object 4
        {1, 2},                        // a copy of case 1
    };
    for (const double scale : kScales) {
        SCOPED_TRACE(scale);
        const GroupCases cases = CasesOf(Scaled(rows, scale));
        const ClusterObjects objects = FormObjects(cases);
        EXPECT_EQ(objects.CaseMark, (std::vector<int>{1, -1, 2, 0, -1, 3, -6, 4, -1}));
        EXPECT_EQ(objects.MultiplicityOf, (std::vector<int>{4, 0, 1, 0, 0, 2, 0, 1, 0}));
        EXPECT_EQ(objects.Row, (std::vector<int>{1, 3, 6, 8}));
        EXPECT_EQ(objects.Multiplicity, (std::vector<int>{4, 1, 2, 1}));
        EXPECT_EQ(objects.Cases, 8);
        EXPECT_EQ(std::vector<double>(objects.ValuesOf(2).begin(), objects.ValuesOf(2).end()),
                  (std::vector<double>{cases.At(0, 5), cases.At(1, 5)}))
            << "an object keeps its representing case's values";
        EXPECT_FALSE(objects.TooMany);

        // Beyond the limit every case is still counted and joins its object; only the values of
        // the objects within the limit are kept.
        const ClusterObjects limited = FormObjects(cases, 2);
        EXPECT_TRUE(limited.TooMany) << "a third pattern";
        EXPECT_EQ(limited.Count(), 4);
        EXPECT_EQ(limited.Cases, 8);
        EXPECT_EQ(limited.CaseMark, objects.CaseMark);
        EXPECT_EQ(limited.Multiplicity, objects.Multiplicity);
        EXPECT_EQ(limited.Values.size(), 2u * 2u);
    }
}

TEST(ClusterObjects, TheBucketedSearchFindsWhatThePlainScanFindsInAnyUnit) {
    // Patterns repeated with jitter below half the tolerance, values on and next to the search's
    // edges, profiles with every value next to an edge, and missing values.
    constexpr int kVariables = 12;
    std::vector<std::vector<double>> patterns;
    for (int p = 0; p < 40; ++p) {
        std::vector<double> pattern;
        for (int v = 0; v < kVariables; ++v) {
            const int kind = (p + v) % 4;
            pattern.push_back(kind == 0 ? 0.01 * (p * 7 + v) : kind == 1 ? p % 3 : kind == 2 ? 0.1 * (p + v) : -p * 1.5);
        }
        patterns.push_back(pattern);
    }
    std::vector<double> magnitude(kVariables, 0.0);
    for (int p = 0; p < 40; ++p) {
        if (p % 5 == 0) continue;  // these go on the edges
        for (std::size_t v = 0; v < magnitude.size(); ++v)
            magnitude[v] = std::max(magnitude[v], std::fabs(patterns[static_cast<std::size_t>(p)][v]));
    }
    for (int p = 0; p < 40; p += 5) {
        for (int v = 0; v < kVariables; ++v)
            patterns[static_cast<std::size_t>(p)][static_cast<std::size_t>(v)] =
                (p * 7 + v + 0.5) / kSearchSteps * magnitude[static_cast<std::size_t>(v)];
    }
    std::mt19937 random(2025);
    std::uniform_int_distribution<int> pick(0, 39);
    std::uniform_real_distribution<double> jitter(-0.45e-14, 0.45e-14);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 3000; ++i) {
        std::vector<double> row = patterns[static_cast<std::size_t>(pick(random))];
        for (std::size_t v = 0; v < row.size(); ++v) row[v] += jitter(random) * magnitude[v];
        if (i % 97 == 0) row[static_cast<std::size_t>(i % kVariables)] = NaN;
        rows.push_back(row);
    }
    std::vector<int> asMeasured;
    for (const double scale : kScales) {
        SCOPED_TRACE(scale);
        const GroupCases cases = CasesOf(Scaled(rows, scale));
        const ClusterObjects objects = FormObjects(cases);
        EXPECT_EQ(objects.CaseMark, MarksByPlainScan(cases));
        EXPECT_EQ(objects.Count(), 40) << "every pattern one object";
        if (scale == 1.0) asMeasured = objects.CaseMark;
        EXPECT_EQ(objects.CaseMark, asMeasured) << "the same objects in any unit";
        int total = 0;
        for (const int m : objects.Multiplicity) total += m;
        EXPECT_EQ(total, objects.Cases);
    }
}

TEST(ClusterObjects, GroupCasesAreReadWithMissingAndUserMissingCellsAsNaN) {
    tesmora::test::TestTable t({{"a", {"1", "", "3", "9"}, "", "none", "9"}, {"b", {"x", "2", "3,5", "4"}}}, true, '.');
    t.Program().Table.Mx = 4;
    const std::vector<int> columns{1, 2}, rows{1, 3, 4};
    const GroupCases cases = ReadGroupCases(t.Program(), columns, rows);
    EXPECT_EQ(cases.Rows, rows);
    EXPECT_EQ(cases.At(0, 0), 1);
    EXPECT_TRUE(std::isnan(cases.At(0, 2))) << "user-missing";
    EXPECT_TRUE(std::isnan(cases.At(1, 0))) << "not a number";
    EXPECT_EQ(cases.At(1, 1), 3.5) << "read with the other separator too";
}

// Weighted distances of the working values against R; the fixture adds a copy of case 5 and a
// case with a missing value to the twelve cases.
// x13 <- rbind(x, x[5, ]); w <- c(1, 2, 1) / 4
// d <- dist(sweep(scale(x13), 2, sqrt(w), "*"))^2; mean(d) 2, sd(d) 1.65886041242895
// unstandardized: d <- dist(sweep(x13, 2, sqrt(w), "*"))^2; mean(d) 8.35280128205128, sd(d) 7.23019306866538
// Median: every distance times 3: mean(3 * d), sd(3 * d) 6 4.97658123728685 / 25.0584038461539 21.6905792059961
// Pearson: r <- weighted correlations of the rows of scale(x13) by cov.wt(cbind(xs[i, ], xs[j, ]),
// wt = w, cor = TRUE)$cor[1, 2]; dp <- as.dist(1 - r); mean(dp) 1.08196331338921, sd(dp) 0.68632557190293
TEST(ClusterObjects, MeanAndSpreadOfTheCaseDistancesAgreeWithR) {
    std::vector<std::vector<double>> rows = test::TwelveCases();
    rows.push_back(rows[4]);
    rows.push_back({1, NaN, 3});
    struct Case {
        bool Standardize;
        DistanceType Type;
        FusionMethod Method;
        double MeanD, SdD;
    };
    const Case cases[] = {
        {true, DistanceType::Ased, FusionMethod::Average, 2, 1.65886041242895},
        {false, DistanceType::Ased, FusionMethod::Average, 8.35280128205128, 7.23019306866538},
        {true, DistanceType::Ased, FusionMethod::Median, 6, 4.97658123728685},
        {false, DistanceType::Ased, FusionMethod::Median, 25.0584038461539, 21.6905792059961},
        {true, DistanceType::Ased, FusionMethod::Ward, 2, 1.65886041242895},
        {true, DistanceType::Pearson, FusionMethod::Average, 1.08196331338921, 0.68632557190293},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Standardize) + " " + std::to_string(static_cast<int>(c.Type)) + " " +
                     std::to_string(static_cast<int>(c.Method)));
        const ClusterSetUp s(rows, c.Standardize, c.Type, c.Method);
        EXPECT_EQ(s.Objects.Count(), 12);
        EXPECT_EQ(s.Objects.Cases, 13);
        EXPECT_NEAR(s.Distances.MeanD, c.MeanD, 1e-12);
        EXPECT_NEAR(s.Distances.SdD, c.SdD, 1e-12);
    }
}

TEST(ClusterObjects, AVariableWithoutVarianceKeepsItsValuesAndWeighsNothing) {
    const ClusterSetUp s({{1, 7, 2}, {2, 7, 4}, {4, 7, 1}}, true, DistanceType::Ased, FusionMethod::Average, {1, 5, 1});
    EXPECT_EQ(s.Variables.Weight, (std::vector<double>{0.5, 0, 0.5}));
    EXPECT_EQ(s.Objects.ValuesOf(0)[1], 7) << "raw";
    // mean(c(1, 2, 4)) 2.333333, sd 1.527525: case 1 standardized -0.8728716
    EXPECT_NEAR(s.Objects.ValuesOf(0)[0], -0.872871560943970, 1e-12);
    EXPECT_DOUBLE_EQ(s.Variables.TotalESS, 2 * 3) << "(N - 1) V under standardization";
    // Mt: mean(c(7/3, 7, 7/3)); VarT: (1 * 7/3 + 5 * 0 + 1 * 7/3) / 7 with var(c(1, 2, 4)) = var(c(2, 4, 1)) = 7/3
    EXPECT_NEAR(s.Variables.Mt, (7.0 / 3 + 7 + 7.0 / 3) / 3, 1e-12);
    EXPECT_NEAR(s.Variables.VarT, 2 * (7.0 / 3) / 7, 1e-12);
}

TEST(ClusterObjects, PearsonDistancesOfConstantAndVaryingProfiles) {
    const std::vector<double> w{0.25, 0.5, 0.25};
    const ProfileMetric pearson{DistanceType::Pearson, w, 1};
    const std::vector<double> flat{2, 2, 2}, flat2{5, 5, 5}, rising{1, 2, 3}, twice{2, 4, 6}, other{3, 1, 2};
    EXPECT_EQ(ProfileDistance(flat, flat2, pearson), 0) << "two constant profiles";
    EXPECT_EQ(ProfileDistance(flat, rising, pearson), 1) << "a constant and a varying one";
    EXPECT_NEAR(ProfileDistance(rising, twice, pearson), 0, 1e-15);
    // r <- cov.wt(cbind(c(1, 2, 3), c(3, 1, 2)), wt = c(.25, .5, .25), cor = TRUE)$cor[1, 2]
    // = -0.426401432711221; 1 - r, 3 * (1 - r): 1.42640143271122 4.27920429813366
    EXPECT_NEAR(ProfileDistance(rising, other, pearson), 1.42640143271122, 1e-13);
    EXPECT_NEAR(ProfileDistance(rising, other, {DistanceType::Pearson, w, 3}), 4.27920429813366, 1e-13)
        << "the Median factor";
    // sum(c(.25, .5, .25) * (c(1, 2, 3) - c(3, 1, 2))^2) = 1.75
    EXPECT_NEAR(ProfileDistance(rising, other, {DistanceType::Ased, w, 1}), 1.75, 1e-15);
}

// The merge steps in hclust's notation: a case as -its number, a cluster as the step that formed it.
std::vector<std::set<int>> MergeSteps(ClusterSetUp& s, const FusionRule& rule) {
    DistanceMatrix& matrix = s.Distances.Matrix;
    std::vector<int> label, size;
    for (int o = 0; o < s.Objects.Count(); ++o) {
        label.push_back(-(o + 1));
        size.push_back(s.Objects.Multiplicity[static_cast<std::size_t>(o)]);
    }
    std::vector<std::set<int>> steps;
    while (matrix.Clusters() > 1) {
        const FusionPair pair = matrix.ClosestPair();
        const auto a = static_cast<std::size_t>(pair.A - 1), b = static_cast<std::size_t>(pair.B - 1);
        steps.push_back({label[a], label[b]});
        UpdateDistancesAfterFusion(matrix, rule, size, pair.A, pair.B);
        size[a] += size[b];
        size.erase(size.begin() + static_cast<std::ptrdiff_t>(b));
        label.erase(label.begin() + static_cast<std::ptrdiff_t>(b));
        label[a] = static_cast<int>(steps.size());
    }
    return steps;
}

std::vector<std::set<int>> Merges(const std::vector<std::pair<int, int>>& rows) {
    std::vector<std::set<int>> steps;
    for (const auto& [first, second] : rows) steps.push_back({first, second});
    return steps;
}

// d <- dist(sweep(scale(x), 2, sqrt(w), "*"))^2 of the twelve cases (no ties);
// t(hclust(d, m)$merge) for each method, and
// t(cluster::agnes(d, diss = TRUE, method = "flexible", par.method = 0.625)$merge).
TEST(ClusterObjects, MergeOrderOfEveryFusionMethodAgreesWithR) {
    struct Case {
        const char* Call;
        FusionRule Rule;
        std::vector<std::pair<int, int>> Merge;
    };
    const Case cases[] = {
        {"hclust(d, \"average\")",
         {FusionMethod::Average},
         {{-4, -9}, {-3, -11}, {-10, 1}, {-2, -5}, {-6, 3}, {-1, 4}, {-8, 6}, {2, 5}, {7, 8}, {-7, 9}, {-12, 10}}},
        {"hclust(d, \"single\")",
         {FusionMethod::Single},
         {{-4, -9}, {-10, 1}, {-3, -11}, {-2, -5}, {-6, 2}, {-1, 4}, {-8, 6}, {3, 5}, {7, 8}, {-7, 9}, {-12, 10}}},
        {"hclust(d, \"complete\")",
         {FusionMethod::Complete},
         {{-4, -9}, {-3, -11}, {-2, -5}, {-10, 1}, {-1, -8}, {-6, 4}, {3, 5}, {2, 6}, {-12, 8}, {-7, 9}, {7, 10}}},
        {"hclust(d, \"centroid\")",
         {FusionMethod::Centroid},
         {{-4, -9}, {-10, 1}, {-3, -11}, {-2, -5}, {-1, 4}, {-6, 2}, {-8, 5}, {3, 6}, {7, 8}, {-7, 9}, {-12, 10}}},
        {"hclust(d, \"median\")",
         {FusionMethod::Median},
         {{-4, -9}, {-10, 1}, {-3, -11}, {-2, -5}, {-6, 2}, {-1, 4}, {-8, 6}, {3, 5}, {7, 8}, {-7, 9}, {-12, 10}}},
        {"hclust(d, \"ward.D\")",
         {FusionMethod::Ward},
         {{-4, -9}, {-3, -11}, {-10, 1}, {-2, -5}, {-1, -8}, {-6, 3}, {4, 5}, {2, 6}, {-12, 8}, {-7, 9}, {7, 10}}},
        // beta 0 is the plain average of the two distances
        {"hclust(d, \"mcquitty\")",
         {FusionMethod::BetaFlexible, 0},
         {{-4, -9}, {-3, -11}, {-10, 1}, {-2, -5}, {-6, 3}, {-1, 4}, {-8, 6}, {2, 5}, {7, 8}, {-7, 9}, {-12, 10}}},
        {"agnes(..., par.method = 0.625)",
         {FusionMethod::BetaFlexible, -0.25},
         {{-4, -9}, {-3, -11}, {1, -10}, {-2, -5}, {-1, -8}, {3, -6}, {5, 4}, {2, 6}, {8, -12}, {9, -7}, {7, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Call);
        ClusterSetUp s(test::TwelveCases(), true, DistanceType::Ased, c.Rule.Method);
        EXPECT_EQ(MergeSteps(s, c.Rule), Merges(c.Merge));
    }
}

TEST(ClusterObjects, WardFusesByTheGrowthOfTheErrorSumOfSquares) {
    // One variable: cases 1 and 2 at distance 2, case 3 and the pair of cases 4 and 5 at 1.6.
    const std::vector<std::vector<double>> rows{
        {0}, {std::sqrt(2.0)}, {100}, {100 + std::sqrt(1.6)}, {100 + std::sqrt(1.6)}};
    const std::vector<double> weight{1};
    ClusterSetUp ward(rows, false, DistanceType::Ased, FusionMethod::Ward, weight);
    const FusionPair first = ward.Distances.Matrix.ClosestPair();
    EXPECT_EQ(std::make_pair(first.A, first.B), std::make_pair(1, 2));
    EXPECT_NEAR(first.Distance, 1.0, 1e-12);
    EXPECT_NEAR(ward.Distances.Matrix.At(3, 4), 1.6 * 2 / 3, 1e-12);
    ClusterSetUp average(rows, false, DistanceType::Ased, FusionMethod::Average, weight);
    const FusionPair plain = average.Distances.Matrix.ClosestPair();
    EXPECT_EQ(std::make_pair(plain.A, plain.B), std::make_pair(3, 4)) << "without the sizes the closer pair";
}

TEST(ClusterObjects, AFusionRemovesTheSecondClusterAndMovesTheLaterOnesDown) {
    DistanceMatrix m(5);
    for (int i = 1; i <= 5; ++i) {
        for (int j = i + 1; j <= 5; ++j) m.Set(i, j, 10 * i + j);
    }
    const FusionRule average{FusionMethod::Average};
    const std::vector<int> sizes{1, 3, 1, 1, 2};
    UpdateDistancesAfterFusion(m, average, sizes, 2, 4);
    ASSERT_EQ(m.Clusters(), 4);
    // a = 2 takes (3 d_k2 + 1 d_k4) / 4; old cluster 5 is now 4.
    EXPECT_DOUBLE_EQ(m.At(1, 2), (3 * 12 + 14) / 4.0);
    EXPECT_DOUBLE_EQ(m.At(2, 3), (3 * 23 + 34) / 4.0);
    EXPECT_DOUBLE_EQ(m.At(2, 4), (3 * 25 + 45) / 4.0);
    EXPECT_DOUBLE_EQ(m.At(1, 3), 13);
    EXPECT_DOUBLE_EQ(m.At(3, 4), 35);
    EXPECT_DOUBLE_EQ(m.At(1, 4), 15);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(m.At(i, i), 0);
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(m.At(i, j), m.At(j, i));
    }
}

TEST(ClusterObjects, TiesGoToTheLowerColumnThenTheLowerRowAtEveryStep) {
    // Distances of few values, so that ties abound; the closest pair is checked against a full scan
    // after every fusion of every method.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(1, 3);
    for (int method = 1; method <= 7; ++method) {
        SCOPED_TRACE(method);
        const FusionRule rule{static_cast<FusionMethod>(method), -0.25};
        const int n = 30;
        DistanceMatrix m(n);
        for (int i = 1; i <= n; ++i) {
            for (int j = i + 1; j <= n; ++j) m.Set(i, j, value(random));
        }
        std::vector<int> sizes(n, 1);
        while (m.Clusters() > 1) {
            FusionPair scanned;
            double smallest = 1e33;
            for (int j = 2; j <= m.Clusters(); ++j) {
                for (int i = 1; i < j; ++i) {
                    if (m.At(i, j) < smallest) {
                        smallest = m.At(i, j);
                        scanned = {i, j, smallest};
                    }
                }
            }
            const FusionPair chosen = m.ClosestPair();
            ASSERT_EQ(std::make_pair(chosen.A, chosen.B), std::make_pair(scanned.A, scanned.B)) << m.Clusters();
            UpdateDistancesAfterFusion(m, rule, sizes, chosen.A, chosen.B);
            sizes[static_cast<std::size_t>(chosen.A - 1)] += sizes[static_cast<std::size_t>(chosen.B - 1)];
            sizes.erase(sizes.begin() + (chosen.B - 1));
        }
    }
    DistanceMatrix none(1);
    EXPECT_EQ(none.ClosestPair().A, 0) << "one cluster: no pair";
}

}  // namespace
}  // namespace tesmora::pattern
