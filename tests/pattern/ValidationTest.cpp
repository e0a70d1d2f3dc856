// Validation of a clustering variable: the judged classification's statistics, silhouette and
// saved distance from the pattern dialog, the cluster codes, the control data and the reliability
// tests, checked against R.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "pattern/PatternTable.hpp"
#include "pattern/TwentyCases.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/validate/ControlData.hpp"
#include "pattern/validate/OriginalSilhouette.hpp"
#include "pattern/validate/ReliabilityCheck.hpp"
#include "pattern/validate/ValidationRun.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using tesmora::test::CountOf;
using tesmora::test::From;
using tesmora::test::Has;
using tesmora::test::Lines;
using tesmora::test::PatternTable;
using tesmora::test::TestVariable;
using test::kTwenty;
using test::Variables;

// The K-means partition of kTwenty (kmeans from Ward's 3 clusters, as the relocation tests find it).
const std::vector<int> kPartition{1, 2, 2, 3, 2, 2, 1, 2, 3, 1, 3, 1, 1, 1, 1, 3, 2, 3, 3, 2};

// kTwenty as v1..v3 and a clustering variable of these cells.
std::vector<TestVariable> WithCodes(const std::vector<std::string>& codes, const std::string& name = "grp") {
    // The three columns of kTwenty become v1, v2 and v3, so the clustering variable is always the
    // fourth variable.
    std::vector<TestVariable> variables = Variables(kTwenty);
    variables.push_back(TestVariable{name, codes});
    return variables;
}

using test::Texts;

// The validation program's table with a reliability check set to " No ", so that a plain Run only
// judges the classification and draws no control data until a test switches the caption to " Yes
// ".
struct ValidationTable : PatternTable {
    explicit ValidationTable(const std::vector<TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(ValidationCode, variables, english, sep) {
        Dialog.reliabilityCheck.Caption = " No ";
    }
    // The analysed variables go to the list behind the analysed arrow and the one clustering
    // variable to the list behind the starting arrow; each test calls this before its first Run.
    void Choose(const std::vector<std::string>& analysed, const std::string& clustering) {
        Move(analysed, Dialog.analysedArrow);
        Move({clustering}, Dialog.startingArrow);
    }
    // Runs again, with the roles of the last run and each group's generator seeded with seed.
    Lines RunSeeded(std::uint64_t seed) {
        // The lambda builds a fresh UniformSource from the same seed on each call, so each group's
        // generator starts alike and two runs with one seed give the same report.
        RunValidationWith(Program(), [seed] { return stats::UniformSource(seed); });
        // A report that cannot be read comes back as no lines, so a following Has or From check
        // fails instead of throwing.
        return io::ReadTextFile(Frame().ReportPath).value_or(Lines{});
    }
    std::vector<std::string> LastColumn() {
        std::vector<std::string> cells;
        // Reads the column at Table.NI, the last variable, from row 1 to the last row, skipping
        // row 0; after a saved distance that column holds one cell per case.
        for (int row = 1; row < Data().RowCount(); ++row) cells.push_back(Data().Cell(Program().Table.NI, row));
        return cells;
    }
};

// D <- as.matrix(dist(xw))^2 / 3; cl <- kPartition
// summary(cluster::silhouette(cl, dmatrix = D)): avg.width 0.5704817,
// clus.avg.widths 0.5598889 0.5132515 0.6496084
// m <- t(sapply(1:3, function(k) colMeans(xw[cl == k, ]))); d <- rowSums((xw - m[cl, ])^2) / 3
const std::vector<double> kCentroidDistance{0.2897, 0.1079, 0.1780, 0.8674, 0.1775, 0.2160, 0.4594,
                                            0.6084, 0.0282, 0.1715, 0.0361, 0.6785, 0.1895, 0.8026,
                                            0.2364, 0.2217, 0.5407, 0.1344, 0.2786, 0.6814};

// Each check runs once with English and once with Hungarian texts; SCOPED_TRACE names the language
// of a failing pass.
TEST(ValidationRun, AClassificationIsJudgedAsRJudgesIt) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        ValidationTable t(WithCodes(Texts(kPartition)), english);
        t.Choose({"v1", "v2", "v3"}, "grp");
        // Only with this box checked is the distance variable appended, which the second half of
        // the test reads.
        t.Dialog.saveCentreDistance.SetChecked(true);
        const Lines report = t.Run();
        // From returns the given number of lines starting at the line that carries the heading.
        EXPECT_EQ(From(report, english ? "CLUSTER STATISTICS" : "KLASZTERSTATISZTIKÁK", 2),
                  (Lines{english ? "CLUSTER STATISTICS" : "KLASZTERSTATISZTIKÁK",
                         english ? "Clustering variable: grp" : "Klaszterváltozó: grp"}));
        // The measures of the partition (see the relocation tests' R calls): EESS 63.66, Pointbis
        // 0.560, XBmod 0.768, SilCoef 0.773, HCmean 0.811, CLdelta 1.219, GDI24 1.577, HC 0.63..0.94
        EXPECT_TRUE(Has(report, english ? "EESS%\tPointbis\tXBmod\tSilCoef\tHCmean\tCLdelta\tGDI24\tHC range"
                                        : "EESS%\tPontbisz\tXBmod\tSil.eh.\tHCátlag\tCLdelta\tGDI24\tHCmin-HCmax"));
        // The rounded statistics row; SilCoef here is the validation's own measure, while the
        // silhouette of the R call above appears as SCorig in the pattern table.
        EXPECT_TRUE(Has(report, "63.66\t0.560\t0.768\t0.773\t0.811\t1.219\t1.577\t0.63-0.94"));
        // Cluster 2 holds seven cases: kPartition has the code 2 at positions 2, 3, 5, 6, 8, 17
        // and 20.
        EXPECT_TRUE(Has(report, english ? "CL-code: 2\t\tSize=7\tHomogeneity Coefficient: HC = 0.84"
                                        : "Klaszterkód: 2\t\tGyak=7\tHomogenitási együttható: HC = 0.84"));
        // The pattern table ends with the silhouette of each cluster and of all cases.
        const Lines pattern = From(report, english ? "PATTERN OF STANDARDIZED" : "STANDARDIZÁLT ÁTLAGOK MINTÁZATA", 7);
        // Row 1 of the pattern block is the header; rows 2 to 4 are the three clusters in turn and
        // row 5 the mean row.
        EXPECT_EQ(pattern[1], english ? "Cluster\tv1\tv2\tv3\tCLsize\tHC\tSCorig" : "Klaszter\tv1\tv2\tv3\tKLgyak\tHC\tSCorig");
        EXPECT_TRUE(pattern[2].ends_with("\t0.560")) << pattern[2];
        // For cluster 2 the row ends with its size 7, HC 0.84 and silhouette 0.513, which is R's
        // 0.5132515 to three decimals.
        EXPECT_TRUE(pattern[3].ends_with("\t7\t0.84\t0.513")) << pattern[3];
        EXPECT_TRUE(pattern[4].ends_with("\t0.650")) << pattern[4];
        // The mean row carries HCmean 0.811 and the overall silhouette 0.570, R's avg.width
        // 0.5704817.
        EXPECT_EQ(pattern[5], english ? "\t\t\t\tMean:\t0.811\t0.570" : "\t\t\t\tÁtlag:\t0.811\t0.570");
        EXPECT_TRUE(Has(report, english ? "SCorig: Original Silhouette index" : "SCorig: eredeti Silhouette együttható"));
        EXPECT_FALSE(Has(report, english ? "Number of different complete cases = 20" : "Különböző komplett esetek száma = 20"));

