// The k-means relocation engine: the cost of a move, the move, the passes and the relocation stage
// of a run that relocates a starting solution.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pattern/ClusterFixtures.hpp"
#include "pattern/relocate/Relocation.hpp"
#include "run/Program.hpp"
#include "stats/NumberCell.hpp"
#include "table/TestTable.hpp"

namespace tesmora::pattern {
namespace {

using test::ClusterSetUp;

// The within-cluster error sum of squares of the objects' working values, counted afresh.
double RecountedSSW(const ClusterObjects& objects, const std::vector<int>& clusterOf, int K) {
    // The means come from a fresh summary of the assignment, so this sum is independent of any
    // incremental update under test. Cluster numbers run from 1 to K, hence the minus one when
    // indexing.
    const ClusterTable clusters = ComputeClusterSummaries(objects, clusterOf, K);
    double ssw = 0;
    for (int o = 0; o < objects.Count(); ++o) {
        const ClusterRow& row = clusters[static_cast<std::size_t>(clusterOf[static_cast<std::size_t>(o)] - 1)];
        for (int v = 0; v < objects.Variables; ++v) {
            const double d = objects.ValuesOf(o)[static_cast<std::size_t>(v)] - row.Mean[static_cast<std::size_t>(v)];
            // Each object stands for Multiplicity identical cases, so its squared deviation counts
            // that many times: an object of multiplicity 3 lying 2 from its mean adds 12.
            ssw += objects.Multiplicity[static_cast<std::size_t>(o)] * d * d;
        }
    }
    return ssw;
}

// Squared Euclidean distance over the length of x, so m must have at least that many entries.
double SquaredDistance(std::span<const double> x, const std::vector<double>& m) {
    double sum = 0;
    for (std::size_t v = 0; v < x.size(); ++v) sum += (x[v] - m[v]) * (x[v] - m[v]);
    return sum;
}

// Random tables of 3 to 5 variables whose cases repeat now and then, in K random clusters.
struct RandomSolution {
    std::vector<std::vector<double>> Rows;
    std::vector<int> ClusterOf;
    int K = 0;

    // The first two draws fix V at 3 to 5 and K at 2 to 5. After the first row, about one row in
    // four copies an earlier row, so the set-up yields objects with multiplicities above one.
    explicit RandomSolution(unsigned seed) {
        std::mt19937 random(seed);
        std::normal_distribution<double> value(5, 2);
        const int V = 3 + static_cast<int>(random() % 3);
        K = 2 + static_cast<int>(random() % 4);
        for (int i = 0; i < 40; ++i) {
            if (i > 0 && random() % 4 == 0) {
                Rows.push_back(Rows[random() % Rows.size()]);
                continue;
            }
            std::vector<double>& row = Rows.emplace_back();
            for (int v = 0; v < V; ++v) row.push_back(value(random));
        }
    }
    // Appends to ClusterOf, so call it once. The first K objects take clusters 1 to K in turn so
    // that none starts empty, and every later object gets a uniformly drawn cluster.
    void Assign(const ClusterObjects& objects, unsigned seed) {
        std::mt19937 random(seed);
        for (int o = 0; o < objects.Count(); ++o) ClusterOf.push_back(o < K ? o + 1 : 1 + static_cast<int>(random() % K));
    }
};

// Over 20 random solutions, each allowed transfer is checked three ways: MoveSSChange against the
// closed form, MoveSSChange against a full recount, and ApplyMove against recounted summaries.
TEST(Relocation, TheCostOfAMoveIsTheChangeOfTheWithinSumOfSquares) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        RandomSolution solution(seed);
        const ClusterSetUp setUp(solution.Rows, seed % 2 == 0, DistanceType::Ased, FusionMethod::Average,
                                 std::vector<double>(solution.Rows.front().size(), 1.0));
        const ClusterObjects& objects = setUp.Objects;
        solution.Assign(objects, seed);
        const int K = solution.K;
        const ClusterTable clusters = ComputeClusterSummaries(objects, solution.ClusterOf, K);
        const double before = RecountedSSW(objects, solution.ClusterOf, K);
        for (int o = 0; o < objects.Count(); ++o) {
            const int from = solution.ClusterOf[static_cast<std::size_t>(o)];
            const int w = objects.Multiplicity[static_cast<std::size_t>(o)];
            const ClusterRow& a = clusters[static_cast<std::size_t>(from - 1)];
            if (a.Size == w) continue;  // a move would empty the cluster
            for (int to = 1; to <= K; ++to) {
                if (to == from) continue;
                const ClusterRow& b = clusters[static_cast<std::size_t>(to - 1)];
                const std::span<const double> x = objects.ValuesOf(o);
                const double delta = MoveSSChange(clusters, x, w, from, to);
                // Arrival adds w·nb/(nb+w)·|x−mb|² and departure removes w·na/(na−w)·|x−ma|². For
                // example, w=1, na=3 and |x−ma|²=4 remove 1·3/2·4 = 6.
                const double formula = static_cast<double>(w) * b.Size / (b.Size + w) * SquaredDistance(x, b.Mean) -
                                       static_cast<double>(w) * a.Size / (a.Size - w) * SquaredDistance(x, a.Mean);
                EXPECT_NEAR(delta, formula, 1e-9);
                std::vector<int> moved = solution.ClusterOf;
                moved[static_cast<std::size_t>(o)] = to;
                // Matching the recount too ties the formula to its meaning rather than only to the
                // implementation's algebra.
                EXPECT_NEAR(delta, RecountedSSW(objects, moved, K) - before, 1e-9);

                // ApplyMove updates a copy in place. Its sizes and means must equal those
                // recounted from the moved assignment, or later moves in a pass would be priced
                // from stale summaries.
                ClusterTable after = clusters;
                ApplyMove(after, x, w, from, to);
                const ClusterTable recounted = ComputeClusterSummaries(objects, moved, K);
                for (int k = 0; k < K; ++k) {
                    EXPECT_EQ(after[static_cast<std::size_t>(k)].Size, recounted[static_cast<std::size_t>(k)].Size);
                    for (std::size_t v = 0; v < x.size(); ++v)
                        EXPECT_NEAR(after[static_cast<std::size_t>(k)].Mean[v],
                                    recounted[static_cast<std::size_t>(k)].Mean[v], 1e-9);
                }
            }
        }
    }
}

