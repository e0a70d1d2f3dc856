// CFA: the configurations of discrete variables tested against the independence of the
// variables, checked against R; the report's sections, refusals, types, their fusion and the
// configuration code variable, through the pattern dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/MainWindow.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/cfa/ConfigFreq.hpp"
#include "pattern/cfa/Configurations.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using test::Lines;

// Binds the shared pattern test table to the CFA analysis code; passing false for english makes
// the report come out in Hungarian, which is how the Hungarian tests below read it.
struct CfaTable : test::PatternTable {
    explicit CfaTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : PatternTable(CfaCode, variables, english) {}
    // Reads one cell of the variable sheet; the tests pass the variable's index as row, so row 3
    // is the variable added after a and b.
    std::string VariableCell(int column, int row) { return Vars().Cell(column, row); }
};

using test::From;
using test::Has;
// How many lines read exactly `line`.
std::size_t CountExactly(const Lines& lines, const std::string& line) {
    // std::count yields a signed difference type; the cast lets the result compare with unsigned
    // literals such as 2u.
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Expands value runs into cells in order: {{"1", 10}, {"2", 10}} gives ten "1" followed by ten
// "2".
std::vector<std::string> Repeated(const std::vector<std::pair<std::string, int>>& runs) {
    std::vector<std::string> cells;
    for (const auto& [value, times] : runs) cells.insert(cells.end(), static_cast<std::size_t>(times), value);
    return cells;
}

// Cuts a comma list into cells in order; an empty field between two commas stays as an empty cell.
std::vector<std::string> Split(const std::string& csv) {
    std::vector<std::string> cells;
    std::stringstream in(csv);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// Ten cases "11" and ten "22".
std::vector<test::TestVariable> HandExample() {
    // Both variables get the same column, so each case has a equal to b: "12" and "21" are
    // possible configurations but never observed.
    const std::vector<std::string> cells = Repeated({{"1", 10}, {"2", 10}});
    return {{"a", cells}, {"b", cells}};
}

// Holm's method sorts the p values, multiplies the k-th smallest of m by m - k + 1, keeps the
// products from falling along the sorted order and caps them at 1.
TEST(ConfigFreq, HolmAdjustmentMatchesPAdjust) {
    // p.adjust(c(0.01, 0.04, 0.03, 0.005, 0.04, 0.5, 0.2, 0.011), "holm"): 0.011 x 6 falls below
    // 0.01 x 7 and the second 0.04 x 3 below the first 0.04 x 4.
    const std::vector<double> adjusted = HolmAdjusted(std::vector<double>{0.01, 0.04, 0.03, 0.005, 0.04, 0.5, 0.2, 0.011});
    // Sorted: 0.005 x 8 = 0.04, 0.01 x 7 = 0.07, 0.011 x 6 = 0.066 raised to 0.07, 0.03 x 5 =
    // 0.15, 0.04 x 4 = 0.16, 0.04 x 3 = 0.12 raised to 0.16, 0.2 x 2 = 0.4, 0.5 x 1 = 0.5; each
    // result goes back to its input's place.
    const std::vector<double> expected{0.07, 0.16, 0.15, 0.04, 0.16, 0.50, 0.40, 0.07};
    ASSERT_EQ(adjusted.size(), expected.size());
    // The tight tolerance holds the results to plain multiples of the inputs; the streamed index
    // names the failing position.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-15) << i;
    // p.adjust(c(0.6, 0.7, 0.9), "holm"): 1 1 1
    EXPECT_EQ(HolmAdjusted(std::vector<double>{0.6, 0.7, 0.9}), (std::vector<double>{1.0, 1.0, 1.0}));
}

// set.seed(28); N <- 200
// x1 <- sample(c(1,2,3), N, TRUE, prob = c(.6,.3,.1)); x2 <- sample(c(0,1), N, TRUE, prob = c(.7,.3))
// x3 <- sample(c(1,2,5), N, TRUE, prob = c(.75,.2,.05)); x2[x1 == 3] <- 1; x3[x1 == 2 & x2 == 1][1:12] <- 2
const char* const kX1 =
    "1,1,1,2,1,2,1,2,1,3,2,2,2,2,1,1,1,2,3,1,1,1,3,1,1,1,1,1,1,1,2,1,3,2,1,2,1,1,2,1,1,1,1,1,1,2,2,1,1,1,1,2,2,1,1,1,1,1,1,"
    "1,1,1,3,1,2,1,3,1,1,1,2,1,1,1,1,1,2,2,1,2,2,1,2,3,2,3,1,3,2,1,1,2,3,2,1,1,1,1,2,1,2,1,1,3,2,3,1,1,1,2,1,2,1,3,1,1,3,1,"
    "1,2,1,2,2,2,1,2,1,1,1,2,1,1,1,3,1,2,2,1,1,3,2,1,1,1,2,3,2,1,1,1,1,1,3,1,3,2,1,2,1,3,1,2,1,1,2,1,3,1,3,1,2,1,1,2,1,1,1,"
    "1,2,1,1,2,1,3,2,3,2,2,2,1,2,1,2,1,1,2,1,1,2,2";
const char* const kX2 =
    "1,1,1,1,0,0,0,0,0,1,0,0,0,0,0,1,0,0,1,0,0,1,1,0,0,1,0,1,0,0,1,1,1,1,1,1,0,0,0,0,0,1,0,0,1,1,0,1,1,1,0,0,0,0,1,0,0,1,0,"
    "1,0,0,1,0,1,1,1,1,0,0,0,0,0,1,0,0,1,0,0,0,0,0,0,1,0,1,0,1,0,1,1,0,1,0,1,0,1,1,0,0,0,0,0,1,1,1,0,0,0,0,0,1,0,1,0,0,1,0,"
    "1,0,1,0,0,0,1,0,0,1,1,0,0,0,0,1,0,0,0,0,0,1,1,1,0,0,1,1,0,0,1,0,1,0,1,0,1,1,0,1,0,1,0,1,1,0,1,0,1,0,1,1,0,1,0,0,0,1,0,"
    "0,0,0,0,0,0,1,0,1,0,0,0,1,0,0,1,0,0,0,1,0,0,0";
const char* const kX3 =
    "1,1,1,2,5,1,1,1,2,2,1,1,1,2,2,1,1,1,2,1,1,2,2,2,1,1,2,1,1,1,2,1,1,2,1,2,1,1,1,1,1,1,1,2,1,2,1,2,1,1,1,1,2,1,1,1,2,1,1,"
    "5,1,1,1,1,2,1,1,1,1,2,1,1,1,1,1,1,2,1,1,1,2,1,1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2,2,2,1,1,1,1,1,2,1,2,2,1,2,2,"
    "2,1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2,1,1,2,2,1,1,2,1,1,1,1,1,1,1,2,1,1,1,1,1,1,2,1,1,1,1,1,1,1,1,1,1,1,2,1,1,"
    "1,1,5,2,1,1,1,2,1,1,1,1,1,1,1,1,2,1,1,1,1,1,1";

// Holds one ValueTable per variable, the observed configurations built from the cases' codes and
// the case count N, the three inputs TestConfigurations and SignificantTypes take.
struct ConfigFixture {
    std::vector<ValueTable> Variables{3};
    std::vector<ObservedConfig> Observed;
    int N = 0;
};

// Feeds each column of the R sample to its variable's ValueTable, then builds one decimal code per
// case whose digits are the variables' order numbers.
ConfigFixture ThreeVariableFixture() {
    ConfigFixture f;
    const std::vector<std::string> columns[] = {Split(kX1), Split(kX2), Split(kX3)};
    std::vector<std::vector<int>> slots(3);
    for (std::size_t s = 0; s < 3; ++s) {
        // Tally returns a slot for the value; the slot is kept per case so that the order number
        // can be looked up once every value of the column is known.
        for (const std::string& cell : columns[s]) slots[s].push_back(f.Variables[s].Tally(std::stod(cell)));
    }
    std::vector<std::vector<int>> positions;
    // Prepare runs only after every cell of its column has been tallied; the vector it returns is
    // indexed by slot and gives the 0-based order number.
    for (ValueTable& variable : f.Variables) positions.push_back(variable.Prepare());
    std::vector<std::int64_t> codes;
    for (std::size_t i = 0; i < slots[0].size(); ++i) {
        std::int64_t code = 0;
        // x1 gives the hundreds, x2 the tens and x3 the units: a case with x1 = 3, x2 = 1, x3 = 1
        // has order numbers 2, 1, 0, so the code goes 2, then 2 x 10 + 1 = 21, then 21 x 10 + 0 =
        // 210.
        for (std::size_t s = 0; s < 3; ++s) code = code * 10 + positions[s][static_cast<std::size_t>(slots[s][i])];
        codes.push_back(code);
    }
    f.N = static_cast<int>(codes.size());
    // ObservedConfigs receives one code per case, 200 in all.
    f.Observed = ObservedConfigs(codes);
    return f;
}

TEST(ConfigFreq, ExpectedFrequenciesTestsAndAdjustmentsOfThreeVariablesAgreeWithR) {
    const ConfigFixture f = ThreeVariableFixture();
    ASSERT_EQ(f.N, 200);
    // The R rows below fit the independence model with one margin per variable, so each E is N
    // times the product of the three marginal shares of its configuration.
    const ConfigTests tests = TestConfigurations(f.Variables, f.N, f.Observed);
    // tab <- table(x1, x2, x3); E <- loglin(tab, margin = list(1, 2, 3), fit = TRUE)$fit, codes in
    // ascending order; O <- tab; z <- (abs(O - E) - 0.5) / sqrt(E * (1 - E / N)) (0 when below 0),
    // for an unobserved configuration (E - 0.5) / sqrt(E * (1 - E / N)), tested when above 0.2;
    // p <- pbinom(O - 1, N, E / N, lower.tail = FALSE) where O >= E, pbinom(O, N, E / N) where
    // O < E, 1 - pnorm(z) where E >= 40; p.adjust(p, "holm"). Not tested: 102 112 202 212 with
    // E 0.5445 0.3555 0.2178 0.1422.
    struct Row {
        std::int64_t code;
        int O;
        double E, z, p, adjusted;
    };
    // Code 0 traced: |61 - 54.0386| - 0.5 = 6.4614, divided by sqrt(54.0386 x (1 - 54.0386 / 200))
    // = 6.280, gives z = 1.0289; code 12 has |1 - 0.6873| - 0.5 below 0, hence its z of 0.
    const Row expected[] = {
        {0, 61, 54.0386, 1.028893848070146, 1.51764779776881e-01, 0.758823898884403159},
        {1, 14, 15.0887, -0.157616397070495, 4.52219112151790e-01, 1.0},
        {2, 2, 1.0527, 0.437111829371179, 2.83669967804029e-01, 1.0},
        {10, 33, 35.2814, -0.330470136321164, 3.77391921766711e-01, 1.0},
        {11, 5, 9.8513, -1.421806750554915, 6.80372718093747e-02, 0.476260902665622599},
        {12, 1, 0.6873, 0.0, 4.97662797056313e-01, 1.0},
        {100, 40, 27.9510, 2.355237067147596, 1.18366902236960e-02, 0.106530212013263806},
        {101, 4, 7.8045, -1.206636904901160, 1.06664311198710e-01, 0.639985867192260471},
        {110, 4, 18.2490, -3.376200032241838, 3.97387706297109e-05, 0.000516604018186241},
        {111, 12, 5.0955, 2.874060405670459, 5.60724044152291e-03, 0.056072404415229093},
        {200, 0, 11.1804, -3.287383026953007, 1.00789553851809e-05, 0.000141105375392533},
        {201, 0, 3.1218, -1.495592242276593, 4.30057854755561e-02, 0.344046283804448960},
        {210, 16, 7.2996, 3.092140331931842, 2.96479653905546e-03, 0.032612761929610108},
        {211, 8, 2.0382, 3.845357263133578, 1.14084760816207e-03, 0.013690171297944790},
    };
    // The fourteen tested configurations come back in ascending code order, with the four untested
    // ones absent, so index i of Tested matches row i here.
    ASSERT_EQ(tests.Tested.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Row& r = expected[i];
        const TestedConfig& t = tests.Tested[i];
        SCOPED_TRACE("code " + std::to_string(r.code));
        EXPECT_EQ(t.Code, r.code);
        EXPECT_EQ(t.Observed, r.O);
        EXPECT_NEAR(t.Expected, r.E, 5e-5);  // R printed E with 4 decimals
        EXPECT_NEAR(t.Z, r.z, 2e-5);
        EXPECT_NEAR(t.P, r.p, 2e-4);
        // Holm multiplies each p by up to m = 14, so a 2e-4 error in p can grow fourteenfold; code
        // 200 is the smallest, 1.0079e-5 x 14 = 1.411e-4, and code 110 the next, 3.974e-5 x 13 =
        // 5.166e-4.
        EXPECT_NEAR(t.AdjustedP, r.adjusted, 2e-4 * static_cast<double>(std::size(expected)));
    }
    // sum(E) = 200: every possible configuration counts, tested or not.
    EXPECT_NEAR(tests.ExpectedTotal, 200.0, 1e-9);
    // The observed counts add up to N, each case falling into exactly one configuration.
    EXPECT_EQ(tests.ObservedTotal, 200);
    // 3 values of x1 times 2 of x2 times 3 of x3 give 18 possible configurations: the 14 tested
    // plus the 4 left out.
    EXPECT_EQ(PossibleConfigCount(f.Variables), 18);
    // E >= 40 takes the normal tail, without the binomial tail's cut: 1 - pnorm(1.028893848070146).
    EXPECT_NEAR(tests.Tested[0].P, 0.151764779776881, 1e-7);
}

TEST(ConfigFreq, TypesCountTheirMinimalNeighboursAndFuseWithThem) {
    const ConfigFixture f = ThreeVariableFixture();
    const ConfigTests tests = TestConfigurations(f.Variables, f.N, f.Observed);
    // Four configurations have adjusted p below 0.05; codes 110 and 200 are observed less often
    // than expected, so just 210 and 211 come back as types, in code order.
    const std::vector<ConfigType> types = SignificantTypes(tests, f.Observed, f.Variables);
    // Codes 210 and 211 show as "311" and "312". Freq+ of "311": 16 + "211" 4 (not significant)
    // + "312" 8; of "312": 8 + "212" 12 + "311" 16; "301" and "302" are not observed.
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].Text, "311");
    EXPECT_EQ(types[0].Frequency, 16);
    // Among the neighbours of "311", "211" is code 110 with 4 cases and "312" is code 211 with 8,
    // so 16 + 4 + 8 = 28; the second digit has only two values, so "321" cannot occur.
    EXPECT_EQ(types[0].ExtendedFrequency, 28);
    EXPECT_EQ(types[1].Text, "312");
    EXPECT_EQ(types[1].ExtendedFrequency, 36);
    // "312" has the larger Freq+, 36 against 28, so it is the type of the single fusion step and
    // "311", at distance 1, is its variant; both indices refer to the types vector.
    const std::vector<FusionStep> steps = FuseTypes(types);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].Type, 1);
    EXPECT_EQ(steps[0].Variants, std::vector<int>{0});
}