        // The saved distance from the own centroid.
        const int NI = t.Program().Table.NI;
        // The short name is the clustering variable's name with a "d" appended; the long name
        // repeats it before a language-dependent label.
        EXPECT_EQ(t.Vars().Cell(table::VarShortName, NI), "grpd");
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, NI), english ? "grpd_Distance from own cluster centroid"
                                                                 : "grpd_Saját klasztercentroidtól való távolság");
        const std::vector<std::string> saved = t.LastColumn();
        // The tolerance of 0.00005 is half a unit in the last place of the four-decimal reference
        // values.
        for (std::size_t i = 0; i < kCentroidDistance.size(); ++i) {
            EXPECT_NEAR(std::stod(saved[i]), kCentroidDistance[i], 0.00005) << i;
        }
    }
}

// Unstandardized: D <- as.matrix(dist(x))^2 / 3; summary(cluster::silhouette(cl, dmatrix = D)):
// avg.width 0.5371181, clus.avg.widths 0.5417869 0.4200645 0.6682335
TEST(ValidationRun, UnstandardizedStatisticsShowHCstanAndTheRawSilhouette) {
    ValidationTable t(WithCodes(Texts(kPartition)));
    // Turning standardization off switches the report to the Zt-standardized pattern, adds an
    // HCstan column and computes SCorig from the raw values, matching the unstandardized R call.
    t.Dialog.validationStandardize.Caption = " No ";
    t.Choose({"v1", "v2", "v3"}, "grp");
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Valid for the sample of complete cases for performing Zt-transformation:"));
    EXPECT_EQ(From(report, "EESS%\t", 1)[0], "EESS%\tPointbis\tXBmod\tSilCoef\tHCmeanS\tCLdelta\tGDI24\tHCstan range");
    const Lines pattern = From(report, "PATTERN OF Zt-STANDARDIZED", 7);
    EXPECT_EQ(pattern[1], "Cluster\tv1\tv2\tv3\tCLsize\tHC\tHCstan\tSCorig");
    EXPECT_TRUE(pattern[2].ends_with("\t0.542")) << pattern[2];
    EXPECT_TRUE(pattern[3].ends_with("\t0.420")) << pattern[3];
    EXPECT_TRUE(pattern[4].ends_with("\t0.668")) << pattern[4];
    // The mean row keeps its four leading tabs even with the extra HCstan column; only its last
    // cell, 0.537, is checked.
    EXPECT_TRUE(pattern[5].starts_with("\t\t\t\tMean:\t")) << pattern[5];
    EXPECT_TRUE(pattern[5].ends_with("\t0.537")) << pattern[5];
    EXPECT_TRUE(Has(report, "HCstan: standardized HC; SCorig: Original Silhouette index"));
}

