// Principal component analysis: its retention, sign and sorting rules, and whole runs with R's
// part played by recorded results.
#include <gtest/gtest.h>

#include <functional>

#include "io/FileIo.hpp"
#include "rbridge/FactorRunFixture.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/factor/FactorInputs.hpp"
#include "rbridge/factor/LoadingTables.hpp"
#include "rbridge/factor/PcaExtremeCases.hpp"
#include "rbridge/factor/PcaRotation.hpp"
#include "rbridge/factor/PrincipalComponents.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/GoldenReport.hpp"
#include "support/PlaybackRProcess.hpp"
#include "support/ReportLines.hpp"
#include "support/TestSupport.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::factor {
namespace {

namespace fs = std::filesystem;
using test::Has;
using test::Lines;

TEST(PrincipalComponents, RetainedCountFollowsTheRuleOfThePage) {
    struct Case {
        const char* what;
        std::vector<double> eigenvalues;
        PcaSettings settings;
        int retained;
    };
    // A threshold keeps only eigenvalues strictly above it: 1.8 at threshold 1, 1.8 and 0.9 at
    // threshold 0.5, and neither of two eigenvalues equal to 1. A fixed count is taken as asked,
    // except that the component with eigenvalue 0 is not kept.
    const Case cases[] = {
        {"threshold 1", {1.8, 0.9, 0.3}, {.EigenThreshold = 1.0}, 1},
        {"threshold 0.5", {1.8, 0.9, 0.3}, {.EigenThreshold = 0.5}, 2},
        {"none above", {1.0, 1.0}, {.EigenThreshold = 1.0}, 0},
        {"fixed", {1.8, 0.9, 0.3}, {.FixedCount = 2}, 2},
        {"fixed beyond the variance", {2.0, 1.0, 0.0}, {.FixedCount = 3}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(RetainedCount(c.eigenvalues, c.settings), c.retained) << c.what;
}

TEST(PrincipalComponents, FixedCountIsBroughtWithinTheInputsAndAboveFortyNineLosesFortyNine) {
    test::TestTable t(std::vector<test::TestVariable>{{"a", {"1"}}});
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    // Choosing components by number makes the count edit the one that is read.
    page.componentsByNumber.Click();
    // Each case gives the text, the number of inputs V and the expected count. 5 of 3 is cut to 3,
    // 52 of 60 becomes 52 - 49 = 3, 0 is raised to 1, and text that is not a number gives 3.
    const std::tuple<const char*, int, int> cases[] = {{"5", 3, 3}, {"52", 60, 3}, {"0", 10, 1}, {"x", 10, 3}};
    for (const auto& [text, V, count] : cases) {
        page.componentNumber.Text = text;
        EXPECT_EQ(ReadPcaSettings(t.Program(), V).FixedCount, count) << text << " of " << V;
    }
}

TEST(PrincipalComponents, RotationIsClearedAboveFortyNineAndSquareVarimaxNeedsThreeToTenInputs) {
    test::TestTable t(std::vector<test::TestVariable>{{"a", {"1"}}});
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    page.componentsByNumber.Click();
    page.componentVarimax.Click();
    // Varimax on 4 of 4 inputs is square. 11 of 11 is beyond ten inputs, and 3 of 4 does not take
    // all the inputs. 52 of 60 loses 49, and the rotation drops to None.
    const std::tuple<const char*, int, PcaRotation, bool> cases[] = {{"4", 4, PcaRotation::Varimax, true},
                                                                     {"11", 11, PcaRotation::Varimax, false},
                                                                     {"3", 4, PcaRotation::Varimax, false},
                                                                     {"52", 60, PcaRotation::None, false}};
    for (const auto& [text, V, rotation, square] : cases) {
        page.componentNumber.Text = text;
        const PcaSettings settings = ReadPcaSettings(t.Program(), V);
        EXPECT_EQ(settings.Rotation, rotation) << text << " of " << V;
        EXPECT_EQ(settings.SquareVarimax, square) << text << " of " << V;
    }
    // Promax is not square, even when the count equals the number of inputs.
    page.componentPromax.Click();
    page.componentNumber.Text = "4";
    EXPECT_FALSE(ReadPcaSettings(t.Program(), 4).SquareVarimax);
}

TEST(PrincipalComponents, RotatedColumnsWhoseNegativeLoadingsWeighMoreAreTurned) {
    // Column 0's negatives, -0.9 and -0.8, outweigh its 0.3, so it is turned. Column 1's -0.4 is
    // outweighed by 0.5 and 0.2, so it stays.
    Matrix loadings{{-0.9, 0.5}, {-0.8, -0.4}, {0.3, 0.2}};
    // The returned signs are -1 for a turned column and 1 for a kept one, and the matrix itself is
    // turned in place.
    EXPECT_EQ(ReflectColumns(loadings), (std::vector<double>{-1, 1}));
    EXPECT_EQ(loadings, (Matrix{{0.9, 0.5}, {0.8, -0.4}, {-0.3, 0.2}}));
}

// A loading's blank stands where a minus sign would: a loading that rounds to zero is the
// column's zero with its blank, whatever its sign.
TEST(PrincipalComponents, LoadingsThatRoundToZeroKeepTheirColumn) {
    // Three decimals in six characters, with a blank where a minus would stand. -0.0004 and -1e-9
    // round to zero and print with the blank; -0.0006 still rounds to -0.001.
    const std::pair<double, const char*> cases[] = {
        {-0.0004, " 0.000"}, {-1e-9, " 0.000"}, {0.0004, " 0.000"}, {-0.0006, "-0.001"}, {0.5, " 0.500"}, {-0.5, "-0.500"},
    };
    for (const auto& [loading, text] : cases) EXPECT_EQ(LoadingText(loading), text) << loading;
}

TEST(PrincipalComponents, ExtremityThresholdIsWhereTheLargestDistancesBreakAway) {
    struct Case {
        const char* what;
        std::vector<double> descending;
        int n;
        double multiplier, Dmin, DminNew;
    };
    // K is 0.05 n rounded half to even, at least 1: 2 for n = 40, 0 raised to 1 for n = 8 and n =
    // 10, and 3 for n = 60. With K = 2, 30/20 and 20/10 both exceed 1.095, so Dmin = 20 - 0.01 =
    // 19.99; with K = 1 it is 30 - 0.01. Without a break, Dmin is the largest value less 0.01,
    // 9.99, and the multiplier 2 gives DminNew = 19.98.
    const Case cases[] = {
        {"K = 2: both ratios exceed 1.095", {30, 20, 10, 9.5, 9}, 40, 1.0, 19.99, 19.99},
        {"K = 1 for n = 8", {30, 20, 10, 9.5, 9}, 8, 1.0, 29.99, 29.99},
        {"K = 0.05 n rounds half to even: 0 for n = 10, so 1", {30, 29, 10}, 10, 1.0, 29.99, 29.99},
        {"no break: the largest", {10, 9.5, 9.2, 9}, 60, 2.0, 9.99, 19.98},
    };
    for (const Case& c : cases) {
        const ExtremityThreshold t = FindExtremityThreshold(c.descending, c.n, c.multiplier);
        EXPECT_NEAR(t.Dmin, c.Dmin, 1e-12) << c.what;
        EXPECT_NEAR(t.DminNew, c.DminNew, 1e-12) << c.what;
    }
    // With 2000 cases, a third argument of 100 lets the listing go on and 101 stops it. A first
    // argument of 3 against 4 stops it even at 2 of 2000.
    EXPECT_TRUE(ListingGoesOn(5, 4, 500, 1000));
    EXPECT_TRUE(ListingGoesOn(5, 4, 100, 2000));
    EXPECT_FALSE(ListingGoesOn(5, 4, 101, 2000)) << "at most positions 1..101 of 2000";
    EXPECT_FALSE(ListingGoesOn(3, 4, 2, 2000));
}

TEST(PrincipalComponents, TablesShowLongShortNamesWithTheirFirstLetterOnlyInCapitals) {
    // INCOME99 has eight characters and is shown as Income99; AGE (three characters) and ABCDE
    // (five) stay as they are.
    EXPECT_EQ(FactorTableName("INCOME99"), "Income99");
    EXPECT_EQ(FactorTableName("AGE"), "AGE");
    EXPECT_EQ(FactorTableName("ABCDE"), "ABCDE");
    // Only ASCII letters are lowered, so the É inside ÁRBEVÉT keeps its capital.
    EXPECT_EQ(FactorTableName("ÁRBEVÉT"), "ÁrbevÉt") << "letters beyond ASCII stay";
    // ÁRBÉ has four characters in six UTF-8 bytes and stays as it is, so the length is counted in
    // characters.
    EXPECT_EQ(FactorTableName("ÁRBÉ"), "ÁRBÉ") << "characters are counted, not bytes";
}

// R's matrices come as tesmora_write_matrix writes them: the quoted row name of any length (1,
// RC10) and a TAB before the values. A row short of values or a value that is not a number makes
// the file unreadable; no value is taken from a neighbour, and a figure R could not compute is NaN.
TEST(PrincipalComponents, RMatricesAreReadWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<Matrix> read;
    };
    // A header row of quoted column names, with no row-name cell.
    const std::string header = "\"V1\"\t\"V2\"\n";
    // Row names "1" and "RC10" are both read. A short row, a value like <0.001, a decimal comma or
    // a missing row makes the whole read fail.
    const Case cases[] = {
        {"names of any length", header + "\"1\"\t0.8534\t-2.5e-09\n\"RC10\"\t3\t0.125\n",
         Matrix{{0.8534, -2.5e-09}, {3, 0.125}}},
        {"a row short of values", header + "\"1\"\t1.5\t2.5\n\"2\"\t1.5\n", std::nullopt},
        {"a comparison", header + "\"1\"\t<0.001\t12\n\"2\"\t1\t2\n", std::nullopt},
        {"a decimal comma", header + "\"1\"\t0,8534\t1\n\"2\"\t1\t2\n", std::nullopt},
        {"a row missing", header + "\"1\"\t1\t2\n", std::nullopt},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        test::ProgramFixture::WriteFile(dir / "m.txt", c.text);
        // Each file is read as two rows by two columns.
        EXPECT_EQ(ReadRMatrix(dir / "m.txt", 2, 2), c.read) << c.what;
    }
    // R's NA is read as NaN in its place, and the neighbouring values are kept.
    test::ProgramFixture::WriteFile(dir / "m.txt", header + "\"1\"\tNA\t1\n\"2\"\t1\tNA\n");
    const std::optional<Matrix> read = ReadRMatrix(dir / "m.txt", 2, 2);
    ASSERT_TRUE(read);
    EXPECT_TRUE(std::isnan((*read)[0][0]) && std::isnan((*read)[1][1]));
    EXPECT_EQ((*read)[0][1], 1.0);
}

TEST(PrincipalComponents, ComponentsWithMostlyNegativeEntriesChangeSign) {
    // Column 0 has two negative entries of three, so it changes sign; column 1 has one negative of
    // three and keeps its sign.
    Matrix vectors{{-0.6, 0.1}, {-0.6, -0.2}, {0.3, 0.9}};
    FixComponentSigns(vectors);
    EXPECT_EQ(vectors, (Matrix{{0.6, 0.1}, {0.6, -0.2}, {-0.3, 0.9}}));
}

TEST(PrincipalComponents, SortedRowsGoByMainComponentThenByLoading) {
    // Row 0 has no loading above 0.5; rows 1 and 3 belong to component 2, rows 2 and 4 to 1.
    const Matrix loadings{{0.3, 0.4}, {0.2, -0.7}, {0.6, 0.1}, {0.5, 0.9}, {-0.8, 0.8}};
    // Each row goes to the component of its largest absolute loading above 0.5, and row 4's tie
    // between -0.8 and 0.8 goes to component 1. Component 1's rows 4 (|-0.8|) and 2 (0.6) come
    // first, then component 2's rows 3 (0.9) and 1 (|-0.7|), with row 0 last.
    EXPECT_EQ(SortedLoadingOrder(loadings), (std::vector<std::size_t>{4, 2, 3, 1, 0}));
}

// In R:
//   d <- data.frame(a=c(1.5,2.0,3.2,4.1,10.3,11.0,12.4,20.1,21.7,5.5,8.8,15.2),
//                   b=c(2.2,1.1,4.0,3.3,9.1,12.5,10.2,25.0,19.4,6.1,7.7,14.9),
//                   c=c(5.0,3.1,4.4,6.2,1.0,2.3,2.2,9.5,8.1,7.0,3.9,6.6),
//                   e=c(7,3,5,8,2,4,3,1,6,9,5,2))
// Group 1 is these twelve cases, a case without b and, in group 2, four more; k is constant.
std::vector<test::TestVariable> TwoGroups() {
    // Rows 1 to 12 are the R data, row 13 lacks b, and rows 14 to 17 are group 2. k is 4 in every
    // case. PComp1 is an empty column whose name the first saved score would otherwise take.
    return {{"a", {"1.5", "2.0", "3.2", "4.1", "10.3", "11.0", "12.4", "20.1", "21.7", "5.5", "8.8", "15.2", "3", "1",
                   "2", "3", "4"}},
            {"b", {"2.2", "1.1", "4.0", "3.3", "9.1", "12.5", "10.2", "25.0", "19.4", "6.1", "7.7", "14.9", "", "4",
                   "2", "3", "1"}},
            {"c", {"5.0", "3.1", "4.4", "6.2", "1.0", "2.3", "2.2", "9.5", "8.1", "7.0", "3.9", "6.6", "1", "2", "2",
                   "1", "5"}},
            {"e", {"7", "3", "5", "8", "2", "4", "3", "1", "6", "9", "5", "2", "1", "1", "2", "3", "2"}},
            {"k", std::vector<std::string>(17, "4")},
            {"G", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2"},
             "1=first;/2=second;/", "codes"},
            {"PComp1", std::vector<std::string>(17, "")}};
}

// What R wrote for group 1: source(factor.R); e <- eigen(cor(d), symmetric = TRUE);
// tesmora_write_matrix(e$values, "eigen.txt"); tesmora_write_matrix(e$vectors, "vector.txt")
const char* const kEigenvalues =
    "\"V1\"\n\"1\"\t2.4981354220415515\n\"2\"\t1.2174551351133447\n\"3\"\t0.25999306315210935\n"
    "\"4\"\t0.024416379692993668\n";
// Group 1's eigenvectors as columns. Column 1 has three negative entries of four, so its sign is
// changed before the loadings are formed.
const char* const kEigenvectors =
    "\"V1\"\t\"V2\"\t\"V3\"\t\"V4\"\n"
    "\"1\"\t-0.60949187562505347\t-0.017371620569462197\t0.48880140492565705\t-0.62393194091066417\n"
    "\"2\"\t-0.62515819490431668\t0.020174617122901382\t0.18784287430919255\t0.7572881028638847\n"
    "\"3\"\t-0.34059305110880211\t0.71235894259238763\t-0.59431974784452346\t-0.15272572725992878\n"
    "\"4\"\t0.34884560829603101\t0.70131016571228322\t0.61038699071653424\t0.11789196158006421\n";

// A recorded factor run on the two-group table. Run starts the principal components analysis with
// the given roles, one role per variable in table order.
class PcaRun : public test::RecordedFactorRun {
public:
    explicit PcaRun(bool english = true) : RecordedFactorRun(TwoGroups(), english) {}
    Lines Run(const Lines& roles) { return RunCode(PrincipalComponentsCode, roles); }
};

// a, b, c, e and k are inputs and G groups the cases; PComp1 gets no role.
const Lines kRoles = {"X", "X", "X", "X", "X", "N"};

TEST(PrincipalComponentsRun, EachGroupIsAnalysedFromItsCompleteCasesAndItsScoresAreSaved) {
    PcaRun p;
    p.Page().componentsByNumber.Click();
    p.Page().componentNumber.Text = "2";
    p.Page().componentNoRotation.Click();
    p.Page().saveComponents.Checked = true;
    // One recording is enough: group 2 never reaches R, as the count of recordings left confirms
    // below.
    p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCA.r.Rout", "> e <- eigen(cor(d))\n"}});
    const Lines report = p.Run(kRoles);

    EXPECT_TRUE(Has(report, "Principal Component Analysis (PCA)"));
    // mean(d$a) = 9.65, sd(d$a) = 6.810687; k, constant, is left out.
    EXPECT_EQ(test::From(report, "Only complete cases", 6),
              (Lines{"Only complete cases are used in the analysis.", "Number of complete cases: N = 12", "",
                     "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES",
                     "Index\tVariable     \tMean\tSD\tMin\tMax\tLong name (if it exists)",
                     "  1\t" + test::Padded("a") + "\t9.650\t6.811\t1.500\t21.70\t (var_1_long)"}));
    // k, being constant, has no row.
    EXPECT_FALSE(test::HasStart(report, "  5\t" + test::Padded("k")));
    // prcomp(d, scale. = TRUE)$sdev^2: 2.4981354 1.2174551 0.2599931 0.0244164
    EXPECT_EQ(test::From(report, "Eigenvalues and explained", 7),
              (Lines{"Eigenvalues and explained variances of principal components", "\tEigen-\tExplained",
                     "Index\tvalue\tvar. (%)\tCum%", "  1\t2.498\t62.45\t62.45", "  2\t1.217\t30.44\t92.89",
                     "  3\t0.260\t6.50\t99.39", "  4\t0.024\t0.61\t100.00"}));
    // psych::principal(d, nfactors = 2, rotate = "none")$loadings:
    //   a 0.9633318 -0.0191676; b 0.9880932 0.0222603; c 0.5383240 0.7860051; e -0.5513676 0.7738141
    EXPECT_EQ(test::From(report, "Matrix of Principal Component Loadings (correlations", 6),
              (Lines{"Matrix of Principal Component Loadings (correlations between variables and components)",
                     "Index\tVariable      \tPComp1\tPComp2", "  1\t" + test::Padded("a") + "\t 0.963\t-0.019",
                     "  2\t" + test::Padded("b") + "\t 0.988\t 0.022", "  3\t" + test::Padded("c") + "\t 0.538\t 0.786",
                     "  4\t" + test::Padded("e") + "\t-0.551\t 0.774"}));
    // In the sorted table, b (0.988) precedes a (0.963) under component 1, and c (0.786) precedes
    // e (0.774) under component 2. a's -0.019 and b's 0.022 are under 0.2 and left blank. Each
    // loading is an eigenvector entry times the root of its eigenvalue, with column 1's sign
    // changed: 0.6095 × sqrt(2.498) = 0.963 for a.
    EXPECT_EQ(test::From(report, "(rows are sorted", 6),
              (Lines{"(rows are sorted according to component loadings, and loadings under 0.2 are not presented)",
                     "Index\tVariable      \tPComp1\tPComp2", "  2\t" + test::Padded("b") + "\t 0.988\t",
                     "  1\t" + test::Padded("a") + "\t 0.963\t", "  3\t" + test::Padded("c") + "\t 0.538\t 0.786",
                     "  4\t" + test::Padded("e") + "\t-0.551\t 0.774"}));
    // Group 2: four complete cases of four inputs.
    EXPECT_TRUE(Has(report, "Number of cases without missing values: N = 4"));
    // Group 2 has four complete cases for four inputs, which is not enough.
    EXPECT_TRUE(Has(report, "Since N is not greater than the number of variables, no analysis is performed."));
    // References are written once for the whole run.
    EXPECT_EQ(test::CountOf(report, "References"), 1U);

    // What R was given: the row numbers and the inputs of group 1's complete cases.
    const Lines data = io::ReadTextFile(fs::canonical(p.t.Frame().RWorkFolder) / "tmpdat.txt").value();
    // The header plus group 1's twelve complete cases; row 13, without b, is left out.
    ASSERT_EQ(data.size(), 13U);
    EXPECT_EQ(data[0], "Row\tV1\tV2\tV3\tV4");
    // Row holds the case's row number, and values are written in their shortest form, so 5.0
    // becomes 5.
    EXPECT_EQ(data[1], "1\t1.5\t2.2\t5\t7");
    EXPECT_EQ(data[12], "12\t15.2\t14.9\t6.6\t2");
    // Every recorded result was asked for.
    EXPECT_EQ(p.r->RecordingsLeft(), 0U);

    // scale(d) %*% A %*% diag(1/sqrt(ev[1:2])), A the loadings above, rounded to four decimals;
    // PComp1 was taken.
    EXPECT_EQ(p.t.Data().Cell(8, 0), "PComp1_1");
    // PComp1 is taken, so the first score becomes PComp1_1. Scores are written to four decimals
    // for group 1's complete cases, while the case without b and group 2's cases stay empty.
    EXPECT_EQ(p.Column(8), "-1.0696,-0.911,-0.7516,-0.85,-0.0943,0.0639,0.0969,2.116,1.3518,-0.6393,-0.2753,0.9627,,,,,,");
    // PComp2 is free and keeps its name, and it gets a long name of its own.
    EXPECT_EQ(p.t.Data().Cell(9, 0), "PComp2");
    EXPECT_EQ(p.Column(9),
              "0.6197,-0.8581,-0.0296,1.1652,-1.6298,-0.7989,-1.0831,0.2511,1.1368,1.6183,-0.1576,-0.2338,,,,,,");
    EXPECT_EQ(p.t.Vars().Cell(table::VarLongName, 9), "Principal component 2");
}

const char* const kLog = "> done\n";

TEST(PrincipalComponentsRun, SquareVarimaxWritesItsLoadingsAndSavedScoresFollowTheReflection) {
    PcaRun p;
    p.Page().componentsByNumber.Click();
    // Four components of four inputs with Varimax: the square case.
    p.Page().componentNumber.Text = "4";
    p.Page().componentVarimax.Click();
    p.Page().saveComponents.Checked = true;
    p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCA.r.Rout", kLog}});
    // A rotation that turns component 1 only, which the reflection turns back.
    p.Record({{"rotV.txt", "\"V1\"\t\"V2\"\t\"V3\"\t\"V4\"\n\"1\"\t-1\t0\t0\t0\n\"2\"\t0\t1\t0\t0\n"
                           "\"3\"\t0\t0\t1\t0\n\"4\"\t0\t0\t0\t1\n"},
              {"rotate.r.Rout", kLog}});
    // k has no role here, so there are four inputs.
    const Lines report = p.Run({"X", "X", "X", "X", "", "N"});

    // The square loadings file holds the count line, the four names, and four rows of four
    // loadings at four decimals.
    const Lines square = io::ReadTextFile(fs::canonical(p.t.Frame().RWorkFolder) / "floadingbetolt.txt").value_or(Lines{});
    ASSERT_EQ(square.size(), 9U) << ::testing::PrintToString(report);
    EXPECT_EQ(Lines(square.begin(), square.begin() + 5), (Lines{"4 (Number of variables)", "a", "b", "c", "e"}));
    // a's row holds the unrotated loadings, because the reflection undoes the rotation's turn.
    EXPECT_TRUE(square[5].starts_with("0.9633\t-0.0192\t")) << square[5];
    EXPECT_TRUE(test::HasStart(report, "  1\t" + test::Padded("a") + "\t 0.963\t-0.019\t"));
    // Rotated scores take the name Comp1 rather than PComp1, and their values are those of the
    // unrotated first component.
    EXPECT_EQ(p.t.Data().Cell(8, 0), "Comp1");
    EXPECT_EQ(p.Column(8), "-1.0696,-0.911,-0.7516,-0.85,-0.0943,0.0639,0.0969,2.116,1.3518,-0.6393,-0.2753,0.9627,,,,,,");
    const std::string script = test::ProgramFixture::ReadFile(fs::canonical(p.t.Frame().RWorkFolder) / "rotate.r");
    // rotate.r calls varimax with normalization and eps 1e-5.
    EXPECT_NE(script.find("varimax(L, normalize = TRUE, eps = 1e-5)"), std::string::npos) << script;
    EXPECT_FALSE(fs::exists(fs::canonical(p.t.Frame().RWorkFolder) / "rotV.txt")) << "work files are deleted";
}

TEST(PrincipalComponentsRun, PromaxWithoutPsychWarnsAndSavesNothing) {
    PcaRun p;
    p.Page().componentsByNumber.Click();
    p.Page().componentNumber.Text = "2";
    p.Page().componentPromax.Click();
    p.Page().saveComponents.Checked = true;
    p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCA.r.Rout", kLog}});
    // The rotation run leaves only rotP.txt.
    p.Record({{"rotP.txt", "\"V1\"\t\"V2\"\n\"1\"\t1\t0\n\"2\"\t0\t1\n"}, {"rotate.r.Rout", kLog}});
    const int columns = p.t.Data().ColCount();
    const Lines report = p.Run(kRoles);

    // A message box says the Promax scores will not be saved, and the report carries a WARNING
    // line.
    EXPECT_TRUE(p.t.f.host.MessageShown(
        "R package psych is not properly installed. Component scores with Promax rotation will not be saved."));
    EXPECT_TRUE(Has(report, "WARNING: R package psych is not properly installed. The output is not complete."));
    // The unrotated loadings are still reported, but not the rotated components' correlation
    // matrix.
    EXPECT_TRUE(test::HasStart(report, "  4\t" + test::Padded("e") + "\t-0.551\t 0.774"));
    EXPECT_FALSE(test::HasStart(report, "Correlation Matrix of Rotated Components"));
    // No column is added.
    EXPECT_EQ(p.t.Data().ColCount(), columns);
    EXPECT_EQ(test::CountOf(report, "References"), 1U);
}

// Oblimin is psych's: without it R writes none of the rotation's files, so the tables show no
// loadings, the scores are not saved (message box) and the WARNING line closes the rotation.
TEST(PrincipalComponentsRun, ObliminWithoutPsychShowsNoLoadingsWarnsAndSavesNothing) {
    struct Case {
        bool english;
        std::string message, warning, title, header;
    };
    const Case cases[] = {
        {true, "R package psych is not properly installed. Component scores with Oblimin rotation will not be saved.",
         "WARNING: R package psych is not properly installed. The output is not complete.",
         "Rotated Component Matrix / Pattern matrix (Oblique Oblimin method)", "Index\tVariable      \tComp1\tComp2"},
        {false,
         "A psych R-csomag nincs rendesen installálva, ezért Oblimin forgatás esetén a komponensértékek nem menthetők "
         "el.",
         "FIGYELEM: A psych R-csomag nincs rendesen installálva, ezért az eredménylista nem teljes.",
         "Oblimin ferde forgatás utáni komponenssúly-mátrix / Mintázatmátrix", "Index\tVáltozó      \tKomp1\tKomp2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Hungarian");
        PcaRun p(c.english);
        p.Page().componentsByNumber.Click();
        p.Page().componentNumber.Text = "2";
        p.Page().componentOblimin.Click();
        p.Page().saveComponents.Checked = true;
        p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCA.r.Rout", kLog}});
        // The rotation log stops at the check for psych and GPArotation, and no rotation file is
        // left.
        p.Record({{"rotate.r.Rout", "> if (requireNamespace(\"psych\", quietly = TRUE) && "
                                    "requireNamespace(\"GPArotation\", quietly = TRUE)) {\n"}});
        const int columns = p.t.Data().ColCount();
        const Lines report = p.Run(kRoles);

        EXPECT_TRUE(p.t.f.host.MessageShown(c.message));
        // The rotated table has its title and column header and then a blank line, with no rows.
        EXPECT_EQ(test::From(report, c.title, 3), (Lines{c.title, c.header, ""})) << ::testing::PrintToString(report);
        // There is exactly one WARNING line per run.
        EXPECT_EQ(test::CountOf(report, c.warning), 1U);
        EXPECT_EQ(p.t.Data().ColCount(), columns) << "nothing is saved";
        EXPECT_EQ(p.r->RecordingsLeft(), 0U);
        const std::string script = test::ProgramFixture::ReadFile(fs::canonical(p.t.Frame().RWorkFolder) / "rotate.r");
        // rotate.r asks psych for oblimin.
        EXPECT_NE(script.find("rotate = \"oblimin\""), std::string::npos) << script;
    }
}

TEST(PrincipalComponentsRun, ReliabilityShowsWhatRComputedAndEndsTheRunWithoutIt) {
    struct Case {
        const char* what;
        std::string sink;
        Lines expected;
        bool runEnds;
    };
    // alpha 0.82679 and its interval 0.54154 to 0.94582 are printed to three decimals, and omega's
    // upper bound of 1.00831 is printed as 1.008 even though it is above 1. An NA bound gives the
    // interval's line, and an NA omega gives its own line. A sink with no values ends the run.
    const Case cases[] = {
        {"all computed",
         "[1] \"alpha\"\n[1] 0.82679142221841029\n[1] 0.54154250470459431\n[1] 0.94582231395892813\n[1] \"omega\"\n"
         "[1] 0.97488351615294455\n[1] 0.94145515010821967\n[1] 1.0083118821976695\n",
         {"alpha =\t0.827\t  - Cronbach's alpha", "CI_0.95 for alpha: (0.542; 0.946)", "",
          "omega =\t0.975\t  - McDonald's omega", "CI_0.95 for omega: (0.941; 1.008)"},
         false},
        {"omega and an interval not computed",
         "[1] \"alpha\"\n[1] 0.8\n[1] NA\n[1] 0.9\n[1] \"omega\"\n[1] NA\n[1] NA\n[1] NA\n",
         {"alpha =\t0.800\t  - Cronbach's alpha", "The confidence interval for alpha cannot be computed for some reason.",
          "", "  - McDonald's omega cannot be computed for some reason."},
         false},
        {"nothing computed", "Error in tesmora_reliability\n", {}, true},
    };
    for (const Case& c : cases) {
        PcaRun p;
        p.Page().componentsByNumber.Click();
        p.Page().componentNumber.Text = "2";
        p.Page().componentNoRotation.Click();
        p.Page().reliability.Checked = true;
        p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"oo1.txt", c.sink}, {"PCA.r.Rout", kLog}});
        const Lines report = p.Run(kRoles);
        // A failed reliability step ends the run: no eigenvalue table and no references.
        if (c.runEnds) {
            EXPECT_TRUE(Has(report, "R did not compute the reliability measures.")) << c.what;
            EXPECT_FALSE(test::HasStart(report, "Eigenvalues and explained")) << c.what;
            EXPECT_EQ(test::CountOf(report, "References"), 0U) << c.what;
        } else {
            // The expected lines are found in sequence, starting at the first one.
            EXPECT_EQ(test::From(report, c.expected.front(), c.expected.size()), c.expected) << c.what;
            EXPECT_TRUE(test::HasStart(report, "Eigenvalues and explained")) << c.what;
        }
        // The groups' sink files are gathered into oo.txt.
        EXPECT_TRUE(fs::exists(fs::canonical(p.t.Frame().RWorkFolder) / "oo.txt")) << c.what;
    }
}

