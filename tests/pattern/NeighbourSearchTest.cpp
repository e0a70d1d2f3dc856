// The neighbour search and the residue analysis's figures: nearest neighbours and counts within
// radii against R, the tiled search against a plain scan of each case in row order (ties
// included), the distribution of the k-th distances, the densities and the ten-band zones.

#include <gtest/gtest.h>

#include <random>

#include "pattern/residue/NeighbourSearch.hpp"
#include "pattern/residue/ResidueStatistics.hpp"

namespace tesmora::pattern {
namespace {

// set.seed(29); x <- matrix(round(runif(30, 0, 3), 2), 10, 3); w <- c(1, 2, 1) / 4
const std::vector<double> kFixture = {0.30, 2.95, 2.00, 0.72, 1.18, 1.85, 0.31, 0.90, 2.92, 0.98,
                                      1.89, 2.95, 1.75, 0.53, 1.87, 0.28, 2.48, 1.05, 2.48, 1.99,
                                      1.46, 2.60, 1.09, 2.70, 0.36, 2.60, 2.04, 0.70, 1.09, 0.48};
// The expected distances are weighted sums of squared differences, because scaling column c by
// sqrt(kWeights[c]) and squaring the Euclidean distance gives exactly that. For example, cases 1
// and 9, (0.30, 2.95, 2.00) and (0.36, 2.60, 2.04), give 0.25·0.0036 + 0.5·0.1225 + 0.25·0.0016 =
// 0.06255.
const std::vector<double> kWeights = {0.25, 0.5, 0.25};

TEST(NeighbourSearch, NearestNeighboursAndCountsWithinTheRadiiAgreeWithR) {
    // kFixture is read row by row, three values per case, so its 30 values make ten cases.
    const CaseProfiles profiles{kFixture, 3, {DistanceType::Ased, kWeights, 1.0}};
    NeighbourQuery query;
    // The twelve radii give the twelve columns of counts below. The thresholds test pins their
    // ends for this call at 0.01 and 0.6.
    const auto radii = NeighbourRadii(DistanceType::Ased, 0.7);
    query.Radii.assign(radii.begin(), radii.end());
    // Both tile sizes must meet the same expectations, so the size of a tile may change neither a
    // neighbour nor a count.
    for (const int tile : {256, 3}) {
        query.TileCases = tile;
        const Neighbourhoods found = FindNeighbourhoods(profiles, query);
        // xs <- sweep(x, 2, sqrt(w), "*"); k <- FNN::get.knn(xs, k = 5); k$nn.dist^2, k$nn.index
        const double distance[10][5] = {{0.06255, 0.336175, 0.903025, 1.616175, 1.7218},
                                        {0.36745, 0.473375, 0.476575, 0.57145, 1.049625},
                                        {0.36745, 0.6025, 0.862475, 1.341175, 1.544475},
                                        {0.555175, 0.57145, 0.6025, 0.903025, 0.991725},
                                        {0.476575, 0.50965, 0.862475, 0.91545, 1.24105},
                                        {0.253825, 0.336175, 1.0534, 1.091375, 1.19905},
                                        {0.793, 1.122525, 1.140475, 1.24105, 1.372075},
                                        {0.50965, 0.793, 0.991725, 1.068275, 1.341175},
                                        {0.06255, 0.253825, 0.555175, 1.049625, 1.39375},
                                        {0.473375, 0.91545, 1.091375, 1.4372, 1.544475}};
        // The indices come from R and are 1-based, so the check compares Case + 1.
        const int index[10][5] = {{9, 6, 4, 2, 7},  {3, 10, 5, 4, 9}, {2, 4, 5, 8, 10}, {9, 2, 3, 1, 8},
                                  {2, 8, 3, 10, 7}, {9, 1, 2, 10, 4}, {8, 4, 2, 5, 6},  {5, 7, 4, 2, 3},
                                  {1, 6, 4, 2, 7},  {2, 5, 6, 7, 3}};
        // D <- as.matrix(dist(xs))^2; sapply(r, function(rr) rowSums(D < rr) - 1), r the 12 factors
        const int counts[10][12] = {{0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 3, 4},
                                    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
                                    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}, {0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2},
                                    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                                    {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}};
        // Each case keeps five nearest neighbours ordered by distance. The R counts drop the case
        // itself, which is the "- 1".
        for (int i = 0; i < 10; ++i) {
            for (int s = 0; s < 5; ++s) {
                const Neighbour& n = found.NearestOf(i)[static_cast<std::size_t>(s)];
                EXPECT_NEAR(n.Distance, distance[i][s], 1e-12) << i << " " << s;
                EXPECT_EQ(n.Case + 1, index[i][s]) << i << " " << s;
            }
            // The counts grow with the radius index m, because the radii come in ascending order.
            for (int m = 0; m < 12; ++m) EXPECT_EQ(found.Count(i, m), counts[i][m]) << i << " " << m;
        }

        // colMeans(cnt): 0 0 .2 .2 .2 .2 .4 .6 .8 .8 1.2 1.8; the first above 1.01 is radius 11;
        // sweep(cnt, 2, colMeans(cnt), "/")[, 11:12] of case 2: 2.5 2.2222222
        const Densities densities = MakeDensities(found);
        // ChosenRadius is 1-based. The column means are 1.2 for radius 11 and 0.8 for radius 10,
        // so 11 is the first above 1.01.
        EXPECT_EQ(densities.ChosenRadius, 11);
        // Radii 11 and 12 are saved. With 12 radii that is 13 - ChosenRadius, and the thresholds
        // test shows 10 giving 3.
        EXPECT_EQ(densities.SavedCount(), 2);
        // Average is 0-based, so index 10 holds the mean count of radius 11.
        EXPECT_NEAR(densities.Average[10], 1.2, 1e-12);
        // The mean count at radius 1 is 0, so the density is set to 0 rather than divided by zero.
        EXPECT_EQ(densities.At(1, 0), 0.0) << "no average, no density";
        // Case 2 counts 3 at radius 11 and 4 at radius 12. 3 / 1.2 = 2.5 and 4 / 1.8 = 2.2222…
        EXPECT_NEAR(densities.Saved(1, 0), 2.5, 1e-12);
        EXPECT_NEAR(densities.Saved(1, 1), 2.2222222222, 1e-9);
        EXPECT_EQ(densities.Saved(1, 2), 0.0) << "beyond radius 12";
    }
}

// The scan of each case against the others in row order, keeping five slots: a case goes after
// the slots whose distance is at most its own.
std::vector<Neighbour> RowOrderScan(const CaseProfiles& profiles, int i) {
    // Default slots stand for no neighbour. The Pearson test shows such a slot holding
    // NoNeighbourDistance, so any real distance below it can enter.
    std::vector<Neighbour> slots(5);
    // Case i's weighted mean is computed once and passed with each partner's mean, so the
    // distances match those of the search.
    const double mx = WeightedMean(profiles.Of(i), profiles.Metric.Weights);
    for (int j = 0; j < profiles.Count(); ++j) {
        if (j == i) continue;
        const double d = ProfileDistance(profiles.Of(i), profiles.Of(j), profiles.Metric, mx,
                                         WeightedMean(profiles.Of(j), profiles.Metric.Weights));
        // A distance equal to the fifth slot's is skipped, so a tie never pushes out an earlier
        // case.
        if (!(d < slots[4].Distance)) continue;
        int s = 4;
        while (s > 0 && slots[static_cast<std::size_t>(s - 1)].Distance > d) --s;
        // Shifts the later slots down by one. The fifth slot's old entry is dropped.
        for (int t = 4; t > s; --t) slots[static_cast<std::size_t>(t)] = slots[static_cast<std::size_t>(t - 1)];
        slots[static_cast<std::size_t>(s)] = {d, j};
    }
    return slots;
}

TEST(NeighbourSearch, TilesOnThreadsFindWhatTheRowOrderScanFindsTiesIncluded) {
    // Values 1..3 on four variables: most distances are tied many times over, and some profiles
    // are copies of others or flat.
    std::mt19937 random(53);
    // Only three levels on four variables give many tied distances. This checks that every tile
    // keeps the row-order scan's tie order.
    std::uniform_int_distribution<int> level(1, 3);
    const int cases = 157;
    std::vector<double> values(static_cast<std::size_t>(cases) * 4);
    for (double& x : values) x = level(random);
    const std::vector<double> weights = {0.1, 0.2, 0.3, 0.4};
    for (const DistanceType type : {DistanceType::Ased, DistanceType::Pearson}) {
        const CaseProfiles profiles{values, 4, {type, weights, 1.0}};
        // Tiles of 1, 7, 64 and 256 cases must all reproduce the scan exactly.
        for (const int tile : {1, 7, 64, 256}) {
            NeighbourQuery query;
            query.TileCases = tile;
            query.Radii = {0.1, 0.3, 0.5};
            // Only tile 7 counts inclusively. The reference count below switches between <= and <
            // the same way.
            query.CountAtRadius = tile == 7;
            const Neighbourhoods found = FindNeighbourhoods(profiles, query);
            for (int i = 0; i < cases; ++i) {
                const std::vector<Neighbour> expected = RowOrderScan(profiles, i);
                for (int s = 0; s < 5; ++s) {
                    ASSERT_EQ(found.NearestOf(i)[static_cast<std::size_t>(s)].Case, expected[static_cast<std::size_t>(s)].Case)
                        << "type " << static_cast<int>(type) << " tile " << tile << " case " << i << " slot " << s;
                    // The comparison is exact, not approximate, so the search must give
                    // bit-for-bit the distances of the scan.
                    ASSERT_EQ(found.NearestOf(i)[static_cast<std::size_t>(s)].Distance,
                              expected[static_cast<std::size_t>(s)].Distance);
                }
                for (std::size_t m = 0; m < query.Radii.size(); ++m) {
                    int within = 0;
                    for (int j = 0; j < cases; ++j) {
                        if (j == i) continue;
                        const double d = ProfileDistance(profiles.Of(i), profiles.Of(j), profiles.Metric);
                        // The comparison yields a bool, which adds 0 or 1.
                        within += query.CountAtRadius ? d <= query.Radii[m] : d < query.Radii[m];
                    }
                    ASSERT_EQ(found.Count(i, static_cast<int>(m)), within) << i << " " << m;
                }
            }
        }
    }
}

TEST(NeighbourSearch, SlotsNoCaseTookStayEmptyAndFlatProfilesFollowThePearsonRules) {
    // Three cases: no fifth, fourth or third neighbour.
    const std::vector<double> values = {1, 1, 1, 2, 2, 2, 1, 2, 3};
    const std::vector<double> weights = {1.0 / 3, 1.0 / 3, 1.0 / 3};
    // The three cases are (1,1,1), (2,2,2) and (1,2,3). The first two are flat, the third varies.
    const Neighbourhoods found =
        FindNeighbourhoods({values, 3, {DistanceType::Pearson, weights, 1.0}}, NeighbourQuery{});
    // Two flat profiles are at distance 0, a flat and a varying one at distance 1.
    EXPECT_EQ(found.NearestOf(0)[0].Case, 1);
    EXPECT_EQ(found.NearestOf(0)[0].Distance, 0.0);
    EXPECT_EQ(found.NearestOf(0)[1].Distance, 1.0);
    // Case 3 is at distance 1 from both flat cases, so row order decides.
    EXPECT_EQ(found.NearestOf(2)[0].Case, 0) << "equally far: the earlier case first";
    EXPECT_EQ(found.NearestOf(2)[1].Case, 1);
    // Only two other cases exist, so slots 2 to 4 stay empty.
    EXPECT_TRUE(found.NearestOf(2)[2].Empty());
    EXPECT_EQ(found.NearestOf(2)[4].Distance, NoNeighbourDistance);
}

TEST(ResidueStatistics, DistributionRowsJoinCloseDistances) {
    struct Case {
        std::vector<double> Distances;
        std::vector<std::pair<double, int>> Rows;
    };
    // Each row holds the smallest distance of its group and how many joined it. 0.0, 0.0005 and
    // 0.0012 join under 0.0, but 0.0030 forms its own row.
    const Case cases[] = {
        {{0.0030, 0.0, 0.0012, 0.0005}, {{0.0, 3}, {0.0030, 1}}},
        {{1, 1, 1}, {{1, 3}}},
        {{1, 1, 1.0005}, {{1, 2}, {1.0005, 1}}},                   // the largest joins only within 1e-8
        {{0.5, 0.2, 0.2 + 1e-9}, {{0.2, 2}, {0.5, 1}}},
        {{0.1, 0.9, 0.9 + 1e-9, 0.3}, {{0.1, 1}, {0.3, 1}, {0.9, 2}}},
        {{1e33, 1e33, 1e33, 1e33}, {{1e33, 4}}},                   // no k-th neighbour anywhere
    };
    for (const Case& c : cases) {
        const std::vector<DistanceRow> rows = DistanceDistribution(c.Distances);
        // On a wrong number of rows the case is reported and skipped, so the loop below never
        // indexes past rows.
        if (rows.size() != c.Rows.size()) {
            ADD_FAILURE() << "expected rows.size() == c.Rows.size(), got "
                          << ::testing::PrintToString(rows.size())
                          << "; " << c.Distances[0];
            continue;
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_DOUBLE_EQ(rows[r].Value, c.Rows[r].first);
            EXPECT_EQ(rows[r].Count, c.Rows[r].second);
        }
    }
}

TEST(ResidueStatistics, ThresholdsRadiiWeightsAndZones) {
    // Pearson takes the threshold as a correlation within 0.0001 .. 0.9999.
    EXPECT_DOUBLE_EQ(WorkingThreshold(DistanceType::Pearson, 1.0), 1 - 0.9999);
    EXPECT_DOUBLE_EQ(WorkingThreshold(DistanceType::Pearson, 0.0), 1 - 0.0001);
    EXPECT_DOUBLE_EQ(WorkingThreshold(DistanceType::Pearson, 0.6), 0.4);
    EXPECT_DOUBLE_EQ(WorkingThreshold(DistanceType::Ased, 1.4), 1.4);
    const auto ased = NeighbourRadii(DistanceType::Ased, 0.7);
    EXPECT_DOUBLE_EQ(ased.front(), 0.01);
    EXPECT_DOUBLE_EQ(ased.back(), 0.6);
    EXPECT_DOUBLE_EQ(NeighbourRadii(DistanceType::Ased, 1.4)[2], 0.2);
    EXPECT_DOUBLE_EQ(NeighbourRadii(DistanceType::Pearson, 0.1)[11], 0.6);

    const std::vector<double> weights = {2, 1, 1}, sds = {1, 0, 3};
    // A variable with SD 0 loses its weight and the rest are rescaled to sum to 1: 2 / (2 + 1) =
    // 2/3 and 1/3.
    EXPECT_EQ(WorkingWeights(weights, sds), (std::vector<double>{2.0 / 3, 0, 1.0 / 3}));
    // An SD is 0 only without spread: a small one of a small unit keeps its variable's weight.
    EXPECT_TRUE(WorkingWeights(weights, std::vector<double>{0, 0, 0}).empty());
    // With no spread anywhere there is no weighting at all. A lone SD of 1e-9 keeps its variable,
    // which then takes the whole weight.
    EXPECT_EQ(WorkingWeights(weights, std::vector<double>{0, 1e-9, 0}), (std::vector<double>{0, 1, 0}));

    // A density chosen at radius 10 leaves three variables.
    Densities densities;
    densities.ChosenRadius = 10;
    EXPECT_EQ(densities.SavedCount(), 3);

    // The second argument of ZoneBounds is the SD. Mean 7 ± 3.5 · 2 spans 0 .. 14, wider than the
    // range 2 .. 12, so the range splits into ten bands of width 1.
    RunningStatistics values;
    values.N = 30;
    values.Min = 2;
    values.Max = 12;
    values.Mean = 7;
    const std::string zones = ZoneString(ZoneBounds(values, 2), '.');
    // A band ends 0.0001 below the next one's start. The outer ends are min - 0.1 = 1.9 and max +
    // 0.1 = 12.1.
    EXPECT_TRUE(zones.starts_with("1.9_2.9999=K1;/3_3.9999=K2;/")) << zones;
    EXPECT_TRUE(zones.ends_with("11_12.1=K10;/")) << zones;
    EXPECT_EQ(ZoneString(ZoneBounds(values, 2), ','), "1,9_2,9999=K1;/3_3,9999=K2;/4_4,9999=K3;/5_5,9999=K4;/6_6,9999=K5;/"
                                                     "7_7,9999=K6;/8_8,9999=K7;/9_9,9999=K8;/10_10,9999=K9;/11_12,1=K10;/");
    // Beyond 3.5 SD the outer bands take the rest: mean 5, SD 1, range 0 .. 20.
    values.Min = 0;
    values.Max = 20;
    values.Mean = 5;
    // 5 ± 3.5 gives 1.5 .. 8.5, which splits into eight inner steps of 0.7. bounds[1] is 2.2 and
    // bounds[9] is 7.8.
    const auto bounds = ZoneBounds(values, 1);
    EXPECT_DOUBLE_EQ(bounds[0], -0.1);
    EXPECT_DOUBLE_EQ(bounds[1], 1.5 + 0.7);
    EXPECT_DOUBLE_EQ(bounds[9], 1.5 + 6.3);
    // The top bound is max + 0.1 + 0.0001. Its band label drops the 0.0001, as 12.1 did above.
    EXPECT_DOUBLE_EQ(bounds[10], 20.1001);
}

}  // namespace
}  // namespace tesmora::pattern