// Which clustering values give which clusters: the labels of the per-cluster blocks in their order.
TEST(ValidationRun, ClusteringValuesBecomeClustersAndLabels) {
    // Cycles the given codes over the twenty cases: with three codes, case i gets codes[i % 3].
    const auto repeat = [](const std::vector<std::string>& codes) {
        std::vector<std::string> cells;
        for (std::size_t i = 0; i < kTwenty.size(); ++i) cells.push_back(codes[i % codes.size()]);
        return cells;
    };
    struct Case {
        std::vector<std::string> Codes;
        char Sep;
        std::vector<std::string> Labels;
    };
    const Case cases[] = {
        {{"1", "2", "3"}, '.', {"1", "2", "3"}},
        {{"1", "2", "4"}, '.', {"1", "2", "4"}},
        {{"2", "3"}, '.', {"2", "3"}},
        {{"5", "2", "9"}, '.', {"2", "5", "9"}},
        {{"0,25", "1,5", "7"}, ',', {"0,25", "1,5", "7"}},
        {{"1", "2", "150"}, '.', {"1", "2", "150"}},  // a code beyond 100 goes through the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Codes.back());
        // The separator is passed to the table so that codes such as "0,25" and "1,5" are read as
        // decimal numbers.
        ValidationTable t(WithCodes(repeat(c.Codes)), true, c.Sep);
        t.Choose({"v1", "v2", "v3"}, "grp");
        const Lines report = t.Run();
        std::vector<std::string> labels;
        for (const std::string& line : report) {
            // "CL-code: " is nine characters long, so the substring from 9 up to the first tab is
            // the cluster's label, e.g. "150" from "CL-code: 150\t\tSize=...".
            if (line.starts_with("CL-code: ")) labels.push_back(line.substr(9, line.find('\t') - 9));
        }
        // With codes 5, 2 and 9 the blocks come in the order 2, 5, 9, so the per-cluster blocks
        // follow the numeric value of the codes.
        EXPECT_EQ(labels, c.Labels);
    }
    // Codes 5, 2, 9: the pattern table keeps the clusters in the order their codes appeared, so
    // that its first row is code 5's (7 cases: rows 1, 4, ..., 19).
    ValidationTable t(WithCodes(repeat({"5", "2", "9"})));
    t.Choose({"v1", "v2", "v3"}, "grp");
    const Lines pattern = From(t.Run(), "PATTERN OF STANDARDIZED", 3);
    // The pattern table labels its rows CL1, CL2, ... by position rather than by code, so CL1 here
    // is the cluster of code 5.
    EXPECT_TRUE(pattern[2].starts_with("CL1\t")) << pattern[2];
    // "\t7\t" is the CLsize cell of that row.
    EXPECT_NE(pattern[2].find("\t7\t"), std::string::npos) << pattern[2];
}

