// The R analyses dialog: its lists with their scale types and block indices, the layout per
// analysis code, Run with its role marks and selection tables, the option pages' checks and
// couplings, Help, and the R install window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "io/FileIo.hpp"

#include "app/Language.hpp"
#include "app/MainWindow.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RInstallWindow.hpp"
#include "run/ProgramDeclarations.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

using Names = std::vector<std::string>;

// Every code of the dialog with a run that only records that it was started.
run::ProgramDeclarations RecordingRuns() { return test::RunsRecorded(FirstRCode, LastRCode); }

struct RTable : test::TestTable {
    explicit RTable(bool english = true, run::ProgramDeclarations added = {})
        : TestTable({{"a", {"1", "2", "3"}},
                     {"name", {"x", "y", "z"}, "", "none", "", "string=8;"},
                     {"b", {"1", "2", "3"}},
                     {"when", {"", "", ""}, "", "none", "", "date=;"},
                     {"c", {"1", "2", "3"}},
                     {"d", {"1", "2", "3"}},
                     {"grp", {"1", "2", "1"}, "1=first group label;/2=second;/", "codes"},
                     {"lnk", {"", "", ""}, "", "none", "", "link=;"},
                     {"sep", {"", "", ""}, "", "none", "", "sep=;"}},
                    english, '.', std::move(added)),
          Dialog(Program().Window<RAnalysisDialog>()) {
        tablewindows::ResetAnalysisDialogs(Program());
        test::StartedRuns.clear();
    }
    void Select(ui::ListBox& list, const Names& names) {
        for (int i = 0; i < list.Count(); ++i) {
            const std::string& item = list.Items[static_cast<std::size_t>(i)];
            list.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        ui::Fire(list.OnClick);
    }
    void MoveIn(const Names& names, ui::SpeedButton& arrow) {
        Select(Dialog.offeredVariables, names);
        arrow.Click();
    }
    void MoveBack(ui::ListBox& role, const Names& names, ui::SpeedButton& arrow) {
        Select(role, names);
        arrow.Click();
    }
    void Activate(int code) {
        Frame().AnalysisCode = code;
        Dialog.FormActivate();
    }
    RAnalysisDialog& Dialog;
};

// Moving in variables gives each of them a scale type of "Cont." and a block index of 1. Moving
// one back removes its row from all three parallel lists. Index 1 of the offered list is "name",
// the string variable, which is offered greyed.
TEST(RAnalysisDialog, InputVariablesCarryAScaleTypeAndARememberedBlockIndex) {
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    EXPECT_EQ(d.offeredVariables.Items, (Names{"a", "name", "b", "when", "c", "d", "grp", "lnk", "sep"}));
    EXPECT_FALSE(d.offeredVariables.ItemEnabled(1)) << "string variables are offered greyed";

    // The same arrow serves both directions. MoveIn selects the variables in the offered list, and
    // MoveBack selects them in the role list.
    t.MoveIn({"a", "b", "c"}, d.inputArrow);
    EXPECT_EQ(d.inputVariables.Items, (Names{"a", "b", "c"}));
    EXPECT_EQ(d.scaleTypes.Items, (Names{"Cont.", "Cont.", "Cont."}));
    EXPECT_EQ(d.blockIndexes.Items, (Names{"1", "1", "1"}));

    t.MoveBack(d.inputVariables, {"b"}, d.inputArrow);
    EXPECT_EQ(d.inputVariables.Items, (Names{"a", "c"}));
    EXPECT_EQ(d.scaleTypes.Items.size(), 2u);
    EXPECT_EQ(d.blockIndexes.Items.size(), 2u);
    // "b" returns between "name" and "when", its place among the table's columns, not to the end
    // of the offered list.
    EXPECT_EQ(d.offeredVariables.Items, (Names{"name", "b", "when", "d", "grp", "lnk", "sep"})) << "back in table order";

    // Index 4 for "c" through the block-index menu, then out and in again.
    t.Select(d.blockIndexes, {});
    // Row 1 is now "c", because "b" left the lists. Clicking it in the block-index list selects
    // row 1 in the input and scale-type lists too.
    d.blockIndexes.SetSelected(1, true);
    ui::Fire(d.blockIndexes.OnClick);
    EXPECT_TRUE(d.inputVariables.Selected(1)) << "the click selects the same place in the other lists";
    // The menu item writes 4 into the selected row. Moving "c" out and back in still shows 4, so
    // the index is kept per variable rather than per row.
    d.index4Item.Click();
    EXPECT_EQ(d.blockIndexes.Items, (Names{"1", "4"}));
    t.MoveBack(d.inputVariables, {"c"}, d.inputArrow);
    t.MoveIn({"c"}, d.inputArrow);
    EXPECT_EQ(d.blockIndexes.Items, (Names{"1", "4"}));

    // Scale types: the selected one, then all.
    t.Select(d.scaleTypes, {});
    // Only row 0 is selected, so "Categ" goes to "a" alone. The "all" item then changes every row,
    // whatever is selected.
    d.scaleTypes.SetSelected(0, true);
    ui::Fire(d.scaleTypes.OnClick);
    d.categoricalItem.Click();
    EXPECT_EQ(d.scaleTypes.Items, (Names{"Categ", "Cont."}));
    d.allCategoricalItem.Click();
    EXPECT_EQ(d.scaleTypes.Items, (Names{"Categ", "Categ"}));
}

// With the Hungarian table, the continuous scale type is shown as "Folyt.", so the words follow
// the interface language.
TEST(RAnalysisDialog, ScaleTypesAreWordsOfTheInterfaceLanguage) {
    RTable t(false);
    t.MoveIn({"a"}, t.Dialog.inputArrow);
    EXPECT_EQ(t.Dialog.scaleTypes.Items, (Names{"Folyt."}));
}

// The block or factor index and the scale type are set from a menu that a right click opens, as
// does a click with Ctrl alone.
TEST(RAnalysisDialog, ARightClickOrACtrlClickOpensTheMenusOfTheParallelLists) {
    // The lists have no context menu of their own. The dialog decides on each mouse-up and records
    // the menu in PopupRequest, which is cleared before every click. The rows show that a right
    // click or a Ctrl+click opens the menu, alone or together, while Shift, or Alt added to Ctrl,
    // keeps it shut.
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    const struct {
        ui::ListBox& List;
        ui::PopupMenu& Menu;
    } lists[] = {{d.blockIndexes, d.blockIndexMenu}, {d.scaleTypes, d.scaleTypeMenu}};
    const struct {
        ui::MouseButton Button;
        ui::ShiftState Shift;
        bool Opens;
    } clicks[] = {{ui::MouseButton::Left, {}, false},
                  {ui::MouseButton::Right, {}, true},
                  {ui::MouseButton::Left, {.Ctrl = true}, true},
                  {ui::MouseButton::Right, {.Ctrl = true}, true},
                  {ui::MouseButton::Right, {.Shift = true}, false},
                  {ui::MouseButton::Left, {.Shift = true, .Ctrl = true}, false},
                  {ui::MouseButton::Left, {.Ctrl = true, .Alt = true}, false}};
    for (const auto& list : lists) {
        EXPECT_EQ(list.List.ContextMenu, nullptr) << list.List.Name();
        for (const auto& click : clicks) {
            d.PopupRequest = nullptr;
            list.List.OnMouseUp(click.Button, click.Shift);
            EXPECT_EQ(d.PopupRequest, click.Opens ? &list.Menu : nullptr)
                << list.List.Name() << " button " << static_cast<int>(click.Button) << " ctrl " << click.Shift.Ctrl;
        }
    }
}

// A Ctrl+click deselects a row that was selected; the menu it opens still sets that row, with
// the other rows selected.
TEST(RAnalysisDialog, TheMenuOfACtrlClickSetsTheRowClicked) {
    // Code 73 shows both the block-index and the scale-type lists (see the activation table), so
    // both menus can be tried on the same three input variables.
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    t.Activate(73);
    t.MoveIn({"a", "b", "c"}, d.inputArrow);
    for (const auto& [list, item, expected] :
         {std::tuple{&d.blockIndexes, &d.index5Item, Names{"5", "1", "5"}},
          std::tuple{&d.scaleTypes, &d.categoricalItem, Names{"Categ", "Cont.", "Categ"}}}) {
        t.Select(*list, {});
        list->SetSelected(0, true);
        list->SetSelected(2, true);
        ui::Fire(list->OnClick);
        // The Ctrl+click on the third row: the list deselects it and makes it current.
        list->SetSelected(2, false);
        list->ItemIndex = 2;
        ui::Fire(list->OnClick);
        list->OnMouseUp(ui::MouseButton::Left, {.Ctrl = true});
        item->Click();
        EXPECT_EQ(list->Items, expected) << list->Name();
    }
}

// Each analysis keeps the variables chosen on its page; its page offers every other variable it
// can take, whatever the other pages hold. The remembered block and factor indices stay.
TEST(RAnalysisDialog, EachPageOffersEveryVariableAndShowsOnlyItsOwnChoice) {
    // Code 71's page gets a, c, d and grp, and "c" gets block index 3. The test then switches
    // pages with the module buttons and checks that each page restores only its own lists.
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    const Names all{"a", "name", "b", "when", "c", "d", "grp", "lnk", "sep"};
    t.Activate(71);
    t.MoveIn({"a", "c"}, d.inputArrow);
    t.MoveIn({"d"}, d.dependentArrow);
    t.MoveIn({"grp"}, d.conditionArrow);
    t.Select(d.blockIndexes, {});
    d.blockIndexes.SetSelected(1, true);
    ui::Fire(d.blockIndexes.OnClick);
    d.index3Item.Click();
    ASSERT_EQ(d.blockIndexes.Items, (Names{"1", "3"}));

    // The components page starts with every role list empty. It offers all nine variables,
    // although the hierarchical page already uses four of them.
    d.componentsButton.Click();
    EXPECT_EQ(d.offeredVariables.Items, all);
    for (const ui::ListBox* role : {&d.inputVariables, &d.dependentVariables, &d.conditionVariable,
                                    &d.blockIndexes, &d.scaleTypes}) {
        EXPECT_EQ(role->Count(), 0) << role->Name();
    }
    t.MoveIn({"b"}, d.inputArrow);

    // The confirmatory page shows no index from the other pages. Once "c" is moved in, it shows
    // the 3 remembered for "c" on the hierarchical page.
    d.confirmatoryButton.Click();
    EXPECT_EQ(d.offeredVariables.Items, all);
    EXPECT_EQ(d.blockIndexes.Count(), 0) << "no factor index of another page";
    t.MoveIn({"c"}, d.inputArrow);
    EXPECT_EQ(d.blockIndexes.Items, Names{"3"}) << "the index remembered for the variable";

    // Back on the hierarchical page, its choice and indices return. The offered list drops exactly
    // the four variables that page uses.
    d.hierarchicalButton.Click();
    EXPECT_EQ(d.inputVariables.Items, (Names{"a", "c"}));
    EXPECT_EQ(d.blockIndexes.Items, (Names{"1", "3"}));
    EXPECT_EQ(d.dependentVariables.Items, Names{"d"});
    EXPECT_EQ(d.conditionVariable.Items, Names{"grp"});
    EXPECT_EQ(d.offeredVariables.Items, (Names{"name", "b", "when", "lnk", "sep"}));
    d.componentsButton.Click();
    EXPECT_EQ(d.inputVariables.Items, Names{"b"});

    // Reset clears the pages that are not shown as well: the hierarchical page is still empty when
    // it is opened again.
    d.resetButton.Click();
    EXPECT_EQ(d.inputVariables.Count(), 0);
    d.hierarchicalButton.Click();
    EXPECT_EQ(d.inputVariables.Count(), 0) << "Reset empties every page";
    EXPECT_EQ(d.offeredVariables.Items, all);
}

// The description of the pages whose lists take a number per variable says how to give it.
TEST(RAnalysisDialog, TheDescriptionSaysHowToSetTheNumbersOfTheVariables) {
    // Codes 71, 73 and 77 are the ones whose block-index panel is visible in the activation table.
    // Code 80 has no such panel, but it still gets some description.
    for (const bool english : {true, false}) {
        RTable t(english);
        app::ApplyLanguage(t.Program());
        for (const int code : {71, 73, 77}) {
            t.Activate(code);
            EXPECT_NE(t.Dialog.description.Text().find(english ? "right click (or Ctrl+click)"
                                                                : "jobb kattintással (vagy Ctrl+kattintással)"),
                      std::string::npos)
                << code << " " << t.Dialog.description.Text();
        }
        t.Activate(80);
        EXPECT_FALSE(t.Dialog.description.Text().empty());
    }
}

// "grp" is declared with kind "codes" in RTable, so the group-kind window opens with only the
// codes button checked.
TEST(RAnalysisDialog, ARightClickOnAnOfferedVariableOpensItsGroupDefinition) {
    RTable t;
    t.Dialog.offeredVariables.OnItemRightClick(t.Dialog.offeredVariables.IndexOf("grp"));
    ASSERT_FALSE(t.Host().ShownForms().empty());
    EXPECT_EQ(t.Host().ShownForms().back(), "TGDvalForm");
    // Its radio button is the kind of groups of the variable: "codes".
    const tablewindows::GroupKindDialog& groups = t.Program().Window<tablewindows::GroupKindDialog>();
    EXPECT_TRUE(groups.withCodes.Checked);
    EXPECT_FALSE(groups.withIntervals.Checked);
    EXPECT_FALSE(groups.withoutGroups.Checked);
}

// For each code, the row gives which optional panels are shown and the captions expected in each
// language. The page shown is always the code minus 71, so code 71 shows page 0 and code 81 shows
// page 10.
TEST(RAnalysisDialog, ActivationShowsThePanelsAndCaptionsOfTheCode) {
    const struct {
        int Code;
        bool Dependent, ScaleTypes, BlockIndexes, SecondOrder;
        const char* English;
        const char* Hungarian;
        const char* EnglishIndex;
    } cases[] = {
        {71, true, false, true, false, "Independent variables:", "Független változó:", "Block index:"},
        {72, true, false, false, false, "Independent variable:", "Független változó:", "Block index:"},
        {73, true, true, true, false, "Independent variables:", "Független változó:", "Block index:"},
        {75, false, false, false, false, "input variables", "input változók", "Factor index"},
        {77, false, false, true, true, "input variables", "input változók", "Factor index"},
        {80, false, false, false, false, "input variables", "input változók ", "Factor index"},
        {81, false, false, false, false, "input variables", "input változók", "Factor index"},
    };
    for (bool english : {true, false}) {
        RTable t(english);
        RAnalysisDialog& d = t.Dialog;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Code);
            t.Activate(c.Code);
            EXPECT_TRUE(d.inputPanel.Visible && d.conditionPanel.Visible);
            EXPECT_EQ(d.dependentPanel.Visible, c.Dependent);
            EXPECT_EQ(d.scaleTypesPanel.Visible, c.ScaleTypes);
            EXPECT_EQ(d.blockIndexesPanel.Visible, c.BlockIndexes);
            EXPECT_EQ(d.secondOrderPanel.Visible, c.SecondOrder);
            EXPECT_EQ(d.inputCaption.Caption, english ? c.English : c.Hungarian);
            if (english) {
                EXPECT_EQ(d.blockIndexesCaption.Caption, c.EnglishIndex);
            }
            if (c.Dependent) {
                EXPECT_EQ(d.dependentCaption.Caption, english ? "Dependent variable:" : "Függő változó:");
            }
            EXPECT_EQ(d.pages.ActivePageIndex, c.Code - 71);
        }
        // Activation also checks the main menu item of the code. Activating 81 after 72 leaves
        // only 81's item checked.
        const app::MainWindow& main = t.f.Main();
        t.Activate(72);
        EXPECT_TRUE(main.polynomialRegressionItem.Checked);
        t.Activate(81);
        EXPECT_TRUE(main.modelClusteringItem.Checked);
        EXPECT_FALSE(main.polynomialRegressionItem.Checked);
    }
}