// 1-variable objects with their clusters and multiplicities, raw values.
struct Line {
    ClusterSetUp SetUp;
    Relocation Moves;
    // Members are built in declaration order, so SetUp exists before Moves reads SetUp.Objects.
    // Swapping the two fields would hand Relocation unbuilt objects. The starting SSW is a fresh
    // recount.
    Line(const std::vector<std::vector<double>>& rows, const std::vector<int>& clusterOf, int K)
        : SetUp(rows, false, DistanceType::Ased, FusionMethod::Average, {1.0}),
          Moves(SetUp.Objects, clusterOf, K, WithinClusterSS(ComputeClusterSummaries(SetUp.Objects, clusterOf, K))) {}
};

TEST(Relocation, ARepresentativeThatFillsItsClusterCostsOnlyItsArrivalAndStays) {
    // Objects 0 (twice) in cluster 1, 5 and 7 in cluster 2.
    Line line({{0}, {0}, {5}, {7}}, {1, 2, 2}, 2);
    const double x[] = {0.0};
    // 2 * 2 / (2 + 2) * (0 - 6)^2: the arrival alone.
    EXPECT_NEAR(MoveSSChange(line.Moves.Clusters(), x, 2, 1, 2), 36.0, 1e-12);
    // The weight-2 object is all of cluster 1. Its move would empty that cluster, and it would
    // also cost 36, so the pass must leave it and count no relocation.
    const RelocationPass pass = line.Moves.Pass();
    EXPECT_EQ(pass.Relocated, 0);
    EXPECT_EQ(line.Moves.ClusterOf(), (std::vector<int>{1, 2, 2}));
}

TEST(Relocation, APassMovesEachObjectToItsBestClusterInCaseOrder) {
    struct Case {
        const char* Name;
        std::vector<std::vector<double>> Rows;
        std::vector<int> ClusterOf;  // by object
        int K;
        std::vector<int> After;
        int Relocated;
    };
    const Case cases[] = {
        // 0 is as far from -2 as from 2: of equal gains the lower cluster; then 100 is alone.
        {"a tie goes to the lower cluster", {{0}, {100}, {-2}, {2}}, {1, 1, 2, 3}, 3, {2, 1, 2, 3}, 1},
        {"the lower cluster on the other side", {{0}, {100}, {-2}, {2}}, {1, 1, 3, 2}, 3, {2, 1, 3, 2}, 1},
        // 100 alone next to 99 and 98: it never moves; 98 leaves 99's cluster for nothing better.
        {"a case alone stays", {{100}, {99}, {98}}, {1, 2, 2}, 2, {1, 2, 2}, 0},
        // 0 three times with -50 moves to the cluster of 1: three cases.
        {"a representative moves with its copies", {{0}, {0}, {-50}, {0}, {1}}, {1, 1, 2}, 2, {2, 1, 2}, 3},
    };
    // Each case runs exactly one pass from Line's recounted SSW. The pass may not raise SSW, and
    // its reported SSW must agree with a recount of the expected assignment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Line line(c.Rows, c.ClusterOf, c.K);
        const double before = line.Moves.SSW();
        const RelocationPass pass = line.Moves.Pass();
        EXPECT_EQ(line.Moves.ClusterOf(), c.After);
        EXPECT_EQ(pass.Relocated, c.Relocated);
        EXPECT_EQ(pass.Number, 1);
        EXPECT_LE(pass.SSW, before);
        EXPECT_NEAR(pass.SSW, RecountedSSW(line.SetUp.Objects, c.After, c.K), 1e-9);
    }
}