TEST(ValidationRun, GroupsAreRefusedForNegativeCodesTooManyCodesAndTooFewCases) {
    for (const bool english : {true, false}) {
        std::vector<std::string> codes(20, "1");
        // With ',' as the decimal separator this cell reads as minus one half, a single negative
        // code among nineteen positive ones.
        codes[3] = "-0,5";
        codes[4] = "2";
        ValidationTable t(WithCodes(codes), english, ',');
        t.Choose({"v1", "v2", "v3"}, "grp");
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, english ? "There is at least one case with a negative cluster code value."
                                        : "A megadott klaszterkód változó értéke legalább egy esetre negatív."));
        EXPECT_TRUE(Has(report, english ? "For this reason no analysis is performed." : "Emiatt nem végzünk elemzést."));
        // The refusal comes before any group is read, so the report has no line counting cases
        // read.
        EXPECT_EQ(CountOf(report, english ? "Number of cases read" : "A beolvasott esetek"), 0u) << "no group header";
    }
    // 100 different values run, 101 are refused; each value's case lies on a line.
    for (const int values : {100, 101}) {
        std::vector<TestVariable> table{{"a", {}}, {"b", {}}, {"grp", {}}};
        for (int i = 1; i <= 101; ++i) {
            table[0].Cells.push_back(std::to_string(i));
            table[1].Cells.push_back(std::to_string(i % 7));
            // With values = 100, case 101 repeats the code 100.5, giving 100 distinct codes; with
            // values = 101 each of the 101 cases has its own code from 1.5 to 101.5.
            table[2].Cells.push_back(std::to_string(std::min(i, values)) + ".5");
        }
        ValidationTable t(table);
        t.Choose({"a", "b"}, "grp");
        const Lines report = t.Run();
        EXPECT_EQ(Has(report, "The clustering variable has more than 100 different values."), values == 101);
        // Exactly one statistics block is printed at the limit of 100 values and none above it.
        EXPECT_EQ(CountOf(report, "CLUSTER STATISTICS"), values == 100 ? 1u : 0u);
    }
    // A missing clustering value leaves its case out; two complete cases are too few.
    std::vector<std::string> codes = Texts(kPartition);
    // An empty cell is a missing clustering value, so only 19 of the 20 cases are complete.
    codes[5] = "";
    ValidationTable t(WithCodes(codes));
    t.Choose({"v1", "v2", "v3"}, "grp");
    EXPECT_TRUE(Has(t.Run(), "Number of complete cases: N = 19"));
    // Only the first two cases have a clustering value, which leaves two complete cases, below the
    // minimum of three.
    std::vector<std::string> two(20, "");
    two[0] = "1";
    two[1] = "2";
    ValidationTable few(WithCodes(two));
    few.Choose({"v1", "v2", "v3"}, "grp");
    const Lines report = few.Run();
    EXPECT_TRUE(Has(report, "Since the number of complete cases is too small (< 3), the program stops"));
    EXPECT_TRUE(Has(report, "Since N is less than 3, no analysis is performed."));
    // 3,301 complete cases are too many.
    std::vector<TestVariable> large{{"a", {}}, {"grp", {}}};
    // 3,301 complete cases, one more than the limit of 3,300, with codes alternating 1 and 2 and
    // values cycling through 0 to 12.
    for (int i = 0; i < 3301; ++i) {
        large[0].Cells.push_back(std::to_string(i % 13));
        large[1].Cells.push_back(std::to_string(i % 2 + 1));
    }
    ValidationTable many(large);
    many.Choose({"a"}, "grp");
    EXPECT_EQ(From(many.Run(), "Number of cases without missing values", 2),
              (Lines{"Number of cases without missing values: N = 3301", "Since N is greater than 3300, no analysis is performed."}));
}

TEST(ValidationRun, TheSavedDistanceIsNamedLabelledAndLeftOutAtTheVariableLimit) {
    // A case on its centroid saves "0"; 0 and 0.7 are typical, 0.7004 and 2000 atypical.
    std::vector<std::string> codes = Texts(kPartition);
    ValidationTable t(WithCodes(codes, "clusters"));
    t.Choose({"v1", "v2", "v3"}, "clusters");
    t.Dialog.saveCentreDistance.SetChecked(true);
    t.Run();
    const int NI = t.Program().Table.NI;
    const std::string shortName = t.Vars().Cell(table::VarShortName, NI);
    // The short name is at most eight characters, so "clusters" plus "d" is cut; only its first
    // five characters are checked, while the long name keeps the whole "clustersd".
    EXPECT_LE(shortName.size(), 8u);
    EXPECT_TRUE(shortName.starts_with("clust")) << shortName;
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, NI), "clustersd_Distance from own cluster centroid");

    // Cluster 1 holds the values 1, 3 and 2, whose mean is 2, the value of case 3; cluster 2 holds
    // 5 and 7.
    std::vector<TestVariable> single{{"a", {"1", "3", "2", "5", "7"}}, {"grp", {"1", "1", "1", "2", "2"}}};
    ValidationTable s(single);
    s.Choose({"a"}, "grp");
    s.Dialog.saveCentreDistance.SetChecked(true);
    s.Run();
    EXPECT_EQ(s.LastColumn()[2], "0") << "case 3 is its cluster's mean";

    // At the variable limit the distance is not saved.
    std::vector<TestVariable> full = WithCodes(Texts(kPartition));
    // The four variables v1, v2, v3 and grp plus f5 to fMaxVariables make exactly MaxVariables, so
    // there is no room for one more.
    for (int k = 5; k <= table::MaxVariables; ++k) full.push_back({"f" + std::to_string(k), {"1"}});
    for (const bool english : {true, false}) {
        ValidationTable f(full, english);
        f.Choose({"v1", "v2", "v3"}, "grp");
        f.Dialog.saveCentreDistance.SetChecked(true);
        const Lines report = f.Run();
        // NI stays at the limit, showing that no distance column was added.
        EXPECT_EQ(f.Program().Table.NI, table::MaxVariables);
        EXPECT_TRUE(Has(report, english ? "The distance variable cannot be created since the total number of "
                                          "variables would be over 1000."
                                        : "A távolságváltozó nem hozható létre, mert az összes változók száma így "
                                          "meghaladná a megengedett felső limitet (1000)."));
    }
}