// The description comes from help/r_rut.inf in the language folder, one line per code. Code 72
// takes the second line, "polynomial". Code 78 would need the eighth line, which this three-line
// file lacks, so the description is empty.
TEST(RAnalysisDialog, ActivationShowsTheDescriptionLineOfTheCodeOrNone) {
    RTable t;
    const auto file = t.Frame().LangDir / "help" / "r_rut.inf";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(io::WriteTextFile(file, {"hierarchical", "polynomial", "logistic"}));
    t.Activate(72);
    EXPECT_EQ(t.Dialog.description.Lines, (Names{"polynomial"}));
    t.Activate(78);
    EXPECT_TRUE(t.Dialog.description.Text().empty()) << "the file has no line for the code";
}

// Page 3 maps to code 74 (71 + 3). It shows the under-construction message and hides the input
// panel, yet Run still starts 74. Page 12 leaves the code alone, while page 11 sets 82 and page 0
// sets 71.
TEST(RAnalysisDialog, TheStepwiseAndOneWayTabsAreUnderConstructionButRunStillStartsThem) {
    RTable t(true, RecordingRuns());
    RAnalysisDialog& d = t.Dialog;
    t.MoveIn({"a"}, d.inputArrow);
    d.pages.SelectPage(3);
    EXPECT_EQ(t.Frame().AnalysisCode, 74);
    EXPECT_TRUE(t.Host().MessageShown("Under construction"));
    EXPECT_FALSE(d.inputPanel.Visible);
    d.runButton.Click();
    EXPECT_EQ(test::StartedRuns, (std::vector<int>{74}));

    // The ANOVA tab keeps the code.
    d.pages.SelectPage(12);
    EXPECT_EQ(t.Frame().AnalysisCode, 74);
    d.pages.SelectPage(11);
    EXPECT_EQ(t.Frame().AnalysisCode, 82);
    d.pages.SelectPage(0);
    EXPECT_EQ(t.Frame().AnalysisCode, 71);
    EXPECT_TRUE(t.f.Main().hierarchicalRegressionItem.Checked);
}

