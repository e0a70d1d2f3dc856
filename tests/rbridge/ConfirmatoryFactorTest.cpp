// Confirmatory factor analysis runs with R's part played by recorded runs: the data and scripts
// written for R, the names settled and refused, the fit's figures read, and what the report says
// when R's results are short.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/RegressionRunFixture.hpp"
#include "rbridge/factor/ConfirmatoryFactor.hpp"
#include "run/ReportFrame.hpp"
#include "support/GoldenReport.hpp"
#include "support/ReportLines.hpp"
#include "table/DataTable.hpp"

namespace tesmora::rbridge::factor {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using regression::fixture::After;
using regression::fixture::Cells;
using regression::fixture::Holds;

// Six items, a1..a3 and b1..b3, that vary; k is constant; G makes two groups (12 and 10 cases);
// b2 is missing in case 3.
std::vector<test::TestVariable> SixItems() {
    // Each item gives its first values and a length of 22. Case 1 reads 1, 2, 1.5, 5, 4, 3 across
    // a1..b3, as the data file's first row shows. G's value labels give the group names the report
    // prints, such as second.
    std::vector<test::TestVariable> v{{"a1", Cells({"1", "2", "3", "4", "5", "2", "4"}, 22)},
                                      {"a2", Cells({"2", "1", "4", "3", "5", "5"}, 22)},
                                      {"a3", Cells({"1.5", "2", "3.25", "4", "1"}, 22)},
                                      {"b1", Cells({"5", "3", "1", "2", "4", "3", "1", "2"}, 22)},
                                      {"b2", Cells({"4", "4", "2", "1", "5", "2", "3"}, 22)},
                                      {"b3", Cells({"3", "5", "2", "2", "4", "1", "1", "5", "2"}, 22)},
                                      {"k", Cells({"7"}, 22)},
                                      {"G", Cells({"1"}, 22), "1=first;/2=second;/", "codes"}};
    // v[4] is b2 and index 2 is case 3, written as NA in the data file and left empty by the
    // scales.
    v[4].Cells[2].clear();
    // v[7] is G: cases 13 to 22 become group 2.
    for (std::size_t row = 12; row < 22; ++row) v[7].Cells[row] = "2";
    return v;
}

using Factors = std::vector<std::pair<std::string, Lines>>;

// R's results of a converged fit of the factors (and a second-order factor over them): every
// figure there but those named in `without`.
Lines Results(const Factors& factors, const std::string& secondOrder = "", const std::set<std::string>& without = {}) {
    // Three status lines lead: the version, converged as 1 and 23 iterations. The not-converged
    // case overwrites index 1.
    Lines r{"version\t0.6.14", "status\tconverged\t1", "status\titerations\t23"};
    // A line is dropped when its name is in `without`: either a fit measure's own name or one of
    // the group names loadings, rsq and covariances.
    const auto put = [&](const std::string& line, const std::string& name) {
        if (!without.contains(name)) r.push_back(line);
    };
    for (const char* name : {"npar", "ntotal", "chisq", "chisq.scaled", "df", "df.scaled", "pvalue", "pvalue.scaled",
                             "baseline.chisq", "baseline.chisq.scaled", "baseline.df", "baseline.df.scaled",
                             "baseline.pvalue", "baseline.pvalue.scaled", "cfi", "cfi.scaled", "tli", "tli.scaled",
                             "aic", "bic", "rmsea", "rmsea.scaled", "rmsea.ci.lower", "rmsea.ci.lower.scaled",
                             "rmsea.ci.upper", "rmsea.ci.upper.scaled", "rmsea.pvalue", "rmsea.pvalue.scaled",
                             "srmr"}) {
        // npar and ntotal give the 13 parameters and N = 11 the report prints; every other measure
        // is 0.5.
        const std::string value = std::string(name) == "npar" ? "13" : std::string(name) == "ntotal" ? "11" : "0.5";
        put("fit\t" + std::string(name) + "\t" + value, name);
    }
    Lines factorNames;
    for (const auto& [factor, items] : factors) {
        factorNames.push_back(factor);
        for (const std::string& item : items) {
            // Every first-order loading is 0.75, and its R² is its square, 0.5625.
            put("std\t" + factor + "\t=~\t" + item + "\t0.75", "loadings");
            put("rsq\t" + item + "\t0.5625", "rsq");
        }
    }
    for (std::size_t i = 0; i < factorNames.size(); ++i) {
        // Each pair of factors gets one correlation line with the value NA; dropping them all is
        // the no-factor-correlations case.
        for (std::size_t j = i + 1; j < factorNames.size(); ++j) put("std\t" + factorNames[i] + "\t~~\t" + factorNames[j] + "\tNA", "covariances");
        if (!secondOrder.empty()) {
            // The second-order factor loads 0.5 on each first-order factor, whose R² is 0.25.
            put("std\t" + secondOrder + "\t=~\t" + factorNames[i] + "\t0.5", "loadings");
            put("rsq\t" + factorNames[i] + "\t0.25", "rsq");
        }
    }
    return r;
}

const Factors kAnxDep{{"anx", {"a1", "a2", "a3"}}, {"dep", {"b1", "b2", "b3"}}};

// lavaan's printout, long enough to be one.
Lines Sink() { return Lines(8, "lavaan 0.6.14 ended normally after 23 iterations, as its summary says."); }

// The pre-check's eigen.txt is a quoted header, then V quoted indices with values V down to 1. The
// unreadable-pre-check test garbles one value or cuts the last two rows.
Lines Eigenvalues(int V) {
    Lines lines{"\"V1\""};
    for (int v = 1; v <= V; ++v) lines.push_back("\"" + std::to_string(v) + "\"\t" + std::to_string(V + 1 - v));
    return lines;
}

// lavaan's modification indices of the two factors: one within a factor above the default
// threshold, one between them below it.
const Lines kModIndices{"lhs\top\trhs\tmi\tepc\tsepc.all", "a1\t~~\ta2\t412.5\t0.1\t0.1",
                        "a1\t~~\tb1\t7.25\t0.1\t0.1"};
// None above the default thresholds: no improved model.
const Lines kSmallModIndices{"lhs\top\trhs\tmi\tepc\tsepc.all", "a1\t~~\ta2\t312.5\t0.1\t0.1",
                             "a1\t~~\tb1\t7.25\t0.1\t0.1"};

// The results of the improved model: the initial ones with the residual correlation of a1 and a2
// and the cross-loading of a1 on dep.
Lines ImprovedResults(const std::set<std::string>& without = {}) {
    // The residual correlation a1~~a2 of 0.3125 prints as 0.312 in the improved model's table. The
    // cross-loading dep=~a1 shows as −0.125. a1~~a1 adds a line with one item on both sides.
    Lines r = Results(kAnxDep, "", without);
    r.push_back("std\ta1\t~~\ta2\t0.3125");
    r.push_back("std\tdep\t=~\ta1\t-0.125");
    r.push_back("std\ta1\t~~\ta1\t0.5");
    return r;
}
const Lines kDiagram{"digraph paths {", "  v1 -> v2;", "}"};

// The base lends the Dialog, host, Playback, Record, Choose and Run used below. This fixture fixes
// the CFA module code and its title in the chosen language.
struct CfaRunTable : regression::fixture::RegressionRunTable {
    explicit CfaRunTable(const std::vector<test::TestVariable>& variables = SixItems(), bool english = true)
        : RegressionRunTable(variables, english, ConfirmatoryFactorCode,
                             english ? "Confirmatory Factor Analysis (CFA)" : "Konfirmatív faktorelemzés (CFA)") {}