// Group 1's distances, largest first: 30 (case 4), 20 (case 9), 10, 9.5, ...
const char* const kDistances =
    "\"V1\"\n\"1\"\t1.5\n\"2\"\t2\n\"3\"\t1\n\"4\"\t30\n\"5\"\t3\n\"6\"\t2.5\n\"7\"\t1.2\n\"8\"\t10\n"
    "\"9\"\t20\n\"10\"\t9.5\n\"11\"\t0.5\n\"12\"\t0.25\n";

TEST(PrincipalComponentsRun, ExtremeCasesAreListedAndSavedUnderTheNextFreeName) {
    // Multiplier 1.005 keeps a single threshold line; 1.02 adds the built-in and the new
    // thresholds.
    for (const auto& [multiplier, changed] : {std::pair{"1.005", false}, std::pair{"1.02", true}}) {
        PcaRun p;
        // Column 7 is renamed Outli in both the data header and the variable sheet, taking the
        // name the saved distances would use first.
        p.t.Data().SetCell(7, 0, "Outli");
        p.t.Vars().SetCell(table::VarShortName, 7, "Outli");
        p.Page().componentsByNumber.Click();
        p.Page().componentNumber.Text = "2";
        p.Page().componentNoRotation.Click();
        p.Page().extremeCases.Checked = true;
        p.Page().saveExtremity.Checked = true;
        p.Page().extremityMultiplier.Text = multiplier;
        p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCoutlier.txt", kDistances},
                  {"PCA.r.Rout", kLog}});
        const Lines report = p.Run(kRoles);

        // n = 12: K = 1, and 30 / 20 > 1.095, so Dmin = 30 - 0.01.
        const Lines expected = changed ? Lines{"Built-in threshold for case extremity: Dmin = 29.990",
                                               "Threshold multiplier: c = 1.02", "New threshold: Dmin_new = 30.590",
                                               "A case is considered now to be an outlier if GMD > Dmin_new"}
                                       : Lines{"A case is considered to be an outlier if GMD > Dmin = 30.140"};
        // 29.99 × 1.005 = 30.13995, shown as 30.140, and 29.99 × 1.02 = 30.5898, shown as 30.590.
        // The block's first and last lines are checked.
        EXPECT_EQ(test::From(report, "Found most extreme cases", expected.size() + 1)[1], expected.front()) << multiplier;
        EXPECT_EQ(test::From(report, "Found most extreme cases", expected.size() + 1).back(), expected.back()) << multiplier;
        // The largest distance, 30, stays under both thresholds.
        EXPECT_TRUE(Has(report, "No GMD value exceeds the specified threshold.")) << multiplier;
        EXPECT_EQ(p.t.Data().Cell(8, 0), "Outli1") << "Outli is taken";
        // The saved variable holds each case's distance in row order, empty for the cases not
        // analysed.
        EXPECT_EQ(p.Column(8), "1.5,2,1,30,3,2.5,1.2,10,20,9.5,0.5,0.25,,,,,,");
        EXPECT_TRUE(Has(report, "The GMD Generalized Mahalanobis Distance, is saved as a new variable with name: Outli1"));
    }
}