// After Run has converged, no single transfer of a non-sole object may lower SSW by the tolerance
// or more.
TEST(Relocation, NoSingleTransferImprovesTheRelocatedSolution) {
    for (unsigned seed = 30; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        RandomSolution solution(seed);
        const ClusterSetUp setUp(solution.Rows, true, DistanceType::Ased, FusionMethod::Average,
                                 std::vector<double>(solution.Rows.front().size(), 1.0));
        solution.Assign(setUp.Objects, seed);
        Relocation relocation(setUp.Objects, solution.ClusterOf, solution.K,
                              RecountedSSW(setUp.Objects, solution.ClusterOf, solution.K));
        const double tolerance = 1e-4;
        int passes = 0;
        // A limit of 0 leaves the number of passes unbounded. The callback fires once per pass, so
        // counting calls counts passes.
        relocation.Run({0, tolerance}, [&](const RelocationPass&) { ++passes; });
        EXPECT_GE(passes, 1);
        EXPECT_NEAR(relocation.SSW(), RecountedSSW(setUp.Objects, relocation.ClusterOf(), solution.K), 1e-9);
        const ClusterTable& clusters = relocation.Clusters();
        for (int o = 0; o < setUp.Objects.Count(); ++o) {
            const int from = relocation.ClusterOf()[static_cast<std::size_t>(o)];
            const int w = setUp.Objects.Multiplicity[static_cast<std::size_t>(o)];
            // An object whose weight fills its cluster cannot leave without emptying it, so it has
            // no transfer to check.
            if (clusters[static_cast<std::size_t>(from - 1)].Size <= w) continue;
            for (int to = 1; to <= solution.K; ++to) {
                if (to == from) continue;
                // A change greater than −tolerance means no transfer saves as much as the
                // tolerance.
                EXPECT_GT(MoveSSChange(clusters, setUp.Objects.ValuesOf(o), w, from, to), -tolerance);
            }
        }
    }
}

// Uses one fixed random solution: an unlimited run serves as the reference for runs capped at one
// and two passes, and for a run with a huge tolerance.
TEST(Relocation, PassesStopAtTheirLimitOrWhenAPassGainsTooLittle) {
    RandomSolution solution(7);
    const ClusterSetUp setUp(solution.Rows, true, DistanceType::Ased, FusionMethod::Average,
                             std::vector<double>(solution.Rows.front().size(), 1.0));
    solution.Assign(setUp.Objects, 7);
    const double start = RecountedSSW(setUp.Objects, solution.ClusterOf, solution.K);
    std::vector<RelocationPass> unlimited;
    Relocation free(setUp.Objects, solution.ClusterOf, solution.K, start);
    free.Run({0, 1e-4}, [&](const RelocationPass& pass) { unlimited.push_back(pass); });
    // The limit checks below need at least three passes, or a cap of 2 could coincide with natural
    // convergence.
    ASSERT_GE(unlimited.size(), 3u) << "the fixture needs a few passes";
    EXPECT_EQ(unlimited.back().Relocated, 0) << "the last pass of an unlimited run moves nothing here";

    for (const int limit : {1, 2}) {
        std::vector<RelocationPass> limited;
        Relocation relocation(setUp.Objects, solution.ClusterOf, solution.K, start);
        relocation.Run({limit, 1e-4}, [&](const RelocationPass& pass) { limited.push_back(pass); });
        ASSERT_EQ(limited.size(), static_cast<std::size_t>(limit));
        // A capped run must retrace the unlimited one pass for pass. The same solution and order
        // give the same arithmetic, so SSW is compared exactly.
        EXPECT_EQ(limited.back().SSW, unlimited[static_cast<std::size_t>(limit - 1)].SSW);
    }
    // A large tolerance: the first pass is the last.
    std::vector<RelocationPass> coarse;
    Relocation relocation(setUp.Objects, solution.ClusterOf, solution.K, start);
    // A tolerance of 1e6 exceeds any gain this data can give, so the run stops after its first
    // pass.
    relocation.Run({0, 1e6}, [&](const RelocationPass& pass) { coarse.push_back(pass); });
    EXPECT_EQ(coarse.size(), 1u);
}