    // The items with their factor indices, and the conditional grouping variable.
    void Items(const Lines& items, const Lines& indices, const Lines& condition = {}) {
        // Items go through the input arrow and a grouping variable through the condition arrow.
        // blockIndexes pairs each chosen item, in order, with its factor index.
        Choose(items, Dialog.inputArrow);
        if (!condition.empty()) Choose(condition, Dialog.conditionArrow);
        Dialog.blockIndexes.Items = indices;
    }
    void Answers(const Lines& names) {
        // Queues one Input answer per expected question, in asking order: the first-order names,
        // then the second-order name if asked. AllQuestionsAsked checks that all were used.
        for (const std::string& name : names) f.host.ExpectQuestion(ui::QuestionKind::Input, "", name);
    }
    // The pre-check and the fit of a group of V items.
    void RecordGroup(int group, int V, const Lines& results, const Lines& sink = Sink(),
                     ui::ProcessResult outcome = {ui::ProcessOutcome::Finished, 0, {}},
                     const Lines& modIndices = kSmallModIndices) {
        // The group's pre-check eigen.r is recorded before its CFA.r, the order in which the run
        // calls R; RecordingsLeft shows whether any recording went unused.
        Record("eigen.r", {{"eigen.txt", Eigenvalues(V)}});
        const std::string k = std::to_string(group);
        std::vector<std::pair<std::string, Lines>> files{{"oo" + k + ".txt", sink},
                                                         {"pathplot" + k + ".dot", {"digraph paths {", "  v1 -> v2;", "}"}}};
        // An empty list writes no cfami file, so the run finds no modification indices.
        if (!modIndices.empty()) files.emplace_back("cfami" + k + ".txt", modIndices);
        // Empty results write no cfares file, which the failure cases use.
        if (!results.empty()) files.emplace_back("cfares" + k + ".txt", results);
        Record("CFA.r", files, outcome);
    }
    // The improved model's run of a group (CFA2.r, later groups CFA3.r).
    void RecordImproved(int group, const Lines& results = ImprovedResults(), const Lines& sink = Sink(),
                        ui::ProcessResult outcome = {ui::ProcessOutcome::Finished, 0, {}}) {
        const std::string k = std::to_string(group);
        std::vector<std::pair<std::string, Lines>> files;
        // An empty sink writes no o2.txt, and ooR.txt then calls the run unsuccessful. Empty
        // results leave out all three result files.
        if (!sink.empty()) files.emplace_back("o2.txt", sink);
        if (!results.empty()) {
            files.emplace_back("cfaresR" + k + ".txt", results);
            files.emplace_back("cfamiR" + k + ".txt", kSmallModIndices);
            files.emplace_back("pathplotR" + k + ".dot", kDiagram);
        }
        // Group 1's improved model runs as CFA2.r; every later group's runs as CFA3.r.
        Record(group == 1 ? "CFA2.r" : "CFA3.r", files, outcome);
    }
    // canonical resolves the work folder so that report paths compare equal to paths built from
    // it.
    fs::path Work() { return fs::canonical(Frame().RWorkFolder); }
    Lines WorkLines(const std::string& name) { return io::ReadTextFile(Work() / name).value_or(Lines{"<none>"}); }
};

const Lines kSixItems{"a1", "a2", "a3", "b1", "b2", "b3"};
const Lines kTwoFactors{"1", "1", "1", "2", "2", "2"};

TEST(ConfirmatoryFactorRun, DataScriptNamesAndFiguresOfAGroup) {
    CfaRunTable t;
    // k is given factor 2 but is constant, so neither the data file nor the model takes it.
    t.Items({"a1", "a2", "a3", "b1", "b2", "b3", "k"}, {"1", "1", "1", "2", "2", "2", "2"});
    // ' dep ' is trimmed: the report and the script use dep.
    t.Answers({"anx", " dep "});
    // kModIndices has one index over the threshold, so the improved run CFA2.r must be recorded
    // too.
    t.RecordGroup(1, 6, Results(kAnxDep), Sink(), {ui::ProcessOutcome::Finished, 0, {}}, kModIndices);
    t.RecordImproved(1);
    const Lines report = t.Run();
    ASSERT_TRUE(t.f.host.AllQuestionsAsked());
    // Every recorded run was asked for.
    EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);

    EXPECT_EQ(After(report, "CFA can be used for testing a factor model.", 3),
              (Lines{"", "The chosen factor model estimation method:",
                     "ML and robust MLMV (ML estimation with robust SEs and a mean- and variance adjusted test "
                     "statistic)"}));
    EXPECT_TRUE(Holds(report, "Index\tVariable     \tAbbrev.\tMean\tSD\tMin\tMax"));
    EXPECT_TRUE(test::HasStart(report, "  7\t" + test::Padded("k") + "\tk\t"));
    EXPECT_TRUE(Holds(report, "Variables having zero SD will be dropped from the analysis."));
    // Items are numbered within each factor.
    EXPECT_EQ(After(report, "Input variables", 10),
              (Lines{"", "Factor index: 1, Factor name: anx, Number of variables (items) in this factor = 3", "  1\ta1",
                     "  2\ta2", "  3\ta3", "", "Factor index: 2, Factor name: dep, Number of variables (items) in this "
                     "factor = 3", "  1\tb1", "  2\tb2", "  3\tb3"}));
    // N and the parameter count come from ntotal and npar of Results.
    EXPECT_EQ(After(report, "lavaan 0.6.14 ended normally after 23 iterations", 3),
              (Lines{"", "Number of usable observations: N = 11", "Number of model parameters = 13"}));
    // The index over the threshold carries a + and is typed as within one factor. The 7.25 between
    // factors gets a blank instead.
    EXPECT_EQ(After(report, "Index\tVar_1\tVar_2\tMod.ind.\tType of covariance", 3),
              (Lines{"1\ta1\ta2\t412.50+\titems within the same factor",
                     "2\ta1\tb1\t7.25 \titems of different factors",
                     "There is one modification index exceeding the specified threshold (designated with + sign)."}));
    EXPECT_TRUE(Holds(report, "Measure\tML\tMLMV\tML+\tMLMV+")) << "the fit report of both models follows";

    // Every case of the group, the constant k left out, a missing value as NA.
    const Lines data = t.WorkLines("tmpdat1.txt");
    // A header and one row per case, 22 in all: without a condition every case is in the one
    // group.
    ASSERT_EQ(data.size(), 23U);
    EXPECT_EQ(data[0], "Index\ta1\ta2\ta3\tb1\tb2\tb3");
    EXPECT_EQ(data[1], "1\t1\t2\t1.5\t5\t4\t3");
    // Case 3's missing b2 is written as NA.
    EXPECT_EQ(data[3], "3\t3\t4\t3.25\t1\tNA\t2");
    const Lines script = t.WorkLines("CFA.r");
    EXPECT_TRUE(Holds(script, "anx=~ a1+a2+a3"));
    EXPECT_TRUE(Holds(script, "dep=~ b1+b2+b3'"));
    // The names file holds a first line, here 2, then each factor name, all with CRLF line ends.
    EXPECT_EQ(test::ProgramFixture::ReadFile(t.Frame().BaseDir / "CFAfaknam$$$.txt"), "2\r\nanx\r\ndep\r\n");
    // The groups' printouts are gathered for the user.
    EXPECT_TRUE(Holds(t.WorkLines("oo.txt"), "Conditional group number: 1"));
}

// The diagram's DOT text goes among the run's outputs; without dot the report names graphviz,
// names no pdf and the group goes on.
TEST(ConfirmatoryFactorRun, WithoutDotTheReportNamesGraphviz) {
    // The dot program is set to a name that does not exist, so no pdf is drawn in either group.
    CfaRunTable t;
    t.Items(kSixItems, kTwoFactors, {"G"});
    t.Answers({"anx", "dep"});
    t.Program().RBridge.DotProgram = "tesmora-no-such-dot";
    // A stale pathplot1.pdf in the work folder must be removed rather than named in the report.
    test::ProgramFixture::WriteFile(t.Frame().RWorkFolder / "pathplot1.pdf", "%PDF stale");
    t.RecordGroup(1, 6, Results(kAnxDep));
    t.RecordGroup(2, 6, Results(kAnxDep));
    const Lines report = t.Run();
    EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);
    // One notice per group.
    EXPECT_EQ(test::CountOf(report, "The path diagram could not be drawn: graphviz (dot) is needed."), 2U);
    EXPECT_FALSE(test::HasStart(report, "The path diagram for model MLMV has been saved to file "));
    EXPECT_FALSE(fs::exists(t.Work() / "pathplot1.pdf"));
    EXPECT_TRUE(Holds(report, "GROUP INDEX: 2.  Group name: second"));
}

