#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "relations/BivariateModule.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "support/StrdSets.hpp"

namespace tesmora::relations {
namespace {

using test::CountPrefix;
using test::Has;
using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

constexpr const char* kTitle = "Bivariate correlation, linear regression";
constexpr const char* kHungarianTitle = "Korreláció, lineáris regresszió";

// x, y and z of 15 cases; the R values beside the tests come from
//   x <- c(3.1, 0.2, 5.5, 2.2, 9.1, 4.4, 7.7, 1.3, 6.6, 8.8, 2.5, 4.0, 12.0, 5.1, 3.3)
//   y <- c(2.0, 1.1, 4.9, 3.3, 7.2, 6.1, 9.9, 0.5, 5.4, 8.1, 3.0, 2.2, 30.0, 4.4, 1.9)
//   z <- c(5, 3, 4, 4, 1, 2, 2, 6, 3, 1, 5, 4, 0, 7, 2)
std::vector<TestVariable> Fifteen() {
    return {
        {"x", {"3.1", "0.2", "5.5", "2.2", "9.1", "4.4", "7.7", "1.3", "6.6", "8.8", "2.5", "4.0", "12.0", "5.1", "3.3"}},
        {"y", {"2.0", "1.1", "4.9", "3.3", "7.2", "6.1", "9.9", "0.5", "5.4", "8.1", "3.0", "2.2", "30.0", "4.4", "1.9"}},
        {"z", {"5", "3", "4", "4", "1", "2", "2", "6", "3", "1", "5", "4", "0", "7", "2"}},
    };
}

// Runs code 31 on the lists after `setup` has set the dialog; the report after its title.
Lines RunBivariate(RelationshipTable& t, const Lines& x, const Lines& y = {},
          const std::function<void(RelationshipDialog&)>& setup = {}) {
    t.Activate(CorrelationRegressionCode);
    if (!x.empty()) t.Move(x, t.Dialog.xArrow);
    if (!y.empty()) t.Move(y, t.Dialog.yArrow);
    if (setup) setup(t.Dialog);
    t.Dialog.runButton.Click();
    return t.ReportBody(t.Frame().UiEnglish ? kTitle : kHungarianTitle);
}

void Monotone(RelationshipDialog& d) { SetToggle(d.monotonicToggle, run::SwitchState::On, true); }
void Brief(RelationshipDialog& d) { SetToggle(d.briefOutputToggle, run::SwitchState::On, true); }

// The X and Y short names of the analysed pairs, in report order.
Lines AnalysedPairs(const Lines& lines) {
    Lines pairs;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k].starts_with("X = ") && lines[k + 1].starts_with("Y = "))
            pairs.push_back(lines[k].substr(4, lines[k].find(' ', 4) - 4) + "-" +
                            lines[k + 1].substr(4, lines[k + 1].find(' ', 4) - 4));
    return pairs;
}

TEST(BivariateModule, ListsAndCorrespondenceFormThePairs) {
    {
        RelationshipTable t(Fifteen());
        EXPECT_EQ(AnalysedPairs(RunBivariate(t, {}, {"x", "y", "z"})), (Lines{"x-y", "x-z", "y-z"})) << "the Y list alone";
    }
    {
        RelationshipTable t(Fifteen());
        EXPECT_EQ(AnalysedPairs(RunBivariate(t, {"x", "y"}, {"z"})), (Lines{"x-z", "y-z"})) << "every X with every Y";
    }
    {
        RelationshipTable t({{"a", {"1", "2", "3"}}, {"b", {"3", "1", "2"}}, {"c", {"1", "3", "2"}},
                             {"d", {"2", "2", "1"}}, {"e", {"1", "1", "2"}}});
        const auto pair = [](RelationshipDialog& d) { d.pairLayout.SetChecked(true); };
        EXPECT_EQ(AnalysedPairs(RunBivariate(t, {"a", "b"}, {"c", "d"}, pair)), (Lines{"a-c", "b-d"}));
        const Lines refused = RunBivariate(t, {"a", "b"}, {"c", "d", "e"}, pair);
        EXPECT_TRUE(Has(refused,
                        "Since there are different number of X and Y variables, pairing is impossible, program stops."));
        EXPECT_TRUE(AnalysedPairs(refused).empty());
        EXPECT_EQ(CountPrefix(refused, "Notation:"), 0);
    }
    {
        RelationshipTable t(Fifteen());
        const Lines lines = RunBivariate(t, {"x"});
        EXPECT_TRUE(Has(lines, "Number of dependent variables is less than 2."));
        EXPECT_TRUE(Has(lines, "No analysis will be performed."));
    }
    {
        RelationshipTable t({{"a", {"1"}}, {"b", {"2"}}});
        const Lines lines = RunBivariate(t, {"a", "b"});
        EXPECT_TRUE(Has(lines, "Number of cases read: N = 1"));
        EXPECT_TRUE(Has(lines, "Since N is less than 2, no analysis is performed."));
    }
}

