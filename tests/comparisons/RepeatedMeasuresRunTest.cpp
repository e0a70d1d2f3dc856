#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comparisons/RepeatedMeasuresRun.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;
using test::RepeatedTable;
using Scale = RepeatedTable::Scale;

// Expected figures come from tests/oracles/repeated_measures.R, which names the R call of each.

std::vector<test::TestVariable> ThreeByTen() {
    return test::NumberColumns({"x1", "x2", "x3"}, {{12, 15, 11, 18, 14, 16, 13, 17, 15, 19},
                                                    {14, 15, 13, 21, 15, 19, 14, 20, 18, 22},
                                                    {13, 17, 12, 22, 17, 18, 16, 21, 17, 25}});
}

std::string Pad(const std::string& name) { return name + std::string(24 - 2 * name.size(), ' '); }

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
        "  1. \t" + Pad("x1") + "\t15.00\t2.582\t15.00\t2.261\t1.05\t0.025***",
        "  2. \t" + Pad("x2") + "\t17.10\t3.281\t17.00\t2.998\t2.35\t0.675+",
        "  3. \t" + Pad("x3") + "\t17.80\t3.967\t17.62\t3.273\t2.60\t0.800**",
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
        "  1. \t" + Pad("x1") + "\t15,00\t2,582\t15,00\t2,261\t1,05\t0,025***",
        "  2. \t" + Pad("x2") + "\t17,10\t3,281\t17,00\t2,998\t2,35\t0,675+",
        "  3. \t" + Pad("x3") + "\t17,80\t3,967\t17,62\t3,273\t2,60\t0,800**",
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
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        RepeatedTable t(ThreeByTen(), inEnglish);
        test::ExpectLines(t.Run({"x1", "x2", "x3"}, Scale::Interval, 10), inEnglish ? english : hungarian);
    }
}

}  // namespace
}  // namespace tesmora::comparisons
