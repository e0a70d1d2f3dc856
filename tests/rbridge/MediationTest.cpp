// The mediation analysis of the hierarchical regression with recorded R runs: the question and
// when it is asked, the names R cannot take, the lavaan models in the script, the tables read
// back from lavaan's estimates, the path diagrams and the accent probe.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/HierRegRunFixture.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/regression/MediationReport.hpp"
#include "support/ReportLines.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// A row of parameterEstimates as the script writes it.
struct EstimateRow {
    // Drives whole hierarchical-regression runs through HierRegTable with recorded R output and
    // checks the mediation part: whether the yes/no question is asked, the name table for names R
    // refuses, the lavaan lines in HierReg.r, the tables built from the estimate files, and the
    // diagram files and messages. Each test sets roles and block indices, queues the expected
    // question on the headless host, and records the regression output with HierSink. Where models
    // are fitted, it also records the estimate and DOT files from ModelFiles, and only then calls
    // Run. MediationSection cuts the report down to the mediation part for exact comparison.
    std::string Lhs, Op, Rhs, Label;
    double Estimate, SE, Z, P, StdAll;
};

Lines EstimatesFile(const std::vector<EstimateRow>& rows) {
    // Of the 13 columns, ci.lower and ci.upper are always 0 and 1, std.lv repeats Estimate and
    // std.nox repeats StdAll. The tests therefore vary only Estimate, SE, Z, P and StdAll.
    Lines lines{"lhs\top\trhs\tlabel\test\tse\tz\tpvalue\tci.lower\tci.upper\tstd.lv\tstd.all\tstd.nox"};
    for (const EstimateRow& r : rows) {
        lines.push_back(r.Lhs + "\t" + r.Op + "\t" + r.Rhs + "\t" + r.Label + "\t" + RNumber(r.Estimate) + "\t" +
                        RNumber(r.SE) + "\t" + RNumber(r.Z) + "\t" + RNumber(r.P) + "\t0\t1\t" + RNumber(r.Estimate) +
                        "\t" + RNumber(r.StdAll) + "\t" + RNumber(r.StdAll));
    }
    return lines;
}

// The estimates of x -> m -> y with the indirect effect `indirect` of the total 0.5.
Lines OneMediatorEstimates(double indirect, const std::string& m = "m", const std::string& y = "y") {
    // With indirect 0.2 and total 0.5, Med% is 0.2 / 0.5 = 40.0; with -0.1 it is -20.0. The x ~~ x
    // row has no z or p (kNotANumber), and x never shows among the residual variances.
    return EstimatesFile({{y, "~", "x", "c", 0.3, 0.1, 3, 0.003, 0.25},
                          {m, "~", "x", "a", 0.4, 0.1, 4, 0.00005, 0.35},
                          {y, "~", m, "b", 0.5, 0.1, 5, 0, 0.45},
                          {y, "~~", y, "", 0.8, 0.2, 4, 0.0001, 0.7},
                          {m, "~~", m, "", 0.9, 0.2, 4.5, 0.00001, 0.88},
                          {"x", "~~", "x", "", 1, 0, kNotANumber, kNotANumber, 1},
                          {"ab", ":=", "a*b", "ab", indirect, 0.05, 4, 0.0001, 0.16},
                          {"total", ":=", "c+(a*b)", "total", 0.5, 0.1, 5, 0, 0.41}});
}

// One labelled edge, shared by every recorded model, is enough for dot to draw a PDF from.
const Lines kDiagram{"digraph paths {", "  v1 -> v2 [label=\"0.250*\"];", "}"};

// The recorded run of a design's models: R's estimates and DOT text of each, numbered from 1.
std::vector<std::pair<std::string, Lines>> ModelFiles(const std::vector<Lines>& estimates) {
    std::vector<std::pair<std::string, Lines>> files;
    // k counts from 1, as the number the script gives each fitted model in turn; the third model
    // writes medest1_3.txt and modplot1_3.dot.
    for (std::size_t k = 1; k <= estimates.size(); ++k) {
        files.emplace_back("medest1_" + std::to_string(k) + ".txt", estimates[k - 1]);
        files.emplace_back("modplot1_" + std::to_string(k) + ".dot", kDiagram);
    }
    return files;
}

// The report from the mediation section's title on, up to the references.
Lines MediationSection(const Lines& report, bool english = true) {
    // The title differs by language, so the caller must pass the language the run used, or nothing
    // is found.
    const auto start = std::find(report.begin(), report.end(),
                                 english ? "Mediation analyses (Robust MLR maximum likelihood estimation method with "
                                           "robust standard errors)"
                                         : "Mediációs elemzések (Robusztus MLR maximum likelihood modellillesztés, "
                                           "standard hibák robusztus becsléssel)");
    const auto end = std::find(start, report.end(), english ? "References" : "Hivatkozások");
    // Without the title the result is empty. The line just before "References" is dropped, and
    // without "References" everything to the end of the report is kept.
    return start == report.end() ? Lines{} : Lines(start, end == report.end() ? end : end - 1);
}