// Without lavaan's modification indices the rest of the fit is reported; two factors get the
// note that this is not rare.
TEST(ConfirmatoryFactorRun, MissingModificationIndicesAreToldAndTheFitReported) {
    // Without an index file from R, the report tells of the missing indices, notes that two
    // factors make this common, and still gives the fit table.
    CfaRunTable t;
    t.Items(kSixItems, kTwoFactors);
    t.Answers({"anx", "dep"});
    // A cfami1.txt holding only the header is left in the work folder, and the recorded run writes
    // none. The stale file must not be read as this run's list.
    test::ProgramFixture::WriteFile(t.Frame().RWorkFolder / "cfami1.txt", kModIndices.front() + "\n");
    t.RecordGroup(1, 6, Results(kAnxDep), Sink(), {ui::ProcessOutcome::Finished, 0, {}}, {});
    const Lines report = t.Run();
    EXPECT_EQ(After(report, "Number of model parameters = 13", 3),
              (Lines{"The modification indices are missing from the output.",
                     "This case is not rare if there are only two factors. ",
                     "For details see file " + t.Program().RBridge.RReportPath +
                         ", some other CFA results can be seen in file " + (t.Work() / "oo.txt").string() + "."}));
    EXPECT_FALSE(Holds(report, "Specified modification thresholds")) << "a stale list is never read";
    EXPECT_TRUE(Holds(report, "Measure\tML\tMLMV"));
}

// R's results with one standardized loading set to `value`.
Lines WithLoading(Lines results, const std::string& factor, const std::string& item, const std::string& value) {
    // Only a line with the default 0.75 is replaced, so chaining calls on other items keeps
    // earlier changes.
    for (std::string& line : results) {
        if (line == "std\t" + factor + "\t=~\t" + item + "\t0.75") line = "std\t" + factor + "\t=~\t" + item + "\t" + value;
    }
    return results;
}

// The scales are the plain means of each factor's items, an empty cell where a case lacks an item;
// small or mixed-sign loadings, conditional groups or a full table leave the table as it was.
TEST(ConfirmatoryFactorRun, ScalesAreTheMeansOfTheFactorsItems) {
    CfaRunTable t;
    // Saving scales adds one variable per factor after the eight already there, at 9 and 10.
    t.Dialog.saveFactorScales.Checked = true;
    t.Items(kSixItems, kTwoFactors);
    t.Answers({"anx", "dep"});
    t.RecordGroup(1, 6, Results(kAnxDep));
    const Lines report = t.Run();
    ASSERT_EQ(t.Program().Table.NI, 10);
    EXPECT_EQ(t.Dictionary().Cell(table::VarShortName, 9), "anx");
    EXPECT_EQ(t.Dictionary().Cell(table::VarShortName, 10), "dep");
    // R: rowMeans(cbind(c(1, 2), c(2, 1), c(1.5, 2))) = 1.5, 1.666667
    EXPECT_EQ(t.Cases().Cell(9, 1), "1.5");
    EXPECT_EQ(t.Cases().Cell(9, 2), "1.6667");
    // R: rowMeans(cbind(c(5, 3), c(4, 4), c(3, 5))) = 4, 4
    EXPECT_EQ(t.Cases().Cell(10, 1), "4");
    // Case 3 lacks only b2, an item of dep, yet both scales are left empty.
    EXPECT_EQ(t.Cases().Cell(9, 3), "") << "b2 is missing in case 3";
    EXPECT_EQ(t.Cases().Cell(10, 3), "");
    EXPECT_FALSE(test::HasStart(report, "The defined scales have not been saved"));

    struct Case {
        const char* what;
        Lines results;
        bool grouped;
        Lines message;
    };
    // Each case refuses the scales with its own message. A loading of 0.1 is under 0.15; −0.3 and
    // 0.5 mix signs within dep. A grouping variable's message comes once for each of the two
    // groups.
    const std::vector<Case> cases{
        {"a first loading of 0.1", WithLoading(Results(kAnxDep), "anx", "a1", "0.1"), false,
         {"The defined scales have not been saved because at least one factor loading in the initial model is too "
          "small (abs < 0.15)."}},
        {"loadings -0.3 and 0.5", WithLoading(WithLoading(Results(kAnxDep), "dep", "b1", "-0.3"), "dep", "b2", "0.5"),
         false,
         {"The defined scales have not been saved because in at least one factor the loading values do not have "
          "identical signs."}},
        {"conditional groups", Results(kAnxDep), true,
         {"The defined scales have not been saved because conditional grouping variable is specified."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CfaRunTable refused;
        refused.Dialog.saveFactorScales.Checked = true;
        refused.Items(kSixItems, kTwoFactors, c.grouped ? Lines{"G"} : Lines{});
        refused.Answers({"anx", "dep"});
        refused.RecordGroup(1, 6, c.results);
        // With G set, group 2's runs must be recorded too.
        if (c.grouped) refused.RecordGroup(2, 6, c.results);
        const Lines r = refused.Run();
        EXPECT_EQ(test::CountOf(r, c.message.front()), c.grouped ? 2U : 1U);
        // The table stays at its eight variables.
        EXPECT_EQ(refused.Program().Table.NI, 8);
    }
}

TEST(ConfirmatoryFactorRun, AFullTableGetsNoScales) {
    // room 0 fills the table to MaxVariables and leaves no place for a scale. room 1 leaves one
    // place, so anx is added and dep is refused.
    for (const int room : {0, 1}) {
        SCOPED_TRACE(room);
        std::vector<test::TestVariable> variables = SixItems();
        // Constant fillers, named from v9, bring the count to MaxVariables − room.
        for (int k = static_cast<int>(variables.size()) + 1; k <= table::MaxVariables - room; ++k)
            variables.push_back({"v" + std::to_string(k), Cells({"1"}, 22)});
        CfaRunTable t(variables);
        t.Dialog.saveFactorScales.Checked = true;
        t.Items(kSixItems, kTwoFactors);
        t.Answers({"anx", "dep"});
        t.RecordGroup(1, 6, Results(kAnxDep));
        const Lines report = t.Run();
        EXPECT_EQ(t.Program().Table.NI, table::MaxVariables);
        EXPECT_EQ(Holds(report, "The new scales cannot be saved since the total number of variables would be over 1000."),
                  room == 0);
        EXPECT_EQ(t.f.host.MessageShown("The table already holds 1000 variables; variable dep cannot be added."),
                  room == 1)
            << "one scale is added, the second is refused";
    }
}

// A second-order model of three factors: after the last group R fits the bifactor models of every
// group, and dot draws their diagrams; a failing bifactor run is told and the run goes on.
TEST(ConfirmatoryFactorRun, TheBifactorModelsRunAfterTheLastGroup) {
    // Three factors of two items each under the second-order factor gen, in two groups. CFAbif.r
    // runs once, after group 2, and writes files for both groups.
    const Factors threeFactors{{"anx", {"a1", "a2"}}, {"mid", {"a3", "b1"}}, {"dep", {"b2", "b3"}}};
    const Lines diagram{"digraph paths {", "  v1 -> v2;", "}"};
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "fitted");
        CfaRunTable t;
        t.Dialog.secondOrder.Click();
        t.Dialog.bifactor.Checked = true;
        t.Items(kSixItems, {"1", "1", "2", "2", "3", "3"}, {"G"});
        t.Answers({"anx", "mid", "dep", "gen"});
        t.RecordGroup(1, 6, Results(threeFactors, "gen"));
        t.RecordGroup(2, 6, Results(threeFactors, "gen"));
        // The failing case records CFAbif.r ending with exit code 1 and writing no file.
        if (failing) {
            t.Record("CFAbif.r", {}, {ui::ProcessOutcome::Finished, 1, {}});
        } else {
            t.Record("CFAbif.r", {{"CFAbif1.txt", Sink()}, {"CFAbif2.txt", Sink()}, {"bifplot1.dot", diagram},
                                  {"bifplot2.dot", diagram}});
        }
        const Lines report = t.Run();
        EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);
        const Lines script = t.WorkLines("CFAbif.r");
        // The one script also covers group 2.
        EXPECT_TRUE(Holds(script, "### Group index = 2"));
        EXPECT_TRUE(Holds(report, "The output can be seen in file: " + (t.Work() / "CFAbif2.txt").string()));
        EXPECT_EQ(Holds(report, "Problem with Bifactor CFA"), failing);
        // Seven lines follow References in both cases, so the report reaches its end.
        EXPECT_EQ(After(report, "References", 7).size(), 7U) << "the run goes on to the references";
        // The pdfs are drawn only from the bifplot .dot files, so none exists when R fails.
        for (const char* pdf : {"bifplot1.pdf", "bifplot2.pdf"})
            EXPECT_EQ(test::ProgramFixture::ReadFile(t.Work() / pdf).starts_with("%PDF"), !failing) << pdf;
    }
}