// The distances are listed largest first, each with its own case: cases 1, 2 and 3 at 30, 10 and
// 20 list case 1, then case 3. n = 12 gives K = 1, Dmin = 29.99 and with c = 0.5 the threshold
// 14.995, so 10 ends the list.
TEST(PrincipalComponentsRun, ExtremeCasesAreListedLargestFirstWithTheirCaseNumbers) {
    PcaRun p;
    // Components are chosen by the page's default rule here.
    p.Page().componentNoRotation.Click();
    p.Page().extremeCases.Checked = true;
    p.Page().extremityMultiplier.Text = "0.5";
    // Cases 1 to 3 have distances 30, 10 and 20; cases 4 to 12 have 0.5.
    std::string distances = "\"V1\"\n\"1\"\t30\n\"2\"\t10\n\"3\"\t20\n";
    for (int c = 4; c <= 12; ++c) distances += "\"" + std::to_string(c) + "\"\t0.5\n";
    p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCoutlier.txt", distances},
              {"PCA.r.Rout", kLog}});
    const Lines report = p.Run(kRoles);
    EXPECT_TRUE(Has(report, "New threshold: Dmin_new = 14.995"));
    // 30 for case 1 and 20 for case 3 are above 14.995, while 10 is not, so a blank line closes
    // the list.
    EXPECT_EQ(test::From(report, "GMD\tCase number", 4), (Lines{"GMD\tCase number", "30.000\t1", "20.000\t3", ""}));
}

