// Sorting the cases through the sort dialog, as the user chooses the keys and ticks the
// descending ones.

#include <gtest/gtest.h>

#include <cstdint>

#include "datamgmt/CaseSorting.hpp"
#include "datamgmt/SortDialog.hpp"
#include "io/OrderedBlocks.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestVariable;

// The last field of a test variable; variables given this value sort as text, while variables
// without a last field sort as numbers, as the numeric tests below rely on.
constexpr const char* kSortText = "string=20;";

// Builds the table and takes the program's own sort dialog. Tests call Keys to fill the key list
// and Sorted to run the sort, then read columns back.
struct SortTable : test::TestTable {
    explicit SortTable(const std::vector<TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<SortDialog>()) {
        // Activation is also what puts the progress bar back to 0, as the progress test checks by
        // firing it a second time.
        ui::Fire(Dialog.OnActivate);
    }

    // Chooses the keys in order; those marked with a leading "-" are descending.
    void Keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            // For example, "-score" gives the name "score" with descending set. A name without the
            // dash is ascending.
            const bool descending = key.starts_with('-');
            const std::string name = descending ? key.substr(1) : key;
            ui::ListBox& offered = Dialog.offeredVariables;
            // Selects exactly the item with that name and clears every other one, so the arrow
            // moves one variable. A name that is not offered leaves nothing selected.
            for (int i = 0; i < offered.Count(); ++i) offered.SetSelected(i, offered.Items[static_cast<std::size_t>(i)] == name);
            ui::Fire(offered.OnClick);
            Dialog.keyArrow.Click();
            // The moved variable is appended to sortKeys, so its index is Count() - 1. Checking it
            // marks that key descending.
            Dialog.sortKeys.SetItemChecked(Dialog.sortKeys.Count() - 1, descending);
        }
    }
    // Column 1 is the first variable; column 0 holds the case numbers that the sort rewrites.
    std::vector<std::string> Sorted(const std::vector<std::string>& keys, int col = 1) {
        Keys(keys);
        Dialog.runButton.Click();
        return Column(col);
    }
    std::vector<std::string> Column(int col) {
        std::vector<std::string> cells;
        // Row 0 is not a case, so a table with n cases yields n cells.
        for (int row = 1; row < Data().RowCount(); ++row) cells.push_back(Data().Cell(col, row));
        return cells;
    }

    SortDialog& Dialog;
};

TEST(SortCases, NumericKeysPutEmptyCellsLastAscendingAndFirstDescendingAndKeepTiesInOrder) {
    struct Case {
        std::string Key;
        std::vector<std::string> Cells;
        std::vector<std::string> Ids;
    };
    // Trace for the first case: ids a, b, c hold 3, empty and 1, so ascending gives c, a, b with
    // the empty cell last. Descending gives b, a, c. In the tie cases the equal 1s (b, d) and 2s
    // (a, c) keep their table order both ways. In the last case "1,5" ends up after 1.25.
    for (const Case& c : {Case{"x", {"3", "", "1"}, {"c", "a", "b"}},
                          Case{"-x", {"3", "", "1"}, {"b", "a", "c"}},
                          Case{"x", {"2", "1", "2", "1"}, {"b", "d", "a", "c"}},
                          Case{"-x", {"2", "1", "2", "1"}, {"a", "c", "b", "d"}},
                          Case{"x", {"1,5", "-2", "1.25", "0"}, {"b", "d", "c", "a"}}}) {
        std::vector<std::string> ids = {"a", "b", "c", "d"};
        // Cuts the ids to the number of cells, so the three-cell cases use a, b, c.
        ids.resize(c.Cells.size());
        SortTable t({{"id", ids, "", "none", "", kSortText}, {"x", c.Cells}});
        EXPECT_EQ(t.Sorted({c.Key}), c.Ids) << c.Key << " " << c.Cells.size();
        EXPECT_TRUE(t.Host().MessageShown("The cases have been successfully sorted."));
        std::vector<std::string> numbers = {"1", "2", "3", "4"};
        numbers.resize(c.Cells.size());
        // After the sort, column 0 is renumbered 1..n from the top, whatever order the cases took.
        EXPECT_EQ(t.Column(0), numbers);
        EXPECT_EQ(t.Dialog.Result, ui::ModalResult::Ok);
        EXPECT_FALSE(t.f.Data().Unchanged());
    }
}