// A script file that cannot be read gives no lines.
Lines ScriptLines(HierRegTable& t) { return io::ReadTextFile(t.WorkFile("HierReg.r")).value_or(Lines{}); }

bool Mentions(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// The columns repeat every six names. The fourth holds an empty cell, so such a variable has
// missing values.
std::vector<test::TestVariable> MediationData(const Lines& names) {
    const std::vector<std::vector<std::string>> columns{
        Counting(50), Cells({"3", "1", "4", "1", "5", "9", "2"}, 50), Cells({"2", "7", "1", "8"}, 50),
        Cells({"2.5", "1.25", "", "3", "7"}, 50), Counting(50, 0.5), Cells({"1", "2", "2", "6", "3", "5"}, 50)};
    std::vector<test::TestVariable> variables;
    for (std::size_t k = 0; k < names.size(); ++k) variables.push_back({names[k], columns[k % columns.size()]});
    return variables;
}

// Labels are cut by characters: three names of eight make 32, of which 30 are kept.
TEST(Mediation, EffectLabelsKeepThirtyCharacters) {
    // Three names of 8 with two " -> " make 8+4+8+4+8 = 32 characters; keeping 30 cuts "qrstuvwx"
    // to "qrstuv". The accented label has 18 characters and stays whole.
    EXPECT_EQ(EffectLabel({"abcdefgh", "ijklmnop", "qrstuvwx"}), "abcdefgh -> ijklmnop -> qrstuv");
    EXPECT_EQ(EffectLabel({"érékőűóá", "m", "y"}), "érékőűóá -> m -> y");
    EXPECT_EQ(EffectLabel({"x", "y"}), "x -> y");
}

const std::string kSingularQuestion = "Do you want to perform mediation analysis with the variable of Block 2 as mediator?";
const std::string kPluralQuestion = "Do you want to perform mediation analysis with variables of Block 2 as mediators?";

TEST(Mediation, TheQuestionIsAskedForTwoBlocksAndNoRunsTheRegressionAlone) {
    HierRegTable t(MediationData({"x", "m1", "m2", "y"}));
    t.Roles({"x", "m1", "m2"}, {"y"});
    t.BlockIndices({"1", "2", "2"});
    // Two variables in block 2 pick the plural wording. Answering No leaves the regression to run
    // alone.
    t.Host().ExpectYesNo(kPluralQuestion, ui::Answer::No);
    // BlockSizes mirrors the block indices, and ComparisonP holds one p-value for each block after
    // the first.
    t.RecordGroup(1, 3, HierSink({.BlockSizes = {1, 2}, .ComparisonP = {0.01}}));
    const Lines report = t.Run();
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    EXPECT_TRUE(t.Host().MessageShown("Question about additional mediation analysis (Enter = Yes):"));
    EXPECT_FALSE(Mentions(ScriptLines(t), "lavaan"));
    EXPECT_TRUE(MediationSection(report).empty());
    EXPECT_TRUE(Holds(report, "References"));
}

// Any question here fails the run: the headless host has none to answer.
TEST(Mediation, DesignsBeyondItsLimitsAskNothing) {
    struct Case {
        const char* what;
        Lines x;
        Lines blocks;
        std::size_t yCount;
    };
    // Each design falls outside what mediation handles, so none queues a question, and any
    // question asked would fail the run.
    const std::vector<Case> cases{
        {"three blocks", {"x1", "x2", "x3"}, {"1", "2", "3"}, 1},
        {"three in block 1", {"x1", "x2", "x3", "x4"}, {"1", "1", "1", "2"}, 1},
        {"ten dependent variables", {"x1", "x2"}, {"1", "2"}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lines names = c.x;
        Lines y;
        for (std::size_t k = 1; k <= c.yCount; ++k) y.push_back("y" + std::to_string(k));
        names.insert(names.end(), y.begin(), y.end());
        HierRegTable t(MediationData(names));
        t.Roles(c.x, y);
        t.BlockIndices(c.blocks);
        std::vector<int> sizes;
        for (const std::string& b : c.blocks) {
            // Block texts count from 1, and sizes grows to the largest index: {"1","1","1","2"}
            // gives {3,1}.
            const auto index = static_cast<std::size_t>(std::stoi(b));
            sizes.resize(std::max(sizes.size(), index));
            ++sizes[index - 1];
        }
        Lines sink;
        for (std::size_t k = 0; k < c.yCount; ++k) {
            // The recorded output holds one block set per dependent variable, so ten dependents
            // give ten copies laid end to end.
            const Lines one = HierSink({.BlockSizes = sizes, .ComparisonP = std::vector<double>(sizes.size() - 1, 0.01)});
            sink.insert(sink.end(), one.begin(), one.end());
        }
        t.RecordGroup(1, c.x.size(), sink);
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "References"));
        EXPECT_FALSE(Mentions(ScriptLines(t), "lavaan"));
    }
}

