// The modification indices of a confirmatory factor model: their kinds, the thresholds they
// exceed, the list lavaan's file gives and the report on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/factor/CfaModIndices.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::rbridge::factor {
namespace {

using Lines = std::vector<std::string>;

// The items, the structure built from them, and a model whose item groups come from that structure
// are kept together, so each judgement receives three consistent inputs.
struct Group {
    std::vector<CfaItem> Items;
    FactorStructure Structure;
    CfaModel Model;
};

// Items a1, a2 (factor anx) and b1, b2 (dep); with `secondOrder` a second-order factor over both.
Group TwoFactorGroup(const std::string& secondOrder = "") {
    Group g;
    // Items sharing the last figure share a factor: a1 and a2 fall under anx, and b1 and b2 under
    // dep.
    g.Items = {{1, "a1", 1}, {2, "a2", 1}, {3, "b1", 2}, {4, "b2", 2}};
    g.Structure = BuildFactorStructure(g.Items);
    // An empty secondOrder name means the model has no second-order factor.
    g.Model = {{"a1", "a2", "b1", "b2"}, g.Structure.Items, {"anx", "dep"}, secondOrder, "GenFac"};
    return g;
}

Group OneFactorGroup() {
    Group g;
    // With only one factor, the cases judge a "=~" row naming that factor as within-factor.
    g.Items = {{1, "a1", 1}, {2, "a2", 1}, {3, "a3", 1}};
    g.Structure = BuildFactorStructure(g.Items);
    g.Model = {{"a1", "a2", "a3"}, g.Structure.Items, {"anx"}, "", "GenFac"};
    return g;
}

// The cases show that reaching a threshold counts as exceeding: 500 passes the between threshold
// and 600 passes the foreign one, while 399.99 and 599 fall short. In a second-order model,
// between and foreign rows never exceed, even at 9000. A row naming the second-order factor itself
// is Ignored.
TEST(CfaModIndices, EachRowIsJudgedByItsKindAndThreshold) {
    struct Case {
        const char* what;
        Group group;
        CfaModIndex row;
        ModIndexType type;
        bool exceeds;
    };
    const std::vector<Case> cases{
        {"within a factor", TwoFactorGroup(), {"a1", "~~", "a2", 450}, ModIndexType::WithinFactor, true},
        {"within, below", TwoFactorGroup(), {"a1", "~~", "a2", 399.99}, ModIndexType::WithinFactor, false},
        {"between factors", TwoFactorGroup(), {"a1", "~~", "b1", 450}, ModIndexType::BetweenFactors, false},
        {"between, at its threshold", TwoFactorGroup(), {"a1", "~~", "b1", 500}, ModIndexType::BetweenFactors, true},
        {"a foreign factor", TwoFactorGroup(), {"dep", "=~", "a1", 599}, ModIndexType::ForeignFactor, false},
        {"a foreign factor, above", TwoFactorGroup(), {"dep", "=~", "a1", 600}, ModIndexType::ForeignFactor, true},
        {"one factor", OneFactorGroup(), {"anx", "=~", "a1", 450}, ModIndexType::WithinFactor, true},
        {"second order, within", TwoFactorGroup("G2"), {"a1", "~~", "a2", 450}, ModIndexType::WithinFactor, true},
        {"second order, between", TwoFactorGroup("G2"), {"a1", "~~", "b1", 9000}, ModIndexType::BetweenFactors, false},
        {"second order, foreign", TwoFactorGroup("G2"), {"dep", "=~", "a1", 9000}, ModIndexType::ForeignFactor, false},
        {"of the second-order factor", TwoFactorGroup("G2"), {"G2", "=~", "a1", 9000}, ModIndexType::Ignored, false},
    };
    const CfaSettings settings;  // thresholds 400, 500, 600
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JudgedModIndices judged = JudgeModIndices({c.row}, c.group.Items, c.group.Structure, c.group.Model, settings);
        // Without this guard, indexing Rows[0] on a wrong-sized result would be undefined. The
        // loop moves on to the next case instead.
        if (judged.Rows.size() != 1U) {
            ADD_FAILURE() << "expected judged.Rows.size() == 1U, got " << ::testing::PrintToString(judged.Rows.size());
            continue;
        }
        EXPECT_EQ(judged.Rows[0].Type, c.type);
        EXPECT_EQ(judged.Rows[0].Exceeds, c.exceeds);
        // Total counts only the rows that exceed, so each single-row case gives 0 or 1.
        EXPECT_EQ(judged.Total(), c.exceeds ? 1 : 0);
    }
}