// The silhouette of a case alone in its cluster is 0, as in R:
// D <- as.matrix(dist(c(0, 1, 5)))^2; summary(cluster::silhouette(c(1, 1, 2), dmatrix = D))
// avg.width 0.6325, clus.avg.widths 0.94875 0
TEST(OriginalSilhouette, ACaseAloneInItsClusterHasWidthZero) {
    // The same widths in any unit of the values.
    for (const double unit : {1.0, 1e-6, 1e6}) {
        // Squared distances: case 1 has a = 1 and b = 25, so s = 1 - 1/25 = 0.96; case 2 has a = 1
        // and b = 16, so s = 0.9375; their mean is 0.94875, and with case 3's 0 the overall width
        // is 1.8975 / 3 = 0.6325.
        const std::vector<double> values{0, unit, 5 * unit};
        const std::vector<int> clusters{1, 1, 2};
        // The arguments are the values, one variable per case, each case's cluster code and the
        // number of clusters.
        const SilhouetteWidths widths = OriginalSilhouette(values, 1, clusters, 2);
        EXPECT_NEAR(widths.Overall, 0.6325, 1e-12) << unit;
        EXPECT_NEAR(widths.ByCluster[0], 0.94875, 1e-12) << unit;
        // Case 3 is the only member of cluster 2, so its width is exactly 0 and is compared
        // without tolerance.
        EXPECT_EQ(widths.ByCluster[1], 0.0);
    }
    // All cases on one point: a = b = 0 gives 0.
    const std::vector<double> same{2, 2, 2, 2};
    // All four squared distances are 0, so a and b are 0 for each case and the overall width is
    // exactly 0.
    EXPECT_EQ(OriginalSilhouette(same, 1, std::vector<int>{1, 1, 2, 2}, 2).Overall, 0.0);
}

// t and p against R's one-sample t test of the controls about the judged value; our t has the
// opposite sign except for HCmean (measure 5), whose sign is turned.
TEST(ReliabilityCheck, TTestsAndCoefficientsAgreeWithR) {
    const std::vector<double> pointbis{0.41, 0.52, 0.47, 0.39, 0.55};
    std::vector<MeasureValues> controls;
    // Each control has seven measures; only measure 1 (Pointbis) and the HCmean measure vary, with
    // mean 2.34 / 5 = 0.468, while the others stay constant.
    for (const double x : pointbis) controls.push_back({50, x, 0.2, 0.3, x, 1, 100});
    const MeasureValues judged{60, 0.6, 0.2, 0.3, 0.6, 1.5, 100};
    // One test per measure, each comparing the judged value with the spread of the controls.
    const auto tests = TestMeasures(judged, controls);
    // t.test(c(0.41, 0.52, 0.47, 0.39, 0.55), mu = 0.6): t = -4.296234, p = 0.01268337
    EXPECT_NEAR(tests[1].T, 4.29623406237, 1e-9);
    EXPECT_NEAR(tests[1].P, 0.01268336684, 1e-7);
    EXPECT_EQ(tests[1].Mark, "*");
    EXPECT_NEAR(tests[HCmeanMeasure].T, -4.29623406237, 1e-9);
    EXPECT_NEAR(tests[HCmeanMeasure].P, 0.01268336684, 1e-7);
    // Constant controls: equal judged value 0 (p 1), above +999, below -999; HCmean turned.
    EXPECT_EQ(tests[2].T, 0.0);
    EXPECT_EQ(tests[2].P, 1.0);
    // Measure 0 has constant controls of 50 against a judged 60, and measure 5 constant controls
    // of 1 against 1.5; without spread, a judged value above them gives the capped t of +999.
    EXPECT_EQ(tests[0].T, 999.0);
    EXPECT_EQ(tests[5].T, 999.0);
    const MeasureValues below{40, 0.6, 0.1, 0.3, 0.6, 0.5, 100};
    // Only measure 2 changes: the judged 0.1 lies below the constant controls of 0.2, which gives
    // -999.
    EXPECT_EQ(TestMeasures(below, controls)[2].T, -999.0);
    // MORI: (60 - 50) / (100 - 50); (0.6 - 0.468) / (1 - 0.468); (0.468 - 0.6) / 0.468; (1.5 - 1) / 1
    EXPECT_NEAR(tests[0].Mori, 0.2, 1e-12);
    EXPECT_NEAR(tests[1].Mori, 0.132 / 0.532, 1e-12);
    EXPECT_NEAR(tests[HCmeanMeasure].Mori, -0.132 / 0.468, 1e-12);
    EXPECT_NEAR(tests[5].Mori, 0.5, 1e-12);
    // One simulation: df 0 and p 1.
    const auto one = TestMeasures(judged, std::span<const MeasureValues>(controls.data(), 1));
    for (const MeasureTest& test : one) EXPECT_EQ(test.P, 1.0);
}