TEST(Mediation, NamesRCannotTakeGiveTheNameTableAndNoMediation) {
    for (const bool english : {true, false}) {
        HierRegTable t(MediationData({"2nd", "m", "y"}), english);
        t.Roles({"2nd", "m"}, {"y"});
        t.BlockIndices({"1", "2"});
        t.Host().ExpectYesNo(english ? kSingularQuestion
                                     : "Végrehajtsunk mediációs elemzést a 2. blokk változójával mint mediátorral?",
                             ui::Answer::Yes);
        t.RecordGroup(1, 2, HierSink({.BlockSizes = {1, 1}, .ComparisonP = {0.01}}));
        const Lines report = t.Run();
        // "2nd" begins with a digit, so the table names it by its index 1. The note ends with an
        // empty line in both languages.
        const Lines expected =
            english ? Lines{"Mediation analysis will not be performed because the following variable name is not "
                            "acceptable by R.",
                            "Varind\tVarname\tProblem",
                            "1\t2nd\tMissing letter before the first digit in this variable name",
                            "Note. Acceptable variable names begin with a letter followed by letters and/or digits.", ""}
                    : Lines{"Mediációs elemzés nem végezhető, mert 1 változó nevét az R szoftver nem fogadja el.",
                            "V_index\tV_név\tProbléma", "1\t2nd\tNincs betű az első számjegy előtt ebben a változónévben",
                            "Mj. Az elfogadható változónevek betűvel kezdődnek, utána írhatók tetszőleges betűk vagy "
                            "számok.",
                            ""};
        const auto table = std::find(report.begin(), report.end(), expected.front());
        ASSERT_NE(table, report.end()) << english;
        EXPECT_EQ(Lines(table, table + static_cast<std::ptrdiff_t>(expected.size())), expected);
        EXPECT_FALSE(Mentions(ScriptLines(t), "lavaan"));
        EXPECT_TRUE(MediationSection(report, english).empty());
    }
}