TEST(ConfigFreq, ConfigDistanceAndTheFusionOfNeighbouringTypes) {
    // The distance sums the per-position differences of the characters: "3343" against "4333" is 1
    // + 1 = 2.
    EXPECT_EQ(ConfigDistance("3333", "3333"), 0);
    EXPECT_EQ(ConfigDistance("3333", "4333"), 1);
    EXPECT_EQ(ConfigDistance("3333", "5333"), 2);
    EXPECT_EQ(ConfigDistance("3343", "4333"), 2);
    EXPECT_EQ(ConfigDistance("9", ":"), 1) << "the tenth order number stands next to the ninth";
    EXPECT_EQ(ConfigDistance("12345678901", "12345678902"), 0) << "10 characters compared";

    // Builds three types that differ only in their last field, Freq+, which orders the fusion;
    // "3333" and "5333" are two apart, and each is one from "4333".
    const auto types = [](int f3333, int f4333, int f5333) {
        return std::vector<ConfigType>{{"3333", 1, 0.01, f3333}, {"4333", 1, 0.01, f4333}, {"5333", 1, 0.01, f5333}};
    };
    // "4333" strongest: both others are its variants in one step.
    std::vector<FusionStep> steps = FuseTypes(types(5, 9, 4));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].Type, 1);
    EXPECT_EQ(steps[0].Variants, (std::vector<int>{0, 2}));
    // "3333" strongest: "4333" its variant; "5333" a later step of its own.
    steps = FuseTypes(types(9, 5, 4));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].Type, 0);
    EXPECT_EQ(steps[0].Variants, std::vector<int>{1});
    EXPECT_EQ(steps[1].Type, 2);
    // "5333" is two from "3333", so it cannot be that type's variant; it then forms a step of its
    // own, with "4333" already claimed.
    EXPECT_TRUE(steps[1].Variants.empty());
    // Equal Freq+ keeps the table order.
    steps = FuseTypes(std::vector<ConfigType>{{"1111", 5, 0.01, 5}, {"3333", 5, 0.01, 5}});
    // "1111" and "3333" are eight apart, so neither becomes a variant of the other and each gets
    // its own step.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].Type, 0);
    EXPECT_EQ(steps[1].Type, 1);
}