TEST(BivariateModule, EachConditionalGroupHasItsHeaderAndItsPairs) {
    std::vector<TestVariable> variables = Fifteen();
    variables.push_back({"g", {"1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2", "2"}});
    RelationshipTable t(variables);
    t.Activate(CorrelationRegressionCode);
    t.Move({"g"}, t.Dialog.conditionArrow);
    const Lines lines = RunBivariate(t, {"x", "y"});
    EXPECT_TRUE(Has(lines, "GROUP INDEX: 1.  GROUP NAME: 1"));
    EXPECT_TRUE(Has(lines, "Number of cases in this group:    7"));
    EXPECT_TRUE(Has(lines, "GROUP INDEX: 2.  GROUP NAME: 2"));
    EXPECT_TRUE(Has(lines, "Number of cases in this group:    8"));
    EXPECT_EQ(CountPrefix(lines, "Notation:"), 2);
    // cor.test(x[1:7], y[1:7]): 0.87700, p 0.00953; cor.test(x[8:15], y[8:15]): 0.87957, p 0.00398
    EXPECT_EQ(CountPrefix(lines, "  r = \t 0.877**\tp = 0.0095\t"), 1);
    EXPECT_EQ(CountPrefix(lines, "  r = \t 0.880**\tp = 0.0040\t"), 1);
}

TEST(BivariateModule, CoefficientLinesEqualR) {
    // The same 15 pairs, once as all values of both variables and once with a 16th case that
    // only x has (the measures are then made for the pair alone).
    for (const bool extraCase : {false, true}) {
        std::vector<TestVariable> variables = Fifteen();
        if (extraCase) {
            for (TestVariable& v : variables) v.Cells.push_back(v.Name == "x" ? "1.7" : "");
        }
        RelationshipTable t(variables);
        const Lines lines = RunBivariate(t, {"x"}, {"z"}, Monotone);
        SCOPED_TRACE(extraCase);
        // ct <- cor.test(x, z): r -0.665557, p 0.006766, conf.int -0.878354 -0.232596
        EXPECT_TRUE(Has(lines, "  r = \t-0.666**\tp = 0.0068\t  C95 = (-0.878; -0.233)"));
        // Wilcox's percentage bend with beta = 0.1, from its formulas:
        //   pbos <- function(x) { om <- sort(abs(x - median(x)))[floor(0.9 * length(x))]
        //     psi <- (x - median(x)) / om; i1 <- sum(psi < -1); i2 <- sum(psi > 1)
        //     c(om = om, phi = (sum(x[abs(psi) <= 1]) + om * (i2 - i1)) / (length(x) - i1 - i2)) }
        //   a <- pmin(pmax((x - px[["phi"]]) / px[["om"]], -1), 1), b likewise for z
        //   r <- sum(a * b) / sqrt(sum(a^2) * sum(b^2)); 2 * pt(-abs(r * sqrt(13 / (1 - r^2))), 13)
        //   -0.677717 and 0.005498; tanh(atanh(r) + c(-1, 1) * 1.96 / sqrt(12)): -0.883321 -0.253431
        EXPECT_TRUE(Has(lines, "  Rpb = \t-0.678**\tp = 0.0055\t  C95 = (-0.883; -0.253)"));
        // kt <- cor.test(x, z, method = "kendall", exact = FALSE): tau-b -0.537853, z -2.706775,
        // p 0.006794; tau-b + c(-1, 1) * 1.96 * abs(tau-b / z): -0.927317 -0.148389
        EXPECT_TRUE(Has(lines, "  tau-b = \t-0.538**\tp ~ 0.0068\t  C95 = (-0.927; -0.148)"));
        // Counted pairs: 21 concordant, 75 discordant of 105: tau (21 - 75)/105 = -0.514286,
        // 2 * pnorm(-abs(tau / sqrt(70 / (9 * 15 * 14)))) = 0.007533; the N = 15 row of the tau table
        // gives the mark (0.514 >= 0.505) and the interval tau -+ 0.39.
        EXPECT_TRUE(Has(lines, "  tau = \t-0.514**\tp ~ 0.0075\t  C95 = (-0.904; -0.124)\t\t p_pos = 20.0%,  p_neg = 71.4%"));
    }
}

