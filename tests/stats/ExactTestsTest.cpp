#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "stats/ExactTests.hpp"
#include "stats/KernelState.hpp"

namespace tesmora::stats {
namespace {

TEST(ExactTests, BinomPointHalfMatchesDbinom) {
    EXPECT_NEAR(BinomPointHalf(3, 10), 0.11718750000000014, 1e-15);          // dbinom(3, 10, 0.5)
    EXPECT_NEAR(BinomPointHalf(0, 7), 0.0078125000000000017, 1e-17);         // dbinom(0, 7, 0.5)
    EXPECT_NEAR(BinomPointHalf(12, 25), 0.15498101711273191, 1e-12);         // dbinom(12, 25, 0.5)
    EXPECT_NEAR(BinomPointHalf(40, 50), 9.1236157917506961e-06, 1e-16);      // dbinom(40, 50, 0.5)
    EXPECT_NEAR(BinomPointHalf(500, 1000), 0.025225018178360804, 1e-12);     // dbinom(500, 1000, 0.5)
}

TEST(ExactTests, BinomTailSumStopsAfterTheFirstSmallTerm) {
    // Whole tails where every term is at least 0.0001.
    EXPECT_NEAR(BinomTailSum(8, 10, 0.5, 5.0), 0.054687499999999972, 1e-15);   // pbinom(7, 10, 0.5, lower.tail=FALSE)
    EXPECT_NEAR(BinomTailSum(2, 20, 0.3, 6.0), 0.035483132298468674, 1e-15);   // pbinom(2, 20, 0.3)
    // Long tails lose what lies beyond the first term below 0.0001.
    EXPECT_NEAR(BinomTailSum(70, 200, 0.3, 60.0), 0.072786457240534577, 2e-4);  // pbinom(69, 200, 0.3, lower.tail=FALSE)
    EXPECT_NEAR(BinomTailSum(45, 200, 0.3, 60.0), 0.011127316096938747, 2e-4);  // pbinom(45, 200, 0.3)
    EXPECT_LT(BinomTailSum(70, 200, 0.3, 60.0), 0.072786457240534577);
    EXPECT_NEAR(BinomTailSum(10, 10, 0.5, 5.0), 0.0009765625, 1e-17);          // dbinom(10, 10, 0.5): a single term
}

// The tail as it is written down: every factorial's logarithm summed afresh from 2.
double BinomTailSumFromSums(int k, int n, double p, double mean) {
    const auto logFactorial = [](int m) {
        double sum = 0.0;
        for (int i = 2; i <= m; ++i) sum += std::log(i);
        return sum;
    };
    const auto point = [&](int i) {
        return std::exp(i * std::log(p) + (n - i) * std::log(1.0 - p) + logFactorial(n) - logFactorial(i) -
                        logFactorial(n - i));
    };
    double sum = 0.0;
    for (int i = k;; i += k >= mean ? 1 : -1) {
        const double term = point(i);
        sum += term;
        if (i == (k >= mean ? n : 0) || term < 0.0001) break;
    }
    return sum;
}

TEST(ExactTests, BinomTailSumFromItsTableEqualsTheSumsOfLogarithms) {
    // Larger n first, so that the table has grown before the small cases read it.
    for (const int n : {30000, 2000, 157, 20, 3}) {
        for (const double p : {0.0001, 0.013, 0.25, 0.5, 0.9}) {
            const double mean = n * p;
            for (const double at : {0.0, 0.3, 0.9, 1.0, 1.1, 2.0, 5.0}) {
                const int k = std::min(n, static_cast<int>(at * mean));
                const double expected = BinomTailSumFromSums(k, n, p, mean);
                EXPECT_NEAR(BinomTailSum(k, n, p, mean), expected, 1e-10 * expected)
                    << "k " << k << ", n " << n << ", p " << p;
            }
        }
    }
}

TEST(ExactTests, BinomTailSumOfACertainCountIsOne) {
    // dbinom(10, 10, 1) = 1 and dbinom(0, 7, 0) = 1; the other counts are impossible.
    EXPECT_EQ(BinomTailSum(10, 10, 1.0, 10.0), 1.0);
    EXPECT_EQ(BinomTailSum(0, 7, 0.0, 0.0), 1.0);
    EXPECT_EQ(BinomTailSum(9, 10, 1.0, 10.0), 0.0) << "dbinom(9, 10, 1) = 0, the last term below 0.0001";
}

TEST(ExactTests, FisherExactMatchesFisherTest) {
    struct Case {
        int a, b, c, d;
        double twoTailed, oneTailed;
        bool tailCut;  // the near tail stops at terms below 0.00001
    };
    // Two-tailed: fisher.test(m)$p.value; one-tailed: fisher.test(m, alternative=<as noted>)$p.value.
    const Case cases[] = {
        {1, 9, 11, 3, 0.0027594561852200836, 0.0013797280926100422, false},  // fisher.test(matrix(c(1,9,11,3), 2, byrow=TRUE))$p.value; alternative="less"
        {3, 1, 1, 3, 0.48571428571428582, 0.24285714285714288, false},  // fisher.test(matrix(c(3,1,1,3), 2, byrow=TRUE))$p.value; alternative="greater"
        {5, 5, 5, 5, 1, 0.67185910065167043, false},  // fisher.test(matrix(c(5,5,5,5), 2, byrow=TRUE))$p.value; alternative="less"
        {2, 8, 8, 2, 0.02301413756522111, 0.011507068782610555, false},  // fisher.test(matrix(c(2,8,8,2), 2, byrow=TRUE))$p.value; alternative="less"
        {1, 4, 4, 1, 0.20634920634920631, 0.1031746031746031, false},  // fisher.test(matrix(c(1,4,4,1), 2, byrow=TRUE))$p.value; alternative="less"
        {1, 6, 6, 1, 0.029137529137529188, 0.014568764568764579, false},  // fisher.test(matrix(c(1,6,6,1), 2, byrow=TRUE))$p.value; alternative="less"
        {0, 5, 5, 0, 0.0079365079365079395, 0.003968253968253968, false},  // fisher.test(matrix(c(0,5,5,0), 2, byrow=TRUE))$p.value; alternative="less"
        {10, 2, 3, 15, 0.00053672411914343593, 0.00046518094336290585, false},  // fisher.test(matrix(c(10,2,3,15), 2, byrow=TRUE))$p.value; alternative="greater"
        {12, 5, 7, 30, 0.00047492273163819097, 0.00037869273300059102, true},  // fisher.test(matrix(c(12,5,7,30), 2, byrow=TRUE))$p.value; alternative="greater"
        {0, 10, 0, 10, 1, 1, false},  // fisher.test(matrix(c(0,10,0,10), 2, byrow=TRUE))$p.value; alternative="less"
        {3, 40, 25, 10, 2.0322770125546312e-09, 1.9081942974214745e-09, true},  // fisher.test(matrix(c(3,40,25,10), 2, byrow=TRUE))$p.value; alternative="less"
        {1, 100, 10, 20, 9.7370513063030058e-07, 9.7370513063029889e-07, false},  // fisher.test(matrix(c(1,100,10,20), 2, byrow=TRUE))$p.value; alternative="less"
        {45, 60, 80, 50, 0.0056802149664235881, 0.0032001769796861047, true},  // fisher.test(matrix(c(45,60,80,50), 2, byrow=TRUE))$p.value; alternative="less"
        {200, 150, 180, 220, 0.00098864139579894349, 0.00057929728702327331, true},  // fisher.test(matrix(c(200,150,180,220), 2, byrow=TRUE))$p.value; alternative="greater"
        {1000, 1100, 1050, 980, 0.0089268340210446068, 0.0045669475079652012, true},  // fisher.test(matrix(c(1000,1100,1050,980), 2, byrow=TRUE))$p.value; alternative="less"
        {7, 0, 0, 7, 0.00058275058275058362, 0.00029137529137529148, false},  // fisher.test(matrix(c(7,0,0,7), 2, byrow=TRUE))$p.value; alternative="greater"
        // Tables whose far side holds tables exactly as likely as the observed one: they count.
        {1, 3, 3, 1, 0.48571428571428582, 0.24285714285714291, false},  // fisher.test(matrix(c(1,3,3,1), 2, byrow=TRUE))$p.value; alternative="less"
        {2, 5, 5, 2, 0.28613053613053607, 0.14306526806526795, false},  // fisher.test(matrix(c(2,5,5,2), 2, byrow=TRUE))$p.value; alternative="less"
        {6, 2, 2, 6, 0.13193473193473204, 0.065967365967366035, false},  // fisher.test(matrix(c(6,2,2,6), 2, byrow=TRUE))$p.value; alternative="greater"
        {0, 3, 3, 0, 0.10000000000000003, 0.050000000000000024, false},  // fisher.test(matrix(c(0,3,3,0), 2, byrow=TRUE))$p.value; alternative="less"
        {5, 10, 10, 5, 0.14311097805070672, 0.0715554890253534, true},  // fisher.test(matrix(c(5,10,10,5), 2, byrow=TRUE))$p.value; alternative="less"
        {1, 4, 5, 2, 0.24242424242424224, 0.12121212121212109, false},  // fisher.test(matrix(c(1,4,5,2), 2, byrow=TRUE))$p.value; alternative="less"
        {0, 6, 8, 2, 0.0069930069930069913, 0.0034965034965034969, false},  // fisher.test(matrix(c(0,6,8,2), 2, byrow=TRUE))$p.value; alternative="less"
        {2, 7, 8, 3, 0.069778518694927336, 0.034889259347463696, false},  // fisher.test(matrix(c(2,7,8,3), 2, byrow=TRUE))$p.value; alternative="less"
        // Large tables, whose far tails begin thousands of tables below any term that counts.
        {5000, 4800, 5100, 5200, 0.03311060463, 0.01699497108, true},  // fisher.test(matrix(c(5000,4800,5100,5200), 2, byrow=TRUE))$p.value; alternative="greater"
        {20, 180000, 40, 179000, 0.009664988911, 0.006354168659, true},  // fisher.test(matrix(c(20,180000,40,179000), 2, byrow=TRUE))$p.value; alternative="less"
    };
    for (const Case& c : cases) {
        const FisherExactResult r = FisherExact2x2(c.a, c.b, c.c, c.d);
        const auto within = [&](double actual, double expected) {
            if (!c.tailCut) return std::fabs(actual - expected) <= 1e-9 * expected + 1e-15;
            return std::fabs(actual - expected) <= std::min(1e-4, 0.02 * expected) && actual <= expected;
        };
        EXPECT_TRUE(within(r.twoTailed, c.twoTailed))
            << c.a << " " << c.b << " " << c.c << " " << c.d << ": two-tailed " << r.twoTailed << " vs " << c.twoTailed;
        EXPECT_TRUE(within(r.oneTailed, c.oneTailed))
            << c.a << " " << c.b << " " << c.c << " " << c.d << ": one-tailed " << r.oneTailed << " vs " << c.oneTailed;
    }
}

TEST(ExactTests, FisherExactIsSymmetricInTheTablesLayout) {
    const FisherExactResult r = FisherExact2x2(1, 9, 11, 3);
    for (const FisherExactResult& other : {FisherExact2x2(9, 1, 3, 11), FisherExact2x2(11, 3, 1, 9), FisherExact2x2(1, 11, 9, 3)}) {
        EXPECT_NEAR(other.twoTailed, r.twoTailed, 1e-15);
        EXPECT_NEAR(other.oneTailed, r.oneTailed, 1e-15);
    }
}

TEST(ExactTests, SignTest) {
    Kernel().SigMark = "**";
    SignTestResult r = SignTest(1, 1);
    EXPECT_EQ(r.z, 0.0);
    EXPECT_EQ(r.p, 1.0);
    EXPECT_EQ(r.pText, " (p = 1.0)");
    EXPECT_EQ(r.mark, "");
    EXPECT_EQ(Kernel().SigMark, "");
    EXPECT_EQ(Kernel().SignTestP, 1.0);

    r = SignTest(8, 10);
    EXPECT_NEAR(r.z, 1.5811388300841895, 1e-15);  // 5/sqrt(10)
    EXPECT_DOUBLE_EQ(r.p, 0.109375);              // binom.test(8, 10)$p.value
    EXPECT_EQ(r.mark, "");
    EXPECT_EQ(Kernel().SignTestP, r.p);
    r = SignTest(2, 10);
    EXPECT_NEAR(r.z, -1.5811388300841895, 1e-15);
    EXPECT_DOUBLE_EQ(r.p, 0.109375);

    r = SignTest(30, 40);
    EXPECT_NEAR(r.p, 0.0022214337732293673, 1e-15);  // binom.test(30, 40)$p.value
    EXPECT_EQ(r.mark, "**");
    EXPECT_EQ(r.pText, "**");
    EXPECT_EQ(SignTest(5, 10).p, 1.0);               // binom.test(5, 10)$p.value

    // Beyond 50 cases the continuity-corrected normal deviate.
    r = SignTest(40, 60);
    EXPECT_NEAR(r.z, 19.0 / std::sqrt(60.0), 1e-15);
    EXPECT_NEAR(r.p, 0.014171388254012336, 5e-7);  // 2*pnorm(-(2*40-60-1)/sqrt(60))
    EXPECT_EQ(r.mark, "*");

    r = SignTest(3, 60);  // p far below .001: the mark is cut to two characters
    EXPECT_EQ(r.mark, "**");
    EXPECT_EQ(r.pText, "***");
}

TEST(ExactTests, ExactSignedRankPMatchesPsignrank) {
    struct Case {
        int n;
        double x, expected;
    };
    const Case cases[] = {
        {2, 0, 0.5},  // min(1, 2*psignrank(0, 2))
        {2, 1, 1},  // min(1, 2*psignrank(1, 2))
        {3, 0, 0.25000000000000006},  // min(1, 2*psignrank(0, 3))
        {3, 1, 0.50000000000000011},  // min(1, 2*psignrank(1, 3))
        {3, 2, 0.75000000000000022},  // min(1, 2*psignrank(2, 3))
        {4, 0, 0.125},  // min(1, 2*psignrank(0, 4))
        {4, 1, 0.25},  // min(1, 2*psignrank(1, 4))
        {4, 4, 0.875},  // min(1, 2*psignrank(4, 4))
        {5, 0, 0.0625},  // min(1, 2*psignrank(0, 5))
        {5, 1, 0.125},  // min(1, 2*psignrank(1, 5))
        {5, 2, 0.1875},  // min(1, 2*psignrank(2, 5))
        {5, 6, 0.8125},  // min(1, 2*psignrank(6, 5))
        {6, 0, 0.031250000000000014},  // min(1, 2*psignrank(0, 6))
        {6, 1, 0.062500000000000028},  // min(1, 2*psignrank(1, 6))
        {6, 3, 0.15625000000000006},  // min(1, 2*psignrank(3, 6))
        {6, 4, 0.21875000000000008},  // min(1, 2*psignrank(4, 6))
        {6, 9, 0.84375000000000022},  // min(1, 2*psignrank(9, 6))
        {7, 0, 0.015625000000000003},  // min(1, 2*psignrank(0, 7))
        {7, 1, 0.031250000000000007},  // min(1, 2*psignrank(1, 7))
        {7, 4, 0.10937500000000003},  // min(1, 2*psignrank(4, 7))
        {7, 6, 0.21875000000000006},  // min(1, 2*psignrank(6, 7))
        {7, 13, 0.93750000000000011},  // min(1, 2*psignrank(13, 7))
        {8, 0, 0.0078125000000000017},  // min(1, 2*psignrank(0, 8))
        {8, 1, 0.015625000000000003},  // min(1, 2*psignrank(1, 8))
        {8, 6, 0.10937500000000003},  // min(1, 2*psignrank(6, 8))
        {8, 8, 0.19531250000000006},  // min(1, 2*psignrank(8, 8))
        {8, 17, 0.94531250000000011},  // min(1, 2*psignrank(17, 8))
        {9, 0, 0.00390625},  // min(1, 2*psignrank(0, 9))
        {9, 1, 0.0078125},  // min(1, 2*psignrank(1, 9))
        {9, 7, 0.07421875},  // min(1, 2*psignrank(7, 9))
        {9, 10, 0.1640625},  // min(1, 2*psignrank(10, 9))
        {9, 21, 0.91015625},  // min(1, 2*psignrank(21, 9))
        {10, 0, 0.001953125},  // min(1, 2*psignrank(0, 10))
        {10, 1, 0.00390625},  // min(1, 2*psignrank(1, 10))
        {10, 9, 0.064453125},  // min(1, 2*psignrank(9, 10))
        {10, 12, 0.130859375},  // min(1, 2*psignrank(12, 10))
        {10, 26, 0.921875},  // min(1, 2*psignrank(26, 10))
        {11, 0, 0.00097656249999999989},  // min(1, 2*psignrank(0, 11))
        {11, 1, 0.0019531249999999998},  // min(1, 2*psignrank(1, 11))
        {11, 11, 0.053710937499999993},  // min(1, 2*psignrank(11, 11))
        {11, 15, 0.12304687499999999},  // min(1, 2*psignrank(15, 11))
        {11, 32, 0.96582031249999989},  // min(1, 2*psignrank(32, 11))
        {12, 0, 0.00048828125000000033},  // min(1, 2*psignrank(0, 12))
        {12, 1, 0.00097656250000000065},  // min(1, 2*psignrank(1, 12))
        {12, 13, 0.042480468750000028},  // min(1, 2*psignrank(13, 12))
        {12, 18, 0.10986328125000008},  // min(1, 2*psignrank(18, 12))
        {12, 38, 0.96972656250000022},  // min(1, 2*psignrank(38, 12))
        {13, 0, 0.00024414062500000016},  // min(1, 2*psignrank(0, 13))
        {13, 1, 0.00048828125000000033},  // min(1, 2*psignrank(1, 13))
        {13, 15, 0.032714843750000021},  // min(1, 2*psignrank(15, 13))
        {13, 21, 0.094238281250000083},  // min(1, 2*psignrank(21, 13))
        {13, 44, 0.94604492187500022},  // min(1, 2*psignrank(44, 13))
        {14, 0, 0.00012207031250000005},  // min(1, 2*psignrank(0, 14))
        {14, 1, 0.00024414062500000011},  // min(1, 2*psignrank(1, 14))
        {14, 17, 0.024536132812500007},  // min(1, 2*psignrank(17, 14))
        {14, 25, 0.090576171875000014},  // min(1, 2*psignrank(25, 14))
        {14, 51, 0.95153808593750011},  // min(1, 2*psignrank(51, 14))
        {15, 0, 6.1035156250000027e-05},  // min(1, 2*psignrank(0, 15))
        {15, 1, 0.00012207031250000005},  // min(1, 2*psignrank(1, 15))
        {15, 20, 0.021545410156250007},  // min(1, 2*psignrank(20, 15))
        {15, 29, 0.083251953125000014},  // min(1, 2*psignrank(29, 15))
        {15, 59, 0.97796630859375011},  // min(1, 2*psignrank(59, 15))
        {16, 0, 3.0517578125000014e-05},  // min(1, 2*psignrank(0, 16))
        {16, 1, 6.1035156250000027e-05},  // min(1, 2*psignrank(1, 16))
        {16, 22, 0.015502929687500003},  // min(1, 2*psignrank(22, 16))
        {16, 33, 0.073913574218750014},  // min(1, 2*psignrank(33, 16))
        {16, 67, 0.97994995117187511},  // min(1, 2*psignrank(67, 16))
        {17, 0, 1.5258789062500003e-05},  // min(1, 2*psignrank(0, 17))
        {17, 1, 3.0517578125000007e-05},  // min(1, 2*psignrank(1, 17))
        {17, 25, 0.012863159179687502},  // min(1, 2*psignrank(25, 17))
        {17, 37, 0.063827514648437514},  // min(1, 2*psignrank(37, 17))
        {17, 75, 0.96322631835937511},  // min(1, 2*psignrank(75, 17))
        {18, 0, 7.6293945312500017e-06},  // min(1, 2*psignrank(0, 18))
        {18, 1, 1.5258789062500003e-05},  // min(1, 2*psignrank(1, 18))
        {18, 28, 0.010406494140625002},  // min(1, 2*psignrank(28, 18))
        {18, 41, 0.053855895996093757},  // min(1, 2*psignrank(41, 18))
        {18, 84, 0.96611785888671886},  // min(1, 2*psignrank(84, 18))
        {19, 0, 3.814697265625e-06},  // min(1, 2*psignrank(0, 19))
        {19, 1, 7.62939453125e-06},  // min(1, 2*psignrank(1, 19))
        {19, 31, 0.00823211669921875},  // min(1, 2*psignrank(31, 19))
        {19, 46, 0.049365997314453125},  // min(1, 2*psignrank(46, 19))
        {19, 94, 0.98432159423828125},  // min(1, 2*psignrank(94, 19))
        {20, 0, 1.9073486328125e-06},  // min(1, 2*psignrank(0, 20))
        {20, 1, 3.814697265625e-06},  // min(1, 2*psignrank(1, 20))
        {20, 35, 0.0072956085205078125},  // min(1, 2*psignrank(35, 20))
        {20, 51, 0.044054031372070312},  // min(1, 2*psignrank(51, 20))
        {20, 104, 0.98543548583984375},  // min(1, 2*psignrank(104, 20))
    };
    for (const Case& c : cases) {
        std::vector<double> ranks(static_cast<std::size_t>(c.n));
        std::iota(ranks.begin(), ranks.end(), 1.0);
        EXPECT_NEAR(ExactSignedRankP(ranks, c.x), c.expected, 1e-15) << "n = " << c.n << " x = " << c.x;
    }
}

TEST(ExactTests, ExactSignedRankPCountsPatternsAtMostX) {
    const std::vector<double> values = {1, 2, 3};
    EXPECT_DOUBLE_EQ(ExactSignedRankP(values, 0.0), 0.25);  // only the empty pattern
    EXPECT_DOUBLE_EQ(ExactSignedRankP(values, 6.0), 1.0);   // all eight, capped
    EXPECT_DOUBLE_EQ(ExactSignedRankP(values, -1.0), 0.0);
    // Tied (mid-)ranks are summed as given.
    const std::vector<double> tied = {1.5, 1.5, 3};
    EXPECT_DOUBLE_EQ(ExactSignedRankP(tied, 1.5), 0.75);  // {}, {1.5}, {1.5}: 2*3/8
    EXPECT_THROW(ExactSignedRankP(std::vector<double>(21, 1.0), 3.0), std::invalid_argument);
    EXPECT_THROW(ExactSignedRankP(std::vector<double>{1.0}, 3.0), std::invalid_argument);
}

TEST(ExactTests, KolmogorovProbFollowsTheLimitingDistribution) {
    // 1 - .Call(stats:::C_pKS2, lambda, 1e-12): the full series in R.
    const struct {
        double lambda, expected;
    } cases[] = {
        {0.5, 0.96394524366487511},    {0.8, 0.54414241157419796},    {1.0, 0.26999967167735450},
        {1.36, 0.049485876755377856},  {2.0, 0.00067092525577971962}, {3.0, 3.0459959443618345e-08},
    };
    for (const auto& c : cases) EXPECT_NEAR(KolmogorovProb(c.lambda), c.expected, 1e-6) << "lambda = " << c.lambda;
    EXPECT_NEAR(KolmogorovProb(1.36), 0.049, 0.001);
    EXPECT_EQ(Kernel().SigMark, "*");
    // Below 0.37 the tail is taken as 1 (R: 0.99917 at 0.37), beyond 3.1 as 0.
    EXPECT_EQ(KolmogorovProb(0.3), 1.0);
    EXPECT_EQ(Kernel().SigMark, "");
    EXPECT_EQ(KolmogorovProb(3.5), 0.0);
    EXPECT_EQ(Kernel().SigMark, "***");
}

TEST(ExactTests, GayenTermsMatchTheSeriesInR) {
    // gayen <- function(n, t) { x <- 1/(t^2/(n-1)+1); h <- (n-1)/2; I <- function(a,b) pbeta(x,a,b); g <- (n-1)/24; gp <- g/n
    //   A <- 2*n^2+5*n+8; B <- (A+4)*gp
    //   c(I(h,.5)/2, ((n-.5)*I(h,1)-(n-1)*I(h+1,1))/(3*sqrt(2*pi*n)), g*I(h,.5)-2*(n+2)*gp*I(h+1,.5)+(n+4)*gp*I(h+2,.5),
    //     ((n-1)*(2*n+5)/72)*I(h,.5) - A*gp*I(h+1,.5) + B*I(h+2,.5) - (B/3)*I(h+3,.5)) }
    struct Case {
        double n, t;
        GayenTerms expected;
    };
    const Case cases[] = {
        {5, 1.2, {0.14817569665617675, 0.050121371317220054, -0.001789670683959875, 0.0031065449634909426}},  // gayen(5, 1.2)
        {12, 2.3, {0.021015963334351854, 0.018034895985765215, 0.0011969717459801073, 0.0079987101244832631}},  // gayen(12, 2.3)
        {30, 0.4, {0.34604386358885875, 0.014775629142572808, -0.0011017403266561088, -0.00074988719751800659}},  // gayen(30, 0.4)
        {80, 3.1, {0.0013408542167888395, 0.0014469258367190182, 7.8532406810964336e-05, 0.00077920937574676996}},  // gayen(80, 3.1)
    };
    // The large coefficients of the last two terms magnify the incomplete beta's 3e-7 error.
    for (const Case& c : cases) {
        const GayenTerms terms = TSeriesTerms(static_cast<int>(c.n), c.t);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(terms[k], c.expected[k], 1e-7) << "n = " << c.n << " t = " << c.t << " term " << k;
    }
    // The first term is the one-tailed p of t.
    EXPECT_NEAR(TSeriesTerms(12, 2.3)[0], 0.021015963334351864, 1e-9);  // pt(-2.3, 11)
}

}  // namespace
}  // namespace tesmora::stats
