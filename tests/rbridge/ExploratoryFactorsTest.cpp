// Exploratory factor analysis: its settings, verdicts and fit index, the printed output of
// parallel analysis, and whole runs with R's part played by recorded results.
#include <gtest/gtest.h>

#include <cstdio>

#include "io/FileIo.hpp"
#include "rbridge/EfaData.hpp"
#include "rbridge/FactorRunFixture.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/factor/EfaDiagnostics.hpp"
#include "rbridge/factor/EfaModel.hpp"
#include "rbridge/factor/ExploratoryFactors.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/GoldenReport.hpp"
#include "support/PlaybackRProcess.hpp"
#include "support/ProgramFixture.hpp"
#include "support/ReportLines.hpp"
#include "support/TestSupport.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::factor {
namespace {

namespace fs = std::filesystem;
using test::Has;
using test::Lines;

// Reads the factor-analysis settings through ReadEfaSettings after clicking the dialog's controls,
// with the variable count V passed each time so that limits tied to V can be checked.
TEST(ExploratoryFactors, SettingsKeepTheirRangesAndAFixedCountAboveFortyNineIsUnrotated) {
    test::TestTable t(std::vector<test::TestVariable>{{"a", {"1"}}});
    RAnalysisDialog& page = t.Program().Window<RAnalysisDialog>();
    // With no control touched, the count rule is parallel analysis and ParallelChosen is set.
    EXPECT_EQ(ReadEfaSettings(t.Program(), 9).CountRule, EfaCountRule::Parallel);
    EXPECT_TRUE(ReadEfaSettings(t.Program(), 9).ParallelChosen);
    page.factorsByNumber.Click();
    page.factorVarimax.Click();
    // Each row holds the typed factor count, the variable count V, the expected factor count and
    // the expected rotation. "52" with V = 40 is cut to 40 and keeps Varimax, "5" with V = 3 is
    // cut to 3, and the unparsable "x" gives 3. "52" with V = 60 expects a count of 3 and no
    // rotation.
    const std::tuple<const char*, int, int, EfaRotation> counts[] = {{"52", 60, 3, EfaRotation::None},
                                                                     {"52", 40, 40, EfaRotation::Varimax},
                                                                     {"5", 3, 3, EfaRotation::Varimax},
                                                                     {"x", 10, 3, EfaRotation::Varimax}};
    // The same dialog is reused for every row, so only the count text changes between reads while
    // varimax stays clicked.
    for (const auto& [text, V, k, rotation] : counts) {
        page.factorNumber.Text = text;
        const EfaSettings settings = ReadEfaSettings(t.Program(), V);
        EXPECT_EQ(settings.FactorCount, k) << text << " of " << V;
        EXPECT_EQ(settings.Rotation, rotation) << text << " of " << V;
    }
    page.factorsByComponentEigenvalue.Click();
    page.componentEigenvalueLimit.Text = "0.01";
    // A component eigenvalue limit of 0.01 is expected to come back as 0.05, the lower end of its
    // range.
    EXPECT_EQ(ReadEfaSettings(t.Program(), 9).EigenThreshold, 0.05);
    page.factorsByFactorEigenvalue.Click();
    page.factorEigenvalueLimit.Text = "20";
    // A factor eigenvalue limit of 20 with V = 9 is expected to come back as 9.0, the variable
    // count passed in.
    EXPECT_EQ(ReadEfaSettings(t.Program(), 9).EigenThreshold, 9.0);
    EXPECT_EQ(ReadEfaSettings(t.Program(), 9).CountRule, EfaCountRule::FactorEigenvalues);
}

TEST(ExploratoryFactors, KmoVerdictsGoByBandsClosedBelow) {
    test::TestTable t(std::vector<test::TestVariable>{{"a", {"1"}}});
    // Each band is closed below. 0.4999 is still unacceptable while 0.5 is already weak, and
    // 0.7999 is good while 0.8 is excellent. The leading space and parentheses are part of the
    // expected text.
    const std::pair<double, const char*> cases[] = {{0.4999, " (unacceptable)"}, {0.5, " (weak)"}, {0.6, " (medium)"},
                                                    {0.7, " (good)"},            {0.7999, " (good)"}, {0.8, " (excellent)"}};
    for (const auto& [kmo, verdict] : cases) EXPECT_EQ(KmoVerdict(t.Program(), kmo), verdict) << kmo;
}

// The Hungarian report names the extraction method as the dialog's button does.
TEST(ExploratoryFactors, TheHungarianReportNamesTheExtractionAsTheDialogsButtonDoes) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // Switches the running program to Hungarian before the dialog is looked up, so the captions
    // compared below are the Hungarian ones.
    f.Main().hungarianButton.Click();
    RAnalysisDialog& page = f.program->Window<RAnalysisDialog>();
    const std::pair<EfaExtraction, const ui::RadioButton*> methods[] = {
        {EfaExtraction::MaximumLikelihood, &page.maximumLikelihood},
        {EfaExtraction::PrincipalAxis, &page.principalAxis},
        {EfaExtraction::MinimumResidual, &page.minimumResidual}};
    // EfaMethodName must return exactly the caption of the radio button for the same extraction,
    // for each of the three methods.
    for (const auto& [extraction, button] : methods) EXPECT_EQ(EfaMethodName(*f.program, extraction), button->Caption);
    // Pins one caption to its Hungarian text, so the loop above is known to compare Hungarian
    // strings and not the captions of another language.
    EXPECT_EQ(page.minimumResidual.Caption, "Minimum reziduális (MinRes)");
}