// The k-centres button sets code 80 and page 9 (80 − 71). Only one module button stays down:
// choosing page 1 presses the polynomial button and releases the k-centres one.
TEST(RAnalysisDialog, AModuleButtonShowsItsPageAndStaysPressed) {
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    t.Activate(71);
    d.kCentresButton.Click();
    EXPECT_EQ(t.Frame().AnalysisCode, 80);
    EXPECT_EQ(d.pages.ActivePageIndex, 9);
    EXPECT_TRUE(d.kCentresButton.Down);
    EXPECT_FALSE(d.hierarchicalButton.Down);
    EXPECT_TRUE(t.f.Main().kCentresClusteringItem.Checked);
    d.pages.SelectPage(1);
    EXPECT_TRUE(d.polynomialButton.Down);
    EXPECT_FALSE(d.kCentresButton.Down);
}

// Each activation moves the frame around the button of its code, with the margin its row gives: 3
// for codes 71 and 81, and 2 for code 76.
TEST(RAnalysisDialog, TheFrameSurroundsTheButtonOfTheCurrentAnalysis) {
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    const struct {
        int Code;
        ui::SpeedButton& Button;
        int Margin;
    } activations[] = {{71, d.hierarchicalButton, 3}, {76, d.exploratoryButton, 2}, {81, d.modelButton, 3}};
    for (const auto& a : activations) {
        t.Activate(a.Code);
        EXPECT_EQ(d.moduleButtonFrame.Around, &a.Button) << a.Code;
        EXPECT_EQ(d.moduleButtonFrame.Margin, a.Margin) << a.Code;
    }
    // A module button takes the frame along with its page.
    d.divisiveButton.Click();
    EXPECT_EQ(d.moduleButtonFrame.Around, &d.divisiveButton);
    EXPECT_EQ(d.moduleButtonFrame.Margin, 3);
    // The tabs without a module button leave it where it is.
    d.pages.SelectPage(3);
    EXPECT_EQ(t.Frame().AnalysisCode, 74);
    EXPECT_EQ(d.moduleButtonFrame.Around, &d.divisiveButton);
}