// With an improved second-order model of three factors, CFAbifR.r adds its residual covariances
// to the bifactor model and runs after CFAbif.r; its failure is told and the run goes on to the
// references.
TEST(ConfirmatoryFactorRun, TheImprovedBifactorModelRunsAfterTheFirst) {
    // One group. kModIndices leads to the improved run CFA2.r, then CFAbif.r and CFAbifR.r follow
    // in that order.
    const Factors threeFactors{{"anx", {"a1", "a2"}}, {"mid", {"a3", "b1"}}, {"dep", {"b2", "b3"}}};
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "fitted");
        CfaRunTable t;
        t.Dialog.secondOrder.Click();
        t.Dialog.bifactor.Checked = true;
        t.Items(kSixItems, {"1", "1", "2", "2", "3", "3"});
        t.Answers({"anx", "mid", "dep", "gen"});
        t.RecordGroup(1, 6, Results(threeFactors, "gen"), Sink(), {ui::ProcessOutcome::Finished, 0, {}}, kModIndices);
        t.RecordImproved(1, Results(threeFactors, "gen"));
        t.Record("CFAbif.r", {{"CFAbif1.txt", Sink()}, {"bifplot1.dot", kDiagram}});
        if (failing) {
            t.Record("CFAbifR.r", {}, {ui::ProcessOutcome::Finished, 1, {}});
        } else {
            t.Record("CFAbifR.r", {{"CFAbifR1.txt", Sink()}, {"bifplotR1.dot", kDiagram}});
        }
        const Lines report = t.Run();
        EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);
        const Lines script = t.WorkLines("CFAbifR.r");
        // In CFAbifR.r the factor-covariance lines are followed by the residual covariance a1 ~~
        // a2 from the improved model, then the closing quote.
        EXPECT_EQ(After(script, "anx~~ 0*dep\t# omit \"0*\" for allowing correlating factors", 4),
                  (Lines{"mid~~ 0*dep\t# omit \"0*\" for allowing correlating factors", "#Residual covariances",
                         "a1 ~~ a2", "'"}));
        EXPECT_TRUE(Holds(script, "sink(\"CFAbifR1.txt\")"));
        // The first bifactor script keeps no residual covariance.
        EXPECT_FALSE(Holds(t.WorkLines("CFAbif.r"), "a1 ~~ a2"));
        EXPECT_TRUE(Holds(report, "The output of this 2nd run can be seen in file: " +
                                      (t.Work() / "CFAbifR1.txt").string()));
        // Only the improved model's failure line appears; the plain bifactor failure line never
        // does.
        EXPECT_EQ(Holds(report, "Problem with Bifactor CFA of the improved model"), failing);
        EXPECT_FALSE(Holds(report, "Problem with Bifactor CFA"));
        EXPECT_EQ(test::ProgramFixture::ReadFile(t.Work() / "bifplotR1.pdf").starts_with("%PDF"), !failing);
        EXPECT_TRUE(Holds(report, "References"));
    }
}

TEST(ConfirmatoryFactorRun, SecondOrderModelInHungarian) {
    // The Hungarian run records the probe Rchk.r first. Its output holds no error line, so
    // accented names reach R as typed.
    CfaRunTable t(SixItems(), false);
    t.Dialog.secondOrder.Click();
    t.Items(kSixItems, kTwoFactors);
    t.Answers({"anx", "dep", "Általános"});
    t.Record("Rchk.r", {{"Rchk.r.Rout", {"> fit <- sem(model, data = dat)"}}});
    t.RecordGroup(1, 6, Results(kAnxDep, "Általános"));
    const Lines report = t.Run();
    ASSERT_TRUE(t.f.host.AllQuestionsAsked());
    // The host asks for the second-order name in Hungarian.
    EXPECT_TRUE(t.f.host.MessageShown("Most nevet kell adnod a másodrendű faktornak"));
    // With two first-order factors their variances are set to 1, and the report says so after the
    // CFA type.
    EXPECT_EQ(After(report, "CFA típusa: Másodrendű (hierarchikus) CFA", 2),
              (Lines{"Mivel a definiált faktorok száma 2, az elsőrendű faktorok varianciáját 1-re állítottuk be, hogy "
                     "a CFA lefuthasson.",
                     ""}));
    EXPECT_EQ(After(report, "A modellillesztés CFA elemzése normálisan lefutott 23 iteráció után.", 5),
              (Lines{"", "Az elemzésben felhasznált érvényes esetek száma: N = 11",
                     "Az illesztett modell paramétereinek a száma = 13", "",
                     "Két faktor esetén a másodrendű faktormodellben a modifikációs indexek nem megbízhatók."}));
    // The fit report of the second-order model, then the notices on its files.
    EXPECT_EQ(After(report, "Általános	reg.eh.	R-négyzet", 4),
              (Lines{"anx	 0.500	 0.250", "dep	 0.500	 0.250", "",
                     "A kijelölt modell faktordiagramját a következő fájlba mentettük el: " +
                         (t.Work() / "pathplot1.pdf").string()}));
    EXPECT_EQ(After(report, "Ne indíts el új CFA elemzést, amíg egy QEV-R által készített pdf fájl nyitva van!", 2),
              (Lines{"A bifaktoros CFA R-szkriptjét ebbe a fájlba mentettük: " + (t.Work() / "CFAbif.r").string(),
                     "R-beli futtatás után az output ebben a fájlban tekinthető meg: " +
                         (t.Work() / "CFAbif1.txt").string()}));
    const Lines script = t.WorkLines("CFA.r");
    // The script places the second-order factor over anx and dep, with the note on the fixed
    // variances.
    EXPECT_TRUE(Holds(script, "Általános=~ anx+dep # Set variance = 1 for the two 1st order factors"));
    // The bifactor script's general factor has its own name and spans all six items.
    EXPECT_TRUE(Holds(t.WorkLines("CFAbif.r"), "ÁltFak=~ a1+a2+a3+b1+b2+b3"));
    // The first line is now 12, and the accented third name is stored one byte per letter.
    EXPECT_EQ(test::ProgramFixture::ReadFile(t.Frame().BaseDir / "CFAfaknam$$$.txt"),
              "12\r\nanx\r\ndep\r\n\xC1ltal\xE1nos\r\n");
    // Neither the probe's output nor dt.txt stays in the base folder.
    EXPECT_FALSE(fs::exists(t.Frame().BaseDir / "Rchk.r.Rout"));
    EXPECT_FALSE(fs::exists(t.Frame().BaseDir / "dt.txt"));
}

