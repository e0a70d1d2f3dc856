/*
 * Tests the two-way frequency table analysis directly, without the dialog. Request builds a
 * CrosstabRequest with labelled rows r1, r2, … and columns c1, c2, …, and Analyse runs
 * CrosstabAnalysis into a FilteredReport, returning its lines and, when asked, whether the report
 * was flagged significant. Every analysis uses the one statistics table loaded lazily by Tables.
 * Tests compare whole report lines for refusals, incomplete tables, block layout and Hungarian
 * text. They also check the numeric functions for chi-square, Fisher's exact test, monotonicity,
 * predictive association and kappa against reference values from R quoted in the comments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "relations/AssociationMeasures.hpp"
#include "relations/FrequencyTable.hpp"
#include "run/FilteredReport.hpp"
#include "stats/CriticalTables.hpp"
#include "stats/ExactTests.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::relations {
namespace {

using test::Has;
using test::Lines;

const stats::CriticalTables& Tables() {
    // The function-local static is built only once, on the first call, and is then shared by every
    // test. A load failure is reported in whichever test happens to call it first.
    static const stats::CriticalTables tables = [] {
        stats::CriticalTables t;
        const stats::TableSource source{std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", true};
        EXPECT_TRUE(stats::LoadCtabwTable(t, source).Ok());
        return t;
    }();
    return tables;
}

// Counts are row-major: Request(2, 2, {3, 0, 4, 0}) puts 3 and 0 in row r1 and 4 and 0 in row r2.
CrosstabRequest Request(int rows, int columns, std::vector<std::int32_t> counts, int code = 34) {
    CrosstabRequest r;
    r.Code = code;
    r.Table.RowName = "ROWS";
    r.Table.ColumnName = "COLS";
    r.Table.Rows = rows;
    r.Table.Columns = columns;
    r.Table.Counts = std::move(counts);
    for (int i = 1; i <= rows; ++i) r.Table.RowLabels.push_back("r" + std::to_string(i));
    for (int j = 1; j <= columns; ++j) r.Table.ColumnLabels.push_back("c" + std::to_string(j));
    r.Table.ColumnKind = table::CodingKind::Codes;
    return r;
}

Lines Analyse(const CrosstabRequest& request, bool* significant = nullptr) {
    run::FilteredReport out(true, 1);
    // Begin is called before CrosstabAnalysis writes to the report.
    out.Begin();
    CrosstabAnalysis(out, Tables(), request);
    // The flag is only written when the caller passes a pointer.
    if (significant) *significant = out.Significant();
    return out.Lines();
}

using test::HasStart;

// The fixture of the measures: 4 x 5 with a monotone trend.
const std::vector<std::int32_t> kFourByFive = {10, 4, 3, 2, 1, 5, 8, 6, 3, 2, 2, 5, 9, 7, 4, 1, 2, 4, 8, 12};

TEST(FrequencyTable, RefusesAndIncompleteTables) {
    struct Case {
        const char* what;
        CrosstabRequest request;
        Lines expected;  // the whole output
    };
    // Oversized tables are refused on their dimensions alone, so those requests carry no counts. A
    // zero column or N = 3 still prints the count table before the incomplete-table refusal.
    const Case cases[] = {
        {"101 rows", Request(101, 5, {}),
         {"", "There are more than 100 rows in the contingency table.", "No valid statistics can be calculated."}},
        {"101 columns", Request(5, 101, {}),
         {"", "There are more than 100 columns in the contingency table.", "No valid statistics can be calculated."}},
        {"101 by 101", Request(101, 101, {}),
         {"", "There are more than 100 rows and columns in the contingency table.",
          "No valid statistics can be calculated."}},
        {"one column", Request(2, 2, {3, 0, 4, 0}),
         {"\t\tGroups/categories of variable: COLS", "ROWS" + std::string(16, ' ') + "\tc1\tc2\tTOTAL",
          "r1" + std::string(24, ' ') + "\t3\t0\t3", "r2" + std::string(24, ' ') + "\t4\t0\t4",
          "TOTAL" + std::string(18, ' ') + "\t7\t0\t7", "", "The two-way frequency table is incomplete.",
          "No valid statistics can be calculated."}},
        {"N = 3", Request(2, 2, {1, 1, 1, 0}),
         {"\t\tGroups/categories of variable: COLS", "ROWS" + std::string(16, ' ') + "\tc1\tc2\tTOTAL",
          "r1" + std::string(24, ' ') + "\t1\t1\t2", "r2" + std::string(24, ' ') + "\t1\t0\t1",
          "TOTAL" + std::string(18, ' ') + "\t2\t1\t3", "", "The two-way frequency table is incomplete.",
          "No valid statistics can be calculated."}},
    };
    // Each case compares the whole output, including the leading blank line.
    for (const Case& c : cases) EXPECT_EQ(Analyse(c.request), c.expected) << c.what;

    CrosstabRequest hungarian = Request(101, 101, {});
    hungarian.English = false;
    EXPECT_EQ(Analyse(hungarian), (Lines{"", "Túl sok sor és oszlop van a gyakorisági táblázatban.",
                                         "Emiatt nem lehet érvényes statisztikai számításokat végezni."}));
}

TEST(FrequencyTable, TwoByTwoValidityAndFisher) {
    // fisher.test(matrix(c(3, 1, 1, 3), 2, byrow = TRUE))$p.value = 0.4857142857;
    // alternative = "greater": 0.2428571429.
    bool significant = true;
    // Starting with true proves that Analyse really clears the flag.
    const Lines small = Analyse(Request(2, 2, {3, 1, 1, 3}), &significant);
    // For {3,1,1,3}, N = 8 and every expected frequency is 4·4/8 = 2. Each cell then adds 1²/2, so
    // chi-square is 4·0.5 = 2.000 and e_min is 2.0 < 5, which triggers the warning and Fisher's
    // test.
    const Lines expectedTail = {"TEST OF INDEPENDENCE",
                                "Pearson's chi-square (df = 1) = 2.000 (p = 0.1573)",
                                "    Minimal expected frequency, e_min = 2.0 < 5.",
                                "    This may invalidate the chi-square test.",
                                "Fisher exact test:",
                                "    - 1-tail probability: p = 0.2429",
                                "    - 2-tail probability: p = 0.4857"};
    ASSERT_GE(small.size(), expectedTail.size());
    EXPECT_EQ(Lines(small.end() - static_cast<std::ptrdiff_t>(expectedTail.size()), small.end()), expectedTail);
    EXPECT_FALSE(significant) << "nothing beats 5%";
    // With all cells at 100, every expected frequency is 100, so neither the warning nor the
    // Fisher test appears.
    const Lines large = Analyse(Request(2, 2, {100, 100, 100, 100}));
    EXPECT_FALSE(Has(large, "Fisher exact test:"));
    EXPECT_FALSE(HasStart(large, "    Minimal expected"));
}

TEST(FrequencyTable, HungarianReport) {
    // The same small table with code 21 and English off, compared line by line with the Hungarian
    // report.
    CrosstabRequest r = Request(2, 2, {3, 1, 1, 3}, 21);
    r.English = false;
    const Lines lines = Analyse(r);
    const Lines expected = {"\t\tA COLS változó csoportjai/kategóriái:",
                            "ROWS" + std::string(16, ' ') + "\tc1\tc2\tÖsszesen",
                            "r1" + std::string(24, ' ') + "\t3\t1\t4",
                            "r2" + std::string(24, ' ') + "\t1\t3\t4",
                            "Összesen" + std::string(12, ' ') + "\t4\t4\t8",
                            "",
                            "KAPCSOLATI MUTATÓK",
                            "fi kontingencia-együttható ( ~ Cramér-féle V) = 0.500",
                            "Yule-féle Q asszociációs együttható: Q = 0.800",
                            "Esélyhányados (odds ratio): alfa = 0.111",
                            "",
                            "FÜGGETLENSÉG TESZTELÉSE",
                            "Khi-négyzet-próba (f = 1): Khi2 = 2.000 (p = 0.1573)",
                            "    A legkisebb várt gyakoriság, e_min = 2.0 < 5.",
                            "    Ez kétségessé teheti a khi-négyzet próba érvényességét.",
                            "Fisher-egzakt-próba:",
                            "    - egyoldalú: p = 0.2429",
                            "    - kétoldalú: p = 0.4857"};
    EXPECT_EQ(lines, expected);
}

TEST(FrequencyTable, FisherExactAgreesWithR) {
    struct Case {
        int a, b, c, d;
        double twoTailed, oneTailed;  // fisher.test(m)$p.value; alternative in the deviation's direction
    } cases[] = {
        {0, 5, 5, 0, 2.0 / 252, 1.0 / 252},         // 0.0079365079, "less": 0.0039682540
        {5, 0, 0, 5, 2.0 / 252, 1.0 / 252},         // the same table mirrored
        {3, 1, 1, 3, 0.4857142857, 0.2428571429},   // "greater"
        {7, 2, 3, 9, 0.0299731229, 0.0241724220},   // "greater"
        {1, 9, 11, 3, 0.0027594562, 0.0013797281},  // "less"
        {15, 20, 25, 10, 0.0289500770, 0.0144750385},  // "less"
        {2, 14, 0, 10, 0.5076923077, 0.3692307692},    // "greater"
        // set.seed(38); t <- sample(0:25, 4, replace = TRUE), ten times; m <- matrix(t, 2, byrow = TRUE);
        // fisher.test(m)$p.value and fisher.test(m, alternative = if (t[1] t[4] >= t[2] t[3]) "greater" else "less")
        {0, 16, 4, 4, 0.0065876153, 0.0065876153},
        {25, 19, 17, 11, 0.8093810934, 0.4687120375},
        {10, 7, 14, 3, 0.2587319244, 0.1293659622},
        {21, 15, 7, 24, 0.0058201408, 0.0030474070},
        {13, 12, 24, 23, 1.0000000000, 0.5684244192},
        {8, 22, 10, 22, 0.7829741780, 0.4539128403},
        {23, 25, 20, 19, 0.8306486344, 0.4615110533},
        {11, 9, 22, 20, 1.0000000000, 0.5322692563},
        {1, 3, 22, 24, 0.6144029527, 0.3683239253},
        {10, 24, 19, 24, 0.2383244787, 0.1373333202},
    };
    for (const Case& c : cases) {
        // A tolerance of 1e-4 matches the four decimals the report prints.
        const stats::FisherExactResult r = stats::FisherExact2x2(c.a, c.b, c.c, c.d);
        EXPECT_NEAR(r.twoTailed, c.twoTailed, 1e-4) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_NEAR(r.oneTailed, c.oneTailed, 1e-4) << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
}

TEST(FrequencyTable, TablesInBlocksWithEmptyRowsAndColumns) {
    // Twelve columns: a block of 10 and one of 3 (c11, c12, TOTAL); column 2 is empty.
    std::vector<std::int32_t> counts(36, 0);
    // Row 2 (i = 1) and column 2 (j = 1) stay zero. The other cells are 2 + (i·j) % 5, so row 1
    // holds 11 twos (22) and row 3 sums to 22 + 20 = 42, for N = 64.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 12; ++j) {
            if (i != 1 && j != 1) counts[static_cast<std::size_t>(i * 12 + j)] = 2 + (i * j) % 5;
        }
    }
    CrosstabRequest r = Request(3, 12, counts);
    r.Expected = Show::Always;
    r.ColumnPercents = Show::Always;
    const Lines lines = Analyse(r);
    // Twelve columns are split into a block of ten and a block of the rest. Counts, expected
    // frequencies and column percents each print two label lines, for 6 in total.
    const auto labelLines = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("ROWS"); });
    EXPECT_EQ(labelLines, 6) << "two blocks each of the counts and of the two optional tables";
    EXPECT_TRUE(Has(lines, "ROWS" + std::string(16, ' ') + "\tc1\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tc9\tc10"));
    EXPECT_TRUE(Has(lines, "ROWS" + std::string(16, ' ') + "\tc11\tc12\tTOTAL"));
    EXPECT_FALSE(HasStart(lines, "r2 ")) << "the empty row is left out";
    // Row 1: 2, 0, 2, 2, ... ; the empty column prints 0 and its column percent 0.0.
    EXPECT_TRUE(HasStart(lines, "r1" + std::string(24, ' ') + "\t2\t0\t2\t2\t2"));
    EXPECT_TRUE(HasStart(lines, "TOTAL" + std::string(18, ' ') + "\t100.0\t0.0\t100.0"));
    // Expected frequencies (row totals 22 and 42, N = 64): 1 decimal in the cells of both blocks,
    // none in the totals.
    const auto expected = std::find(lines.begin(), lines.end(), "TABLE OF EXPECTED FREQUENCIES");
    ASSERT_NE(expected, lines.end());
    // The first expected cell is 22·4/64 = 1.375, printed as 1.4, and the r3 cell is 42·4/64 =
    // 2.625, printed as 2.6.
    EXPECT_TRUE((expected + 3)->starts_with("r1" + std::string(24, ' ') + "\t1.4\t0.0\t")) << *(expected + 3);
    EXPECT_TRUE((expected + 4)->starts_with("r3" + std::string(24, ' ') + "\t2.6\t0.0\t")) << *(expected + 4);
    EXPECT_TRUE((expected + 5)->starts_with("TOTAL" + std::string(18, ' ') + "\t4\t0\t")) << *(expected + 5);
    // In the second block, c11 has a column total of 4 and c12 has 6, so 22·4/64 = 1.4 and 22·6/64
    // = 2.1, followed by the row total 22.
    EXPECT_EQ(*(expected + 9), "r1" + std::string(24, ' ') + "\t1.4\t2.1\t22");
}

TEST(FrequencyTable, ChiSquareAgreesWithRWithoutEmptyCategories) {
    // tab <- matrix(c(10,4,3,2,1, 5,8,6,3,2, 2,5,9,7,4, 1,2,4,8,12), nrow = 4, byrow = TRUE)
    // chisq.test(tab, correct = FALSE): X-squared = 39.0198957903, df = 12, p = 0.0001044425
    // vcd::assocstats(tab)$cramer = 0.3643085697
    // Here with an empty fifth row and an empty sixth column.
    std::vector<std::int32_t> counts;
    // The 4×5 fixture is laid out as 6 columns with a zero sixth column, then a zero fifth row is
    // appended, so the result must equal that of the plain table.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) counts.push_back(kFourByFive[static_cast<std::size_t>(i * 5 + j)]);
        counts.push_back(0);
    }
    counts.insert(counts.end(), 6, 0);
    bool significant = false;
    const Lines lines = Analyse(Request(5, 6, counts), &significant);
    EXPECT_TRUE(Has(lines, "Cramér's contingency coefficient: V = 0.364"));
    EXPECT_TRUE(Has(lines, "Pearson's chi-square (df = 12) = 39.020 (p = 0.0001)***"));
    EXPECT_TRUE(significant);
    // 20 cells: 11 are expected below 5 (5·N > r·c).
    EXPECT_TRUE(Has(lines, "WARNING: Number of expected frequencies less than 5, k = 11, is too high."));
    // The same statistic from the plain 4×5 counts, checked to 1e-8 instead of the report's three
    // decimals.
    const TwoWayCounts t = CountTwoWayTable(4, 5, kFourByFive);
    EXPECT_NEAR(PearsonChiSquare(t), 39.0198957903, 1e-8);
}

TEST(FrequencyTable, MeasuresAgreeWithThePublishedFormulas) {
    // R, with tab as above and the published formulas (P, Q concordant and discordant pairs):
    //   gamma = (P-Q)/(P+Q) = 0.5838971583; z = (P-Q)/sqrt(T-4(P-Q)^2/N) = 6.5292161408
    //   tau-b = 2(P-Q)/sqrt((N^2-sum(r^2))(N^2-sum(c^2))) = 0.4653720667
    //   D(c,r) = 2(P-Q)/(N^2-sum(r^2)) = 0.4814504881; D(r,c) = 0.4498305968
    //   lambda, tau, lambda*, tau* (c|r) = 0.2236842105 0.0960216797 0.2339667458 0.0987037734
    //   the same on t(tab) (r|c) = 0.2816901408 0.1306815049 0.2876790663 0.1354054770
    //   UC(c|r) = (H(r)+H(c)-H(rc))/H(c) = 0.1172124390; UC(r|c) = 0.1365769183
    const TwoWayCounts t = CountTwoWayTable(4, 5, kFourByFive);
    // Each coefficient is checked against R to nine decimals before the report lines, which round
    // to three.
    const Monotonicity m = MonotonicityCoefficients(t);
    EXPECT_NEAR(m.Gamma, 0.5838971583, 1e-9);
    EXPECT_NEAR(m.GammaZ, 6.5292161408, 1e-8);
    EXPECT_NEAR(m.TauB, 0.4653720667, 1e-9);
    EXPECT_NEAR(m.SomersCR, 0.4814504881, 1e-9);
    EXPECT_NEAR(m.SomersRC, 0.4498305968, 1e-9);
    const Prediction p = PredictiveAssociation(t);
    const double expected[] = {0.2236842105, 0.0960216797, 0.2339667458, 0.0987037734, 0.2816901408,
                               0.1306815049, 0.2876790663, 0.1354054770, 0.1172124390, 0.1365769183};
    const double got[] = {p.LambdaCR,     p.TauCR, p.LambdaStarCR, p.TauStarCR,     p.LambdaRC,
                          p.TauRC,        p.LambdaStarRC, p.TauStarRC, p.UncertaintyCR, p.UncertaintyRC};
    // The index is streamed so a failure names which of the ten measures differs.
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;

    CrosstabRequest r = Request(4, 5, kFourByFive);
    r.Monotonicity = Show::Always;
    r.Prediction = Show::Always;
    const Lines lines = Analyse(r);
    // Report lines print values rounded to three decimals, and the z test also gets a significance
    // mark.
    for (const char* line : {"  - gamma = 0.584", "  - Kendall's tau-b = 0.465",
                             "  - Predicting column category from row category: Somers' D(c,r) = 0.481",
                             "    Lambda(c,r) = 0.224,  Tau(c,r) = 0.096", "    Lambda-star(r,c) = 0.288,  Tau-star(r,c) = 0.135",
                             "  - Predicting row category from column category: UC(r,c) = 0.137",
                             "TEST OF MONOTONICITY (Based on gamma coefficient): z = 6.529 (p = 0.0000)***"}) {
        EXPECT_TRUE(Has(lines, line)) << line;
    }
}

TEST(FrequencyTable, KappaAgreesWithR) {
    // k4 <- matrix(c(20,5,2,1, 4,15,6,2, 1,5,18,4, 0,2,3,12), nrow = 4, byrow = TRUE)
    // psych::cohen.kappa(k4): kappa = 0.5293168370, weighted.kappa = 0.7161107168
    // z under independence, the R script of Po, Pe, wr, wc and V = sum(p q (w - wr - wc)^2) - Pe^2:
    //   9.0834353227 (unit weights), 7.1814951167 (quadratic weights)
    const std::vector<std::int32_t> k4 = {20, 5, 2, 1, 4, 15, 6, 2, 1, 5, 18, 4, 0, 2, 3, 12};
    // k4 is square, so both the unweighted and the weighted kappa apply.
    const TwoWayCounts t = CountTwoWayTable(4, 4, k4);
    const KappaResult plain = WeightedKappa(t, false);
    const KappaResult weighted = WeightedKappa(t, true);
    EXPECT_NEAR(plain.Kappa, 0.5293168370, 1e-9);
    EXPECT_NEAR(plain.Z, 9.0834353227, 1e-8);
    EXPECT_NEAR(weighted.Kappa, 0.7161107168, 1e-9);
    EXPECT_NEAR(weighted.Z, 7.1814951167, 1e-8);

    CrosstabRequest square = Request(4, 4, k4);
    square.Interrater = Show::Always;
    const Lines lines = Analyse(square);
    EXPECT_TRUE(Has(lines, " - For nominal variables: Cohen-kappa = 0.529; significance: z = 9.083 (p = 0.0000)***"));
    EXPECT_TRUE(Has(lines, " - For ordinal variables: Weighted kappa = 0.716; significance: z = 7.181 (p = 0.0000)***"));

    // A 3×4 table must be refused with the message and print no kappa lines at all.
    CrosstabRequest oblong = Request(3, 4, {10, 2, 3, 1, 2, 9, 4, 3, 3, 3, 8, 12});
    oblong.Interrater = Show::Always;
    const Lines refused = Analyse(oblong);
    EXPECT_TRUE(Has(refused, "Interrater reliability can only be computed if number of rows equals number of columns"));
    EXPECT_FALSE(HasStart(refused, " - For"));
    // A 2×2 table gets the nominal kappa but no weighted kappa line.
    CrosstabRequest twoByTwo = Request(2, 2, {12, 5, 3, 10});
    twoByTwo.Interrater = Show::Always;
    const Lines small = Analyse(twoByTwo);
    EXPECT_TRUE(HasStart(small, " - For nominal variables: Cohen-kappa = "));
    EXPECT_FALSE(HasStart(small, " - For ordinal variables"));
}

TEST(FrequencyTable, DiagonalTableIsPerfectlyMonotone) {
    // All cases lie on the diagonal, so there are no discordant pairs: each ordinal measure and
    // the agreement kappa reach exactly 1.
    const TwoWayCounts t = CountTwoWayTable(3, 3, std::vector<std::int32_t>{5, 0, 0, 0, 7, 0, 0, 0, 4});
    const Monotonicity m = MonotonicityCoefficients(t);
    EXPECT_DOUBLE_EQ(m.Gamma, 1.0);
    EXPECT_DOUBLE_EQ(m.TauB, 1.0);
    EXPECT_DOUBLE_EQ(m.SomersCR, 1.0);
    EXPECT_DOUBLE_EQ(m.SomersRC, 1.0);
    EXPECT_DOUBLE_EQ(WeightedKappa(t, false).Kappa, 1.0);
}

TEST(FrequencyTable, TwoByTwoMeasureLines) {
    // t22 <- matrix(c(12, 5, 3, 10), 2, byrow = TRUE): vcd::assocstats(t22)$phi = 0.4708709558,
    // psych::Yule(t22) = 0.7777777778, psych::Yule(t22, Y = TRUE) = 0.4775922501
    const TwoByTwo m = TwoByTwoMeasures(12, 5, 3, 10);
    // Phi is recovered as the square root of chi-square over N = 12+5+3+10 = 30.
    EXPECT_NEAR(std::sqrt(m.ChiSquare / 30.0), 0.4708709558, 1e-9);
    EXPECT_NEAR(m.YuleQ, 0.7777777778, 1e-9);
    EXPECT_NEAR(m.YuleY, 0.4775922501, 1e-9);
    struct Case {
        std::vector<std::int32_t> cells;
        Lines expected;  // the lines after the heading of the measures
    } cases[] = {
        {{10, 0, 0, 10},
         {"Phi contingency coefficient ( ~ Cramér's V) = 1.000", "Yule's measure of association: Q = 1.000",
          "Odds ratio = 0.002",
          "In order to enable computing the odds ratio, 0.5 was added to each of the 4 cell frequencies.",
          "Yule's measure of association: Q = 1.000", "Yule's measure of colligation: Y = 1.000"}},
        {{0, 10, 10, 0},
         {"Phi contingency coefficient ( ~ Cramér's V) = -1.000", "Yule's measure of association: Q = -1.000",
          "Odds ratio = 441.000",
          "In order to enable computing the odds ratio, 0.5 was added to each of the 4 cell frequencies.",
          "Yule's measure of association: Q = -1.000", "Yule's measure of colligation: Y = -1.000"}},
        {{20, 10, 10, 20},
         {"Phi contingency coefficient ( ~ Cramér's V) = 0.333", "Yule's measure of association: Q = 0.600",
          "Odds ratio = 0.250", "Yule's measure of association: Q = 0.600", "Yule's measure of colligation: Y = 0.333"}},
    };
    for (const Case& c : cases) {
        CrosstabRequest r = Request(2, 2, c.cells, 21);
        r.Monotonicity = Show::Always;
        const Lines lines = Analyse(r);
        const auto heading = std::find(lines.begin(), lines.end(), "MEASURES OF RELATIONSHIP");
        // When the heading is missing, the case records a failure and moves on rather than reading
        // from the end iterator.
        if (heading == lines.end()) {
            ADD_FAILURE() << "expected heading != lines.end()";
            continue;
        }
        EXPECT_EQ(Lines(heading + 1, heading + 1 + static_cast<std::ptrdiff_t>(c.expected.size())), c.expected)
            << c.cells[0];
    }
}

TEST(FrequencyTable, PairwiseRowComparisonsWithBonferroni) {
    // tab <- matrix(c(10,2,3,1, 2,9,4,3, 3,3,8,12), nrow = 3, byrow = TRUE)
    // chisq.test(tab[c(i, j), ], correct = FALSE), statistic and 3 * p.value:
    //   1-2: 10.8506343194, 0.0376847651; 1-3: 13.9600860678, 0.0088799669; 2-3: 8.7686609687, 0.0975904886
    // An empty row between them takes part in no pair and leaves the factor at 3.
    const Lines lines = Analyse(Request(4, 4, {10, 2, 3, 1, 0, 0, 0, 0, 2, 9, 4, 3, 3, 3, 8, 12}, 21));
    const auto title = std::find(lines.begin(), lines.end(),
                                 "Pairwise comparison of row categories with chi-square tests (df = 3)");
    ASSERT_NE(title, lines.end());
    EXPECT_EQ(*(title + 1), "(significance is decided according to the Bonferroni method)");
    EXPECT_EQ(*(title + 2), "  Chi2(1-3)= 10.85*  Chi2(1-4)= 13.96**  Chi2(3-4)= 8.77+");
    EXPECT_TRUE(Has(lines, "TABLE OF ROW PERCENTS")) << "code 21 with p below .10";
}

TEST(FrequencyTable, OptionsFollowTheTestOfIndependence) {
    // chisq.test(matrix(c(10, 9, 10, 8, 11, 10), 2, byrow = TRUE), correct = FALSE)$p.value = 0.8097
    const std::vector<std::int32_t> flat = {10, 9, 10, 8, 11, 10};
    // chisq.test(matrix(c(14, 6, 8, 12), 2, byrow = TRUE), correct = FALSE)$p.value = 0.0565
    const std::vector<std::int32_t> leaning = {14, 6, 8, 12};
    // With p = 0.81, code 21 adds no row percents, but with p = 0.0565, below .10, it does.
    EXPECT_FALSE(Has(Analyse(Request(2, 3, flat, 21)), "TABLE OF ROW PERCENTS"));
    EXPECT_TRUE(Has(Analyse(Request(2, 2, leaning, 21)), "TABLE OF ROW PERCENTS"));

    CrosstabRequest all = Request(2, 3, flat);
    // Every optional part is set to IfSignificant, so the flat table with p = 0.81 must omit them
    // all and keep only the measures and the test of independence.
    all.Expected = all.RowPercents = all.ColumnPercents = all.TotalPercents = Show::IfSignificant;
    all.CompareColumns = all.Monotonicity = all.Prediction = all.Interrater = Show::IfSignificant;
    const Lines some = Analyse(all);
    for (const char* absent : {"TABLE OF EXPECTED FREQUENCIES", "TABLE OF ROW PERCENTS", "TABLE OF COLUMN PERCENTS",
                               "TABLE OF TOTAL PERCENTS", "Monotonicity coefficients", "Interrater reliability",
                               "Goodman and Kruskal's measures of predictive association"})
        EXPECT_FALSE(Has(some, absent)) << absent;
    EXPECT_FALSE(HasStart(some, "Pairwise comparison"));
    EXPECT_FALSE(HasStart(some, "TEST OF MONOTONICITY"));
    EXPECT_TRUE(Has(some, "MEASURES OF RELATIONSHIP"));
    EXPECT_TRUE(Has(some, "TEST OF INDEPENDENCE"));

    CrosstabRequest listOnly = Request(2, 2, leaning);
    // List-only mode stops after the count table, whose last line is blank.
    listOnly.ListOnlyTables = true;
    const Lines tables = Analyse(listOnly);
    EXPECT_EQ(tables.back(), "") << "the count table ends the output";
    EXPECT_FALSE(Has(tables, "MEASURES OF RELATIONSHIP"));
}

}  // namespace
}  // namespace tesmora::relations