// HCmean has the unit of the squared values: the same test whatever that unit.
TEST(ReliabilityCheck, HCmeanIsTestedAlikeInAnyUnit) {
    // Both scales are far from 1, so any absolute threshold on the spread or the difference would
    // change the result at one of them.
    for (const double squaredUnit : {1e-12, 1e12}) {
        std::vector<MeasureValues> controls;
        for (const double x : {0.41, 0.52, 0.47, 0.39, 0.55})
            controls.push_back({50, 0.5, 0.2, 0.3, x * squaredUnit, 1, 100});
        // t.test(c(0.41, 0.52, 0.47, 0.39, 0.55), mu = 0.6): t = -4.296234, turned for HCmean
        const MeasureValues judged{60, 0.5, 0.2, 0.3, 0.6 * squaredUnit, 1, 100};
        // Multiplying the controls and the judged value by the same factor scales the mean
        // difference and the standard error alike, so t stays -4.296 after the HCmean sign turn.
        EXPECT_NEAR(TestMeasures(judged, controls)[HCmeanMeasure].T, -4.29623406237, 1e-9) << squaredUnit;
        // Controls without spread, equal to the judged value: t = 0.
        std::vector<MeasureValues> constant(5, MeasureValues{50, 0.5, 0.2, 0.3, 0.3 * squaredUnit, 1, 100});
        const MeasureValues equal{60, 0.5, 0.2, 0.3, 0.3 * squaredUnit, 1, 100};
        // The controls have no spread and equal the judged value, so t must be 0 rather than ±999
        // at both scales.
        EXPECT_EQ(TestMeasures(equal, constant)[HCmeanMeasure].T, 0.0) << squaredUnit;
    }
}

// Control data of 3,000 cases with a fixed seed.
struct ControlCase {
    ControlType Type;
    double Mean, SD;
};

TEST(ControlData, ControlsKeepValuesOrScalesAndCorrelations) {
    const int n = 3000;
    stats::UniformSource uniform(11);
    // The drawn values are stored case by case: variable v of case p sits at p * V + v.
    const auto column = [&](const std::vector<double>& values, int V, int v) {
        std::vector<double> c;
        for (int p = 0; p < n; ++p) c.push_back(values[static_cast<std::size_t>(p * V + v)]);
        return c;
    };
    const auto meanSd = [](const std::vector<double>& c) {
        const double mean = std::accumulate(c.begin(), c.end(), 0.0) / static_cast<double>(c.size());
        double ss = 0;
        for (const double x : c) ss += (x - mean) * (x - mean);
        // The SD divides by n - 1, the sample estimate that the correlation below also uses.
        return std::pair{mean, std::sqrt(ss / static_cast<double>(c.size() - 1))};
    };
    const auto correlation = [&](const std::vector<double>& a, const std::vector<double>& b) {
        const auto [ma, sa] = meanSd(a);
        const auto [mb, sb] = meanSd(b);
        double s = 0;
        for (std::size_t i = 0; i < a.size(); ++i) s += (a[i] - ma) * (b[i] - mb);
        return s / static_cast<double>(a.size() - 1) / sa / sb;
    };
    // Permutations keep each column's values.
    {
        ControlSource source{2, true, {0, 0}, {1, 1}};
        std::vector<double> values(2 * n);
        // Values repeat every 97, so the sorted comparison checks that the same multiset of values
        // survives the draw, duplicates included.
        for (int i = 0; i < 2 * n; ++i) values[static_cast<std::size_t>(i)] = i % 97;
        // The columns are saved from values before the draw; the permutation then rewrites values
        // in place.
        SaveControlColumns(source, values);
        std::vector<double> first = column(values, 2, 0);
        DrawControlData(ControlType::Permutation, source, uniform, values);
        std::vector<double> after = column(values, 2, 0);
        // With 3,000 cases and the fixed seed 11 the shuffled column differs from the original
        // order, while the sorted check confirms only the order changed.
        EXPECT_NE(after, first);
        std::sort(first.begin(), first.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, first);
    }
    // Standardized uniform and normal controls: mean 0 and SD 1; unstandardized: the variable's.
    for (const ControlType type : {ControlType::Uniform, ControlType::Normal}) {
        for (const bool standardized : {true, false}) {
            ControlSource source{1, standardized, {10}, {3}};
            std::vector<double> values(n);
            DrawControlData(type, source, uniform, values);
            const auto [mean, sd] = meanSd(values);
            // Unstandardized draws follow the source's mean 10 and SD 3, so their tolerance is
            // three times wider.
            EXPECT_NEAR(mean, standardized ? 0 : 10, standardized ? 0.1 : 0.3);
            EXPECT_NEAR(sd, standardized ? 1 : 3, standardized ? 0.1 : 0.3);
        }
    }
    // Two correlated variables keep r.
    for (const double r : {0.6, -0.3}) {
        // The fifth field is the correlation between the two variables the draw must reproduce.
        ControlSource source{2, true, {0, 0}, {1, 1}, r};
        std::vector<double> values(2 * n);
        DrawControlData(ControlType::CorrelatedNormal, source, uniform, values);
        EXPECT_NEAR(correlation(column(values, 2, 0), column(values, 2, 1)), r, 0.05);
    }
    // Three through loadings: set.seed(3); X <- matrix(rnorm(300), 100); X[,2] <- X[,2] + X[,1];
    // X[,3] <- X[,3] - 0.5*X[,1] + 0.5*X[,2]
    // L <- psych::principal(cor(X), nfactors = 3, rotate = "varimax")$loadings; L %*% t(L)
    ControlSource source{3, true, {0, 0, 0}, {1, 1, 1}};
    // The nine loadings form a 3×3 matrix; the product of the R loadings with their transpose
    // gives the correlations checked below.
    source.Loadings = {0.951224, -0.061074, 0.302396, 0.329232, 0.205412, 0.921636, -0.051960, 0.984439, 0.167871};
    std::vector<double> values(3 * n);
    DrawControlData(ControlType::CorrelatedNormal, source, uniform, values);
    EXPECT_NEAR(correlation(column(values, 3, 0), column(values, 3, 1)), 0.579327, 0.05);
    EXPECT_NEAR(correlation(column(values, 3, 0), column(values, 3, 2)), -0.058786, 0.05);
    EXPECT_NEAR(correlation(column(values, 3, 1), column(values, 3, 2)), 0.339825, 0.05);
}

class LoadingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name carries the run's random seed and the test's name, so each test writes
        // into a folder of its own.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tesmora-loading-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    // The folder and every file written into it are removed after each test.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // The stream is a temporary, so it closes and flushes before the next call reads the file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    std::filesystem::path folder_;
};

TEST_F(LoadingFileTest, LoadingsAreReadWithEitherSeparatorAndNamesWithoutCase) {
    const std::vector<std::string> names{"Age", "Income", "Height"};
    // Before any file is written the folder is empty, so the result is Missing.
    EXPECT_EQ(ReadFactorLoadingFile(folder_, names).State, LoadingFile::Status::Missing);
    // The count line, then the names with stray spaces and other letter case, then rows with tabs
    // and decimal commas, with spaces and a trailing word that is ignored, and with semicolons.
    Write("Floadingbetolt.txt", "3\n AGE \nincome\nHeight\n0,712\t0,105\t-0,200\n0.1 0.2 0.3 rest\n1;2;3\n");
    LoadingFile file = ReadFactorLoadingFile(folder_, names);
    ASSERT_EQ(file.State, LoadingFile::Status::Read);
    EXPECT_TRUE(file.NamesMatch);
    EXPECT_EQ(file.Loadings, (std::vector<double>{0.712, 0.105, -0.2, 0.1, 0.2, 0.3, 1, 2, 3}));

    // A name that differs only in being another word still reads as Read, with NamesMatch false.
    Write("Floadingbetolt.txt", "3\nAge\nWeight\nHeight\n1 0 0\n0 1 0\n0 0 1\n");
    file = ReadFactorLoadingFile(folder_, names);
    EXPECT_EQ(file.State, LoadingFile::Status::Read);
    EXPECT_FALSE(file.NamesMatch);

    // The count 4 differs from the three names asked for; the file's count is reported back in
    // Count.
    Write("Floadingbetolt.txt", "4\nAge\nIncome\nHeight\nX\n");
    file = ReadFactorLoadingFile(folder_, names);
    EXPECT_EQ(file.State, LoadingFile::Status::CountDiffers);
    EXPECT_EQ(file.Count, 4);

    // The "x" in the second row cannot be read as a number, so the whole file is Unreadable.
    Write("Floadingbetolt.txt", "3\nAge\nIncome\nHeight\n1 0 0\n0 x 0\n0 0 1\n");
    EXPECT_EQ(ReadFactorLoadingFile(folder_, names).State, LoadingFile::Status::Unreadable);
}

// The check from the dialog: a seed gives the same report twice; a wrong loading file falls back
// to independent normal controls with its messages, for later groups too.
TEST(ValidationRun, TheReliabilityCheckIsRepeatableWithASeed) {
    ValidationTable t(WithCodes(Texts(kPartition)));
    t.Choose({"v1", "v2", "v3"}, "grp");
    // A first plain Run sets the variable roles that RunSeeded repeats.
    t.Run();
    t.Dialog.reliabilityCheck.Caption = " Yes ";
    t.Dialog.repetitions.SetText("4");
    const Lines first = t.RunSeeded(5);
    // The same seed gives the same report line for line.
    EXPECT_EQ(t.RunSeeded(5), first);
    EXPECT_TRUE(Has(first, "CHECK OF RELIABILITY of final results via random permutations of variable values"));
    EXPECT_TRUE(Has(first, "Number of independent simulations = 4"));
    EXPECT_TRUE(Has(first, "Value:\t63.66\t0.560\t0.768\t0.773\t0.811\t1.219\t1.577"));
    // The Index line and the four lines that follow it; with four simulations df is 4 - 1 = 3.
    EXPECT_EQ(From(first, "Index\t", 5).size(), 5u);
    EXPECT_TRUE(Has(first, "df:\t3\t3\t3\t3\t3\t3\t3"));
    EXPECT_EQ(CountOf(first, "MORI:\t"), 1u);

    t.Dialog.permutedControls.Checked = false;
    t.Dialog.correlatedNormalControls.Checked = true;
    std::filesystem::create_directories(t.Frame().BaseDir);
    // A loading file naming four variables where three are analysed, so the correlated normal
    // controls cannot use it.
    std::ofstream(t.Frame().BaseDir / "floadingbetolt.txt") << "4\nv1\nv2\nv3\nv4\n";
    const Lines fallback = t.RunSeeded(5);
    // The file is removed right after the run so that no later run finds it.
    std::filesystem::remove(t.Frame().BaseDir / "floadingbetolt.txt");
    // The file message appears once per report, even when more groups would read the file.
    EXPECT_EQ(CountOf(fallback, "File \""), 1u);
    EXPECT_TRUE(From(fallback, "File \"", 1)[0].ends_with(
        " found but the given number of variables (4) differs from the number of input variables (3)"));
    EXPECT_TRUE(Has(fallback, "Factor loading values in a line can be separated by Space or Tab characters."));
    EXPECT_TRUE(Has(fallback,
                    "CHECK OF RELIABILITY of final results via generating normally distributed independent random "
                    "input variables"));
}

