/*
 * Tests the univariate and bivariate function dialogs through the FunctionTable fixture. Each test
 * builds a small table, opens a dialog with a function index and moves variables into its lists.
 * It then sets a constant and the output target, and clicks Change or Run. Finally it checks the
 * resulting columns, the variable-table cells (long name, type, number), the short names and the
 * messages the host recorded. Refusal tests mark the data unchanged before running, so a later
 * Unchanged() check proves nothing was written.
 */
#include <gtest/gtest.h>

#include "datamgmt/FunctionTable.hpp"
#include "run/ErrorListWindow.hpp"

namespace tesmora::datamgmt {
namespace {

using test::FunctionTable;

// x has a user-missing 9 and an empty cell; w is a date variable.
FunctionTable UnivariateTable(bool english = true, char decimalSep = '.') {
    // In each entry, "9" is x's user-missing value and "num=1_5;" is x's type, which
    // RefusalsChangeNothing expects to survive a refused run. The type "string=4;" makes s a
    // string variable, so the univariate dialog does not offer it.
    return FunctionTable({{"x", {"2", "-4", "", "9", "1"}, "", "none", "9", "num=1_5;"},
                          {"y", {"1", "2", "3", "4", "5"}},
                          {"s", {"a", "b", "c", "d", "e"}, "", "none", "", "string=4;"}},
                         english, decimalSep);
}

// Moves the named variables through the chosen arrow into the univariate dialog's chosenVariables
// list; every univariate test selects its inputs this way.
void Choose(FunctionTable& t, const std::vector<std::string>& names) {
    t.Move(t.Univariate, t.Univariate.chosenArrow, names);
}

// Only 2 and 1 get a square root. The -4 cannot be computed and is left as it was, but it is
// reported in the error list window. The user-missing 9 and the empty cell are kept untouched.
TEST(UnivariateRun, InPlaceKeepsEmptyAndMissingCellsAndListsFailures) {
    FunctionTable t = UnivariateTable();
    t.OpenUnivariate(3);  // square root
    EXPECT_EQ(t.Univariate.offeredVariables.Items, (std::vector<std::string>{"x", "y"})) << "no string variable";
    Choose(t, {"x"});
    EXPECT_EQ(t.Univariate.chosenVariables.Items, (std::vector<std::string>{"x (0)-> _same_"}));
    t.Univariate.runButton.Click();
    // sqrt(2) = 1.4142135623731 (R, print digits=15); sqrt(1) = 1
    EXPECT_EQ(t.Column(1), (std::vector<std::string>{"1.4142135623731", "-4", "", "9", "1"}));
    // An in-place run replaces the variable's type with "num=0_0;", whatever it was before.
    EXPECT_EQ(t.Vars().Cell(table::VarType, 1), "num=0_0;");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 1), "sqare_root(x)");
    EXPECT_EQ(t.Program().Window<run::ErrorListWindow>().entries.Items,
              (std::vector<std::string>{"1=2; Sqare_root(X)"}));
    EXPECT_EQ(t.Univariate.Result, ui::ModalResult::Ok);
}

// Each in-place run renames the variable, except Round to 0 decimals (function 8, constant "0"),
// which keeps the old long names. For abs, -4 becomes 4 while the missing 9 and the empty cell
// stay.
TEST(UnivariateRun, EveryVariableWrittenInPlaceIsRenamedButRoundingToIntegers) {
    struct Case {
        int Function;
        const char* Constant;
        std::vector<std::string> LongNames;
        std::vector<std::string> X;
    };
    const Case cases[] = {
        {1, "", {"abs(x)", "abs(y)"}, {"2", "4", "", "9", "1"}},
        {8, "1", {"Round(x):1", "Round(y):1"}, {"2", "-4", "", "9", "1"}},
        {8, "0", {}, {"2", "-4", "", "9", "1"}},  // the long names stay
    };
    for (const Case& c : cases) {
        FunctionTable t = UnivariateTable();
        // When a case lists no long names, the table's own long names are read before the run, so
        // the check below expects them unchanged.
        const std::vector<std::string> longNames =
            c.LongNames.empty()
                ? std::vector<std::string>{t.Vars().Cell(table::VarLongName, 1), t.Vars().Cell(table::VarLongName, 2)}
                : c.LongNames;
        t.OpenUnivariate(c.Function);
        t.Univariate.constant.SetText(c.Constant);
        Choose(t, {"x", "y"});
        t.Univariate.runButton.Click();
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, 1), longNames[0]);
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, 2), longNames[1]);
        // Even the unrenamed Round(…):0 case resets y's type.
        EXPECT_EQ(t.Vars().Cell(table::VarType, 2), "num=0_0;");
        EXPECT_EQ(t.Column(1), c.X);
    }
}