// The names a stored file offers are taken as typed ones are: what R code they hold never reaches
// the model, and a name with nothing acceptable gives way to the run's own.
TEST(ConfirmatoryFactorRun, StoredNamesAreCheckedAsTypedOnesBeforeTheyReachTheModel) {
    // The names file is written before the run, so its second-order name is offered. The answer %%
    // has no letter, so the offer stands once it passes the checks that typed names get.
    struct Case {
        const char* stored;
        std::string name;  // of the second-order factor in the model
    };
    // Keeping the letters and digits of the first stored name and cutting at ten gives xsystemtou.
    // The second has none, so the run's own Fac2nd is used.
    const std::vector<Case> cases{{"x');system('touch pwned');('", "xsystemtou"}, {"';'", "Fac2nd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CfaRunTable t;
        t.Dialog.secondOrder.Click();
        t.Items(kSixItems, kTwoFactors);
        test::ProgramFixture::WriteFile(t.Frame().BaseDir / "CFAfaknam$$$.txt",
                                        "12\r\nanx\r\ndep\r\n" + std::string(c.stored) + "\r\n");
        // The second-order name typed without a letter: the offered one holds.
        t.Answers({"anx", "dep", "%%"});
        t.RecordGroup(1, 6, Results(kAnxDep, c.name));
        t.Run();
        EXPECT_TRUE(t.f.host.AllQuestionsAsked());
        const Lines script = t.WorkLines("CFA.r");
        EXPECT_TRUE(Holds(script, c.name + "=~ anx+dep # Set variance = 1 for the two 1st order factors"));
        // No script line keeps the stored call.
        for (const std::string& line : script) EXPECT_EQ(line.find("system("), std::string::npos) << line;
    }
}

// The second-order name proposed from the factors' names ("a1" of "a1x" and "a1y") is an item's;
// a name typed without a letter, or the question cancelled, falls back on the offer that passed the
// checks, never on the clashing proposal.
TEST(ConfirmatoryFactorRun, TheSecondOrderNameFallsBackOnTheCheckedOffer) {
    // Both factor names start with a1, an item's name, so that proposal is refused; %% and a
    // cancelled question both fall back on Fac2nd.
    const Factors clashing{{"a1x", {"a1", "a2", "a3"}}, {"a1y", {"b1", "b2", "b3"}}};
    for (const std::string& answer : {std::string("%%"), std::string(ui::kCancelled)}) {
        SCOPED_TRACE(answer == "%%" ? "typed without a letter" : "cancelled");
        CfaRunTable t;
        t.Dialog.secondOrder.Click();
        t.Items(kSixItems, kTwoFactors);
        t.Answers({"a1x", "a1y", answer});
        t.RecordGroup(1, 6, Results(clashing, "Fac2nd"));
        t.Run();
        ASSERT_TRUE(t.f.host.AllQuestionsAsked());
        const Lines script = t.WorkLines("CFA.r");
        EXPECT_TRUE(Holds(script, "Fac2nd=~ a1x+a1y # Set variance = 1 for the two 1st order factors"));
        for (const std::string& line : script) EXPECT_FALSE(line.starts_with("a1=~")) << line;
    }
}

TEST(ConfirmatoryFactorRun, NamesAreFoldedToAsciiWhenRRefusesAccents) {
    // The first three items become Pár1..Pár3 and the first factor Páros.
    std::vector<test::TestVariable> variables = SixItems();
    for (int i = 0; i < 3; ++i) variables[static_cast<std::size_t>(i)].Name = "Pár" + std::to_string(i + 1);
    CfaRunTable t(variables, false);
    t.Items({"Pár1", "Pár2", "Pár3", "b1", "b2", "b3"}, kTwoFactors);
    t.Answers({"Páros", "dep"});
    // The probe's output reports an invalid multibyte character, so every name is folded to ASCII:
    // Par1..Par3 and Paros.
    t.Record("Rchk.r", {{"Rchk.r.Rout", {"> colnames(dat) <- c(\"", "Error: invalid multibyte character in parser at line 4"}}});
    t.RecordGroup(1, 6, Results({{"Paros", {"Par1", "Par2", "Par3"}}, {"dep", {"b1", "b2", "b3"}}}));
    const Lines report = t.Run();
    EXPECT_EQ(t.WorkLines("tmpdat1.txt").front(), "Index\tPar1\tPar2\tPar3\tb1\tb2\tb3");
    EXPECT_TRUE(Holds(t.WorkLines("CFA.r"), "Paros=~ Par1+Par2+Par3"));
    EXPECT_TRUE(Holds(report, "Az elemzésben felhasznált érvényes esetek száma: N = 11"));
    // Argument 5 of the first request is the probe script, run from its own Rchk_ folder one level
    // up.
    const std::string probe = t.Playback->Requests.front().Arguments[5];
    EXPECT_TRUE(probe.starts_with("../Rchk_") && probe.ends_with("/Rchk.r")) << "the probe's own folder: " << probe;
    // After folding is chosen, RRunMode is 0.
    EXPECT_EQ(t.Program().RBridge.RRunMode, 0);
}

TEST(ConfirmatoryFactorRun, ShortOrMissingResultsAreToldAndDecideTheNextGroup) {
    struct Case {
        const char* what;
        Lines results;
        Lines sink;
        bool staleResults;  // a results file of an earlier run lies in the work folder
        Lines expected;     // from the empty line before the first
        bool nextGroup;
    };
    const std::string sorryStart = "*** Sorry, the CFA with lavaan did NOT end normally (for details see file ";
    Lines notConverged = Results(kAnxDep);
    // Only the convergence status changes.
    notConverged[1] = "status\tconverged\t0";
    // The one-line sink is under 128 bytes and ends the run. Non-convergence and a missing section
    // are told while group 2 still runs. A stale cfares1.txt with no new results ends the run with
    // the Sorry line.
    const std::vector<Case> cases{
        {"a sink under 128 bytes",
         Results(kAnxDep),
         {"Error"},
         false,
         {"The R script of the analysis did not run properly.",
          "This may be due to a missing R package or to one or more problematic variables. ",
          "Try to drop suspicious variables and repeat the analysis."},
         false},
        {"not converged", notConverged, Sink(), false, {}, true},
        {"no RMSEA",
         Results(kAnxDep, "", {"rmsea"}),
         Sink(),
         false,
         {"Sorry, some problem occured while running the R package lavaan.",
          "The RMSEA fit measure is missing from the output."},
         true},
        {"no factor correlations",
         Results(kAnxDep, "", {"covariances"}),
         Sink(),
         false,
         {"Sorry, some problem occured while running the R package lavaan.",
          "The covariances of the latent variables are missing from the output."},
         true},
        {"a stale results file", {}, Sink(), true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CfaRunTable t;
        t.Items(kSixItems, kTwoFactors, {"G"});
        t.Answers({"anx", "dep"});
        // The stale file holds only a converged status, and the recorded run writes no results
        // over it.
        if (c.staleResults) test::ProgramFixture::WriteFile(t.Frame().RWorkFolder / "cfares1.txt", "status\tconverged\t1\n");
        t.RecordGroup(1, 6, c.results, c.sink);
        if (c.nextGroup) t.RecordGroup(2, 6, Results(kAnxDep));
        const Lines report = t.Run();
        EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);
        EXPECT_EQ(Holds(report, "GROUP INDEX: 2.  Group name: second"), c.nextGroup);
        const std::string rreport = t.Program().RBridge.RReportPath;
        if (c.staleResults) {
            EXPECT_TRUE(Holds(report, sorryStart + rreport + ").")) << ::testing::PrintToString(report);
            continue;
        }
        // Non-convergence: the Sorry line is followed by the note on the model.
        if (c.expected.empty()) {
            EXPECT_EQ(After(report, sorryStart + rreport + ").", 1),
                      (Lines{"*** The specified factor model or the chosen method of CFA is probably inadequate."}));
            continue;
        }
        Lines expected(c.expected.begin() + 1, c.expected.end());
        // The last line depends on the sink. The one-line sink points only at the R report; the
        // others also name oo.txt.
        expected.push_back(c.sink.size() == 1
                               ? "Details about the found errors can be found in the following file: " + rreport
                               : "For details see file " + rreport + ", some other CFA results can be seen in file " +
                                     (t.Work() / "oo.txt").string() + ".");
        EXPECT_EQ(After(report, c.expected.front(), expected.size()), expected) << ::testing::PrintToString(report);
    }
}

// The Hungarian run lacks SRMR: the message and two file hints follow the parameter count, and
// RResult becomes 1.
TEST(ConfirmatoryFactorRun, AMissingSectionInHungarianNamesTheFilesToRead) {
    CfaRunTable t(SixItems(), false);
    t.Items(kSixItems, kTwoFactors);
    t.Answers({"anx", "dep"});
    t.Record("Rchk.r", {{"Rchk.r.Rout", {"> fit <- sem(model, data = dat)"}}});
    t.RecordGroup(1, 6, Results(kAnxDep, "", {"srmr"}));
    const Lines report = t.Run();
    EXPECT_EQ(After(report, "Az illesztett modell paramétereinek a száma = 13", 5),
              (Lines{"", "Elnézést, hiba történt a lavaan csomag futtatása során.",
                     "A CFA outputjáról hiányzik az SRMR illeszkedési mutató.",
                     "Részletekért lásd a " + t.Program().RBridge.RReportPath + " fájlt.",
                     "A CFA eredményének egyes más részletei megtekinthetők a " + (t.Work() / "oo.txt").string() +
                         " fájlban."}));
    EXPECT_EQ(t.Program().RBridge.RResult, 1);
}

// Eigenvalues of the pre-check that R's output lacks or that cannot be read are R's failure, told
// with the runner's lines, never advice to omit variables; no model is fitted.
TEST(ConfirmatoryFactorRun, AnUnreadablePreCheckIsRsFailureNotAdviceAboutTheData) {
    // One value is made unreadable in one copy, and another copy is cut by its last two rows.
    Lines garbled = Eigenvalues(6);
    garbled[3] = "\"3\"\t4,x";
    Lines cut = Eigenvalues(6);
    cut.resize(cut.size() - 2);
    for (const Lines& eigenvalues : {garbled, cut}) {
        CfaRunTable t;
        t.Items(kSixItems, kTwoFactors);
        t.Answers({"anx", "dep"});
        t.Record("eigen.r", {{"eigen.txt", eigenvalues}});
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "The R script of the module did not run properly, the following message was obtained."));
        EXPECT_TRUE(Holds(report, "R's output was incomplete: eigen.txt"));
        EXPECT_FALSE(Holds(report, "  - Omit these variables and repeat the analysis."));
        EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);
        // Only the eigen.r request is made.
        EXPECT_EQ(t.Playback->Requests.size(), 1U) << "no model is fitted";
    }
}

