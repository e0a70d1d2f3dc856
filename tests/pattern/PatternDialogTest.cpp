// The pattern dialog: its option fields, its layout per module, its lists, the weights window and
// what Run leaves for the module it starts.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainWindow.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/DataFiles.hpp"
#include "run/HelpNotesWindow.hpp"
#include "run/HintEditor.hpp"
#include "run/Program.hpp"
#include "run/UserCopies.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::pattern {
namespace {

// Covers every pattern code from FirstPatternCode through the last module. The tests then read
// test::StartedRuns to see which modules Run started.
run::ProgramDeclarations RecordingRuns() {
    return test::RunsRecorded(FirstPatternCode, FirstPatternCode + PatternModuleCount - 1);
}

// Gives a variable only its name and cells, so everything else takes TestVariable's defaults.
test::TestVariable Numeric(std::string name, std::vector<std::string> cells) {
    return {std::move(name), std::move(cells)};
}

// Dialog is declared after the base, so it binds only once TestTable has built the program and its
// windows.
struct DialogTable : test::TestTable {
    explicit DialogTable(std::vector<test::TestVariable> variables, bool english = true, char decimalSep = '.')
        : TestTable(variables, english, decimalSep, RecordingRuns()), Dialog(Program().Window<PatternDialog>()) {
                (english ? f.Main().englishButton : f.Main().hungarianButton).Click();
        // Runs after the language button, so each test starts from the reset state in the chosen
        // language.
        tablewindows::ResetAnalysisDialogs(Program());
    }
    // Shows the dialog for a module as the menu does.
    void Open(int code) {
        // The code is set before OnActivate fires because activation lays the dialog out for the
        // frame's current module.
        Frame().AnalysisCode = code;
        ui::Fire(Dialog.OnActivate);
    }
    // Selects exactly the listed names and puts the item index on the first of them. On a
    // non-empty list, names must not be empty, since its first element is read.
    void Select(ui::ListBox& list, std::initializer_list<std::string> names) {
        for (int i = 0; i < list.Count(); ++i) {
            const std::string& item = list.Items[static_cast<std::size_t>(i)];
            list.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        list.ItemIndex = list.Count() > 0 ? list.IndexOf(*names.begin()) : -1;
    }
    // The list's OnClick fires before the arrow, as a mouse click would, so the dialog sees the
    // selection before the move.
    void Move(std::initializer_list<std::string> names, ui::SpeedButton& arrow) {
        Select(Dialog.offeredVariables, names);
        ui::Fire(Dialog.offeredVariables.OnClick);
        arrow.Click();
    }
    void MoveBack(ui::ListBox& list, std::initializer_list<std::string> names, ui::SpeedButton& arrow) {
        Select(list, names);
        ui::Fire(list.OnClick);
        arrow.Click();
    }
    PatternDialog& Dialog;
};

// Every variable gets the cells 1 to 5, so each table built here has five cases.
std::vector<test::TestVariable> FiveCases(std::initializer_list<std::string> names) {
    std::vector<test::TestVariable> variables;
    for (const std::string& name : names) variables.push_back(Numeric(name, {"1", "2", "3", "4", "5"}));
    return variables;
}

using Names = std::vector<std::string>;

// The program is started with ',' as the decimal separator, so the created fields show their
// starting values with a comma.
TEST(PatternDialog, OptionFieldsStartCleanedAndKeepTheirRangesWhenLeft) {
    test::ProgramFixture comma;
    comma.host.SetDecimalSeparator(',');
    ASSERT_TRUE(comma.Start());
    PatternDialog& created = comma.program->Window<PatternDialog>();
    EXPECT_EQ(created.betaValue.Text, "-0,2");
    EXPECT_EQ(created.imputationThreshold.Text, "0,7");
    EXPECT_EQ(created.usablePerCase.Text, "75") << "a value in range stays";
    EXPECT_EQ(created.fusionMethod.ItemIndex, 5);
    EXPECT_EQ(created.fusedTimePointCount.Text, "");
    EXPECT_EQ(created.densePointCount.Text, "15");

    DialogTable t(FiveCases({"a", "b"}));
    PatternDialog& d = t.Dialog;
    t.Open(54);
    struct Case {
        ui::Edit& Field;
        std::string Typed;
        std::string Left;
    };
    // Each row gives what is typed and what OnExit leaves. Values out of range go to the nearer
    // end ("250" gives "100", "-3" gives "-1"), while text that cannot be read or is empty becomes
    // the value shown.
    const Case cases[] = {
        {d.neighbourThreshold, "abc", "0.5"},    {d.neighbourThreshold, "250", "100"},
        {d.betaValue, "0", "0"},                 {d.betaValue, "-3", "-1"},
        {d.largestReportedSize, "1", "2"},       {d.largestReportedSize, "99", "5"},
        {d.usablePerVariable, "20", "50"},       {d.usablePerVariable, "", "80"},
        {d.densePointCount, "5000", "5000"},     {d.fusedTimePointCount, "30", "12"},
        {d.relocateIterations, "x", "10"},       {d.clusterTolerance, "0,5", "0.01"},
    };
    for (const Case& c : cases) {
        c.Field.Text = c.Typed;
        ui::Fire(c.Field.OnExit);
        EXPECT_EQ(c.Field.Text, c.Left) << c.Field.Name() << " " << c.Typed;
    }

    // The plus and minus buttons stop at 5 and 1. Plus from 1 steps to 2.
    d.twinCount.Text = "5";
    d.twinCountPlus.Click();
    EXPECT_EQ(d.twinCount.Text, "5");
    d.twinCount.Text = "1";
    d.twinCountMinus.Click();
    EXPECT_EQ(d.twinCount.Text, "1");
    d.twinCountPlus.Click();
    EXPECT_EQ(d.twinCount.Text, "2");
}

TEST(PatternDialog, ThePercentagesHintTheirUsefulRangeOnlyWithCases) {
    // Ten cases feed the hint's arithmetic shown beside it.
    DialogTable t(std::vector<test::TestVariable>{Numeric("a", std::vector<std::string>(10, "1"))});
    t.Open(52);
    EXPECT_EQ(t.Dialog.usablePerVariable.Hint, "50 - 90");  // 99.5 - 100 / 10 = 89.5, halves to even
    EXPECT_EQ(t.Dialog.usablePerCase.Hint, "50 - 90");

    // With no cases the hints are not touched, so the text put in before Open stays.
    DialogTable empty(std::vector<test::TestVariable>{Numeric("a", {})});
    empty.Dialog.usablePerVariable.Hint = "as it was";
    empty.Open(52);
    EXPECT_EQ(empty.Dialog.usablePerVariable.Hint, "as it was");
}

TEST(PatternDialog, EachModuleShowsItsRoleListsAndPageInBothLanguages) {
    struct Case {
        int Code;
        Names Shown;  // the role lists shown, with their captions
        Names English;
        Names Hungarian;
    };
    const Case cases[] = {
        {51, {"ListBox2", "ListBox3"}, {"X variables", "Conditional grouping variable"},
         {"X változók", "Feltételes csop. változó"}},
        {52, {"ListBox2", "ListBox4", "ListBox3"}, {"X variables", "Dependent variable", "Conditional grouping variable"},
         {"X változók", "Függő változó", "Feltételes csop. változó"}},
        {55, {"ListBox2", "ListBox4", "ListBox3"},
         {"X variables", "Starting clustering variable", "Conditional grouping variable"},
         {"X változók", "Kezdeti klaszterek változója", "Feltételes csop. változó"}},
        {56, {"ListBox2", "ListBox3"}, {"Discrete variables", "Conditional grouping variable"},
         {"Diszkrét változók", "Feltételes csop. változó"}},
        {57, {"ListBox2", "ListBox5", "ListBox3"}, {"Row variables", "Column variables", "Conditional grouping variable"},
         {"Sorváltozók", "Oszlopváltozók", "Feltételes csop. változó"}},
        {58, {"ListBox2", "ListBox5", "ListBox6", "ListBox3"},
         {"X variables", "Clustering variables", "Grouping variable", "Conditional grouping variable"},
         {"X változók", "Klaszterváltozók", "Csoportosító változó", "Feltételes csop. változó"}},
        {59, {"ListBox2", "ListBox8", "ListBox3"},
         {"X variables", "Control clustering variable", "Conditional grouping variable"},
         {"X változók", "Kontroll klaszterváltozó", "Feltételes csop. változó"}},
        {60, {"ListBox7", "ListBox3"}, {"Case code variable", "Conditional grouping variable"},
         {"Esetkód-változó", "Feltételes csop. változó"}},
        {61, {"ListBox2", "ListBox7", "ListBox3"}, {"X variables", "Case code variable", "Time point variable"},
         {"X változók", "Esetkód-változó", "Időpont-változó"}},
        {62, {"ListBox2", "ListBox4", "ListBox3"},
         {"X variables", "Clustering variable to validate", "Conditional grouping variable"},
         {"X változók", "Validálandó klaszterváltozó", "Feltételes csop. változó"}},
    };
    for (const bool english : {true, false}) {
        DialogTable t(FiveCases({"a"}), english);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Code);
            t.Open(c.Code);
            // The page index is the code minus FirstPatternCode. The page test shows page 6 as
            // code 57, so 62 is page 11.
            EXPECT_EQ(t.Dialog.modulePages.ActivePageIndex, c.Code - FirstPatternCode);
            Names shown;
            Names captions;
            for (ui::Panel* panel :
                 {&t.Dialog.analysedPanel, &t.Dialog.startingPanel, &t.Dialog.selectedPanel, &t.Dialog.groupingPanel,
                  &t.Dialog.controlPanel, &t.Dialog.caseCodePanel, &t.Dialog.conditionPanel, &t.Dialog.weightsPanel}) {
                // Only the visible panels count, and the lists are compared after sorting, so the
                // order of the panels does not matter.
                if (!panel->Visible) continue;
                for (ui::Control* child : panel->Children()) {
                    if (child->Kind() == ui::ControlKind::ListBox) shown.push_back(child->Name());
                    if (child->Kind() == ui::ControlKind::Label)
                        captions.push_back(static_cast<ui::Label*>(child)->Caption);
                }
            }
            Names expectedShown = c.Shown;
            std::sort(expectedShown.begin(), expectedShown.end());
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, expectedShown);
            Names expectedCaptions = english ? c.English : c.Hungarian;
            std::sort(expectedCaptions.begin(), expectedCaptions.end());
            std::sort(captions.begin(), captions.end());
            EXPECT_EQ(captions, expectedCaptions);
            int down = 0;
            // Every child of moduleBar is treated as a speed button. Exactly one must be down, the
            // one of the module opened.
            for (ui::Control* button : t.Dialog.moduleBar.Children()) down += static_cast<ui::SpeedButton*>(button)->Down;
            EXPECT_EQ(down, 1);
        }
    }
}