// Two complete cases get the "too small" line and no descriptive table, three get the table; both
// are too few for four inputs.
TEST(PrincipalComponentsRun, FewerThanThreeCompleteCasesGetNoDescriptiveTable) {
    // N is the number of complete cases left in group 2, 2 or 3.
    for (const int N : {2, 3}) {
        PcaRun p;
        p.Page().componentNoRotation.Click();
        p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCA.r.Rout", kLog}});
        // Group 2 is rows 14 to 17; a case without a is not complete.
        for (int row = 14 + N; row <= 17; ++row) p.t.Data().SetCell(1, row, "");
        const Lines report = p.Run(kRoles);
        const std::string n = std::to_string(N);
        // Takes four lines from group 2's count of complete cases.
        const Lines group2 = test::From(report, "Number of complete cases: N = " + n, 4);
        if (N == 2) {
            // With two cases the descriptive part stops at once, and the check against the four
            // inputs follows.
            EXPECT_EQ(group2, (Lines{"Number of complete cases: N = 2",
                                     "Since the number of complete cases is too small (< 3), the program stops",
                                     "Number of cases without missing values: N = 2",
                                     "Since N is not greater than the number of variables, no analysis is performed."}));
        } else {
            // With three cases, a blank line and then the descriptive table follow.
            EXPECT_EQ(group2[1], "") << N;
            EXPECT_EQ(group2[2], "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES") << N;
            EXPECT_TRUE(Has(report, "Number of cases without missing values: N = 3"));
        }
        // Group 1 is analysed in both cases, so there is one References section.
        EXPECT_EQ(test::CountOf(report, "References"), 1U) << N;
    }
}

