/*
 * Checks the short-name rules of a table's variables: exact lookups, a uniqueness rule that folds
 * only ASCII case, and the checks that find repeated, empty or badly sized names and repair them.
 * Each test builds a TestTable from a list of names, calls a VariableNames function or
 * run::CheckVariableNames, and then inspects the host's messages, the forms it showed and the
 * grids. The duplicate-names window is scripted by a handler given to OnShowModal, which runs
 * while the check shows the window and so before the check returns.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/RenameDialog.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "table/TestTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {
namespace {

using test::TestTable;
using test::TestVariable;

// Each variable gets the one value "1". List order gives the rows, so the n-th name stands in
// variable row n.
std::vector<TestVariable> Named(const std::vector<std::string>& names) {
    std::vector<TestVariable> variables;
    for (const std::string& name : names) variables.push_back({name, {"1"}});
    return variables;
}

// Reads the names from grid row 1 down and checks each against Data().Cell(row, 0), so a rename
// that reaches only one of the two grids fails here.
std::vector<std::string> ShortNames(TestTable& t) {
    std::vector<std::string> names;
    for (int row = 1; row < t.Vars().RowCount(); ++row) {
        names.push_back(t.Vars().Cell(VarShortName, row));
        EXPECT_EQ(t.Data().Cell(row, 0), names.back()) << "both grids hold the name";
    }
    return names;
}

constexpr const char* kIdentical = "Error: identical variable names! See the declaration of variables.";
constexpr const char* kTaken =
    "The new variable name is identical to an existing variable name.\nChange the new name: ";

// FindVariableRow gives the 1-based row of the first exact match and 0 for none: "AGE" is 3, and
// the repeated "x" is 2. VariableNameExists folds ASCII letters only, so "ÉVA" matches "Éva"
// because only v and a differ, while "éva" does not, since é and É stay apart.
TEST(VariableNames, LookupsAreExactAndTheUniquenessRuleIgnoresAsciiCase) {
    TestTable t(Named({"Age", "x", "AGE", "Éva", "x"}));
    run::Program& p = t.Program();
    EXPECT_EQ(FindVariableRow(p, "age"), 0);
    EXPECT_EQ(FindVariableRow(p, "AGE"), 3);
    EXPECT_EQ(FindVariableRow(p, "x"), 2);
    EXPECT_TRUE(IsNewVariableName(p, "age"));
    EXPECT_FALSE(IsNewVariableName(p, "Age"));
    EXPECT_TRUE(VariableNameExists(p, "age"));
    EXPECT_TRUE(VariableNameExists(p, "ÉVA"));
    EXPECT_FALSE(VariableNameExists(p, "éva"));
    EXPECT_TRUE(t.Host().Messages().empty());
}

// A free name returns false and shows nothing. "AGE" clashes with "Age", so the call returns true
// and shows one message quoting the new name, ending in "." in English and "!" otherwise.
TEST(VariableNames, ATakenNameIsSaidInTheInterfaceLanguage) {
    for (bool english : {true, false}) {
        TestTable t(Named({"Age", "b"}), english);
        EXPECT_FALSE(VariableNameTaken(t.Program(), "c"));
        EXPECT_TRUE(t.Host().Messages().empty());
        EXPECT_TRUE(VariableNameTaken(t.Program(), "AGE"));
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_EQ(t.Host().Messages()[0].Text,
                  english ? std::string(kTaken) + "AGE."
                          : "Az új változónév megegyezik egy létező változónévvel.\nMódosítsa az új nevet: AGE!");
    }
}

// Index 0 stands for "a" and is left out of the comparison, so "a" may become "A", while giving
// "A" to "b" collides with "a".
TEST(VariableNames, TheVariableDialogDoesNotCountTheVariableAgainstItself) {
    TestTable t(Named({"a", "b"}));
    const ui::StringGrid& vars = t.Vars();
    EXPECT_FALSE(VariableNameTakenInDialog(t.Program(), vars, 0, "A"));
    EXPECT_TRUE(VariableNameTakenInDialog(t.Program(), vars, 1, "A"));
}

// A name is listed once per earlier equal name: "B" in row 4 meets row 3 once, and "b" in row 5
// meets rows 3 and 4. "éva" is absent because its accented letter keeps its case.
TEST(VariableNames, RepeatedShortNamesFollowTheUniquenessRule) {
    TestTable t(Named({"Éva", "éva", "b", "B", "b"}));
    std::vector<std::pair<int, std::string>> found;
    for (const RepeatedName& repeated : RepeatedShortNames(t.Program().Data.Dictionary))
        found.emplace_back(repeated.Row, repeated.Name);
    EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{4, "B"}, {5, "b"}, {5, "b"}}))
        << "accented letters keep their case; a name is listed once per earlier equal one";
}

// Entries read "row=name;". The x in row 5 appears twice, and "age " is no repeat because of its
// trailing space. A table of unique names returns true and shows nothing.
TEST(VariableNames, DuplicatesAreListedOncePerEarlierEqualName) {
    TestTable t(Named({"Age", "AGE", "x", "x", "x", "age "}));
    EXPECT_FALSE(run::CheckVariableNames(t.Program()));
    EXPECT_EQ(t.Program().Window<run::DuplicateNamesWindow>().duplicates.Items,
              (std::vector<std::string>{"2=AGE;", "4=x;", "5=x;", "5=x;"}));
    EXPECT_TRUE(t.Host().MessageShown(kIdentical));
    EXPECT_EQ(t.Host().ShownForms(), std::vector<std::string>{"TDuplValtForm"});

    TestTable unique(Named({"Age", "x"}));
    EXPECT_TRUE(run::CheckVariableNames(unique.Program()));
    EXPECT_TRUE(unique.Host().Messages().empty());
    EXPECT_TRUE(unique.Host().ShownForms().empty());
}

// Activation selects the first entry, Change keeps "AGE2" for it, ShowChosenName loads "B", and
// Apply writes both names and closes the window. The check still returns false for what it found,
// but the grids and the comparison list take the new names, so a second check passes.
TEST(VariableNames, TheWindowRepairsDuplicatesAndResetsTheStatisticalDialogs) {
    TestTable t(Named({"Age", "AGE", "b", "B"}));
    t.Host().OnShowModal("TDuplValtForm", [](ui::Form& form) {
        auto& window = static_cast<run::DuplicateNamesWindow&>(form);
        EXPECT_EQ(window.newName.Text, "AGE") << "the first entry is chosen on activation";
        window.newName.SetText("AGE2");
        window.changeNameButton.Click();
        window.duplicates.ItemIndex = 1;
        window.ShowChosenName();
        EXPECT_EQ(window.newName.Text, "B");
        window.newName.SetText("b2");
        window.applyButton.Click();
        EXPECT_FALSE(window.Visible) << "Apply closes the window";
        return ui::ModalResult::None;
    });
    EXPECT_FALSE(run::CheckVariableNames(t.Program())) << "the result tells what was found";
    EXPECT_EQ(ShortNames(t), (std::vector<std::string>{"Age", "AGE2", "b", "b2"}));
    EXPECT_EQ(t.Program().Window<comparisons::ComparisonDialog>().offeredVariables.Items,
              (std::vector<std::string>{"Age", "AGE2", "b", "b2"}));
    EXPECT_TRUE(run::CheckVariableNames(t.Program()));
}

// The first Apply keeps "A", which "a" already takes, so the selection stays on entry 0, and "C"
// is refused against "c". "new" and "NEW" are free in the grid but equal to each other, so the
// list error is shown. Cancel leaves every name unchanged.
TEST(VariableNames, TheWindowRefusesNamesThatAreTakenOrRepeated) {
    TestTable t(Named({"a", "A", "b", "B", "c"}));
    t.Host().OnShowModal("TDuplValtForm", [&](ui::Form& form) {
        auto& window = static_cast<run::DuplicateNamesWindow&>(form);
        // Unchanged names stand in the grid still.
        window.applyButton.Click();
        EXPECT_TRUE(t.Host().MessageShown(std::string(kTaken) + "A."));
        EXPECT_EQ(window.duplicates.ItemIndex, 0);
        window.newName.SetText("C");
        window.applyButton.Click();
        EXPECT_TRUE(t.Host().MessageShown(std::string(kTaken) + "C."));
        // Two new names equal but for case.
        window.newName.SetText("new");
        window.ChangeName();
        window.duplicates.ItemIndex = 1;
        window.newName.SetText("NEW");
        window.applyButton.Click();
        EXPECT_TRUE(t.Host().MessageShown("Error: same variable names in this list!"));
        EXPECT_EQ(window.duplicates.Items, (std::vector<std::string>{"2=new;", "4=NEW;"}));
        EXPECT_TRUE(window.Visible) << "the window stays open";
        return ui::ModalResult::Cancel;
    });
    EXPECT_FALSE(run::CheckVariableNames(t.Program()));
    EXPECT_EQ(ShortNames(t), (std::vector<std::string>{"a", "A", "b", "B", "c"}));
}

// The duplicate-names window and the rename dialog take the same short names: 1 to 8 characters,
// counted as letters, not bytes.
TEST(VariableNames, TheDuplicateWindowAndTheRenameDialogShareOneRuleForShortNames) {
    struct Case {
        std::string Name;
        bool Fits;
    };
    // "magasság" has eight letters but more bytes, since "á" takes two bytes in UTF-8. It passes
    // only because letters are counted.
    const Case cases[] = {{"", false}, {"abcdefghi", false}, {std::string(21, 'x'), false},
                          {"magasság", true}, {"x", true}};
    for (const Case& c : cases) {
        const std::string message = "The short name \"" + c.Name + "\" must have 1 to 8 characters.";
        TestTable duplicates(Named({"a", "A"}));
        duplicates.Host().OnShowModal("TDuplValtForm", [&](ui::Form& form) {
            auto& window = static_cast<run::DuplicateNamesWindow&>(form);
            window.newName.SetText(c.Name);
            window.applyButton.Click();
            return ui::ModalResult::Cancel;
        });
        run::CheckVariableNames(duplicates.Program());
        EXPECT_EQ(ShortNames(duplicates)[1], c.Fits ? c.Name : "A") << c.Name;
        EXPECT_EQ(duplicates.Host().MessageShown(message), !c.Fits) << c.Name;

        // The selection marks grid row 2, the short name of "b", with one variable chosen.
        // ApplyNames replaces "b" with the single new name only if that name fits.
        TestTable renamed(Named({"a", "b"}));
        renamed.Vars().Selection = {VarShortName, 2, VarShortName, 2};
        renamed.Frame().SelectedVarCount = 1;
        tablewindows::RenameDialog& dialog = renamed.Program().Window<tablewindows::RenameDialog>();
        dialog.newShortNames.Items = {c.Name};
        dialog.ApplyNames();
        EXPECT_EQ(ShortNames(renamed)[1], c.Fits ? c.Name : "b") << c.Name;
        EXPECT_EQ(renamed.Host().MessageShown(message), !c.Fits) << c.Name;
    }
}

// The empty name brings an input question, which ExpectQuestion answers with "b". The names are
// then unique, so the check returns true, and AllQuestionsAsked confirms that the question was
// put.
TEST(VariableNames, AnEmptyShortNameIsAskedFor) {
    TestTable t(Named({"a", "", "c"}), false);
    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Hiba: nincs rövid név.\nÍrjon be egy rövid nevet!", "b");
    EXPECT_TRUE(run::CheckVariableNames(t.Program()));
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    EXPECT_EQ(ShortNames(t), (std::vector<std::string>{"a", "b", "c"}));
}

// Each empty imported name gets the first free "var_N" in row order. The check returns false here,
// yet without the kIdentical message.
TEST(VariableNames, EmptyImportedNamesBecomeTheFirstFreeVarNames) {
    TestTable fresh(Named({"", "x", ""}));
    EXPECT_FALSE(run::CheckImportedVariableNames(fresh.Program()));
    EXPECT_FALSE(fresh.Host().MessageShown(kIdentical)) << "an import shows the window without a message";
    EXPECT_EQ(ShortNames(fresh), (std::vector<std::string>{"var_1", "x", "var_2"}));

    // The test for a free name folds ASCII case, so "VAR_1" blocks var_1.
    TestTable taken(Named({"", "VAR_1", ""}));
    run::CheckImportedVariableNames(taken.Program());
    EXPECT_EQ(ShortNames(taken), (std::vector<std::string>{"var_2", "VAR_1", "var_3"}));
}

}  // namespace
}  // namespace tesmora::table