// One cluster: XBmod and GDI24, which need two, print "." and get no test; every silhouette is 0.
TEST(ValidationRun, OneClusterLeavesThePairMeasuresWithoutValue) {
    // Every case has code 1, so the partition is a single cluster.
    ValidationTable t(WithCodes(std::vector<std::string>(20, "1")));
    t.Choose({"v1", "v2", "v3"}, "grp");
    t.Run();
    t.Dialog.reliabilityCheck.Caption = " Yes ";
    t.Dialog.repetitions.SetText("3");
    const Lines report = t.RunSeeded(9);
    const auto cells = [](const std::string& line) {
        std::vector<std::string> parts;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) parts.push_back(cell);
        return parts;
    };
    const std::vector<std::string> measures = cells(From(report, "EESS%\t", 2)[1]);
    ASSERT_EQ(measures.size(), 8u);
    // One cluster explains none of the variance, so EESS% is 0.00.
    EXPECT_EQ(measures[0], "0.00");
    EXPECT_EQ(measures[2], ".");
    EXPECT_EQ(measures[6], ".");
    EXPECT_TRUE(From(report, "\t\t\t\tMean:\t", 1)[0].ends_with("\t0.000")) << "SCorig of one cluster";
    for (const char* label : {"Value:", "t-value:", "p-value:"}) {
        const std::vector<std::string> row = cells(From(report, label, 1)[0]);
        ASSERT_EQ(row.size(), 8u) << label;
        // The first cell of these rows is the label, so XBmod moves from index 2 to 3 and GDI24
        // from 6 to 7.
        EXPECT_EQ(row[3], ".") << label;
        EXPECT_EQ(row[7], ".") << label;
    }
}

// The clustering of control data: with no relocation the Ward solution; with K = n every case a
// cluster of its own.
TEST(ReliabilityCheck, ControlClusteringWithoutRelocationAndWithAClusterPerCase) {
    GroupCases cases;
    cases.Columns.resize(3);
    for (std::size_t i = 0; i < kTwenty.size(); ++i) {
        // Rows are numbered from 1, and the values are stored column by column, one vector per
        // variable.
        cases.Rows.push_back(static_cast<int>(i) + 1);
        for (std::size_t v = 0; v < 3; ++v) cases.Columns[v].push_back(kTwenty[i][v]);
    }
    ClusterObjects objects = FormObjects(cases);
    const std::vector<double> weights{1, 1, 1};
    const ClusterVariables variables = DescribeClusterVariables(cases, objects, weights, true);
    // The working values are made before any clustering, from the objects and the described
    // variables.
    MakeWorkingValues(objects, variables);
    // cutree(hclust(dist(xw)^2, "ward.D"), 3): EESS 63.31, Pointbis 0.555, XBmod 0.772, SilCoef
    // 0.765, HCmean 0.816, CLdelta 1.202, GDI24 1.487 (as the relocation tests' Ward block)
    ObjectDistances work;
    // The first field 0 means no relocation, so the result is the Ward solution of the R call; the
    // tolerance of 0.0051 allows for its rounding to two and three decimals.
    const MeasureValues ward = ClusterControlData(objects, variables, 3, {0, 0.0001}, work);
    const MeasureValues expected{63.31, 0.555, 0.772, 0.765, 0.816, 1.202, 1.487};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(ward[i], expected[i], 0.0051) << i;
    // The same scratch distances are reused for a second clustering with K = 20, one cluster per
    // case.
    const MeasureValues apart = ClusterControlData(objects, variables, 20, {25, 0.0001}, work);
    // With each case its own centroid the clusters explain all the variance (EESS 100) and have no
    // within-cluster spread (HCmean 0).
    EXPECT_NEAR(apart[0], 100, 1e-9);
    EXPECT_EQ(apart[HCmeanMeasure], 0.0);
    EXPECT_EQ(apart[6], 100.0);
}

}  // namespace
}  // namespace tesmora::pattern