TEST(ConfigFreq, HandExampleReportsTypesAntitypesAndTheirFusion) {
    // Both variables split 10 and 10, so each of the four configurations expects 5; the two
    // observed ones come out as types and the two empty ones as antitypes.
    CfaTable t(HandExample());
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "CFA: Configural frequency analysis for identifying value patterns"));
    // E = 20 x 0.5 x 0.5 = 5; z = (10 - 5 - 0.5) / sqrt(5 * 0.75) = 2.324;
    // pbinom(9, 20, 0.25, lower.tail = FALSE) = 0.01386 (the tail stops after the term for 14:
    // 0.013861); 0.75^20 = 0.003171; p.adjust(c(.01386, .00317, .00317, .01386), "holm") =
    // 0.02772, 0.01268, 0.01268, 0.02772.
    EXPECT_EQ(From(report, "Frequency distribution for each selected variable", 38),
              (Lines{"Frequency distribution for each selected variable", "",
                     "a\t\t\tb\t\t",
                     "Value\tFreq.\t%\tValue\tFreq.\t%",
                     "1\t10\t50.0\t1\t10\t50.0",
                     "2\t10\t50.0\t2\t10\t50.0",
                     "",
                     "Number of observed configurations = 2",
                     "Number of possible configurations = 4",
                     "Probability adjustments are based on Holm's method",
                     "",
                     "Config.\tOBS\tEXP\t ZVAL\tBinProb\tAdjProb\tType/Antitype",
                     "11\t10\t5.00\t 2.324\t0.0139*\t0.028*\t(T)",
                     "12\t0\t5.00\t-2.324\t0.0032**\t0.013*\t(A)",
                     "21\t0\t5.00\t-2.324\t0.0032**\t0.013*\t(A)",
                     "22\t10\t5.00\t 2.324\t0.0139*\t0.028*\t(T)",
                     "Total\t\t20\t20.0",
                     "",
                     "Notation:  +: p < 0.10   *: p < .05   **: p < 0.01",
                     "",
                     "Significant CFA types",
                     "Index\tConfig\tFreq\tFreq+\tAdjprob",
                     "1\t11\t10\t10\t0.0277",
                     "2\t22\t10\t10\t0.0277",
                     "",
                     "Freq+ is the extended frequency of a significant configuration, obtained by adding",
                     "to the original frequency the frequency of all minimally differing configurations.",
                     "Two configurations differ minimally if they are identical in all but one digit,",
                     "and where they differ, the difference is just minimal (example: 3333 and 4333).",
                     "Freq+ is an indicator of the size of the close neighborhood of a significant configuration.",
                     "",
                     "Reduction of relevant configurations by means of fusing minimally differing configurations.",
                     "In a fusion, Type is the one having the larger Freq+, Variant having the smaller Freq+.",
                     "Configurations with higher extended frequencies are listed first.",
                     "",
                     "Index\tType\tFreq+1\tAdjProb\tVariant\tFreq+2\tAdjProb\tFreq+1/Freq+2",
                     std::string(69, '_'),
                     "1\t11\t10\t0.0277"}));
    // From starts at the first underline, so the fusion table reads alternately a rule and one
    // step; each type stands alone, since "22" is at distance 2 from "11".
    EXPECT_EQ(From(report, std::string(69, '_'), 7),
              (Lines{std::string(69, '_'), "1\t11\t10\t0.0277", std::string(69, '_'), "2\t22\t10\t0.0277",
                     std::string(69, '_'),
                     "If the proportion \"Freq+1/Freq+2\" is close to 1, the real Type center is",
                     "somewhere between the indicated Type and the indicated Variant."}));
    // Without the saveConfigurationCode box checked, the data keeps its two variables.
    EXPECT_EQ(t.Program().Table.NI, 2) << "no variable asked for";
}