TEST(PatternDialog, ThePagesAndModuleButtonsChooseTheModule) {
    DialogTable t(FiveCases({"a"}));
    t.Open(51);
    // Choosing a page sets the frame's code by the same offset, so page 6 gives 57 and lays out
    // that module's lists.
    t.Dialog.modulePages.SelectPage(6);
    EXPECT_EQ(t.Frame().AnalysisCode, 57);
    EXPECT_TRUE(t.Dialog.selectedPanel.Visible);
    t.Dialog.validationButton.Click();
    EXPECT_EQ(t.Frame().AnalysisCode, 62);
    EXPECT_EQ(t.Dialog.modulePages.ActivePageIndex, 11);
    EXPECT_TRUE(t.Dialog.validationButton.Down);
    EXPECT_FALSE(t.Dialog.exaconButton.Down);
}

TEST(PatternDialog, ResetOffersTheStringVariablesGreyedAndMakesTheNewNamesUnique) {
    std::vector<test::TestVariable> variables = FiveCases({"age", "weight", "height", "Clus", "wsum"});
    // The string variable is declared with "string=10;". It is offered, but greyed, as the next
    // check shows.
    variables.push_back({"name", {"a", "b", "c", "d", "e"}, "", "none", "", "string=10;"});
    DialogTable t(variables);
    PatternDialog& d = t.Dialog;
    EXPECT_EQ(d.offeredVariables.Items, (Names{"age", "weight", "height", "Clus", "wsum", "name"}));
    EXPECT_FALSE(d.offeredVariables.ItemEnabled(5));
    // "Clus" and "wsum" are taken, so a 1 is added. "KClus" is free and stays.
    EXPECT_EQ(d.clusterVariableName.Text, "Clus1");
    EXPECT_EQ(d.clusteringVariableName.Text, "KClus");
    EXPECT_EQ(d.weightedSumName.Text, "Wsum1") << "names are compared without regard to case";

    // Moving weight back puts it between age and height again, without its weight.
    t.Move({"age", "weight", "height"}, d.analysedArrow);
    // variableWeights runs parallel to the analysed list, one weight per variable, defaulting to
    // "1".
    EXPECT_EQ(d.variableWeights.Items, (Names{"1", "1", "1"}));
    t.MoveBack(d.analysedVariables, {"weight"}, d.analysedArrow);
    // Returned variables go back to their place in the table's order.
    EXPECT_EQ(d.offeredVariables.Items, (Names{"weight", "Clus", "wsum", "name"}));
    EXPECT_EQ(d.analysedVariables.Items, (Names{"age", "height"}));
    EXPECT_EQ(d.variableWeights.Items, (Names{"1", "1"}));
    t.MoveBack(d.analysedVariables, {"age"}, d.analysedArrow);
    EXPECT_EQ(d.offeredVariables.Items, (Names{"age", "weight", "Clus", "wsum", "name"}));

    // A list of one variable takes the first one selected.
    t.Move({"weight", "Clus"}, d.conditionArrow);
    // Of "weight" and "Clus" only the first selected is taken. Filling the condition list also
    // shows the reference group panel.
    EXPECT_EQ(d.conditionVariable.Items, (Names{"weight"}));
    EXPECT_TRUE(d.referenceGroupPanel.Visible);

    d.weightMemory.Items = {"age=3;"};
    d.resetButton.Click();
    EXPECT_TRUE(d.analysedVariables.Items.empty());
    EXPECT_TRUE(d.conditionVariable.Items.empty());
    EXPECT_TRUE(d.variableWeights.Items.empty());
    EXPECT_EQ(d.weightMemory.Items, (Names{"age=3;"})) << "the remembered weights stay";
    // All six variables are offered again after the reset, the greyed string one included.
    EXPECT_EQ(d.offeredVariables.Count(), 6);
}