// Writing to a new variable: RadioButton1 puts var_1 before x, RadioButton2 right after x,
// RadioButton3 at the end of the table. For +1, the values 2, -4 and 1 become 3, -3 and 2. The
// user-missing 9 turns into an empty cell in the new column, and ln(-4+0) gives an empty cell too.
TEST(UnivariateRun, NewVariablesGoToTheirPlacesWithTheirDefinitions) {
    struct Case {
        int Function;
        const char* Constant;
        const char* Place;  // the radio button's name
        std::vector<std::string> Names;
        std::vector<std::string> Cells;
        const char* LongName;
        const char* Type;
    };
    const Case cases[] = {
        {5, "1", "RadioButton3", {"x", "y", "s", "var_1"}, {"3", "-3", "", "", "2"}, "(x)+1", "num=2_6;"},
        {6, "-1", "RadioButton1", {"var_1", "x", "y", "s"}, {"-2", "4", "", "", "-1"}, "(x)*-1", "num=-5_-1;"},
        {0, "", "RadioButton2", {"x", "var_1", "y", "s"}, {"1", "-1", "", "", "1"}, "sign(x)", "num=-1_1;"},
        // log(2 + 0) = 0.693147180559945; log(1 + 0) = 0 (R)
        {4, "0", "RadioButton3", {"x", "y", "s", "var_1"}, {"0.693147180559945", "", "", "", "0"}, "ln(x+0)",
         "num=0_0;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LongName);
        FunctionTable t = UnivariateTable();
        t.OpenUnivariate(c.Function);
        t.Univariate.constant.SetText(c.Constant);
        t.Univariate.targets.anotherVariable.SetChecked(true);
        // The buttons are listed in the order before, after, at end; only the one whose Name()
        // equals the case's Place gets checked.
        for (ui::RadioButton* place : {&t.Univariate.targets.beforeOldVariable, &t.Univariate.targets.afterOldVariable,
                                       &t.Univariate.targets.atEndOfTable})
            if (place->Name() == c.Place) place->SetChecked(true);
        Choose(t, {"x"});
        // The first chosen entry must be selected and current before ChooseAnotherVariable, which
        // proposes "var_1" for it.
        t.Univariate.chosenVariables.SetSelected(0, true);
        t.Univariate.chosenVariables.ItemIndex = 0;
        t.Univariate.targets.ChooseAnotherVariable();
        EXPECT_EQ(t.Univariate.targets.newShortName.Text, "var_1");
        t.Univariate.targets.changeButton.Click();
        t.Univariate.runButton.Click();
        EXPECT_TRUE(t.Host().Messages().empty());
        // The column positions below come from c.Names, so a mismatch skips the rest of the case
        // rather than checking the wrong columns.
        if (t.ShortNames() != c.Names) {
            ADD_FAILURE() << "expected t.ShortNames() == c.Names, got " << ::testing::PrintToString(t.ShortNames());
            continue;
        }
        // 1-based column of the new variable, e.g. 4 for {"x","y","s","var_1"}; the new variable's
        // VarNumber cell must read "4.".
        const int at = static_cast<int>(std::find(c.Names.begin(), c.Names.end(), "var_1") - c.Names.begin()) + 1;
        EXPECT_EQ(t.Column(at), c.Cells);
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, at), c.LongName);
        EXPECT_EQ(t.Vars().Cell(table::VarType, at), c.Type);
        EXPECT_EQ(t.Vars().Cell(table::VarNumber, at), std::to_string(at) + ".");
        // The source x must keep its original cells wherever it ends up after the insertion.
        const int old = static_cast<int>(std::find(c.Names.begin(), c.Names.end(), "x") - c.Names.begin()) + 1;
        EXPECT_EQ(t.Column(old), (std::vector<std::string>{"2", "-4", "", "9", "1"})) << "the old one stays";
    }
}