// R: cfi <- function(C, df, C0, df0) if (max(C0 - df0, C - df) <= 0) 1 else
//   1 - max(C - df, 0) / max(C0 - df0, C - df, 0)
TEST(ExploratoryFactors, TheComparativeFitIndexStaysWithinZeroAndOne) {
    // C and df belong to the fitted model, C0 and df0 to the null model, and cfi is the expected
    // index.
    const struct {
        const char* what;
        double C, df, C0, df0, cfi;
    } cases[] = {
        {"C below df", 6.178, 12, 217.06, 36, 1.0},
        {"null model closer than the model", 50, 10, 30, 20, 0.0},
        {"both at most their df", 5, 10, 15, 20, 1.0},
        {"the usual case", 56.2813, 19, 217.0599, 36, 0.7940941092},  // cfi(56.2813, 19, 217.0599, 36)
    };
    // In the usual case C - df = 37.2813 and C0 - df0 = 181.0599, so the index is 1 - 37.2813 /
    // 181.0599 ≈ 0.79409. In the null-model case 1 - 40 / max(10, 40) = 0.
    for (const auto& c : cases) EXPECT_NEAR(ComparativeFitIndex(c.C, c.df, c.C0, c.df0), c.cfi, 1e-8) << c.what;
}

// The printed output of parallel analysis as resources/R/efa.R writes it.
std::string ParallelOutput(const std::string& factors, const std::vector<std::string>& eigenvalues, bool table = true) {
    // The loadings header carries the factor numbers as columns. ReadParallelAnalysis is expected
    // to take the offered count from them: "1 2 3" gives 3, and no numbers give -1.
    std::string text = "\n EXPLORATORY FACTOR ANALYSIS\n\n Factor Loadings\n----\n          " + factors +
                       "    Uniqueness\n----\n\n";
    // Without the table the text stops after the loadings block, the case in which no factor count
    // may be offered.
    if (!table) return text;
    text += " Initial Eigenvalues\n----\n   Factor    Eigenvalue\n----\n";
    for (std::size_t i = 0; i < eigenvalues.size(); ++i) {
        char line[64];
        // %4zu right-aligns the 1-based factor number in four places, as in "   1  2.44".
        std::snprintf(line, sizeof line, "%4zu  %s\n", i + 1, eigenvalues[i].c_str());
        text += line;
    }
    return text + "----\n";
}

TEST(ExploratoryFactors, ParallelAnalysisGivesItsCountOnlyWithTheEigenvalueTable) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "o.jmv.txt";
    const struct {
        const char* what;
        std::string text;
        int offered;
        std::vector<double> eigenvalues;
    } cases[] = {
        {"three factors", ParallelOutput("        1        2        3", {"2.44", "0.91", "-0.008"}), 3, {2.44, 0.91, -0.008}},
        {"none offered", ParallelOutput("", {"1.5", "0.5", "0"}), -1, {1.5, 0.5, 0}},
        {"no eigenvalue table", ParallelOutput("        1        2", {}, false), -1, {}},
    };
    for (const auto& c : cases) {
        test::ProgramFixture::WriteFile(file, c.text);
        // Each case overwrites the same file, so every read sees only that case's text.
        const ParallelAnalysis read = ReadParallelAnalysis(file, 3);
        // The count is -1 both when the header names no factors and when the eigenvalue table is
        // absent, even though the loadings header of the third case names two factors.
        EXPECT_EQ(read.Offered, c.offered) << c.what;
        EXPECT_EQ(read.Eigenvalues.value_or(std::vector<double>{}), c.eigenvalues) << c.what;
    }
    // Once the file is gone the eigenvalues are an empty optional, not an empty vector.
    fs::remove(file);
    EXPECT_FALSE(ReadParallelAnalysis(file, 3).Eigenvalues);
}

// A matrix as tesmora_write_matrix writes it.
std::string RMatrix(const std::vector<std::vector<double>>& rows) {
    // Builds a header of quoted column names "V1" .. "Vn", then one line per row that starts with
    // the quoted 1-based row number. For example, {{1, 2}} gives "\"V1\"\t\"V2\"\n\"1\"\t1\t2\n".
    std::string text;
    // An empty matrix still gets the single header "V1", so the file always has a header line.
    for (std::size_t j = 1; j <= (rows.empty() ? 1 : rows.front().size()); ++j) {
        text += (j > 1 ? "\t\"V" : "\"V") + std::to_string(j) + "\"";
    }
    text += "\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += "\"" + std::to_string(i + 1) + "\"";
        for (const double x : rows[i]) {
            char cell[40];
            // %.17g prints enough significant digits for each double to read back as the same
            // value.
            std::snprintf(cell, sizeof cell, "\t%.17g", x);
            text += cell;
        }
        text += "\n";
    }
    return text;
}
// A vector is written as a one-column matrix, one value per row, so its header is just "V1".
std::string RVector(const std::vector<double>& values) {
    std::vector<std::vector<double>> rows;
    for (const double x : values) rows.push_back({x});
    return RMatrix(rows);
}