// A matrix of R's that is not whole is not read: the run says so and ends.
TEST(PrincipalComponentsRun, AnEigenvectorFileShortOfValuesIsNotReadAndEndsTheRun) {
    PcaRun p;
    p.Page().componentNoRotation.Click();
    // Cuts the eigenvector text at its last TAB, dropping the last value of row 4 and leaving that
    // row with three values.
    const std::string shortRow = std::string(kEigenvectors).substr(0, std::string(kEigenvectors).rfind('\t')) + "\n";
    p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", shortRow}, {"PCA.r.Rout", kLog}});
    const Lines report = p.Run(kRoles);
    // The file is named as incomplete output, and no eigenvalue table or references follow.
    EXPECT_TRUE(Has(report, "R's output was incomplete: vector.txt"));
    EXPECT_FALSE(test::HasStart(report, "Eigenvalues and explained"));
    EXPECT_EQ(test::CountOf(report, "References"), 0U);
}

TEST(PrincipalComponentsRun, AnErrorOfMassIsToldAndTheGroupGoesOn) {
    PcaRun p;
    p.Page().componentNoRotation.Click();
    p.Page().extremeCases.Checked = true;
    p.Page().saveExtremity.Checked = true;
    // The log shows MASS::cov.mcd stopping R on a column with IQR 0.
    p.Record({{"eigen.txt", kEigenvalues},
              {"vector.txt", kEigenvectors},
              {"PCA.r.Rout", "> o75 <- MASS::cov.mcd(dt, quantile.used = nrow(dt)*.75)\n"
                             "Error in MASS::cov.mcd(dt, quantile.used = nrow(dt) * 0.75) : \n"
                             "  at least one column has IQR 0\nExecution halted\n"}});
    const int columns = p.t.Data().ColCount();
    const Lines report = p.Run(kRoles);

    // Both lines report the MASS error and its cause, yet the group's tables follow and References
    // is written.
    EXPECT_TRUE(Has(report, "*** Sorry, an error occurred in package MASS during outlier detection."));
    EXPECT_TRUE(Has(report, "*** The cause of this problem is that at least one variables has IQR 0."));
    EXPECT_TRUE(test::HasStart(report, "Eigenvalues and explained"));
    // No extreme cases are listed and no distance column is saved.
    EXPECT_FALSE(test::HasStart(report, "Found most extreme cases"));
    EXPECT_EQ(p.t.Data().ColCount(), columns);
    EXPECT_EQ(test::CountOf(report, "References"), 1U);
}

