/*
 * Tests the two-way mixed ANOVA, a grouping factor between cases crossed with a trial factor over
 * repeated columns, at two levels. The first part calls the statistics directly: Analyse feeds
 * each case's row of trial values into MixedSums, computes the ANOVA, then makes a second pass
 * into LevelCrossProducts whose covariance yields the Geisser-Greenhouse and Huynh-Feldt epsilons,
 * and the results are compared with R. The second part runs whole analyses through MixedTable,
 * which writes each variable's role cell, fills the dialog's selection tables, sets report paths
 * and calls RunMixedAnova. It then checks report lines, refusals, conditional groups and golden
 * text and HTML reports in both languages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/MixedAnova.hpp"
#include "comparisons/MixedAnovaReport.hpp"
#include "comparisons/MixedAnovaRun.hpp"
#include "comparisons/RoleMoves.hpp"
#include "io/FileIo.hpp"
#include "run/ReportFrame.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "support/GoldenReport.hpp"
#include "support/ReportLines.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using test::CountOf;
using test::Has;
using test::Lines;
using Column = std::vector<double>;

// The report body is read from after this title, in the language the table was built with.
constexpr const char* kMixedTitle = "Repeated measures ANOVA with a grouping factor";
constexpr const char* kMixedTitleHu = "Kétszempontos vegyes varianciaanalízis";

// A design: the group of each case and its values, a column per trial level.
struct Design {
    // The group code of each case, 1-based, one entry per case.
    std::vector<int> Groups;
    // One column per trial level; every column holds one value per case, in the order of Groups.
    std::vector<Column> Levels;
};

// The two designs of tests/oracles/mixed_anova.R.
Design EqualSizes() {
    // 18 cases, six in each of three groups, over four trial levels.
    return {{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3},
            {{10.7, 12.9, 12.6, 10.6, 13.5, 12.3, 13.7, 11.9, 11.1, 12.8, 10.2, 14.0, 12.3, 10.9, 14.5, 12.9, 13.1, 16.9},
             {13.8, 13.6, 12.5, 11.4, 9.2, 12.1, 12.3, 13.4, 13.4, 13.8, 13.4, 11.7, 14.5, 13.4, 15.8, 17.6, 15.9, 12.5},
             {4.5, 14.1, 13.7, 9.8, 13.5, 13.4, 13.7, 13.1, 13.9, 13.5, 17.3, 14.2, 16.1, 14.9, 16.5, 13.3, 16.9, 18.9},
             {13.8, 14.6, 13.0, 16.6, 16.3, 15.3, 18.1, 16.0, 14.3, 17.8, 16.3, 12.6, 13.7, 14.4, 18.9, 13.1, 16.5, 14.4}}};
}

Design UnequalSizes() {
    // 15 cases in groups of 4, 6 and 5 over four levels, so the trial sum of squares differs
    // between weighted and unweighted means.
    return {{1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3},
            {{11.7, 11.1, 11.6, 9.1, 10.9, 13.2, 12.6, 12.8, 11.7, 13.6, 10.5, 11.5, 14.5, 15.9, 9.8},
             {14.1, 12.6, 12.8, 12.1, 10.8, 12.0, 14.5, 13.2, 13.9, 15.3, 12.0, 16.7, 17.0, 14.8, 20.2},
             {14.6, 13.6, 12.3, 11.8, 13.4, 13.3, 14.9, 13.2, 18.4, 15.3, 16.0, 14.4, 12.9, 10.4, 12.6},
             {12.4, 11.5, 14.6, 16.2, 15.3, 14.2, 14.2, 15.7, 16.4, 14.6, 15.1, 15.8, 14.3, 11.3, 16.1}}};
}

// Both passes over the cases of the design, as the run makes them.
MixedAnova Analyse(const Design& design, int groups = 3) {
    // Rebuilds the run's two passes: sums first, then cross products that need the finished ANOVA,
    // then the epsilons; this order is required because LevelCrossProducts is built from the
    // computed anova.
    const auto levels = design.Levels.size();
    // Gathers one case's values across all levels, T1 first.
    const auto row = [&](std::size_t c) {
        Column values;
        for (const Column& level : design.Levels) values.push_back(level[c]);
        return values;
    };
    // groups gives the size of the coding, which may exceed the groups that hold cases, as in the
    // tests that drop groups.
    MixedSums sums(static_cast<int>(levels), groups);
    for (std::size_t c = 0; c < design.Groups.size(); ++c) sums.AccumulateMixedCase(design.Groups[c], row(c));
    MixedAnova anova = ComputeMixedAnova(sums);
    LevelCrossProducts cross(anova);
    for (std::size_t c = 0; c < design.Groups.size(); ++c) cross.Add(design.Groups[c], row(c));
    // The robust tests are added last, once the covariance of the second pass and the case count
    // of the first are both known.
    anova.AddRobustTests(EpsilonCorrections(cross.Covariance(), anova.Levels, anova.Cases));
    return anova;
}

// The expected figures of one ANOVA row; an error row sets F to -1 and leaves the remaining fields
// at zero.
struct Term {
    double Ss;
    int Df;
    double F, P, Omega2, Eta2;
};

void ExpectTerm(const MixedAnovaTerm& got, const Term& want, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(got.Ss, want.Ss, 1e-7);
    EXPECT_EQ(got.Df, want.Df);
    // The mean square is checked against the expected Ss / Df, so each row needs only its sum and
    // degrees of freedom.
    EXPECT_NEAR(got.Ms, want.Ss / want.Df, 1e-7);
    // Error rows have no F, p or effect sizes, so only Ss, Df and Ms are compared for them.
    if (want.F < 0) return;  // an error term
    EXPECT_NEAR(got.F, want.F, 1e-5);
    EXPECT_NEAR(got.P, want.P, 2e-6);
    EXPECT_NEAR(got.Omega2, want.Omega2, 1e-8);
    EXPECT_NEAR(got.Eta2, want.Eta2, 1e-8);
}

// One design with its expected rows, epsilons, the p values adjusted by each epsilon, and the
// Welch test on the case means.
struct MixedExpected {
    const char* Name;
    Design Data;
    Term Between, Error1, Trial, Interaction, Error2;
    double Gg, Hf;
    double TrialGgP, InteractionGgP, TrialHfP, InteractionHfP;
    double WelchF, WelchDf2, WelchP;
};

TEST(MixedAnova, AgreesWithR) {
    const MixedExpected cases[] = {
        // summary(aov(y ~ g * trial + Error(id/trial), long)) with equal sizes: every row as aov has it.
        // omega2 and eta2_partial: the formulas on those sums in tests/oracles/mixed_anova.R.
        // GG: stats:::sphericity(SSD(lm(Y ~ g)), X = ~1)$GG.eps; HF: (N (V-1) GG - 2) / ((V-1)(N - 1 - (V-1) GG))
        //   (R's HF.eps, with N - G, is 0.9832428457).
        // Adjusted p: pf(F, (V-1) e, dfE2 e, lower.tail = FALSE), pf(F, dfGT e, dfE2 e, lower.tail = FALSE).
        // Welch: oneway.test(rowMeans(Y) ~ g, var.equal = FALSE).
        {"equal sizes", EqualSizes(),
         {61.05083333, 2, 7.72741, 0.0049347, 0.4277506656, 0.5074671322},
         {59.25416667, 15, -1, 0, 0, 0},
         {71.19277778, 3, 6.24964, 0.0012226, 0.1958965250, 0.2941056992},
         {37.82472222, 6, 1.66022, 0.1529997, 0.0553204488, 0.1812420971},
         {170.8725, 45, -1, 0, 0, 0},
         0.8134844423, 0.9599236576,
         0.002791888804, 0.1701707081, 0.001458917943, 0.1565114607,
         5.5809666508, 9.1763191157, 0.02594926234},
        // Unequal sizes: groups, error 1, g:trial and error 2 rows as aov's; the trial row from the
        // unweighted means with the harmonic group size (tests/oracles/mixed_anova.R), not aov's
        // weighted 54.2085. HF is capped at 1 (R's HF.eps: 1.1262009239).
        {"unequal sizes", UnequalSizes(),
         {21.831125, 2, 4.42176, 0.036413, 0.3132975591, 0.4242815636},
         {29.62320833, 12, -1, 0, 0, 0},
         {54.3328231982, 3, 4.8369905528, 0.006261484534, 0.1948307268, 0.2872835580},
         {29.66570833, 6, 1.3204978363, 0.2733394155, 0.0366325621, 0.1803836113},
         {134.79329167, 36, -1, 0, 0, 0},
         0.8658295186, 1.0,
         0.009372817272, 0.2804269724, 0.006261484534, 0.2733394155,
         7.2480019741, 7.9336402048, 0.01620228298},
    };
    // Each design is analysed with the default of three groups.
    for (const MixedExpected& want : cases) {
        SCOPED_TRACE(want.Name);
        const MixedAnova a = Analyse(want.Data);
        ExpectTerm(a.Between, want.Between, "groups");
        ExpectTerm(a.Error1, want.Error1, "error 1");
        ExpectTerm(a.Trial, want.Trial, "trial");
        ExpectTerm(a.Interaction, want.Interaction, "interaction");
        ExpectTerm(a.Error2, want.Error2, "error 2");
        EXPECT_NEAR(a.Epsilon.GeisserGreenhouse, want.Gg, 1e-9);
        EXPECT_NEAR(a.Epsilon.HuynhFeldt, want.Hf, 1e-9);
        EXPECT_NEAR(a.TrialGeisserGreenhouse.P, want.TrialGgP, 2e-6);
        EXPECT_NEAR(a.InteractionGeisserGreenhouse.P, want.InteractionGgP, 2e-6);
        EXPECT_NEAR(a.TrialHuynhFeldt.P, want.TrialHfP, 2e-6);
        EXPECT_NEAR(a.InteractionHuynhFeldt.P, want.InteractionHfP, 2e-6);
        EXPECT_TRUE(a.Welch.Defined);
        // Welch's numerator degrees of freedom are groups minus one, 2 for three groups.
        EXPECT_EQ(a.Welch.Df1, 2);
        EXPECT_NEAR(a.Welch.F, want.WelchF, 1e-8);
        EXPECT_NEAR(a.Welch.Df2, want.WelchDf2, 1e-8);
        EXPECT_NEAR(a.Welch.P, want.WelchP, 2e-6);
    }
}

// With 18 cases at every level, the unweighted trial sum equals Σ 18 × (level mean - grand mean)²,
// the grand mean being the plain average of the four level means.
TEST(MixedAnova, EqualSizesMakeTheUnweightedTrialSumTheWeightedOne) {
    const MixedAnova a = Analyse(EqualSizes());
    double weighted = 0.0, grand = 0.0;
    for (const double m : a.LevelMeans) grand += m / 4;
    for (const double m : a.LevelMeans) weighted += 18 * (m - grand) * (m - grand);
    EXPECT_NEAR(a.Trial.Ss, weighted, 1e-9);
}

// A third group that is empty, or that holds a single case far away at 99, must change none of the
// figures of the two-group analysis.
TEST(MixedAnova, GroupsOfFewerThanTwoCasesTakeNoPart) {
    // Groups 1 and 2 of the unequal design alone, against the same cases with a third group that is
    // empty or holds one case.
    Design two = UnequalSizes();
    // Keeping the first ten cases leaves group 1 with four cases and group 2 with six.
    two.Groups.resize(10);
    for (Column& level : two.Levels) level.resize(10);
    Design single = two;
    single.Groups.push_back(3);
    for (Column& level : single.Levels) level.push_back(99.0);
    const MixedAnova reference = Analyse(two, 2);
    for (const auto& [name, design] : {std::pair{"empty third group", two}, std::pair{"third group of one", single}}) {
        SCOPED_TRACE(name);
        const MixedAnova a = Analyse(design, 3);
        // Groups still reports the coding's three groups, while UsedCount and Cases show the
        // one-case group left out.
        EXPECT_EQ(a.Groups, 3);
        EXPECT_EQ(a.UsedCount(), 2);
        EXPECT_EQ(a.Cases, 10);
        for (const auto& [got, want] : {std::pair{a.Between, reference.Between}, std::pair{a.Error1, reference.Error1},
                                        std::pair{a.Trial, reference.Trial},
                                        std::pair{a.Interaction, reference.Interaction},
                                        std::pair{a.Error2, reference.Error2}}) {
            EXPECT_NEAR(got.Ss, want.Ss, 1e-9);
            EXPECT_EQ(got.Df, want.Df);
            EXPECT_NEAR(got.F, want.F, 1e-9);
        }
        EXPECT_NEAR(a.Epsilon.GeisserGreenhouse, reference.Epsilon.GeisserGreenhouse, 1e-12);
        EXPECT_NEAR(a.Welch.F, reference.Welch.F, 1e-9);
    }
}

// Every value 5.5: all sums are zero, so effects print as F 0 with p 1, Welch has no within-group
// variance and is undefined, and the epsilons fall back to 1.
TEST(MixedAnova, IdenticalValuesGiveNullEffectsAndUnitEpsilons) {
    Design same{{1, 1, 1, 2, 2, 2}, {Column(6, 5.5), Column(6, 5.5), Column(6, 5.5)}};
    const MixedAnova a = Analyse(same, 2);
    for (const MixedAnovaTerm* t : {&a.Between, &a.Trial, &a.Interaction}) {
        EXPECT_EQ(t->F, 0.0);
        EXPECT_EQ(t->Omega2, 0.0);
        EXPECT_EQ(t->Eta2, 0.0);
        EXPECT_EQ(t->P, 1.0);
    }
    EXPECT_FALSE(a.Welch.Defined);
    EXPECT_EQ(a.Epsilon.GeisserGreenhouse, 1.0);
    EXPECT_EQ(a.Epsilon.HuynhFeldt, 1.0);
}

// A shift of 10^9 leaves every deviation the same; sums within 1e-5 show the accumulation does not
// lose the small digits to the large offset.
TEST(MixedAnova, LargeValuesKeepTheirDigits) {
    // The unequal design moved by 10^9: every sum of squares stays.
    Design far = UnequalSizes();
    for (Column& level : far.Levels) {
        for (double& x : level) x += 1e9;
    }
    const MixedAnova a = Analyse(far), b = Analyse(UnequalSizes());
    EXPECT_NEAR(a.Between.Ss, b.Between.Ss, 1e-5);
    EXPECT_NEAR(a.Error2.Ss, b.Error2.Ss, 1e-5);
    EXPECT_NEAR(a.Trial.Ss, b.Trial.Ss, 1e-5);
    EXPECT_NEAR(a.Epsilon.GeisserGreenhouse, b.Epsilon.GeisserGreenhouse, 1e-6);
    // The level means, unlike the sums, move by exactly the shift.
    EXPECT_NEAR(a.LevelMeans[0], b.LevelMeans[0] + 1e9, 1e-5);
}

// EpsilonCorrections takes the V × V covariance as a flat list of V² entries, then V and the case
// count.
TEST(MixedAnova, EpsilonsOfSmallAndSingularMatrices) {
    // V = 2: a 2 x 2 covariance matrix always gives GG = 1 (stats:::sphericity on two trials: GG.eps 1).
    EXPECT_DOUBLE_EQ(EpsilonCorrections({4.0, 1.0, 1.0, 9.0}, 2, 10).GeisserGreenhouse, 1.0);
    // A matrix of equal entries has no spread between trials: its denominator vanishes.
    const Epsilons flat = EpsilonCorrections(std::vector<double>(9, 2.0), 3, 12);
    // The equal-entry matrix leaves the epsilon's denominator at zero; both epsilons then fall
    // back to 1.
    EXPECT_EQ(flat.GeisserGreenhouse, 1.0);
    EXPECT_EQ(flat.HuynhFeldt, 1.0);
    // Compound symmetry is spherical: GG = 1, HF capped at 1.
    const Epsilons cs = EpsilonCorrections({3, 1, 1, 1, 3, 1, 1, 1, 3}, 3, 12);
    EXPECT_NEAR(cs.GeisserGreenhouse, 1.0, 1e-12);
    EXPECT_EQ(cs.HuynhFeldt, 1.0);
}

// The trial comparisons' degrees of freedom are Error2.Df × Huynh-Feldt epsilon rounded half to
// even: 12.5 gives 12, 13.5 gives 14, 43.197 gives 43.
TEST(MixedAnova, TrialComparisonDfRoundsHalvesToEven) {
    const struct {
        int Df;
        double Epsilon;
        int Want;
    } cases[] = {{25, 0.5, 12}, {27, 0.5, 14}, {45, 0.9599236576, 43}, {36, 1.0, 36}};
    for (const auto& c : cases) {
        MixedAnova a;
        a.Error2.Df = c.Df;
        a.Epsilon.HuynhFeldt = c.Epsilon;
        EXPECT_EQ(a.TrialComparisonDf(), c.Want) << c.Df << " x " << c.Epsilon;
    }
}

TEST(MixedAnova, MeanSquareDecimalsBySize) {
    const std::pair<double, int> cases[] = {{-5.0, 6}, {0.0009, 6}, {0.001, 5}, {0.0099, 5}, {0.01, 4}, {0.1, 3}, {250.0, 3}};
    for (const auto& [x, decimals] : cases) EXPECT_EQ(MeanSquareDecimals(x), decimals) << x;
}

// Only the default text "Trial" is replaced by the language's own trial factor name; any other
// text, Hungarian included, is kept as typed, and TrialRowLabel shortens only the two default
// names.
TEST(MixedAnova, TrialFactorNames) {
    EXPECT_EQ(TrialFactorNameOf("Trial", true), "Trial factor");
    EXPECT_EQ(TrialFactorNameOf("Trial", false), "Ismétléses szempont");
    EXPECT_EQ(TrialFactorNameOf("Ismétlés", true), "Ismétlés");
    EXPECT_EQ(TrialFactorNameOf("Time points", false), "Time points");
    EXPECT_EQ(TrialRowLabel("Trial factor"), "Trial");
    EXPECT_EQ(TrialRowLabel("Ismétléses szempont"), "Ismétlés");
    EXPECT_EQ(TrialRowLabel("Time"), "Time");
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

// A table of a design for whole runs: the trial levels T1..TV, the grouping variable GROUPING
// (codes 1..3 labelled "first", "second", "third") and, when given, a conditional grouping variable.
struct MixedTable : test::TestTable {
    // A table for whole mixed-ANOVA runs: the constructor copies the program's stattab directory
    // into the test's ProgDir, overwriting any copy, before resetting the dialogs and selecting
    // the mixed analysis.
    MixedTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<ComparisonDialog>()) {
        std::filesystem::copy(
            std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = TwoWayMixedCode;
        Dialog.FormActivate();
    }
    // roles: column 7 of each variable, in variable order.
    Lines Run(const Lines& roles) {
        // Roles are written straight into each variable's role cell, variable k + 1 for roles[k],
        // so a role list must follow the variable order of DesignVariables.
        for (std::size_t k = 0; k < roles.size(); ++k) Vars().SetCell(table::VarRole, static_cast<int>(k) + 1, roles[k]);
        // The dialog's selection tables are filled from those role cells, since the run reads the
        // selection rather than the table.
        Dialog.selection.FillSelectionTables(LevelWords);
        run::SetRunReportPaths(Program());
        f.Data().MarkUnchanged();
        // RunMixedAnova is called directly instead of through the run button; the dialog path is
        // tested separately at the end.
        RunMixedAnova(Program());
        EXPECT_TRUE(f.Data().Unchanged());
        return ReportBody(Frame().UiEnglish ? kMixedTitle : kMixedTitleHu);
    }
    ComparisonDialog& Dialog;
};

// Turns a value into the shortest cell text: std::to_string gives six decimals, so 10.7 becomes
// 10.700000 and then 10.7, while 4.0 loses its zeros and then its point to become 4.
std::string Text(double x) {
    std::string text = std::to_string(x);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Trial columns T1 to TV come first and the grouping variable last, the order that Roles assumes.
std::vector<test::TestVariable> DesignVariables(const Design& design, std::string groupingName = "GROUPING",
                                                std::string labels = "1=first;/2=second;/3=third;/",
                                                std::string kind = "codes") {
    std::vector<test::TestVariable> variables;
    for (std::size_t i = 0; i < design.Levels.size(); ++i) {
        test::TestVariable level{"T" + std::to_string(i + 1), {}};
        for (const double x : design.Levels[i]) level.Cells.push_back(Text(x));
        variables.push_back(level);
    }
    // labels and kind set how group codes are named; kind "none" with no labels makes the report
    // list observed values instead of group names.
    test::TestVariable grouping{groupingName, {}, labels, kind};
    for (const int g : design.Groups) grouping.Cells.push_back(std::to_string(g));
    variables.push_back(grouping);
    return variables;
}

// "X" marks each trial level; the rest, by default a single "G", covers the variables after them.
Lines Roles(std::size_t levels, const Lines& more = {"G"}) {
    Lines roles(levels, "X");
    roles.insert(roles.end(), more.begin(), more.end());
    return roles;
}

// `levels` trials of cases in the given groups, with spread everywhere.
Design Generated(int levels, const std::vector<int>& groups) {
    Design design{groups, {}};
    for (int i = 0; i < levels; ++i) {
        Column level;
        for (std::size_t c = 0; c < groups.size(); ++c) level.push_back(static_cast<double>((c * 7 + i * 3 + groups[c] * c) % 11) + 0.5 * i);
        design.Levels.push_back(level);
    }
    return design;
}

// Level columns are printed eight per block; only the first table's last block carries AVERAGE, so
// 9 levels give blocks 1 to 8 and 9 in each of the two tables.
TEST(MixedAnovaRun, WritesCellTablesInBlocksOfEightLevels) {
    struct Case {
        int Levels;
        Lines Headings;  // the second lines of the blocks, in order
    };
    const auto names = [](int from, int to) {
        std::string text;
        for (int i = from; i <= to; ++i) text += "\tT" + std::to_string(i);
        return text;
    };
    const std::string group = "group" + std::string(14, ' ') + "\tSize";
    const Case cases[] = {
        {8, {group + names(1, 8) + "\tAVERAGE", group + names(1, 8)}},
        {9, {group + names(1, 8), group + names(9, 9) + "\tAVERAGE", group + names(1, 8), group + names(9, 9)}},
        {16, {group + names(1, 8), group + names(9, 16) + "\tAVERAGE", group + names(1, 8), group + names(9, 16)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Levels);
        MixedTable t(DesignVariables(Generated(c.Levels, {1, 1, 1, 2, 2, 2})));
        const Lines report = t.Run(Roles(static_cast<std::size_t>(c.Levels)));
        Lines headings;
        for (const std::string& line : report) {
            // A heading is recognised by its leading "group ", which the group-name column header
            // starts with.
            if (line.rfind("group ", 0) == 0) headings.push_back(line);
        }
        EXPECT_EQ(headings, c.Headings);
        // One AVERAGE row per block of the first table, half of all the headings collected.
        EXPECT_EQ(CountOf(report, "AVERAGE:       \t\t"), c.Headings.size() / 2);
    }
}

TEST(MixedAnovaRun, LabelsTheTablesByTheGroupingVariableAndTheTrialFactor) {
    // Two groups of three cases and two trials: N' - Gu = 4 cases within groups, 4 x 1 for error 2.
    const Design design{{1, 1, 1, 2, 2, 2}, {{1, 2, 3, 4, 5, 6}, {2, 4, 3, 6, 5, 9}}};
    struct Case {
        const char* Name;
        std::string GroupingName, Labels, Kind, TrialField;
        bool English;
        Lines Wanted;
    };
    // summary(aov(y ~ g * trial + Error(id/trial), long)) on this design: g 33.333 (F 11.76471,
    // p 0.026536), residuals 2.8333 (df 4); trial 5.3333 (F 6.4, p 0.064677), g:trial 0.33333 (F 0.4,
    // p 0.561438), residuals 0.83333 (df 4). Omega2 and eta2_partial by the formulas of
    // tests/oracles/mixed_anova.R: 30.5 / 47.5, 33.333 / 44.667; 4.5 / 22.833, 5.333 / 8.667; below 0, 0.333 / 3.667.
    const Case cases[] = {
        {"codes, Trial in English", "GROUPING", "1=first;/2=second;/", "codes", "Trial", true,
         {"Grouping        \t\tRepeated measures (Trial factor)",
          "group              \tSize\tT1\tT2\tAVERAGE",
          "first              \t3\t2.000\t3.000\t2.500",
          "second            \t3\t5.000\t6.667\t5.833",
          "AVERAGE:       \t\t3.500\t4.833",
          "first              \t3\t1.000\t1.000",
          "Grouping              \t1\t33.333       \t11.765\t0.027*\t 0.642\t 0.746",
          "Error term 1      \t4\t2.833",
          "Trial                    \t1\t5.333           \t6.400\t0.065+\t 0.197\t 0.615",
          "Group x Trial       \t1\t0.333           \t0.400\t0.561\t 0.000\t 0.091",
          "Error term 2      \t4\t0.833",
          " - Geisser-Greenhouse test of Grouping x Trial interaction effect: F(1.00; 4.00) = 0.400  (p = 0.5614)"}},
        {"observed values, Hungarian", "GR", "", "none", "Ismétlés", false,
         {"GR                    \tFüggő változók (Ismétlés)",
          "érték\tn\tT1\tT2\tÁTLAG",
          "1\t3\t2.000\t3.000\t2.500",
          "ÁTLAG:\t\t3.500\t4.833",
          "GR                          \t1\t33.333       \t11.765\t0.027*\t 0.642\t 0.746",
          "Hibatag-1          \t4\t2.833",
          "Ismétlés              \t1\t5.333           \t6.400\t0.065+\t 0.197\t 0.615",
          "GR x Ismét          \t1\t0.333           \t0.400\t0.561\t 0.000\t 0.091",
          "   GR x Ismétlés interakció tesztelése:",
          " - Ismétléses faktor (Ismétlés) Huynh-Feldt-féle tesztelése: F(1.0; 4.0) = 6.400  (p = 0.0647)+"}},
        {"a name of five letters, Trial in Hungarian", "GROUP", "1=first;/2=second;/", "codes", "Trial", false,
         {"GROUP              \t\tFüggő változók (Ismétléses szempont)",
          "csoport              \tn\tT1\tT2\tÁTLAG",
          "ÁTLAG:       \t\t3.500\t4.833",
          "Group                    \t1\t33.333       \t11.765\t0.027*\t 0.642\t 0.746",
          "Ismétlés              \t1\t5.333           \t6.400\t0.065+\t 0.197\t 0.615",
          "GROUP x Ismét       \t1\t0.333           \t0.400\t0.561\t 0.000\t 0.091",
          " - Welch-próba a GROUP csoporthatás tesztelésére: F(1; 3.3) = 11.765  (p = 0.0363)*",
          " - Ismétléses faktor (Ismétléses szempont) Geisser-Greenhouse-féle tesztelése: F(1.0; 4.0) = 6.400  (p = 0.0647)+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The grouping variable's name, labels and kind change the table headers and row labels,
        // while the figures stay those of the aov summary.
        MixedTable t(DesignVariables(design, c.GroupingName, c.Labels, c.Kind), c.English);
        // The field text passes through TrialFactorNameOf: "Trial" shows as Trial factor or
        // Ismétléses szempont, while "Ismétlés" is kept as typed.
        t.Dialog.trialFactorName.Text = c.TrialField;
        const Lines report = t.Run(Roles(2));
        // oneway.test(rowMeans(Y) ~ g, var.equal = FALSE): F = 11.765, denom df = 3.2748, p = 0.03629.
        for (const std::string& line : c.Wanted) EXPECT_TRUE(Has(report, line)) << line;
    }
}

// Each case must produce exactly the listed report body, so a refusal prints no more than its
// message.
TEST(MixedAnovaRun, RefusesWhatItCannotAnalyse) {
    // Each generated design has two groups of two cases, with 2, 1 or 101 trial levels.
    const Design two = Generated(2, {1, 1, 2, 2});
    const Design one = Generated(1, {1, 1, 2, 2});
    const Design many = Generated(101, {1, 1, 2, 2});
    struct Case {
        const char* Name;
        Design Data;
        Lines Roles;
        std::string Labels;
        bool English;
        Lines Report;
    };
    const Case cases[] = {
        {"one dependent variable", one, {"X", "G"}, "1=first;/2=second;/", true,
         {"Number of dependent variables is less than 2.", "No analysis can be performed."}},
        {"one dependent variable, in Hungarian", one, {"X", "G"}, "1=first;/2=second;/", false,
         {"Nincs függő változó kiválasztva.", "Emiatt a program nem tud elemzést végezni."}},
        {"101 dependent variables", many, Roles(101), "1=first;/2=second;/", true,
         {"Number of selected variables: V = 101", "Since V is greater than 100, no analysis is performed."}},
        {"no grouping variable", two, {"X", "X", ""}, "1=first;/2=second;/", true,
         {"No grouping variable has been selected.", "No analysis will be performed."}},
        {"no grouping variable, in Hungarian", two, {"X", "X", ""}, "1=first;/2=second;/", false,
         {"Nincs csoportosító változó kiválasztva.", "Enélkül a program nem tud elemzést végezni."}},
        // The name as the table has it, before the long names' lower case.
        {"a coding of one group", two, Roles(2), "1=first;/2=first;/", true,
         {"Grouping variable: GROUPING", "Only one group is assigned to this variable.",
          "No analysis will be performed.", ""}},
        {"a coding of one group, in Hungarian", two, Roles(2), "1=first;/2=first;/", false,
         {"Csoportosító változó: GROUPING", "Ehhez a változóhoz csak 1 csoport van hozzárendelve.",
          "Emiatt az elemzés nem lesz végrehajtva.", ""}},
        {"three cases in three groups", Generated(2, {1, 2, 3}), Roles(2), "1=first;/2=second;/3=third;/", true,
         {"DEPENDENT VARIABLES:", "T1 (var_1_long)", "T2", "", "Total number of cases read:        3",
          "Number of usable (complete) cases here:     3", "", "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
          "Number of groups of size at least 2 is less than 2.",
          "No analysis can be performed for this grouping variable."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<test::TestVariable> variables = DesignVariables(c.Data, "GROUPING", c.Labels);
        MixedTable t(variables, c.English);
        EXPECT_EQ(t.Run(c.Roles), c.Report);
    }
}

// Four conditional groups with different fates: spring is analysed on six of its eight rows,
// summer is refused with two cases, autumn has no rows and gets no header, and winter is analysed.
TEST(MixedAnovaRun, AnalysesEachConditionalGroupUnderItsHeader) {
    // Spring: the design of two groups of three, a case with a missing value and one outside the
    // coding; summer: two cases; autumn: none; winter: two groups of two.
    const Design spring{{1, 1, 1, 2, 2, 2}, {{1, 2, 3, 4, 5, 6}, {2, 4, 3, 6, 5, 9}}};
    std::vector<test::TestVariable> variables = DesignVariables(spring);
    test::TestVariable wave{"WAVE", Lines(6, "1"), "1=spring;/2=summer;/3=autumn;/4=winter;/", "codes"};
    // T1, T2, GROUPING, WAVE.
    const std::vector<Lines> more = {{"7", "", "1", "1"}, {"8", "3", "7", "1"}, {"1", "1", "2", "2"},
                                     {"1", "7", "1", "2"}, {"4", "4", "1", "4"}, {"5", "3", "1", "4"},
                                     {"6", "9", "2", "4"}, {"9", "9", "2", "4"}};
    for (const Lines& row : more) {
        // The first three entries of each row go to T1, T2 and GROUPING; the fourth is the wave.
        for (std::size_t k = 0; k < 3; ++k) variables[k].Cells.push_back(row[k]);
        wave.Cells.push_back(row[3]);
    }
    variables.push_back(wave);
    MixedTable t(variables);
    // "N" marks WAVE as the conditional grouping variable.
    const Lines report = t.Run({"X", "X", "G", "N"});
    // The counts are right-aligned to widths 4 and 5 after their labels, so the expected header
    // lines are built with the same helper.
    const auto header = [](int index, const std::string& name, int cases, int usable) {
        return Lines{"GROUP INDEX: " + std::to_string(index) + ".  GROUP NAME: " + name, "",
                     "Total number of cases read:       14",
                     "Number of cases in this group: " + run::RightAligned(cases, 4),
                     "Number of usable (complete) cases here: " + run::RightAligned(usable, 5)};
    };
    // Finds the lines as one unbroken run inside the report, not just each line somewhere.
    const auto at = [&](const Lines& lines) { return std::search(report.begin(), report.end(), lines.begin(), lines.end()); };
    for (const Lines& lines : {header(1, "spring", 8, 6), header(2, "summer", 2, 2), header(4, "winter", 4, 4)}) {
        EXPECT_NE(at(lines), report.end()) << lines.front();
    }
    EXPECT_EQ(at({"GROUP INDEX: 3.  GROUP NAME: autumn"}), report.end());
    // The refused group: its count line starts with a blank.
    const Lines refusal = {"Number of usable (complete) cases here:     2",
                           " Number of cases without missing values: N = 2",
                           "Since N is less than 3, no analysis is performed."};
    EXPECT_NE(at(refusal), report.end());
    // Notation and the ANOVA table each appear twice, once for spring and once for winter; the
    // refused summer group prints neither.
    EXPECT_EQ(CountOf(report, "Notation:"), 2u);
    EXPECT_EQ(CountOf(report, "TABLE OF TWO-WAY MIXED ANOVA"), 2u);
    // The spring analysis is the one of its six cases (summary(aov(...)): g 33.333, error 2 0.8333).
    EXPECT_TRUE(Has(report, "Grouping              \t1\t33.333       \t11.765\t0.027*\t 0.642\t 0.746"));
    EXPECT_TRUE(Has(report, "Error term 2      \t4\t0.833"));
}

// With two variables marked "G", only the first grouping variable, GROUPING, labels the tables and
// supplies the figures; OTHER is never analysed.
TEST(MixedAnovaRun, UsesTheFirstGroupingVariable) {
    const Design design{{1, 1, 1, 2, 2, 2}, {{1, 2, 3, 4, 5, 6}, {2, 4, 3, 6, 5, 9}}};
    std::vector<test::TestVariable> variables = DesignVariables(design);
    variables.push_back({"OTHER", {"1", "2", "1", "2", "1", "2"}, "1=odd;/2=even;/", "codes"});
    MixedTable t(variables);
    const Lines report = t.Run({"X", "X", "G", "G"});
    EXPECT_TRUE(Has(report, "Grouping        \t\tRepeated measures (Trial factor)"));
    EXPECT_TRUE(Has(report, "Grouping              \t1\t33.333       \t11.765\t0.027*\t 0.642\t 0.746"));
    // The trial factor's name stays for the post-hoc printer, and the field keeps its text.
    EXPECT_EQ(t.Dialog.TrialFactorName, "Trial factor");
    EXPECT_EQ(t.Dialog.trialFactorName.Text, "Trial");
}

// A three-group coding whose third group is empty or holds one case must print the two-group
// report plus one warning line and a blank before the standard deviations.
TEST(MixedAnovaRun, DropsGroupsOfOneCaseWithAWarning) {
    // Groups 1 and 2 of the unequal design with a coding of two groups, then with a coding of three
    // whose third group is empty or holds one case.
    Design two = UnequalSizes();
    // The first ten cases keep groups 1 and 2 only; the single case appended to the copy sits in
    // group 3 at 30 in every level.
    two.Groups.resize(10);
    for (Column& level : two.Levels) level.resize(10);
    Design single = two;
    single.Groups.push_back(3);
    for (Column& level : single.Levels) level.push_back(30.0);
    const std::string labels = "1=first;/2=second;/3=third;/";
    const Lines withTwo = MixedTable(DesignVariables(two, "GROUPING", "1=first;/2=second;/")).Run(Roles(4));
    const std::string warning = "Warning! Groups of size less than 2 have been dropped from the statistical analysis.";
    EXPECT_FALSE(Has(withTwo, warning));
    // The same lines from the table of means on, with the warning and an empty line before the SDs.
    Lines expected(std::find(withTwo.begin(), withTwo.end(), "TABLE OF MEANS"), withTwo.end());
    const auto sds = std::find(expected.begin(), expected.end(), "TABLE OF STANDARD DEVIATIONS");
    // Inserting into expected invalidates nothing used after it, as sds is found in expected
    // itself.
    expected.insert(sds, {warning, ""});
    for (const Design& design : {two, single}) {
        const Lines report = MixedTable(DesignVariables(design, "GROUPING", labels)).Run(Roles(4));
        EXPECT_EQ(Lines(std::find(report.begin(), report.end(), "TABLE OF MEANS"), report.end()), expected);
    }
}

// Constant data: the zero grouping sum prints with six decimals, Welch's test is undefined, both
// epsilons show 1, and no post-hoc comparisons are written.
TEST(MixedAnovaRun, IdenticalValuesGiveZeroFAndAnUndefinedWelchTest) {
    const Design same{{1, 1, 1, 2, 2, 2}, {Column(6, 4.0), Column(6, 4.0)}};
    MixedTable t(DesignVariables(same));
    const Lines report = t.Run(Roles(2));
    EXPECT_TRUE(Has(report, "Grouping              \t1\t0.000000             \t0.000\t1.000\t 0.000\t 0.000"));
    EXPECT_TRUE(Has(report, " - Welch's test for the main effect of Grouping: F(1; 0.0) = Undefined"));
    EXPECT_TRUE(Has(report, "   (Geisser-Greenhouse Epsilon = 1.000,  Huynh-Feldt Epsilon = 1.000)"));
    EXPECT_EQ(CountOf(report, "Games-Howell"), 0u);
    EXPECT_EQ(CountOf(report, "Tukey"), 0u);
}

// The unequal design in spring and the equal one in autumn, with a case missing a value.
std::vector<test::TestVariable> TwoWaves() {
    const Design spring = UnequalSizes(), autumn = EqualSizes();
    std::vector<test::TestVariable> variables = DesignVariables(spring);
    const std::vector<test::TestVariable> later = DesignVariables(autumn);
    for (std::size_t k = 0; k < variables.size(); ++k) {
        variables[k].Cells.insert(variables[k].Cells.end(), later[k].Cells.begin(), later[k].Cells.end());
        // Every variable gains one more row, "2" except the empty T2 entry at index 1.
        variables[k].Cells.push_back(k == 1 ? "" : "2");
    }
    test::TestVariable wave{"WAVE", Lines(spring.Groups.size(), "1"), "1=spring;/2=autumn;/", "codes"};
    // Rows after spring's 15 are autumn's, and the last row, the case missing T2, is put back into
    // spring.
    wave.Cells.resize(variables.front().Cells.size(), "2");
    wave.Cells.back() = "1";
    variables.push_back(wave);
    return variables;
}

std::filesystem::path GoldenReport(const std::string& name) {
    // Golden reports live in the mixed directory of the fixtures.
    return std::filesystem::path(TESMORA_FIXTURES) / "mixed" / name;
}

TEST(MixedAnovaRun, WritesTheGoldenReportsInBothLanguagesAsTextAndHtml) {
    // Every figure of these reports is checked against R in AgreesWithR.
    for (const bool english : {true, false}) {
        for (const bool html : {false, true}) {
            const std::string name = std::string("two_waves_") + (english ? "en" : "hu") + (html ? ".html" : ".txt");
            SCOPED_TRACE(name);
            MixedTable t(TwoWaves(), english);
            t.Frame().OutputFormat = html ? run::ReportFormat::Html : run::ReportFormat::Text;
            t.Run({"X", "X", "X", "X", "G", "N"});
            const std::string title = english ? kMixedTitle : kMixedTitleHu;
            const std::string got =
                html ? test::HtmlFromTitle(t.Frame().ReportPath, title) : test::TextFromTitle(t.Frame().ReportPath, title);
            // value_or turns an absent golden file into a failed comparison rather than a crash.
            EXPECT_EQ(got, io::ReadFileBytes(GoldenReport(name)).value_or("missing"));
        }
    }
}

// Group 1's case means have no spread, so Games-Howell takes half the error-1 mean square as that
// group's variance, while Welch's test stays undefined.
TEST(MixedAnovaRun, GamesHowellTakesTheErrorMeanSquareForAGroupWithoutSpread) {
    // Group 1's case means are all 2. summary(aov(y ~ g * trial + Error(id/trial), long)): error 1
    // 1.6111111111; the case means' group means 2, 6.8333, 10.1667 and variances 0, 1.3333, 1.0833.
    // With 1.6111111111 / 2 for group 1: q12 = |2 - 6.8333| / sqrt((0.80556 / 3 + 1.3333 / 3) / 2) = 8.0952,
    // q13 = 14.5552; Welch's df 3.7704 and 3.9153 round to 4 (R: (e1 + e2)^2 / (e1^2 / 2 + e2^2 / 2)).
    const Design design{{1, 1, 1, 2, 2, 2, 3, 3, 3}, {{1, 3, 2, 5, 7, 6, 9, 10, 11}, {3, 1, 2, 6, 8, 9, 9, 12, 10}}};
    MixedTable t(DesignVariables(design));
    const Lines report = t.Run(Roles(2));
    EXPECT_TRUE(Has(report, " - Welch's test for the main effect of Grouping: F(2; 0.0) = Undefined"));
    const auto heading = std::find(report.begin(), report.end(), "Games-Howell pairwise comparison of means for factor Grouping");
    // The pairwise statistics are on the second line after the heading; the assertion also fails
    // when the heading is absent.
    ASSERT_LT(heading + 2, report.end());
    const std::string& cells = *(heading + 2);
    EXPECT_NE(cells.find("T12(3; 4)= 8.10"), std::string::npos) << cells;
    EXPECT_NE(cells.find("T13(3; 4)= 14.56"), std::string::npos) << cells;
}

// The path through the dialog: roles moved with the arrows and the run button clicked, with the
// field's "Time" used unchanged as the trial factor's name.
TEST(MixedAnovaRun, TheDialogsRunStartsItWithTheFieldsTrialFactorName) {
    const Design design{{1, 1, 1, 2, 2, 2}, {{1, 2, 3, 4, 5, 6}, {2, 4, 3, 6, 5, 9}}};
    MixedTable t(DesignVariables(design));
    MoveToRole(t.Dialog, {"T1", "T2"}, t.Dialog.dependentArrow);
    MoveToRole(t.Dialog, {"GROUPING"}, t.Dialog.groupingArrow);
    t.Dialog.trialFactorName.Text = "Time";
    t.Dialog.runButton.Click();
    const Lines report = t.ReportBody(kMixedTitle);
    EXPECT_TRUE(Has(report, "Grouping        \t\tRepeated measures (Time)"));
    // The trial row label is the field text padded to 26 characters.
    EXPECT_TRUE(Has(report, "Time" + std::string(22, ' ') + "\t1\t5.333           \t6.400\t0.065+\t 0.197\t 0.615"));
    // The dialog keeps the name used, here the field text as typed because it is not the default.
    EXPECT_EQ(t.Dialog.TrialFactorName, "Time");
}

}  // namespace
}  // namespace tesmora::comparisons