TEST(BivariateModule, IntervalsOfREqualCorTestAtEachLevel) {
    // cor.test(x, y, conf.level = 0.90 / 0.95 / 0.99)$conf.int
    const struct {
        const char* Level;
        const char* Interval;
    } cases[] = {{"90", "(0.584; 0.924)"}, {"95", "(0.521; 0.937)"}, {"99", "(0.380; 0.955)"}};
    for (const auto& c : cases) {
        RelationshipTable t(Fifteen());
        const Lines lines = RunBivariate(t, {"x", "y"}, {}, [&](RelationshipDialog& d) { d.confidence.Text = c.Level; });
        // r 0.815751, p 0.000209
        EXPECT_TRUE(Has(lines, std::string("  r = \t 0.816***\tp = 0.0002\t  C") + c.Level + " = " + c.Interval))
            << c.Level;
        EXPECT_TRUE(Has(lines, std::string("CORRELATION measures between X and Y, and corresponding ") + c.Level +
                                   "% confidence limits for the theoretical values:"));
    }
}

TEST(BivariateModule, SmallAndConstantPairs) {
    RelationshipTable t({{"a", {"1", "2", "3", "4", "5"}},
                         {"b", {"2", "1", "", "", ""}},
                         {"c", {"1", "3", "2", "x", ""}},
                         {"k", {"4", "4", "4", "4", "4"}}});
    const Lines lines = RunBivariate(t, {"a"}, {"b", "c", "k"});
    // a-b: N = 2; a-c: N = 3 (the text cell drops case 4 from this pair only); a-k: N = 5, Y constant.
    EXPECT_TRUE(Has(lines, "Number of acceptable values for both X and Y:  N = 2"));
    EXPECT_TRUE(Has(lines, "Number of acceptable values is too small."));
    EXPECT_TRUE(Has(lines, "No analysis will be made for this pair of variables."));
    EXPECT_TRUE(Has(lines, "Number of acceptable values for both X and Y:  N = 3"));
    // Three pairs: Fisher's z has no finite standard error, every interval is the whole range;
    // cor.test(c(1, 2, 3), c(1, 3, 2)): r 0.5, p 0.666667.
    EXPECT_TRUE(Has(lines, "  r = \t 0.500\tp = 0.6667\t  C95 = (-1.000; 1.000)"));
    EXPECT_EQ(CountPrefix(lines, "  Rpb = "), 1) << "Rpb is formed from three pairs";
    EXPECT_TRUE(Has(lines, "Number of acceptable values for both X and Y:  N = 5"));
    EXPECT_TRUE(Has(lines, "The SD of variable Y is 0."));
    EXPECT_FALSE(Has(lines, "The SD of variable X is 0."));
    EXPECT_TRUE(Has(lines, "Accordingly, for this pair of variables all correlations are zero."));
    EXPECT_EQ(CountPrefix(lines, "  r = "), 1);

    const Lines hungarian = [] {
        RelationshipTable h({{"a", {"1", "2"}}, {"b", {"2", "1"}}}, false);
        return RunBivariate(h, {"a", "b"});
    }();
    EXPECT_TRUE(Has(hungarian, "Az érvényes esetek száma túl kicsi, ezért erre a változópárra nem végzünk elemzést."));
}