TEST(PrincipalComponentsRun, TheDeveloperSwitchRunsRscriptFromThePrivateFolderOnly) {
    {
        PcaRun p;
        // Rfuttat.txt holding 1 in the base folder, with Rscript.r beside it, is the developer
        // switch.
        test::ProgramFixture::WriteFile(p.t.Frame().BaseDir / "Rfuttat.txt", "1");
        test::ProgramFixture::WriteFile(p.t.Frame().BaseDir / "Rscript.r", "print(1)\n");
        p.Record({{"Rscript.r.Rout", kLog}});
        const Lines report = p.Run(kRoles);
        // Only Rscript.r runs: the single request names it as its sixth argument.
        ASSERT_EQ(p.r->Requests.size(), 1U);
        EXPECT_EQ(fs::path(p.r->Requests[0].Arguments.at(5)).filename(), "Rscript.r");
        EXPECT_TRUE(Has(report, "*** R script in file " + (p.t.Frame().BaseDir / "Rscript.r").string() +
                                    " has been successfully run."));
        // The analysis itself is not run.
        EXPECT_FALSE(test::HasStart(report, "Eigenvalues and explained"));
    }
    {
        PcaRun p;
        // The data folder is moved into the recordings' folder.
        p.t.Frame().DataDir = p.recordings.Path() / "data";
        // The same switch file in the data folder is ignored, and the analysis runs.
        test::ProgramFixture::WriteFile(p.t.Frame().DataDir / "Rfuttat.txt", "1");
        p.Page().componentNoRotation.Click();
        p.Record({{"eigen.txt", kEigenvalues}, {"vector.txt", kEigenvectors}, {"PCA.r.Rout", kLog}});
        const Lines report = p.Run(kRoles);
        EXPECT_TRUE(test::HasStart(report, "Eigenvalues and explained")) << "the data folder's file does nothing";
    }
}