// A minimal R transcript, used as the .Rout log of every recorded script that is meant to succeed.
const char* const kEfaLog = "> done\n";

// What R writes for the model of a group.
struct ModelFiles {
    // Scores has one row per complete case and one column per factor. Rotated, Phi and Structure
    // are written only when non-empty.
    std::vector<std::vector<double>> Unrotated, Rotated, Scores, Phi, Structure;
    std::vector<double> Uniquenesses;
    // With these numbers ComparativeFitIndex(6.178, 12, 217.06, 36) gives 1, because C is below
    // df.
    std::vector<double> Fit{6.178, 217.06, 12, 36, 0.0246, 0.9068, 1.0996};  // C, C0, df, df0, RMSR, p, TLI
    // The RMSEA point value and the two ends of its 90% interval, printed as "RMSEA = 0.031 ...
    // (0.000; 0.047)".
    std::vector<double> Rmsea{0.031, 0, 0.047};
};

// Each Record call queues the output files of one R run. The tests record in the order the
// analysis calls R for each group (dependence check, diagnostics, then the model) and check that
// every recording is used.
class EfaRun : public test::RecordedFactorRun {
public:
    explicit EfaRun(const std::vector<test::TestVariable>& variables, bool english = true)
        : RecordedFactorRun(variables, english) {}

    // fs::canonical resolves the work folder the same way the golden-report test does when it
    // replaces that path in the report.
    fs::path WorkFile(const std::string& name) { return fs::canonical(t.Frame().RWorkFolder) / name; }
    // The dependence check only needs the eigenvalues and its log. A near-zero eigenvalue there is
    // what marks a linear dependence, as in the data-file test below.
    void RecordDependence(const std::vector<double>& eigenvalues) {
        Record({{"eigen.txt", RVector(eigenvalues)}, {"eigen.r.Rout", kEfaLog}});
    }
    // The diagnostics; o.jmv.txt and tol.txt only when given.
    void RecordDiagnostics(double kmo, const std::vector<double>& eigenvalues, const std::string& parallel,
                           const std::vector<double>& tolerances) {
        // kmo1.txt holds the single KMO value as a one-row vector.
        std::vector<std::pair<std::string, std::string>> files{
            {"kmo1.txt", RVector({kmo})}, {"eigen.txt", RVector(eigenvalues)}, {"Rbegin.r.Rout", kEfaLog}};
        // An empty parallel text or empty tolerances leave their file out entirely, which is how
        // the tests make R appear to have produced no result.
        if (!parallel.empty()) files.emplace_back("o.jmv.txt", parallel);
        if (!tolerances.empty()) files.emplace_back("tol.txt", RVector(tolerances));
        Record(files);
    }
    void RecordModel(const ModelFiles& m) {
        // The six files listed here are always written, so an unrotated one-factor model still
        // supplies loadings, uniquenesses, scores and fit.
        std::vector<std::pair<std::string, std::string>> files{
            {"load.txt", RMatrix(m.Unrotated)}, {"uniq.txt", RVector(m.Uniquenesses)}, {"scores.txt", RMatrix(m.Scores)},
            {"m3.txt", RMatrix({m.Fit})},       {"RMSEA.txt", RVector(m.Rmsea)},       {"EFA.r.Rout", kEfaLog}};
        if (!m.Rotated.empty()) files.emplace_back("load2.txt", RMatrix(m.Rotated));
        if (!m.Phi.empty()) files.emplace_back("facorr.txt", RMatrix(m.Phi));
        if (!m.Structure.empty()) files.emplace_back("strucm.txt", RMatrix(m.Structure));
        Record(files);
    }
    // Each role pairs with a variable in order: "X" marks an analysed variable and "N" the
    // grouping variable.
    Lines Run(const Lines& roles) { return RunCode(ExploratoryFactorCode, roles); }
};

std::vector<std::vector<double>> Constant(std::size_t rows, std::size_t columns, double x) {
    return std::vector<std::vector<double>>(rows, std::vector<double>(columns, x));
}

// kNineEigenvalues has three values above 1 (3.035, 1.837 and 1.377), which is the count the
// parallel-failure test expects in its script. kNineTolerances gives each variable a tolerance of
// 0.5.
const Lines kNineRoles = {"X", "X", "X", "X", "X", "X", "X", "X", "X"};
const std::vector<double> kNineEigenvalues{3.035, 1.837, 1.377, 0.662, 0.562, 0.517, 0.376, 0.318, 0.315};
const std::vector<double> kNineTolerances(9, 0.5);

TEST(ExploratoryFactorsRun, MoreThanFourHundredVariablesGiveOnlyTheLimitLines) {
    std::vector<test::TestVariable> variables;
    // 401 variables of two cases each, one more than the limit of 400.
    for (int v = 1; v <= 401; ++v) variables.push_back({"v" + std::to_string(v), {"1", "2"}});
    EfaRun e(variables);
    const Lines report = e.Run(Lines(401, "X"));
    EXPECT_EQ(test::From(report, "Exploratory Factor Analysis (EFA)", 6),
              (Lines{"Exploratory Factor Analysis (EFA)", "", "Method of EFA: Minimum Residual (MinRes)", "",
                     "Number of selected variables: V = 401", "Since V is greater than 400, no analysis is performed."}));
    EXPECT_EQ(report.back(), "Since V is greater than 400, no analysis is performed.");
    // The limit is checked before R is started, so no request reaches the playback process.
    EXPECT_TRUE(e.r->Requests.empty());
}