TEST(BivariateModule, OnlyAVariableWithoutSpreadBesideItsMeanHasAnSdOf0) {
    // Y is constant, so the pair has no correlations. X of a small unit (variance 2.5e-10) has
    // spread like any other: only Y's line.
    const auto run = [](const Lines& x) {
        RelationshipTable t({{"a", x}, {"k", {"4", "4", "4", "4", "4"}}});
        return RunBivariate(t, {"a"}, {"k"});
    };
    const Lines tiny = run({"0.00001", "0.00002", "0.00003", "0.00004", "0.00005"});
    EXPECT_FALSE(Has(tiny, "The SD of variable X is 0."));
    EXPECT_TRUE(Has(tiny, "The SD of variable Y is 0."));
    // X of one value in every case: both lines.
    const Lines constant = run({"0.00003", "0.00003", "0.00003", "0.00003", "0.00003"});
    EXPECT_TRUE(Has(constant, "The SD of variable X is 0."));
    EXPECT_TRUE(Has(constant, "The SD of variable Y is 0."));
}

TEST(BivariateModule, AVariableOfSmallSpreadIsCorrelatedByItsStandardDeviation) {
    // x varies at the scale of 1e-5 (variance 2.5e-10), y at the scale of 1e3: r and the lines
    // are those of the data, not of the variance standing in for the SD.
    //   x <- c(1e-5, 2e-5, 3e-5, 4e-5, 5e-5); y <- c(1000, 2100, 2900, 4200, 5000)
    //   cor.test(x, y): r 0.9975096, p 0.000149
    //   f <- lm(y ~ x): 10 + 1.01e8 x, sigma(f)^2 = 17000, sigma(f) = 130.384
    RelationshipTable t({{"x", {"0.00001", "0.00002", "0.00003", "0.00004", "0.00005"}},
                         {"y", {"1000", "2100", "2900", "4200", "5000"}}});
    const Lines lines = RunBivariate(t, {"x"}, {"y"});
    EXPECT_EQ(CountPrefix(lines, "  r = \t 0.998***\tp = 0.0001\t"), 1);
    // The intercept 10 sits on a boundary of the decimals' rule: 10.00 or 9.99999... as 10.000.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.ends_with("\ty = 10.00 + 101000000x") || l.ends_with("\ty = 10.000 + 101000000x");
    }));
    EXPECT_TRUE(Has(lines, "Y: Residual mean square (Error variance): MSerr(Y) = 17000.0, SE(Y) = 130.38 (df = 3)"));
}

TEST(BivariateModule, ThreePairsGiveEveryIntervalTheWholeRange) {
    for (const char* level : {"90", "95", "99"}) {
        RelationshipTable t({{"a", {"1", "2", "3"}}, {"b", {"1", "3", "2"}}});
        const Lines lines =
            RunBivariate(t, {"a", "b"}, {}, [&](RelationshipDialog& d) { d.confidence.Text = level; });
        EXPECT_EQ(CountPrefix(lines, "  r = ") + CountPrefix(lines, "  Rpb = "), 2);
        for (const std::string& line : lines) {
            if (line.starts_with("  r = ") || line.starts_with("  Rpb = ")) {
                EXPECT_NE(line.find(std::string("  C") + level + " = (-1.000; 1.000)"), std::string::npos) << line;
            }
        }
    }
}

TEST(BivariateModule, ATauBOfZeroTakesTheTauRuleForItsPAndInterval) {
    RelationshipTable t({{"a", {"1", "2", "3"}}, {"b", {"1", "2", "1"}}});
    const Lines lines = RunBivariate(t, {"a", "b"}, {}, Monotone);
    // N < 5: p 1 and the critical values 1.1, cut to the range.
    EXPECT_TRUE(Has(lines, "  tau-b = \t 0.000\tp = 1.0000\t  C95 = (-1.000; 1.000)"));
}

