// The hierarchical regression run (code 71) with recorded R runs: options and blocks, the scripts
// it gives R, the eigenvalue pre-check, the reading of R's printed results, the choice of the final
// model and the report, and R failing in each way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/HierRegRunFixture.hpp"
#include "rbridge/regression/HierarchicalRegression.hpp"
#include "table/DataTable.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// The page's multiplier text, level buttons and two influence boxes are set for each case, then
// read back through ReadHierRegOptions. Each field is checked with the multiplier text attached,
// so a failure shows which case it came from.
TEST(HierReg, OptionsComeFromThePageWithTheirRanges) {
    HierRegTable t(ThreeXAndY());
    RAnalysisDialog& d = t.Dialog;
    struct Case {
        const char* multiplier;
        ui::RadioButton* level;
        bool identify;
        bool save;
        double alpha;
        double cook;
        bool saved;
    };
    // The expected values show how out-of-range input is handled. "7" becomes 2.0 and "0.1"
    // becomes 0.5, which suggests the multiplier is clamped to a range. "abc" becomes 1.0. With no
    // level button checked, the alpha is 0.10. Saving is expected only when identification is also
    // on, so the third case, with save but no identify, gives false.
    const std::vector<Case> cases{
        {"1.5", &d.hierarchicalLevel10, true, true, 0.10, 1.5, true},
        {"7", &d.hierarchicalLevel1, true, false, 0.01, 2.0, false},
        {"abc", &d.hierarchicalLevel5, false, true, 0.05, 1.0, false},
        {"0.1", nullptr, true, true, 0.10, 0.5, true},
    };
    for (const Case& c : cases) {
        d.cookMultiplier.Text = c.multiplier;
        // Exactly one button ends up checked, or none when the case gives nullptr, so earlier
        // cases leave no checked buttons behind.
        for (ui::RadioButton* level : {&d.hierarchicalLevel10, &d.hierarchicalLevel5, &d.hierarchicalLevel1})
            level->Checked = level == c.level;
        d.influentialCases.Checked = c.identify;
        d.saveInfluence.Checked = c.save;
        const HierRegOptions options = ReadHierRegOptions(d);
        EXPECT_DOUBLE_EQ(options.EntryAlpha, c.alpha) << c.multiplier;
        EXPECT_DOUBLE_EQ(options.CookMultiplier, c.cook) << c.multiplier;
        EXPECT_EQ(options.IdentifyInfluential, c.identify) << c.multiplier;
        EXPECT_EQ(options.SaveInfluential, c.saved) << c.multiplier;
    }
}