TEST(ConfirmatoryFactorRun, ACancelledRunEndsTheRunAndShowsTheReport) {
    CfaRunTable t;
    t.Items(kSixItems, kTwoFactors, {"G"});
    t.Answers({"anx", "dep"});
    t.RecordGroup(1, 6, Results(kAnxDep));
    // Group 2's pre-check succeeds and its CFA.r is cancelled with exit code −1 and no files. Its
    // header is printed, but the N line appears only for group 1.
    t.RecordGroup(2, 6, {}, {}, {ui::ProcessOutcome::Cancelled, -1, {}});
    const Lines report = t.Run();
    EXPECT_TRUE(t.f.host.MessageShown("The R run was cancelled."));
    EXPECT_TRUE(Holds(report, "GROUP INDEX: 2.  Group name: second"));
    EXPECT_EQ(test::CountOf(report, "Number of usable observations: N = 11"), 1U);
    EXPECT_FALSE(t.f.host.OpenedDocuments().empty() && t.f.host.ShownForms().empty()) << "the report is shown";
}

TEST(ConfirmatoryFactorRun, NamesRWouldRefuseStopTheGroup) {
    struct Case {
        const char* what;
        std::vector<std::string> names;  // of a1, a2, a3
        Lines expected;
    };
    // 1x starts with a digit. x_1 and x1 give the same R name x1 once the underscore goes.
    const std::vector<Case> cases{
        {"a digit first",
         {"1x", "a2", "a3"},
         {"", "", "CFA will not be performed because the following variable name is not acceptable by R.",
          "Varind\tVarname\tProblem", "1\t1x\tMissing letter before the first digit in this variable name",
          "Note. Acceptable variable names begin with a letter followed by letters and/or digits.", ""}},
        {"the same R name",
         {"x_1", "x1", "a3"},
         {"", "", "CFA will not be performed because the following variable names give the same name for R.",
          "Varind\tVarname\tName for R", "1\tx_1\tx1", "2\tx1\tx1",
          "Note. Rename these variables so that their letters and digits differ.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<test::TestVariable> variables = SixItems();
        for (std::size_t i = 0; i < 3; ++i) variables[i].Name = c.names[i];
        CfaRunTable t(variables);
        Lines items = kSixItems;
        // The renamed items replace a1..a3 in the chosen list.
        std::copy(c.names.begin(), c.names.end(), items.begin());
        t.Items(items, kTwoFactors);
        t.Answers({"anx", "dep"});
        const Lines report = t.Run();
        // The refusal follows the item list, whose last line is b3, and R is never asked.
        EXPECT_EQ(After(report, "  3\tb3", c.expected.size()), c.expected) << ::testing::PrintToString(report);
        EXPECT_TRUE(t.Playback->Requests.empty()) << "R is not asked";
    }
}

// A typed factor name R cannot take runs under a name R takes, and the report says which, before
// the list of the factors, in the user's language; a name that runs as typed is not listed.
TEST(ConfirmatoryFactorRun, TheReportNamesTheFactorsWhoseTypedNamesRunChanged) {
    struct Case {
        const char* what;
        Lines typed;              // the two factors' names, then the second-order factor's, if any
        Lines used;               // the names the run uses
        Lines english, hungarian;  // the rows of the table of changed names
    };
    // Each case pairs typed names with the names the run uses. 'a b' loses its blank, and a name
    // typed twice gets _1 and _2. ' dep ' only needs trimming, so no table appears.
    const std::vector<Case> cases{
        {"R's own words, a blank, a second-order name",
         {"functional", "a b", "NA"},
         {"Function", "ab", "na"},
         {"1\t\"functional\"\tFunction", "2\t\"a b\"\tab", "2nd order\t\"NA\"\tna"},
         {"1\t\"functional\"\tFunction", "2\t\"a b\"\tab", "másodrendű\t\"NA\"\tna"}},
        {"R's own words of another case", {"in", "TRUE"}, {"In", "True"}, {"1\t\"in\"\tIn", "2\t\"TRUE\"\tTrue"},
         {"1\t\"in\"\tIn", "2\t\"TRUE\"\tTrue"}},
        {"one name twice", {"dep", "dep"}, {"dep_1", "dep_2"}, {"1\t\"dep\"\tdep_1", "2\t\"dep\"\tdep_2"},
         {"1\t\"dep\"\tdep_1", "2\t\"dep\"\tdep_2"}},
        {"names R takes, blanks around one", {"anx", " dep "}, {"anx", "dep"}, {}, {}},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", Hungarian"));
            CfaRunTable t(SixItems(), english);
            // A third typed name means a second-order factor.
            const bool secondOrder = c.typed.size() == 3;
            if (secondOrder) t.Dialog.secondOrder.Click();
            t.Items(kSixItems, kTwoFactors);
            t.Answers(c.typed);
            // Only the Hungarian run records the probe.
            if (!english) t.Record("Rchk.r", {{"Rchk.r.Rout", {"> fit <- sem(model, data = dat)"}}});
            t.RecordGroup(1, 6, Results({{c.used[0], {"a1", "a2", "a3"}}, {c.used[1], {"b1", "b2", "b3"}}},
                                        secondOrder ? c.used[2] : ""));
            const Lines report = t.Run();
            EXPECT_TRUE(t.f.host.AllQuestionsAsked());
            const std::string header = english ? "Factor\tName typed\tName used" : "Faktor\tBeírt név\tHasznált név";
            const Lines& rows = english ? c.english : c.hungarian;
            if (rows.empty()) {
                EXPECT_FALSE(Holds(report, header)) << ::testing::PrintToString(report);
            } else {
                const std::string lead = english ? "R cannot take these factor names as they were typed, so the "
                                                   "factors run under the names below."
                                                 : "Ezeket a faktorneveket az R nem fogadja el úgy, ahogy beírták, "
                                                   "ezért a faktorok az alábbi neveken futnak.";
                Lines expected{header};
                expected.insert(expected.end(), rows.begin(), rows.end());
                // Three lines are read beyond the table: the hint on acceptable names, a blank,
                // and the Input variables heading.
                const Lines table = After(report, lead, expected.size() + 3);
                // A shorter slice would make the indexing below run past its end, so the case
                // stops here.
                if (table.size() != expected.size() + 3) {
                    ADD_FAILURE() << "expected table.size() == expected.size() + 3, got "
                                  << ::testing::PrintToString(table.size())
                                  << "; " << ::testing::PrintToString(report);
                    continue;
                }
                EXPECT_EQ(Lines(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
                EXPECT_TRUE(table[expected.size()].starts_with(english ? "A factor name R takes holds letters"
                                                                       : "Az R által elfogadott faktornév betűkből"));
                EXPECT_EQ(table[expected.size() + 1], "");
                EXPECT_EQ(table[expected.size() + 2], english ? "Input variables" : "Input változók");
            }
            const std::string factorLine = english ? "Factor index: 1, Factor name: " : "Faktorindex: 1, faktornév: ";
            // The factor list and the script both use the changed names.
            EXPECT_TRUE(test::HasStart(report, factorLine + c.used[0] + ","));
            const Lines script = t.WorkLines("CFA.r");
            EXPECT_TRUE(Holds(script, c.used[0] + "=~ a1+a2+a3")) << ::testing::PrintToString(script);
            if (secondOrder) {
                EXPECT_TRUE(Holds(script, c.used[2] + "=~ " + c.used[0] + "+" + c.used[1] +
                                              " # Set variance = 1 for the two 1st order factors"));
            }
        }
    }
}

TEST(ConfirmatoryFactorRun, AnItemWithoutAFactorStaysOutOfTheModel) {
    CfaRunTable t;
    // b3's index 12 names none of the two factors. The dep model has b1 and b2 only, yet the data
    // file keeps b3.
    t.Items(kSixItems, {"1", "1", "1", "2", "2", "12"});
    t.Answers({"anx", "dep"});
    t.RecordGroup(1, 6, Results({{"anx", {"a1", "a2", "a3"}}, {"dep", {"b1", "b2"}}}));
    t.Run();
    EXPECT_TRUE(Holds(t.WorkLines("CFA.r"), "dep=~ b1+b2'"));
    EXPECT_EQ(t.WorkLines("tmpdat1.txt").front(), "Index\ta1\ta2\ta3\tb1\tb2\tb3");
}

TEST(ConfirmatoryFactorRun, MoreThanTwoHundredItemsAreRefused) {
    std::vector<test::TestVariable> variables;
    Lines names;
    for (int i = 1; i <= 201; ++i) {
        names.push_back("v" + std::to_string(i));
        variables.push_back({names.back(), Cells({"1", "2", "3"}, 3)});
    }
    CfaRunTable t(variables);
    // 201 items all on factor 1: V over 200 stops the run before R is asked.
    t.Items(names, Lines(201, "1"));
    const Lines report = t.Run();
    EXPECT_EQ(After(report, "", 4).size(), 4U);
    EXPECT_TRUE(Holds(report, "Number of selected variables: V = 201"));
    EXPECT_TRUE(Holds(report, "Since V is greater than 200, no analysis is performed."));
    EXPECT_TRUE(t.Playback->Requests.empty());
}

// Group 1's exceeding modification indices make the improved model of every group: CFA2.r for the
// first, CFA3.r for the second; both models are reported with the improved model's tables, its
// printouts are summarized in ooR.txt, and the references close the run.
TEST(ConfirmatoryFactorRun, GroupOnesIndicesImproveEveryGroupsModel) {
    CfaRunTable t;
    t.Items(kSixItems, kTwoFactors, {"G"});
    t.Answers({"anx", "dep"});
    // Group 1's indices hold the cross-loading dep=~a1 at 700 and a1~~a2 at 412.5, both over the
    // threshold, and 7.25 under it. The improved model they define runs for groups 1 and 2.
    const Lines modIndices{"lhs\top\trhs\tmi\tepc\tsepc.all", "dep\t=~\ta1\t700\t0.1\t0.1",
                           "a1\t~~\ta2\t412.5\t0.1\t0.1", "a1\t~~\tb1\t7.25\t0.1\t0.1"};
    t.RecordGroup(1, 6, Results(kAnxDep), Sink(), {ui::ProcessOutcome::Finished, 0, {}}, modIndices);
    // A distinct printout for group 1's improved run lets the check find it in ooR.txt.
    t.RecordImproved(1, ImprovedResults(), Lines(8, "lavaan's printout of the improved model in group one."));
    t.RecordGroup(2, 6, Results(kAnxDep));
    t.RecordImproved(2);
    const Lines report = t.Run();
    EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);

    // After the dep definition come the cross-loading, the residual covariance, the closing quote
    // and then the sink.
    const Lines improved{"#Residual covariances", "dep =~ a1", "a1 ~~ a2", "'", "sink(\"o2.txt\")"};
    const Lines second = t.WorkLines("CFA3.r");
    Lines first = t.WorkLines("CFA2.r");
    EXPECT_EQ(After(first, "dep=~ b1+b2+b3", improved.size()), improved);
    EXPECT_TRUE(Holds(first, "tesmora_cfa_results(fit, \"cfaresR1.txt\", \"cfamiR1.txt\")"));
    EXPECT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
        if (first[i] == second[i]) continue;
        // Each differing line gets group 1's file names changed to group 2's. No new name contains
        // its old one, so searching again from the start ends.
        for (const auto& [from, to] : {std::pair{"tmpdat1", "tmpdat2"}, std::pair{"pathplotR1", "pathplotR2"},
                                       std::pair{"cfaresR1", "cfaresR2"}, std::pair{"cfamiR1", "cfamiR2"}}) {
            // 7 + (size − 7) equals the old name's length, so the whole old name is replaced.
            for (auto at = first[i].find(from); at != std::string::npos; at = first[i].find(from)) first[i].replace(at, 7 + (std::string(from).size() - 7), to);
        }
        EXPECT_EQ(first[i], second[i]) << "CFA3.r differs from CFA2.r only in the group's files";
    }

    EXPECT_EQ(test::CountOf(report, "Measure\tML\tMLMV\tML+\tMLMV+"), 6U) << "three tables in each group";
    EXPECT_TRUE(Holds(report, "We build them in the factor model and run a new CFA with the help of R."));
    EXPECT_TRUE(Holds(report, "Number of parameters of the model improved by residual covariances = 13"));
    // The first nine lines list the factors' own loadings at 0.750; the cross-loading is checked
    // on its own below.
    EXPECT_EQ(After(report, "Table of standardized factor loadings of latent factors including also cross-loadings for "
                            "the improved model of MLMV+",
                    9),
              (Lines{"Factor\tVariable\tLoading", "anx", "\ta1\t 0.750", "\ta2\t 0.750", "\ta3\t 0.750", "dep",
                     "\tb1\t 0.750", "\tb2\t 0.750", "\tb3\t 0.750"}));
    EXPECT_TRUE(Holds(report, "\ta1\t-0.125")) << "the cross-loading";
    // 0.3125 prints as 0.312.
    EXPECT_EQ(After(report, "Table of estimations of standardized residual covariances (correlations) for the improved "
                            "model of MLMV+",
                    3),
              (Lines{"Var_1\tVar_2\tCorrelation", "a1\ta2\t 0.312", ""}));
    EXPECT_TRUE(Holds(report, "The path diagram for model MLMV+ has been saved to file " +
                                  (t.Work() / "pathplotR2.pdf").string()));
    EXPECT_EQ(After(report, "References", 7).size(), 7U);
    // References appear once, after group 2.
    EXPECT_EQ(test::CountOf(report, "References"), 1U);

    const Lines summary = t.WorkLines("ooR.txt");
    EXPECT_EQ(After(summary, "Summarized output of the results belonging to the improved CFA models", 3),
              (Lines{"", "Conditional group number: 1", "lavaan's printout of the improved model in group one."}));
    EXPECT_TRUE(Holds(summary, "Conditional group number: 2"));
    // The R logs of both runs do not remain.
    for (const char* log : {"CFA.r.Rout", "CFA2.r.Rout"}) EXPECT_FALSE(fs::exists(t.Work() / log)) << log;
}