TEST(ConfigFreq, HungarianHandExampleSavesTheConfigurationCodeVariable) {
    // False selects Hungarian, which also writes the notation line's thresholds with decimal
    // commas.
    CfaTable t(HandExample(), false);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    // Checking the box adds a data column that codes each case by the index of its type.
    t.Dialog.saveConfigurationCode.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Konfigurációelemzés (KFE): diszkrét változók tipikus és atipikus értékkombinációinak azonosítása"));
    EXPECT_EQ(From(report, "Gyakorisági eloszlás", 4),
              (Lines{"Gyakorisági eloszlás minden kiválasztott változóra", "", "a\t\t\tb\t\t",
                     "Érték\tGyak.\t%\tÉrték\tGyak.\t%"}));
    EXPECT_EQ(From(report, "A mintában előforduló", 6),
              (Lines{"A mintában előforduló konfigurációk száma = 2", "Az összes lehetséges konfiguráció száma = 4",
                     "A valószínűségeket a Holm-féle módszerrel korrigáljuk.", "",
                     "Konfig.\tKapott\tVárt\t Z-érték\tBinom_p\tKorrig_p\tTípus/Antitípus",
                     "11\t10\t5.00\t 2.324\t0.0139*\t0.028*\t(T)"}));
    EXPECT_TRUE(Has(report, "Összesen\t\t20\t20.0"));
    EXPECT_TRUE(Has(report, "(Jelölés: +: p < 0,10   *: p < 0,05   **: p < 0,01)"));
    EXPECT_EQ(From(report, "Szignifikáns KFE (CFA) típusok", 3),
              (Lines{"Szignifikáns KFE (CFA) típusok", "Index\tKonfig\tGyak\tGyak+\tKorrig_p", "1\t11\t10\t10\t0.0277"}));
    EXPECT_TRUE(Has(report, "Index\tTípus\tGyak+\tKorrig_p\tVariáns\tGyak+\tKorrig_p\tGyak+1/Gyak+2"));
    EXPECT_TRUE(Has(report, "A típuskódokkal létrehoztunk és elmentettünk egy új konfigurációs kódváltozót."));
    // The code variable comes third, after a and b.
    ASSERT_EQ(t.Program().Table.NI, 3);
    EXPECT_EQ(t.VariableCell(table::VarShortName, 3), "CFkód");
    EXPECT_EQ(t.VariableCell(table::VarLongName, 3), "Konfigurációs kódváltozó: 1=11; 2=22;");
    // Row 0 of the data holds the short name, so row 1 is the first case, "11" or type 1, and row
    // 20 the last, "22" or type 2.
    EXPECT_EQ(t.Data().Cell(3, 1), "1");
    EXPECT_EQ(t.Data().Cell(3, 20), "2");
}