// The whole reports of a two-group run of a, b and c, in both languages (and, when asked, both
// formats), compared with the golden files <stem>_en.txt, <stem>_hu.txt, .html. The layout is
// what these guard: R's part comes from recorded results (tests/fixtures/pca/recorded: the eigen()
// of each group's correlations, written by tesmora_write_matrix), the figures are checked against
// R in the tests above and in r-integration. The work folder's real path stands as @WORKFOLDER@ in
// the golden files.
void ExpectGoldenReports(const std::string& stem, bool html, const std::function<void(PcaRun&)>& setUp) {
    // Each language, and for html both formats, gets a fresh run prepared by setUp, with a, b and
    // c as inputs and G as the grouping variable.
    for (const bool english : {true, false}) {
        for (const bool asHtml : html ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
            const std::string name = stem + (english ? "_en" : "_hu") + (asHtml ? ".html" : ".txt");
            SCOPED_TRACE(name);
            PcaRun p(english);
            p.t.Frame().OutputFormat = asHtml ? run::ReportFormat::Html : run::ReportFormat::Text;
            setUp(p);
            p.Run({"X", "X", "X", "", "", "N"});

            const std::string title = english ? "Principal Component Analysis (PCA)" : "Főkomponens-analízis (FKA)";
            // The report is taken from its title onward, as text or as html.
            std::string got = asHtml ? test::HtmlFromTitle(p.t.Frame().ReportPath, title)
                                     : test::TextFromTitle(p.t.Frame().ReportPath, title);
            const std::string folder = fs::canonical(p.t.Frame().RWorkFolder).string();
            // Each occurrence of the canonical work folder becomes @WORKFOLDER@. The search
            // resumes at the replaced spot, and the placeholder holds no path separator, so it is
            // never matched again.
            for (auto at = got.find(folder); at != std::string::npos; at = got.find(folder, at))
                got.replace(at, folder.size(), "@WORKFOLDER@");
            const fs::path golden = fs::path(TESMORA_FIXTURES) / "pca" / name;
            // A missing golden file is compared with the word missing, so the check fails.
            EXPECT_EQ(got, io::ReadFileBytes(golden).value_or("missing"));
            // Every recorded result has been used.
            EXPECT_EQ(p.r->RecordingsLeft(), 0U);
        }
    }
}