// Hungarian table with a dependent variable but no input variable. Run refuses with a message,
// starts nothing and writes no role mark, so variable 6 ("d") stays empty.
TEST(RAnalysisDialog, RunNeedsAnInputVariableEvenWithDependentOnes) {
    RTable t(false, RecordingRuns());
    t.Activate(71);
    t.MoveIn({"d"}, t.Dialog.dependentArrow);
    t.Dialog.runButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("Legalább egy változót ki kell választania!"));
    EXPECT_TRUE(test::StartedRuns.empty());
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 6), "");
}

// Variables are numbered from 1 in table order: a=1, name=2, b=3, when=4, c=5, d=6, grp=7. Row 1
// of the dialog's lists is "c", so its scale type and block index are altered by hand before the
// runs.
TEST(RAnalysisDialog, RunWritesTheRolesAndSelectionTablesAndStartsTheCodesRun) {
    RTable t(true, RecordingRuns());
    RAnalysisDialog& d = t.Dialog;
    t.Activate(73);
    t.MoveIn({"a", "c"}, d.inputArrow);
    t.MoveIn({"d"}, d.dependentArrow);
    t.MoveIn({"grp"}, d.conditionArrow);
    d.scaleTypes.Items[1] = "Categ";
    d.blockIndexes.Items[1] = "-2.123456";
    t.Vars().SetCell(table::VarRole, 3, "X");  // a mark of an earlier run

    // Run is clicked once for each code from 71 to 82, and each click must start that code's run.
    // The checks afterwards read what the last run left.
    for (int code = 71; code <= 82; ++code) {
        t.Frame().AnalysisCode = code;
        d.runButton.Click();
        ASSERT_FALSE(test::StartedRuns.empty());
        EXPECT_EQ(test::StartedRuns.back(), code);
    }
    const table::TableState& s = t.Program().Table;
    EXPECT_EQ(s.Nv, 2) << "the input variables";
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 1), "X");
    // The "X" from an earlier run on "b" is cleared, so Run rewrites every variable's mark rather
    // than adding to them.
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 3), "");
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 5), "X");
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 6), "Y");
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 7), "N");
    // Characters 1 to 7 of the role table: X for the inputs a and c, spaces for name, b and when,
    // Y for the dependent d, and N for the condition grp.
    EXPECT_EQ(std::string(s.VariableRoleTable.begin() + 1, s.VariableRoleTable.begin() + 8), "X   XYN");
    EXPECT_EQ(s.ScaleCode[1], 0);
    EXPECT_EQ(s.ScaleCode[5], 1) << "VarIsCategorical";
    const RBridgeState& r = t.Program().RBridge;
    EXPECT_EQ(r.VarBlockIndex[1], 1.0);
    // The typed block index "-2.123456" is stored as 2.1235, so the sign is dropped and four
    // decimals are kept. The dependent variable gets 0.
    EXPECT_EQ(r.VarBlockIndex[5], 2.1235);
    EXPECT_EQ(r.VarBlockIndex[6], 0.0);
    EXPECT_EQ(r.CondVarName, "grp");
    // "first group label" is cut to its first ten characters, "first grou". The low bounds 1 and 2
    // are the codes of the two groups.
    EXPECT_EQ(r.CondGroupLabel, (Names{"first grou", "second"}));
    EXPECT_EQ(r.CondGroupLow, (std::vector<double>{1, 2}));
    EXPECT_EQ(s.vnam[2], "name");
}