// The index rows are judged with the default settings and reported for conditional group k. The
// later tests show that group 2 changes the closing lines.
Lines ModIndexReport(const Group& g, const std::vector<CfaModIndex>& list, int k = 1, bool english = true) {
    test::RRunProgram p(english);
    const CfaSettings settings;
    WriteModIndexReport(*p.f.program, JudgeModIndices(list, g.Items, g.Structure, g.Model, settings), g.Model, settings, k);
    return p.Report();
}

TEST(CfaModIndices, TheReportListsTheRowsWithTheirKinds) {
    // An exceeding row is marked "+" after its value and the others get a space. 7.126 prints as
    // 7.13.
    const std::vector<CfaModIndex> list{{"a1", "~~", "a2", 450}, {"a1", "~~", "b1", 450}, {"dep", "=~", "a1", 7.126}};
    EXPECT_EQ(ModIndexReport(TwoFactorGroup(), list),
              (Lines{"Specified modification thresholds", "  - within factor modification threshold: 400.00",
                     "  - between factor modification threshold: 500.00",
                     "  - modification threshold for variables (items) and foreign factors: 600.00",
                     "If the modification index of a within or between factor residual covariance exceeds its threshold,",
                     "the covariance is suggested to be built in the factor model.",
                     "The same is true for modification indices of covariances between variables and foreign factors.",
                     "The modification indices of covariances (max. 50) are as follows.",
                     "Index\tVar_1\tVar_2\tMod.ind.\tType of covariance",
                     "1\ta1\ta2\t450.00+\titems within the same factor",
                     "2\ta1\tb1\t450.00 \titems of different factors",
                     "3\tdep\ta1\t7.13 \trelationship with a foreign factor",
                     "There is one modification index exceeding the specified threshold (designated with + sign).",
                     "We build it in the factor model and run a new CFA with the help of R."}));
    // In a second-order model only the within-factor kind is named, so the between and foreign
    // rows end in an empty type cell. For group 2 the report closes with the line about reusing
    // the first group's covariances.
    const Lines hu = ModIndexReport(TwoFactorGroup("G2"), list, 2, false);
    EXPECT_EQ(Lines(hu.end() - 6, hu.end()),
              (Lines{"Index\tVáltozó1\tVáltozó2\tMod.ind.\tKovariancia típusa", "1\ta1\ta2\t450.00+\titemek egyazon faktorban",
                     "2\ta1\tb1\t450.00 \t", "3\tdep\ta1\t7.13 \t",
                     "1 modifikációs index (+ jellel megjelölve) haladja meg a megadott küszöböt.",
                     "Minden feltételes csoport esetén az első csoportban kiválasztott kovarianciákat építjük be a "
                     "faktormodellbe."}))
        << "a second-order model names only the kind it counts; the count line and the later group's line follow";
    // With more than one row exceeding, the closing line speaks of building them all into the
    // model.
    EXPECT_EQ(ModIndexReport(TwoFactorGroup(), {{"a1", "~~", "a2", 450}, {"b1", "~~", "b2", 420}}, 1, false).back(),
              "Ezeket a faktormodellbe beépítve egy új CFA elemzést végzünk R segítségével.");
}

// The improved model takes the exceeding rows in list order: a foreign factor's as a loading, the
// others as covariances; a name the model does not have never goes into a script.
TEST(CfaModIndices, TheExceedingRowsBecomeTheImprovedModelsPaths) {
    const Group g = TwoFactorGroup();
    // With every threshold at 5, the a1 ~~ a2 row at 4 stays out. The row whose right name is not
    // in the model is dropped even at 9, which leaves three paths in list order.
    const CfaSettings settings{.WithinThreshold = 5, .BetweenThreshold = 5, .ForeignThreshold = 5};
    const std::vector<CfaModIndex> list{{"dep", "=~", "a1", 30},   {"a1", "~~", "b1", 20}, {"a1", "~~", "a2", 4},
                                        {"a1", "~~", "x\"); q", 9}, {"b1", "~~", "b2", 8}};
    const std::vector<CfaAddedPath> paths = AddedPaths(JudgeModIndices(list, g.Items, g.Structure, g.Model, settings), g.Model);
    ASSERT_EQ(paths.size(), 3U);
    const auto text = [](const CfaAddedPath& p) { return p.Left + " " + p.Operator + " " + p.Right; };
    EXPECT_EQ(text(paths[0]), "dep =~ a1");
    EXPECT_EQ(text(paths[1]), "a1 ~~ b1");
    EXPECT_EQ(text(paths[2]), "b1 ~~ b2");
}