// Block indices need not be consecutive. CompactBlocks numbers them by ascending value and gives
// each block the 0-based positions of its variables.
TEST(HierReg, BlocksAreNumberedInTheirOrderAndScriptedAsLists) {
    const std::vector<int> indices{7, 1, 3, 1};
    // For {7, 1, 3, 1}, index 1 holds positions 1 and 3, index 3 holds position 2, and index 7
    // holds position 0. That gives the three blocks {1, 3}, {2} and {0}.
    const RegressionBlocks blocks = CompactBlocks(indices);
    EXPECT_EQ(blocks, (RegressionBlocks{{1, 3}, {2}, {0}}));

    // The first argument is how many X variables go into covs. The second is the 0-based dependent
    // variable, which the script calls Yvar(n+1). A single block opens with "list(" and closes
    // with ")),".
    EXPECT_EQ(BlockRegressionLines(1, 0, {{0}}),
              (Lines{"tesmora_linreg(data = dat, dep = \"Yvar1\"", ", covs = c(\"Xvar1\"),", "blocks = list(", "list(",
                     "\"Xvar1\"", ")),", "collinearity = TRUE)"}));
    // Three X variables and dependent index 1 give Yvar2. The covs list spreads over four lines,
    // one per variable, with the closing "),".
    const Lines two = BlockRegressionLines(3, 1, {{0, 2}, {1}});
    EXPECT_EQ(Lines(two.begin(), two.begin() + 4),
              (Lines{"tesmora_linreg(data = dat, dep = \"Yvar2\"", ", covs = c(\"Xvar1\"", ", \"Xvar2\"", ", \"Xvar3\"),"}));
    // The seven lines of the blocks {1, 3} and {2}.
    EXPECT_EQ(Lines(two.begin() + 5, two.end() - 1),
              (Lines{"list(", "\"Xvar1\",", "\"Xvar3\"", "),", "list(", "\"Xvar2\"", ")),"}));
    // Column 1 of dat is Index, so the three X variables take columns 2 to 4.
    EXPECT_EQ(EigenScript(3)[1], "d <- dat[2:4]");
    // With 3 X and 2 dependents, d0 is the X columns 2:4. Each dependent k then takes column 4 +
    // k, here 5 and 6. It gets its own lm fit and writes its distances to outlierk.txt, keyed by
    // the Index of the rows R kept.
    EXPECT_EQ(CookDistanceLines(3, 2),
              (Lines{"d0 <- dat[2:4]", "d1 <- dat[5:5]", "d <- cbind(d0, d1)", "md <- lm(Yvar1 ~ ., data = d)",
                     "q <- cooks.distance(md)",
                     "write.table(data.frame(Index = dat$Index[as.integer(names(q))], D = q), file = \"outlier1.txt\", "
                     "row.names = FALSE)",
                     "d1 <- dat[6:6]", "d <- cbind(d0, d1)", "md <- lm(Yvar2 ~ ., data = d)", "q <- cooks.distance(md)",
                     "write.table(data.frame(Index = dat$Index[as.integer(names(q))], D = q), file = \"outlier2.txt\", "
                     "row.names = FALSE)"}));
}