// One X, two mediators and two dependent variables: per dependent variable a model for each
// mediator and one with both. Short names that R would take as one name get unique R names.
TEST(Mediation, TheScriptFitsEachModelAndWritesItsEstimatesAndDiagram) {
    // "my x" and "my.x" would both be my.x in R. The colnames line below shows the first keeps
    // my.x and the second becomes my.x.3.
    HierRegTable t(MediationData({"my x", "m1", "my.x", "y", "w"}));
    t.Roles({"my x", "m1", "my.x"}, {"y", "w"});
    t.BlockIndices({"1", "2", "2"});
    t.Host().ExpectYesNo(kPluralQuestion, ui::Answer::Yes);
    Lines sink = HierSink({.BlockSizes = {1, 2}, .ComparisonP = {0.01}});
    const Lines second = sink;
    // One copy of the regression output for y and one for w.
    sink.insert(sink.end(), second.begin(), second.end());
    const auto both = [](const std::string& y) {
        return EstimatesFile({{y, "~", "my.x", "c", 0.3, 0.1, 3, 0.003, 0.25},
                              {"m1", "~", "my.x", "a1", 0.4, 0.1, 4, 0.00005, 0.35},
                              {"my.x.3", "~", "my.x", "a2", 0.4, 0.1, 4, 0.00005, 0.35},
                              {y, "~", "m1", "b1", 0.5, 0.1, 5, 0, 0.45},
                              {y, "~", "my.x.3", "b2", 0.5, 0.1, 5, 0, 0.45},
                              {y, "~~", y, "", 0.8, 0.2, 4, 0.0001, 0.7},
                              {"m1", "~~", "m1", "", 0.9, 0.2, 4.5, 0.00001, 0.88},
                              {"my.x.3", "~~", "my.x.3", "", 0.9, 0.2, 4.5, 0.00001, 0.88},
                              {"a1b1", ":=", "a1*b1", "a1b1", 0.2, 0.05, 4, 0.0001, 0.16},
                              {"a2b2", ":=", "a2*b2", "a2b2", 0.2, 0.05, 4, 0.0001, 0.16},
                              {"total", ":=", "c+(a1*b1)+(a2*b2)", "total", 0.7, 0.1, 7, 0, 0.6}});
    };
    // For each dependent the models come as m1 alone, my.x.3 alone, then both: y first, then w,
    // six models numbered 1 to 6.
    t.RecordGroup(1, 3, sink,
                  ModelFiles({OneMediatorEstimates(0.2, "m1"), OneMediatorEstimates(0.2, "my.x.3"), both("y"),
                              OneMediatorEstimates(0.2, "m1", "w"), OneMediatorEstimates(0.2, "my.x.3", "w"), both("w")}));
    // A stale PDF under one of the target names; the %PDF check below shows the run replaces it.
    test::ProgramFixture::WriteFile(t.WorkFile("modplot1_my.x.m1.y.pdf"), "stale");
    const Lines report = t.Run();

    const Lines script = ScriptLines(t);
    // One robust MLR fit for each of the six models.
    EXPECT_EQ(std::count(script.begin(), script.end(), "fit <- sem(model, data = dat, estimator = \"MLR\", se = \"robust\")"), 6);
    EXPECT_TRUE(Holds(script, "colnames(dat) <- c(\"Index\", \"my.x\", \"m1\", \"my.x.3\", \"y\", \"w\")"));
    EXPECT_TRUE(Holds(script, "library(lavaan)"));
    const auto third = std::find(script.begin(), script.end(),
                                 "model <- paste(c(\"y ~ c*my.x\", \"m1 ~ a1*my.x\", \"my.x.3 ~ a2*my.x\", \"y ~ b1*m1\", "
                                 "\"y ~ b2*my.x.3\", \"a1b1 := a1*b1\", \"a2b2 := a2*b2\", "
                                 "\"total := c + (a1*b1) + (a2*b2)\"), collapse = \"\\n\")");
    // The lines at offsets 2, 3 and 4 after the third model are its summary, its estimates written
    // to medest1_3.txt and its diagram to modplot1_3.dot. The line at offset 1 is not checked
    // here.
    ASSERT_NE(third, script.end());
    EXPECT_EQ(third[2], "summary(fit, standardized = TRUE)");
    EXPECT_EQ(third[3], "write.table(parameterEstimates(fit, standardized = TRUE), file = \"medest1_3.txt\", sep = "
                        "\"\\t\", quote = FALSE, row.names = FALSE)");
    EXPECT_EQ(third[4], "tesmora_path_dot(fit, \"modplot1_3.dot\", rankdir = \"LR\", digits = 3, sig = "
                        "0.99, stars = c(\"~\"), covariances = FALSE)");
    // A model with one mediator uses the plain labels a and b. This one is the fifth model, my.x.3
    // alone for w.
    EXPECT_TRUE(Holds(script, "model <- paste(c(\"w ~ c*my.x\", \"my.x.3 ~ a*my.x\", \"w ~ b*my.x.3\", \"ab := a*b\", "
                              "\"total := c + (a*b)\"), collapse = \"\\n\")"));
    // Each PDF is named from the prefix, the R name of X, the mediators joined by &, and Y.
    for (const char* pdf : {"modplot1_my.x.m1.y.pdf", "modplot1_my.x.my.x.3.y.pdf", "modplot1_my.x.m1&my.x.3.y.pdf",
                            "modplot1_my.x.m1.w.pdf", "modplot1_my.x.my.x.3.w.pdf", "modplot1_my.x.m1&my.x.3.w.pdf"}) {
        EXPECT_TRUE(test::ProgramFixture::ReadFile(t.WorkFile(pdf)).starts_with("%PDF")) << pdf;
    }

    const Lines section = MediationSection(report);
    EXPECT_EQ(CountOf(section, "Mediation model with two mediator variables"), 2U);
    const auto twoMediators = std::find(section.begin(), section.end(), "Mediation model with two mediator variables");
    // Each indirect effect is 0.2 of the total 0.7, so Med% = 28.6. The paths show the original
    // names "my x" and "my.x", although the model uses my.x and my.x.3.
    EXPECT_EQ(After(Lines(twoMediators, section.end()),
                    "Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tMed%\tMediation path", 3),
              (Lines{"a1b1\t 0.160\t 0.200\t 0.050\t 4.000\t0.000\t28.6\tmy x -> m1 -> y",
                     "a2b2\t 0.160\t 0.200\t 0.050\t 4.000\t0.000\t28.6\tmy x -> my.x -> y",
                     "total\t 0.600\t 0.700\t 0.100\t 7.000\t< 0.001"}));
    // Each diagram by its real path, one a line, every one there.
    const auto named = std::find(section.begin(), section.end(),
                                 "The path diagrams for the specified mediator models have been saved to these files:");
    ASSERT_NE(named, section.end());
    const fs::path folder = fs::canonical(t.Frame().RWorkFolder);
    // Six lines follow the heading, each one a full path in the canonical work folder.
    EXPECT_EQ(Lines(named + 1, named + 7),
              (Lines{(folder / "modplot1_my.x.m1.y.pdf").string(), (folder / "modplot1_my.x.my.x.3.y.pdf").string(),
                     (folder / "modplot1_my.x.m1&my.x.3.y.pdf").string(), (folder / "modplot1_my.x.m1.w.pdf").string(),
                     (folder / "modplot1_my.x.my.x.3.w.pdf").string(),
                     (folder / "modplot1_my.x.m1&my.x.3.w.pdf").string()}));
    EXPECT_EQ(test::FiguresMissing(report), Lines{});
}