// Group 1: a, b and k (constant there) in two complete cases; group 2 the same in four cases.
TEST(ExploratoryFactorsRun, AVariableConstantInOneGroupStaysOutOfTheLaterGroups) {
    // In group 1, k is constant at 7 and a is missing in case 3, so only two complete cases
    // remain, too few to go on. In group 2, k varies but is expected to stay out anyway.
    EfaRun e({{"a", {"1", "2", "", "1", "2", "3", "5"}},
              {"b", {"3", "1", "4", "2", "5", "1", "2"}},
              {"k", {"7", "7", "7", "1", "2", "3", "4"}},
              {"G", {"1", "1", "1", "2", "2", "2", "2"}, "1=first;/2=second;/", "codes"}});
    // Only one R run is recorded, for group 2's dependence check, and exactly one request is
    // expected.
    e.RecordDependence({2, 0});
    const Lines report = e.Run({"X", "X", "X", "N"});
    EXPECT_EQ(test::CountOf(report, "Variable 'k' has zero variance. It will be dropped from the analysis."), 1U);
    // k must not appear as the third row of any descriptive table.
    EXPECT_EQ(test::CountOf(report, "  3\t" + test::Padded("k")), 0U) << ::testing::PrintToString(report);
    EXPECT_EQ(test::CountOf(report, "Number of cases without missing values: N = 2"), 1U);
    // Group 2 without k: four cases of two variables, and R is asked first for the dependence check.
    EXPECT_EQ(test::CountOf(report, "  2\t" + test::Padded("b")), 1U);
    EXPECT_EQ(e.r->Requests.size(), 1U);
}

TEST(ExploratoryFactorsRun, TooFewVariablesOrCasesEndTheGroupInBothLanguages) {
    {
        // k is constant across all cases, so a is the only variable left and the run stops before
        // R.
        EfaRun e({{"a", {"1", "2", "3", "4"}}, {"k", {"5", "5", "5", "5"}}});
        const Lines report = e.Run({"X", "X"});
        EXPECT_TRUE(Has(report, "Variable 'k' has zero variance. It will be dropped from the analysis."));
        EXPECT_TRUE(Has(report, "Since less than two variables have nonzero variances no analysis is performed."));
        // mean(1:4) = 2.5, min 1, max 4
        EXPECT_TRUE(test::HasStart(report, "  1\t" + test::Padded("a") + "\t2.500\t"));
    }
    {
        // Three complete cases are below the minimum of 4, so the Hungarian run stops before R is
        // asked anything.
        EfaRun e({{"a", {"1", "2", "4"}}, {"b", {"3", "1", "5"}}, {"c", {"2", "2", "1"}}}, false);
        const Lines report = e.Run({"X", "X", "X"});
        EXPECT_EQ(test::From(report, "Az érvényes esetek száma", 2),
                  (Lines{"Az érvényes esetek száma: N = 3", "Mivel N kisebb, mint 4, nem végezhető elemzés."}));
        EXPECT_TRUE(e.r->Requests.empty());
    }
}

TEST(ExploratoryFactorsRun, TheDataFileHoldsEveryDigitAndADependentVariableEndsTheRun) {
    // a's last cell has 17 significant digits, which the data file is expected to write back as
    // the shorter text that still reads as the same double.
    EfaRun e({{"a", {"2", "2.5", "2.25", "2.125", "2.0625", "0.33333333333333331"}},
              {"b", {"1", "3", "2", "5", "4", "6"}},
              {"c", {"3", "1", "4", "1", "5", "9"}}});
    // The third eigenvalue of 1e-7 is what marks a linear dependence here and ends the run with
    // the warning.
    e.RecordDependence({1.9, 1.1, 1e-7});
    const Lines report = e.Run({"X", "X", "X"});
    const Lines data = io::ReadTextFile(e.WorkFile("tmpdat.txt")).value();
    // The data file names its columns V1 .. V3, not by the variable names.
    EXPECT_EQ(data.front(), "V1\tV2\tV3");
    EXPECT_EQ(data[5], "2.0625\t4\t5");
    EXPECT_EQ(data[6], "0.3333333333333333\t6\t9");
    EXPECT_EQ(test::From(report, "*** WARNING", 3),
              (Lines{"*** WARNING",
                     "  - Among the input variables there is at least one that is a linear function of the others.",
                     "  - Omit these variables and repeat the analysis."}));
    EXPECT_EQ(test::CountOf(report, "References"), 0U);
    // eigen.txt is removed after it is read, so a later run cannot pick it up.
    EXPECT_FALSE(fs::exists(e.WorkFile("eigen.txt")));
}