// English runs have no accent probe, so the two requests are the eigenvalue pre-check and the
// single HierReg script for the one group.
TEST(HierReg, ARunGivesRTheDataAndScriptsAndReportsTheFinalModel) {
    HierRegTable t(ThreeXAndY());
    t.Roles({"x1", "x2", "x3"}, {"y"});
    // The indices 1, 7 and 3 put x1 in block 1, x3 in block 2 and x2 in block 3. This is the order
    // the report's block list below expects.
    t.BlockIndices({"1", "7", "3"});
    t.Dialog.hierarchicalLevel5.Checked = true;
    t.RecordGroup(1, 3, HierSink({.BlockSizes = {1, 1, 1}, .ComparisonP = {0.01, 0.20}}));
    const Lines report = t.Run();

    EXPECT_TRUE(t.Host().MessageShown("Program starts"));
    ASSERT_EQ(t.Playback->Requests.size(), 2U);
    // The pre-check's script and its output are gone after the run.
    EXPECT_FALSE(fs::exists(t.WorkFile("eigen.r")));
    EXPECT_FALSE(fs::exists(t.WorkFile("eigen.txt")));
    const Lines data = io::ReadTextFile(t.WorkFile("tmpdat.txt")).value();
    // The data file has a header and one line per case, 50 in all.
    ASSERT_EQ(data.size(), 51U);
    EXPECT_EQ(data[0], "Index\tXvar1\tXvar2\tXvar3\tYvar1");
    // For case 3, x1 counts to 3, x2 cycles 3, 1, 4 to "4" and x3 cycles 2, 7, 1 to "1". The empty
    // y cell is written as NA.
    EXPECT_EQ(data[3], "3\t2\t4\t1\tNA");
    const Lines script = io::ReadTextFile(t.WorkFile("HierReg.r")).value();
    EXPECT_EQ(script[0], "dat <- " + RDataWriter::ReadCall("tmpdat.txt"));
    EXPECT_TRUE(script[1].starts_with("source("));
    EXPECT_EQ(script[2], "sink(\"oo1.txt\")");
    EXPECT_FALSE(std::any_of(script.begin(), script.end(), [](const std::string& l) {
        return l.find("lm(") != std::string::npos || l.find("write.table") != std::string::npos;
    })) << "no Cook's distances without the influence option";

    // Each block lists its variables numbered from 1 within the block, under the block's compacted
    // number.
    EXPECT_EQ(After(report, "Independent variables", 9),
              (Lines{"", "Block index: 1, Number of independent variables in the block = 1", "  1\tx1", "",
                     "Block index: 2, Number of independent variables in the block = 1", "  1\tx3", "",
                     "Block index: 3, Number of independent variables in the block = 1", "  1\tx2"}));
    const Lines fit = After(report, "Model\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp\tR^2+\tF\tdf1\tdf2\tp-value", 4);
    ASSERT_EQ(fit.size(), 4U);
    // Model 1 has R = sqrt(0.3) = 0.5477 and adjusted R^2 = 0.3 − 0.01. Its df2 is 49 − 1 = 48,
    // and the tiny model p-value is shown as "< 0,001".
    EXPECT_EQ(fit[0], "  1\t0.5477\t0.3000\t0.2900\t0.7500\t12.500\t1\t48\t< 0,001");
    // Model 2 carries the R^2+ columns from the recorded comparison of models 1 and 2, which has
    // ΔR^2 0.01, F 4.25 and p 0.01.
    EXPECT_EQ(fit[1], "  2\t0.5568\t0.3100\t0.3000\t0.7500\t12.500\t2\t47\t< 0,001\t0.0100\t4.250\t1\t45\t0.0100");
    EXPECT_EQ(fit[3], "Notes:");
    // The count 50 equals df1 + df2 + 1 of the recorded model 1 line, which is 1 + 48 + 1, even
    // though ten y cells are empty.
    EXPECT_TRUE(Holds(report, "Number of complete cases: N = 50"));
    // At the 5% level the first comparison (p 0.01) is significant and the second (p 0.20) is not,
    // so the final model stops at block 2.
    EXPECT_TRUE(Holds(report, "The final HierReg model includes blocks from 1 to 2"));
    // The coefficients are those of model 2, the final one: x1 and x3 in block order. The
    // standardized values come from the sink's "-0.p" pattern.
    EXPECT_EQ(After(report, "Predict.        \tCoeff.\tSE\tStCoeff\tt\tp", 4),
              (Lines{"Intcept          \t 1.2500\t0.5000\t   -\t 2.500\t0.0150",
                     "x1                    \t-0.50000\t0.2500\t-0.1000\t-2.000\t0.0003",
                     "x3                    \t-0.50000\t0.2500\t-0.2000\t-2.000\t0.0003", "Notes:"}));
    // A tolerance of 0.8 is shown as R^2 = 1 − 0.8 = 0.2 and VIF = 1/0.8 = 1.25. The Index column
    // keeps each variable's place in the input list.
    EXPECT_EQ(After(report, "Index\tVariable      \tR^2\tTOL\tVIF=1/TOL", 2),
              (Lines{"  1\tx1                    \t0.200\t0.800\t1.250", "  3\tx3                    \t0.200\t0.800\t1.250"}));
    // Asking for seven lines but getting six shows the report ends six lines after the heading.
    EXPECT_EQ(After(report, "References", 7).size(), 6U);
    const Lines merged = io::ReadTextFile(t.WorkFile("oo.txt")).value();
    EXPECT_EQ(merged[0], "Conditional group number: 1");
}

// A conditional grouping variable: each group has its header, and no table lists the groups first.
TEST(HierReg, TheConditionalGroupsAreNotListedFirst) {
    std::vector<test::TestVariable> variables = ThreeXAndY();
    // Every case is in group 1, which the code label names "all".
    variables.push_back({"g", Cells({"1"}, 50), "1=all;/", "codes"});
    HierRegTable t(variables);
    t.Roles({"x1"}, {"y"}, {"g"});
    t.BlockIndices({"1"});
    t.RecordGroup(1, 1, HierSink({.BlockSizes = {1}}));
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "GROUP INDEX: 1.  Group name: all")) << ::testing::PrintToString(report);
    EXPECT_FALSE(Holds(report, "Frequencies of conditional groups"));
}