// One X and one mediator: a run of the design whose model R wrote these files.
struct OneMediatorRun {
    // The english and refusesAccents flags go to the table; names holds X, the mediator and Y in
    // that order.
    explicit OneMediatorRun(const std::vector<std::pair<std::string, Lines>>& modelFiles, bool english = true,
                            bool refusesAccents = false, const Lines& names = {"x", "m", "y"})
        : t(MediationData(names), english, refusesAccents) {
        t.Roles({names[0], names[1]}, {names[2]});
        t.BlockIndices({"1", "2"});
        t.Host().ExpectYesNo(english ? kSingularQuestion
                                     : "Végrehajtsunk mediációs elemzést a 2. blokk változójával mint mediátorral?",
                             ui::Answer::Yes);
        // The last argument holds the files the recorded R run leaves in the work folder.
        t.RecordGroup(1, 2, HierSink({.BlockSizes = {1, 1}, .ComparisonP = {0.01}}), modelFiles);
    }
    HierRegTable t;
};

TEST(Mediation, TheOneMediatorTableInBothLanguages) {
    OneMediatorRun english(ModelFiles({OneMediatorEstimates(0.2)}));
    const Lines section = MediationSection(english.t.Run());
    const std::string folder = fs::canonical(english.t.Frame().RWorkFolder).string();
    // p-values of 0.00005 and 0 print as "< 0.001". Std.Est comes from std.all: 0.25 for c.
    EXPECT_EQ(section,
              (Lines{"Mediation analyses (Robust MLR maximum likelihood estimation method with robust standard errors)",
                     "",
                     "Independent variable: x",
                     "",
                     "Dependent variable: y",
                     "Mediator variable: m",
                     "",
                     "Regression coefficients with X -> Y (c), X -> M (a), and M -> Y (b) effects",
                     "  - Note: on the path diagram there are standardized regression coefficient (Std.Est) values.",
                     "Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tEffect",
                     "y ~",
                     "(c)\t 0.250\t 0.300\t 0.100\t 3.000\t0.003\tx -> y",
                     "m ~",
                     "(a)\t 0.350\t 0.400\t 0.100\t 4.000\t< 0.001\tx -> m",
                     "y ~",
                     "(b)\t 0.450\t 0.500\t 0.100\t 5.000\t< 0.001\tm -> y",
                     "",
                     "Residual variances",
                     "Variable\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value",
                     "y\t 0.700\t 0.800\t 0.200\t 4.000\t0.000",
                     "m\t 0.880\t 0.900\t 0.200\t 4.500\t< 0.001",
                     "",
                     "Mediated (indirect) effect",
                     "Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tMed%\tMediation path",
                     "ab\t 0.160\t 0.200\t 0.050\t 4.000\t0.000\t40.0\tx -> m -> y",
                     "total\t 0.410\t 0.500\t 0.100\t 5.000\t< 0.001",
                     "",
                     "The path diagram for the specified mediator model has been saved to file " + folder +
                         "/modplot1_x.m.y.pdf",
                     "Do not start a new CFA analysis while a pdf plot file is open."}));
    EXPECT_TRUE(test::ProgramFixture::ReadFile(english.t.WorkFile("modplot1_x.m.y.pdf")).starts_with("%PDF"));

    // The indirect effect -0.1 of the total 0.5 gives Med% -20.0. It has the opposite sign to the
    // direct c = 0.3, and the table is followed by the warning.
    OneMediatorRun hungarian(ModelFiles({OneMediatorEstimates(-0.1)}), false);
    const Lines magyar = MediationSection(hungarian.t.Run(), false);
    EXPECT_EQ(Lines(magyar.begin(), magyar.begin() + 11),
              (Lines{"Mediációs elemzések (Robusztus MLR maximum likelihood modellillesztés, standard hibák robusztus "
                     "becsléssel)",
                     "", "Független változó: x", "", "Függő változó: y", "Mediátor változó: m", "",
                     "Regressziós együtthatók az X -> Y (c), X -> M (a) és M -> Y (b) hatásokkal",
                     "  - Mj.: a path diagramon standardizált regressziós együttható (St.eh.) értékek láthatók.",
                     "Kompon.\tSt.eh.\tReg.eh.\tSt.hiba\tz-érték\tp-érték\tHatás", "y ~"}));
    EXPECT_EQ(After(magyar, "Mediált (indirekt) hatás", 6),
              (Lines{"Kompon.\tSt.eh.\tBecslés\tSt.hiba\tz-érték\tp-érték\tMed%\tMediációs útvonal",
                     "ab\t 0.160\t-0.100\t 0.050\t 4.000\t0.000\t-20.0\tx -> m -> y",
                     "total\t 0.410\t 0.500\t 0.100\t 5.000\t< 0.001", "Figyelem!",
                     "A mediáció% nem reális, ha a direkt és az indirekt hatás ellentétes előjelű és/vagy a total "
                     "érték túl kicsi.",
                     ""}));
    EXPECT_TRUE(Holds(magyar, "Regressziós hibavarianciák"));
    EXPECT_TRUE(Holds(magyar, "A kijelölt mediátor modell path diagramját ebbe a fájlba mentettük el: " +
                                  fs::canonical(hungarian.t.Frame().RWorkFolder).string() + "/modplot1_x.m.y.pdf"));
}