// An R analysis whose R work folder is not a folder ends where it says so: no "Program starts", no
// report (the last one stays as it was) and nothing shown after the message. Every analysis run
// in R meets the check as its report opens.
TEST(RAnalysisDialog, EveryRAnalysisEndsWhereItsWorkFolderIsRefused) {
    // The ten codes run in R. The work-folder path is replaced by a plain file before any run.
    // Each run must show exactly one message, the refusal naming that path, open no new form,
    // leave the earlier report's text as it was, and leave OutText closed.
    const int rCodes[] = {HierarchicalRegressionCode,  PolynomialRegressionCode, LogisticRegressionCode,
                          PrincipalComponentsCode,     ExploratoryFactorCode,    ConfirmatoryFactorCode,
                          AgglomerativeClusteringCode, DivisiveClusteringCode,   KCentresClusteringCode,
                          ModelClusteringCode};
    for (const bool english : {true, false}) {
        RTable t(english);
        const std::filesystem::path work = t.Frame().RWorkFolder;
        std::filesystem::remove_all(work);
        test::ProgramFixture::WriteFile(work, "not a folder");
        const std::filesystem::path lastReport = t.Frame().LastOutputPath;
        ASSERT_TRUE(io::WriteTextFile(lastReport, {"an earlier report"}));
        const std::string refusal =
            english ? "The R work folder is not a folder, so R analyses do not run: " + work.string()
                    : "Az R munkamappája nem mappa, ezért R-elemzés nem futtatható: " + work.string();
        for (const int code : rCodes) {
            SCOPED_TRACE(std::to_string(code) + (english ? " English" : " Hungarian"));
            t.Activate(code);
            t.MoveIn({"a", "c"}, t.Dialog.inputArrow);
            t.MoveIn({"d"}, t.Dialog.dependentArrow);
            t.Host().ClearMessages();
            const std::size_t formsShown = t.Host().ShownForms().size();

            t.Dialog.runButton.Click();

            ASSERT_EQ(t.Host().Messages().size(), 1U);
            EXPECT_EQ(t.Host().Messages()[0].Text, refusal);
            EXPECT_EQ(t.Host().ShownForms().size(), formsShown);
            EXPECT_EQ(io::ReadTextFile(lastReport), std::vector<std::string>{"an earlier report"});
            EXPECT_FALSE(t.Frame().OutText.IsOpen());
        }
    }
}