// Reads a recorded R result from the fixtures; value() throws if the file is missing.
std::string RecordedResult(const std::string& name) {
    return io::ReadFileBytes(fs::path(TESMORA_FIXTURES) / "pca" / "recorded" / name).value();
}

// alpha 0.81 with the interval 0.62 to 0.92, and omega 0.85 without an interval.
const char* const kSink = "[1] \"alpha\"\n[1] 0.81\n[1] 0.62\n[1] 0.92\n[1] \"omega\"\n[1] 0.85\n[1] NA\n[1] NA\n";

// Two components by count with every optional step: saved scores, reliability, extreme cases and
// the extremity variable.
void ChooseEveryStep(RAnalysisDialog& page) {
    page.componentsByNumber.Click();
    page.componentNumber.Text = "2";
    page.saveComponents.Checked = true;
    page.reliability.Checked = true;
    page.extremeCases.Checked = true;
    page.saveExtremity.Checked = true;
}

// A run with Varimax, reliability and extreme cases: every section of a group.
TEST(PrincipalComponentsRun, WritesTheGoldenReportsInBothLanguagesAsTextAndHtml) {
    // An orthogonal 2×2 rotation: 0.8² + 0.6² = 1 in each row.
    const std::string rotation = "\"V1\"\t\"V2\"\n\"1\"\t0.8\t0.6\n\"2\"\t-0.6\t0.8\n";
    std::string distances1 = "\"V1\"\n", distances2 = "\"V1\"\n";
    // Group 1's distances are the case numbers, except case 8 at 40.
    for (int c = 1; c <= 12; ++c) distances1 += "\"" + std::to_string(c) + "\"\t" + std::to_string(c == 8 ? 40 : c) + "\n";
    // Group 2's distances run from 0.5 to 2, written by std::to_string with six decimals, e.g.
    // 0.500000.
    for (int c = 1; c <= 4; ++c) distances2 += "\"" + std::to_string(c) + "\"\t" + std::to_string(c * 0.5) + "\n";
    ExpectGoldenReports("pca", true, [&](PcaRun& p) {
        ChooseEveryStep(p.Page());
        p.Page().componentVarimax.Click();
        // Each group records its main run and then its rotation run, one after the other.
        for (const int g : {1, 2}) {
            const std::string k = std::to_string(g);
            p.Record({{"eigen.txt", RecordedResult("eigen" + k + ".txt")},
                      {"vector.txt", RecordedResult("vector" + k + ".txt")},
                      {"oo" + k + ".txt", kSink},
                      {"PCoutlier.txt", g == 1 ? distances1 : distances2},
                      {"PCA.r.Rout", kLog}});
            p.Record({{"rotV.txt", rotation}, {"rotate.r.Rout", kLog}});
        }
    });
}

// A Promax run with reliability and extreme cases that meets each failure: in group 1 MASS stops R
// (a variable with IQR 0) and psych is missing for the rotation; in group 2 R does not compute the
// reliability measures, which ends the run without the references.
TEST(PrincipalComponentsRun, WritesTheFailureLinesOfTheGroupsInBothLanguages) {
    ExpectGoldenReports("pca_failures", false, [](PcaRun& p) {
        ChooseEveryStep(p.Page());
        p.Page().componentPromax.Click();
        // Group 1's main run ends with exit code 1 and the MASS error in its log, yet the group
        // goes on to its rotation.
        p.Record({{"eigen.txt", RecordedResult("eigen1.txt")},
                  {"vector.txt", RecordedResult("vector1.txt")},
                  {"oo1.txt", kSink},
                  {"PCA.r.Rout", "> o75 <- MASS::cov.mcd(dt, quantile.used = nrow(dt)*.75)\n"
                                 "Error in MASS::cov.mcd(dt, quantile.used = nrow(dt) * 0.75) : \n"
                                 "  at least one column has IQR 0\nExecution halted\n"}},
                 {ui::ProcessOutcome::Finished, 1, {}});
        // The rotation run leaves only rotP.txt, as in the Promax case without psych.
        p.Record({{"rotP.txt", "\"V1\"\t\"V2\"\n\"1\"\t0.8\t0.6\n\"2\"\t-0.6\t0.8\n"}, {"rotate.r.Rout", kLog}});
        // Group 2's sink holds only an error, so the run ends there, and no rotation run is
        // recorded for group 2.
        p.Record({{"eigen.txt", RecordedResult("eigen2.txt")},
                  {"vector.txt", RecordedResult("vector2.txt")},
                  {"oo2.txt", "Error in tesmora_reliability(d)\n"},
                  {"PCoutlier.txt", "\"V1\"\n\"1\"\t1\n\"2\"\t2\n\"3\"\t3\n\"4\"\t4\n"},
                  {"PCA.r.Rout", kLog}});
    });
}

}  // namespace
}  // namespace tesmora::rbridge::factor
