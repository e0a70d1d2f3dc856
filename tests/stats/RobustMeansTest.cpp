#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats/KernelState.hpp"
#include "support/StrdSets.hpp"
#include "stats/RobustMeans.hpp"

namespace tesmora::stats {
namespace {

using test::Digits;
using test::LoadNist;
using test::NistSet;

struct Summaries {
    std::vector<double> means, sds;
    std::vector<std::int32_t> counts;
};

// Group means and standard deviations, summed in extended precision about an origin.
Summaries Summarise(const std::vector<std::vector<std::string>>& groups, long double origin = 0.0L) {
    Summaries s;
    for (const auto& texts : groups) {
        std::vector<long double> x;
        for (const std::string& t : texts) x.push_back(std::strtold(t.c_str(), nullptr) - origin);
        long double sum = 0.0L;
        for (long double v : x) sum += v;
        const long double mean = sum / static_cast<long double>(x.size());
        long double squares = 0.0L;
        for (long double v : x) squares += (v - mean) * (v - mean);
        s.means.push_back(static_cast<double>(mean));
        s.sds.push_back(x.size() > 1 ? static_cast<double>(std::sqrt(squares / static_cast<long double>(x.size() - 1))) : 0.0);
        s.counts.push_back(static_cast<std::int32_t>(x.size()));
    }
    return s;
}

Summaries Summarise(const std::vector<std::vector<double>>& groups) {
    std::vector<std::vector<std::string>> texts;
    for (const auto& g : groups) {
        texts.emplace_back();
        for (double v : g) texts.back().push_back(std::to_string(v));
    }
    return Summarise(texts);
}

RobustMeansResult Compare(const Summaries& s) { return RobustMeansTest(s.means, s.sds, s.counts); }

TEST(RobustMeans, NistOneWayAnovaCertifiedValues) {
    const struct {
        const char* name;
        double digits;
        bool aboutFirstResponse;
    } sets[] = {
        {"SiRstv", 9, false}, {"SmLs01", 9, false}, {"SmLs02", 9, false}, {"SmLs03", 9, false},
        {"SmLs04", 9, false}, {"SmLs05", 9, false}, {"SmLs06", 9, false}, {"AtmWtAg", 9, false},
        // A double holds a mean of 1000000000000.4 only to 6e-5, so these summaries are formed
        // about the first response; the file's decimals still limit them to about 7 digits.
        {"SmLs07", 6, true}, {"SmLs08", 6, true}, {"SmLs09", 6, true},
    };
    for (const auto& s : sets) {
        const NistSet set = LoadNist(s.name);
        if (set.groups.empty()) {
            ADD_FAILURE() << "expected !set.groups.empty()" << "; " << s.name;
            continue;
        }
        const long double origin = s.aboutFirstResponse ? std::strtold(set.groups[0][0].c_str(), nullptr) : 0.0L;
        const RobustMeansResult r = Compare(Summarise(set.groups, origin));
        EXPECT_EQ(r.df1, set.betweenDf) << s.name;
        EXPECT_EQ(r.df2, set.withinDf) << s.name;
        EXPECT_GE(Digits(r.ssb, set.betweenSS), s.digits) << s.name << " between SS " << r.ssb;
        EXPECT_GE(Digits(r.ssb / r.df1, set.betweenMS), s.digits) << s.name << " between MS";
        EXPECT_GE(Digits(r.withinMS, set.withinMS), s.digits) << s.name << " within MS " << r.withinMS;
        EXPECT_GE(Digits(r.anovaF, set.f), s.digits) << s.name << " F " << r.anovaF;
    }
}

// Four groups drawn in R: set.seed(7); round(rnorm(n, mean, sd), 2) with
// (n, mean, sd) = (8, 10, 1), (12, 11, 3), (6, 9.5, 0.5), (15, 10.5, 2).
const std::vector<std::vector<double>> kFourGroups = {
    {12.29, 8.80, 9.31, 9.59, 9.03, 9.05, 10.75, 9.88},
    {11.46, 17.57, 12.07, 19.15, 17.84, 11.97, 16.69, 12.40, 8.32, 10.08, 10.99, 13.96},
    {9.92, 9.85, 10.15, 8.81, 10.14, 9.59},
    {12.00, 11.68, 8.53, 9.95, 8.76, 11.94, 10.72, 10.34, 9.66, 9.38, 12.50, 8.29, 10.22, 11.13, 12.94},
};

TEST(RobustMeans, FourGroupsMatchR) {
    const Summaries s = Summarise(kFourGroups);
    const RobustMeansResult r = Compare(s);
    // a <- anova(lm(x ~ f))
    EXPECT_NEAR(r.anovaF, 7.1114698314775762, 1e-12);   // a$`F value`[1]
    EXPECT_NEAR(r.ssb, 99.941911951219652, 1e-11);      // a$`Sum Sq`[1]
    EXPECT_NEAR(r.withinMS, 4.6845408108108062, 1e-12); // a$`Mean Sq`[2]
    EXPECT_EQ(r.df1, 3.0);
    EXPECT_EQ(r.df2, 37.0);
    // w <- oneway.test(x ~ f, var.equal = FALSE)
    EXPECT_NEAR(r.welchW, 5.0575299225357258, 1e-12);   // w$statistic
    EXPECT_NEAR(r.welchDf2, 19.058500457857281, 1e-11); // w$parameter[2]
    // Brown and Forsythe (1974): bf <- function(x, g) { n <- tapply(x, g, length); m <- tapply(x, g, mean)
    //   v <- tapply(x, g, var); N <- sum(n); gm <- sum(n*m)/N; cj <- (1 - n/N)*v
    //   c(sum(n*(m - gm)^2)/sum(cj), sum(cj)^2/sum(cj^2/(n - 1))) }
    EXPECT_NEAR(r.bfF, 8.9331811090526507, 1e-12);      // bf(x, f)[1]
    EXPECT_EQ(r.bfDf2, 18.0);                           // round(bf(x, f)[2]) = round(18.16097)
    // James (1951): U = sum(w*(m - xt)^2), w = n/v, xt = sum(w*m)/sum(w); its second-order
    // critical values at .10 .05 .01 .001 with qchisq in place of the bisection.
    EXPECT_NEAR(r.jamesU, 16.234064658293164, 1e-11);
    const double h[] = {7.7161408777643432, 10.079439104675222, 16.225994215849393, 27.147923790532793};
    for (int level = 1; level <= 4; ++level)
        EXPECT_NEAR(JamesCriticalValue(level, s.sds, s.counts), h[level - 1], 5e-5 * h[level - 1]) << "level " << level;
    // U = 16.234 lies between the .01 and .001 values.
    EXPECT_EQ(r.mark, "**");
    EXPECT_EQ(r.jamesPText, "  (p < 0.01)");
    EXPECT_EQ(Kernel().JamesPText, "  (p < 0.01)");

    const RobustMeansStatsResult lean = RobustMeansStats(s.means, s.sds, s.counts);
    EXPECT_DOUBLE_EQ(lean.anovaF, r.anovaF);
    EXPECT_DOUBLE_EQ(lean.welchW, r.welchW);
    EXPECT_DOUBLE_EQ(lean.welchDf2, r.welchDf2);
    EXPECT_EQ(lean.df1, 3.0);
    EXPECT_EQ(lean.df2, 37.0);
}

TEST(RobustMeans, TwoGroupsGiveWelchsTSquared) {
    const Summaries s = Summarise({kFourGroups[0], kFourGroups[1]});
    const RobustMeansResult r = Compare(s);
    // t2 <- t.test(g1, g2, var.equal = FALSE)
    EXPECT_NEAR(r.welchW, 11.703196322303413, 1e-11);   // t2$statistic^2
    EXPECT_NEAR(r.welchDf2, 14.402973634155449, 1e-11); // t2$parameter, not rounded
}

TEST(RobustMeans, ScaleOfTheDataDoesNotDecideWhatIsConstant) {
    // AtmWtAg's variances are about 2e-10: real spread, not constant groups.
    const NistSet set = LoadNist("AtmWtAg");
    const RobustMeansResult r = Compare(Summarise(set.groups));
    // wa <- oneway.test(V2 ~ factor(V1), data = read.table("AtmWtAg.dat", skip = 60), var.equal = FALSE)
    EXPECT_NEAR(r.welchW, 15.946733567761477, 1e-7);     // wa$statistic (t squared with two groups)
    EXPECT_NEAR(r.welchDf2, 43.251834283112601, 1e-7);   // wa$parameter[2]
    // Two groups of equal size: F* equals F (certified 1.59467335677930E+01).
    EXPECT_NEAR(r.bfF, 15.9467335677930, 1e-9 * 15.95);

    // The same groups in units a million times larger keep every statistic.
    Summaries scaled = Summarise(kFourGroups);
    const RobustMeansResult plain = Compare(scaled);
    for (double& m : scaled.means) m *= 1e6;
    for (double& sd : scaled.sds) sd *= 1e6;
    const RobustMeansResult large = Compare(scaled);
    EXPECT_NEAR(large.anovaF, plain.anovaF, 1e-12 * plain.anovaF);
    EXPECT_NEAR(large.welchW, plain.welchW, 1e-12 * plain.welchW);
    EXPECT_NEAR(large.bfF, plain.bfF, 1e-12 * plain.bfF);
    EXPECT_EQ(large.mark, plain.mark);
}

TEST(RobustMeans, EqualSizesAndVariances) {
    // Three groups of 10 with one standard deviation: Lambda = 3*(2/3)^2/9/8.
    const std::vector<double> means = {1.0, 2.0, 4.0}, sds = {1.5, 1.5, 1.5};
    const std::vector<std::int32_t> counts = {10, 10, 10};
    const RobustMeansResult r = RobustMeansTest(means, sds, counts);
    EXPECT_NEAR(r.welchDf2, 18.0, 1e-12);
    EXPECT_EQ(r.bfDf2, 27.0);
}

TEST(RobustMeans, GroupsOfOneCaseTakeNoPart) {
    const std::vector<double> sds = {0.0, 1.2, 2.0};
    const std::vector<std::int32_t> counts = {1, 5, 5};
    const RobustMeansResult three = RobustMeansTest(std::vector<double>{50.0, 3.0, 5.0}, sds, counts);
    const RobustMeansResult two = RobustMeansTest(std::vector<double>{3.0, 5.0}, std::vector<double>{1.2, 2.0},
                                                  std::vector<std::int32_t>{5, 5});
    EXPECT_EQ(three.df1, 1.0);
    EXPECT_EQ(three.df2, 8.0);
    EXPECT_DOUBLE_EQ(three.anovaF, two.anovaF);
    EXPECT_DOUBLE_EQ(three.welchW, two.welchW);
    EXPECT_DOUBLE_EQ(three.welchDf2, two.welchDf2);
}

TEST(RobustMeans, ConstantGroups) {
    const std::vector<double> sds = {0.0, 0.0, 0.0};
    const std::vector<std::int32_t> counts = {4, 6, 5};
    const RobustMeansResult r = RobustMeansTest(std::vector<double>{2.0, 2.0, 3.0}, sds, counts);
    EXPECT_EQ(r.anovaF, 0.0);
    EXPECT_EQ(r.welchW, 0.0);
    EXPECT_EQ(r.bfF, 0.0);
    EXPECT_EQ(r.jamesU, 0.0);
    EXPECT_EQ(r.withinMS, 0.0);
    EXPECT_EQ(r.mark, "");
    EXPECT_EQ(r.jamesPText, "  (p > 0.10)");
    // The between-groups sum of squares about the grand mean 7/3: 4*(1/3)^2 + 6*(1/3)^2 + 5*(2/3)^2.
    EXPECT_NEAR(r.ssb, 10.0 / 3.0, 1e-12);
}

TEST(RobustMeans, OneConstantGroupAmongThree) {
    Kernel().JamesPText = "  (p < 0.01)";
    const std::vector<double> means = {1.0, 5.0, 9.0}, sds = {1.0, 0.0, 2.0};
    const std::vector<std::int32_t> counts = {8, 8, 8};
    const RobustMeansResult r = RobustMeansTest(means, sds, counts);
    EXPECT_EQ(r.welchW, -1.0);
    EXPECT_EQ(r.jamesU, -1.0);
    EXPECT_EQ(r.mark, "");
    EXPECT_EQ(r.jamesPText, "  (p > 0.10)");
    EXPECT_EQ(Kernel().JamesPText, "  (p > 0.10)");
    EXPECT_GT(r.anovaF, 0.0);
    const RobustMeansStatsResult lean = RobustMeansStats(means, sds, counts);
    EXPECT_EQ(lean.anovaF, 999.0);
    EXPECT_EQ(lean.welchW, 999.0);
}

TEST(RobustMeans, JamesMarkBoundaries) {
    // Two groups: U = (m1 - m2)^2 * w1*w2/(w1 + w2), so the difference of means sets U exactly.
    const std::vector<double> sds = {1.0, 2.0};
    const std::vector<std::int32_t> counts = {12, 9};
    const double w1 = 12.0, w2 = 9.0 / 4.0;
    const double h2 = JamesCriticalValue(2, sds, counts);
    const auto markFor = [&](double u) {
        const double difference = std::sqrt(u * (w1 + w2) / (w1 * w2));
        return RobustMeansTest(std::vector<double>{0.0, difference}, sds, counts);
    };
    EXPECT_EQ(markFor(h2 * (1.0 + 1e-9)).mark, "*");
    EXPECT_EQ(markFor(h2 * (1.0 + 1e-9)).jamesPText, "  (p < 0.05)");
    EXPECT_EQ(markFor(h2 * (1.0 - 1e-9)).mark, "+");
    EXPECT_EQ(markFor(1e-6).mark, "");
    EXPECT_EQ(markFor(1e4).mark, "***");
    EXPECT_EQ(markFor(1e4).jamesPText, "  (p < 0.001)");
}

TEST(RobustMeans, FewerThanTwoUsableGroupsLeaveEveryFigureAtItsStart) {
    Kernel().JamesPText = "  (p < 0.05)";
    const RobustMeansResult r = RobustMeansTest(std::vector<double>{4.0, 7.0}, std::vector<double>{1.0, 0.0},
                                                std::vector<std::int32_t>{6, 1});
    const RobustMeansResult fresh;
    EXPECT_EQ(r.anovaF, fresh.anovaF);
    EXPECT_EQ(r.welchW, fresh.welchW);
    EXPECT_EQ(r.ssb, 0.0);
    EXPECT_EQ(r.df1, 0.0);
    EXPECT_EQ(r.welchDf2, 0.0);
    EXPECT_EQ(r.bfDf2, 0.0);
    EXPECT_EQ(r.mark, "");
    EXPECT_EQ(Kernel().JamesPText, "  (p > 0.10)");
    EXPECT_EQ(RobustMeansStats(std::vector<double>{}, std::vector<double>{}, std::vector<std::int32_t>{}).anovaF, 0.0);
    EXPECT_THROW(RobustMeansTest(std::vector<double>{1.0}, std::vector<double>{1.0, 2.0}, std::vector<std::int32_t>{3, 3}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace tesmora::stats