// The extra declaration gives ModelClusteringCode a dialog but no run. Run then reports that the
// analysis is not available instead of starting anything.
TEST(RAnalysisDialog, ACodeWhoseRunHasNotLandedSaysItIsNotAvailable) {
    // The model-based clustering declared again without its run stands for an analysis not built yet.
    run::ProgramDeclarations added;
    added.Analyses.push_back(run::Analysis(ModelClusteringCode).Dialog<RAnalysisDialog>());
    RTable t(true, std::move(added));
    t.Activate(ModelClusteringCode);
    t.MoveIn({"a"}, t.Dialog.inputArrow);
    t.Dialog.runButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("This analysis is not available yet."));
}

// The "from" edits are set first, because the "to" edits are checked against them. A "to" below
// agglomerativeDetailFrom's 4 is raised to 4, and one above 25 falls to 25. The cases run in
// order, so the fewestClusters case leaves mostClusters at 24.
TEST(RAnalysisDialog, EditsAreCheckedWhenLeft) {
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    EXPECT_EQ(d.componentEigenvalueLimit.Text, "1.0") << "set after the stored texts are normalised";
    d.agglomerativeDetailFrom.Text = "4";
    d.mostClusters.Text = "25";
    const struct {
        ui::Edit& Edit;
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {d.cookMultiplier, "0,3", "0.5"},
        {d.cookMultiplier, "abc", "1"},
        {d.highestPower, "7", "5"},
        {d.highestPower, "2", "2"},
        {d.agglomerativeDetailTo, "3", "4"},
        {d.agglomerativeDetailTo, "30", "25"},
        {d.divisiveExponent, "9", "5"},
        {d.clusterCount, "1", "2"},
        {d.clusterCount, "30", "25"},
        {d.clusterCount, "x", "3"},
        {d.mostClusters, "25", "25"},
        {d.fewestClusters, "2", "2"},  // and "to" becomes 24
        {d.factorEigenvalueLimit, "0.01", "0.05"},
        {d.withinFactorsThreshold, "1", "5"},
    };
    // Each edit gets its typed text and then its exit event, as when the user leaves it. The shown
    // text is the checked value: for example, 7 powers fall to 5, 1 cluster rises to 2, and
    // non-numbers become 1 or 3.
    for (const auto& c : cases) {
        c.Edit.Text = c.Typed;
        ui::Fire(c.Edit.OnExit);
        EXPECT_EQ(c.Edit.Text, c.Shown) << c.Edit.Name() << " " << c.Typed;
    }
    EXPECT_EQ(d.mostClusters.Text, "24");

    // A "from" that is no integer counts as 2; a "to" equal to its default stays below "from".
    d.divisiveDetailFrom.Text = "abc";
    d.divisiveDetailTo.Text = "1";
    ui::Fire(d.divisiveDetailTo.OnExit);
    EXPECT_EQ(d.divisiveDetailTo.Text, "2");
    // The model-based page's "to" stands for 9 when it holds no integer; a number below "from" is raised to it.
    d.fewestClusters.Text = "4";
    d.mostClusters.Text = "";
    ui::Fire(d.mostClusters.OnExit);
    EXPECT_EQ(d.mostClusters.Text, "9");
    d.fewestClusters.Text = "12";
    d.mostClusters.Text = "3";
    ui::Fire(d.mostClusters.OnExit);
    EXPECT_EQ(d.mostClusters.Text, "12");
}