TEST(SortCases, TextKeysFollowTheCollationLetterCaseAsideAndBreakTiesByCaseNumberAsText) {
    SortTable t({{"id", {"1", "2", "3"}}, {"s", {"b", "A", "a"}, "", "none", "", kSortText}});
    // "A" and "a" tie once letter case is set aside, so their case numbers decide: case 2 comes
    // before case 3, and "b" follows.
    EXPECT_EQ(t.Sorted({"s"}), (std::vector<std::string>{"2", "3", "1"}));

    SortTable down({{"id", {"1", "2", "3"}}, {"s", {"b", "A", "a"}, "", "none", "", kSortText}});
    // Descending gives "b" first, then the tie in reverse case order: case 3 ("a") before case 2
    // ("A").
    EXPECT_EQ(down.Sorted({"-s"}), (std::vector<std::string>{"1", "3", "2"}));

    // Cases 9 and 10 hold the same text: "10" comes before "9" as text.
    std::vector<std::string> texts(10, "y");
    // Cases 9 and 10 hold "x" and every other case holds "y".
    texts[8] = texts[9] = "x";
    SortTable ten({{"id", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}, {"s", texts, "", "none", "", kSortText}});
    EXPECT_EQ(ten.Sorted({"s"}), (std::vector<std::string>{"10", "9", "1", "2", "3", "4", "5", "6", "7", "8"}));

    // "=" and ";" in a cell are text like any other.
    SortTable marks({{"s", {"x;y", "a=b", "m", "a=a;"}, "", "none", "", kSortText}});
    EXPECT_EQ(marks.Sorted({"s"}), (std::vector<std::string>{"a=a;", "a=b", "m", "x;y"}));

    // Hungarian collation: accented letters beside their base letters.
    SortTable hungarian({{"s", {"ő", "z", "o", "á", "b"}, "", "none", "", kSortText}}, false);
    // Passing false builds the table in Hungarian, which selects the collation used for the text
    // key.
    EXPECT_EQ(hungarian.Sorted({"s"}), (std::vector<std::string>{"á", "b", "o", "ő", "z"}));
}