TEST(PatternDialog, TheNameSwitchesSelectTheNamesOfTheSameHeadOrNumberAtTheChosenSeparator) {
    DialogTable t(FiveCases({"a_1", "a_2", "b_1", "c-1", "c-2"}));
    PatternDialog& d = t.Dialog;
    // sameHeadSwitch widens a click to every name with the same part before the separator, so
    // "a_1" also selects "a_2".
    d.sameHeadSwitch.Click();
    t.Select(d.offeredVariables, {"a_1"});
    ui::Fire(d.offeredVariables.OnClick);
    EXPECT_EQ(d.offeredVariables.SelectedItems(), (Names{"a_1", "a_2"}));
    d.sameHeadSwitch.Click();
    d.sameNumberSwitch.Click();
    // sameNumberSwitch matches the part after '_' instead: "b_1" also selects "a_1". "c-1" lacks a
    // '_', so it is not matched.
    t.Select(d.offeredVariables, {"b_1"});
    ui::Fire(d.offeredVariables.OnClick);
    EXPECT_EQ(d.offeredVariables.SelectedItems(), (Names{"a_1", "b_1"}));

    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Enter your new separator character", "-");
    // The answer "-" becomes the separator and appears in both switch captions.
    d.separatorButton.Click();
    EXPECT_EQ(d.sameHeadSwitch.Caption, "head-");
    EXPECT_EQ(d.sameNumberSwitch.Caption, "-num");
    t.Select(d.offeredVariables, {"c-2"});
    ui::Fire(d.offeredVariables.OnClick);
    EXPECT_EQ(d.offeredVariables.SelectedItems(), (Names{"c-2"})) << "split at the separator chosen";
    d.sameNumberSwitch.Click();
    d.sameHeadSwitch.Click();
    // No new Select here: "c-2" is still the selected item, now widened by its head "c".
    ui::Fire(d.offeredVariables.OnClick);
    EXPECT_EQ(d.offeredVariables.SelectedItems(), (Names{"c-1", "c-2"}));
}