TEST(BivariateModule, BriefOutput) {
    RelationshipTable t({{"x", Fifteen()[0].Cells},
                         {"z", Fifteen()[2].Cells},
                         {"few", {"1", "2", "3", "", "", "", "", "", "", "", "", "", "", "", ""}}});
    t.Vars().SetCell(table::VarLongName, 2, "Second variable");
    const Lines lines = RunBivariate(t, {"x"}, {"z", "few"}, Brief);
    EXPECT_TRUE(Has(lines, "X variable = x (var_1_long)"));
    EXPECT_TRUE(Has(lines, "Y variable    \t  n\t    r\t Rpb\t Tau-b\tp_pos\tp_neg\tLong variable name"));
    // The marks keep two characters; values as in CoefficientLinesEqualR.
    EXPECT_TRUE(Has(lines, "z" + std::string(22, ' ') + "\t15\t-0.666**\t-0.678**\t-0.538**\t20.0\t71.4\t Second variable"));
    EXPECT_TRUE(Has(lines, "few" + std::string(18, ' ') + "\t3\t.\t.\t.\t.\t."));
    EXPECT_TRUE(Has(lines, "  Significance:   +: p < 0.10  *: p < 0.05   **: p < 0.01"));
    EXPECT_TRUE(Has(lines, "  Tau-b:  Kendall's tau-b measure of monotonicity"));
    EXPECT_EQ(CountPrefix(lines, "  Tau:  "), 0);
}

TEST(BivariateModule, BriefOutputDropsTheStrongestMarkFromTheLegendInEveryMode) {
    for (const bool pair : {false, true}) {
        RelationshipTable t(Fifteen());
        const Lines lines = RunBivariate(t, pair ? Lines{"x"} : Lines{"x", "y"}, pair ? Lines{"y"} : Lines{},
                                         [&](RelationshipDialog& d) {
            Brief(d);
            d.pairLayout.SetChecked(pair);
        });
        EXPECT_TRUE(Has(lines, "  Significance:   +: p < 0.10  *: p < 0.05   **: p < 0.01")) << pair;
        EXPECT_EQ(CountPrefix(lines, "ANALYZED PAIR OF VARIABLES:"), 1) << "full report outside cross mode";
    }
    RelationshipTable t(Fifteen());
    EXPECT_TRUE(Has(RunBivariate(t, {"x", "y"}), "  Significance:   +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
}

TEST(BivariateModule, RegressionLinesInBothLanguages) {
    // f <- lm(z ~ x): 5.308838 - 0.404124 x, sigma(f)^2 = 2.353824, sigma(f) = 1.534218;
    // g <- lm(x ~ z): 8.633981 - 1.096117 z, sigma(g)^2 = 6.384347, sigma(g) = 2.526726
    for (const bool english : {true, false}) {
        RelationshipTable t(Fifteen(), english);
        const Lines lines = RunBivariate(t, {"x"}, {"z"});
        if (english) {
            EXPECT_TRUE(Has(lines, "\tVariable    \tMean\tVariance\tMin\tMax\tRegression equation"));
            EXPECT_TRUE(Has(lines, "X: Residual mean square (Error variance): MSerr(X) = 6.384, SE(X) = 2.527 (df = 13)"));
            EXPECT_TRUE(Has(lines, "Y: Residual mean square (Error variance): MSerr(Y) = 2.354, SE(Y) = 1.534 (df = 13)"));
        } else {
            EXPECT_TRUE(Has(lines, "\tVáltozó     \tÁtlag\tVar.\tMin.\tMax.\tRegressziós egyenlet"));
            EXPECT_TRUE(Has(lines, "Y: Reziduális variancia (Hibavariancia): Res(Y) = 2.354, SH(Y) = 1.534 (f = 13)"));
            EXPECT_TRUE(Has(lines, " Korrelációk és 95%-os intervallumbecslés az elméleti értékre:"));
            EXPECT_TRUE(Has(lines, "ELEMZENDŐ VÁLTOZÓPÁR:"));
        }
        bool xLine = false;
        bool yLine = false;
        for (const std::string& line : lines) {
            xLine = xLine || (line.starts_with("   X:\tx") && line.ends_with("\tx = 8.634 - 1.096y"));
            yLine = yLine || (line.starts_with("   Y:\tz") && line.ends_with("\ty = 5.309 - 0.404x"));
        }
        EXPECT_TRUE(xLine && yLine) << english;
    }
}

TEST(BivariateModule, AMissingFTableStopsTheRunWithTheKernelsMessage) {
    RelationshipTable t(Fifteen());
    std::filesystem::remove_all(t.f.ProgDir() / "stattab");
    t.Host().ClearMessages();
    const Lines lines = RunBivariate(t, {"x", "y"});
    EXPECT_FALSE(t.Host().Messages().empty());
    EXPECT_EQ(CountPrefix(lines, "  r = "), 0);
}

void Local(RelationshipDialog& d, int k) {
    SetToggle(d.localCorrelationToggle, run::SwitchState::On, true);
    d.localRange.Text = std::to_string(k);
}

// The TAB-separated fields of a line.
Lines Fields(const std::string& line) {
    Lines fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The rows of the local table: the lines after its column line up to the empty line.
std::vector<Lines> LocalRows(const Lines& lines) {
    std::vector<Lines> rows;
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("X-value\t"); });
    if (at == lines.end()) return rows;
    for (++at; at != lines.end() && !at->empty(); ++at) rows.push_back(Fields(*at));
    return rows;
}

TEST(BivariateModule, NearestNeighbourWindowsAndOneRowPerTieRun) {
    // k = -3 makes h 0: an untied x takes its two neighbours, the first of a tie run the run and
    // its left neighbour; the positions tied with their predecessor get no row.
    RelationshipTable t({{"a", {"2", "1", "2", "5", "3", "2"}}, {"b", {"3", "1", "2", "5", "6", "4"}}});
    const Lines lines = RunBivariate(t, {"a", "b"}, {}, [](RelationshipDialog& d) { Local(d, -3); });
    EXPECT_TRUE(Has(lines, "Point-wise slopes (b) and correlations (r) for detecting nonlinear relationship"));
    EXPECT_TRUE(Has(lines, "X-value\tX_left\tX_right\tLocal b\tLocal r\tCases\tSign\tLocal average of variable Y (b)"));
    const std::vector<Lines> rows = LocalRows(lines);
    ASSERT_EQ(rows.size(), 4u);
    const Lines expected[] = {{"1", "1", "2", "2"}, {"2", "1", "2", "4"}, {"3", "2", "5", "3"}, {"5", "3", "5", "2"}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 9u);
        EXPECT_EQ((Lines{rows[k][0], rows[k][1], rows[k][2], rows[k][5]}), expected[k]) << k;
    }
    // The window of x = 3 holds (2, 4), (3, 6), (5, 5) in row order within the tie: b from
    // coef(lm(c(4, 6, 5) ~ c(2, 3, 5)))[2] = 0.214286, r = cor(...) = 0.327327, mean 5.
    EXPECT_EQ(rows[2][3], " 0.214");
    EXPECT_EQ(rows[2][4], " 0.33");
    EXPECT_EQ(rows[2][6], "+");
    EXPECT_EQ(rows[2][7], "5.00");
}

