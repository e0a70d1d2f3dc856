/*
 * Drives the Count values dialog through a RecodeTable fixture: the variables to count are chosen,
 * rule lines are put in the rule list, a name is typed and Run is clicked, and then the table is
 * read. CountTable opens the dialog in its constructor, so each case builds a fresh table. A
 * successful run adds one numeric variable holding, for each case, how many chosen variables
 * matched, at the chosen place, and it closes the dialog. A refused run shows one message, leaves
 * the table and its unchanged mark as they were, and keeps the dialog open.
 */
#include <gtest/gtest.h>

#include "datamgmt/Counting.hpp"
#include "datamgmt/RecodeTable.hpp"
#include "table/CellTexts.hpp"

namespace tesmora::datamgmt {
namespace {

using test::RecodeTable;

// Three numeric variables and a text one; the count goes after the last variable.
struct CountTable : RecodeTable {
    explicit CountTable(bool english = true)
        : RecodeTable({{"x", {"1", "4", "", "7"}},
                       {"y", {"2", "", "", "5"}},
                       {"z", {"", "3", "", "5"}},
                       {"s", {"a", "b", "c", "d"}, "", "none", "", "string=4;"}},
                      english) {
        OpenCount();
    }
    // The rules replace the whole rule list; the new variable is named "n" unless told otherwise.
    void Run(const std::vector<std::string>& rules, const std::string& name = "n") {
        Rules.ruleList.Items = rules;
        Count.newShortName.SetText(name);
        Count.runButton.Click();
    }
};

TEST(CountRun, EachVariableCountsOnceByTheFirstRuleItMatches) {
    struct Case {
        std::vector<std::string> Rules;
        std::vector<std::string> Counts;
    };
    const Case cases[] = {
        {{"(a) 1", "(c) 1 ... 3"}, {"2", "1", "0", "0"}},
        {{"(b) Missing"}, {"1", "1", "3", "0"}},
        {{"(a) 5", "(d) Lowest through 2"}, {"2", "0", "0", "2"}},
        {{"(e) 4 through highest", "(b) Missing"}, {"1", "2", "3", "3"}},
        // A recoding line left in the list counts its new value.
        {{"(a) 5 -> 7"}, {"0", "0", "0", "1"}},
        {{"(c) 6 ... 4"}, {"0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rules.front());
        CountTable t;
        // s is a text variable, so it is not offered for counting.
        EXPECT_EQ(t.Count.offeredVariables.Items, (std::vector<std::string>{"x", "y", "z"})) << "numeric ones only";
        t.Counted({"x", "y", "z"});
        t.Run(c.Rules);
        EXPECT_TRUE(t.Host().Messages().empty());
        EXPECT_EQ(t.Count.Result, ui::ModalResult::Ok) << "the dialog closes";
        EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"x", "y", "z", "s", "n"}));
        // Column 5 is the new variable, after the four given ones.
        EXPECT_EQ(t.Column(5), c.Counts);
    }
}

TEST(CountRun, TheNewVariableIsDefinedAndDescribed) {
    for (bool english : {true, false}) {
        CountTable t(english);
        t.Counted({"x", "z"});
        t.Count.newLongName.SetText("ones and twos");
        t.Count.newVariablePlace.ItemIndex = 1;
        t.Count.beforeItem.Click();
        EXPECT_EQ(t.Count.placeChosen.Caption, english ? "... before the selected" : "... a kiválasztott elé");
        // An undo entry recorded before the run must not replay once a column has been inserted
        // before y.
        t.f.Main().dataGridUndo.Record(1, 1, "1", t.Data().ShapeRevision());
        t.f.Data().MarkUnchanged();
        t.Run({"(a) 1", "(c) 1 ... 3"}, "cnt");

        ASSERT_EQ(t.ShortNames(), (std::vector<std::string>{"x", "cnt", "y", "z", "s"}));
        EXPECT_EQ(t.Column(2), (std::vector<std::string>{"1", "1", "0", "0"}));
        EXPECT_EQ(t.Column(1), (std::vector<std::string>{"1", "4", "", "7"}));
        EXPECT_EQ(t.Column(3), (std::vector<std::string>{"2", "", "", "5"}));
        // After the insert, the variable numbers run 1 to 5 again, and the data grid's header row
        // follows the new short-name order.
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(t.Vars().Cell(table::VarNumber, row), std::to_string(row));
            EXPECT_EQ(t.Data().Cell(row, 0), t.Vars().Cell(table::VarShortName, row));
        }
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, 2), "ones and twos");
        EXPECT_EQ(t.Vars().Cell(table::VarType, 2), "num=0_0;");
        // "num=0_0;" gives the new variable no limits; its upper part reads "0".
        EXPECT_EQ(table::TypeMaxPart(t.Vars().Cell(table::VarType, 2)), "0");
        EXPECT_EQ(t.Vars().Cell(table::VarGroupKind, 2), "none") << "in either language";
        EXPECT_EQ(t.Vars().Cell(table::VarMissing, 2), "");
        EXPECT_EQ(t.Vars().Cell(table::VarHelp, 2),
                  table::HelpTextCell({"Count values...", "(a) 1", "(c) 1 ... 3", "in cases...", "x", "z"}));
        EXPECT_FALSE(t.f.Data().Unchanged());
        EXPECT_FALSE(t.f.Main().dataGridUndo.Undo(t.Data().ShapeRevision())) << "cell addresses have moved";
    }
}

