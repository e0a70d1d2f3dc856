/*
 * Tests recoding through its dialogs in both modes: in place ("same") and into new variables
 * ("different"). Each test builds a RecodeTable, opens a mode from the menu, moves variables
 * across, fills the rule list with rule texts, presses Run, and then checks the cells, the
 * variable grid, the dirty flag and the host's messages. Rules are lettered texts: (a) value, (b)
 * missing, (c) range, (d) lowest through, (e) through highest and (f) else, followed by "-> new".
 * The same cases usually run in both modes to show where the modes differ.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "datamgmt/RecodeTable.hpp"
#include "datamgmt/Recoding.hpp"

namespace tesmora::datamgmt {
namespace {

using test::RecodeTable;

// The expected English success text, which counts the cells written.
std::string Recoded(int cells) { return "Recoding of " + std::to_string(cells) + " cell(s) succesfully performed."; }

// Each rule list runs in both modes. In different mode the old column is untouched, and cells that
// no rule writes stay empty in the new variable.
TEST(CellRule, TheFirstMatchingRuleDecidesInPlaceAndInANewVariable) {
    struct Case {
        const char* Name;
        std::vector<std::string> Rules;
        std::vector<std::string> Cells;
        std::vector<std::string> Same;
        std::vector<std::string> Different;
        int Written;
        char DecimalSep = '.';
    };
    // Worked counts: in the first case 1→2, 3→9 and "1.0"→9 give 3. With four decimals, 3.00004
    // rounds to 3.0000 and matches, while 3.00006 rounds to 3.0001 and does not. "5 ... 1" matches
    // nothing, so 0 cells are written.
    const Case cases[] = {
        // "1.0" is another text than "1"; the user-missing 9 is left alone; the empty cell has no (b).
        {"value before range", {"(a) 1 -> 2", "(c) 0 ... 5 -> 9"}, {"1", "3", "1.0", "", "9", "7"},
         {"2", "9", "9", "", "9", "7"}, {"2", "9", "9", "", "", ""}, 3},
        {"missing and else", {"(b) Missing -> 0", "(f) Else -> 1"}, {"", "4", "9", "x"}, {"0", "1", "9", "1"},
         {"0", "1", "", "1"}, 3},
        {"system missing", {"(c) 2 ... 4 -> SYSMIS"}, {"1", "2", "4", "5"}, {"1", "", "", "5"}, {"", "", "", ""}, 2},
        {"copy", {"(a) x -> 1", "(e) 10 through highest -> COPY", "(d) minimum ... 0 -> Ugyanaz"},
         {"x", "12", "10.5", "3", "-1"}, {"1", "12", "10.5", "3", "-1"}, {"1", "12", "10.5", "", "-1"}, 4},
        {"low above high", {"(c) 5 ... 1 -> 0"}, {"1", "3", "5"}, {"1", "3", "5"}, {"", "", ""}, 0},
        {"four decimals", {"(d) Lowest through 3 -> 1"}, {"3.00004", "3.00006", "-2"}, {"1", "3.00006", "1"},
         {"1", "", "1"}, 2},
        {"either separator", {"(c) 2 ... 3 -> 1", "(e) 3,5 ... maximum -> 2"}, {"2,5", "3,4", "2.5", "3.5"},
         {"1", "3,4", "1", "2"}, {"1", "", "1", "2"}, 3, ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool different : {false, true}) {
            // The fifth field of the variable marks 9 as user-missing, which is why the 9s survive
            // in place but are blanked in a new variable.
            RecodeTable t({{"v", c.Cells, "", "none", "9"}}, true, c.DecimalSep);
            different ? t.OpenDifferent() : t.OpenSame();
            t.Recoded({"v"});
            t.Rules.ruleList.Items = c.Rules;
            t.Recode.runButton.Click();
            EXPECT_EQ(t.Host().Messages().back().Text, Recoded(c.Written));
            // The same comparison covers both modes: the original column equals the input in
            // different mode and the recoded cells in place.
            EXPECT_EQ(t.Column(1), different ? c.Cells : c.Same);
            if (different) {
                EXPECT_EQ(t.Column(2), c.Different);
            }
        }
    }
}

// tests/fixtures/recode_1000.tsv: cell texts and the values R gives them, written by
//   set.seed(52)
//   pool <- c(as.character(-3:20), "1.0", "2.5", "5.00004", "5.00006", "-0.00004", "14.99996", "0.5", "")
//   x <- sample(pool, 1000, replace = TRUE)
//   n <- round(suppressWarnings(as.numeric(x)), 4)
//   y <- ifelse(x == "", "", ifelse(x == "1", "100", ifelse(n >= 2 & n <= 5, "200",
//        ifelse(n <= 0, "300", ifelse(n >= 15, "400", "500")))))
//   writeLines(paste(x, y, sep = "\t"), "tests/fixtures/recode_1000.tsv")
TEST(CellRule, AThousandCasesAgreeWithAnIfelseChainInR) {
    // Each fixture line is a cell text, a tab, and the value an R ifelse chain gives that cell.
    std::ifstream fixture(std::string(TESMORA_FIXTURES) + "/recode_1000.tsv");
    std::vector<std::string> cells;
    std::vector<std::string> expected;
    int written = 0;
    for (std::string line; std::getline(fixture, line);) {
        const auto tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        expected.push_back(line.substr(tab + 1));
        // Empty cells are not counted as written, even under an Else rule, because they stay
        // empty.
        written += cells.back().empty() ? 0 : 1;
    }
    ASSERT_EQ(cells.size(), 1000u);
    const std::vector<std::string> rules = {"(a) 1 -> 100", "(c) 2 ... 5 -> 200", "(d) minimum ... 0 -> 300",
                                            "(e) 15 ... maximum -> 400", "(f) Else -> 500"};
    for (bool different : {false, true}) {
        RecodeTable t({{"x", cells}});
        different ? t.OpenDifferent() : t.OpenSame();
        t.Recoded({"x"});
        t.Rules.ruleList.Items = rules;
        t.Recode.runButton.Click();
        EXPECT_EQ(t.Host().Messages().back().Text, Recoded(written));
        // In different mode the new variable is appended after x, so it is column 2.
        EXPECT_EQ(t.Column(different ? 2 : 1), expected);
    }
}

// Two variables of ten cells give 20, so the message counts cells rather than cases. Its text
// follows the interface language.
TEST(RecodeRun, CountsCellsNotCasesAndSpeaksTheInterfaceLanguage) {
    const std::vector<std::string> ten = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    for (bool english : {true, false}) {
        RecodeTable t({{"a", ten}, {"b", ten}}, english);
        t.OpenSame();
        t.Recoded({"a", "b"});
        t.Rules.ruleList.Items = {"(f) Else -> 0"};
        // The data is marked unchanged first, so a cleared flag afterwards proves the run marked
        // it dirty.
        t.f.Data().MarkUnchanged();
        t.Recode.runButton.Click();
        EXPECT_EQ(t.Host().Messages().back().Text, english ? Recoded(20) : "20 cella átkódolása sikeresen elvégezve.");
        EXPECT_EQ(t.Column(2), std::vector<std::string>(10, "0"));
        EXPECT_FALSE(t.f.Data().Unchanged());
        // In same mode the variable and rule lists survive a run, unlike in different mode, which
        // resets them.
        EXPECT_EQ(t.Recode.recodedVariables.Items, (std::vector<std::string>{"a", "b"})) << "the lists stay";
        EXPECT_EQ(t.Rules.ruleList.Items, std::vector<std::string>{"(f) Else -> 0"});
    }
}

// A range bound that is not a number aborts the whole run. Nothing is written, the data stays
// unchanged, and even variables processed earlier keep their cells.
TEST(RecodeRun, ATextThatIsNoNumberChangesNothing) {
    struct Case {
        std::vector<std::string> Rules;
        const char* Message;
    };
    const Case cases[] = {
        {{"(a) 1 -> 5", "(c) abc ... 3 -> 1"}, "'abc' is not a valid floating point value"},
        {{"(d) minimum ... 3x -> 1"}, "'3x' is not a valid floating point value"},
        // The second variable's word reaches the range after the first variable was decided.
        {{"(a) 1 -> 5", "(e) 2 ... maximum -> 1"}, "'many' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        for (bool different : {false, true}) {
            RecodeTable t({{"a", {"1", "2", "3"}}, {"b", {"1", "many", "3"}}});
            different ? t.OpenDifferent() : t.OpenSame();
            t.Recoded({"a", "b"});
            t.Rules.ruleList.Items = c.Rules;
            // The entries are captured so they can be compared after the failed run.
            const std::vector<std::string> entries = t.Recode.recodedVariables.Items;
            t.f.Data().MarkUnchanged();
            t.Recode.runButton.Click();
            if (t.Host().Messages().size() != 1u) {
                ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                              << ::testing::PrintToString(t.Host().Messages().size());
                continue;
            }
            EXPECT_EQ(t.Host().Messages()[0].Text, c.Message);
            EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"a", "b"}));
            EXPECT_EQ(t.Column(1), (std::vector<std::string>{"1", "2", "3"}));
            EXPECT_EQ(t.Column(2), (std::vector<std::string>{"1", "many", "3"}));
            EXPECT_TRUE(t.f.Data().Unchanged());
            EXPECT_EQ(t.Recode.recodedVariables.Items, entries);
        }
    }
}

// The run is refused with one message in the interface language when no variable is chosen, when
// entries are still named "?", or when no rule is given. In each case the table stays untouched.
TEST(RecodeRun, RefusesWhatItCannotRunInEitherLanguage) {
    struct Case {
        const char* Name;
        bool Different;
        std::vector<std::string> Entries;
        std::vector<std::string> Rules;
        const char* English;
        const char* Hungarian;
    };
    const Case cases[] = {
        {"no variable", false, {}, {"(f) Else -> 1"}, "Select variable(s) to recode",
         "Válasszon változó(ka)t átkódolásra!"},
        {"unnamed", true, {"a  (3)-> ?", "b  (1)-> x", "c  (2)-> ?"}, {"(f) Else -> 1"},
         "Rename 2 variable(s) named \"?\".", "Nevezzen át 2 változót, melynek neve most \"?\"!"},
        {"no rule", false, {"a"}, {}, "The \"Old and new values\" list is empty.",
         "A \"Régi és új értékek\" lista üres."},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (english ? " English" : " Hungarian"));
            RecodeTable t({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}}, english);
            c.Different ? t.OpenDifferent() : t.OpenSame();
            // Entries are set directly as list text, bypassing Move. The "unnamed" case has two
            // entries ending in "?", and the message counts both.
            t.Recode.recodedVariables.Items = c.Entries;
            t.Rules.ruleList.Items = c.Rules;
            t.f.Data().MarkUnchanged();
            t.Recode.runButton.Click();
            if (t.Host().Messages().size() != 1u) {
                ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                              << ::testing::PrintToString(t.Host().Messages().size());
                continue;
            }
            EXPECT_EQ(t.Host().Messages()[0].Text, english ? c.English : c.Hungarian);
            EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"a", "b", "c"}));
            EXPECT_TRUE(t.f.Data().Unchanged());
        }
    }
}

// Default new names take the first free var_N. Because var_1 is already a variable, a and c get
// var_2 and var_3.
TEST(RecodeIntoNewVariables, DefaultNamesAreTheFirstFreeAndStandAtTheEnd) {
    RecodeTable t({{"a", {"1"}}, {"var_1", {"2"}}, {"c", {"3"}}, {"d", {"4"}}});
    t.OpenDifferent();
    t.Recoded({"a", "c"});
    EXPECT_EQ(t.Recode.recodedVariables.Items, (std::vector<std::string>{"a (3)-> var_2", "c (3)-> var_3"}));
    EXPECT_FALSE(t.Recode.recodedArrow.Enabled) << "the arrow rests until a list is clicked";
    // "VAR_1" selects nothing because Move matches exactly, so only the second call adds an entry,
    // var_1 → var_4.
    t.Recoded({"VAR_1"});
    t.Recoded({"var_1"});
    EXPECT_EQ(t.Recode.recodedVariables.Items.back(), "var_1 (3)-> var_4");
    EXPECT_EQ(t.Recode.offeredVariables.Items, std::vector<std::string>{"d"});

    // Back again: the offered list keeps the order of the table.
    t.Recode.recodedVariables.SetSelected(0, true);
    t.Recode.recodedVariables.SetSelected(2, true);
    ui::Fire(t.Recode.recodedVariables.OnClick);
    t.Recode.recodedArrow.Click();
    EXPECT_EQ(t.Recode.offeredVariables.Items, (std::vector<std::string>{"a", "var_1", "d"}));
    EXPECT_EQ(t.Recode.recodedVariables.Items, std::vector<std::string>{"c (3)-> var_3"});
}

// New variables get their place and name from the radio buttons and the rename button. The number
// in each entry encodes the place: (1) before, (2) after, (3) at the end.
TEST(RecodeIntoNewVariables, ThreeVariablesGetTheirNamesPlacesAndDefinitions) {
    for (bool english : {true, false}) {
        RecodeTable t({{"a", {"1", "2"}}, {"b", {"3", "4"}}, {"c", {"5", ""}}}, english);
        t.Vars().SetCell(table::VarLongName, 1, "first");
        t.Vars().SetCell(table::VarLongName, 3, "third");
        t.OpenDifferent();
        t.Recoded({"a", "b", "c"});
        EXPECT_EQ(t.Recode.recodedVariables.Items,
                  (std::vector<std::string>{"a (3)-> var_1", "b (3)-> var_2", "c (3)-> var_3"}));

        // a goes before itself, c after itself under a new name, b stays at the end.
        const auto place = [&](int entry, ui::RadioButton& where, const std::string& name) {
            // Selecting an entry and firing the click loads its place and name into the controls.
            // The name box shows the entry's last word.
            t.Recode.recodedVariables.ItemIndex = entry;
            ui::Fire(t.Recode.recodedVariables.OnClick);
            EXPECT_TRUE(t.Recode.atEndOfTable.Checked) << "the entry's place is shown";
            const std::string& shown = t.Recode.recodedVariables.Items[static_cast<std::size_t>(entry)];
            EXPECT_EQ(t.Recode.outputShortName.Text, LastWord(shown));
            where.Click();
            t.Recode.outputShortName.SetText(name);
            t.Recode.renameButton.Click();
        };
        place(0, t.Recode.beforeOldVariable, "var_1");
        place(2, t.Recode.afterOldVariable, "cnew");
        EXPECT_EQ(t.Recode.recodedVariables.Items,
                  (std::vector<std::string>{"a  (1)-> var_1", "b (3)-> var_2", "c  (2)-> cnew"}));
        t.Rules.ruleList.Items = {"(a) 1 -> 10", "(f) Else -> COPY"};
        // An undo step is recorded before the run. The run adds columns and changes the shape
        // revision, so that step can no longer be undone.
        t.f.Main().dataGridUndo.Record(1, 1, "1", t.Data().ShapeRevision());
        t.f.Data().MarkUnchanged();
        t.Recode.runButton.Click();

        // Resulting order: var_1 before a, cnew after c, and var_2 at the end. Numbers and
        // data-grid names are renumbered to match.
        EXPECT_EQ(t.ShortNames(), (std::vector<std::string>{"var_1", "a", "b", "c", "cnew", "var_2"}));
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(t.Vars().Cell(table::VarNumber, row), std::to_string(row) + ".");
            EXPECT_EQ(t.Data().Cell(row, 0), t.Vars().Cell(table::VarShortName, row)) << "the grids stay in step";
        }
        // In var_1, 1 → 10 and 2 is copied by the Else rule. cnew copies 5 and leaves the empty
        // cell empty. The message counts 2 + 2 + 1 = 5 cells.
        EXPECT_EQ(t.Column(1), (std::vector<std::string>{"10", "2"}));
        EXPECT_EQ(t.Column(5), (std::vector<std::string>{"5", ""}));
        EXPECT_EQ(t.Column(6), (std::vector<std::string>{"3", "4"}));
        // A new variable takes its source's long name plus " recoded" in the interface language.
        // Sources without a long name are not checked here.
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, 1), "first" + std::string(english ? " recoded" : " átkódolva"));
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, 5), "third" + std::string(english ? " recoded" : " átkódolva"));
        for (int row : {1, 5, 6}) {
            EXPECT_EQ(t.Vars().Cell(table::VarType, row), "num=0_0;");
            EXPECT_EQ(t.Vars().Cell(table::VarGroupKind, row), english ? "none" : "nincs");
            EXPECT_EQ(t.Vars().Cell(table::VarLabels, row) + t.Vars().Cell(table::VarMissing, row) +
                          t.Vars().Cell(table::VarRole, row) + t.Vars().Cell(table::VarHelp, row),
                      "")
                << "the other columns of a new variable are empty";
        }
        EXPECT_EQ(t.Host().Messages().back().Text,
                  english ? Recoded(5) : "5 cella átkódolása sikeresen elvégezve.");
        EXPECT_FALSE(t.f.Data().Unchanged());
        EXPECT_FALSE(t.f.Main().dataGridUndo.Undo(t.Data().ShapeRevision())) << "cell addresses have moved";
        EXPECT_TRUE(t.Recode.recodedVariables.Items.empty()) << "the dialog is reset";
        EXPECT_TRUE(t.Rules.ruleList.Items.empty());
        EXPECT_EQ(t.Recode.offeredVariables.Count(), 6) << "and offers the new variables";
    }
}

// Rename reports a missing selection and an empty name. The taken names "b" (a variable) and
// "VAR_2" (another entry, matched regardless of case) are ignored without a message.
TEST(RecodeIntoNewVariables, ChangeRefusesWithoutAnEntryOrANameAndIgnoresATakenName) {
    for (bool english : {true, false}) {
        RecodeTable t({{"a", {"1"}}, {"b", {"2"}}}, english);
        t.OpenDifferent();
        t.Recoded({"a", "b"});
        t.Recode.recodedVariables.ItemIndex = -1;
        t.Recode.renameButton.Click();
        t.Recode.recodedVariables.ItemIndex = 0;
        t.Recode.outputShortName.SetText("");
        t.Recode.renameButton.Click();
        ASSERT_EQ(t.Host().Messages().size(), 2u);
        EXPECT_EQ(t.Host().Messages()[0].Text,
                  english ? "You must select a variable first!" : "Előbb válasszon ki egy változót!");
        EXPECT_EQ(t.Host().Messages()[1].Text,
                  english ? "You must rename the variable named \"?\"!" : "Át kell nevezze a változót: \"?\"!");
        for (const char* taken : {"b", "VAR_2"}) {
            t.Recode.outputShortName.SetText(taken);
            t.Recode.renameButton.Click();
        }
        EXPECT_EQ(t.Recode.recodedVariables.Items, (std::vector<std::string>{"a (3)-> var_1", "b (3)-> var_2"}));
        EXPECT_EQ(t.Host().Messages().size(), 2u) << "a taken name is ignored without a word";
    }
}

TEST(RecodeDialog, SameModeOffersNoStringVariablesAndTheHoverLabelsNameTheVariable) {
    // The string variable s is not offered. c's declared type shows through the hover information.
    RecodeTable t({{"a", {"1"}}, {"s", {"x"}, "", "none", "", "string=8;"}, {"c", {"3"}, "", "none", "", "num=1_5;"}});
    t.Vars().SetCell(table::VarLongName, 3, "the third");
    t.OpenDifferent();
    EXPECT_EQ(t.Recode.offeredVariables.Items, (std::vector<std::string>{"a", "c"}));
    t.Recoded({"c"});
    using Information = run::VariableSelection::VariableInformation;
    // InformationOf returns an empty optional for an index past the list's items.
    const std::optional<Information> over = t.Recode.selection.InformationOf(t.Recode.recodedVariables, 0);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->LongName, "the third");
    EXPECT_EQ(over->Type, "num=1_5;");
    // Variable a, which has no type, reports "num=0_0;".
    EXPECT_EQ(t.Recode.selection.InformationOf(t.Recode.offeredVariables, 0)->Type, "num=0_0;");
    EXPECT_FALSE(t.Recode.selection.InformationOf(t.Recode.offeredVariables, 1)) << "off the items";

    // Help goes to HelpPath in different mode, but to NotesPath under another folder in same mode.
    t.Recode.helpButton.Click();
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "different.hlp");
    t.OpenSame();
    t.Recode.helpButton.Click();
    EXPECT_EQ(t.Frame().NotesPath, t.Frame().LangDir / "megj" / "same.hlp");
    t.Rules.helpButton.Click();
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "OldandNew.hlp");
}

// The table holds one variable fewer than the limit. Two new variables therefore overflow it by
// one (1001) and are refused, while a single count variable fills the last place.
TEST(NewVariables, AFullTableTakesNoneAndChangesNothing) {
    std::vector<test::TestVariable> variables;
    // The loop starts at 1, so it builds MaxVariables - 1 variables. With the header row, RowCount
    // equals MaxVariables.
    for (int i = 1; i < table::MaxVariables; ++i) variables.push_back({"v" + std::to_string(i), {"1"}});
    RecodeTable t(variables);
    t.OpenDifferent();
    t.Recoded({"v1", "v2"});
    t.Rules.ruleList.Items = {"(f) Else -> 0"};
    t.Recode.runButton.Click();
    ASSERT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_EQ(t.Host().Messages()[0].Text,
              "The increased number of variables = 1001.\r\nThis version can handle at most 1000 variables.");
    EXPECT_EQ(t.Vars().RowCount(), table::MaxVariables);

    t.OpenCount();
    t.Counted({"v1"});
    t.Rules.ruleList.Items = {"(a) 1"};
    t.Count.newShortName.SetText("n");
    t.Count.runButton.Click();
    EXPECT_EQ(t.Host().Messages().size(), 1u) << "the last place is free";
    EXPECT_EQ(t.Vars().RowCount(), table::MaxVariables + 1);
    // The count variable is appended as column MaxVariables, and the one case holding 1 matches
    // "(a) 1" once.
    EXPECT_EQ(t.Column(table::MaxVariables), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace tesmora::datamgmt
