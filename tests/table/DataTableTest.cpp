/*
 * Tests the table helpers and the change notices of DataTable. Grids keeps a data grid and a
 * variable grid in step, with variable i in data column i and in variable row i. The notice tests
 * subscribe listeners and check what they hear. A Subscription keeps its listener only while it
 * lives. ChangeBatch holds announcements and merges them until the outermost batch ends.
 * ChangeWatch compares the table before and after a command and announces what differs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "table/DataTable.hpp"
#include "table/FileNameParts.hpp"
#include "table/GroupKinds.hpp"
#include "table/KvdFile.hpp"
#include "table/NumberTexts.hpp"
#include "ui/Controls.hpp"

namespace tesmora::table {
namespace {

// A data grid and a variable grid that start as the untouched start-up table, so each test begins
// from the state DataTableIsEmpty accepts.
struct Grids {
    ui::CellTable data;
    ui::CellTable vars;

    Grids() { SetUntouchedTable(data, vars); }

    // Row and column 0 are headers, so variable i goes to index i + 1 in both grids. The data grid
    // gets one case row under its header row.
    void SetVariables(const std::vector<std::pair<std::string, std::string>>& names) {
        data.SetSize(static_cast<int>(names.size()) + 1, 2);
        vars.SetSize(VarColumnCount, static_cast<int>(names.size()) + 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            int row = static_cast<int>(i) + 1;
            vars.SetCell(VarShortName, row, names[i].first);
            vars.SetCell(VarLongName, row, names[i].second);
            data.SetCell(row, 0, names[i].first);
        }
    }
};

// "abcdefghij" is cut to "abcdefgh" first. The next names that would clash keep five characters
// plus "~" and a counter from 00. The third name was already eight characters but clashes, so it
// also takes a counter. Its long name stays empty because nothing of its text was cut away.
TEST(ShortenVariableNames, CutsToEightCharactersAndMakesTheCutNamesUnique) {
    Grids grids;
    grids.SetVariables({{"abcdefghij", ""}, {"abcdefghXY", ""}, {"abcdefgh", ""}});
    ShortenVariableNames(grids.data, grids.vars);
    const char* shortNames[] = {"abcdefgh", "abcde~00", "abcde~01"};
    const char* longNames[] = {"abcdefghij", "abcdefghXY", ""};
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grids.vars.Cell(VarShortName, row), shortNames[row - 1]);
        EXPECT_EQ(grids.data.Cell(row, 0), shortNames[row - 1]);
        EXPECT_EQ(grids.vars.Cell(VarLongName, row), longNames[row - 1]);
    }
}

// The cut counts characters, not UTF-8 bytes: "különböz" is eight letters. A long name that was
// already given is not overwritten. A duplicate shorter than five characters keeps all of it
// before the counter, giving "x~00".
TEST(ShortenVariableNames, KeepsAGivenLongNameAndCountsCharactersNotBytes) {
    Grids grids;
    grids.SetVariables({{"különböző_név", "kept"}, {"x", ""}, {"x", ""}});
    ShortenVariableNames(grids.data, grids.vars);
    EXPECT_EQ(grids.vars.Cell(VarShortName, 1), "különböz");
    EXPECT_EQ(grids.vars.Cell(VarLongName, 1), "kept");
    EXPECT_EQ(grids.vars.Cell(VarShortName, 3), "x~00");
}

// A none kind in its Hungarian spelling and a changed short name still count as empty. Every other
// change listed below makes the table non-empty.
TEST(DataTableIsEmpty, TrueOnlyForTheUntouchedStartUpTable) {
    Grids grids;
    EXPECT_TRUE(DataTableIsEmpty(grids.data, grids.vars));
    grids.vars.SetCell(VarGroupKind, 1, "nincs");
    grids.vars.SetCell(VarShortName, 1, "renamed");
    EXPECT_TRUE(DataTableIsEmpty(grids.data, grids.vars)) << "the short name and a none kind are not examined";

    // Each change is made on a fresh pair of grids, so each one is checked alone.
    auto touched = [](auto change) {
        Grids changed;
        change(changed);
        return !DataTableIsEmpty(changed.data, changed.vars);
    };
    EXPECT_TRUE(touched([](Grids& g) { g.data.SetCell(1, 1, "5"); }));
    EXPECT_TRUE(touched([](Grids& g) { g.data.SetColCount(3); }));
    EXPECT_TRUE(touched([](Grids& g) { g.data.SetRowCount(3); }));
    EXPECT_TRUE(touched([](Grids& g) { g.data.SetCell(1, 0, "age"); }));
    EXPECT_TRUE(touched([](Grids& g) { g.vars.SetCell(VarLongName, 1, "Age"); }));
    EXPECT_TRUE(touched([](Grids& g) { g.vars.SetCell(VarType, 1, "string=8;"); }));
    EXPECT_TRUE(touched([](Grids& g) { g.vars.SetCell(VarGroupKind, 1, "kódokkal"); }));
    EXPECT_TRUE(touched([](Grids& g) { g.vars.SetCell(VarMissing, 1, "9"); }));

    grids.data.SetCell(1, 1, "5");
    EXPECT_FALSE(DataTableIsEmpty(grids.data, grids.vars));
    SetUntouchedTable(grids.data, grids.vars);
    EXPECT_TRUE(DataTableIsEmpty(grids.data, grids.vars));
}

// The kind words match case-sensitively in either language, so "Codes" and the empty text are both
// None. Translating maps known words, including "none" to "nincs", and leaves any other word as it
// stands.
TEST(GroupKinds, BothLanguagesAreKnownAndAnythingElseIsNone) {
    EXPECT_EQ(GroupTypeOf("codes"), GroupKind::Codes);
    EXPECT_EQ(GroupTypeOf("kódokkal"), GroupKind::Codes);
    EXPECT_EQ(GroupTypeOf("övezetekkel"), GroupKind::Intervals);
    EXPECT_EQ(GroupTypeOf("Codes"), GroupKind::None);
    EXPECT_EQ(GroupTypeOf(""), GroupKind::None);

    Grids grids;
    grids.SetVariables({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}});
    const char* words[] = {"codes", "övezetekkel", "none", "whatever"};
    for (int row = 1; row <= 4; ++row) grids.vars.SetCell(VarGroupKind, row, words[row - 1]);
    TranslateGroupTypes(grids.vars, false);
    EXPECT_EQ(grids.vars.Cell(VarGroupKind, 1), "kódokkal");
    EXPECT_EQ(grids.vars.Cell(VarGroupKind, 2), "övezetekkel");
    EXPECT_EQ(grids.vars.Cell(VarGroupKind, 3), "nincs");
    EXPECT_EQ(grids.vars.Cell(VarGroupKind, 4), "whatever");
    TranslateGroupTypes(grids.vars, true);
    EXPECT_EQ(grids.vars.Cell(VarGroupKind, 2), "intervals");
}

// Each row is input, separator in force, expected text. The number is read with either separator.
// A text that is not a number under the separator, such as "1.234,5" with ',' or "abc", comes back
// unchanged. A lone separator becomes empty, and "0.00001" takes the shorter exponent form.
TEST(NormalizeNumberText, GivesTheShortestFormWithTheSeparatorInForce) {
    struct Case {
        const char* Input;
        char Separator;
        const char* Expected;
    };
    const Case cases[] = {
        {"  3,50", ',', "3,5"},
        {"3.50", ',', "3,5"},
        {"3.50", '.', "3.5"},
        {"7.", '.', "7"},
        {".", '.', ""},
        // A number in exponent form keeps its exponent and its value.
        {"3.060000306e-05", '.', "3.060000306e-05"},
        {"007", '.', "7"},
        {"+12", '.', "12"},
        {"1e3", '.', "1000"},
        {".5", ',', "0,5"},
        {"-0.25", ',', "-0,25"},
        {"0.00001", '.', "1e-05"},
        {"12.345", '.', "12.345"},
        {"1.234,5", ',', "1.234,5"},
        {"abc", '.', "abc"},
        {"5", ',', "5"},
        {"", '.', ""},
    };
    for (const Case& c : cases) {
        std::string text = c.Input;
        NormalizeNumberText(text, c.Separator);
        EXPECT_EQ(text, c.Expected) << "\"" << c.Input << "\" with '" << c.Separator << "'";
    }
}

// Each case is also normalized a second time, which must change nothing. Its comma form must parse
// to the same value as the original text.
TEST(NormalizeNumberText, NeverChangesTheValueOfANumber) {
    struct Case {
        const char* Input;
        const char* Expected;
    };
    // More digits than the short form holds stay as written, and so do exponents; a text whose
    // short form is exactly the same number takes that form.
    const Case cases[] = {
        {"12345678901234567", "12345678901234567"},
        {"123456789012345678", "123456789012345678"},
        {"0.123456789012345", "0.123456789012345"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"3.14159265358979323846", "3.14159265358979323846"},
        {"1.2e-17", "1.2e-17"},
        {"0.000000000000000012", "1.2e-17"},
        {"1.23456789012346e+16", "1.23456789012346e+16"},
        {"1000000000000000000000", "1e+21"},
        {"2.50000000000000000000", "2.5"},
    };
    for (const Case& c : cases) {
        std::string text = c.Input;
        NormalizeNumberText(text, '.');
        EXPECT_EQ(text, c.Expected) << c.Input;
        std::string again = text;
        NormalizeNumberText(again, '.');
        EXPECT_EQ(again, text) << c.Input << ": a second load changes nothing";
        std::string comma = c.Input;
        NormalizeNumberText(comma, ',');
        // ParseRealValue reads the original dot form, so the two values agree only if the comma
        // rewrite kept the value.
        EXPECT_EQ(ParseDecimalNumber(comma, ','), ParseRealValue(c.Input)) << c.Input;
    }
}

// What a listener heard: one entry per notice.
struct Heard {
    // One entry per notice, in the order they arrived.
    std::vector<TableChange> Notices;
    // The listener captures this, so the Heard object has to outlive every subscription made with
    // it.
    DataTable::Listener Listener() {
        return [this](const TableChange& change) { Notices.push_back(change); };
    }
};

// The ordered, later and dropped subscriptions end at the closing brace. The first object keeps
// hearing through kept.
TEST(TableNotices, EveryListenerHearsAnAnnouncementWhileItsSubscriptionLives) {
    DataTable table;
    Heard first;
    Heard second;
    std::vector<int> order;
    DataTable::Subscription kept = table.Subscribe(first.Listener());
    {
        DataTable::Subscription ordered = table.Subscribe([&](const TableChange&) { order.push_back(1); });
        DataTable::Subscription later = table.Subscribe([&](const TableChange&) { order.push_back(2); });
        DataTable::Subscription dropped = table.Subscribe(second.Listener());
        // Designated initializers set only the named kind. Every other field keeps its default.
        table.Announce({.VariablesRemoved = true});
        EXPECT_EQ(order, (std::vector<int>{1, 2})) << "listeners hear in the order they subscribed";
        // Assigning an empty Subscription ends the old one at once. second then hears only the
        // first announcement.
        dropped = DataTable::Subscription();
        table.Announce({.VariablesRenamed = true});
    }
    // An announcement with no kind and no cells is not passed to any listener.
    table.Announce({});
    // Two announcements reached two listeners each. The third, empty one was sent after both
    // subscriptions had ended.
    EXPECT_EQ(order.size(), 4U);
    ASSERT_EQ(first.Notices.size(), 2U) << "an empty announcement tells nobody";
    EXPECT_TRUE(first.Notices[0].VariablesRemoved);
    EXPECT_FALSE(first.Notices[0].VariablesRenamed);
    EXPECT_TRUE(first.Notices[1].VariablesRenamed);
    EXPECT_EQ(second.Notices.size(), 1U) << "a dropped subscription hears no more";

    // A subscription moved elsewhere keeps listening; the one it left is empty.
    DataTable::Subscription moved = std::move(kept);
    // Replacing the whole model reaches the listener through the moved subscription. The notice
    // marks Replaced, which also counts as a change of variables.
    table.Replace(TableModel{ui::GridStore(2, 2), ui::GridStore(VarColumnCount, 2)});
    ASSERT_EQ(first.Notices.size(), 3U);
    EXPECT_TRUE(first.Notices[2].Replaced);
    EXPECT_TRUE(first.Notices[2].ChangesVariables());
}

// Nested batches hold every announcement until the outer one ends. Their flags are OR-ed together
// and their cell blocks are joined into one bounding block.
TEST(TableNotices, ABatchSendsItsChangesAsOneNoticeWhenTheOutermostBatchEnds) {
    DataTable table;
    Heard heard;
    DataTable::Subscription subscription = table.Subscribe(heard.Listener());
    {
        ChangeBatch outer(table);
        // GridRect is Left, Top, Right, Bottom. Joining {3,10,4,20} with {1,15,2,30} gives Left 1,
        // Top 10, Right 4, Bottom 30.
        table.Announce({.Cells = ui::GridRect{3, 10, 4, 20}});
        {
            ChangeBatch inner(table);
            table.Announce({.VariablesAdded = true});
            table.Announce({.Cells = ui::GridRect{1, 15, 2, 30}});
        }
        EXPECT_TRUE(heard.Notices.empty()) << "nothing is told while the command works";
    }
    ASSERT_EQ(heard.Notices.size(), 1U);
    const TableChange& joined = heard.Notices.front();
    EXPECT_TRUE(joined.VariablesAdded);
    EXPECT_FALSE(joined.VariablesRemoved || joined.VariablesRenamed || joined.VariablesRedefined || joined.Replaced);
    ASSERT_TRUE(joined.Cells.has_value());
    EXPECT_EQ(joined.Cells->Left, 1);
    EXPECT_EQ(joined.Cells->Top, 10);
    EXPECT_EQ(joined.Cells->Right, 4);
    EXPECT_EQ(joined.Cells->Bottom, 30);

    { ChangeBatch idle(table); }
    EXPECT_EQ(heard.Notices.size(), 1U) << "a batch that gathered nothing sends nothing";
}

// The first listener ends the second subscription while the notice is being sent, so the second
// listener does not hear that same notice.
TEST(TableNotices, AListenerMayDropAnotherWhileTheChangeIsTold) {
    DataTable table;
    Heard late;
    std::optional<DataTable::Subscription> lateSubscription;
    DataTable::Subscription first =
        table.Subscribe([&](const TableChange&) { lateSubscription.reset(); });
    lateSubscription = table.Subscribe(late.Listener());
    table.Announce({.VariablesRedefined = true});
    EXPECT_TRUE(late.Notices.empty());
}

// A notice as text: its kinds and its block of cells.
std::string Told(const TableChange& change) {
    // Kinds are written in a fixed order, each with a trailing space, then "cells L,T-R,B". A
    // notice with only a kind therefore ends in a space.
    std::string told;
    for (const auto& [kind, on] : {std::pair{"added ", change.VariablesAdded}, {"removed ", change.VariablesRemoved},
                                   {"renamed ", change.VariablesRenamed}, {"redefined ", change.VariablesRedefined},
                                   {"replaced ", change.Replaced}}) {
        if (on) told += kind;
    }
    if (change.Cells) {
        const ui::GridRect& cells = *change.Cells;
        told += "cells " + std::to_string(cells.Left) + "," + std::to_string(cells.Top) + "-" +
                std::to_string(cells.Right) + "," + std::to_string(cells.Bottom);
    }
    return told;
}

// Three variables of four cases.
void FillThreeVariables(DataTable& table) {
    // Cases is 4 columns by 5 rows: variables in columns 1 to 3, names in row 0, cases in rows 1
    // to 4. Cell (v, row) holds v * row.
    table.Cases.SetSize(4, 5);
    table.Dictionary.SetSize(VarColumnCount, 4);
    for (int v = 1; v <= 3; ++v) {
        const std::string name = "v" + std::to_string(v);
        table.Cases.SetCell(v, 0, name);
        table.Dictionary.SetCell(VarShortName, v, name);
        table.Dictionary.SetCell(VarType, v, "num=0_0;");
        for (int row = 1; row <= 4; ++row) table.Cases.SetCell(v, row, std::to_string(v * row));
    }
}

// Each case runs one command inside a ChangeWatch and lists the notices expected once the watch
// ends. A cell change reports every case row of the changed columns. Setting (3,1) and (2,4) gives
// the block 2,1-3,4. A single cell set in column 1 gives 1,1-1,4.
TEST(TableNotices, AWatchTellsWhatTheCommandChangedOnceItIsDone) {
    struct Case {
        const char* Name;
        std::function<void(DataTable&)> Command;
        std::vector<std::string> Told;  // the notices heard
    };
    const Case cases[] = {
        {"nothing", [](DataTable&) {}, {}},
        {"cells of two variables",
         [](DataTable& t) {
             t.Cases.SetCell(3, 1, "x");
             t.Cases.SetCell(2, 4, "");
         },
         {"cells 2,1-3,4"}},
        {"a case added", [](DataTable& t) { t.Cases.InsertRows(2, 1); }, {"cells 1,1-3,5"}},
        {"a variable added",
         [](DataTable& t) {
             t.Dictionary.SetRowCount(5);
             t.Cases.SetColCount(5);
         },
         {"added cells 1,1-4,4"}},
        {"a variable removed",
         [](DataTable& t) {
             t.Dictionary.DeleteRows(2, 1);
             t.Cases.DeleteCols(2, 1);
         },
         {"removed cells 1,1-2,4"}},
        {"a short name", [](DataTable& t) { t.Dictionary.SetCell(VarShortName, 2, "w"); }, {"renamed "}},
        {"a type", [](DataTable& t) { t.Dictionary.SetCell(VarType, 2, "string=3;"); }, {"redefined "}},
        {"labels and a help text",
         [](DataTable& t) {
             t.Dictionary.SetCell(VarLabels, 1, "1=a;/");
             t.Dictionary.SetCell(VarHelp, 3, "help");
         },
         {"redefined "}},
        {"the definitions in another order", [](DataTable& t) { t.Dictionary.MoveRow(1, 3); }, {"redefined "}},
        // A run's role marks are its state, not a change of the table's definitions.
        {"role marks",
         [](DataTable& t) {
             // Changes to the role, option and hypothetical columns are expected to produce no
             // notice.
             for (int col : {VarRole, VarOption, VarHypothetical}) t.Dictionary.SetCell(col, 1, "X");
         },
         {}},
        {"a notice of the command's own with its edits",
         [](DataTable& t) {
             t.Announce({.Replaced = true});
             t.Cases.SetCell(1, 2, "9");
         },
         {"replaced cells 1,1-1,4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DataTable table;
        FillThreeVariables(table);
        std::vector<std::string> told;
        DataTable::Subscription listening =
            table.Subscribe([&](const TableChange& change) { told.push_back(Told(change)); });
        {
            ChangeWatch watch(table);
            c.Command(table);
            EXPECT_TRUE(told.empty()) << "nothing is told while the command works";
        }
        EXPECT_EQ(told, c.Told);
    }
}

// The suffix goes in front of the last extension only, so earlier dots and the directory part stay
// where they are.
TEST(ReplaceExtension, PutsTheSuffixBeforeTheLastExtension) {
    EXPECT_EQ(ReplaceExtension("a.b.kvd", "_x"), "a.b_x.kvd");
    EXPECT_EQ(ReplaceExtension("/data/x.kvd", "_imp"), "/data/x_imp.kvd");
    EXPECT_EQ(ReplaceExtension("noext", "_imp"), "_imp.noext");
}

}  // namespace
}  // namespace tesmora::table
