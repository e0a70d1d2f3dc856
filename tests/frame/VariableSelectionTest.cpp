/*
 * Drives VariableSelection through Lists, a test form laid out like a comparison dialog, and
 * checks how variables move between the offered list and the role lists. Each test builds a
 * TestTable, constructs Lists on its program, and then selects names with Offer or Pick and clicks
 * an arrow button. The selection object keeps the level and weight lists in step with the
 * dependent list and greys text variables until they are coded. At the end it writes role marks,
 * options and selection tables into the program's table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/VariableSelection.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::run {
namespace {

using Names = std::vector<std::string>;

// Each level word has its English and Hungarian form. The run test expects scale code 1 for a
// variable whose word is the second entry, and 0 for the first.
constexpr BilingualWord kLevels[] = {{"interval", "intervallum"}, {"ordinal", "ordinális"}, {"nominal", "nominális"}};

// The lists of a comparison-like dialog: dependent variables with a level each and a remembered
// weight, at most two grouping variables, one conditional grouping variable.
struct Lists : ui::Form {
    // selection is declared after every list and button it is handed, and members are initialised
    // in declaration order. The offered and keys lists it takes are therefore already built.
    explicit Lists(Program& program) : ui::Form("TListsForm"), selection(program, offered, keys) {
        for (ui::ListBox* list : {&dependent, &levels, &weights, &grouping}) list->MultiSelect = true;
        // The dependent role gets two parallel lists. levels holds a kLevels word per variable,
        // interval after a move in these tests. weights takes each variable's value from memory,
        // as "name=value;" entries, or "1" when nothing is remembered.
        selection.Role(dependent, dependentArrow, 'X').Parallel(levels, kLevels).Parallel(weights, memory, "1");
        // At most two grouping variables; a move that would exceed this takes only those that fit.
        selection.Role(grouping, groupingArrow, 'G').Capacity(2);
        // The pointer is kept so that a test can attach AfterMove to this single-variable role.
        conditionRole = &selection.Role(condition, conditionArrow, 'N').Single();
        selection.ExplainTextVariables(textVariables);
        // Text variables are still listed after this, only greyed, as the first test shows.
        selection.Reset(table::PickerTypes::NotString);
    }
    void Offer(const Names& names) {
        // Every offered item is set to selected or not, so the selection is exactly the given
        // names. Firing OnClick afterwards is what the tests rely on to update the arrow buttons.
        for (int i = 0; i < offered.Count(); ++i) {
            offered.SetSelected(i, std::find(names.begin(), names.end(), offered.Items[i]) != names.end());
        }
        ui::Fire(offered.OnClick);
    }
    void Pick(ui::ListBox& role, const Names& names) {
        for (int i = 0; i < role.Count(); ++i) {
            role.SetSelected(i, std::find(names.begin(), names.end(), role.Items[i]) != names.end());
        }
        // The first name becomes the current row, which the parallel lists follow. names must not
        // be empty.
        role.ItemIndex = role.IndexOf(names.front());
        ui::Fire(role.OnClick);
    }

    ui::ListBox offered{*this, "ListBox1"};
    ui::ListBox keys{*this, "Sortolo"};
    ui::SpeedButton dependentArrow{*this, "SpeedButton1"};
    ui::ListBox dependent{*this, "ListBox2"};
    ui::ListBox levels{*this, "Kieg"};
    ui::ListBox weights{*this, "WeightList"};
    ui::ListBox memory{*this, "WeightMem"};
    ui::SpeedButton groupingArrow{*this, "SpeedButton7"};
    ui::ListBox grouping{*this, "ListBox3"};
    ui::SpeedButton conditionArrow{*this, "SpeedButton3"};
    ui::ListBox condition{*this, "ListBox5"};
    TextVariableHelp textVariables{*this};
    VariableSelection selection;
    RoleList* conditionRole = nullptr;
};

test::TestTable Table() {
    // Five numeric variables, a to e, with one case each, in this grid order.
    return test::TestTable({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}, {"d", {"4"}}, {"e", {"5"}}});
}

// A CSV written by R brings a factor as a text variable: PlantGrowth's group.
TEST(VariableSelection, ATextVariableIsOfferedGreyedUntilARightClickMakesCodesOfIt) {
    // The group column's extra fields mark it as a text variable in the type column.
    test::TestTable t({{"weight", {"4.17", "5.58", "4.81", "4.17", "6.31"}},
                       {"group", {"ctrl", "ctrl", "trt1", "TRT1", "trt2"}, "", "none", "", "string=4;"}});
    Lists l(t.Program());
    ASSERT_EQ(l.offered.Items, (Names{"weight", "group"}));
    EXPECT_FALSE(l.offered.ItemEnabled(1));
    EXPECT_TRUE(l.textVariables.hint.Visible);

    // It cannot be taken, and moves of the others leave it greyed.
    l.Offer({"weight", "group"});
    // The greyed item cannot be selected, so offering both selects only weight.
    EXPECT_EQ(l.offered.SelectedItems(), Names{"weight"});
    l.Offer({"group"});
    l.groupingArrow.Click();
    EXPECT_TRUE(l.grouping.Items.empty());
    l.Offer({"weight"});
    l.dependentArrow.Click();
    l.Pick(l.dependent, {"weight"});
    l.dependentArrow.Click();
    EXPECT_EQ(l.offered.Items, (Names{"weight", "group"}));
    EXPECT_FALSE(l.offered.ItemEnabled(1));

    // A right click on it opens the menu whose item makes codes of its texts, a change of the table.
    l.offered.OnItemRightClick(1);
    ASSERT_EQ(l.PopupRequest, &l.textVariables.menu);
    l.textVariables.makeCodes.Click();
    // Codes follow first appearance, ignoring case: ctrl is 1, trt1 and TRT1 are both 2, and trt2
    // is 3. The column reads 1 1 2 2 3.
    EXPECT_EQ(t.Vars().Cell(table::VarType, 2), "num=1_3;");
    EXPECT_EQ(t.Vars().Cell(table::VarLabels, 2), "1=ctrl;/2=trt1;/3=trt2;/");
    EXPECT_EQ(t.Data().Cell(2, 1) + t.Data().Cell(2, 2) + t.Data().Cell(2, 3) + t.Data().Cell(2, 4) +
                  t.Data().Cell(2, 5),
              "11223");
    // Coding the texts changes the table's data, unlike the role marking in the last test.
    EXPECT_FALSE(t.f.Data().Unchanged());
    EXPECT_TRUE(l.offered.ItemEnabled(1));
    EXPECT_FALSE(l.textVariables.hint.Visible);
    EXPECT_EQ(l.offered.SelectedItems(), Names{"group"});
    l.groupingArrow.Click();
    EXPECT_EQ(l.grouping.Items, Names{"group"});
}

// The type dialog made numbers of it while the dialog kept its lists: the codes are not coded again.
TEST(VariableSelection, ATextVariableRetypedSinceTheListWasFilledKeepsItsNumbers) {
    test::TestTable t({{"weight", {"4.17", "5.58"}}, {"group", {"2", "1"}, "", "none", "", "string=1;"}});
    Lists l(t.Program());
    // The type is changed in the grid after the lists were filled. makeCodes must read the current
    // type and leave the numbers 2 and 1 as they are.
    t.Vars().SetCell(table::VarType, 2, "num=1_2;");
    l.offered.OnItemRightClick(1);
    l.textVariables.makeCodes.Click();
    EXPECT_EQ(t.Data().Cell(2, 1) + t.Data().Cell(2, 2), "21");
    EXPECT_EQ(t.Vars().Cell(table::VarType, 2), "num=1_2;");
    EXPECT_TRUE(l.offered.ItemEnabled(1));
}

TEST(VariableSelection, MovesKeepTheOfferedListInGridOrderAndTheParallelListsInStep) {
    test::TestTable t = Table();
    Lists l(t.Program());
    // A remembered weight for c, which the move below uses instead of "1".
    l.memory.Add("c=4;");
    l.Offer({"e", "c", "a"});
    l.dependentArrow.Click();
    EXPECT_EQ(l.dependent.Items, (Names{"a", "c", "e"})) << "in the offered list's order";
    EXPECT_EQ(l.levels.Items, (Names{"interval", "interval", "interval"}));
    EXPECT_EQ(l.weights.Items, (Names{"1", "4", "1"})) << "c's remembered weight";
    // Variables without a remembered weight are added to memory with 1, after the entries already
    // there.
    EXPECT_EQ(l.memory.Items, (Names{"c=4;", "a=1;", "e=1;"}));
    EXPECT_EQ(l.dependent.SelectedItems(), (Names{"a", "c", "e"}));
    EXPECT_EQ(l.dependentArrow.Caption, "\u2190") << "the arrow now moves back";
    EXPECT_FALSE(t.Frame().ListsUntouched);

    // Row 1, c's row, is selected, and SetWord puts word 2, nominal, on the selected rows.
    l.levels.SetSelected(1, true);
    l.selection.SetWord(l.levels, 2, false);
    l.Pick(l.dependent, {"c"});
    EXPECT_EQ(l.levels.ItemIndex, 1) << "the parallel lists follow the current row";
    l.dependentArrow.Click();
    // The moved-back c returns to its grid place between b and d and stays selected. Its level and
    // weight rows leave with it.
    EXPECT_EQ(l.offered.Items, (Names{"b", "c", "d"}));
    EXPECT_EQ(l.offered.SelectedItems(), Names{"c"});
    EXPECT_EQ(l.levels.Items, (Names{"interval", "interval"})) << "c's nominal went with it";
    EXPECT_EQ(l.weights.Items, (Names{"1", "1"}));

    t.Frame().UiEnglish = false;
    // TranslateWords rewrites the words already in the list into the language now chosen.
    l.selection.TranslateWords();
    EXPECT_EQ(l.levels.Items, (Names{"intervallum", "intervallum"}));
}

TEST(VariableSelection, ACapacityStopsAMoveAndAOneVariableListTakesTheFirst) {
    test::TestTable t = Table();
    Lists l(t.Program());
    l.Offer({"b"});
    l.groupingArrow.Click();
    l.Offer({"a", "c", "d"});
    l.groupingArrow.Click();
    // b is already there, so of a, c and d only a fits.
    EXPECT_EQ(l.grouping.Items, (Names{"b", "a"})) << "the first fits";
    EXPECT_EQ(l.offered.Items, (Names{"c", "d", "e"}));
    EXPECT_TRUE(l.offered.SelectedItems().empty()) << "the others stay, unselected";
    ui::Fire(l.offered.OnClick);
    EXPECT_FALSE(l.groupingArrow.Enabled) << "a full list takes no more";

    std::vector<bool> moves;
    // AfterMove records, for each arrow click, whether anything moved.
    l.conditionRole->AfterMove = [&](bool moved) { moves.push_back(moved); };
    l.Offer({"d", "e"});
    l.conditionArrow.Click();
    EXPECT_EQ(l.condition.Items, Names{"d"}) << "only the first selected one";
    EXPECT_EQ(l.offered.Items, (Names{"c", "e"}));
    ui::Fire(l.offered.OnClick);
    EXPECT_FALSE(l.conditionArrow.Enabled);
    l.Pick(l.condition, {"d"});
    l.conditionArrow.Click();
    EXPECT_EQ(l.offered.Items, (Names{"c", "d", "e"}));
    EXPECT_TRUE(l.conditionArrow.Enabled);
    // A click with nothing selected moves nothing, which yields the third entry, false.
    l.Offer({});
    l.conditionArrow.Click();
    EXPECT_EQ(moves, (std::vector<bool>{true, true, false}));
}

TEST(VariableSelection, RunMarksTheRolesWithoutChangingTheTableAndFillsTheSelectionTables) {
    test::TestTable t = Table();
    Lists l(t.Program());
    // A stale value in a column that the run empties, and data marked unchanged, to show that
    // marking roles touches only the variable grid.
    t.Vars().SetCell(table::VarHypothetical, 5, "stale");
    t.f.Data().MarkUnchanged();
    l.Offer({"a", "c"});
    l.dependentArrow.Click();
    l.levels.SetSelected(1, true);
    // c's level becomes ordinal, and is then shown in Hungarian to check that the run reads it in
    // either language.
    l.selection.SetWord(l.levels, 1, false);
    t.Frame().UiEnglish = false;
    l.selection.TranslateWords();
    l.Offer({"b"});
    l.groupingArrow.Click();
    l.Offer({"e"});
    l.conditionArrow.Click();

    // Role letters go to VarRole, and the levels list's words to VarOption of the variables that
    // have them.
    l.selection.MarkRoles({{l.levels, table::VarOption}});
    l.selection.FillSelectionTables(kLevels);
    const Names marks = {t.Vars().Cell(table::VarRole, 1), t.Vars().Cell(table::VarRole, 2),
                         t.Vars().Cell(table::VarRole, 3), t.Vars().Cell(table::VarRole, 4),
                         t.Vars().Cell(table::VarRole, 5)};
    EXPECT_EQ(marks, (Names{"X", "G", "X", "", "N"}));
    EXPECT_EQ(t.Vars().Cell(table::VarOption, 3), "ordinális");
    EXPECT_EQ(t.Vars().Cell(table::VarHypothetical, 5), "") << "column 9 is emptied";
    EXPECT_TRUE(t.f.Data().Unchanged());
    const table::TableState& table = t.Program().Table;
    EXPECT_EQ(table.Nv, 2);
    EXPECT_EQ(table.NI, 5);
    // Index 0 is unused; entry i is the role letter of variable i, with a space for d, which has
    // none.
    EXPECT_EQ(table.VariableRoleTable, (std::vector<char>{' ', 'X', 'G', 'X', ' ', 'N'}));
    EXPECT_EQ(table.ScaleCode, (std::vector<std::uint8_t>{0, 0, 0, 1, 0, 0})) << "a Hungarian word counts too";
    EXPECT_EQ(table.vnam[3], "c");
}

}  // namespace
}  // namespace tesmora::run