TEST(BivariateModule, SmoothedRegressionEqualsItsFormulasInR) {
    // k <- 1:40; x <- k %/% 2; y <- ((k * 37) %% 11) / 5 + 0.02 * (x - 10)^2; with o <- order(x)
    // and x, y sorted by it, the local means m of the windows (h <- (1 + k/3) * (x[40] - x[1]) /
    // (2.1715 * log(40)), c <- h + 1e-8; left: the positions down to x[i] - c, else the one left
    // neighbour; right likewise; a position tied with its predecessor takes its m), then
    // R2 <- 1 - sum((y - m)^2) / var(y) / 39; F <- R2 * 38 / (1 - R2); pf(F, 1, 38, lower.tail = FALSE)
    struct Case {
        int K;
        const char *R2, *Increment, *Correlation, *P;
    };
    const Case cases[] = {{0, "0.466", "0.466", "0.683", "0.000"}, {9, "0.033", "0.033", "0.183", "0.259"}};
    std::vector<std::string> x, y;
    for (int k = 1; k <= 40; ++k) {
        const int xk = k / 2;
        x.push_back(std::to_string(xk));
        y.push_back(std::to_string((k * 37) % 11 / 5.0 + 0.02 * (xk - 10) * (xk - 10)));
    }
    for (const Case& c : cases) {
        RelationshipTable t({{"x", x}, {"y", y}});
        const Lines lines = RunBivariate(t, {"x", "y"}, {}, [&](RelationshipDialog& d) { Local(d, c.K); });
        // cor(x, y)^2 = 0.00014
        EXPECT_TRUE(Has(lines, "Explained variance proportion by linear regression = 0.000")) << c.K;
        EXPECT_TRUE(Has(lines, std::string("Explained variance proportion by smoothed nonlinear regression = ") + c.R2));
        EXPECT_TRUE(Has(lines, std::string("Nonlinear increment = ") + c.Increment));
        EXPECT_TRUE(Has(lines, std::string("Nonlinear correlation of smoothed nonlinear regression = ") + c.Correlation +
                                   "   (p > " + c.P + ")"));
        EXPECT_EQ(LocalRows(lines).size(), 21u) << "x = 0..20, one row each";
    }
}