TEST(PatternDialog, TheTimePointBoxesTakeTheirVariablesByVariableOrByTime) {
    struct Case {
        Names Order;  // of the variables in the table
        ui::SpeedButton PatternDialog::*Distribution;
    };
    // Each table order is paired with the button that groups it. Either way box k ends up holding
    // the k-th "a" and "b" variable.
    const Case cases[] = {{{"a1", "a2", "a3", "b1", "b2", "b3"}, &PatternDialog::groupByVariablesButton},
                          {{"a1", "b1", "a2", "b2", "a3", "b3"}, &PatternDialog::groupByTimeButton}};
    for (const Case& c : cases) {
        std::vector<test::TestVariable> variables;
        for (const std::string& name : c.Order) variables.push_back(Numeric(name, {"1"}));
        DialogTable t(variables);
        PatternDialog& d = t.Dialog;
        t.Open(TimeSeparationCode);
        d.timePointCount.SetText("3");
        d.variablesPerTimePoint.SetText("2");
        // Three time points show boxes 0 to 2 and hide box 3.
        EXPECT_TRUE(d.timeBoxes[2].Visible);
        EXPECT_FALSE(d.timeBoxes[3].Visible);
        EXPECT_TRUE(d.timeBoxButtons.Visible);
        t.Select(d.offeredVariables, {"a1", "a2", "a3", "b1", "b2", "b3"});
        ui::Fire(d.offeredVariables.OnClick);
        (d.*c.Distribution).Click();
        EXPECT_EQ(d.timeBoxes[0].Items, (Names{"a1", "b1"}));
        EXPECT_EQ(d.timeBoxes[1].Items, (Names{"a2", "b2"}));
        EXPECT_EQ(d.timeBoxes[2].Items, (Names{"a3", "b3"}));
        EXPECT_TRUE(d.offeredVariables.Items.empty());
    }
}

TEST(PatternDialog, TheTimePointButtonsRefuseWhatTheyCannotDo) {
    DialogTable t(FiveCases({"a1", "a2", "a3", "b1", "b2"}));
    PatternDialog& d = t.Dialog;
    t.Open(TimeSeparationCode);
    d.timePointCount.SetText("3");
    d.variablesPerTimePoint.SetText("2");
    // No box has been made current yet, so nothing can be put in.
    d.putIntoTimeBoxButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("Nothing to move!")) << "no current box yet";
    d.backFromTimeBoxButton.Click();
    // The second button adds its own message, which makes two.
    EXPECT_EQ(t.Host().Messages().size(), 2u);

    t.Select(d.offeredVariables, {"a1", "a2", "a3", "b1", "b2"});
    ui::Fire(d.offeredVariables.OnClick);
    d.groupByVariablesButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("Nothing to distribute!"));
    d.groupByTimeButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("How to distribute?"));
    // Neither refused distribution moved anything: all five variables are still offered.
    EXPECT_EQ(d.offeredVariables.Count(), 5) << "nothing moved";

    // The current box turns yellow and the others keep the window colour.
    d.MakeCurrentTimeBox(1);
    EXPECT_EQ(d.timeBoxes[1].ControlColor, ui::clYellow);
    EXPECT_EQ(d.timeBoxes[0].ControlColor, ui::clWindow);
    t.Select(d.offeredVariables, {"a1"});
    d.putIntoTimeBoxButton.Click();
    // The box already holds "a1", so "a2" and "a3" would go past the two variables allowed per
    // time point. The box keeps only "a1".
    t.Select(d.offeredVariables, {"a2", "a3"});
    d.putIntoTimeBoxButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("Too many variables are specified.\r\nOnly 2 are allowed."));
    EXPECT_EQ(d.timeBoxes[1].Items, (Names{"a1"}));
    t.Select(d.timeBoxes[1], {"a1"});
    d.backFromTimeBoxButton.Click();
    EXPECT_EQ(d.offeredVariables.Items, (Names{"a1", "a2", "a3", "b1", "b2"})) << "back in variable order";

    d.timePointCount.Text = "1";
    ui::Fire(d.timePointCount.OnExit);
    EXPECT_TRUE(t.Host().MessageShown("Time point must be greater than 1. Increase the quantity."));
    // The refused count asks for focus back on its own field.
    EXPECT_EQ(d.FocusRequest, &d.timePointCount);
    d.timePointCount.Text = "x";
    ui::Fire(d.timePointCount.OnExit);
    EXPECT_TRUE(t.Host().MessageShown("The field \"" + d.timePointCountCaption.Caption + "\" must hold a whole number."));
}