// The final model by the comparisons' p-values at the 5% level: the last significant step counts.
TEST(HierReg, TheFinalModelIsTheSimplestAfterWhichRSquaredGrowsNoMore) {
    struct Case {
        std::vector<double> p;
        double firstR2;
        int finalBlocks;
    };
    // Case by case: a significant last step reaches block 3. Only a significant first step stops
    // at 2. No significant step keeps block 1. A p of exactly 0.05 counts as significant. A first
    // R^2 of 0.9995 makes the later models print R^2 of 1 or more, and then block 1 is kept
    // despite p 0.01.
    const std::vector<Case> cases{
        {{0.20, 0.01}, 0.3, 3}, {{0.01, 0.20}, 0.3, 2}, {{0.20, 0.30}, 0.3, 1},
        {{0.01, 0.01}, 0.9995, 1}, {{0.20, 0.05}, 0.3, 3},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps recordings and dialog state from passing between
        // cases.
        HierRegTable t(ThreeXAndY());
        t.Roles({"x1", "x2", "x3"}, {"y"});
        t.BlockIndices({"1", "2", "3"});
        t.Dialog.hierarchicalLevel5.Checked = true;
        t.RecordGroup(1, 3, HierSink({.BlockSizes = {1, 1, 1}, .ComparisonP = c.p, .FirstR2 = c.firstR2}));
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "The final HierReg model includes blocks from 1 to " + std::to_string(c.finalBlocks)))
            << c.p[0] << " " << c.p[1] << " " << c.firstR2;
    }
}

TEST(HierReg, OneBlockHasNoComparisonsAndAZeroToleranceShowsTheLimit) {
    // The Hungarian interface records the accent probe first. No block indices are set, and the
    // sink puts both variables into one block.
    HierRegTable t(ThreeXAndY(), false);
    t.Roles({"x1", "x2"}, {"y"});
    // A tolerance of 0 makes the sink print VIF as "Inf".
    t.RecordGroup(1, 2, HierSink({.BlockSizes = {2}, .Tolerance = 0}));
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGŐ VÁLTOZÓRA"));
    EXPECT_TRUE(Holds(report, "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGETLEN VÁLTOZÓKRA"));
    EXPECT_TRUE(Holds(report, "Az egyes blokkok regressziós modelljeinek főbb jellemzői"));
    const Lines fit = After(report, "Modell\tR\tR^2\tR^2korr\tSt.hiba\tF\tf1\tf2\tp", 7);
    ASSERT_EQ(fit.size(), 7U);
    // Nine cells means the fit line has no R^2+ columns, because one model has no comparison.
    EXPECT_EQ(CellsOf(fit[0]), 9U);
    EXPECT_EQ(fit[6], "") << "no R^2+ notes with one block";
    EXPECT_TRUE(Holds(report, "A végső HierReg modell a következő blokkokat tartalmazza: 1 - 1"));
    // A zero tolerance gives R^2 = 1 and a VIF shown as the limit "> 10000" rather than a number.
    EXPECT_EQ(After(report, "Index\tVáltozó      \tR^2\tTOL\tVIF=1/TOL", 1),
              (Lines{"  1\tx1                    \t1.000\t0.000\t> 10000"}));
    const auto references = std::find(report.begin(), report.end(), "Hivatkozások");
    ASSERT_NE(references, report.end());
    // In Hungarian the references heading is followed by exactly twelve lines to the end of the
    // report.
    EXPECT_EQ(report.end() - references - 1, 12);
}