TEST(ExploratoryFactorsRun, StaleResultsAreNeverReadAndAMissingLoadingFileEndsTheRun) {
    EfaRun e(test::NineFactorVariables(80, false));
    e.Page().saveFactors.Checked = true;
    // What an earlier run left: parallel analysis offering 5 factors, and tolerances.
    test::ProgramFixture::WriteFile(e.WorkFile("o.jmv.txt"), ParallelOutput("  1  2  3  4  5", std::vector<std::string>(9, "1")));
    test::ProgramFixture::WriteFile(e.WorkFile("tol.txt"), RVector(kNineTolerances));
    e.RecordDependence(kNineEigenvalues);
    // This run records no parallel output and no tolerances, so the stale files above are the only
    // ones that could be read.
    e.RecordDiagnostics(0.72, kNineEigenvalues, "", {});
    // The model script ends with exit code 1 and a log in which the psych package cannot be
    // loaded.
    e.Record({{"EFA.r.Rout", "> pa <- psych::fa(d, 3)\nError in loadNamespace(x) : there is no package called 'psych'\n"}},
             {ui::ProcessOutcome::Finished, 1, {}});
    const int columns = e.t.Data().ColCount();
    const Lines report = e.Run(kNineRoles);
    // Without a fresh parallel result, the count falls back to the PCA eigenvalues above 1.
    EXPECT_EQ(test::From(report, "Method parallel", 2),
              (Lines{"Method parallel did not converge, so the number of factors is the number of PCA eigenvalues > 1.",
                     "QEV-R sets the number of factors to this value."}))
        << ::testing::PrintToString(report);
    EXPECT_FALSE(test::HasStart(report, "Number of factors offered"));
    EXPECT_FALSE(test::HasStart(report, "Initial eigenvalues of primary"));
    EXPECT_TRUE(Has(report, "R did not compute the tolerances. Collinearity diagnostics cannot be performed."));
    // Three PCA eigenvalues above 1.
    const std::string script = test::ProgramFixture::ReadFile(e.WorkFile("EFA.r"));
    // The three PCA eigenvalues above 1 become the 3 in the psych::fa call, with minres and no
    // rotation by default.
    EXPECT_NE(script.find("psych::fa(d, 3, SMC = TRUE, fm = \"minres\", max.iter = 100, rotate = \"none\")"),
              std::string::npos)
        << script;
    EXPECT_EQ(test::From(report, "R package psych", 3),
              (Lines{"R package psych is not properly installed. Explorative factor analysis (EFA) cannot be performed.",
                     "", "The R script of the module did not run properly, the following message was obtained."}));
    EXPECT_TRUE(test::HasStart(report, "Some details about the found error can also be seen in file"));
    EXPECT_NE(report.back().find("Rreport.txt"), std::string::npos);
    EXPECT_EQ(test::CountOf(report, "References"), 0U);
    // The column count is unchanged, because a failed model saves no scores.
    EXPECT_EQ(e.t.Data().ColCount(), columns);
}

TEST(ExploratoryFactorsRun, AFixedCountAbovePositiveEigenvaluesIsReducedAndNearCollinearityShows) {
    EfaRun e(test::NineFactorVariables(80, false));
    e.Page().factorsByNumber.Click();
    e.Page().factorNumber.Text = "5";
    std::vector<double> tolerances = kNineTolerances;
    // Gives x9 a tolerance of 1e-9. Its row is then expected to show 1 - tolerance as 1.000, the
    // tolerance as 0.000, and 1 / tolerance as ">10000".
    tolerances[8] = 1e-9;
    e.RecordDependence(kNineEigenvalues);
    // The header "1 2" offers 2 factors. The listed EFA eigenvalues have four positive values
    // (2.4, 0.9, 0.6 and 0.1), since 0 does not count.
    e.RecordDiagnostics(0.5, kNineEigenvalues,
                        ParallelOutput("        1        2",
                                       {"2.4", "0.9", "0.6", "0.1", "0", "-0.1", "-0.2", "-0.3", "-0.4"}),
                        tolerances);
    // The model run fails; only the report lines written before it are checked.
    e.Record({{"EFA.r.Rout", kEfaLog}}, {ui::ProcessOutcome::Finished, 1, {}});
    const Lines report = e.Run(kNineRoles);
    EXPECT_TRUE(Has(report, "Kaiser-Meyer-Olkin adequacy measure: KMO = 0.500 (weak)"));
    // The fixed count of 5 is expected to appear already as 4, and then as the final value of 4,
    // the number of positive eigenvalues.
    EXPECT_EQ(test::From(report, "Number of factors offered", 5),
              (Lines{"Number of factors offered by the method of parallel analysis: 2",
                     "Number of factors used in the analysis (fixed by the user): 4",
                     "The specified value of the number of factors is greater than the number of positive EFA "
                     "eigenvalues.",
                     "For this reason, the final number of factors is set to the number of positive eigenvalues: 4",
                     ""}))
        << ::testing::PrintToString(report);
    EXPECT_TRUE(test::HasStart(report, "  9\t" + test::Padded("x9") + "\t1.000\t0.000\t>10000"));
    // A tolerance of 0.5 gives 1 - 0.5 = 0.500, 0.500 and 1 / 0.5 = 2.000.
    EXPECT_TRUE(test::HasStart(report, "  8\t" + test::Padded("x8") + "\t0.500\t0.500\t2.000"));
}