// Four variables with the types "1121" and "3212"; case 1 lacks a value, case 2 is observed but
// no type.
std::vector<test::TestVariable> TwoTypesOfFour() {
    // Starts from four empty variables that are filled case by case; a blank in a configuration
    // string leaves that cell empty, a missing value.
    std::vector<test::TestVariable> variables{{"p", {}}, {"q", {}}, {"r", {}}, {"s", {}}};
    const auto add = [&](const std::string& config, int times) {
        for (int k = 0; k < times; ++k) {
            for (std::size_t s = 0; s < 4; ++s)
                variables[s].Cells.push_back(config[s] == ' ' ? "" : std::string(1, config[s]));
        }
    };
    // Case 1 lacks q, so its code cell stays empty; case 2, "2111", is observed just once.
    add("1 21", 1);
    add("2111", 1);
    // Twelve cases each of "1121" and "3212" stand against the eight single cases added next, and
    // these two come out as the types.
    add("1121", 12);
    add("3212", 12);
    for (const char* other : {"1111", "1212", "2121", "2212", "3111", "3122", "2222", "1222"}) add(other, 1);
    return variables;
}

TEST(ConfigFreq, TheConfigurationCodeVariableNamesItsTypes) {
    CfaTable t(TwoTypesOfFour());
    t.Move({"p", "q", "r", "s"}, t.Dialog.analysedArrow);
    t.Dialog.saveConfigurationCode.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Containing the types a new configuration code variable has been created and saved."));
    // p, q, r and s plus the code variable.
    ASSERT_EQ(t.Program().Table.NI, 5);
    EXPECT_EQ(t.VariableCell(table::VarShortName, 5), "CFcode");
    EXPECT_EQ(t.VariableCell(table::VarLongName, 5), "Configuration code variable: 1=1121; 2=3212;");
    // Each label pairs the type's index with T and its configuration.
    EXPECT_EQ(t.VariableCell(table::VarLabels, 5), "1=T1121;/2=T3212;/");
    EXPECT_EQ(t.VariableCell(table::VarType, 5), "num=0_0;");
    EXPECT_EQ(t.Data().Cell(5, 0), "CFcode");
    EXPECT_EQ(t.Data().Cell(5, 1), "") << "a case with a missing value";
    // Case 2 is observed yet belongs to no type, which codes as 0, unlike case 1's empty cell.
    EXPECT_EQ(t.Data().Cell(5, 2), "0") << "observed, no type";
    EXPECT_EQ(t.Data().Cell(5, 3), "1");
    // Cases 3 to 14 are "1121" and cases 15 to 26 "3212", so row 15 is the first case of type 2.
    EXPECT_EQ(t.Data().Cell(5, 15), "2");
}