TEST(Mediation, AnIndirectEffectRCouldNotEstimateHasNoPercentage) {
    Lines estimates = OneMediatorEstimates(0.2);
    for (std::string& line : estimates) {
        // The ab row gets NA in every numeric field, with only the confidence bounds left at 0 and
        // 1.
        if (line.starts_with("ab\t")) line = "ab\t:=\ta*b\tab\tNA\tNA\tNA\tNA\t0\t1\tNA\tNA\tNA";
    }
    OneMediatorRun run(ModelFiles({estimates}));
    const Lines section = MediationSection(run.t.Run());
    EXPECT_EQ(After(section, "Mediated (indirect) effect", 3),
              (Lines{"Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tMed%\tMediation path",
                     "ab\tNA\tNA\tNA\tNA\tNA\tNA\tx -> m -> y",
                     "total\t 0.410\t 0.500\t 0.100\t 5.000\t< 0.001"}));
    // With no percentage there is nothing to judge, and no warning is printed.
    EXPECT_FALSE(Holds(section, "Warning!"));
}

// The share of the indirect effect in the total does not depend on the unit of y: with every
// unstandardized estimate a billionth as large, Med% stays 40 (0.2 of 0.5).
TEST(Mediation, TheMediationPercentageDoesNotDependOnTheUnit) {
    const auto medPercent = [](double unit) {
        // a and the variance of m do not involve y's unit. The effects on y, their errors and y's
        // variance scale by unit and unit squared, so ab / total stays 0.2 / 0.5.
        Lines estimates = EstimatesFile({{"y", "~", "x", "c", 0.3 * unit, 0.1 * unit, 3, 0.003, 0.25},
                                         {"m", "~", "x", "a", 0.4, 0.1, 4, 0.00005, 0.35},
                                         {"y", "~", "m", "b", 0.5 * unit, 0.1 * unit, 5, 0, 0.45},
                                         {"y", "~~", "y", "", 0.8 * unit * unit, 0.2 * unit * unit, 4, 0.0001, 0.7},
                                         {"m", "~~", "m", "", 0.9, 0.2, 4.5, 0.00001, 0.88},
                                         {"x", "~~", "x", "", 1, 0, kNotANumber, kNotANumber, 1},
                                         {"ab", ":=", "a*b", "ab", 0.2 * unit, 0.05 * unit, 4, 0.0001, 0.16},
                                         {"total", ":=", "c+(a*b)", "total", 0.5 * unit, 0.1 * unit, 5, 0, 0.41}});
        OneMediatorRun run(ModelFiles({estimates}));
        const Lines row = After(MediationSection(run.t.Run()), "Compon.\tStd.Est\tEstimate\tStd.Err\tz-value\tp-value\tMed%\tMediation path", 1);
        // Field 6, counting from 0, is the Med% column.
        return row.empty() ? std::string() : std::string(ui::TabFields(row.front()).at(6));
    };
    EXPECT_EQ(medPercent(1), "40.0");
    EXPECT_EQ(medPercent(1e-9), "40.0");
}