// With ',' as the decimal separator, the checked value comes out as "0,5". The loop then shows
// that activation rewrites the stored texts in the current separator each time it changes.
TEST(RAnalysisDialog, EditsShowNumbersInTheUsersDecimalNotation) {
    RTable t;
    t.Frame().DecimalSep = ',';
    t.Dialog.cookMultiplier.Text = "0,3";
    ui::Fire(t.Dialog.cookMultiplier.OnExit);
    EXPECT_EQ(t.Dialog.cookMultiplier.Text, "0,5");

    // The stored texts too, whatever the language: the eigenvalue limits of both pages alike.
    for (const char separator : {'.', ','}) {
        t.Frame().DecimalSep = separator;
        t.Activate(PrincipalComponentsCode);
        const std::string one = std::string("1") + separator + "0";
        EXPECT_EQ(t.Dialog.componentEigenvalue.Text, one);
        EXPECT_EQ(t.Dialog.componentEigenvalueLimit.Text, one);
        EXPECT_EQ(t.Dialog.beta.Text, std::string("0") + separator + "5");
    }
}

// The options page couplings. Unchecking influentialCases hides its two controls and also unchecks
// saveInfluence. The table pairs each combo with the panel that only one choice shows: index 5 for
// the distances and index 6 for the linkage.
TEST(RAnalysisDialog, OptionsShowAndSetEachOther) {
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    EXPECT_FALSE(d.saveInfluence.Visible || d.cookMultiplierBox.Visible);
    d.influentialCases.Click();
    EXPECT_TRUE(d.saveInfluence.Visible && d.cookMultiplierBox.Visible);
    d.saveInfluence.Click();
    d.influentialCases.Click();
    EXPECT_FALSE(d.saveInfluence.Visible || d.cookMultiplierBox.Visible || d.saveInfluence.Checked);

    EXPECT_FALSE(d.bifactor.Visible);
    d.secondOrder.Click();
    EXPECT_TRUE(d.bifactor.Visible);

    const struct {
        ui::ComboBox& Combo;
        int Index;
        ui::Panel& Panel;
    } combos[] = {{d.agglomerativeDistance, 5, d.agglomerativeExponentPanel},
                  {d.divisiveDistance, 5, d.divisiveExponentPanel},
                  {d.linkageMethod, 6, d.betaPanel}};
    for (const auto& c : combos) {
        EXPECT_FALSE(c.Panel.Visible) << c.Panel.Name();
        c.Combo.Choose(c.Index);
        EXPECT_TRUE(c.Panel.Visible) << c.Panel.Name();
        c.Combo.Choose(0);
        EXPECT_FALSE(c.Panel.Visible) << c.Panel.Name();
    }
    EXPECT_EQ(d.linkageMethod.ItemIndex, 0);

    EXPECT_TRUE(d.kMeansAlgorithmBox.Visible);
    d.kMedoids.Click();
    EXPECT_FALSE(d.kMeansAlgorithmBox.Visible);
    d.kMeans.Click();
    EXPECT_TRUE(d.kMeansAlgorithmBox.Visible);

    // Checking one model type clears "all", "none" clears every type, and "all" checks every type
    // again and clears "none".
    EXPECT_TRUE(d.allModelTypes.Checked && d.modelTypeVVV.Checked);
    d.modelTypeEII.Click();
    EXPECT_FALSE(d.allModelTypes.Checked);
    d.noModelType.Click();
    EXPECT_FALSE(d.modelTypeVVV.Checked || d.modelTypeEII.Checked || d.allModelTypes.Checked);
    d.allModelTypes.Click();
    EXPECT_TRUE(d.modelTypeVVV.Checked && d.modelTypeEII.Checked);
    EXPECT_FALSE(d.noModelType.Checked);

    // The plots of few input variables: one to three.
    for (int count = 1; count <= 4; ++count) {
        // One more variable is moved in on each pass, so count equals the number of input
        // variables. The few-inputs box shows for one to three of them.
        t.MoveIn({std::vector<std::string>{"a", "b", "c", "d"}[static_cast<std::size_t>(count - 1)]}, d.inputArrow);
        EXPECT_EQ(d.fewInputsBox.Visible, count <= 3) << count;
    }
}

// The help topic is "r" followed by the page index plus one, and ".hlp". Page 12 has no topic: the
// help click there shows no form.
TEST(RAnalysisDialog, HelpShowsTheTopicOfThePage) {
    RTable t;
    const struct {
        int Page;
        const char* Topic;
    } cases[] = {{0, "r1.hlp"}, {3, "r4.hlp"}, {10, "r11.hlp"}, {11, "r12.hlp"}};
    for (const auto& c : cases) {
        t.Dialog.pages.ActivePageIndex = c.Page;
        t.Dialog.helpButton.Click();
        EXPECT_EQ(t.Frame().NotesPath.filename(), c.Topic);
    }
    const std::size_t shown = t.Host().ShownForms().size();
    t.Dialog.pages.ActivePageIndex = 12;
    t.Dialog.helpButton.Click();
    EXPECT_EQ(t.Host().ShownForms().size(), shown) << "no help on the empty page";
}

