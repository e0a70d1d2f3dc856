/*
 * Tests for the helpers that split a rule line into its fields, and for the old-and-new-values
 * rule dialog as the recode table opens it in each mode. RuleDialog wraps RecodeTable and gives
 * short helpers for filling a value or a range, selecting a list item and reaching the list lines.
 * Each test drives the dialog only through clicks and text, then checks the list, the field texts,
 * which buttons are enabled, and the messages and questions the Host records.
 */
#include <gtest/gtest.h>

#include "datamgmt/RuleLines.hpp"
#include "datamgmt/RecodeTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::RecodeTable;

// Each rule line is parsed with both the "..." and the "through" wording, and for counting lines
// with no arrow, and the fields must match.
TEST(RuleLines, BothWordingsGiveTheSameFields) {
    // Range is the upper bound after "..." or "through", and Last is the text after "->". On a
    // counting line Last is the final field instead, so "(c) 1 ... 3" gives Value 1, no Range and
    // Last 3.
    struct Case {
        const char* Line;
        const char* Value;
        const char* Range;
        const char* Last;
    };
    const Case cases[] = {
        {"(d) minimum ... 3 -> 1", "minimum", "3", "1"},
        {"(d) Lowest through 3 -> 1", "Lowest", "3", "1"},
        {"(c) 0 ... 5 -> 9", "0", "5", "9"},
        {"(c) 0 through 5 -> 9", "0", "5", "9"},
        {"(e) 2 ... maximum -> SYSMIS", "2", "maximum", "SYSMIS"},
        {"(a) 1.5 -> 2", "1.5", "", "2"},
        // Counting lines have no new value: the value of (a) and the upper bounds come last.
        {"(a) 5", "", "", "5"},
        {"(c) 1 ... 3", "1", "", "3"},
        {"(d) Lowest through 3", "Lowest", "", "3"},
        {"(b) Missing", "", "", "Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // The letter is the character just inside the opening parenthesis, so "(d) Lowest through
        // 3" gives 'd'.
        EXPECT_EQ(RuleLetter(c.Line), c.Line[1]);
        EXPECT_EQ(RuleValueField(c.Line), c.Value);
        EXPECT_EQ(RuleRangeField(c.Line), c.Range);
        EXPECT_EQ(RuleLastField(c.Line), c.Last);
    }
    EXPECT_EQ(FirstWord("age  (1)-> var_1"), "age");
    EXPECT_EQ(LastWord("age  (1)-> var_1"), "var_1");
    // The mode is the character inside the parentheses after the first word, so "age  (1)-> var_1"
    // gives '1'. A line with no parentheses gives '\0'.
    EXPECT_EQ(RuleModeChar("age  (1)-> var_1"), '1');
    EXPECT_EQ(RuleModeChar("age (3)-> ?"), '3');
    EXPECT_EQ(RuleModeChar("age"), '\0');
    // A one-word line is both its own first word and its own last word.
    EXPECT_EQ(FirstWord("age"), "age");
    EXPECT_EQ(LastWord("age"), "age");
}

// The rule dialog as the recode dialog of a mode opens it.
struct RuleDialog : RecodeTable {
    // The table holds one variable "v" with the value "1". A mode other than the three listed
    // opens no dialog.
    explicit RuleDialog(const std::string& mode, bool english = true) : RecodeTable({{"v", {"1"}}}, english) {
        if (mode == "same") OpenSame();
        if (mode == "different") OpenDifferent();
        if (mode == "count") OpenCount();
    }
    // oneValue is clicked first because the old-value field is enabled only for its own kind. The
    // range kind disables it, as AddWaitsForTheFieldsItsKindNeeds shows.
    void Value(const std::string& old, const std::string& given) {
        Rules.oneValue.Click();
        Rules.oldValue.SetText(old);
        Rules.newValue.SetText(given);
    }
    void Range(const std::string& low, const std::string& high, const std::string& given) {
        Rules.range.Click();
        Rules.rangeLow.SetText(low);
        Rules.rangeHigh.SetText(high);
        Rules.newValue.SetText(given);
    }
    // Setting ItemIndex alone does not load the fields. The click handler is what reads the
    // selected line back into the dialog.
    void Select(int index) {
        Rules.ruleList.ItemIndex = index;
        ui::Fire(Rules.ruleList.OnClick);
    }
    // This returns a reference, so tests can write lines straight into the list without going
    // through Add.
    std::vector<std::string>& Lines() { return Rules.ruleList.Items; }
};

TEST(RuleDialog, AddWritesEachKindAndChangeTheOtherWordingInPlace) {
    struct Case {
        const char* Kind;
        const char* Added;
        const char* Changed;
    };
    const Case cases[] = {
        {"value", "(a) 5 -> 1", "(a) 5 -> 1"},
        {"missing", "(b) Missing -> 1", "(b) Missing -> 1"},
        {"range", "(c) 0 ... 5 -> 1", "(c) 0 through 5 -> 1"},
        {"lowest", "(d) minimum ... 3 -> 1", "(d) Lowest through 3 -> 1"},
        {"highest", "(e) 7 ... maximum -> 1", "(e) 7 through highest -> 1"},
        {"else", "(f) Else -> 1", "(f) Else -> 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        // A fresh dialog for each case keeps the list empty before the two Adds.
        RuleDialog t("different");
        OldAndNewValuesDialog& rules = t.Rules;
        const auto fill = [&] {
            const std::string kind = c.Kind;
            if (kind == "value") t.Value("5", "1");
            if (kind == "missing") rules.missingOldValue.Click();
            if (kind == "range") t.Range("0", "5", "1");
            if (kind == "lowest") {
                rules.lowestRange.Click();
                rules.lowestHigh.SetText("3");
            }
            if (kind == "highest") {
                rules.highestRange.Click();
                rules.highestLow.SetText("7");
            }
            if (kind == "else") rules.allOtherValues.Click();
            // The new value is typed last for every kind, so only the old-value fields differ
            // between cases.
            rules.newValue.SetText("1");
        };
        fill();
        EXPECT_TRUE(rules.addButton.Enabled);
        rules.addButton.Click();
        EXPECT_TRUE(rules.oldValue.Text.empty() && rules.rangeLow.Text.empty() && rules.rangeHigh.Text.empty() &&
                    rules.newValue.Text.empty())
            << "Add clears what it used";
        // A second rule, (c) 8 ... 9 -> 2, lets the test check where the first rule is placed and
        // that Change does not move it.
        t.Range("8", "9", "2");
        rules.addButton.Click();
        if (t.Lines().size() != 2u) {
            ADD_FAILURE() << "expected t.Lines().size() == 2u, got " << ::testing::PrintToString(t.Lines().size());
            continue;
        }
        // The list is ordered by rule letter. An "(a)" line lands at 0, and an "(f) Else" line
        // lands at 1, after the "(c)" range.
        const int at = t.Lines()[0] == c.Added ? 0 : 1;
        EXPECT_EQ(t.Lines()[static_cast<std::size_t>(at)], c.Added);
        // The Change button stays disabled until a line is selected.
        EXPECT_FALSE(rules.changeButton.Enabled);

        t.Select(at);
        EXPECT_TRUE(rules.changeButton.Enabled && rules.removeButton.Enabled);
        EXPECT_EQ(rules.newValue.Text, "1") << "selecting a rule brings it back";
        // Change rewrites range kinds with the "through" wording, for example "(c) 0 through 5 ->
        // 1". Other kinds are written unchanged.
        rules.changeButton.Click();
        EXPECT_EQ(t.Lines()[static_cast<std::size_t>(at)], c.Changed);
        t.Select(at);
        EXPECT_EQ(rules.newValue.Text, "1") << "the changed wording reads back alike";
        // All range fields are joined into one string. For "range" this is "0"+"5" = "05"; for
        // kinds without bounds it stays empty.
        EXPECT_EQ(rules.rangeLow.Text + rules.rangeHigh.Text + rules.lowestHigh.Text + rules.highestLow.Text,
                  std::string(c.Kind) == "range" ? "05" : std::string(c.Kind) == "lowest" ? "3"
                                                 : std::string(c.Kind) == "highest" ? "7" : "");
    }
}

// Add sorts by rule letter, so the range added first still ends up below the value rule.
TEST(RuleDialog, RulesAreListedByKindAndAChangedRuleKeepsItsPlace) {
    RuleDialog t("same");
    t.Range("0", "5", "9");
    t.Rules.addButton.Click();
    t.Value("1", "2");
    t.Rules.addButton.Click();
    EXPECT_EQ(t.Lines(), (std::vector<std::string>{"(a) 1 -> 2", "(c) 0 ... 5 -> 9"}));

    t.Select(0);
    EXPECT_TRUE(t.Rules.oneValue.Checked);
    EXPECT_EQ(t.Rules.oldValue.Text, "1");
    t.Rules.allOtherValues.Click();
    t.Rules.newValue.SetText("7");
    // The edited line becomes "(f)" yet stays at index 0.
    t.Rules.changeButton.Click();
    EXPECT_EQ(t.Lines(), (std::vector<std::string>{"(f) Else -> 7", "(c) 0 ... 5 -> 9"}))
        << "a changed line is not sorted again";

    t.Select(1);
    EXPECT_TRUE(t.Rules.range.Checked);
    EXPECT_EQ(t.Rules.rangeLow.Text, "0");
    EXPECT_EQ(t.Rules.rangeHigh.Text, "5");
    // Remove deletes the selected line, clears the fields and disables Change and Remove again.
    t.Rules.removeButton.Click();
    EXPECT_EQ(t.Lines(), std::vector<std::string>{"(f) Else -> 7"});
    EXPECT_TRUE(t.Rules.rangeLow.Text.empty() && t.Rules.newValue.Text.empty());
    EXPECT_FALSE(t.Rules.changeButton.Enabled || t.Rules.removeButton.Enabled);

    // Reset empties the list and brings back the default old-kind and new-kind radio buttons.
    t.Rules.oldValueReset.Click();
    EXPECT_TRUE(t.Lines().empty());
    EXPECT_TRUE(t.Rules.oneValue.Checked && t.Rules.givenNewValue.Checked);
}

// In recode mode an old value may get only one new value, and a second Add of it is refused. In
// count mode the same value may appear more than once.
TEST(RuleDialog, AValueGetsOneNewValueWhenRecodingButCountsTwiceWhenCounting) {
    for (bool english : {true, false}) {
        RuleDialog t("same", english);
        for (int i = 0; i < 2; ++i) {
            t.Value("5", "7");
            t.Rules.addButton.Click();
        }
        EXPECT_EQ(t.Lines(), std::vector<std::string>{"(a) 5 -> 7"});
        // Only the refused second Add posts a message. Its wording depends on the language flag.
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_EQ(t.Host().Messages()[0].Text, english ? "Error. Ehhez a kódhoz: 5 már rendelt új értéket!"
                                                       : "Hiba! Ehhez a kódhoz: 5 már rendelt új értéket!");
        EXPECT_EQ(t.Rules.oldValue.Text, "5") << "the refused value stays to be corrected";
    }
    // Counting mode enables Add with just an old value, because no new value is needed.
    RuleDialog t("count");
    for (int i = 0; i < 2; ++i) {
        t.Rules.oldValue.SetText("5");
        ASSERT_TRUE(t.Rules.addButton.Enabled) << "counting needs no new value";
        t.Rules.addButton.Click();
    }
    EXPECT_EQ(t.Lines(), (std::vector<std::string>{"(a) 5", "(a) 5"}));
    EXPECT_TRUE(t.Host().Messages().empty());
    t.Select(0);
    EXPECT_EQ(t.Rules.oldValue.Text, "5") << "a counting line's value is its last field";
}

// Add stays disabled until every field the chosen old and new kinds need holds text.
TEST(RuleDialog, AddWaitsForTheFieldsItsKindNeeds) {
    RuleDialog t("same");
    OldAndNewValuesDialog& rules = t.Rules;
    EXPECT_FALSE(rules.addButton.Enabled);
    rules.oldValue.SetText("1");
    EXPECT_FALSE(rules.addButton.Enabled) << "the new value is still missing";
    // The system-missing new value is written as SYSMIS and needs no text.
    rules.missingNewValue.Click();
    EXPECT_TRUE(rules.addButton.Enabled) << "the system-missing value needs no text";
    rules.range.Click();
    EXPECT_FALSE(rules.oldValue.Enabled);
    EXPECT_TRUE(rules.rangeLow.Enabled && rules.rangeHigh.Enabled);
    rules.rangeLow.SetText("1");
    EXPECT_FALSE(rules.addButton.Enabled) << "half a range";
    rules.rangeHigh.SetText("2");
    EXPECT_TRUE(rules.addButton.Enabled);
    // The missing old kind needs no field, so Add stays enabled after switching to it from a full
    // range.
    rules.missingOldValue.Click();
    EXPECT_TRUE(rules.addButton.Enabled);
    rules.addButton.Click();
    EXPECT_EQ(t.Lines(), std::vector<std::string>{"(b) Missing -> SYSMIS"});
}

// The copy word follows the dialog's language when written, but selecting a line reads it in
// either language.
TEST(RuleDialog, TheCopyWordFollowsTheLanguageAndIsReadInEither) {
    for (bool english : {true, false}) {
        RuleDialog t("different", english);
        EXPECT_TRUE(t.Rules.copyOldValue.Visible);
        t.Rules.oldValue.SetText("3");
        t.Rules.copyOldValue.Click();
        t.Rules.addButton.Click();
        const std::string copied = english ? "(a) 3 -> COPY" : "(a) 3 -> Ugyanaz";
        EXPECT_EQ(t.Lines(), std::vector<std::string>{copied});
        // The range line carries the other language's copy word, to test that selection reads
        // both.
        t.Lines().push_back(english ? "(c) 4 ... 5 -> Ugyanaz" : "(c) 4 ... 5 -> COPY");
        t.Lines().push_back("(f) Else -> 0");
        for (int i : {0, 1}) {
            // The else line is selected first, which resets the new-value kind to given. The copy
            // check that follows therefore proves that Select set it.
            t.Select(2);
            EXPECT_TRUE(t.Rules.givenNewValue.Checked);
            t.Select(i);
            EXPECT_TRUE(t.Rules.copyOldValue.Checked) << i;
        }
    }
    // In "same" mode the copy radio is hidden, and the else line takes the language's own wording.
    RuleDialog hungarian("same", false);
    hungarian.Rules.allOtherValues.Click();
    hungarian.Rules.newValue.SetText("0");
    hungarian.Rules.addButton.Click();
    EXPECT_EQ(hungarian.Lines(), std::vector<std::string>{"(f) Egyéb -> 0"});
    EXPECT_FALSE(hungarian.Rules.copyOldValue.Visible) << "no copy in place";
}

TEST(RuleDialog, ContinueAsksOnlyWhileAFieldHoldsTextAndNeverAltersTheList) {
    RuleDialog t("same");
    t.Lines() = {"(a) 1 -> 2"};
    t.Rules.continueButton.Click();
    EXPECT_EQ(t.Rules.Result, ui::ModalResult::Ok) << "nothing typed: no question";

    const std::string question = "Any pending Add or Change operations will be lost.\nDo you want to exit however?";
    for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        // Result is reset so each round's outcome comes only from its own Continue.
        t.Rules.Result = ui::ModalResult::None;
        t.Rules.range.Click();
        t.Rules.rangeLow.SetText("4");
        // The Host queues the expected question and its answer. AllQuestionsAsked then confirms
        // the question was actually put.
        t.Host().ExpectRiskyYesNo(question, answer);
        t.Rules.continueButton.Click();
        EXPECT_TRUE(t.Host().AllQuestionsAsked());
        // No keeps the dialog open with Result None, and Yes closes it with Ok. The list and the
        // typed text are left untouched in both cases.
        EXPECT_EQ(t.Rules.Result, answer == ui::Answer::Yes ? ui::ModalResult::Ok : ui::ModalResult::None);
        EXPECT_EQ(t.Lines(), std::vector<std::string>{"(a) 1 -> 2"});
        EXPECT_EQ(t.Rules.rangeLow.Text, "4");
    }
    // Text in the old-value field alone is enough to trigger the question, here in the dialog's
    // other language.
    RuleDialog hungarian("same", false);
    hungarian.Rules.oldValue.SetText("4");
    hungarian.Host().ExpectRiskyYesNo("Ha így lép ki, minden függőben lévő kijelölés törlődik. Mégis kilép?",
                                 ui::Answer::Yes);
    hungarian.Rules.continueButton.Click();
    EXPECT_TRUE(hungarian.Host().AllQuestionsAsked());
}

}  // namespace
}  // namespace tesmora::datamgmt
