/*
 * Tests the comparison dialog by driving its lists, arrows and buttons as a user would, through a
 * test table that holds a program with seven variables. ComparisonTable opens the dialog and
 * resets the analysis dialogs; its Move, Offer, MoveBack and Activate helpers select list entries,
 * fire the list's click handler and press an arrow, or set the frame's analysis code and activate
 * the form. The tests cover list order and capacity, which panels each analysis code shows,
 * refused and accepted runs with the table cells they write, the ListsUntouched flag, description
 * files, help paths, hints and the reading of one-way options. CountingOneWayRun puts a counter in
 * place of the run of code 21, so a test can see whether the run started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Language.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/UserCopies.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;

// How often the run of code 21 was started, by a stand-in for the run.
int oneWayRuns = 0;

// Declares the analysis of OneWayIndependentCode with this dialog and a run that only increments
// oneWayRuns; tests reset the counter to 0 just before pressing the run button.
run::ProgramDeclarations CountingOneWayRun() {
    run::ProgramDeclarations added;
    added.Analyses.push_back(
        run::Analysis(OneWayIndependentCode).Dialog<ComparisonDialog>().Run([](run::Program&) { ++oneWayRuns; }));
    return added;
}

// The rows of the variable table follow this order: A=1, B=2, G=3, C=4, N=5, S=6, LongNamed=7. G
// and N carry value labels, S is a string variable, and LongNamed is longer than eight characters.
std::vector<test::TestVariable> Variables() {
    return {{"A", {"1", "2", "3", "4"}},
            {"B", {"1", "1", "2", "2"}},
            {"G", {"1", "2", "1", "2"}, "1=one;/2=two;/", "codes"},
            {"C", {"5", "6", "7", "8"}},
            {"N", {"1", "1", "1", "2"}, "1=low;/2=high;/", "codes"},
            {"S", {"a", "b", "c", "d"}, "", "none", "", "string=8;"},
            {"LongNamed", {"1", "2", "3", "4"}}};
}

struct ComparisonTable : test::TestTable {
    // Delegates with the default variables, so `ComparisonTable t;` holds the seven variables
    // above.
    explicit ComparisonTable(bool english = true, run::ProgramDeclarations added = {})
        : ComparisonTable(Variables(), english, std::move(added)) {}
    ComparisonTable(const std::vector<test::TestVariable>& variables, bool english,
                    run::ProgramDeclarations added = {})
        : TestTable(variables, english, '.', std::move(added)), Dialog(Program().Window<ComparisonDialog>()) {
        tablewindows::ResetAnalysisDialogs(Program());
    }
    // Selects the names in the offered list, as the user does, and presses the arrow.
    void Move(const Lines& names, ui::SpeedButton& arrow) {
        // The arrow moves whatever Offer left selected, so only the listed names that are offered
        // are moved.
        Offer(names);
        arrow.Click();
    }
    void Offer(const Lines& names) {
        // Every offered entry is selected when it is in `names` and deselected otherwise, so an
        // earlier selection never carries over; names not offered are ignored.
        ui::ListBox& offered = Dialog.offeredVariables;
        for (int i = 0; i < offered.Count(); ++i) {
            const std::string& name = offered.Items[static_cast<std::size_t>(i)];
            offered.SetSelected(i, std::find(names.begin(), names.end(), name) != names.end());
        }
        // The click handler must fire after the selection so the dialog can update its arrows, as
        // the full grouping list in the cases below shows.
        ui::Fire(offered.OnClick);
    }
    // Chooses a role list's entries and presses its arrow, which then points back.
    void MoveBack(ui::ListBox& role, const Lines& names, ui::SpeedButton& arrow) {
        // ItemIndex ends on the last selected entry, and the click fires before the arrow so that
        // the arrow points back toward the offered list.
        for (int i = 0; i < role.Count(); ++i) {
            const std::string& name = role.Items[static_cast<std::size_t>(i)];
            role.SetSelected(i, std::find(names.begin(), names.end(), name) != names.end());
            if (role.Selected(i)) role.ItemIndex = i;
        }
        ui::Fire(role.OnClick);
        arrow.Click();
    }
    void Activate(int code) {
        // FormActivate reads the frame's AnalysisCode, so the code must be set first;
        // PanelsFollowTheAnalysis checks that the analysis box then shows code minus 21.
        Frame().AnalysisCode = code;
        Dialog.FormActivate();
    }
    ComparisonDialog& Dialog;
};

// Each case gets a fresh table activated with code 21, so no case sees another's moves.
TEST(ComparisonDialog, EdgeCasesOfTheListsAndOptions) {
    struct Case {
        const char* What;
        std::function<void(ComparisonTable&)> Check;
    };
    const Case cases[] = {
        {"moving back restores the grid order",
         [](ComparisonTable& t) {
             t.Move({"B", "C"}, t.Dialog.dependentArrow);
             // After B, C and then A leave, the offered list keeps G, N, S and LongNamed in row
             // order; S sits at index 2 and is offered greyed.
             t.Move({"A"}, t.Dialog.dependentArrow);
             EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"G", "N", "S", "LongNamed"}));
             EXPECT_FALSE(t.Dialog.offeredVariables.ItemEnabled(2)) << "a string is offered greyed";
             // A and C come back to their row positions, giving A G C N S LongNamed, and stay
             // selected there; the one level left belongs to B.
             t.MoveBack(t.Dialog.dependentVariables, {"A", "C"}, t.Dialog.dependentArrow);
             EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"A", "G", "C", "N", "S", "LongNamed"}));
             EXPECT_EQ(t.Dialog.offeredVariables.SelectedItems(), (Lines{"A", "C"}));
             EXPECT_EQ(t.Dialog.dependentVariables.Items, (Lines{"B"}));
             EXPECT_EQ(t.Dialog.measurementLevels.Items, (Lines{"interval"}));
         }},
        {"23 -> 21 keeps the first grouping variable",
         [](ComparisonTable& t) {
             t.Activate(TwoWayIndependentCode);
             // Code 23 takes two grouping variables; choosing analysis index 0 (code 21) keeps G,
             // and N returns to the offered list between C and S in row order.
             t.Move({"G", "N"}, t.Dialog.groupingArrow);
             ASSERT_EQ(t.Dialog.groupingVariables.Items, (Lines{"G", "N"}));
             t.Dialog.analysis.Choose(0);
             EXPECT_EQ(t.Frame().AnalysisCode, OneWayIndependentCode);
             EXPECT_EQ(t.Dialog.groupingVariables.Items, (Lines{"G"}));
             EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"A", "B", "C", "N", "S", "LongNamed"}));
         }},
        {"three into code 23's grouping list holding one: the first fits",
         [](ComparisonTable& t) {
             t.Activate(TwoWayIndependentCode);
             t.Move({"G"}, t.Dialog.groupingArrow);
             // With G already in the list only one place is left, so A goes in while B and C stay
             // offered and unselected; offering C then leaves the arrow disabled.
             t.Move({"A", "B", "C"}, t.Dialog.groupingArrow);
             EXPECT_EQ(t.Dialog.groupingVariables.Items, (Lines{"G", "A"}));
             EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"B", "C", "N", "S", "LongNamed"}));
             EXPECT_TRUE(t.Dialog.offeredVariables.SelectedItems().empty());
             t.Offer({"C"});
             EXPECT_FALSE(t.Dialog.groupingArrow.Enabled) << "the list is full";
         }},
        {"a covariate goes back when the analysis takes none",
         [](ComparisonTable& t) {
             t.Move({"C"}, t.Dialog.covariateArrow);
             // Index 4 is code 25, whose covariate panel is hidden, so C leaves the covariate
             // list.
             t.Dialog.analysis.Choose(4);
             EXPECT_TRUE(t.Dialog.covariate.Items.empty());
             EXPECT_FALSE(t.Dialog.covariatePanel.Visible);
         }},
        {"the repeated measures take no grouping variable",
         [](ComparisonTable& t) {
             t.Move({"G"}, t.Dialog.groupingArrow);
             // Index 1 is code 22, which shows no grouping panel.
             t.Dialog.analysis.Choose(1);
             EXPECT_TRUE(t.Dialog.groupingVariables.Items.empty());
         }},
        {"a level chosen in English reads in Hungarian after the switch and is stored as 2",
         [](ComparisonTable& t) {
             t.Move({"A", "B"}, t.Dialog.dependentArrow);
             // The levels list runs parallel to the dependents, so clicking level 1 selects
             // dependent B.
             t.Dialog.measurementLevels.ItemIndex = 1;
             ui::Fire(t.Dialog.measurementLevels.OnClick);
             EXPECT_EQ(t.Dialog.dependentVariables.SelectedItems(), (Lines{"B"}));
             // The nominal menu item sets the selected level, so only level 1 is left selected
             // before the click.
             t.Dialog.measurementLevels.SetSelected(0, false);
             t.Dialog.measurementLevels.SetSelected(1, true);
             t.Dialog.nominalItem.Click();
             EXPECT_EQ(t.Dialog.measurementLevels.Items, (Lines{"interval", "nominal"}));
             t.Dialog.Visible = true;
             // The dialog is made visible before ApplyLanguage so the switch reaches it; the texts
             // of the levels and the menu captions change language.
             t.Frame().UiEnglish = false;
             app::ApplyLanguage(t.Program());
             EXPECT_EQ(t.Dialog.measurementLevels.Items, (Lines{"intervallum", "nominális"}));
             EXPECT_EQ(t.Dialog.nominalItem.Caption, "Nominális");
             EXPECT_EQ(t.Dialog.allOrdinalItem.Caption, "mind Ordinális");
             t.Move({"G"}, t.Dialog.groupingArrow);
             // B is row 2, so the run stores ScaleCode[2] = 2 for nominal, while the role table's
             // option cell keeps the Hungarian word.
             t.Dialog.RunAnalysis();
             EXPECT_EQ(t.Program().Table.ScaleCode[2], 2);
             EXPECT_EQ(t.Vars().Cell(table::VarOption, 2), "nominális");
         }},
        {"an empty trial-factor name reads Trial",
         [](ComparisonTable& t) {
             t.Activate(TwoWayMixedCode);
             // Code 24 shows the trial-factor panel with its default name, and a typed name
             // survives a second activation.
             EXPECT_EQ(t.Dialog.trialFactorName.Text, "Trial");
             EXPECT_TRUE(t.Dialog.trialFactorPanel.Visible);
             t.Dialog.trialFactorName.Text = "Time";
             t.Activate(TwoWayMixedCode);
             EXPECT_EQ(t.Dialog.trialFactorName.Text, "Time");
         }},
        {"the trimming box is kept within 0..25",
         [](ComparisonTable& t) {
             t.Dialog.trimPercent.Text = "40";
             // Leaving the box clamps 40 to 25, and the plus and minus buttons stop at 25 and at
             // 0.
             ui::Fire(t.Dialog.trimPercent.OnExit);
             EXPECT_EQ(t.Dialog.trimPercent.Text, "25");
             t.Dialog.trimPlus.Click();
             EXPECT_EQ(t.Dialog.trimPercent.Text, "25");
             t.Dialog.trimPercent.Text = "0";
             t.Dialog.trimMinus.Click();
             EXPECT_EQ(t.Dialog.trimPercent.Text, "0");
             // Text that is no number counts as 0, so "abc" plus one gives 1 and "-" minus one
             // stays at 0.
             t.Dialog.trimPercent.Text = "abc";
             t.Dialog.trimPlus.Click();
             EXPECT_EQ(t.Dialog.trimPercent.Text, "1") << "a box holding no number counts as 0";
             t.Dialog.trimPercent.Text = "-";
             t.Dialog.trimMinus.Click();
             EXPECT_EQ(t.Dialog.trimPercent.Text, "0");
         }},
        {"cut points 3..25, shown only with Yes",
         [](ComparisonTable& t) {
             EXPECT_FALSE(t.Dialog.cutPointPanel.Visible);
             EXPECT_EQ(t.Dialog.distributionSwitch.ControlColor, 33023u);
             // Each click toggles the caption between " Yes " and " No ", changes the button
             // colour and shows or hides the cut-point panel.
             ui::Fire(t.Dialog.distributionSwitch.OnClick);
             EXPECT_EQ(t.Dialog.distributionSwitch.Caption, " Yes ");
             EXPECT_EQ(t.Dialog.distributionSwitch.ControlColor, 65280u);
             EXPECT_TRUE(t.Dialog.cutPointPanel.Visible);
             // Thirty clicks each way run past both ends, so the box stops at 25 and then at 3.
             for (int k = 0; k < 30; ++k) t.Dialog.cutPointsPlus.Click();
             EXPECT_EQ(t.Dialog.cutPoints.Text, "25");
             for (int k = 0; k < 30; ++k) t.Dialog.cutPointsMinus.Click();
             EXPECT_EQ(t.Dialog.cutPoints.Text, "3");
             ui::Fire(t.Dialog.distributionSwitch.OnClick);
             EXPECT_EQ(t.Dialog.distributionSwitch.Caption, " No ");
             EXPECT_FALSE(t.Dialog.cutPointPanel.Visible);
         }},
        {"the filter's levels show while it is checked",
         [](ComparisonTable& t) {
             EXPECT_FALSE(t.Dialog.filterLevelBox.Visible);
             // Each click of the filter toggles the visibility of the level box.
             t.Dialog.significanceFilter.Click();
             EXPECT_TRUE(t.Dialog.filterLevelBox.Visible);
             t.Dialog.significanceFilter.Click();
             EXPECT_FALSE(t.Dialog.filterLevelBox.Visible);
         }},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's text to any failure inside the check.
        SCOPED_TRACE(c.What);
        ComparisonTable t;
        t.Activate(OneWayIndependentCode);
        c.Check(t);
    }
}

TEST(ComparisonDialog, TheVariableOfRowOneThousandGoesBackToItsPlace) {
    std::vector<test::TestVariable> variables;
    // v1 to v1000 fill rows 1 to 1000, each with one case.
    for (int i = 1; i <= 1000; ++i) variables.push_back({"v" + std::to_string(i), {"1"}});
    ComparisonTable t(variables, true);
    // v999 stays a dependent, so 999 names are offered after v1000 and v10 come back.
    t.Move({"v1000", "v999", "v10"}, t.Dialog.dependentArrow);
    t.MoveBack(t.Dialog.dependentVariables, {"v1000", "v10"}, t.Dialog.dependentArrow);
    const Lines& offered = t.Dialog.offeredVariables.Items;
    ASSERT_EQ(offered.size(), 999u);
    // v10 returns at index 9, after v1 to v9; if the names were ordered as strings, "v10" would
    // sit at index 1. v1000 comes last because v999 is missing.
    EXPECT_EQ(offered[9], "v10");
    EXPECT_EQ(offered[997], "v998");
    EXPECT_EQ(offered[998], "v1000");
}

TEST(ComparisonDialog, PanelsFollowTheAnalysis) {
    // covariate, grouping, trimming, levels, distributions, common scale, trial factor, filter
    struct Case {
        int Code;
        // The eight flags follow the panel order in the comment above, 1 meaning shown.
        std::vector<bool> Shown;
        const char* GroupingCaption;
    };
    // Only code 26 labels its grouping list as the case code variable.
    const Case cases[] = {
        {21, {1, 1, 1, 1, 1, 0, 0, 1}, "Grouping variable    "},
        {22, {0, 0, 1, 0, 0, 1, 0, 0}, "Grouping variable    "},
        {23, {0, 1, 1, 0, 0, 0, 0, 1}, "Grouping variable    "},
        {24, {0, 1, 0, 0, 0, 0, 1, 0}, "Grouping variable    "},
        {25, {0, 1, 0, 0, 0, 0, 0, 1}, "Grouping variable    "},
        {26, {0, 1, 0, 0, 0, 0, 0, 0}, "Case code variable   "},
    };
    ComparisonTable t;
    ComparisonDialog& d = t.Dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        t.Activate(c.Code);
        EXPECT_EQ(d.analysis.ItemIndex, c.Code - 21);
        const std::vector<bool> shown = {
            d.covariatePanel.Visible,    d.groupingPanel.Visible,  d.trimPanel.Visible,        d.levelsPanel.Visible,
            d.distributionPanel.Visible, d.commonScaleBox.Visible, d.trialFactorPanel.Visible, d.filterPanel.Visible};
        EXPECT_EQ(shown, c.Shown);
        // Each arrow is shown exactly while its panel is.
        EXPECT_EQ(d.covariateArrow.Visible, d.covariatePanel.Visible);
        EXPECT_EQ(d.groupingArrow.Visible, d.groupingPanel.Visible);
        EXPECT_EQ(d.groupingCaption.Caption, c.GroupingCaption);
    }
    // A Hungarian table gives the case-code caption and the default trial-factor name in
    // Hungarian.
    ComparisonTable hungarian(false);
    hungarian.Activate(InterRaterCode);
    EXPECT_EQ(hungarian.Dialog.groupingCaption.Caption, "Esetazonosító változó");
    EXPECT_EQ(hungarian.Dialog.trialFactorName.Text, "Ismétlés");
}

// Every code and language refuses a run that lacks a required variable: the message shows, no role
// cell is written (A, moved as a dependent, still has an empty role in row 1) and the counted run
// never starts.
TEST(ComparisonDialog, RunRefusesAnIncompleteSelectionAndChangesNoCell) {
    struct Case {
        int Code;
        Lines Dependent;
        Lines Grouping;
        const char* English;
        const char* Hungarian;
    };
    const Case cases[] = {
        {21, {"A"}, {}, "You must select one grouping variable.", "Ki kell választania egy csoportosító változót!"},
        {22,
         {"A"},
         {},
         "At least two dependent variables have to be selected.",
         "Legalább két független változót ki kell választania!"},
        {23, {"A"}, {"G"}, "You must select two grouping variables.", "Ki kell választania két csoportosító változót!"},
        {26, {"A"}, {}, "You must select a case code variable.", "Ki kell választania egy esetazonosító változót!"},
    };
    for (bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Code);
            ComparisonTable t(english, CountingOneWayRun());
            t.Activate(c.Code);
            t.Move(c.Dependent, t.Dialog.dependentArrow);
            if (!c.Grouping.empty()) t.Move(c.Grouping, t.Dialog.groupingArrow);
            // Row 4 is preset with marker values so that any write by the refused run would show.
            t.Vars().SetCell(table::VarRole, 4, "Y");
            t.Vars().SetCell(table::VarHypothetical, 4, "kept");
            t.f.Data().MarkUnchanged();
            oneWayRuns = 0;
            t.Dialog.runButton.Click();
            EXPECT_TRUE(t.Host().MessageShown(english ? c.English : c.Hungarian));
            EXPECT_EQ(t.Vars().Cell(table::VarRole, 4), "Y");
            EXPECT_EQ(t.Vars().Cell(table::VarHypothetical, 4), "kept");
            EXPECT_EQ(t.Vars().Cell(table::VarRole, 1), "");
            EXPECT_EQ(oneWayRuns, 0);
        }
    }
}

TEST(ComparisonDialog, RunMarksTheRolesFillsTheSelectionTablesAndStartsTheRunOfTheCode) {
    ComparisonTable t(true, CountingOneWayRun());
    t.Activate(OneWayIndependentCode);
    // A and B are the dependents; each menu item sets the level of whichever entry is selected, so
    // the other entry is deselected each time.
    t.Move({"A", "B"}, t.Dialog.dependentArrow);
    t.Dialog.measurementLevels.SetSelected(0, true);
    t.Dialog.measurementLevels.SetSelected(1, false);
    t.Dialog.ordinalItem.Click();
    t.Dialog.measurementLevels.SetSelected(0, false);
    t.Dialog.measurementLevels.SetSelected(1, true);
    t.Dialog.nominalItem.Click();
    // G, C and N fill the grouping, covariate and condition roles.
    t.Move({"G"}, t.Dialog.groupingArrow);
    t.Move({"C"}, t.Dialog.covariateArrow);
    t.Move({"N"}, t.Dialog.conditionArrow);
    // Row 7 gets an old hypothetical value, which the run is expected to clear.
    t.Vars().SetCell(table::VarHypothetical, 7, "old");
    t.f.Data().MarkUnchanged();
    oneWayRuns = 0;
    t.Dialog.runButton.Click();

    EXPECT_EQ(oneWayRuns, 1);
    // Each role letter is stored in VariableRoleTable from index 1, with a blank for no role;
    // ordinal, nominal and interval are stored in ScaleCode as 1, 2 and 0 for rows 1, 2 and 3.
    const Lines roles = {"X", "X", "G", "C", "N", "", ""};
    const Lines levels = {"ordinal", "nominal", "", "", "", "", ""};
    const table::TableState& table = t.Program().Table;
    for (int row = 1; row <= 7; ++row) {
        const auto k = static_cast<std::size_t>(row - 1);
        EXPECT_EQ(t.Vars().Cell(table::VarRole, row), roles[k]) << row;
        EXPECT_EQ(t.Vars().Cell(table::VarOption, row), levels[k]) << row;
        EXPECT_EQ(t.Vars().Cell(table::VarHypothetical, row), "") << row;
        EXPECT_EQ(table.VariableRoleTable[k + 1], roles[k].empty() ? ' ' : roles[k].front()) << row;
    }
    EXPECT_EQ(table.ScaleCode[1], 1);
    EXPECT_EQ(table.ScaleCode[2], 2);
    EXPECT_EQ(table.ScaleCode[3], 0);
    EXPECT_EQ(table.vnam[7], "LongName") << "cut to eight characters";
    // Mx counts the four cases and NI the seven variables.
    EXPECT_EQ(table.Mx, 4);
    EXPECT_EQ(table.NI, 7);
    // The run writes role cells but leaves the data marked unchanged, so closing the table asks no
    // question.
    EXPECT_TRUE(t.f.Data().Unchanged()) << "Close does not ask to save";

    // The two-way comparison takes its selection, runs and shows its report (with the range
    // table its pairwise comparisons need).
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab" / "tstab.txt",
                          t.f.ProgDir() / "stattab" / "tstab.txt");
    t.Dialog.analysis.Choose(TwoWayIndependentCode - FirstAnalysisCode);
    EXPECT_EQ(t.Frame().AnalysisCode, TwoWayIndependentCode);
    // With two grouping variables the code-23 run shows no message and opens the report form; the
    // counter stays at 1 because only the run of code 21 counts.
    t.Move({"G", "LongNamed"}, t.Dialog.groupingArrow);
    t.Host().ClearMessages();
    t.Dialog.runButton.Click();
    EXPECT_TRUE(t.Host().Messages().empty());
    EXPECT_EQ(t.f.host.ShownForms().back(), "TTextEdForm");
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 1), "X");
    EXPECT_EQ(oneWayRuns, 1);
}

TEST(ComparisonDialog, ListsUntouchedIsClearedByAMoveInAnyDialogAndResetsTheListsWhileSet) {
    ComparisonTable t;
    // A fresh table starts with the flag set, and an arrow move in the descriptives dialog clears
    // it.
    EXPECT_TRUE(t.Frame().ListsUntouched);
    descriptives::DescriptivesDialog& descriptives = t.Program().Window<descriptives::DescriptivesDialog>();
    descriptives.offeredVariables.SetSelected(0, true);
    ui::Fire(descriptives.offeredVariables.OnClick);
    descriptives.analysedArrow.Click();
    EXPECT_FALSE(t.Frame().ListsUntouched) << "a move in another dialog";

    t.Move({"A"}, t.Dialog.dependentArrow);
    // While the flag is clear, activation keeps the lists; once it is set, activation empties the
    // dependents and offers every variable in row order.
    t.Activate(OneWayIndependentCode);
    EXPECT_EQ(t.Dialog.dependentVariables.Items, (Lines{"A"})) << "kept while a move has been made";
    t.Frame().ListsUntouched = true;
    t.Activate(OneWayIndependentCode);
    EXPECT_TRUE(t.Dialog.dependentVariables.Items.empty()) << "reset while untouched";
    EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"A", "B", "G", "C", "N", "S", "LongNamed"}));

    // Duplicate short names: the activation changes nothing.
    t.Frame().ListsUntouched = false;
    t.Move({"B"}, t.Dialog.dependentArrow);
    t.Frame().ListsUntouched = true;
    // With row 4's short name set to "a" the short names are duplicated, and activation with
    // InterRaterCode keeps the dependents, analysis index 0 and the covariate panel, even though
    // the flag was set.
    t.Vars().SetCell(table::VarShortName, 4, "a");
    t.Activate(InterRaterCode);
    EXPECT_EQ(t.Dialog.dependentVariables.Items, (Lines{"B"}));
    EXPECT_EQ(t.Dialog.analysis.ItemIndex, 0);
    EXPECT_TRUE(t.Dialog.covariatePanel.Visible);
}

TEST(ComparisonDialog, TheDescriptionIsSavedToTheUsersCopyAndAMissingFileKeepsTheText) {
    ComparisonTable t;
    ComparisonDialog& d = t.Dialog;
    // As when the program folder cannot be written: the work folder is the user's.
    t.Frame().BaseDir = t.f.UserDataDir() / "";
    const std::filesystem::path shipped = t.Frame().LangDir / "help" / "k20.inf";
    // Without a description file, activation leaves the typed text in place.
    std::filesystem::remove(shipped);
    d.description.SetLines({"typed before"});
    t.Activate(TwoWayIndependentCode);
    EXPECT_EQ(d.description.Lines, (Lines{"typed before"})) << "no description file";

    const Lines lines = {"one-way", "repeated", "two-way", "mixed", "rank", "raters"};
    ASSERT_TRUE(io::WriteTextFile(shipped, lines));
    t.Activate(TwoWayIndependentCode);
    EXPECT_EQ(d.description.Lines, (Lines{"two-way"}));
    // The two typed lines are joined with no break into that analysis's line and saved to the
    // user's copy; the shipped file keeps its lines.
    d.description.SetText("two-way\r\nANOVA");
    d.saveDescriptionButton.Click();
    EXPECT_EQ(io::ReadTextFile(shipped), lines) << "the program folder stays as it was";
    const Lines saved = {"one-way", "repeated", "two-wayANOVA", "mixed", "rank", "raters"};
    EXPECT_EQ(io::ReadTextFile(run::UserCopyPath(t.Frame(), shipped)), saved);
    // Activation then reads the user's copy, both for the saved line and for another analysis's
    // line.
    d.description.SetLines({"other"});
    t.Activate(TwoWayIndependentCode);
    EXPECT_EQ(d.description.Lines, (Lines{"two-wayANOVA"}));
    t.Activate(OneWayIndependentCode);
    EXPECT_EQ(d.description.Lines, (Lines{"one-way"}));
}

TEST(ComparisonDialog, TheShippedDescriptionsAndHelpExistInBothLanguages) {
    for (const char* language : {"angol", "magyar"}) {
        const std::filesystem::path help = std::filesystem::path(TESMORA_PROGRAM_DIR) / "language" / language / "help";
        const auto lines = io::ReadTextFile(help / "k20.inf");
        ASSERT_TRUE(lines) << language;
        // Each language folder must hold six description lines and the help file.
        EXPECT_EQ(lines->size(), 6u) << "one line per analysis";
        EXPECT_TRUE(std::filesystem::is_regular_file(help / "k20.hlp")) << language;
    }
}

TEST(ComparisonDialog, TheOneWayRunWritesTheGroupTableAndEachGroupsHeader) {
    ComparisonTable t;
    // The whole stattab folder is copied recursively, overwriting, so the one-way report finds all
    // its tables.
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", t.f.ProgDir() / "stattab",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // G's long name appears in each group header as "G (Gender group)".
    t.Vars().SetCell(table::VarLongName, 3, "Gender group");
    t.Activate(OneWayIndependentCode);
    t.Move({"A"}, t.Dialog.dependentArrow);
    t.Move({"G"}, t.Dialog.groupingArrow);
    t.Move({"N"}, t.Dialog.conditionArrow);
    t.Dialog.runButton.Click();
    // N's values give groups "low" (3 cases) and "high" (1 case); each label field is padded to 22
    // characters, and a group of fewer than five cases is not analysed.
    const Lines expected = {"Conditional grouping variable: N",
                            "",
                            "Frequencies of conditional groups",
                            "Index\tGroup name   \tFrequency",
                            "1\tlow" + std::string(19, ' ') + "\t3",
                            "2\thigh" + std::string(18, ' ') + "\t1",
                            "",
                            "GROUP INDEX: 1.  GROUP NAME: low",
                            "",
                            "Total number of cases read:        4",
                            "Number of cases in this group:    3",
                            "Grouping variable: G (Gender group)",
                            "",
                            "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                            "Number of cases within this group: N = 3",
                            "Since N < 5, no analysis is performed.",
                            "",
                            "",
                            "GROUP INDEX: 2.  GROUP NAME: high",
                            "",
                            "Total number of cases read:        4",
                            "Number of cases in this group:    1",
                            "Grouping variable: G (Gender group)",
                            "Number of cases within this group: N = 1",
                            "Since N < 5, no analysis is performed."};
    EXPECT_EQ(t.ReportBody("One-way comparison of independent samples"), expected);
    EXPECT_EQ(t.Host().ShownForms().back(), "TTextEdForm");

    t.Dialog.helpButton.Click();
    // The help button points the help path at k20.hlp in the help folder and the notes path at the
    // same name in the megj folder.
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "k20.hlp");
    EXPECT_EQ(t.Frame().NotesPath, t.Frame().LangDir / "megj" / "k20.hlp");
}

TEST(ComparisonDialog, ARightClickShowsTheLongHintOrOpensTheHintEditor) {
    for (bool english : {true, false}) {
        ComparisonTable t(english);
        (english ? t.f.Main().englishButton : t.f.Main().hungarianButton).Click();
        ASSERT_TRUE(t.Dialog.runButton.OnRightClick);
        t.Dialog.runButton.OnRightClick();
        EXPECT_EQ(t.Dialog.BalloonRequest.At, &t.Dialog.runButton) << "shown beside the button";
        EXPECT_EQ(t.Dialog.BalloonRequest.Text, english ? "Runs the chosen analysis" : "A kiválasztott elemzés futtatása");
        // With the hint-edit switch down, the same right click opens the hint editor instead of
        // the balloon.
        t.Dialog.hintEditSwitch.Down = true;
        t.Dialog.runButton.OnRightClick();
        EXPECT_EQ(t.Host().ShownForms().back(), "THintEdForm");
    }
}

TEST(ComparisonDialog, TheOneWayOptionsAreReadOnceFromTheDialog) {
    ComparisonTable t;
    ComparisonDialog& d = t.Dialog;
    // A fresh dialog reads filter level 1.
    EXPECT_EQ(ReadOneWayOptions(d).SignificanceFilterLevel, 1);
    d.trimPercent.Text = "12";
    ui::Fire(d.distributionSwitch.OnClick);
    // One click of the plus button brings CutPoints to 11 once the switch shows Yes.
    d.cutPointsPlus.Click();
    d.filterLevel1.Click();
    const OneWayOptions unfiltered = ReadOneWayOptions(d);
    EXPECT_EQ(unfiltered.TrimPercent, 12);
    EXPECT_TRUE(unfiltered.DetailedDistributions);
    EXPECT_EQ(unfiltered.CutPoints, 11);
    EXPECT_FALSE(unfiltered.SignificanceFilterOn);
    // While the filter is off the level stays 1, whatever level button was pressed; once the
    // filter is on, level button 1 reads as 2 and level button 10 as 0.
    EXPECT_EQ(unfiltered.SignificanceFilterLevel, 1) << "the level counts only while the filter is on";
    d.significanceFilter.Click();
    EXPECT_EQ(ReadOneWayOptions(d).SignificanceFilterLevel, 2);
    d.filterLevel10.Click();
    EXPECT_EQ(ReadOneWayOptions(d).SignificanceFilterLevel, 0);
}

}  // namespace
}  // namespace tesmora::comparisons