TEST(SortCases, FurtherKeysOrderOnlyWithinRunsOfTextuallyEqualEarlierKeys) {
    // group, score, name: no case leaves its group or its score run.
    SortTable t({{"group", {"2", "1", "2", "1", "2", "1"}},
                 {"score", {"5", "7", "5", "3", "4", "7"}},
                 {"name", {"d", "f", "a", "c", "b", "e"}, "", "none", "", kSortText}});
    // Group 1 holds scores 7 (f), 3 (c) and 7 (e). Descending score gives 7, 7, 3, and name puts e
    // before f in the 7 run. Group 2 gives a, d, b by the same steps.
    t.Sorted({"group", "-score", "name"});
    EXPECT_EQ(t.Column(1), (std::vector<std::string>{"1", "1", "1", "2", "2", "2"}));
    EXPECT_EQ(t.Column(2), (std::vector<std::string>{"7", "7", "3", "5", "5", "4"}));
    EXPECT_EQ(t.Column(3), (std::vector<std::string>{"e", "f", "c", "a", "d", "b"}));

    // "1" and "1.0" are equal numbers but different texts: separate runs, so key 2 moves nothing.
    SortTable runs({{"k", {"1", "1.0", "1"}}, {"s", {"c", "b", "a"}, "", "none", "", kSortText}});
    // The numeric key keeps all three cases in place because the numbers are equal. Had key 2
    // worked within equal numbers, the result would be a, b, c.
    EXPECT_EQ(runs.Sorted({"k", "s"}, 2), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(SortCases, NumericKeysOrderAsROrderWithEmptyCellsAsVeryLargeNumbers) {
    // a <- c(2, NA, 1, 2, 1, NA, 2, 1, 3, 1.5); b <- c(5, 3, NA, 1, 4, 3, 5, 2, NA, 7)
    // a[is.na(a)] <- 1e33; b[is.na(b)] <- 1e33; order(a, -b, method = "radix")
    //   3 5 8 10 1 7 4 9 2 6
    SortTable t({{"case", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
                 {"a", {"2", "", "1", "2", "1", "", "2", "1", "3", "1.5"}},
                 {"b", {"5", "3", "", "1", "4", "3", "5", "2", "", "7"}}});
    // Trace: among a = 1, case 3 has an empty b, which counts as 1e33 and so comes first
    // descending, then cases 5 (b 4) and 8 (b 2). Case 10 (1.5) follows. Among a = 2, cases 1 and
    // 7 tie on 5 and keep their order, then case 4. Case 9 (a 3) comes next, and the empty-a cases
    // 2 and 6 come last.
    EXPECT_EQ(t.Sorted({"a", "-b"}), (std::vector<std::string>{"3", "5", "8", "10", "1", "7", "4", "9", "2", "6"}));
}

// Sorted by "a" ascending, "-b" descending within equal a, then "s" within equal a and b: the
// order the rules give, and the same on one worker as on several.
TEST(SortCases, ManyRowsSortByTheRulesAndTheSameOnOneWorkerAndOnSeveral) {
    // Runs of a longer than a worker's block of rows, and short runs of (a, b).
    constexpr std::int64_t kRows = 50000;
    std::vector<std::string> caseNumbers, a, b, s;
    for (std::int64_t row = 1; row <= kRows; ++row) {
        caseNumbers.push_back(std::to_string(row));
        // This gives only three values of a, so each run spans about a third of the rows.
        a.push_back(std::to_string(row * 7919 % 3));
        // Every 11th row has an empty b, so empty cells fall inside each run of a.
        b.push_back(row % 11 == 0 ? "" : std::to_string(row * 104729 % 4001));
        s.push_back(std::string{static_cast<char>('a' + row * 31 % 26), static_cast<char>('a' + row * 17 % 5)});
    }
    const auto sorted = [&](std::size_t workers) {
        // The override is alive while this call builds and sorts the table, so each call runs
        // under its own worker count.
        io::WorkerCountOverride override(workers);
        SortTable t({{"case", caseNumbers}, {"a", a}, {"b", b}, {"s", s, "", "none", "", kSortText}});
        t.Sorted({"a", "-b", "s"});
        // The case numbers are returned too, so the comparison also checks that ties came out in
        // the same order.
        return std::vector<std::vector<std::string>>{t.Column(1), t.Column(2), t.Column(3), t.Column(4)};
    };
    const std::vector<std::vector<std::string>> one = sorted(1);
    // Eight workers must reproduce the one-worker result cell for cell.
    EXPECT_EQ(sorted(8), one);

    const auto number = [](const std::string& cell) { return cell.empty() ? 1e33 : std::stod(cell); };
    for (std::size_t row = 1; row < one[0].size(); ++row) {
        const double a0 = number(one[1][row - 1]), a1 = number(one[1][row]);
        ASSERT_LE(a0, a1) << row;
        if (a0 != a1) continue;
        const double b0 = number(one[2][row - 1]), b1 = number(one[2][row]);
        ASSERT_GE(b0, b1) << row;
        if (b0 != b1) continue;
        // Here s is compared bytewise. It holds only two lowercase letters.
        ASSERT_LE(one[3][row - 1], one[3][row]) << row;
    }
}

TEST(SortCases, RowsMoveByPositionWhateverColumnZeroHolds) {
    SortTable t({{"x", {"3", "1", "2"}}, {"y", {"c", "a", "b"}, "", "none", "", kSortText}});
    // Column 0 is overwritten with the same value on every row, so only the rows' positions can
    // guide the sort.
    for (int row = 1; row <= 3; ++row) t.Data().SetCell(0, row, "7");
    t.Sorted({"x"});
    EXPECT_EQ(t.Column(2), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t.Column(0), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(SortCases, DateKeysCompareAsTimesWithEmptyCellsLikeEmptyNumbers) {
    SortTable t({{"d", {"2024.03.15.", "", "01.02.2024", "2024-03-15 08:30", "2023/12/31"}, "", "none", "", "date=;"}});
    EXPECT_EQ(t.Sorted({"d"}),
              (std::vector<std::string>{"2023/12/31", "01.02.2024", "2024.03.15.", "2024-03-15 08:30", ""}));
    // A day that does not exist in the month is refused, as is a cell that is not a date at all.
    EXPECT_FALSE(ReadDateKey("2024.02.30").has_value());
    EXPECT_FALSE(ReadDateKey("tomorrow").has_value());
    EXPECT_EQ(ReadDateKey("2024.02.29.").value(), ReadDateKey("29.02.2024").value());
}

TEST(SortCases, AKeyThatCannotBeReadLeavesTheTableAsItWas) {
    SortTable t({{"x", {"2", "abc", "1"}}, {"y", {"1", "2", "3"}}});
    const std::uint64_t revision = t.Data().Revision();
    // Key y reads cleanly and key x fails on "abc", so the failure comes on the second key.
    t.Sorted({"y", "x"});
    EXPECT_TRUE(t.Host().MessageShown("'abc' is not a valid floating point value"));
    // An unchanged revision shows the table was not touched at all.
    EXPECT_EQ(t.Data().Revision(), revision);
    EXPECT_EQ(t.Dialog.Result, ui::ModalResult::None) << "the dialog stays open";
    EXPECT_EQ(t.Dialog.progressBar.Position, 0) << "the key read before the failing one is no progress";

    SortTable dates({{"d", {"2024.01.01.", "soon"}, "", "none", "", "date=;"}});
    dates.Sorted({"d"});
    EXPECT_TRUE(dates.Host().MessageShown("'soon' is not a valid date and time"));
}

TEST(SortCases, ALinkKeyChangesNothingAndNoKeyIsRefusedInEachLanguage) {
    SortTable t({{"l", {"b.txt", "a.txt"}, "", "none", "", "link=;"}});
    // A link key is accepted and reported as a success, yet the rows keep their order.
    EXPECT_EQ(t.Sorted({"l"}), (std::vector<std::string>{"b.txt", "a.txt"}));
    EXPECT_TRUE(t.Host().MessageShown("The cases have been successfully sorted."));

    for (const bool english : {true, false}) {
        SortTable none({{"x", {"2", "1"}}}, english);
        // Runs with no key chosen; the data must stay as it was.
        none.Dialog.runButton.Click();
        EXPECT_TRUE(none.Host().MessageShown(english ? "At least one variable has to be selected."
                                                     : "Legalább egy változót ki kell választania!"));
        EXPECT_EQ(none.Column(1), (std::vector<std::string>{"2", "1"}));
    }
    SortTable hungarian({{"x", {"2", "1"}}}, false);
    hungarian.Sorted({"x"});
    EXPECT_TRUE(hungarian.Host().MessageShown("A sorbarendezés sikeresen végbement."));
}

TEST(SortCases, TheProgressBarFillsStepByStepAndStandsAtItsStartOnEachOpening) {
    SortTable t({{"g", {"2", "1", "2", "1"}}, {"n", {"b", "a", "c", "d"}, "", "none", "", kSortText}});
    EXPECT_EQ(t.Dialog.progressBar.Position, 0);
    // Records the paint count before the run, so the check below sees only paints made during the
    // sort.
    const int paints = t.Host().ProgressPaints();
    t.Sorted({"g", "-n"});
    EXPECT_GT(t.Host().ProgressPaints(), paints) << "the bar is painted while the sort runs";
    EXPECT_GT(t.Dialog.progressBar.Max, 1);
    EXPECT_EQ(t.Dialog.progressBar.Position, t.Dialog.progressBar.Max);
    ui::Fire(t.Dialog.OnActivate);
    EXPECT_EQ(t.Dialog.progressBar.Position, 0);

    // Whatever the keys, the steps told rise one at a time to the whole.
    const std::vector<std::vector<SortKey>> keyLists = {
        {{1, SortKind::Numeric, false}},
        {{1, SortKind::Numeric, true}, {2, SortKind::Text, false}},
        {{2, SortKind::Text, false}, {1, SortKind::Unordered, false}, {1, SortKind::Numeric, false}}};
    for (const std::vector<SortKey>& keys : keyLists) {
        std::vector<std::pair<int, int>> told;
        // The sort function is called directly with a progress callback, and each call's steps are
        // recorded. The test expects a false result for these key lists.
        ASSERT_FALSE(SortCases(t.Cases(), t.Dictionary(), keys, '.', true,
                               [&](int done, int steps) { told.emplace_back(done, steps); }));
        // Without this guard, told.back() below would be taken on an empty vector.
        if (told.empty()) {
            ADD_FAILURE() << "expected !told.empty()";
            continue;
        }
        for (std::size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].first, static_cast<int>(i) + 1);
            // The total reported with every step equals the last step's count, so the steps end
            // exactly at the whole.
            EXPECT_EQ(told[i].second, told.back().first);
        }
        EXPECT_GE(told.size(), keys.size() + 1) << "at least a step per key";
    }
}

TEST(SortCases, AKeyMovedBackReturnsToItsPlaceAndTheMenuOpensTheDialog) {
    SortTable t({{"a", {"1"}}, {"b", {"1"}}, {"c", {"1"}}});
    t.Keys({"b"});
    EXPECT_EQ(t.Dialog.offeredVariables.Items, (std::vector<std::string>{"a", "c"}));
    // Selects the only key so that the same arrow moves it back.
    t.Dialog.sortKeys.SetSelected(0, true);
    ui::Fire(t.Dialog.sortKeys.OnClick);
    t.Dialog.keyArrow.Click();
    // "b" comes back between "a" and "c" in its original place, not at the end of the list.
    EXPECT_EQ(t.Dialog.offeredVariables.Items, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t.Dialog.sortKeys.Count(), 0);

    t.Dialog.helpButton.Click();
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "sort.hlp");
    EXPECT_TRUE(std::filesystem::exists(t.Frame().HelpPath));
    t.f.Main().sortCasesItem.Click();
    t.f.Main().casesDropDownSortItem.Click();
    // The help form comes first, followed by one sort form for each of the two menu items.
    EXPECT_EQ(t.Host().ShownForms(), (std::vector<std::string>{"THelpForm", "TSortForm", "TSortForm"}));
}

}  // namespace
}  // namespace tesmora::datamgmt