TEST(ConfigFreq, TheVariableLimitLeavesTheCodeVariableOut) {
    // The table holds exactly `variables` columns, a and b plus f3 up to that count: 999 plus the
    // code variable reaches 1000, while 1000 would pass it.
    for (const int variables : {999, 1000}) {
        std::vector<test::TestVariable> table = HandExample();
        // The padding variables have one case each and are never selected.
        for (int k = 3; k <= variables; ++k) table.push_back({"f" + std::to_string(k), {"1"}});
        CfaTable t(table);
        t.Move({"a", "b"}, t.Dialog.analysedArrow);
        t.Dialog.saveConfigurationCode.SetChecked(true);
        const Lines report = t.Run();
        if (variables == 999) {
            EXPECT_EQ(t.Program().Table.NI, 1000);
            EXPECT_EQ(t.VariableCell(table::VarShortName, 1000), "CFcode");
        } else {
            EXPECT_EQ(t.Program().Table.NI, 1000);
            // The variable count stays at 1000 and the report says why no variable was added.
            EXPECT_EQ(From(report, "The configuration code as a new variable", 1)[0],
                      "The configuration code as a new variable cannot be saved since the total number of variables "
                      "would be over 1000.");
        }
    }
    // The Hungarian limit line.
    std::vector<test::TestVariable> table = HandExample();
    // Again 1000 variables, so the save is refused, this time with the Hungarian line.
    for (int k = 3; k <= 1000; ++k) table.push_back({"f" + std::to_string(k), {"1"}});
    CfaTable t(table, false);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Dialog.saveConfigurationCode.SetChecked(true);
    EXPECT_TRUE(Has(t.Run(), "A konfiguráció kódváltozója nem menthető el, mert az összes változók száma így meghaladná "
                             "a megengedett felső limitet (1000)."));
}

TEST(ConfigFreq, CodingKindsShowValuesOrOrderNumbersWithTheirNotice) {
    // Each case sets a list of x values against y and checks the row shown for the first value and
    // the recoding notice.
    struct Case {
        std::vector<std::string> values;
        std::string shown;   // the configuration of the first value with y's 1
        std::string listed;  // the values in the recoding notice; empty: no notice
    };
    // The first and last lists show values as they are, the last behind an apostrophe; 10, 20, 30
    // and the decimals are replaced by order numbers 1, 2, 3 and get a notice.
    const Case cases[] = {
        {{"1", "2", "5"}, "11", ""},
        {{"10", "20", "30"}, "11", "\t10\t20\t30"},
        {{"1.5", "2.5"}, "11", "\t1.500\t2.500"},
        {{"0", "1"}, "'01", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.front());
        std::vector<std::string> x, y;
        for (const std::string& value : c.values) {
            // Three cases per value, all with y = 1 until the last one is changed.
            for (int k = 0; k < 3; ++k) {
                x.push_back(value);
                y.push_back("1");
            }
        }
        // Making the last y a 2 keeps y from being constant; the first value's configuration still
        // has 3 cases, which the row check reads as OBS 3.
        y.back() = "2";
        CfaTable t({{"x", x}, {"y", y}});
        t.Move({"x", "y"}, t.Dialog.analysedArrow);
        const Lines report = t.Run();
        // On failure the streamed second line of the configuration table shows what was written.
        EXPECT_TRUE(From(report, c.shown + "\t", 1)[0].starts_with(c.shown + "\t3\t")) << From(report, "Config.", 2)[1];
        const Lines notice = From(report, "In the configurations listed below", 5);
        if (c.listed.empty()) {
            EXPECT_EQ(notice[0], "<none: In the configurations listed below>");
            continue;
        }
        std::string codes = "Codes: ";
        // The notice numbers the codes from 1 up to the count of values.
        for (std::size_t k = 1; k <= c.values.size(); ++k) codes += "\t" + std::to_string(k);
        EXPECT_EQ(notice, (Lines{"In the configurations listed below the following recoding is applied", codes,
                                 "Variable: x", "Values: " + c.listed, ""}));
    }
}

TEST(ConfigFreq, TheApostropheStandsBeforeEveryConfigurationOfTheTypes) {
    // The hand example with values 0 and 1: the same figures, "'00" and "'11" for "11" and "22".
    const std::vector<std::string> cells = Repeated({{"0", 10}, {"1", 10}});
    CfaTable t({{"a", cells}, {"b", cells}});
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    const Lines report = t.Run();
    // The antitype "01" is written "'01" in the configuration table too.
    EXPECT_TRUE(Has(report, "'01\t0\t5.00\t-2.324\t0.0032**\t0.013*\t(A)"));
    EXPECT_EQ(From(report, "Index\tConfig", 3), (Lines{"Index\tConfig\tFreq\tFreq+\tAdjprob", "1\t'00\t10\t10\t0.0277",
                                                       "2\t'11\t10\t10\t0.0277"}));
    // The fusion rows carry the apostrophe as well.
    EXPECT_TRUE(Has(report, "1\t'00\t10\t0.0277"));
    EXPECT_TRUE(Has(report, "2\t'11\t10\t0.0277"));
}