TEST(BivariateModule, EqualLocalMeansDrawTheShortestBar) {
    // A bandwidth wider than the data: every window holds every case.
    RelationshipTable t({{"a", {"1", "2", "3", "4"}}, {"b", {"2", "1", "4", "3"}}});
    const Lines lines = RunBivariate(t, {"a", "b"}, {}, [](RelationshipDialog& d) { Local(d, 9); });
    const std::vector<Lines> rows = LocalRows(lines);
    ASSERT_EQ(rows.size(), 4u);
    for (const Lines& row : rows) EXPECT_EQ(row.back(), "|=");
}

TEST(BivariateModule, TheBarsSpanTheLocalMeansOfAnyMagnitude) {
    // Local means beyond a billion, rising with x: the smallest draws the shortest bar, the
    // largest the longest (1 and 46 characters), whatever their size.
    for (const char* sign : {"", "-"}) {
        Lines a, b;
        for (int k = 1; k <= 6; ++k) {
            a.push_back(std::to_string(k));
            b.push_back(sign + std::to_string(3000000000LL + 1000LL * k));
        }
        RelationshipTable t({{"a", a}, {"b", b}});
        const Lines lines = RunBivariate(t, {"a", "b"}, {}, [](RelationshipDialog& d) { Local(d, -3); });
        const std::vector<Lines> rows = LocalRows(lines);
        ASSERT_EQ(rows.size(), 6u) << sign;
        const std::string shortest = "|=";
        const std::string longest = "|" + std::string(46, '=');
        EXPECT_EQ(rows.front().back(), *sign ? longest : shortest) << sign;
        EXPECT_EQ(rows.back().back(), *sign ? shortest : longest) << sign;
    }
}

TEST(BivariateModule, BeyondFifteenThousandPairsOnlyTheMomentsAndR) {
    std::vector<std::string> a, b;
    for (int k = 1; k <= kMaxBufferedPairs + 1; ++k) {
        a.push_back(std::to_string(k % 101));
        b.push_back(std::to_string(k % 37));
    }
    RelationshipTable t({{"a", a}, {"b", b}});
    const Lines full = RunBivariate(t, {"a", "b"}, {}, [](RelationshipDialog& d) {
        Monotone(d);
        Local(d, 0);
    });
    EXPECT_TRUE(Has(full, "Number of acceptable values for both X and Y:  N = 15001"));
    EXPECT_EQ(CountPrefix(full, "  r = "), 1);
    EXPECT_EQ(CountPrefix(full, "  Rpb = ") + CountPrefix(full, "  tau") + CountPrefix(full, "X-value"), 0);
    RelationshipTable fresh({{"a", a}, {"b", b}});
    const Lines brief = RunBivariate(fresh, {"a"}, {"b"}, Brief);
    EXPECT_EQ(CountPrefix(brief, "b" + std::string(22, ' ') + "\t15001\t"), 1);
    bool fourDots = false;
    for (const std::string& line : brief) fourDots = fourDots || (line.starts_with("b ") && line.ends_with("\t.\t.\t.\t."));
    EXPECT_TRUE(fourDots);
}

// --- The computations against certified values and R.

struct Columns {
    std::vector<double> X, Y;
};
Columns StrdPairs(const std::string& name, double shift = 0.0) {
    const std::vector<std::vector<double>> columns = test::StrdColumns(name, 2);
    Columns c;
    for (std::size_t k = 0; k < columns[0].size(); ++k) {
        c.Y.push_back(columns[0][k] + shift);
        c.X.push_back(columns[1][k] + shift);
    }
    return c;
}

