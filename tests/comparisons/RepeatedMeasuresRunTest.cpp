/*
 * Runs the one-way comparison of repeated measures from start to finish and checks the report it
 * writes. Each test builds a fresh RepeatedTable from named numeric columns, which copies the
 * stattab directory, resets the dialogs and activates the comparison dialog. Run then moves the
 * chosen variables (and an optional condition) into their roles, picks the scale and trimming,
 * clicks run and returns the report lines after the title. Tests either match a whole report line
 * by line in English and Hungarian through ExpectLines, or pick single lines by exact text or by
 * prefix through LinesStarting and check how they start or end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comparisons/RepeatedMeasuresRun.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;
using test::RepeatedTable;
using Scale = RepeatedTable::Scale;

// Expected figures come from tests/oracles/repeated_measures.R, which names the R call of each.

std::vector<test::TestVariable> ThreeByTen() {
    // Column k of the braces is variable k, so position i across the three lists is one case: case
    // 1 is 12, 14, 13 and case 4 is 18, 21, 22.
    return test::NumberColumns({"x1", "x2", "x3"}, {{12, 15, 11, 18, 14, 16, 13, 17, 15, 19},
                                                    {14, 15, 13, 21, 15, 19, 14, 20, 18, 22},
                                                    {13, 17, 12, 22, 17, 18, 16, 21, 17, 25}});
}

using test::Padded;

// The lines of a report that begin with `start`.
Lines LinesStarting(const Lines& report, const std::string& start) {
    // Keeps the matching lines in report order; the result is empty when no line starts with
    // start, and tests that expect a single match compare against a one-element Lines or check its
    // size.
    Lines found;
    std::copy_if(report.begin(), report.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.starts_with(start); });
    return found;
}

// Ten cases at 10% trimming give one case cut from each end, which agrees with the printed real
// trimming of 10% and the trimmed df of 14 = (10 − 2 − 1) × 2. Both reports must match line for
// line, including the tab layout of the table. The English Geisser-Greenhouse epsilon of the plain
// ANOVA has four decimals where the Hungarian one has three.
TEST(RepeatedMeasuresRun, AnIntervalRunOfThreeVariablesReportsInBothLanguages) {
    // anova_oracle(g3): F 21.000, p 1.97e-5, MS 42.4667 / 2 and 1.0111, partial eta2 0.700,
    // omega2 0.109, eG 0.8612 (F(1.7; 15.5), G-G Pr 6.26e-5), eH 1.046 -> 1 (H-F Pr 1.97e-5).
    // trimmed_oracle(g3, 0.1): Ft 15.873, eG 0.940 (pG 3.60e-4), eH 1 (pH 2.51e-4), dft 14.
    // friedman.test(g3): G 14.205, p 8.23e-4; on the ranks: rF 22.062 (p 1.44e-5), eG 0.552 (p 7.12e-4),
    // eH 0.572 (p 5.95e-4). Means 15, 17.1, 17.8; sds 2.582, 3.281, 3.967; trimmed means 15, 17,
    // 17.625; Winsorized sds 2.261, 2.998, 3.273; mean ranks 1.05, 2.35, 2.6 with MSe_r 0.31389:
    // F_j = 10 (6 - 3 r_j)^2 / (4 * 3 * 0.31389) = 21.56, 2.93, 8.60 on (2, 18) df:
    // 1 - pf(c(21.56, 2.93, 8.60), 2, 18) = 1.6e-5, 0.079, 0.0024.
    // Tukey q = |m_i - m_j| / sqrt(MSe / 10): means 6.60 8.81 2.20 (MSe 1.0111), trimmed means
    // 6.50 8.53 2.03 (MSe_t 0.94762, df 14), mean ranks 7.34 8.75 1.41 (MSe_r 0.31389).
    const Lines english = {
        "DEPENDENT VARIABLES:",
        "x1 (var_1_long)",
        "x2",
        "x3",
        "",
        "Total number of cases read:       10",
        "Number of usable (complete) cases here:    10",
        "",
        "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "Testing the equality of theoretical means",
        "   - ANOVA: F(2; 18) = 21.000  (p = 0.0000)***",
        "     MS_treatment = 21.2333, MS_error = 1.0111",
        "     Partial eta squared = 0.700",
        "     Omega squared (~ Adjusted R squared) = 0.109",
        "",
        "   - Robust ANOVA with epsilon adjusted degrees of freedom",
        "     Geisser-Greenhouse (Epsilon = 0.8612):  F(1.7; 15.5) = 21.000  (p = 0.0001)***",
        "     Huynh-Feldt (Epsilon = 1.000):  F(2.0; 18.0) = 21.000  (p = 0.0000)***",
        "",
        "Testing the equality of theoretical trimmed means (real trimming = 10%)",
        "   - Robust trimmed ANOVA with epsilon adjusted degrees of freedom",
        "     (Geisser-Greenhouse Epsilon = 0.940)  F(1.9; 13.2) = 15.873  (p = 0.0004)***",
        "     Huynh-Feldt (Epsilon = 1.000):  F(2.0; 14.0) = 15.873  (p = 0.0003)***",
        "",
        "Testing the hypothesis of stochastic homogeneity",
        "   - Friedman test: G(2) = 14.205  (p = 0.0008)***",
        "   - ANOVA on ranks: rF(2; 18) = 22.062  (p = 0.0000)***",
        "",
        "   - Robust ANOVA on ranks with epsilon adjusted degrees of freedom",
        "     Geisser-Greenhouse (Epsilon = 0.552):  rF(1.1; 9.9) = 22.062  (p = 0.0007)***",
        "     Huynh-Feldt (Epsilon = 0.572):  rF(1.1; 10.3) = 22.062  (p = 0.0006)***",
        "",
        "\t\t" + std::string(21, ' ') + "\t\tTrimmed\tWinsor.\tRank\tStochastic",
        "Index\tVariable    \tMean\tSD\tmean\tSD\tmean\tdominance",
        "  1. \t" + Padded("x1") + "\t15.00\t2.582\t15.00\t2.261\t1.05\t0.025***",
        "  2. \t" + Padded("x2") + "\t17.10\t3.281\t17.00\t2.998\t2.35\t0.675+",
        "  3. \t" + Padded("x3") + "\t17.80\t3.967\t17.62\t3.273\t2.60\t0.800**",
        "Note:",
        "  Stochastic homogeneity is defined by STD1 = STD2 = STD3 = ... = 0.50",
        "  The stochastic dominance for each variable Xj (STDj) indicates the chance that a random ",
        "  observation of this variable (Xj) will be greater than any random observation (X)",
        "  plus half the chance of the equality:  STDj = P(Xj > X) + 0.5P(Xj = X)",
        "  The significance of an STDj value means that the hypothesis Hj: STDj = 0.50 can be rejected.",
        "",
        "Tukey-type pairwise comparison of means (k = 3, df = 18):",
        "    T12= 6.60**    T13= 8.81**    T23= 2.20  ",
        "",
        "Tukey-type pairwise comparison of trimmed means (k = 3, df = 14):",
        "    T12= 6.50**    T13= 8.53**    T23= 2.03  ",
        "",
        "Tukey-type pairwise comparison of rank means (k = 3, df = 18):",
        "    T12= 7.34**    T13= 8.75**    T23= 1.41  ",
    };
    // Matches the English lines one for one; numbers carry a decimal comma because RepeatedTable
    // builds a non-English table with ',' as its separator.
    const Lines hungarian = {
        "FÜGGŐ VÁLTOZÓK:",
        "x1 (var_1_long)",
        "x2",
        "x3",
        "",
        "A beolvasott összes eset száma:    10",
        "Érvényes (komplett) esetek száma:    10",
        "",
        "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "Elméleti átlagok egyenlőségének tesztelése:",
        "   - Varianciaanalízis (VA): F(2; 18) = 21,000  (p = 0,0000)***",
        "     Hatásvariancia = 21,2333, Hibavariancia = 1,0111",
        "     Parciális eta-négyzet = 0,700",
        "     Omega-négyzet (~ Korrigált R-négyzet) = 0,109",
        "",
        "   - Robusztus VA szabadságfok-korrekcióval",
        "     Geisser-Greenhouse (epszilon = 0,861):  F(1,7; 15,5) = 21,000  (p = 0,0001)***",
        "     Huynh-Feldt (epszilon = 1,000):  F(2,0; 18,0) = 21,000  (p = 0,0000)***",
        "",
        "Elméleti trimmelt átlagok egyenlőségének tesztelése (valódi trimmelés: 10%):",
        "   - Robusztus trimmelt VA szabadságfok-korrekcióval",
        "     Geisser-Greenhouse (epszilon = 0,940):  F(1,9; 13,2) = 15,873  (p = 0,0004)***",
        "     Huynh-Feldt (epszilon = 1,000):  F(2,0; 14,0) = 15,873  (p = 0,0003)***",
        "",
        "Sztochasztikus homogenitás tesztelése:",
        "   - Friedman-próba: G(2) = 14,205  (p = 0,0008)***",
        "   - Rangszámokon végzett VA: rF(2; 18) = 22,062  (p = 0,0000)***",
        "",
        "   - Robusztus rang-VA szabadságfok-korrekcióval",
        "     Geisser-Greenhouse (epszilon = 0,552):  rF(1,1; 9,9) = 22,062  (p = 0,0007)***",
        "     Huynh-Feldt (epszilon = 0,572):  rF(1,1; 10,3) = 22,062  (p = 0,0006)***",
        "",
        "\t\t" + std::string(21, ' ') + "\t\tTrimmelt\tWinsor.\tRang-\tSztochasztikus",
        "Index\tVáltozó       \tÁtlag\tSzórás\tátlag\tszórás\tátlag\tdominancia",
        "  1. \t" + Padded("x1") + "\t15,00\t2,582\t15,00\t2,261\t1,05\t0,025***",
        "  2. \t" + Padded("x2") + "\t17,10\t3,281\t17,00\t2,998\t2,35\t0,675+",
        "  3. \t" + Padded("x3") + "\t17,80\t3,967\t17,62\t3,273\t2,60\t0,800**",
        "Megjegyzés:",
        "  A sztochasztikus homogenitás definíciója: SZTD1 = SZTD2 = SZTD3 = ... = 0,5",
        "  Minden Xj változó esetében az SZTDj sztochasztikus dominancia annak a valószínűségét jelzi,",
        "  hogy ennek a változónak egy véletlen értéke nagyobb lesz, mint egy random",
        "  megfigyelés bármely változótól (X), plusz az egyenlőség valószínűségének a fele:",
        "  SZTDj = P(Xj > X) + 0,5P(Xj = X)",
        "  Egy SZTDj érték szignifikanciája azt jelenti, hogy a Hj: SZTDj = 0,5 hipotézis elvethető.",
        "",
        "Átlagok Tukey-féle páronkénti összehasonlítása (k = 3, df = 18):",
        "    T12= 6,60**    T13= 8,81**    T23= 2,20  ",
        "",
        "Trimmelt átlagok Tukey-féle páronkénti összehasonlítása (k = 3, df = 14):",
        "    T12= 6,50**    T13= 8,53**    T23= 2,03  ",
        "",
        "Rangátlagok Tukey-féle páronkénti összehasonlítása (k = 3, df = 18):",
        "    T12= 7,34**    T13= 8,75**    T23= 1,41  ",
    };
    // Each language gets its own table and dialog, so nothing from the English run carries into
    // the Hungarian one; SCOPED_TRACE adds the language to every failure message.
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        RepeatedTable t(ThreeByTen(), inEnglish);
        // ExpectLines compares by index and then the counts, so a wrong line is reported by number
        // and extra or missing trailing lines show up as a size mismatch.
        test::ExpectLines(t.Run({"x1", "x2", "x3"}, Scale::Interval, 10), inEnglish ? english : hungarian);
    }
}

// Only the ANOVA block and the Friedman line are checked here, so the rest of this report may
// change without breaking the test.
TEST(RepeatedMeasuresRun, TheAnovaOfFourTiedVariablesPrintsRsFigures) {
    // anova_oracle(tied) and friedman.test(tied) of tests/oracles/repeated_measures.R: SS_treat 38,
    // MSe 0.4880952381, F 25.9512195122 (p 1.2e-9), partial eta2 0.6495726496, omega2 0.1535344439,
    // eG 0.7703235267 (G-G Pr 6.72e-8), eH 0.9314876234 (H-F Pr 3.9e-9); G 30.6532258065 (p 1.0e-6).
    const std::vector<double> tied = {5, 6, 7, 7,  3, 4, 4, 6,  6, 6, 8, 9,  4, 5, 5, 5,  7, 8, 9, 10,
                                      2, 4, 3, 5,  5, 5, 6, 8,  6, 7, 7, 7,  3, 3, 3, 3,  4, 6, 5, 7,
                                      8, 8, 9, 11, 5, 7, 6, 6,  6, 5, 7, 8,  3, 5, 6, 6,  7, 7, 8, 9};
    // tied is laid out case by case with four values per case, so k % 4 picks the variable: case 1
    // is 5, 6, 7, 7 and 60 / 4 = 15 cases give the error df 3 × 14 = 42.
    std::vector<std::vector<double>> columns(4);
    for (std::size_t k = 0; k < tied.size(); ++k) columns[k % 4].push_back(tied[k]);
    RepeatedTable t(test::NumberColumns({"t1", "t2", "t3", "t4"}, columns));
    const Lines report = t.Run({"t1", "t2", "t3", "t4"});
    // The ANOVA line is found by its full text; ASSERT_NE stops the test before anova + 1 is used
    // on a missing line.
    const auto anova = std::find(report.begin(), report.end(), "   - ANOVA: F(3; 42) = 25.951  (p = 0.0000)***");
    ASSERT_NE(anova, report.end());
    // The seven lines after the ANOVA line: MS_treatment is SS_treat / df = 38 / 3 = 12.6667, and
    // here the Geisser-Greenhouse epsilon is written with four decimals and Huynh-Feldt with
    // three.
    EXPECT_EQ(Lines(anova + 1, anova + 8),
              (Lines{"     MS_treatment = 12.6667, MS_error = 0.4881", "     Partial eta squared = 0.650",
                     "     Omega squared (~ Adjusted R squared) = 0.154", "",
                     "   - Robust ANOVA with epsilon adjusted degrees of freedom",
                     "     Geisser-Greenhouse (Epsilon = 0.7703):  F(2.3; 32.4) = 25.951  (p = 0.0000)***",
                     "     Huynh-Feldt (Epsilon = 0.931):  F(2.8; 39.1) = 25.951  (p = 0.0000)***"}));
    // Exactly one Friedman line is expected, with G on k − 1 = 3 df.
    EXPECT_EQ(LinesStarting(report, "   - Friedman test: "),
              Lines{"   - Friedman test: G(3) = 30.653  (p = 0.0000)***"});
}

std::vector<test::TestVariable> TwelvePairs() {
    // Twelve cases of x and y; y − x is 2, 0, 2, −1, 3, 3, 0, 3, 3, 1, 2, 3, so nine differences
    // are positive, one negative and two zero, which is where the sign test's 9 and 1 come from.
    return test::NumberColumns({"x", "y"}, {{10, 12, 9, 14, 11, 13, 10, 15, 12, 11, 13, 14},
                                            {12, 12, 11, 13, 14, 16, 10, 18, 15, 12, 15, 17}});
}

// With two variables the report switches to tests of Y − X. Twelve cases at 10% agree with one
// case cut from each end: 1 / 12 ≈ 8% real trimming and Tt on 12 − 2 − 1 = 9 df.
TEST(RepeatedMeasuresRun, ATwoVariableRunReportsTheTestsOfTheDifferencesInBothLanguages) {
    // two_variable_oracle(x, y, "g2"): t.test(y, x, paired = TRUE): t 4.262, p 0.00134; J 2.755
    // (p 0.0187); Gayen p 0.00381; exact signed-rank p of the midranks 0.00586 (R+ 53.5 of 55);
    // binom.test(9, 10)$p.value 0.0215; skewness -0.839 (p 0.235), kurtosis -0.625 (p 0.658);
    // limits with the table's F(1, 11) = 4.84: 0.847, 2.653; A = mean(y > x) + 0.5 * mean(y == x)
    // 0.833 with limits 0.657, 1; Cohen's d = 1.75 / sd(x) = 0.942. Means 12, 13.75, sds 1.859, 2.491,
    // sd(y - x) 1.422. trimmed_oracle(cbind(x, y), 0.1): trimmed means 12, 13.7, Winsorized sds
    // 1.595, 2.221, Tt(9) 3.584 (p 0.00589), Winsorized sd of the differences 1.357.
    // Mean ranks: (9 - 10 / 2) / 12 + 1.5 = 1.83 for y, 3 - 1.83 = 1.17 for x.
    const Lines english = {
        "DEPENDENT VARIABLES:",
        "x (var_1_long)",
        "y",
        "",
        "Total number of cases read:       12",
        "Number of usable (complete) cases here:    12",
        "",
        "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "Testing the equality of theoretical means",
        "   - One-sample t test: t(11) = 4.262  (p = 0.0013)**",
        "   - Johnson's modified t test: J(11) = 2.755  (p = 0.0187)*",
        "   - Gayen's two-tailed probability:  p = 0.0038**",
        "",
        "Testing the equality of theoretical trimmed means (real trimming = 8%)",
        "   - Two matched-sample trimmed t test: Tt(9) = 3.584  (p = 0.0059)**",
        "",
        "Testing the hypothesis of no change from X to Y",
        "   - Wilcoxon test: R+ = 53.5, R- = 1.5  (p = 0.0059)**",
        "",
        "Testing the hypothesis that X and Y are stochastically equal: P(X < Y) = P(X > Y)",
        "   - Sign test: #(X < Y) = 9, #(X > Y) = 1 |  (p = 0.0215)*",
        "",
        "\t\t" + std::string(21, ' ') + "\t\tTrimmed\tWinsor.\tRank",
        "Index\tVariable    \tMean\tSD\tmean\tSD\tmean",
        "  X: \t" + Padded("x") + "\t12.00\t1.859\t12.00\t1.595\t1.17",
        "  Y: \t" + Padded("y") + "\t13.75\t2.491\t13.70\t2.221\t1.83",
        "Y - X:        \t\t 1.75\t1.422\t1.70\t1.357",
        "",
        "Cohen-delta effect size measure for related samples: d = 0.942",
        "",
        "Skewness and Kurtosis values and check of normality",
        "Skewness of variable Y - X = -0.839  (p = 0.235)",
        "Kurtosis (g4 = a4 - 3) of variable Y - X = -0.625  (p = 0.658)",
        "",
        "95% level confidence limits for the theoretical mean of Y - X:   C(0.95) = (0.85; 2.65)",
        "",
        "Point estimation of the A(Y, X) measure of stochastic superiority:",
        "   A(Y, X)_est = 0.833    ( (X < Y)% = 75.0  (Y = X)% = 16.7  (X > Y)% = 8.3 )",
        "",
        "95% level confidence limits for A(Y, X):   C(0.95) = (0.657; 1.000)",
    };
    const Lines hungarian = {
        "FÜGGŐ VÁLTOZÓK:",
        "x (var_1_long)",
        "y",
        "",
        "A beolvasott összes eset száma:    12",
        "Érvényes (komplett) esetek száma:    12",
        "",
        "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "Elméleti átlagok egyenlőségének tesztelése:",
        "   - Egymintás t-próba: t(11) = 4,262  (p = 0,0013)**",
        "   - Johnson-próba: J(11) = 2,755  (p = 0,0187)*",
        "   - Gayen-próba szignifikanciája:  p = 0,0038**",
        "",
        "Elméleti trimmelt átlagok egyenlőségének tesztelése (valódi trimmelés: 8%):",
        "   - Összetartozó mintás trimmelt t-próba: Tt(9) = 3,584  (p = 0,0059)**",
        "",
        "A \"Nincs X-ről Y-ra változás\" hipotézis vizsgálata:",
        "   - Wilcoxon-próba: R+ = 53,5, R- = 1,5  (p = 0,0059)**",
        "",
        "\"A két változó sztochasztikusan ugyanakkora\" hipotézis vizsgálata:",
        "   - Előjelpróba: #(X < Y) = 9, #(X > Y) = 1 |  (p = 0,0215)*",
        "",
        "\t\t" + std::string(21, ' ') + "\t\tTrimmelt\tWinsor.\tRang-",
        "Index\tVáltozó       \tÁtlag\tSzórás\tátlag\tszórás\tátlag",
        "  X: \t" + Padded("x") + "\t12,00\t1,859\t12,00\t1,595\t1,17",
        "  Y: \t" + Padded("y") + "\t13,75\t2,491\t13,70\t2,221\t1,83",
        "Y - X:        \t\t 1,75\t1,422\t1,70\t1,357",
        "",
        "Cohen-féle hatásmérték összetartozó mintákra: d = 0,942",
        "",
        "Ferdeség- és csúcsosságérték és normalitásvizsgálat",
        "Az Y - X változó mintabeli ferdesége = -0,839  (p = 0,235)",
        "Az Y - X változó mintabeli csúcsossága (g4 = a4 - 3) = -0,625  (p = 0,658)",
        "",
        "95%-os konfidencia-intervallum az Y-X különbség elméleti átlagára  C(0.95) = (0,85; 2,65)",
        "",
        "Pontbecslés a valószínűségi fölény A(Y, X) mutatójára:",
        "   A(Y, X)^ = 0,833    ( (X < Y)% = 75,0  (Y = X)% = 16,7  (X > Y)% = 8,3 )",
        "",
        "95%-os konfidencia-intervallum A(Y, X)-re:  C(0.95) = (0,657; 1,000)",
    };
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        RepeatedTable t(TwelvePairs(), inEnglish);
        test::ExpectLines(t.Run({"x", "y"}, Scale::Interval, 10), inEnglish ? english : hungarian);
    }
}

// x = 1..N and y = x + d.
std::vector<test::TestVariable> Pairs(const std::vector<double>& d) {
    // Builds x as 1..N and y = x + d, so Y − X is exactly d: d = {1, −1} gives x = {1, 2} and y =
    // {2, 1}.
    std::vector<double> x, y;
    for (std::size_t i = 0; i < d.size(); ++i) {
        x.push_back(static_cast<double>(i + 1));
        y.push_back(x.back() + d[i]);
    }
    return test::NumberColumns({"x", "y"}, {x, y});
}

// ((1:n * 7) %% 9) - 3: ties and zeros.
std::vector<double> TiedDifferences(int n) {
    std::vector<double> d;
    // i * 7 % 9 − 3 repeats every nine cases and lies in −3..5; it is zero when i * 7 % 9 is 3,
    // that is for i = 3, 12, 21, ..., so 25 cases hold 3 zeros (22 nonzero) and 51 cases hold 6
    // zeros (45 nonzero).
    for (int i = 1; i <= n; ++i) d.push_back((i * 7) % 9 - 3);
    return d;
}

// ifelse(1:n %% 4 == 0, -1, 1) * 1:n * 1.1: no ties, no zeros.
std::vector<double> DistinctDifferences(int n) {
    std::vector<double> d;
    // The magnitudes 1.1 i all differ, so ranks equal i; for n = 20 the negatives are i = 4, 8,
    // 12, 16, 20, giving R− = 60 and R+ = 210 − 60 = 150 from 15 positives and 5 negatives.
    for (int i = 1; i <= n; ++i) d.push_back((i % 4 == 0 ? -1.0 : 1.0) * i * 1.1);
    return d;
}

// Ordinal runs of the same x = 1..N layout, differing only in the differences, so only the
// Wilcoxon and sign lines are checked.
TEST(RepeatedMeasuresRun, TheSignedRankAndSignTestsAreExactForFewCasesAndNormalForMany) {
    struct Case {
        const char* name;
        std::vector<double> differences;
        std::string wilcoxonStart, wilcoxonEnd, sign;
    };
    // Where R+ depends on midranks only the prefix and the z and p tail are matched; the empty end
    // of the all-zero case matches any line, because every string ends with an empty string.
    const Case cases[] = {
        // wilcox.test(y, x, paired = TRUE, exact = TRUE)$p.value = 0.0973072052; R+ 150 of 210;
        // binom.test(15, 20)$p.value = 0.0413894653
        {"20 distinct", DistinctDifferences(20), "   - Wilcoxon test: R+ = 150.0, R- = 60.0", "  (p = 0.0973)+",
         "   - Sign test: #(X < Y) = 15, #(X > Y) = 5 |  (p = 0.0414)*"},
        // wilcox.test(y, x, paired = TRUE, exact = FALSE, correct = FALSE)$p.value = 0.0287286284;
        // binom.test(15, 22)$p.value = 0.1338005066; z = qnorm(1 - 0.0287286284 / 2) = 2.187
        {"25 tied", TiedDifferences(25), "   - Wilcoxon test: R+ = ", ", z = 2.187  (p = 0.0287)*",
         "   - Sign test: #(X < Y) = 15, #(X > Y) = 7 |  (p = 0.1338)"},
        // wilcox.test(..., exact = FALSE, correct = FALSE)$p.value = 0.0043713401; above 50 cases the
        // sign test is the normal one.
        {"51 tied", TiedDifferences(51), "   - Wilcoxon test: R+ = ", "  (p = 0.0044)**",
         "   - Sign test: #(X < Y) = 29, #(X > Y) = 16, z = "},
        // No difference at all.
        {"all zero", std::vector<double>(6, 0.0), "   - Wilcoxon test: Number of nonzero differences = 0.", "",
         "   - Sign test: #(X < Y) = 0, #(X > Y) = 0 |  (p = 1.0000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatedTable t(Pairs(c.differences));
        const Lines report = t.Run({"x", "y"}, Scale::Ordinal);
        const Lines wilcoxon = LinesStarting(report, "   - Wilcoxon test: ");
        // A missing or repeated Wilcoxon line is recorded as a failure and the loop moves to the
        // next case instead of reading wilcoxon[0].
        if (wilcoxon.size() != 1u) {
            ADD_FAILURE() << "expected wilcoxon.size() == 1u, got " << ::testing::PrintToString(wilcoxon.size());
            continue;
        }
        EXPECT_TRUE(wilcoxon[0].starts_with(c.wilcoxonStart)) << wilcoxon[0];
        EXPECT_TRUE(wilcoxon[0].ends_with(c.wilcoxonEnd)) << wilcoxon[0];
        const Lines sign = LinesStarting(report, "   - Sign test: ");
        // Same guard for the sign test line, so the remaining cases still run.
        if (sign.size() != 1u) {
            ADD_FAILURE() << "expected sign.size() == 1u, got " << ::testing::PrintToString(sign.size());
            continue;
        }
        EXPECT_TRUE(sign[0].starts_with(c.sign)) << sign[0];
    }
    // The same all-zero differences on the interval scale: the t test gives t(5) = 0 with p = 1
    // for six cases, and skewness is printed as Undefined because the differences have no spread.
    RepeatedTable zero(Pairs(std::vector<double>(6, 0.0)));
    const Lines report = zero.Run({"x", "y"}, Scale::Interval);
    const auto line = std::find(report.begin(), report.end(), "   - Wilcoxon test: Number of nonzero differences = 0.");
    ASSERT_NE(line, report.end());
    // The line after the Wilcoxon count explains that the test is not run.
    EXPECT_EQ(*(line + 1), "     This test cannot be performed.");
    EXPECT_EQ(LinesStarting(report, "   - One-sample t test: "), Lines{"   - One-sample t test: t(5) = 0.000  (p = 1.0000)"});
    EXPECT_EQ(LinesStarting(report, "Skewness of"), Lines{"Skewness of variable Y - X = Undefined"});
}

// The condition g splits the cases into a group of ten and a group of three, so each per-group
// line appears twice and .back() takes the second group. Group 2 has d = 1, 2, 0: its mean is 1,
// its zero difference is dropped by the signed-rank test, and ranks 1 and 2 give R+ = 3 and R− =
// 0.
TEST(RepeatedMeasuresRun, TheLimitsOfTheMeanDifferenceTakeTheirFFromTheTableOrTheMissingRow) {
    // Group 1: equal means, d = c(1,-1,2,-2,3,-3,1,-1,0.5,-0.5): +-sqrt(5.12) * sd(d) / sqrt(10) = 1.317
    // (the table's F(1, 9); qf(.95, 1, 9) = 5.117). Group 2: d = c(1, 2, 0), no table row for 2 df:
    // 1 -+ sqrt(18.51) * sd(d) / sqrt(3) = -1.484, 3.484 (qf(.95, 1, 2) = 18.513), written with the two
    // decimals of its means 12 and 13; its kurtosis has no
    // value; wilcox.test(c(1, 2), exact = TRUE)$p.value = 0.5 from its own two differences only.
    const std::vector<double> d = {1, -1, 2, -2, 3, -3, 1, -1, 0.5, -0.5, 1, 2, 0};
    std::vector<test::TestVariable> variables = Pairs(d);
    test::TestVariable group{"g", {}, "1=first;/2=second;/", "codes"};
    // The first ten cases get code 1 and the last three code 2, matching the split of d.
    for (std::size_t i = 0; i < d.size(); ++i) group.Cells.push_back(i < 10 ? "1" : "2");
    variables.push_back(group);
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        RepeatedTable t(variables, inEnglish);
        const Lines report = t.Run({"x", "y"}, Scale::Interval, 0, "g");
        if (inEnglish) {
            // Group 1 differences have mean 0, so its limits are symmetric, ±1.317; group 2 has
            // limits of 1 ∓ 2.484 written with two decimals.
            EXPECT_EQ(LinesStarting(report, "95% level confidence limits for the theoretical mean"),
                      (Lines{"95% level confidence limits for the theoretical mean of Y - X:   C(0.95) = (-1.317; 1.317)",
                             "95% level confidence limits for the theoretical mean of Y - X:   C(0.95) = (-1.48; 3.48)"}));
            EXPECT_EQ(LinesStarting(report, "Kurtosis (g4 = a4 - 3) of variable Y - X = ").back(),
                      "Kurtosis (g4 = a4 - 3) of variable Y - X = Undefined");
            EXPECT_EQ(LinesStarting(report, "   - Wilcoxon test: ").back(),
                      "   - Wilcoxon test: R+ = 3.0, R- = 0.0  (p = 0.5000)");
        } else {
            // The Hungarian run checks only the second group's lines.
            EXPECT_EQ(LinesStarting(report, "95%-os konfidencia-intervallum az Y-X").back(),
                      "95%-os konfidencia-intervallum az Y-X különbség elméleti átlagára  C(0.95) = (-1,48; 3,48)");
            // Nem értelmes is the Hungarian counterpart of Undefined for the kurtosis that has no
            // value with three cases.
            EXPECT_EQ(LinesStarting(report, "Az Y - X változó mintabeli csúcsossága").back(),
                      "Az Y - X változó mintabeli csúcsossága (g4 = a4 - 3) = Nem értelmes");
        }
    }
}

// Nine cases; x1 is the smallest of every case.
std::vector<test::TestVariable> SmallestFirst() {
    std::vector<double> x1, x2, x3;
    // x2 = i + 5 + i % 3 ≥ i + 5 and x3 = i + 3 + (i % 2) × 4 ≥ i + 3, so x1 = i is below both in
    // every case: case 1 is 1, 7, 8.
    for (int i = 1; i <= 9; ++i) {
        x1.push_back(i);
        x2.push_back(i + 5 + i % 3);
        x3.push_back(i + 3 + (i % 2) * 4);
    }
    return test::NumberColumns({"x1", "x2", "x3"}, {x1, x2, x3});
}

// On the ordinal scale the tests of means and trimmed means are left out, and the table keeps only
// the Mean, SD, rank mean and dominance columns.
TEST(RepeatedMeasuresRun, AnOrdinalRunHasNoTestsOfMeansAndNoTrimmedColumns) {
    RepeatedTable t(SmallestFirst());
    const Lines report = t.Run({"x1", "x2", "x3"}, Scale::Ordinal, 20);
    EXPECT_EQ(std::find(report.begin(), report.end(), "Testing the equality of theoretical means"), report.end());
    EXPECT_TRUE(LinesStarting(report, "Testing the equality of theoretical trimmed").empty());
    const auto header = std::find(report.begin(), report.end(), "Index\tVariable    \tMean\tSD\tmean\tdominance");
    ASSERT_NE(header, report.end());
    // The heading line above the column names holds only Rank and Stochastic.
    EXPECT_EQ(*(header - 1), "\t\t" + std::string(21, ' ') + "\t\tRank\tStochastic");
    // Smallest in every case: mean rank 1, dominance 0 and no mark whatever its F.
    EXPECT_TRUE((header + 1)->ends_with("\t1.00\t0.000")) << *(header + 1);
    // Of the Tukey blocks only the one on rank means remains.
    EXPECT_TRUE(LinesStarting(report, "Tukey-type pairwise comparison of means").empty());
    EXPECT_EQ(LinesStarting(report, "Tukey-type pairwise comparison of rank means").size(), 1u);
}

// Nine cases at 10% give 0.9 of a case to cut, so no case is trimmed and the notice stands in for
// the trimmed tests.
TEST(RepeatedMeasuresRun, ATrimmingThatCutsNoCaseSaysSoInsteadOfTheTrimmedTests) {
    for (const bool inEnglish : {true, false}) {
        RepeatedTable t(SmallestFirst(), inEnglish);
        const Lines report = t.Run({"x1", "x2", "x3"}, Scale::Interval, 10);
        const std::string notice = inEnglish ? "Trimmed test was not performed due to small sample size and trimming %."
                                             : "A trimmelt próbához kicsi a minta és a megadott trimmelési %.";
        const auto line = std::find(report.begin(), report.end(), notice);
        ASSERT_NE(line, report.end());
        // The notice follows a blank line, like the blocks it replaces.
        EXPECT_EQ(*(line - 1), "");
        // The table has no trimmed columns either.
        EXPECT_EQ(std::count_if(report.begin(), report.end(),
                                [](const std::string& l) { return l.find("Trimmed\t") != std::string::npos ||
                                                                  l.find("Trimmelt\t") != std::string::npos; }),
                  0);
    }
}

// Row 3 lacks a value of a and row 4 has a non-numeric b, so only rows 1 and 2 are complete: N =
// 2, below the 3 the report asks for.
TEST(RepeatedMeasuresRun, AGroupWithTooFewCompleteCasesIsRefusedInTheReport) {
    // Four rows, one with a missing value and one not a number.
    RepeatedTable t({{"a", {"1", "2", "", "4"}}, {"b", {"3", "5", "6", "x"}}});
    const Lines report = t.Run({"a", "b"});
    ASSERT_GE(report.size(), 2u);
    // The refusal is the last two lines of the report, after the count of complete cases.
    EXPECT_EQ(Lines(report.end() - 2, report.end()),
              (Lines{"Number of cases without missing values: N = 2", "Since N is less than 3, no analysis is performed."}));
}

TEST(RepeatedMeasuresRun, AMissingTableFileStopsTheRunWithItsMessage) {
    RepeatedTable t(SmallestFirst());
    // The constructor has already copied stattab, so removing the file afterwards leaves the run
    // without its F table.
    std::filesystem::remove(t.f.ProgDir() / "stattab" / "ftab.mst");
    // With the report path cleared, the test also checks that the failed run does not set it
    // again.
    t.Frame().ReportPath.clear();
    t.Run({"x1", "x2", "x3"});
    // The run stops with a host message that names the missing file, and the report output is left
    // closed.
    ASSERT_FALSE(t.Host().Messages().empty());
    EXPECT_NE(t.Host().Messages().back().Text.find("ftab.mst"), std::string::npos) << t.Host().Messages().back().Text;
    EXPECT_FALSE(t.Frame().OutText.IsOpen());
    EXPECT_TRUE(t.Frame().ReportPath.empty());
}

// N × 3 values straddle 20,000: 6666 × 3 = 19,998 and 6668 × 3 = 20,004. At 20% each has 1333
// cases cut from each end, so dft is (6666 − 2666 − 1) × 2 = 7998 and (6668 − 2666 − 1) × 2 =
// 8002; the Geisser-Greenhouse df2 is about 0.5695 × 7998 ≈ 4554.5.
TEST(RepeatedMeasuresRun, TrimmingAgreesWithRBelowAndAboveTwentyThousandValues) {
    // x[i, j] = (i * 37 + j * 101) %% 211 + 3 * j; trimmed_oracle(Y, 0.2) of tests/oracles:
    // N = 6666 (N * V = 19,998): sprintf("%.2f", mean(x, trim = 0.2)) 107.98 (x the first column), Ft 7.8213543226,
    // eG 0.5694538611, eH 0.5694865763, pG 0.0036333132, pH 0.0036327037 on dft 7998;
    // N = 6668 (20,004): 108.002 110.951 114.020, Ft 7.8160901536, eG 0.5694341248, eH 0.5694668204,
    // pG 0.0036454518, pH 0.0036448412 on dft 8002.
    struct Case {
        int n;
        Lines trimmed;
        std::string firstRowTail;
    };
    const Case cases[] = {
        {6666,
         {"     (Geisser-Greenhouse Epsilon = 0.569)  F(1.1; 4554.5) = 7.821  (p = 0.0036)**",
          "     Huynh-Feldt (Epsilon = 0.569):  F(1.1; 4554.8) = 7.821  (p = 0.0036)**"},
         "\t107.98\t48.88"},
        {6668,
         {"     (Geisser-Greenhouse Epsilon = 0.569)  F(1.1; 4556.6) = 7.816  (p = 0.0036)**",
          "     Huynh-Feldt (Epsilon = 0.569):  F(1.1; 4556.9) = 7.816  (p = 0.0036)**"},
         "\t108.00\t48.88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::vector<double>> columns(3);
        for (int i = 1; i <= c.n; ++i) {
            // Each value is (i · 37 + j · 101) mod 211 plus 3j; for case 1 of the first variable
            // that is 138 + 3 = 141.
            for (int j = 1; j <= 3; ++j) columns[static_cast<std::size_t>(j - 1)].push_back((i * 37 + j * 101) % 211 + 3 * j);
        }
        RepeatedTable t(test::NumberColumns({"a", "b", "c"}, columns));
        const Lines report = t.Run({"a", "b", "c"}, Scale::Interval, 20);
        const auto heading = std::find(report.begin(), report.end(),
                                       "   - Robust trimmed ANOVA with epsilon adjusted degrees of freedom");
        // A missing heading is recorded and the next size is tried instead of reading past the
        // end.
        if (heading == report.end()) {
            ADD_FAILURE() << "expected heading != report.end()";
            continue;
        }
        // The two lines after the heading are the Geisser-Greenhouse and Huynh-Feldt results.
        EXPECT_EQ(Lines(heading + 1, heading + 3), c.trimmed);
        const Lines rows = LinesStarting(report, "  1. \t");
        // Exactly one row of the table starts with the first variable's index.
        if (rows.size() != 1u) {
            ADD_FAILURE() << "expected rows.size() == 1u, got " << ::testing::PrintToString(rows.size());
            continue;
        }
        // Trimmed mean and Winsorized SD of the first variable, before its mean rank and dominance.
        EXPECT_NE(rows[0].find(c.firstRowTail + "\t"), std::string::npos) << rows[0];
    }
}

}  // namespace
}  // namespace tesmora::comparisons