TEST(PatternDialog, TheWeightsWindowSetsAndRemembersTheWeightsOfTheSelectedVariables) {
    // The ',' separator makes typed weights show with a comma.
    DialogTable t(FiveCases({"x", "y", "z"}), true, ',');
    PatternDialog& d = t.Dialog;
    t.Open(54);
    t.Move({"x", "y", "z"}, d.analysedArrow);
    auto typeWeight = [&](std::string typed, ui::ModalResult answer) {
        // Registers the answer for the next "TWeightForm" shown as a modal window, then opens that
        // window from the menu item.
        t.Host().OnShowModal("TWeightForm", [typed, answer](ui::Form& form) {
            auto& window = static_cast<WeightsWindow&>(form);
            window.weight.Text = typed;
            (answer == ui::ModalResult::Ok ? window.okButton : window.cancelButton).Click();
            return answer;
        });
        d.variableWeightItem.Click();
    };
    t.Select(d.analysedVariables, {"x"});
    typeWeight("2.5", ui::ModalResult::Ok);
    EXPECT_EQ(t.Program().Window<WeightsWindow>().Caption, "Weight of variable \"x\"");
    EXPECT_EQ(d.variableWeights.Items, (Names{"2,5", "1", "1"}));
    // weightMemory keeps one "name=weight;" entry per analysed variable, written with the table's
    // separator.
    EXPECT_EQ(d.weightMemory.Items, (Names{"x=2,5;", "y=1;", "z=1;"}));

    t.MoveBack(d.analysedVariables, {"x"}, d.analysedArrow);
    // "x" returns at the end of the list, and its weight "2,5" comes back from weightMemory
    // instead of the default "1".
    t.Move({"x"}, d.analysedArrow);
    EXPECT_EQ(d.analysedVariables.Items, (Names{"y", "z", "x"}));
    EXPECT_EQ(d.variableWeights.Items, (Names{"1", "1", "2,5"})) << "remembered";

    t.Select(d.analysedVariables, {"x", "y", "z"});
    typeWeight("-3", ui::ModalResult::Cancel);
    EXPECT_EQ(t.Program().Window<WeightsWindow>().Caption, "Weight of 3 variables");
    // The remembered weights follow the analysed list's current order "y", "z", "x", not the order
    // they were set in.
    EXPECT_EQ(t.Program().Window<WeightsWindow>().rememberedWeights.Items, (Names{"y=1;", "z=1;", "x=2,5;"}))
        << "in the order of the list";
    EXPECT_EQ(d.variableWeights.Items, (Names{"1", "1", "2,5"})) << "Cancel changes nothing";
    typeWeight("0,5", ui::ModalResult::Ok);
    // One OK sets the typed weight on every selected variable.
    EXPECT_EQ(d.variableWeights.Items, (Names{"0,5", "0,5", "0,5"}));

    t.Select(d.analysedVariables, {"y"});
    t.Host().OnShowModal("TWeightForm", [](ui::Form& form) {
        // With a single variable selected, the window opens holding that variable's current
        // weight.
        EXPECT_EQ(static_cast<WeightsWindow&>(form).weight.Text, "0,5") << "the one variable's weight is offered";
        return ui::ModalResult::Cancel;
    });
    d.variableWeightItem.Click();

    t.f.Main().hungarianButton.Click();
    // Switching the main window to Hungarian also relabels the weights window's buttons.
    EXPECT_EQ(t.Program().Window<WeightsWindow>().cancelButton.Caption, "Mégse");
    EXPECT_EQ(t.Program().Window<WeightsWindow>().okButton.Caption, "OK");
}