void ExpectDigits(double expected, double actual, double digits, const char* what) {
    EXPECT_GE(test::Digits(actual, expected), digits) << what << ": expected " << expected << " got " << actual;
}

TEST(BivariateModule, RegressionOfCertifiedSetsEqualsLinearModels) {
    struct Case {
        const char* Set;
        double Digits;
        double R, B0, B1, MsY, A0, A1, MsX;  // MsY 0: a perfect fit, its mean squares not compared
    };
    // d has the set's y and x; f <- lm(y ~ x, d); g <- lm(x ~ y, d):
    // cor(d$x, d$y), coef(f), sigma(f)^2, coef(g), sigma(g)^2
    const Case cases[] = {
        {"Norris", 9, 0.999996872936966, -0.262323073774117, 1.00211681802045, 0.782864662630082, 0.264388905964021,
         0.997881412527397, 0.779555917349318},
        {"NoInt1", 9, 1, 70.0000000000002, 0.999999999999998, 0, -70.0000000000003, 1, 0},
        {"NoInt2", 9, 0.866025403784439, 1.16666666666666, 0.5, 0.166666666666667, -0.49999999999999, 1.5, 0.5},
        {"Pontius", 8, 0.999994259541133, 0.00614968421052621, 7.22102581453634e-07, 4.71442468638711e-06,
         -8498.17798921248, 1384828.89384246, 9041196.76516114},
        {"Wampler1", 8, 0.818590926469034, -655614.809523809, 127957.514285714, 326684768538.895, 6.7324289510508,
         5.23682496208231e-06, 13.369992064683},
        {"Wampler2", 8, 0.866832629569607, -10.6029380952381, 2.53838714285714, 86.3943911918096, 5.6246328640555,
         0.296014266303289, 10.0748904253342},
        {"Wampler3", 8, 0.818589108796432, -655614.809523809, 127957.514285714, 326689166131.948, 6.73244346224946,
         5.23680170547786e-06, 13.3701126652155},
        {"Wampler4", 8, 0.800997993960246, -655614.809523809, 127957.514285714, 370660699065.211, 6.87137116676505,
         5.01414699957147e-06, 14.5247212909042},
        {"Wampler5", 8, 0.0388005986930957, -655614.80952381, 127957.514285714, 440085990031697, 9.99265878336263,
         1.17655181670776e-08, 40.4653039698218},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Set);
        const Columns d = StrdPairs(c.Set);
        const BivariateFit fit = BivariateFitOf(d.X, d.Y);
        ExpectDigits(c.R, fit.R, c.Digits, "r");
        ExpectDigits(c.B0, fit.YOnX.Intercept, c.Digits, "intercept of y");
        ExpectDigits(c.B1, fit.YOnX.Slope, c.Digits, "slope of y");
        ExpectDigits(c.A0, fit.XOnY.Intercept, c.Digits, "intercept of x");
        ExpectDigits(c.A1, fit.XOnY.Slope, c.Digits, "slope of x");
        if (c.MsY == 0) continue;
        ExpectDigits(c.MsY, fit.YOnX.ResidualMeanSquare, c.Digits, "MSerr(Y)");
        ExpectDigits(c.MsX, fit.XOnY.ResidualMeanSquare, c.Digits, "MSerr(X)");
        ExpectDigits(std::sqrt(c.MsY), fit.YOnX.StandardError, c.Digits, "SE(Y)");
        ExpectDigits(std::sqrt(c.MsX), fit.XOnY.StandardError, c.Digits, "SE(X)");
    }
    // Far from zero: Norris with 1e9 added to both columns keeps the certified slopes and r.
    const Columns far = StrdPairs("Norris", 1e9);
    const BivariateFit fit = BivariateFitOf(far.X, far.Y);
    ExpectDigits(0.999996872936966, fit.R, 9, "r");
    ExpectDigits(1.00211681802045, fit.YOnX.Slope, 9, "slope of y");
    ExpectDigits(0.997881412527397, fit.XOnY.Slope, 9, "slope of x");
}

}  // namespace
}  // namespace tesmora::relations