TEST(ExploratoryFactorsRun, TheEigenvalueRulesCountWhatExceedsTheirThreshold) {
    const struct {
        const char* what;
        bool factorEigenvalues;
        const char* threshold;
        Lines expected;
    } cases[] = {
        {"PCA eigenvalues above 1.5", false, "1.5",
         {"Number of factors used in the analysis (number of PCA eigenvalues > specified threshold): 2",
          "Threshold of eigenvalues = 1.50"}},
        {"EFA eigenvalues above 0.5", true, "0.5",
         {"Number of factors used in the analysis (number of EFA eigenvalues > specified threshold): 3",
          "Threshold of eigenvalues = 0.50"}},
    };
    for (const auto& c : cases) {
        EfaRun e(test::NineFactorVariables(80, false));
        if (c.factorEigenvalues) {
            e.Page().factorsByFactorEigenvalue.Click();
            e.Page().factorEigenvalueLimit.Text = c.threshold;
        } else {
            e.Page().factorsByComponentEigenvalue.Click();
            e.Page().componentEigenvalueLimit.Text = c.threshold;
        }
        e.RecordDependence(kNineEigenvalues);
        e.RecordDiagnostics(0.72, kNineEigenvalues,
                            ParallelOutput("", {"2.4", "0.9", "0.6", "0.1", "0", "-0.1", "-0.2", "-0.3", "-0.4"}),
                            kNineTolerances);
        e.Record({{"EFA.r.Rout", kEfaLog}}, {ui::ProcessOutcome::Finished, 1, {}});
        const Lines report = e.Run(kNineRoles);
        EXPECT_EQ(test::From(report, "Number of factors used", 3),
                  (Lines{c.expected[0], c.expected[1], ""}))
            << c.what << ::testing::PrintToString(report);
        // With an eigenvalue rule chosen, the parallel analysis count is neither reported nor
        // used.
        EXPECT_FALSE(test::HasStart(report, "Number of factors offered")) << c.what;
        EXPECT_FALSE(test::HasStart(report, "Method parallel")) << c.what;
    }
}

// Group 1 of the nine variables with one factor: the scores of its 80 cases are -1.234567,
// 123.45678 and then 0.
TEST(ExploratoryFactorsRun, OneFactorIsNeverRotatedAndItsScoresAreSavedUnderAFreeName) {
    // 81 cases with case 2 made incomplete leave 80 complete cases, matching the 80 score rows.
    // The existing Fac1 column takes the plain name.
    std::vector<test::TestVariable> variables = test::NineFactorVariables(81, false);
    variables.push_back({"Fac1", std::vector<std::string>(81, "")});
    variables[0].Cells[1] = "";  // case 2 is incomplete
    EfaRun e(variables);
    e.Page().factorsByNumber.Click();
    e.Page().factorNumber.Text = "1";
    e.Page().factorVarimax.Click();
    e.Page().saveFactors.Checked = true;
    ModelFiles m;
    // A loading of 0.6 and a uniqueness of 0.64 give a communality of 0.6² = 0.36 in each row.
    m.Unrotated = Constant(9, 1, 0.6);
    m.Uniquenesses = std::vector<double>(9, 0.64);
    m.Scores = Constant(80, 1, 0);
    m.Scores[0][0] = -1.234567;
    m.Scores[1][0] = 123.45678;
    e.RecordDependence(kNineEigenvalues);
    e.RecordDiagnostics(0.72, kNineEigenvalues, "", kNineTolerances);
    e.RecordModel(m);
    const Lines report = e.Run(kNineRoles);
    EXPECT_EQ(test::CountOf(report, "Index\tVariable      \tFactor1\tUniqueness\tCommunality"), 1U)
        << ::testing::PrintToString(report);
    EXPECT_TRUE(Has(report, "  1\t" + test::Padded("x1") + "\t 0.600\t0.640\t0.360"));
    // 9 x 0.36 = 3.24
    EXPECT_TRUE(Has(report, " - variance:      \t\t 3.240"));
    EXPECT_TRUE(Has(report, "RMSEA =\t0.031\t\tCI_90 for RMSEA: (0.000; 0.047)"));
    EXPECT_FALSE(test::HasStart(report, "Sorted Rotated Factor Matrix"));
    EXPECT_FALSE(test::HasStart(report, "A scree plot"));
    const std::string script = test::ProgramFixture::ReadFile(e.WorkFile("EFA.r"));
    // Varimax was clicked, but one factor is never rotated, so the script must not mention it.
    EXPECT_EQ(script.find("varimax"), std::string::npos) << script;
    // Because Fac1 is taken, the new score variable is expected to be named Fac1_1.
    EXPECT_EQ(e.t.Data().Cell(11, 0), "Fac1_1");
    EXPECT_EQ(e.t.Vars().Cell(table::VarLongName, 11), "Factor 1");
    // Scores are rounded to four decimals and follow the cases. Case 1 gets -1.2346, case 2 is
    // left empty, and case 3 gets the second score, 123.4568.
    EXPECT_TRUE(e.Column(11).starts_with("-1.2346,,123.4568,0,")) << e.Column(11);
    EXPECT_EQ(test::CountOf(report, "References"), 1U);
}