// Each case runs with both an English and a Hungarian table. The invalid-constant message is the
// same text in both languages. A refusal shows exactly one message and leaves the names, cells and
// type of x as they were. The dialog also stays open.
TEST(UnivariateRun, RefusalsChangeNothing) {
    struct Case {
        int Function;
        const char* Constant;
        std::vector<std::string> Chosen;
        bool Unnamed;
        const char* English;
        const char* Hungarian;
    };
    const Case cases[] = {
        {0, "", {}, false, "Select at least one variable.", "Válasszon ki legalább egy változót!"},
        {0, "", {"x"}, true, "You have to give a name to each new variable", "Minden új változónak adjon nevet!"},
        {7, "0", {"x"}, false, "X/c cannot be computed with c = 0: give another constant.",
         "Az X/c nem számítható c = 0 mellett: adjon meg másik konstanst!"},
        {5, "abc", {"x"}, false, "'abc' is not a valid floating point value", "'abc' is not a valid floating point value"},
    };
    for (bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.English);
            FunctionTable t = UnivariateTable(english);
            t.OpenUnivariate(c.Function);
            t.Univariate.constant.SetText(c.Constant);
            if (c.Unnamed) t.Univariate.targets.anotherVariable.SetChecked(true);
            if (!c.Chosen.empty()) Choose(t, c.Chosen);
            // Clears the changed flag so the Unchanged() check after the refused run shows the run
            // wrote nothing.
            t.f.Data().MarkUnchanged();
            t.Univariate.runButton.Click();
            // Without exactly one message, indexing Messages()[0] would be meaningless, so the
            // case is counted as failed and skipped.
            if (t.Host().Messages().size() != 1u) {
                ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                              << ::testing::PrintToString(t.Host().Messages().size());
                continue;
            }
            EXPECT_EQ(t.Host().Messages()[0].Text, english ? c.English : c.Hungarian);
            EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"x", "y", "s"}));
            EXPECT_EQ(t.Column(1), (std::vector<std::string>{"2", "-4", "", "9", "1"}));
            EXPECT_EQ(t.Vars().Cell(table::VarType, 1), "num=1_5;");
            EXPECT_TRUE(t.f.Data().Unchanged());
            EXPECT_NE(t.Univariate.Result, ui::ModalResult::Ok) << "the dialog stays open";
        }
    }
}

// Change with no current entry (ItemIndex -1) is refused. An empty name is refused, "ax" is
// accepted for x, and "AX" is refused for y as a repeat. The repeat check therefore ignores case,
// and y keeps "?" as its target.
TEST(UnivariateRun, ChangeRefusesAMissingSelectionAndEmptyOrRepeatedNames) {
    FunctionTable t = UnivariateTable();
    t.OpenUnivariate(1);
    t.Univariate.targets.anotherVariable.SetChecked(true);
    Choose(t, {"x", "y"});
    FunctionTargets& targets = t.Univariate.targets;
    t.Univariate.chosenVariables.ItemIndex = -1;
    targets.changeButton.Click();
    t.Univariate.chosenVariables.ItemIndex = 0;
    targets.newShortName.SetText("");
    targets.changeButton.Click();
    targets.newShortName.SetText("ax");
    targets.changeButton.Click();
    t.Univariate.chosenVariables.ItemIndex = 1;
    targets.newShortName.SetText("AX");
    targets.changeButton.Click();
    std::vector<std::string> shown;
    for (const ui::RecordedMessage& m : t.Host().Messages()) shown.push_back(m.Text);
    EXPECT_EQ(shown, (std::vector<std::string>{"You must select a variable first.",
                                               "You must give a name for each new variable",
                                               "You must give a unique name for each new variable"}));
    EXPECT_EQ(t.Univariate.chosenVariables.Items, (std::vector<std::string>{"x (3)-> ax", "y (3)-> ?"}));
}

// Leaving the output group box applies the typed name the way Change does, including the same
// refusal message for an empty name.
TEST(UnivariateRun, LeavingTheOutputGroupChangesTheSelectedEntryAsChangeDoes) {
    FunctionTable t = UnivariateTable();
    t.OpenUnivariate(1);
    FunctionTargets& targets = t.Univariate.targets;
    // The name, its place and Change are all in the group the focus leaves.
    for (const ui::Control* inside : std::initializer_list<const ui::Control*>{
             &targets.newShortName, &targets.atEndOfTable, &targets.changeButton, &targets.anotherVariable}) {
        // Walks up the Parent chain to confirm each control sits somewhere inside outputBox, since
        // only then does leaving that box cover them.
        const ui::Control* parent = inside->Parent();
        while (parent != nullptr && parent != &targets.outputBox) parent = parent->Parent();
        EXPECT_EQ(parent, &targets.outputBox) << inside->Name();
    }
    targets.anotherVariable.SetChecked(true);
    Choose(t, {"x"});
    t.Univariate.chosenVariables.ItemIndex = 0;
    targets.newShortName.SetText("ax");
    targets.outputBox.OnExit();
    EXPECT_EQ(t.Univariate.chosenVariables.Items, (std::vector<std::string>{"x (3)-> ax"}));
    targets.newShortName.SetText("");
    targets.outputBox.OnExit();
    ASSERT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_EQ(t.Host().Messages()[0].Text, "You must give a name for each new variable");
}

// With ',' as the table's separator, "2.5" is still read. Results are written with ',': 2.5+0,5
// gives "3" and 1,25+0,5 gives "1,75". The constant "0,5" is parsed with ',' as well.
TEST(UnivariateRun, CellsWithTheOtherDecimalSeparatorAreRead) {
    FunctionTable t({{"x", {"2.5", "1,25"}}}, true, ',');
    t.OpenUnivariate(5);
    t.Univariate.constant.SetText("0,5");
    Choose(t, {"x"});
    t.Univariate.runButton.Click();
    EXPECT_TRUE(t.Host().Messages().empty());
    EXPECT_EQ(t.Column(1), (std::vector<std::string>{"3", "1,75"}));
}