// An improved model that does not come to its end is told under the initial model's report, and
// the run ends there; a printout an earlier run left is never read.
TEST(ConfirmatoryFactorRun, AFailedImprovedModelEndsTheRun) {
    struct Case {
        const char* what;
        Lines results;
        Lines sink;
        ui::ProcessOutcome outcome;
        Lines expected;  // none: the runner's message stands alone
    };
    const Lines failed{"The R script of the analysis of improved CFA model did not run properly. ",
                       "This may be due to one or more problematic variables. "};
    // The chisq line is dropped and added back with NA.
    Lines naTest = ImprovedResults({"chisq"});
    naTest.push_back("fit\tchisq\tNA");
    // Cases: R stopping with no files, a cancelled run, and results whose chi-square is NA.
    const std::vector<Case> cases{
        {"R stopping", {}, {}, ui::ProcessOutcome::Finished, failed},
        {"cancelled", {}, {}, ui::ProcessOutcome::Cancelled, {}},
        {"no chi-square", naTest, Sink(), ui::ProcessOutcome::Finished,
         {"The R script of the analysis of improved CFA model did not run properly.",
          "This may be due to a low modification index threshold or one or more problematic variables."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CfaRunTable t;
        t.Items(kSixItems, kTwoFactors, {"G"});
        t.Answers({"anx", "dep"});
        // A stale 200-byte o2.txt sits in the work folder. When the recorded run writes no o2.txt,
        // ooR.txt must still call it unsuccessful.
        test::ProgramFixture::WriteFile(t.Frame().RWorkFolder / "o2.txt", std::string(200, 'x') + "\n");
        t.RecordGroup(1, 6, Results(kAnxDep), Sink(), {ui::ProcessOutcome::Finished, 0, {}}, kModIndices);
        // Cancelled runs exit with −1, the others with 1.
        t.RecordImproved(1, c.results, c.sink, {c.outcome, c.outcome == ui::ProcessOutcome::Cancelled ? -1 : 1, {}});
        const Lines report = t.Run();
        EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);
        if (c.expected.empty()) {
            EXPECT_FALSE(test::HasStart(report, "The R script of the analysis of improved CFA model"));
        } else {
            EXPECT_EQ(After(report, c.expected.front(), c.expected.size() - 1),
                      Lines(c.expected.begin() + 1, c.expected.end()))
                << ::testing::PrintToString(report);
        }
        EXPECT_TRUE(Holds(report, "Measure\tML\tMLMV")) << "the initial model's report";
        EXPECT_FALSE(test::HasStart(report, "Measure\tML\tMLMV\tML+"));
        EXPECT_FALSE(Holds(report, "GROUP INDEX: 2.  Group name: second"));
        EXPECT_FALSE(Holds(report, "References")) << "the run ended early";
        EXPECT_EQ(t.f.host.MessageShown("The R run was cancelled."), c.outcome == ui::ProcessOutcome::Cancelled);
        // Only a run without its own sink is summarized as unsuccessful.
        EXPECT_EQ(Holds(t.WorkLines("ooR.txt"), "Unsuccessful run"), c.sink.empty());
        EXPECT_FALSE(t.f.host.OpenedDocuments().empty() && t.f.host.ShownForms().empty()) << "the report is shown";
    }
}

// The run's report in each language and format, compared with its golden copy
// tests/fixtures/cfa/<stem>_<en|hu>.<txt|html>; `prepare` chooses the options and records R's runs.
void ExpectGoldenReports(const std::string& stem, const std::function<void(CfaRunTable&, bool english)>& prepare) {
    // Each language and format is a separate run from scratch.
    for (const bool english : {true, false}) {
        for (const bool html : {false, true}) {
            const std::string name = stem + (english ? "_en" : "_hu") + (html ? ".html" : ".txt");
            SCOPED_TRACE(name);
            CfaRunTable t(SixItems(), english);
            t.Frame().OutputFormat = html ? run::ReportFormat::Html : run::ReportFormat::Text;
            // Only the Hungarian runs record the probe first.
            if (!english) t.Record("Rchk.r", {{"Rchk.r.Rout", {"> fit <- sem(model, data = dat)"}}});
            prepare(t, english);
            t.Run();
            EXPECT_EQ(t.Playback->RecordingsLeft(), 0U);

            const std::string title = english ? "Confirmatory Factor Analysis (CFA)" : "Konfirmatív faktorelemzés (CFA)";
            std::string got = html ? test::HtmlFromTitle(t.Frame().ReportPath, title)
                                   : test::TextFromTitle(t.Frame().ReportPath, title);
            const std::string folder = t.Work().string();
            // The work folder differs between runs, so its path becomes @WORKFOLDER@ before
            // comparing. The search resumes at the placeholder, which cannot match again.
            for (auto at = got.find(folder); at != std::string::npos; at = got.find(folder, at))
                got.replace(at, folder.size(), "@WORKFOLDER@");
            const fs::path golden = fs::path(TESMORA_FIXTURES) / "cfa" / name;
            // A missing golden file compares as missing, and the check fails.
            EXPECT_EQ(got, io::ReadFileBytes(golden).value_or("missing"));
        }
    }
}

// Golden reports of a second-order MLR model in two groups: the first with its missing-value
// patterns and the bifactor notices, the second without RMSEA.
TEST(ConfirmatoryFactorRun, GoldenReports) {
    ExpectGoldenReports("cfa", [](CfaRunTable& t, bool) {
        t.Dialog.estimatorMlr.Click();
        t.Dialog.secondOrder.Click();
        t.Items(kSixItems, kTwoFactors, {"G"});
        t.Answers({"anx", "dep", "negative"});
        Lines results = Results(kAnxDep, "negative");
        // MLR with the second-order factor named negative. The patterns status goes right after
        // the three status lines.
        results.insert(results.begin() + 3, "status\tpatterns\t2");
        t.RecordGroup(1, 6, results);
        // Group 2 lacks RMSEA.
        t.RecordGroup(2, 6, Results(kAnxDep, "negative", {"rmsea"}));
    });
}

// Golden reports of a WLSMV model improved by a residual covariance and a cross-loading: both
// models in the fit report with the improved model's modification indices and tables, then the
// references.
TEST(ConfirmatoryFactorRun, GoldenReportsOfAnImprovedModel) {
    ExpectGoldenReports("cfa_improved", [](CfaRunTable& t, bool) {
        t.Dialog.estimatorWlsmv.Click();
        t.Items(kSixItems, kTwoFactors);
        t.Answers({"anx", "dep"});
        const Lines modIndices{"lhs\top\trhs\tmi\tepc\tsepc.all", "dep\t=~\ta1\t700\t0.1\t0.1",
                               "a1\t~~\ta2\t412.5\t0.1\t0.1", "a1\t~~\tb1\t7.25\t0.1\t0.1"};
        t.RecordGroup(1, 6, Results(kAnxDep), Sink(), {ui::ProcessOutcome::Finished, 0, {}}, modIndices);
        Lines improved = ImprovedResults();
        // WLSMV; the improved results also carry a residual a2~~b1 of 1.25.
        improved.push_back("std\ta2\t~~\tb1\t1.25");
        t.RecordImproved(1, improved);
    });
}

TEST(ConfirmatoryFactorNotices, OncePerGroupAndOnlyForFilesThatAreThere) {
    CfaRunTable t;
    const fs::path folder = t.f.Path("work");
    test::ProgramFixture::WriteFile(folder / "pathplot2.pdf", "%PDF");
    const Lines report = t.Report([&] {
        int written = 0;
        const CfaFileNotices notices{"MLR", true, true, false};
        // The three calls share the counter written. The repeated group-1 call adds nothing, and
        // only group 2 gets a pdf notice, because only pathplot2.pdf exists.
        WriteCfaFileNotices(t.Program(), folder, notices, 1, written);
        WriteCfaFileNotices(t.Program(), folder, notices, 1, written);
        WriteCfaFileNotices(t.Program(), folder, notices, 2, written);
    });
    const std::string dir = folder.string() + "/";
    // One blank line opens the notices. The pdf notice has its own blank line before it and the
    // warning on open pdf files after it.
    EXPECT_EQ(report, (Lines{"", "The R-script of bifactor CFA has been saved to file " + dir + "CFAbif.r",
                             "The output can be seen in file: " + dir + "CFAbif1.txt",
                             "If this file has not been created, the cause of the error can be read out from file " + dir +
                                 "CFAbif.r.Rout",
                             "", "The path diagram for model MLR has been saved to file " + dir + "pathplot2.pdf",
                             "Do not start a new CFA analysis while a pdf plot file is open.",
                             "The R-script of bifactor CFA has been saved to file " + dir + "CFAbif.r",
                             "The output can be seen in file: " + dir + "CFAbif2.txt",
                             "If this file has not been created, the cause of the error can be read out from file " + dir +
                                 "CFAbif.r.Rout"}));
}

}  // namespace
}  // namespace tesmora::rbridge::factor