TEST(HierReg, TwoDependentVariablesGetAPluralHeadingAndTheirOwnTables) {
    std::vector<test::TestVariable> variables = ThreeXAndY();
    // A second dependent variable, w, counting in steps of 0.5.
    variables.push_back({"w", Counting(50, 0.5)});
    HierRegTable t(variables, false);
    t.Roles({"x1", "x2"}, {"y", "w"});
    t.BlockIndices({"1", "2"});
    // Two blocks with two X lead the run to ask about a mediation analysis with block 2's
    // variable. It is answered No, so the run goes on without it.
    t.Host().ExpectYesNo("Végrehajtsunk mediációs elemzést a 2. blokk változójával mint mediátorral?", ui::Answer::No);
    // The two dependents' outputs are joined into one sink. The first marks a singular fit, prints
    // no collinearity section and has comparison p 0.5. The second has p 0.01 and so reaches block
    // 2.
    Lines sink = HierSink({.BlockSizes = {1, 1}, .ComparisonP = {0.5}, .Singular = true});
    const Lines second = HierSink({.BlockSizes = {1, 1}, .ComparisonP = {0.01}});
    sink.insert(sink.end(), second.begin(), second.end());
    t.RecordGroup(1, 2, sink);
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "ALAPSTATISZTIKÁK A KIJELÖLT FÜGGŐ VÁLTOZÓKRA"));
    EXPECT_TRUE(Holds(report, "Minden függő változóra külön regressziós elemzést végzünk a kijelölt független "
                              "változókkal."));
    // Each dependent variable's heading appears once.
    EXPECT_EQ(CountOf(report, "Függő változó: y"), 1U);
    EXPECT_EQ(CountOf(report, "Függő változó: w"), 1U);
    EXPECT_TRUE(Holds(report, "A végső HierReg modell a következő blokkokat tartalmazza: 1 - 1"));
    EXPECT_TRUE(Holds(report, "A végső HierReg modell a következő blokkokat tartalmazza: 1 - 2"));
    // The collinearity notes stand under the first dependent variable's table only.
    EXPECT_EQ(CountOf(report, "Index\tVáltozó      \tR^2\tTOL\tVIF=1/TOL"), 1U);
    EXPECT_TRUE(Holds(report, "  Hagyd ki a multikollinearitást okozó változót és futtasd újra az elemzést."));
}

// Each case records a failing pre-check or model run. The report must show that failure's lines,
// must lack the lines it excludes, and must never reach References. eigen.txt must also be
// removed.
TEST(HierReg, RFailuresOfThePreCheckAndTheModelsEndTheRunWithTheirLines) {
    struct Case {
        const char* what;
        std::function<void(HierRegTable&)> record;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    };
    // The first three cases feed the pre-check three X variables. A value of 1e-07 triggers the
    // dependence warning. A missing file or only two values is reported as R's failure instead.
    const std::vector<Case> cases{
        {"an eigenvalue near 0",
         [](HierRegTable& t) { t.Record("eigen.r", {{"eigen.txt", Eigenvalues({"2.5", "0.5", "1e-07"})}}); },
         {"*** WARNING", "  - Omit these variables and repeat the analysis."},
         {}},
        {"no eigenvalues", [](HierRegTable& t) { t.Record("eigen.r", {}); },
         {"The R script of the module did not run properly, the following message was obtained."},
         {"*** WARNING"}},
        {"too few eigenvalues",
         [](HierRegTable& t) { t.Record("eigen.r", {{"eigen.txt", Eigenvalues({"2.5", "0.5"})}}); },
         {"The R script of the module did not run properly, the following message was obtained.",
          "R's output was incomplete: eigen.txt"},
         {"*** WARNING"}},
        // A value R's output holds but that cannot be read is R's failure, not a dependence.
        {"an unreadable eigenvalue",
         [](HierRegTable& t) { t.Record("eigen.r", {{"eigen.txt", Eigenvalues({"2.5", "0.5", "1.2e-"})}}); },
         {"The R script of the module did not run properly, the following message was obtained.",
          "R's output was incomplete: eigen.txt"},
         {"*** WARNING", "  - Omit these variables and repeat the analysis."}},
        {"an error of Anova",
         [](HierRegTable& t) {
             // The sink is complete here. The failure comes from the Error line in HierReg.r.Rout.
             t.RecordGroup(1, 3, HierSink({.BlockSizes = {3}}),
                           {{"HierReg.r.Rout", {"> x <- 1", "Error in Anova(m): bad"}}});
         },
         {"This may be due to one or more problematic variables."},
         {}},
        {"a short sink", [](HierRegTable& t) { t.RecordGroup(1, 3, {"LINEAR REGRESSION"}); },
         {"Such a variable may also be identified if you put all independent vaariable into one single block."},
         {}},
        {"no regression", [](HierRegTable& t) { t.RecordGroup(1, 3, Lines(20, "nothing printed here at all")); },
         {"This may probably be due to a missing R package (jmv)."},
         {"References"}},
    };
    for (const Case& c : cases) {
        HierRegTable t(ThreeXAndY());
        t.Roles({"x1", "x2", "x3"}, {"y"});
        c.record(t);
        const Lines report = t.Run();
        for (const std::string& line : c.lines) EXPECT_TRUE(Holds(report, line)) << c.what << ": " << line;
        for (const std::string& line : c.absent) EXPECT_FALSE(Holds(report, line)) << c.what << ": " << line;
        EXPECT_FALSE(Holds(report, "References")) << c.what;
        // The pre-check's output file is removed on every failure path as well.
        EXPECT_FALSE(fs::exists(t.WorkFile("eigen.txt"))) << c.what;
    }
}