// The chosen indices are set in English before the language changes. Activation refills the lists
// in Hungarian with the same indices, so both the texts and the beta panel follow the choice.
TEST(RAnalysisDialog, TheDistanceAndLinkageListsFollowTheLanguageKeepingTheirChoice) {
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    t.Activate(78);
    d.agglomerativeDistance.Choose(1);
    d.divisiveDistance.Choose(5);
    d.linkageMethod.Choose(6);
    t.Frame().UiEnglish = false;
    d.FormActivate();
    EXPECT_EQ(d.agglomerativeDistance.Items.front(), "Négyzetes euklideszi");
    EXPECT_EQ(d.agglomerativeDistance.ItemIndex, 1);
    EXPECT_EQ(d.agglomerativeDistance.Text, "Euklideszi");
    EXPECT_EQ(d.divisiveDistance.Text, "Minkowski");
    EXPECT_EQ(d.linkageMethod.ItemIndex, 6);
    EXPECT_EQ(d.linkageMethod.Text, "Flexibilis béta");
    EXPECT_TRUE(d.betaPanel.Visible);
    t.Frame().UiEnglish = true;
    d.FormActivate();
    EXPECT_EQ(d.agglomerativeDistance.Text, "Euclidean");
    EXPECT_EQ(d.linkageMethod.Text, "Flexible Beta");
}

// The cases run in order. ".x" sets "head.", and the cancelled, empty and tab answers then leave
// the caption as it was. "-" takes its first character.
TEST(RAnalysisDialog, TheSeparatorKeepsTheFirstCharacterOfAnAnswer) {
    RTable t;
    const struct {
        const char* Answer;
        const char* Caption;
    } cases[] = {{".x", "head."}, {ui::kCancelled, "head."}, {"", "head."}, {"\t", "head."}, {"-", "head-"}};
    for (const auto& c : cases) {
        t.Host().ExpectQuestion(ui::QuestionKind::Input, "separator", c.Answer);
        t.Dialog.chooseSeparatorButton.Click();
        EXPECT_EQ(t.Dialog.separatorButton.Caption, c.Caption) << c.Answer;
    }
}

// Setting text with a line break brings up the refusal in the interface language, and the two
// lines are joined into one.
TEST(RAnalysisDialog, EnterInTheDescriptionIsRefusedInTheInterfaceLanguage) {
    for (bool english : {true, false}) {
        RTable t(english);
        t.Dialog.description.SetText("first\nsecond");
        EXPECT_TRUE(t.Host().MessageShown(english ? "You cannot use the ENTER key"
                                                  : "Ebben az ablakban nem használhatsz"));
        EXPECT_EQ(t.Dialog.description.Lines, (Names{"firstsecond"}));
    }
}

// The main menu's R item opens the install window. No link is opened until its label is clicked,
// and then exactly RProjectAddress is opened, once.
TEST(RInstallWindow, TellsHowToInstallRAndOpensTheLinkOnlyWhenClicked) {
    for (bool english : {true, false}) {
        RTable t(english);
        t.f.Main().runRRoutineItem.Click();
        ASSERT_FALSE(t.Host().ShownForms().empty());
        EXPECT_EQ(t.Host().ShownForms().back(), "TRtelepForm");
        RInstallWindow& w = t.Program().Window<RInstallWindow>();
        w.FormActivate();
        EXPECT_NE(w.instructions.Caption.find(english ? "R must be installed (Debian package r-base-core)"
                                                      : "telepíteni kell az R-t (Debian-csomag: r-base-core)"),
                  std::string::npos);
        EXPECT_TRUE(t.Host().OpenedLinks().empty());
        ui::Fire(w.rProjectLink.OnClick);
        EXPECT_EQ(t.Host().OpenedLinks(), (Names{RProjectAddress}));
    }
}

// Hovering a control of the k-centres or the model-based page explains it, in either language.
TEST(RAnalysisDialog, TheClusterPagesHintsExplainEachControlInBothLanguages) {
    // Every control with a nonzero Tag on the two pages is gathered, at any depth. More than 50
    // must be found. After each language button every one of them needs a hint, and one hint is
    // checked word for word.
    RTable t;
    RAnalysisDialog& d = t.Dialog;
    std::vector<const ui::Control*> tagged;
    const std::function<void(const ui::Control&)> collect = [&](const ui::Control& parent) {
        for (const ui::Control* control : parent.Children()) {
            if (control->Tag != 0) tagged.push_back(control);
            collect(*control);
        }
    };
    collect(d.kCentresPage);
    collect(d.modelPage);
    ASSERT_GT(tagged.size(), 50U);
    for (const bool english : {false, true}) {
        (english ? t.f.Main().englishButton : t.f.Main().hungarianButton).Click();
        for (const ui::Control* control : tagged) EXPECT_FALSE(control->Hint.empty()) << control->Name() << " " << english;
        EXPECT_EQ(d.modelTypeVEV.Hint, english ? "Model VEV: ellipsoids of equal shape" : "VEV modell: egyenlő alakú ellipszoidok");
    }
}

}  // namespace
}  // namespace tesmora::rbridge