TEST(ConfigFreq, TheTenthOrderNumberShowsAsTheCharacterAfterNine) {
    std::vector<std::string> x, y;
    // Ten values 10 to 100 twice each, with y 1 then 2, give twenty configurations observed once,
    // each with E = 20 x 0.1 x 0.5 = 1.00.
    for (int v = 10; v <= 100; v += 10) {
        x.insert(x.end(), 2, std::to_string(v));
        y.push_back("1");
        y.push_back("2");
    }
    CfaTable t({{"x", x}, {"y", y}});
    t.Move({"x", "y"}, t.Dialog.analysedArrow);
    const Lines report = t.Run();
    // The tenth order number is written ':', the character after '9'.
    EXPECT_EQ(From(report, "Codes: ", 3),
              (Lines{"Codes: \t1\t2\t3\t4\t5\t6\t7\t8\t9\t:", "Variable: x", "Values: \t10\t20\t30\t40\t50\t60\t70\t80\t90\t100"}));
    EXPECT_TRUE(From(report, ":1\t", 1)[0].starts_with(":1\t1\t1.00\t"));
    EXPECT_TRUE(From(report, ":2\t", 1)[0].starts_with(":2\t1\t1.00\t"));
    // So ":1" and "91" count as neighbours for Freq+ and fusion.
    EXPECT_EQ(ConfigDistance(":1", "91"), 1);
}

TEST(ConfigFreq, RefusalsEndTheGroupWithTheirLines) {
    // Nine variables, two conditional groups: the V lines in each group, under its header.
    std::vector<test::TestVariable> nine;
    std::vector<std::string> names;
    for (int v = 1; v <= 9; ++v) {
        names.push_back("v" + std::to_string(v));
        // Each v alternates 1 and 2 over four cases.
        nine.push_back({names.back(), {"1", "2", "1", "2"}});
    }
    // g has labels and the codes type, so the groups are named "one" and "two", each with two
    // cases.
    nine.push_back({"g", {"1", "1", "2", "2"}, "1=one;/2=two;/", "codes"});
    {
        CfaTable t(nine);
        t.Move(names, t.Dialog.analysedArrow);
        t.Move({"g"}, t.Dialog.conditionArrow);
        const Lines report = t.Run();
        // The refusal is written once per group, under that group's header.
        EXPECT_EQ(CountExactly(report, "Number of selected variables: V = 9"), 2u);
        EXPECT_EQ(CountExactly(report, "Since V is greater than 8, no analysis is performed."), 2u);
        EXPECT_EQ(From(report, "GROUP INDEX: 1.", 7),
                  (Lines{"GROUP INDEX: 1.  Group name: one", "", "Total number of cases read:     4",
                         "Cases in current group:     2", "", "Number of selected variables: V = 9",
                         "Since V is greater than 8, no analysis is performed."}));
    }
    // Two valid cases; more than 30000; eleven values.
    {
        // The third case lacks x, leaving 2 valid cases.
        CfaTable t({{"x", {"1", "2", ""}}, {"y", {"1", "2", "1"}}});
        t.Move({"x", "y"}, t.Dialog.analysedArrow);
        EXPECT_EQ(From(t.Run(), "Total number of cases read", 4),
                  (Lines{"Total number of cases read:     3", "", "Number of cases without missing values: N = 2",
                         "Since N is less than 3, no analysis is performed."}));
    }
    {
        // 30001 identical cases pass the case limit.
        std::vector<std::string> cells(30001, "1");
        CfaTable t({{"x", cells}, {"y", cells}}, false);
        t.Move({"x", "y"}, t.Dialog.analysedArrow);
        EXPECT_EQ(From(t.Run(), "Az érvényes esetek száma", 2),
                  (Lines{"Az érvényes esetek száma: N = 30001", "Mivel N nagyobb, mint 30000, nem végezhető elemzés."}));
    }
    {
        std::vector<std::string> x;
        // x takes 11 distinct values while y is constant.
        for (int v = 1; v <= 11; ++v) x.push_back(std::to_string(v));
        CfaTable t({{"x", x}, {"y", std::vector<std::string>(11, "1")}});
        t.Move({"x", "y"}, t.Dialog.analysedArrow);
        const Lines report = t.Run();
        // The frequency table is still written, value 11 with 1 case of 11 or 9.1 %, and the
        // refusal follows it.
        EXPECT_EQ(From(report, "11\t1\t9.1", 4),
                  (Lines{"11\t1\t9.1\t\t\t", "", "At least one variable has more than 10 different values.",
                         "For this reason no analysis is performed."}));
        // No configuration table follows the refusal.
        EXPECT_FALSE(Has(report, "Number of observed configurations = 11"));
    }
}

TEST(ConfigFreq, ConstantVariablesInASmallGroupGiveOneUntypedRow) {
    // One value each: the single configuration "37" holds all ten cases.
    CfaTable t({{"x", std::vector<std::string>(10, "3")}, {"y", std::vector<std::string>(10, "7")}});
    t.Move({"x", "y"}, t.Dialog.analysedArrow);
    t.Dialog.saveConfigurationCode.SetChecked(true);
    const Lines report = t.Run();
    // dbinom(10, 10, 1) = 1: the only configuration is certain.
    EXPECT_EQ(From(report, "Config.", 4),
              (Lines{"Config.\tOBS\tEXP\t ZVAL\tBinProb\tAdjProb\tType/Antitype", "37\t10\t10.00\t 0.000\t1.0000\t1.0",
                     "Total\t\t10\t10.0", ""}));
    // With no type found, the code variable is not added even though the box is checked.
    EXPECT_EQ(t.Program().Table.NI, 2);
}

