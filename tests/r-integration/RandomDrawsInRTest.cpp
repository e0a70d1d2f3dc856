// These tests run the installed R on draws of the random-variable tool and on lambda.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "stats/RandomDraws.hpp"

namespace tesmora::stats {
namespace {

using test::Lines;
using test::RRunProgram;

// The number of draws written per rule, and also the sample size of the moment check in the counts
// test.
constexpr int kDraws = 100000;

// Writes each draw on its own line. An ASSERT failure here ends only this helper, so the calling
// test goes on running.
void WriteDraws(const std::filesystem::path& file, const std::function<double()>& draw) {
    Lines lines;
    lines.reserve(kDraws);
    char text[40];
    for (int i = 0; i < kDraws; ++i) {
        // Seventeen significant digits let R's scan read back the same double that was drawn.
        std::snprintf(text, sizeof text, "%.17g", draw());
        lines.emplace_back(text);
    }
    ASSERT_TRUE(io::WriteTextFile(file, lines));
}

// Each rule's draws go through a Kolmogorov-Smirnov test against the named R distribution. A rule
// passes when its p-value exceeds 0.001.
TEST(RandomDrawsInR, EveryContinuousRuleFollowsItsDistribution) {
    RRunProgram p;
    // The seed is fixed, so the draws repeat from run to run. All checks share this one source in
    // list order, so each rule's draws depend on those drawn before it.
    UniformSource u(20261212);
    // name, draw, the R distribution function the draws are tested against
    const std::vector<std::tuple<std::string, std::function<double()>, std::string>> checks = {
        {"normal", [&] { return RandomNormal(u, 1, 0); }, "\"pnorm\""},
        {"uniform", [&] { return u.Next(); }, "\"punif\""},
        {"t1", [&] { return RandomStudentT(u, 1); }, "\"pt\", df = 1"},
        {"t5", [&] { return RandomStudentT(u, 5); }, "\"pt\", df = 5"},
        {"f1_10", [&] { return RandomFisherF(u, 1, 10); }, "\"pf\", df1 = 1, df2 = 10"},
        {"chisq1", [&] { return RandomChiSquare(u, 1); }, "\"pchisq\", df = 1"},
        {"chisq60", [&] { return RandomChiSquare(u, 60); }, "\"pchisq\", df = 60"},
        // Above 60 degrees of freedom the rules are the normal approximations themselves.
        {"t61", [&] { return RandomStudentT(u, 61); }, "\"pnorm\""},
        {"chisq61", [&] { return std::sqrt(2 * RandomChiSquare(u, 61)) - std::sqrt(121.0); }, "\"pnorm\""},
    };
    // The script collects one "name p" line per check into oo1.txt, and the map below is looked up
    // by these names.
    Lines script = {"out <- character(0)"};
    for (const auto& [name, draw, distribution] : checks) {
        WriteDraws(p.WorkFolder() / (name + ".txt"), draw);
        script.push_back("x <- scan(\"" + name + ".txt\", quiet = TRUE)");
        script.push_back("out <- c(out, sprintf(\"" + name + " %.6g\", ks.test(x, " + distribution + ")$p.value))");
    }
    script.push_back("writeLines(out, \"oo1.txt\")");
    const std::map<std::string, double> pValues = p.RunForFigures(script);
    for (const auto& [name, draw, distribution] : checks) {
        // A missing figure is reported without stopping the checks of the other rules.
        if (!pValues.contains(name)) {
            ADD_FAILURE() << "expected pValues.contains(name)" << "; " << name;
            continue;
        }
        EXPECT_GT(pValues.at(name), 0.001) << name;
    }
}

TEST(RandomDrawsInR, CountsFollowTheirPointProbabilities) {
    RRunProgram p;
    UniformSource u(77);
    // With n = 200 and p = 0.01 the mean is 2. Counts from 8 on are pooled into one tail cell, so
    // the chi-square test has 9 cells. The Poisson with mean 3 pools from 10 on and has 11 cells.
    const BinomialDraw binomial(200, 0.01);
    const CountInversion poisson = CountInversion::Poisson(3);
    WriteDraws(p.WorkFolder() / "binomial.txt", [&] { return static_cast<double>(binomial.Draw(u)); });
    WriteDraws(p.WorkFolder() / "poisson.txt", [&] { return static_cast<double>(poisson.Draw(u)); });
    // The counts 0..top - 1 and the tail from top on, against dbinom / dpois.
    const Lines script = {
        "counted <- function(x, top) tabulate(pmin(x, top) + 1, top + 1)",
        "b <- scan(\"binomial.txt\", quiet = TRUE)",
        "pb <- c(dbinom(0:7, 200, 0.01), pbinom(7, 200, 0.01, lower.tail = FALSE))",
        "s <- scan(\"poisson.txt\", quiet = TRUE)",
        "ps <- c(dpois(0:9, 3), ppois(9, 3, lower.tail = FALSE))",
        "writeLines(c(sprintf(\"binomial %.6g\", chisq.test(counted(b, 8), p = pb)$p.value),",
        "             sprintf(\"poisson %.6g\", chisq.test(counted(s, 10), p = ps)$p.value)), \"oo1.txt\")",
    };
    const std::map<std::string, double> pValues = p.RunForFigures(script);
    // Exactly the two figures written by the script must come back.
    ASSERT_EQ(pValues.size(), 2u);
    for (const auto& [name, value] : pValues) EXPECT_GT(value, 0.001) << name;

    // n = 200, p = 0.5 is drawn by the normal approximation: mean 100, variance 50 (+ 1/12 of
    // the rounding); standard errors sqrt(50 / 1e5) = 0.022 and about 0.22.
    const BinomialDraw approximated(200, 0.5);
    // The running sum and sum of squares give the sample mean and the variance, as E[k^2] -
    // mean^2.
    double sum = 0, squares = 0;
    for (int i = 0; i < kDraws; ++i) {
        const double k = static_cast<double>(approximated.Draw(u));
        sum += k;
        squares += k * k;
    }
    const double mean = sum / kDraws;
    // A tolerance of 0.1 is about 4.5 standard errors of 0.022.
    EXPECT_NEAR(mean, 100, 0.1);
    // A tolerance of 1.0 is about 4.5 standard errors of 0.22 around 50 plus the rounding's 1/12.
    EXPECT_NEAR(squares / kDraws - mean * mean, 50 + 1.0 / 12, 1.0);
}

// In each table row, r[1] and r[2] are the target skewness and kurtosis, and r[3] to r[6] enter
// the quantile function Q. The script integrates Q's moments over both halves, and each row must
// give mean 0, variance 1 and its two targets.
TEST(RandomDrawsInR, EveryRowOfTheLambdaTableHasItsSkewnessAndKurtosis) {
    RRunProgram p;
    const std::filesystem::path table = std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab" / "lambda.txt";
    // The table must exist and also parse with the program's own reader before R checks it.
    ASSERT_TRUE(std::filesystem::exists(table));
    const std::optional<std::vector<LambdaRow>> rows = ReadLambdaTable(table);
    ASSERT_TRUE(rows);
    // The table is copied into the work folder, where the script reads it by its bare name.
    std::filesystem::copy_file(table, p.WorkFolder() / "lambda.txt");
    // u = w^4 near 0 and 1 - u = w^4 near 1, so that the ends where Q grows without bound
    // integrate.
    const Lines script = {
        "t <- read.table(\"lambda.txt\")",
        "worst <- 0",
        "for (i in seq_len(nrow(t))) {",
        "  r <- as.numeric(t[i, ])",
        "  below <- function(w) r[3] + (w^(4 * r[5]) - (1 - w^4)^r[6]) / r[4]",
        "  above <- function(w) r[3] + ((1 - w^4)^r[5] - w^(4 * r[6])) / r[4]",
        "  m <- function(k, c = 0) {",
        "    part <- function(q) integrate(function(w) (q(w) - c)^k * 4 * w^3, 0, 0.5^0.25,",
        "                                  rel.tol = 1e-11, subdivisions = 5000L)$value",
        "    part(below) + part(above)",
        "  }",
        "  mu <- m(1); v <- m(2, mu)",
        "  worst <- max(worst, abs(m(3, mu) / v^1.5 - r[1]), abs(m(4, mu) / v^2 - r[2]), abs(mu), abs(v - 1))",
        "}",
        "writeLines(c(sprintf(\"rows %d\", nrow(t)), sprintf(\"worst %.6g\", worst)), \"oo1.txt\")",
    };
    const std::map<std::string, double> result = p.RunForFigures(script);
    EXPECT_EQ(result.at("rows"), 72);
    // "worst" is the largest deviation over every row and all four moment checks.
    EXPECT_LT(result.at("worst"), 1e-3);
}

}  // namespace
}  // namespace tesmora::stats