TEST(CfaModIndices, OneFactorNoRowsAndNoneExceeding) {
    const Lines one = ModIndexReport(OneFactorGroup(), {{"a1", "~~", "a2", 450}, {"a1", "~~", "a3", 12}});
    // A one-factor model's table has no type column. The count line comes just before the report's
    // final line, so the last line is left out of the comparison.
    EXPECT_EQ(Lines(one.end() - 5, one.end() - 1),
              (Lines{"Index\tVar_1\tVar_2\tMod.ind.", "1\ta1\ta2\t450.00+", "2\ta1\ta3\t12.00 ",
                     "There is one modification index exceeding the specified threshold (designated with + sign)."}));
    // An empty list produces only the sentence that no index was found.
    EXPECT_EQ(ModIndexReport(OneFactorGroup(), {}).back(), "In the specified model no modification index was found.");
    // 45 is below 400 and 40 is below 500, so nothing exceeds. The "no covariance is built"
    // sentence comes before the table, and the table's last row ends the report.
    const Lines none = ModIndexReport(TwoFactorGroup(), {{"a1", "~~", "a2", 45}, {"a1", "~~", "b1", 40}});
    EXPECT_TRUE(test::Has(none, "Since no modification index exceeds its threshold, no covariance is built in the "
                                "factor model."));
    EXPECT_EQ(none.back(), "2\ta1\tb1\t40.00 \titems of different factors");
    // The same run for group 2 leaves that sentence out.
    EXPECT_FALSE(test::HasStart(ModIndexReport(TwoFactorGroup(), {{"a1", "~~", "a2", 45}}, 2), "Since no modification index"))
        << "said of the first group only";
}

// lavaan's file holds at most 50 rows as the scripts ask; a longer one is cut, an empty one has
// no rows, and without the file the indices are missing.
TEST(CfaModIndices, TheListHoldsAtMostFiftyRows) {
    test::RRunProgram p;
    const std::filesystem::path folder = p.WorkFolder();
    std::filesystem::create_directories(folder);
    // The results file only needs a converged status here, since the test looks at the
    // modification index file.
    ASSERT_TRUE(io::WriteTextFile(folder / "cfares1.txt", {"status\tconverged\t1"}));
    Lines mi{"lhs\top\trhs\tmi\tepc\tsepc.all"};
    // Sixty rows are written from a60 down to a1, with values 460 down to 401.
    for (int m = 60; m >= 1; --m) mi.push_back("a" + std::to_string(m) + "\t~~\ta2\t" + std::to_string(400 + m) + "\t0.1\t0.1");
    ASSERT_TRUE(io::WriteTextFile(folder / "cfami1.txt", mi));
    const std::optional<LavaanResults> results = ReadLavaanResults(folder / "cfares1.txt", folder / "cfami1.txt");
    ASSERT_TRUE(results && results->ModIndices);
    // The first 50 rows are kept in file order, a60 to a11, so the last one kept has the value 401
    // + 10 = 411.
    ASSERT_EQ(results->ModIndices->size(), 50U);
    EXPECT_EQ(results->ModIndices->front().Left, "a60");
    EXPECT_EQ(results->ModIndices->back().Value, 411);

    ASSERT_TRUE(io::WriteTextFile(folder / "cfami1.txt", {mi.front()}));
    // A file with only its header gives an empty list, while a missing file leaves ModIndices
    // unset even though the results are still read.
    EXPECT_TRUE(ReadLavaanResults(folder / "cfares1.txt", folder / "cfami1.txt")->ModIndices->empty());
    EXPECT_FALSE(ReadLavaanResults(folder / "cfares1.txt", folder / "none.txt")->ModIndices);
}

}  // namespace
}  // namespace tesmora::rbridge::factor