TEST(ConfigFreq, UnobservedConfigurationsWithSmallZAreLeftOutOfTableAndAdjustment) {
    // x: 1 in 90 cases, 2 in 10; y: 1 in 95, 2 in 5; "22" is never observed. E("22") = 100 x 0.1
    // x 0.05 = 0.5 gives z = 0: no row, not counted in m, yet its 0.5 is in the expected total.
    std::vector<std::string> x(100, "1"), y(100, "1");
    // x is 2 in cases 0 to 9 and y is 2 in cases 10 to 14, so no case has both: "11" gets 85
    // cases, "12" 5 and "21" 10.
    for (std::size_t k = 0; k < 10; ++k) x[k] = "2";
    for (std::size_t k = 10; k < 15; ++k) y[k] = "2";
    CfaTable t({{"x", x}, {"y", y}});
    t.Move({"x", "y"}, t.Dialog.analysedArrow);
    // E is 85.5, 4.5 and 9.5; each |O - E| is 0.5, so every z is 0 after the 0.5 correction.
    const Lines report = t.Run();
    // E >= 40: 1 - pnorm(0) = 0.5; pbinom(4, 100, 0.045, lower.tail = FALSE) = 0.47007;
    // pbinom(9, 100, 0.095, lower.tail = FALSE) = 0.48139, whose tail the kernel ends after the
    // first term below 0.0001: sum(dbinom(10:22, 100, 0.095)) = 0.48134; p.adjust(c(0.5, 0.47007,
    // 0.48139), "holm") = 1 1 1: 1.5, 1.41 and 0.96 capped and kept from falling, shown as "1.0"
    // without a mark.
    EXPECT_EQ(From(report, "Number of observed", 10),
              (Lines{"Number of observed configurations = 3", "Number of possible configurations = 4",
                     "Probability adjustments are based on Holm's method", "",
                     "Config.\tOBS\tEXP\t ZVAL\tBinProb\tAdjProb\tType/Antitype", "11\t85\t85.50\t 0.000\t0.5000\t1.0",
                     "12\t5\t4.50\t 0.000\t0.4701\t1.0", "21\t10\t9.50\t 0.000\t0.4813\t1.0", "Total\t\t100\t100.0",
                     ""}));
}

// Eight variables is the largest V the analysis accepts, since V above 8 is refused.
TEST(ConfigFreq, EightVariablesWidenTheHeadingsConfigurationColumn) {
    std::vector<test::TestVariable> eight;
    std::vector<std::string> names;
    for (int v = 1; v <= 8; ++v) {
        names.push_back("v" + std::to_string(v));
        eight.push_back({names.back(), {"1", "2", "1", "2", "1", "2"}});
    }
    CfaTable t(eight);
    t.Move(names, t.Dialog.analysedArrow);
    const Lines report = t.Run();
    // With eight digits, the configuration heading gets a second tab.
    EXPECT_TRUE(Has(report, "Config.\t\tOBS\tEXP\t ZVAL\tBinProb\tAdjProb\tType/Antitype"));
    EXPECT_TRUE(From(report, "11111111\t", 1)[0].starts_with("11111111\t3\t"));
    // The frequency distribution puts three variables per line, so v7 and v8 share the last line.
    EXPECT_EQ(From(report, "v1\t\t\tv2", 1)[0], "v1\t\t\tv2\t\t\tv3\t\t");
    EXPECT_EQ(From(report, "v7\t\t\tv8", 1)[0], "v7\t\t\tv8\t\t");
}

TEST(ConfigFreq, LogLinearCodeWritesTheTitleAndGroupTableOnly) {
    std::vector<test::TestVariable> variables = HandExample();
    // g puts 5 cases in "one" and 15 in "two".
    variables.push_back({"g", Repeated({{"1", 5}, {"2", 15}}), "1=one;/2=two;/", "codes"});
    CfaTable t(variables);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.runButton.Click();  // fills the selection tables as the R dialog's Run does
    // Switching the code then running again puts the log-linear analysis on the same selections.
    t.Frame().AnalysisCode = LogLinearCode;
    run::RunCurrentAnalysis(t.Program());
    // The log-linear report carries only the group table, with each name padded to 22 characters.
    const Lines report = t.ReportBody("LLA: Log-Linear Analyses");
    EXPECT_EQ(report, (Lines{"Conditional grouping variable: g", "", "Frequencies of conditional groups",
                             "Index\tGroup name   \tFrequency", "1\tone" + std::string(19, ' ') + "\t5",
                             "2\ttwo" + std::string(19, ' ') + "\t15"}));
}

TEST(ConfigFreq, ARunWithoutAnalysedVariablesStopsWithAMessage) {
    // No variable is moved to the analysed list.
    CfaTable t(HandExample());
    run::SetRunReportPaths(t.Program());
    run::RunCurrentAnalysis(t.Program());
    EXPECT_TRUE(t.Host().MessageShown("No variables have been selected. Program stops."));
    // The run stops before the output is opened.
    EXPECT_FALSE(t.Frame().OutText.IsOpen());
}

}  // namespace
}  // namespace tesmora::pattern