// Two X and two mediators: each X's percentages are taken of its estimate in the regression on
// block 1 (-0.5 in the recorded output) and summed; a sum above 100 is unrealistic even when
// each of its parts is not.
TEST(Mediation, TwoIndependentVariablesSumTheirMediationPercentages) {
    HierRegTable t(MediationData({"x1", "x2", "m1", "m2", "y"}));
    t.Roles({"x1", "x2", "m1", "m2"}, {"y"});
    t.BlockIndices({"1", "1", "2", "2"});
    t.Host().ExpectYesNo(kPluralQuestion, ui::Answer::Yes);
    // Every coefficient row carries the same numbers, so one expected row such as (a22) checks the
    // layout.
    const auto coefficient = [](const std::string& lhs, const std::string& rhs, const std::string& label) {
        return EstimateRow{lhs, "~", rhs, label, 0.4, 0.1, 4, 0.02, 0.3};
    };
    const auto indirect = [](const std::string& label, double estimate) {
        return EstimateRow{label, ":=", "", label, estimate, 0.05, 2, 0.04, 0.1};
    };
    const auto variance = [](const std::string& name) { return EstimateRow{name, "~~", name, "", 0.5, 0.1, 5, 0, 0.5}; };
    // In the two-mediator model x1 reaches y through m1 and m2 with -0.3 each, and x2 with -0.1
    // each.
    const Lines both = EstimatesFile({coefficient("y", "x1", "c1"), coefficient("y", "x2", "c2"),
                                      coefficient("m1", "x1", "a11"), coefficient("m2", "x1", "a12"),
                                      coefficient("m1", "x2", "a21"), coefficient("m2", "x2", "a22"),
                                      coefficient("y", "m1", "b1"), coefficient("y", "m2", "b2"), variance("y"),
                                      variance("m1"), variance("m2"), indirect("a11b1", -0.3), indirect("a12b2", -0.3),
                                      indirect("a21b1", -0.1), indirect("a22b2", -0.1), indirect("total", 1.0)});
    // Each single-mediator model gives each X an indirect effect of -0.1, or 20% of -0.5, so those
    // tables show no warning.
    const auto single = [&](const std::string& m) {
        return EstimatesFile({coefficient("y", "x1", "c1"), coefficient("y", "x2", "c2"), coefficient(m, "x1", "a1"),
                              coefficient(m, "x2", "a2"), coefficient("y", m, "b"), variance("y"), variance(m),
                              indirect("a1b", -0.1), indirect("a2b", -0.1), indirect("total", 1.0)});
    };
    t.RecordGroup(1, 4, HierSink({.BlockSizes = {2, 2}, .ComparisonP = {0.01}}),
                  ModelFiles({single("m1"), single("m2"), both}));
    const Lines section = MediationSection(t.Run());
    // The first empty line of the section is followed by the two independent variables.
    EXPECT_EQ(After(section, "", 2), (Lines{"Independent variable 1: x1", "Independent variable 2: x2"}));
    EXPECT_TRUE(Holds(section, "Direct X -> Y effects"));
    EXPECT_TRUE(Holds(section, "   (a22)\t 0.300\t 0.400\t 0.100\t 4.000\t0.020\tx2 -> m2"));
    EXPECT_TRUE(Holds(section, "M -> Y effect"));
    EXPECT_TRUE(Holds(section, "Variable\tSt.Est\tEstimate\tStd.Err\tz-value\tp-value"));
    // -0.3 of x1's block-1 estimate -0.5 gives 60.0.
    EXPECT_TRUE(Holds(section, "a12b2\t 0.100\t-0.300\t 0.050\t 2.000\t0.040\t60.0\tx1 -> m2 -> y"));
    // x1 sums 60 + 60 = 120, above 100, which brings the warning. x2 sums 20 + 20 = 40.
    EXPECT_EQ(After(section, "Summarized mediation proportions:", 6),
              (Lines{"  - X1 variable (x1): Mediation% = 120.0", "  - X2 variable (x2): Mediation% = 40.0", "",
                     "Warning!",
                     "Mediation% is unrealistic if direct and indirect effects have opposite signs and/or total is too "
                     "small.",
                     ""}));
    // The one-mediator tables of two X show their percentages without a warning.
    EXPECT_EQ(CountOf(section, "Warning!"), 1U);
}