TEST(CountRun, ThePlaceIsBeforeOrAfterTheVariableChosen) {
    struct Case {
        int Item;
        bool Before;
        std::vector<std::string> Names;
    };
    const Case cases[] = {
        {0, true, {"n", "x", "y", "z", "s"}},
        {0, false, {"x", "n", "y", "z", "s"}},
        {3, true, {"x", "y", "z", "n", "s"}},
        {3, false, {"x", "y", "z", "s", "n"}},
    };
    for (const Case& c : cases) {
        CountTable t;
        EXPECT_EQ(t.Count.newVariablePlace.Items, (std::vector<std::string>{"x", "y", "z", "s"})) << "every variable";
        // The default place is after the last variable, so the target column is 5: four variables
        // plus one.
        EXPECT_EQ(t.Count.newVariablePlace.ItemIndex, 3) << "after the last by default";
        EXPECT_EQ(t.Count.CountTargetColumn, 5);
        t.Counted({"y"});
        t.Count.newVariablePlace.ItemIndex = c.Item;
        (c.Before ? t.Count.beforeItem : t.Count.afterItem).Click();
        t.Run({"(b) Missing"});
        EXPECT_EQ(t.ShortNames(), c.Names);
    }
}

TEST(CountRun, AnUnreadableIntegerChangesNothing) {
    struct Case {
        std::vector<std::string> Rules;
        const char* Message;
    };
    const Case cases[] = {
        {{"(a) 2.5", "(c) 1 ... 3"}, "'1.5' is not a valid integer value"},
        {{"(c) 1 ... 3x"}, "'3x' is not a valid integer value"},
        {{"(d) minimum ... 2.0"}, "'2.0' is not a valid integer value"},
        {{"(e) a ... maximum"}, "'a' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        RecodeTable t({{"x", {"1", "2.5", "1.5"}}, {"y", {"1", "2", "3"}}});
        t.OpenCount();
        t.Counted({"y", "x"});
        t.f.Data().MarkUnchanged();
        t.Rules.ruleList.Items = c.Rules;
        t.Count.newShortName.SetText("n");
        // Result is reset first, so the check below shows whether Run closed the dialog.
        t.Count.Result = ui::ModalResult::None;
        t.Count.runButton.Click();
        // Without exactly one message, Messages()[0] below would be read out of range, so the case
        // stops here.
        if (t.Host().Messages().size() != 1u) {
            ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                          << ::testing::PrintToString(t.Host().Messages().size());
            continue;
        }
        EXPECT_EQ(t.Host().Messages()[0].Text, c.Message);
        EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"x", "y"}));
        // Three columns: the case-number column and x, y, so no column was added.
        EXPECT_EQ(t.Data().ColCount(), 3);
        EXPECT_TRUE(t.f.Data().Unchanged());
        EXPECT_EQ(t.Count.Result, ui::ModalResult::None) << "the dialog stays open";
    }
}

TEST(CountRun, RefusalsSpeakTheUsersLanguage) {
    struct Case {
        bool Chosen;
        std::vector<std::string> Rules;
        const char* Name;
        const char* English;
        const char* Hungarian;
    };
    const Case cases[] = {
        {false, {"(a) 1"}, "n", "Select variables to count!", "Válassza ki a változókat, amelyekben számlálni akar!"},
        {true, {}, "n", "The \"values to count\" list is empty!", "A „Számlálandó értékek” listája üres!"},
        {true, {"(a) 1"}, "", "Give a name to new variable!", "Adjon nevet az új változónak!"},
    };
    for (bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.English);
            CountTable t(english);
            if (c.Chosen) t.Counted({"x"});
            t.f.Data().MarkUnchanged();
            t.Run(c.Rules, c.Name);
            if (t.Host().Messages().size() != 1u) {
                ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                              << ::testing::PrintToString(t.Host().Messages().size());
                continue;
            }
            EXPECT_EQ(t.Host().Messages()[0].Text, english ? c.English : c.Hungarian);
            EXPECT_TRUE(t.f.Data().Unchanged());
            // Only the missing-name refusal sends the focus to the name field; the other refusals
            // request no focus.
            EXPECT_EQ(t.Count.FocusRequest, c.Name[0] == '\0' ? &t.Count.newShortName : nullptr);
        }
    }
}

TEST(CountDialog, ATakenNameIsReportedWhenTheFieldIsLeft) {
    CountTable t;
    t.Count.newShortName.SetText("Y");
    // "Y" is refused although the variable is "y", so the taken-name check ignores letter case.
    ui::Fire(t.Count.newShortName.OnExit);
    ASSERT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_EQ(t.Host().Messages()[0].Text,
              "The new variable name is identical to an existing variable name.\nChange the new name: Y.");
    EXPECT_EQ(t.Count.FocusRequest, &t.Count.newShortName);

    // Clearing the request lets the next exit show whether a fresh name asks for focus again.
    t.Count.FocusRequest = nullptr;
    t.Count.newShortName.SetText("fresh");
    ui::Fire(t.Count.newShortName.OnExit);
    // Still one message: the fresh name added none.
    EXPECT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_EQ(t.Count.FocusRequest, nullptr);

    t.Count.helpButton.Click();
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "count.hlp");
}

}  // namespace
}  // namespace tesmora::datamgmt