// A sink R left half-written names the section that is missing, and the models are not reported as
// if R had written them.
TEST(HierReg, AHalfWrittenSinkSaysWhichSectionIsMissing) {
    // The same half-written sink is checked in both interfaces. The Hungarian one also needs the
    // accent probe recorded first.
    for (const bool english : {true, false}) {
        HierRegTable t(ThreeXAndY(), english);
        t.Roles({"x1", "x2", "x3"}, {"y"});
        Lines sink = HierSink({.BlockSizes = {3}});
        // Cutting the sink at its model-specific section leaves the fit and comparison tables but
        // no MODEL 1 block.
        sink.erase(std::find(sink.begin(), sink.end(), "MODEL SPECIFIC RESULTS"), sink.end());
        t.RecordGroup(1, 3, sink);
        const Lines report = t.Run();
        // The message names the file and the first section it could not find.
        EXPECT_TRUE(Holds(report, english ? "R's output was incomplete: oo1.txt: MODEL 1"
                                          : "Az R kimenete hiányos: oo1.txt: MODEL 1"));
        EXPECT_FALSE(Holds(report, english ? "The final HierReg model includes blocks from 1 to 1"
                                           : "A végső HierReg modell a következő blokkokat tartalmazza: 1 - 1"));
    }
}

// R's Cook file: case numbers 1..cases except those without y (every fifth from case 3), D = 0.1
// except for case 4.
Lines CookFileOf(std::size_t cases) {
    // The header line is followed by one "case D" line per case that has a y value.
    Lines lines{"\"Index\" \"D\""};
    for (std::size_t k = 1; k <= cases; ++k) {
        // Cases 3, 8, 13 and so on are skipped, which leaves 40 of 50. Case 4 gets 0.5 and every
        // other case 0.1.
        if (k % 5 != 3) lines.push_back(std::to_string(k) + (k == 4 ? " 0.5" : " 0.1"));
    }
    return lines;
}