// What R left of an earlier run is never read; estimates R left without a model's parameter, cut
// or garbled end the run with R's failure naming the file.
TEST(Mediation, EstimatesThatCannotBeReadEndTheRun) {
    // Only the DOT file is recorded, so this run itself leaves no estimate file.
    OneMediatorRun stale({{"modplot1_1.dot", kDiagram}});
    // The estimate file is left over from an earlier run. The run deletes it and reports R's
    // failure instead of reading it.
    test::ProgramFixture::WriteFile(stale.t.WorkFile("medest1_1.txt"), "left from an earlier run");
    const Lines failed = stale.t.Run();
    EXPECT_TRUE(Holds(failed, "The R script of the module did not run properly, the following message was obtained."));
    EXPECT_FALSE(fs::exists(stale.t.WorkFile("medest1_1.txt")));
    EXPECT_TRUE(MediationSection(failed).empty());

    const Lines whole = OneMediatorEstimates(0.2);
    Lines withoutParameter = whole;
    std::erase_if(withoutParameter, [](const std::string& l) { return l.starts_with("ab\t"); });
    Lines garbled = whole;
    garbled.back() += "\tstray";
    // These three files are without the ab row, only the header, and a stray field on the last
    // line.
    for (const Lines& estimates : {withoutParameter, Lines(whole.begin(), whole.begin() + 1), garbled}) {
        OneMediatorRun partial(ModelFiles({estimates}));
        const Lines report = partial.t.Run();
        EXPECT_TRUE(Holds(report, "R's output was incomplete: medest1_1.txt")) << ::testing::PrintToString(report);
        EXPECT_EQ(report.back(), "Some details about the found error can also be seen in file " +
                                     partial.t.Program().RBridge.RReportPath);
        // RResult 1 marks the failed run, and the report stops before the references.
        EXPECT_EQ(partial.t.Program().RBridge.RResult, 1);
        EXPECT_FALSE(Holds(report, "References"));
    }
}

TEST(Mediation, WithoutDotTheReportNamesGraphvizAndGoesOn) {
    OneMediatorRun run(ModelFiles({OneMediatorEstimates(0.2)}));
    // A program name that cannot be found stands for a missing graphviz.
    run.t.Program().RBridge.DotProgram = "tesmora-no-such-dot";
    const Lines report = run.t.Run();
    const Lines section = MediationSection(report);
    // The section ends with an empty line and the message, and the report still goes on to the
    // references.
    EXPECT_EQ(Lines(section.end() - 2, section.end()),
              (Lines{"", "The path diagram could not be drawn: graphviz (dot) is needed."}));
    EXPECT_TRUE(Holds(report, "References"));
}

// The Hungarian interface asks R first whether it takes accented names; when it does not, the
// models name the variables without accents. The probe's folder goes with its files; the English
// interface asks nothing, and leaves alone a probe's file of another copy of the program.
TEST(Mediation, TheAccentProbeDecidesWhetherTheNamesKeepTheirAccents) {
    for (const bool refused : {false, true}) {
        // When accents are refused the model names the mediator mero, so the recorded estimates
        // must use that name too.
        OneMediatorRun run(ModelFiles({OneMediatorEstimates(0.2, refused ? "mero" : "mérő")}), false, refused,
                           {"x", "mérő", "y"});
        run.t.Run();
        // The Hungarian run makes three requests, the probe first; the English run below makes
        // two, so the probe adds one.
        ASSERT_EQ(run.t.Playback->Requests.size(), 3U);
        // Argument 5 of the probe request is its script path, relative and one level up in its own
        // Rchk_ folder.
        const std::string probe = run.t.Playback->Requests[0].Arguments[5];
        EXPECT_TRUE(probe.starts_with("../Rchk_") && probe.ends_with("/Rchk.r")) << "the probe's own folder: " << probe;
        EXPECT_TRUE(Holds(ScriptLines(run.t), std::string("colnames(dat) <- c(\"Index\", \"x\", ") +
                                                   (refused ? "\"mero\"" : "\"mérő\"") + ", \"y\")"))
            << refused;
        // The probe's folder is removed after the run, together with its files.
        EXPECT_FALSE(fs::exists(run.t.Playback->Requests[0].WorkingDir / fs::path(probe).parent_path()));
        EXPECT_EQ(run.t.Program().RBridge.RRunMode, 0);
    }
    OneMediatorRun english(ModelFiles({OneMediatorEstimates(0.2, "mérő")}), true, false, {"x", "mérő", "y"});
    // A probe output file left by another copy of the program; the English run must not touch it.
    test::ProgramFixture::WriteFile(english.t.Frame().BaseDir / "Rchk.r.Rout", "left over");
    english.t.Run();
    EXPECT_EQ(english.t.Playback->Requests.size(), 2U);
    EXPECT_EQ(test::ProgramFixture::ReadFile(english.t.Frame().BaseDir / "Rchk.r.Rout"), "left over");
}

}  // namespace
}  // namespace tesmora::rbridge::regression