// a/b is written in place into column 1. 6/3 gives 2, while division by 0, by an empty cell and by
// the user-missing 9 each leave the cell empty. The non-numeric "x" stays as it is.
TEST(BivariateRun, QuotientsEmptyWhereTheyHaveNoValue) {
    FunctionTable t({{"a", {"6", "6", "6", "6", "x"}},
                     {"b", {"3", "0", "", "9", "1"}, "", "none", "9"},
                     {"c", {"1", "1", "1", "1", "1"}}});
    t.OpenBivariate(3);
    t.Move(t.Bivariate, t.Bivariate.xArrow, {"a"});
    t.Move(t.Bivariate, t.Bivariate.yArrow, {"b"});
    // A second Y move does not add c: the Y list holds a single variable.
    t.Move(t.Bivariate, t.Bivariate.yArrow, {"c"});
    EXPECT_EQ(t.Bivariate.yVariable.Items, (std::vector<std::string>{"b"})) << "one Y variable";
    t.Bivariate.runButton.Click();
    EXPECT_EQ(t.Column(1), (std::vector<std::string>{"2", "", "", "", "x"}));
    EXPECT_EQ(t.Vars().Cell(table::VarType, 1), "num=0_0;");
}

// A sum into a new variable S at the end, in a Hungarian-mode table. 1+10 gives 11, the empty cell
// yields an empty result and 2+30 gives 32. The long name joins the operands as "A + B".
TEST(BivariateRun, ANewSumIsNamedAfterItsOperands) {
    FunctionTable t({{"A", {"1", "", "2"}}, {"B", {"10", "20", "30"}}}, false);
    t.OpenBivariate(0);
    t.Bivariate.targets.anotherVariable.SetChecked(true);
    t.Move(t.Bivariate, t.Bivariate.xArrow, {"A"});
    t.Move(t.Bivariate, t.Bivariate.yArrow, {"B"});
    t.Bivariate.xVariables.ItemIndex = 0;
    t.Bivariate.targets.newShortName.SetText("S");
    t.Bivariate.targets.changeButton.Click();
    t.Bivariate.runButton.Click();
    ASSERT_EQ(t.ShortNames(), (std::vector<std::string>{"A", "B", "S"}));
    EXPECT_EQ(t.Column(3), (std::vector<std::string>{"11", "", "32"}));
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 3), "A + B");
    EXPECT_EQ(t.Vars().Cell(table::VarType, 3), "num=0_0;");
    EXPECT_EQ(t.Vars().Cell(table::VarGroupKind, 3), "nincs");
}

// Moving with nothing selected is reported. The bivariate dialog's message follows the table's
// language, while the statistics dialog's message is the same English text in both modes.
TEST(BivariateRun, MovingNothingIsTold) {
    for (bool english : {true, false}) {
        FunctionTable t({{"A", {"1"}}, {"B", {"2"}}}, english);
        t.OpenBivariate(0);
        t.Move(t.Bivariate, t.Bivariate.xArrow, {});
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_EQ(t.Host().Messages()[0].Text, english ? "No specified variable to move" : "Nincs mozgatásra kijelölt változó!");
        // Clears the first message so the statistics dialog's message is the only one counted.
        t.Host().ClearMessages();
        t.OpenStatistic(0);
        t.Move(t.Statistics, t.Statistics.chosenArrow, {});
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_EQ(t.Host().Messages()[0].Text, "Nothing to move!");
    }
}

// Running with no X or no Y variable shows one message and leaves column 1 as it was.
TEST(BivariateRun, Refusals) {
    struct Case {
        std::vector<std::string> X, Y;
        const char* Message;
    };
    const Case cases[] = {
        {{}, {"B"}, "Select at least one X variable."},
        {{"A"}, {}, "Select Y variable."},
    };
    for (const Case& c : cases) {
        FunctionTable t({{"A", {"1"}}, {"B", {"2"}}});
        t.OpenBivariate(0);
        if (!c.X.empty()) t.Move(t.Bivariate, t.Bivariate.xArrow, c.X);
        if (!c.Y.empty()) t.Move(t.Bivariate, t.Bivariate.yArrow, c.Y);
        t.Bivariate.runButton.Click();
        if (t.Host().Messages().size() != 1u) {
            ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                          << ::testing::PrintToString(t.Host().Messages().size());
            continue;
        }
        EXPECT_EQ(t.Host().Messages()[0].Text, c.Message);
        EXPECT_EQ(t.Column(1), (std::vector<std::string>{"1"}));
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