TEST(HierReg, TheCookVariableHoldsEachCasesRelativeDistanceUnderAFreeName) {
    std::vector<test::TestVariable> variables = ThreeXAndY();
    // CookRD and CookRD1 are already taken, so the saved variable must be named CookRD2.
    variables.push_back({"CookRD", Counting(50)});
    variables.push_back({"CookRD1", Counting(50)});
    variables.push_back({"w", Counting(50, 0.5)});
    HierRegTable t(variables);
    t.Roles({"x1", "x2", "x3"}, {"y", "w"});
    t.Dialog.influentialCases.Checked = true;
    t.Dialog.saveInfluence.Checked = true;
    t.Dialog.cookMultiplier.Text = "1.5";
    Lines sink = HierSink({.BlockSizes = {3}});
    const Lines second = HierSink({.BlockSizes = {3}});
    sink.insert(sink.end(), second.begin(), second.end());
    // Both dependents get their own Cook file, since the script computes distances for each one.
    t.RecordGroup(1, 3, sink, {{"outlier1.txt", CookFileOf(50)}, {"outlier2.txt", CookFileOf(50)}});
    const Lines report = t.Run();

    const Lines script = io::ReadTextFile(t.WorkFile("HierReg.r")).value();
    // One cooks.distance call per dependent variable.
    EXPECT_EQ(std::count(script.begin(), script.end(), "q <- cooks.distance(md)"), 2);
    EXPECT_EQ(CountOf(report, "Found influential cases (outliers), based on Cook's distance (D)"), 2U);
    // 40 cases with a distance: Dmin = 0.1, case 4 at 5 times it.
    EXPECT_EQ(After(report, "D/Dmin\tCase number", 1), (Lines{"5.000\t4"}));
    // The report names CookRD2 and warns that only the first dependent variable's measure is
    // saved.
    EXPECT_TRUE(Holds(report, "Cook's distance, D is saved as a new variable with name: CookRD2"));
    EXPECT_TRUE(Holds(report, "Warning: saving of influential measure is taken place only for the first dependent "
                              "variable."));
    // Four input variables plus CookRD, CookRD1 and w make seven, so the new variable is the
    // eighth.
    EXPECT_EQ(t.Program().Table.NI, 8);
    EXPECT_EQ(t.Dictionary().Cell(table::VarShortName, 8), "CookRD2");
    EXPECT_EQ(t.Dictionary().Cell(table::VarType, 8), "num=0_1;");
    EXPECT_EQ(t.Dictionary().Cell(table::VarLongName, 8), "Cooks Relative Distance influence measure (D/Dmin)");
    // Case 1 holds 0.1/0.1 = 1 and case 4 holds 0.5/0.1 = 5.
    EXPECT_EQ(t.Cases().Cell(8, 1), "1");
    EXPECT_EQ(t.Cases().Cell(8, 3), "") << "case 3 has no y and so no distance";
    EXPECT_EQ(t.Cases().Cell(8, 4), "5");
    // The Cook files are removed after they are read.
    EXPECT_FALSE(fs::exists(t.WorkFile("outlier1.txt")));
    EXPECT_FALSE(fs::exists(t.WorkFile("outlier2.txt")));
}