TEST(PatternDialog, RunRefusesWhatTheModuleCannotUseAndWritesNothing) {
    struct Case {
        const char* Name;
        int Code;
        std::function<void(DialogTable&)> Arrange;
        const char* Message;
        ui::Edit PatternDialog::*Focus;
    };
    // Each case names the message Run must show and, where one applies, the field that must get
    // focus.
    const Case cases[] = {
        {"time points missing", 60, [](DialogTable&) {}, "Basic parameters are missing. Fill each box.",
         &PatternDialog::timePointCount},
        {"variables per time point missing", 60, [](DialogTable& t) { t.Dialog.timePointCount.Text = "3"; },
         "Basic parameters are missing. Fill each box.",
         &PatternDialog::variablesPerTimePoint},
        {"sizes the wrong way round", 54,
         [](DialogTable& t) {
             t.Dialog.smallestReportedSize.Text = "3";
             t.Dialog.largestReportedSize.Text = "2";
         },
         "Error: the starting index is larger then the ending one.",
         &PatternDialog::smallestReportedSize},
        {"a size that is not a whole number", 54, [](DialogTable& t) { t.Dialog.largestReportedSize.Text = "2.5"; },
         "The field \"to\" must hold a whole number.",
         &PatternDialog::largestReportedSize},
        {"an iteration limit that is not a whole number", 54,
         [](DialogTable& t) {
             t.Dialog.relocateAfterHierarchy.SetChecked(true);
             t.Dialog.clusterIterations.Text = "x";
         },
         "The field \"Maximal number of iterations:\" must hold a whole number.", &PatternDialog::clusterIterations},
        {"a tolerance that is not a number", 54,
         [](DialogTable& t) {
             t.Dialog.relocateAfterHierarchy.SetChecked(true);
             t.Dialog.clusterTolerance.Text = "0,001";
         },
         "The field \"Tolerance:\" must hold a number.", &PatternDialog::clusterTolerance},
        {"a beta that is not a number", 54,
         [](DialogTable& t) {
             t.Dialog.fusionMethod.SetItemIndex(BetaFlexibleIndex);
             t.Dialog.betaValue.Text = "abc";
         },
         "The field \"Beta value:   -1  <\" must hold a number.", &PatternDialog::betaValue},
        {"no analysed variable", 51, [](DialogTable& t) { t.MoveBack(t.Dialog.analysedVariables, {"a"}, t.Dialog.analysedArrow); },
         "At least one variable has to be selected.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DialogTable t(FiveCases({"a", "b"}));
        t.Open(c.Code);
        t.Move({"a"}, t.Dialog.analysedArrow);
        c.Arrange(t);
        // FocusRequest is cleared so the check below sees only the request made by Run.
        t.Dialog.FocusRequest = nullptr;
        t.Dialog.runButton.Click();
        // Exactly one message shows that Run stops at the first refusal.
        EXPECT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_TRUE(t.Host().MessageShown(c.Message));
        if (c.Focus != nullptr) {
            EXPECT_EQ(t.Dialog.FocusRequest, &(t.Dialog.*c.Focus));
        }
        // A refused Run starts no module and leaves variable 1's role cell empty.
        EXPECT_TRUE(test::StartedRuns.empty());
        EXPECT_EQ(t.Vars().Cell(table::VarRole, 1), "");
    }

    // The sizes are checked only while the clustering page is on screen; equal sizes pass.
    DialogTable t(FiveCases({"a", "b"}));
    t.Open(54);
    t.Move({"a"}, t.Dialog.analysedArrow);
    // Largest is left at its default. The Open(54) case list leaves "2" when "1" is typed, so 2 to
    // 2 is equal sizes and passes.
    t.Dialog.smallestReportedSize.Text = "2";
    t.Dialog.runButton.Click();
    t.Open(51);
    t.Dialog.smallestReportedSize.Text = "3";
    t.Dialog.runButton.Click();
    // Page 51 ignores the reversed sizes, so both runs start, in order.
    EXPECT_EQ(test::StartedRuns, (std::vector<int>{54, 51}));
}

TEST(PatternDialog, RunMarksTheRolesFillsTheTablesAndStartsTheModule) {
    std::vector<test::TestVariable> variables = FiveCases({"a", "b", "g", "c", "t1", "t2"});
    DialogTable t(variables);
    PatternDialog& d = t.Dialog;
    t.Vars().SetCell(table::VarHelp, 1, "help of a");
    t.Open(58);
    t.Move({"a", "b", "g"}, d.analysedArrow);
    t.Move({"c"}, d.selectedArrow);
    // "g" is already analysed and no longer offered, so Move selects nothing there.
    t.Move({"g"}, d.conditionArrow);  // not offered any more: nothing moves
    t.MoveBack(d.analysedVariables, {"g"}, d.analysedArrow);
    t.Move({"g"}, d.groupingArrow);
    t.Select(d.analysedVariables, {"b"});
    // Gives "b", the variable selected in the analysed list, the weight "2" through the dialog's
    // selection.
    d.selection.SetRemembered(d.variableWeights, "2");
    t.f.Data().MarkUnchanged();
    d.runButton.Click();
    EXPECT_EQ(test::StartedRuns, (std::vector<int>{58}));
    EXPECT_EQ(t.Program().Table.Nv, 2);
    // Slot 0 is unused and slots 1 to 6 follow the table's variables. a and b are X, g is G and c,
    // moved in by selectedArrow, is Y.
    EXPECT_EQ(t.Program().Table.VariableRoleTable, (std::vector<char>{' ', 'X', 'X', 'G', 'Y', ' ', ' '}));
    // Only analysed variables get a weight. The others stay empty.
    EXPECT_EQ(t.Program().Table.VariableWeights, (Names{"", "1", "2", "", "", "", ""}));
    EXPECT_EQ(t.Vars().Cell(table::VarHelp, 1), "help of a") << "the weights live beside the table";
    EXPECT_TRUE(t.f.Data().Unchanged()) << "a run does not make Close ask to save";
    const std::filesystem::path saved = t.f.ProgDir() / "saved.kvd";
    ASSERT_TRUE(run::SaveDataFile(t.Program(), saved));
    EXPECT_EQ(t.Vars().Cell(table::VarHelp, 1), "help of a");
    EXPECT_EQ(t.Vars().Cell(table::VarHelp, 2), "");
    EXPECT_NE(test::ProgramFixture::ReadFile(saved).find("help of a"), std::string::npos);
    // The run also sets the frame's output path to "vemi_akt.txt" in the output directory.
    EXPECT_EQ(t.Frame().LastOutputPath, t.Frame().OutputDir / "vemi_akt.txt");

    // A variable both analysed and conditional is the conditional one; a renamed item marks nothing.
    d.resetButton.Click();
    t.Open(51);
    t.Move({"a", "b"}, d.analysedArrow);
    d.analysedVariables.Add("a");  // as if moved in again before a rename
    t.Move({"a"}, d.conditionArrow);
    // The condition list is set to "a" directly, so "a" is both analysed and conditional when Run
    // is pressed.
    d.conditionVariable.Items = {"a"};
    t.Vars().SetCell(table::VarShortName, 2, "renamed");
    d.runButton.Click();
    // A variable that is both is marked N. Variable 2 was renamed, so its list item finds no
    // variable and marks nothing.
    EXPECT_EQ(t.Program().Table.VariableRoleTable[1], 'N');
    EXPECT_EQ(t.Program().Table.VariableRoleTable[2], ' ');
}

TEST(PatternDialog, RunDispatchesByModuleWithItsOwnPreparations) {
    DialogTable t(FiveCases({"a", "b", "c", "d"}));
    PatternDialog& d = t.Dialog;

    // Time separation runs without analysed variables; its boxes give the variables' rows.
    t.Open(TimeSeparationCode);
    d.timePointCount.SetText("2");
    d.variablesPerTimePoint.SetText("2");
    t.Select(d.offeredVariables, {"a", "b", "c", "d"});
    ui::Fire(d.offeredVariables.OnClick);
    // By time with four variables and 2 × 2 boxes, box 0 takes a and b and box 1 takes c and d.
    // The rows hold 1-based variable numbers.
    d.groupByTimeButton.Click();
    t.Vars().SetCell(table::VarShortName, 4, "D");
    d.runButton.Click();
    EXPECT_EQ(test::StartedRuns, (std::vector<int>{60}));
    EXPECT_EQ(t.Program().Table.TimePointVariables[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(t.Program().Table.TimePointVariables[1], (std::vector<int>{3, 0})) << "a renamed variable is 0";
    // Only two time points were asked for, so the third row stays empty.
    EXPECT_TRUE(t.Program().Table.TimePointVariables[2].empty());

    // Validation needs its clustering variable; its save switch is off after the run either way.
    t.Vars().SetCell(table::VarShortName, 4, "d");
    d.resetButton.Click();
    t.Open(ValidationCode);
    t.Move({"a"}, d.analysedArrow);
    d.saveCentreDistance.Checked = true;
    d.runButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("You must select a clustering variable"));
    // The save switch is cleared even when Run refuses for lack of a clustering variable.
    EXPECT_FALSE(d.saveCentreDistance.Checked);
    t.Move({"b"}, d.startingArrow);
    d.runButton.Click();
    // With "b" moved in as the clustering variable, validation starts as code 62.
    EXPECT_EQ(test::StartedRuns, (std::vector<int>{60, 62}));

    // Description: the weighted sum's name is made unique before the checks, the switch is off after.
    t.Open(DescribeCode);
    d.saveWeightedSum.SetChecked(true);
    d.weightedSumName.SetText("a");
    d.runButton.Click();
    // "a" names an existing variable, so Run makes it "a1" before checking anything.
    EXPECT_EQ(d.weightedSumName.Text, "a1");
    EXPECT_FALSE(d.saveWeightedSum.Checked);
    EXPECT_FALSE(d.weightedSumPanel.Visible);

    // A code outside the family fills the tables and runs nothing.
    t.Frame().AnalysisCode = 90;
    d.runButton.Click();
    // The description run added 51. Code 90 fills the tables but adds nothing to StartedRuns.
    EXPECT_EQ(test::StartedRuns, (std::vector<int>{60, 62, 51}));
}

TEST(PatternDialog, NewVariableNamesShowWhetherTheyAreFree) {
    DialogTable t(FiveCases({"age"}));
    PatternDialog& d = t.Dialog;
    // A taken name in any letter case and an empty name show red. A free name shows lime.
    const std::pair<std::string, ui::Color> cases[] = {{"AGE", ui::clRed}, {"", ui::clRed}, {"newname", ui::clLime}};
    for (const auto& [name, color] : cases) {
        d.clusterVariableName.SetText(name);
        EXPECT_EQ(d.clusterVariableNameState.ControlColor, color) << name;
    }
    // After leaving "newname" in the field, OnExit shows no message.
    ui::Fire(d.clusterVariableName.OnExit);
    EXPECT_TRUE(t.Host().Messages().empty());
    d.clusterVariableName.SetText("Age");
    ui::Fire(d.clusterVariableName.OnExit);
    // Only a taken name warns on exit. "Age" matches "age" regardless of case.
    EXPECT_TRUE(t.Host().MessageShown("You have a variable with this name. Enter a different name."));
}

TEST(PatternDialog, TheModuleDescriptionIsReadSavedAndKeptToOneLine) {
    DialogTable t(FiveCases({"a"}));
    PatternDialog& d = t.Dialog;
    const std::filesystem::path shipped = t.Frame().LangDir / "help" / "pattern.inf";
    // The shipped file is removed first, so opening a module finds no description and leaves the
    // text as it was.
    std::filesystem::remove(shipped);
    d.description.SetLines({"as it was"});
    t.Open(53);
    EXPECT_EQ(d.description.Text(), "as it was") << "no description file";

    test::ProgramFixture::WriteFile(shipped, "one\r\ntwo\r\nthree\r\n");
    t.Open(52);
    EXPECT_EQ(d.description.Text(), "two");
    t.Open(55);
    EXPECT_EQ(d.description.Text(), "two") << "a short file leaves the text";

    d.description.SetLines({"my", "note"});
    ui::Fire(d.description.OnChange);
    EXPECT_TRUE(t.Host().MessageShown("You cannot use the ENTER key in this window!"));
    // A change that makes two lines warns and joins them into one.
    EXPECT_EQ(d.description.Text(), "mynote");
    d.saveDescriptionButton.Click();
    const std::vector<std::string> saved =
        io::ReadTextFile(run::UserCopyPath(t.Frame(), shipped)).value_or(std::vector<std::string>{});
    ASSERT_EQ(saved.size(), 12u);
    EXPECT_EQ(saved[0], "one");
    EXPECT_EQ(saved[4], "mynote");
    EXPECT_EQ(saved[11], "");
}

TEST(PatternDialog, HelpOpensThePagesTopicAndTheImputedFileIsChosenThroughTheHost) {
    DialogTable t(FiveCases({"a"}));
    PatternDialog& d = t.Dialog;
    const std::pair<int, std::string> topics[] = {{51, "describe"}, {59, "denspoint"}, {60, "isoa1"},
                                                  {61, "isoa2"},    {62, "validation"}};
    for (const auto& [code, key] : topics) {
        t.Open(code);
        d.helpButton.Click();
        // Each code opens its topic in the language's "help" folder and the notes of the same name
        // in "megj".
        EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / (key + ".hlp"));
        EXPECT_EQ(t.Frame().NotesPath, t.Frame().LangDir / "megj" / (key + ".hlp"));
    }

    d.imputedDataFile.Text = "kept.kvd";
    // A cancelled save dialog leaves the field as it was. A chosen path replaces it.
    t.Host().ExpectQuestion(ui::QuestionKind::SaveFile, "Save imputed data file to . . .", ui::kCancelled);
    d.chooseImputedFileButton.Click();
    EXPECT_EQ(d.imputedDataFile.Text, "kept.kvd");
    t.Host().ExpectQuestion(ui::QuestionKind::SaveFile, "Save imputed data file to . . .", "/data/new.kvd");
    d.chooseImputedFileButton.Click();
    EXPECT_EQ(d.imputedDataFile.Text, "/data/new.kvd");
    t.Frame().UiEnglish = false;
    // With UiEnglish off, the prompt is asked in Hungarian.
    t.Host().ExpectQuestion(ui::QuestionKind::SaveFile, "Az imputált adatfájl mentése ide . . .", ui::kCancelled);
    d.chooseImputedFileButton.Click();
    // Checks that every question queued on the host was asked.
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
}

TEST(PatternDialog, WithHintEditDownARightClickOpensTheHintEditorAtTheControlsLine) {
    DialogTable t(FiveCases({"a"}));
    PatternDialog& d = t.Dialog;
    d.saveResidualIndicator.Hint = "Residual|Marks the residual cases";
    ui::Fire(d.saveResidualIndicator.OnRightClick);
    // Without hint editing, a right-click shows the part of the hint after '|' as a balloon.
    EXPECT_EQ(d.BalloonRequest.Text, "Marks the residual cases");
    d.hintEditSwitch.Click();
    ui::Fire(d.saveResidualIndicator.OnRightClick);
    EXPECT_EQ(t.Host().ClipboardText(), "Save residual indicator as new variable");
    EXPECT_EQ(t.Host().ShownForms().back(), "THintEdForm");
    // With hint editing on, the right-click shows the hint editor with its English list positioned
    // at the control's Tag.
    EXPECT_EQ(t.Program().Window<run::HintEditor>().englishHints.ItemIndex, d.saveResidualIndicator.Tag);
}

TEST(PatternDialog, ARightClickOnAnOfferedVariableShowsItAndSetsItsGroupDefinitionKind) {
    std::vector<test::TestVariable> variables = FiveCases({"a", "b"});
    variables[1].Labels = "1=one;/2=two;/";
    variables[1].Kind = "codes";
    DialogTable t(variables);
    PatternDialog& d = t.Dialog;
    t.Select(d.offeredVariables, {"a", "b"});
    // The right-click leaves only that item selected and fills the group kind window from the
    // variable's declaration.
    d.offeredVariables.OnItemRightClick(1);
    EXPECT_EQ(d.offeredVariables.SelectedItems(), (Names{"b"}));
    tablewindows::GroupKindDialog& kinds = t.Program().Window<tablewindows::GroupKindDialog>();
    EXPECT_EQ(kinds.variableName.Caption, "b");
    EXPECT_TRUE(kinds.withCodes.Checked);
    // The table cursor moves to the variable's row, which is 1-based here, and its labels column.
    EXPECT_EQ(t.Vars().Row, 2) << "the cursor is on the variable's labels";
    EXPECT_EQ(t.Vars().Col, table::VarLabels);
    for (const std::string& shown : t.Host().ShownForms()) EXPECT_NE(shown, "TGDvalForm") << "the window is not shown";
}

TEST(PatternDialog, AnActivationWithDuplicateNamesLaysNothingOut) {
    DialogTable t(FiveCases({"a", "A"}));
    t.Open(57);
    // "a" and "A" count as the same name, so activation stops with the message and page 6 (code
    // 57) is not shown.
    EXPECT_TRUE(t.Host().MessageShown("Error: identical variable names! See the declaration of variables."));
    EXPECT_NE(t.Dialog.modulePages.ActivePageIndex, 6);
}

}  // namespace
}  // namespace tesmora::pattern

namespace tesmora::pattern {
namespace {

TEST(PatternDialog, EveryModuleHasItsDescriptionLineAndHelpTopicInBothLanguages) {
    test::ProgramFixture f;
    // Reads the language files shipped with the program, not the test's copies.
    const std::filesystem::path shipped = std::filesystem::path(TESMORA_PROGRAM_DIR) / "language";
    for (const char* language : {"angol", "magyar"}) {
        SCOPED_TRACE(language);
        const std::vector<std::string> lines =
            io::ReadTextFile(shipped / language / "help" / "pattern.inf").value_or(std::vector<std::string>{});
        // Each shipped file has one description line per pattern module.
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(PatternModuleCount));
        for (int code = FirstPatternCode; code < FirstPatternCode + PatternModuleCount; ++code) {
            // Each code's help topic must exist as a file in both the English and Hungarian help
            // folders.
            const std::string topic(run::HelpTopicOf(*f.program, code));
            EXPECT_TRUE(std::filesystem::exists(shipped / language / "help" / topic)) << code << " " << topic;
        }
    }
}

}  // namespace
}  // namespace tesmora::pattern