// Runs the reporting stage in both interface languages, once with a limit of 0 and once with a
// single pass.
TEST(Relocation, TheStageOfARelocationRunWritesItsHeaderAndPassLines) {
    tesmora::test::TestTable t(std::vector<tesmora::test::TestVariable>{{"x", {"1"}}});
    RandomSolution solution(7);
    const ClusterSetUp setUp(solution.Rows, true, DistanceType::Ased, FusionMethod::Average,
                             std::vector<double>(solution.Rows.front().size(), 1.0));
    solution.Assign(setUp.Objects, 7);
    const double start = RecountedSSW(setUp.Objects, solution.ClusterOf, solution.K);
    // The stage's header prints this total sum of squares.
    const double sst = setUp.Variables.TotalESS;
    for (const bool english : {true, false}) {
        t.Frame().UiEnglish = english;
        // A limit of 0: nothing at all, the classification as it was.
        Relocation untouched(setUp.Objects, solution.ClusterOf, solution.K, start);
        bool due = true;
        // With a limit of 0 the stage writes no lines, returns false and leaves the assignment
        // untouched.
        EXPECT_TRUE(t.Report([&] {
                         due = RelocateClusters(t.Program(), untouched, {0, 1e-4}, RelocationStart::WardHierarchy, sst,
                                                nullptr);
                     }).empty());
        EXPECT_FALSE(due);
        EXPECT_EQ(untouched.ClusterOf(), solution.ClusterOf);

        Relocation once(setUp.Objects, solution.ClusterOf, solution.K, start);
        std::vector<int> shown;
        // One pass: the stage returns true and hands pass number 1 to the callback.
        const std::vector<std::string> lines = t.Report([&] {
            due = RelocateClusters(t.Program(), once, {1, 1e-4}, RelocationStart::WardHierarchy, sst,
                                   [&](int pass) { shown.push_back(pass); });
        });
        EXPECT_TRUE(due);
        EXPECT_EQ(shown, std::vector<int>{1});
        const std::string k = std::to_string(solution.K);
        // The nine lines hold the header on index 1, the total sum of squares on index 2 and the
        // pass line on index 8.
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(lines[1], english ? "RELOCATION: K-Means Cluster Analysis with " + k + " clusters"
                                    : "RELOKÁCIÓ: k-közép klaszteranalízis " + k + " klaszterrel");
        // English prints the total with two decimals, the other language with three.
        EXPECT_EQ(lines[2], english ? "Total Error Sum of Squares (Total ESS) = " + stats::FixedText(sst, 2, '.')
                                    : "Teljes hiba négyzetes összeg: SST = " + stats::FixedText(sst, 3, '.'));
        // The pass line opens with a space, the pass index and a tab.
        EXPECT_TRUE(lines[8].starts_with(" i=1\t")) << lines[8];
    }
}

TEST(Relocation, AStartingVariableThatCannotBeImprovedSaysSo) {
    tesmora::test::TestTable t(std::vector<tesmora::test::TestVariable>{{"x", {"1"}}});
    // Two well-separated clusters: nothing moves.
    const ClusterSetUp setUp({{0}, {1}, {10}, {11}}, false, DistanceType::Ased, FusionMethod::Average, {1.0});
    const std::vector<int> clusterOf{1, 1, 2, 2};
    // K=2 keeps two separated pairs that no move improves. K=1 puts all four cases in one cluster,
    // where nothing can move.
    for (const int K : {2, 1}) {
        const std::vector<int> start = K == 2 ? clusterOf : std::vector<int>{1, 1, 1, 1};
        Relocation relocation(setUp.Objects, start, K, RecountedSSW(setUp.Objects, start, K));
        bool due = true;
        const std::vector<std::string> lines = t.Report([&] {
            due = RelocateClusters(t.Program(), relocation, {5, 1e-4}, RelocationStart::ClusteringVariable,
                                   setUp.Variables.TotalESS, nullptr);
        });
        // When relocation cannot improve the start, the stage returns false even with five passes
        // allowed, and its last line says so.
        EXPECT_FALSE(due);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "The relocation could not increase the value of EESS%.");
        // One cluster: no header and no passes, only the message.
        EXPECT_EQ(lines.size(), K == 2 ? 11u : 2u);
    }
}

}  // namespace
}  // namespace tesmora::pattern