TEST(ExploratoryFactorsRun, TheSortedMatrixAssignsAHalfAndLeavesLoadingsUnderAFifthBlank) {
    EfaRun e(test::NineFactorVariables(80, false));
    e.Page().factorsByNumber.Click();
    e.Page().factorNumber.Text = "2";
    e.Page().factorVarimax.Click();
    ModelFiles m;
    m.Unrotated = Constant(9, 2, 0.3);
    m.Uniquenesses = std::vector<double>(9, 0.5);
    m.Scores = Constant(80, 2, 0);
    // Row x1 has -0.19, which is under 0.2 and so is blanked, while x4's -0.2 is shown. x2's
    // largest loading, 0.45, is below a half, so it is listed after the rows placed with a factor.
    m.Rotated = {{0.5, -0.19}, {0.45, 0.1}, {0.1, 0.8}, {-0.2, 0.6}, {0.7, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    e.RecordDependence(kNineEigenvalues);
    e.RecordDiagnostics(0.72, kNineEigenvalues, "", kNineTolerances);
    e.RecordModel(m);
    const Lines report = e.Run(kNineRoles);
    // Takes the title and the seven lines after it. Rows of a factor come in descending order of
    // loading: x5 and x1 for factor 1, then x3 and x4 for factor 2.
    const Lines sorted = test::From(report, "Sorted Rotated Factor Matrix (Varimax rotation)", 8);
    ASSERT_EQ(sorted.size(), 8U) << ::testing::PrintToString(report);
    EXPECT_EQ(sorted[1], "(Rows are sorted according to factor loadings; loadings under 0.2 are not presented.)");
    EXPECT_EQ(sorted[2], "Index\tVariable      \tFactor1\tFactor2\tLong name");
    EXPECT_EQ(sorted[3], "  5\t" + test::Padded("x5") + "\t 0.700\t\t");
    // Only x1 carries a long name in the fixture, so the other rows end with an empty last column.
    EXPECT_EQ(sorted[4], "  1\t" + test::Padded("x1") + "\t 0.500\t\tvar_1_long");
    EXPECT_EQ(sorted[5], "  3\t" + test::Padded("x3") + "\t\t 0.800\t");
    EXPECT_EQ(sorted[6], "  4\t" + test::Padded("x4") + "\t-0.200\t 0.600\t");
    EXPECT_EQ(sorted[7], "  2\t" + test::Padded("x2") + "\t 0.450\t\t");
    EXPECT_TRUE(test::HasStart(report, "A scree plot of the initial eigenvalues has been saved to file "));
}

TEST(ExploratoryFactorsRun, ANegativeUniquenessEndsTheGroupWithoutSaving) {
    EfaRun e(test::NineFactorVariables(80, false));
    e.Page().factorsByNumber.Click();
    e.Page().factorNumber.Text = "2";
    e.Page().saveFactors.Checked = true;
    ModelFiles m;
    m.Unrotated = Constant(9, 2, 0.7);
    m.Uniquenesses = std::vector<double>(9, 0.02);
    // A single negative uniqueness, for x4, is enough to end the group.
    m.Uniquenesses[3] = -0.01;
    m.Scores = Constant(80, 2, 0);
    m.Rotated = m.Unrotated;
    m.Phi = {{1, 0.2}, {0.2, 1}};
    m.Structure = m.Unrotated;
    e.RecordDependence(kNineEigenvalues);
    e.RecordDiagnostics(0.72, kNineEigenvalues, "", kNineTolerances);
    e.RecordModel(m);
    const int columns = e.t.Data().ColCount();
    const Lines report = e.Run(kNineRoles);
    EXPECT_EQ(test::From(report, "*** WARNING: There is at least one negative uniquness value.", 2)[1],
              "*** The factor model is bad, choose another type of EFA.")
        << ::testing::PrintToString(report);
    EXPECT_FALSE(test::HasStart(report, "Test of model fit"));
    // The column count is unchanged even though saving was checked.
    EXPECT_EQ(e.t.Data().ColCount(), columns);
    EXPECT_EQ(test::CountOf(report, "References"), 1U);
}

// The model of three factors of the nine variables with Promax rotation, as R might write it.
ModelFiles PromaxModel(std::size_t N, double shift) {
    // Fixed loadings of three factors with Promax rotation; only the scores depend on N and shift.
    ModelFiles m;
    m.Unrotated = {{0.654, -0.089, -0.501}, {0.717, -0.062, -0.337}, {0.568, -0.022, -0.187},
                   {0.775, -0.060, 0.127},  {0.552, -0.370, 0.421},  {0.429, -0.382, 0.544},
                   {0.311, 0.798, 0.159},   {0.156, 0.507, 0.111},   {0.380, 0.441, 0.239}};
    m.Uniquenesses = {0.313, 0.368, 0.642, 0.380, 0.381, 0.374, 0.241, 0.706, 0.603};
    m.Rotated = {{0.919, -0.185, -0.120}, {0.811, -0.023, -0.020}, {0.566, 0.044, 0.039},
                 {0.426, 0.432, 0.164},   {0.034, 0.779, -0.072},  {-0.163, 0.856, -0.066},
                 {-0.006, -0.136, 0.883}, {-0.042, -0.092, 0.556}, {0.002, 0.142, 0.591}};
    m.Phi = {{1, 0.45, 0.269}, {0.45, 1, 0.157}, {0.269, 0.157, 1}};
    m.Structure = {{0.803, 0.209, 0.099}, {0.795, 0.339, 0.195}, {0.596, 0.304, 0.198},
                   {0.664, 0.649, 0.346}, {0.365, 0.783, 0.059}, {0.204, 0.772, 0.024},
                   {0.171, -0.001, 0.860}, {0.066, -0.024, 0.530}, {0.226, 0.236, 0.614}};
    for (std::size_t n = 0; n < N; ++n) {
        // The scores rise evenly from -0.5 + shift in steps of 1 / N. For N = 80 and shift 0 they
        // run from -0.5 to 0.4875.
        const double x = static_cast<double>(n) / static_cast<double>(N) - 0.5 + shift;
        // The three factor scores are x, -x and 2x, so each column differs and can be told apart
        // in the saved data.
        m.Scores.push_back({x, -x, 2 * x});
    }
    return m;
}

TEST(ExploratoryFactorsRun, ARunCancelledInGroupTwoKeepsGroupOneAndShowsTheReport) {
    EfaRun e(test::NineFactorVariables(140, true));
    e.Page().maximumLikelihood.Click();
    e.Page().factorPromax.Click();
    e.Page().factorsByNumber.Click();
    e.RecordDependence(kNineEigenvalues);
    e.RecordDiagnostics(0.72, kNineEigenvalues, "", kNineTolerances);
    // Only group 1 gets model files. The next recording is group 2's first R run, and it is
    // cancelled.
    e.RecordModel(PromaxModel(80, 0));
    e.Record({}, {ui::ProcessOutcome::Cancelled, -1, {}});
    Lines roles = kNineRoles;
    roles.push_back("N");
    const Lines report = e.Run(roles);
    EXPECT_TRUE(test::HasStart(report, "Correlation Matrix of Rotated Latent Factors"));
    EXPECT_EQ(report.back(), "The R run was cancelled.");
    EXPECT_EQ(test::CountOf(report, "References"), 0U);
    // Every recording is consumed, so no R run is attempted after the cancellation.
    EXPECT_EQ(e.r->RecordingsLeft(), 0U);
}

// The whole reports of a two-group run of the nine variables (ML, Promax, 3 factors, scores
// saved), in both languages and both formats. The layout is what these guard: R's part is
// recorded here, its figures are checked against R in r-integration. The work folder's real path
// stands as @WORKFOLDER@ in the golden files.
TEST(ExploratoryFactorsRun, WritesTheGoldenReportsInBothLanguagesAsTextAndHtml) {
    for (const bool english : {true, false}) {
        for (const bool html : {false, true}) {
            // Gives file names such as efa_en.txt or efa_hu.html under fixtures/efa.
            const std::string name = std::string("efa") + (english ? "_en" : "_hu") + (html ? ".html" : ".txt");
            SCOPED_TRACE(name);
            EfaRun e(test::NineFactorVariables(140, true), english);
            e.t.Frame().OutputFormat = html ? run::ReportFormat::Html : run::ReportFormat::Text;
            e.Page().maximumLikelihood.Click();
            e.Page().factorPromax.Click();
            e.Page().factorsByNumber.Click();
            e.Page().saveFactors.Checked = true;
            // Group 1 has 80 cases and group 2 has 60, recorded in that order, each with its
            // dependence, diagnostics and model runs.
            for (const std::size_t N : {80U, 60U}) {
                e.RecordDependence(kNineEigenvalues);
                // The groups differ in KMO (0.7185 against 0.64) and, through shift, in their
                // scores, so the two group blocks of the report are not identical.
                e.RecordDiagnostics(N == 80 ? 0.7185 : 0.64, kNineEigenvalues,
                                    ParallelOutput("        1        2        3",
                                                   {"2.441", "0.91", "0.675", "-0.008", "-0.072", "-0.173", "-0.382",
                                                    "-0.432", "-0.52"}),
                                    {0.511, 0.485, 0.686, 0.47, 0.537, 0.573, 0.586, 0.727, 0.664});
                e.RecordModel(PromaxModel(N, N == 80 ? 0 : 0.25));
            }
            Lines roles = kNineRoles;
            roles.push_back("N");
            e.Run(roles);

            const std::string title = english ? "Exploratory Factor Analysis (EFA)" : "Feltáró faktoranalízis (EFA)";
            std::string got = html ? test::HtmlFromTitle(e.t.Frame().ReportPath, title)
                                   : test::TextFromTitle(e.t.Frame().ReportPath, title);
            const std::string folder = fs::canonical(e.t.Frame().RWorkFolder).string();
            // Each search starts where the last replacement began, because the placeholder does
            // not contain the folder path.
            for (auto at = got.find(folder); at != std::string::npos; at = got.find(folder, at))
                got.replace(at, folder.size(), "@WORKFOLDER@");
            const fs::path golden = fs::path(TESMORA_FIXTURES) / "efa" / name;
            // value_or("missing") turns an absent golden file into a failed comparison instead of
            // an exception.
            EXPECT_EQ(got, io::ReadFileBytes(golden).value_or("missing"));
            EXPECT_EQ(e.r->RecordingsLeft(), 0U);
            // Six factor variables, three per group, each group's holding its own cases only.
            EXPECT_EQ(e.t.Data().Cell(16, 0), english ? "Fac3_1" : "Fak3_1");
        }
    }
}

}  // namespace
}  // namespace tesmora::rbridge::factor