TEST(HierReg, NoCookVariableFromATooLargeTableOrAFailedOrCancelledRun) {
    // With 30001 cases the run still reports, but it neither lists influential cases nor adds a
    // variable. The table keeps its four variables.
    HierRegTable large(ThreeXAndY(30001));
    large.Roles({"x1", "x2", "x3"}, {"y"});
    large.Dialog.influentialCases.Checked = true;
    large.Dialog.saveInfluence.Checked = true;
    large.RecordGroup(1, 3, HierSink({.BlockSizes = {3}}), {{"outlier1.txt", CookFileOf(30001)}});
    const Lines report = large.Run();
    EXPECT_TRUE(Holds(report, "Since the total number of cases is too large (N=30001), the influential variable cannot "
                              "be created and saved."));
    EXPECT_FALSE(Holds(report, "Found influential cases (outliers), based on Cook's distance (D)"));
    EXPECT_EQ(large.Program().Table.NI, 4);

    HierRegTable failed(ThreeXAndY());
    failed.Roles({"x1", "x2", "x3"}, {"y"});
    failed.Dialog.influentialCases.Checked = true;
    failed.Dialog.saveInfluence.Checked = true;
    failed.Record("eigen.r", {{"eigen.txt", Eigenvalues(Lines(3, "1"))}});
    // The HierReg run finishes with exit code 1, which must leave the table's variable count
    // unchanged.
    failed.Record("HierReg.r", {{"oo1.txt", HierSink({.BlockSizes = {3}})}}, {ui::ProcessOutcome::Finished, 1, {}});
    failed.Run();
    EXPECT_EQ(failed.Program().Table.NI, 4);

    HierRegTable cancelled(ThreeXAndY());
    cancelled.Roles({"x1", "x2", "x3"}, {"y"});
    cancelled.Dialog.influentialCases.Checked = true;
    cancelled.Dialog.saveInfluence.Checked = true;
    cancelled.Record("eigen.r", {{"eigen.txt", Eigenvalues(Lines(3, "1"))}});
    // A cancelled run has its Cook file written, but the file is not used.
    cancelled.Record("HierReg.r", {{"oo1.txt", HierSink({.BlockSizes = {3}})}, {"outlier1.txt", CookFileOf(50)}},
                     {ui::ProcessOutcome::Cancelled, -1, {}});
    const Lines cancelledReport = cancelled.Run();
    // A cancelled run ends the report with the cancellation message and also shows it to the user.
    EXPECT_EQ(cancelledReport.back(), "The R run was cancelled.");
    EXPECT_TRUE(cancelled.Host().MessageShown("The R run was cancelled."));
    EXPECT_FALSE(Holds(cancelledReport, "Found influential cases (outliers), based on Cook's distance (D)"));
    EXPECT_EQ(cancelled.Program().Table.NI, 4);
}

TEST(HierReg, AFullTableGetsNoCookVariable) {
    std::vector<test::TestVariable> variables = ThreeXAndY();
    // The table is filled with variables up to table::MaxVariables, so no column is left for the
    // Cook variable.
    for (int k = static_cast<int>(variables.size()) + 1; k <= table::MaxVariables; ++k)
        variables.push_back({"v" + std::to_string(k), Cells({"1"}, 50)});
    HierRegTable t(variables);
    t.Roles({"x1", "x2", "x3"}, {"y"});
    t.Dialog.influentialCases.Checked = true;
    t.Dialog.saveInfluence.Checked = true;
    t.RecordGroup(1, 3, HierSink({.BlockSizes = {3}}), {{"outlier1.txt", CookFileOf(50)}});
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "Found influential cases (outliers), based on Cook's distance (D)"));
    // The full-table message is followed by an empty line. The influential cases are still listed,
    // but nothing is saved.
    EXPECT_EQ(After(report, "No more new variable can be created since the total number of variables would be over 1000.", 1),
              (Lines{""}));
    EXPECT_FALSE(Holds(report, "Cook's distance, D is saved as a new variable with name: CookRD"));
    EXPECT_EQ(t.Program().Table.NI, table::MaxVariables);
}

// 201 X variables exceed the limit of 200. The run then stops before asking R anything.
TEST(HierReg, TooManyVariablesOrNoDependentOneEndTheRunBeforeAnyGroup) {
    std::vector<test::TestVariable> many;
    Lines names;
    for (int k = 1; k <= 201; ++k) {
        many.push_back({"x" + std::to_string(k), Counting(5, k)});
        names.push_back(many.back().Name);
    }
    many.push_back({"y", Counting(5)});
    HierRegTable t(many);
    t.Roles(names, {"y"});
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "Number of selected variables: V = 201"));
    EXPECT_TRUE(Holds(report, "Since V is greater than 200, no analysis is performed."));
    EXPECT_TRUE(t.Playback->Requests.empty());

    HierRegTable none(ThreeXAndY());
    // x1 and y are both given as independent and none as dependent, so the report ends with the
    // message that no dependent variable was set.
    none.Roles({"x1", "y"}, {});
    EXPECT_EQ(none.Run().back(), "No dependent variable has been specified, regression analysis cannot be performed.");
}

}  // namespace
}  // namespace tesmora::rbridge::regression
