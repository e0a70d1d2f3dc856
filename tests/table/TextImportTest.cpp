#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "table/DataTable.hpp"
#include "table/TextImport.hpp"

namespace tesmora::table {
namespace {

ImportedTable Import(const std::vector<std::string>& lines, char separator = '\t', int textPercent = 1,
                     char decimalSep = '.', bool dataInFirstRow = false) {
    ImportOptions options;
    options.Separator = separator;
    options.TextPercent = textPercent;
    options.DecimalSep = decimalSep;
    options.DataInFirstRow = dataInFirstRow;
    return BuildImportedMatrix(lines, options);
}

std::string Type(const ImportedTable& table, int variable) {
    return std::string(table.Model.Vars.Get(VarType, static_cast<std::size_t>(variable)));
}

TEST(TextImport, TheSeparatorIsGuessedOnlyFromAClearMajorityOfTheFirstLine) {
    EXPECT_EQ(GuessSeparator("a;b;c", '\t'), ';');
    EXPECT_EQ(GuessSeparator("a,b,c;d", '\t'), ',');
    EXPECT_EQ(GuessSeparator("a\tb\tc", ','), '\t');
    EXPECT_EQ(GuessSeparator("a;b,c", '\t'), '\t') << "a tie keeps the choice";
    EXPECT_EQ(GuessSeparator("abc", ';'), ';');
}

TEST(TextImport, NumericLimitsAreTheFloorOfTheSmallestAndTheCeilingOfTheLargestValue) {
    // 5 then 2.3 must give a range that holds both values.
    EXPECT_EQ(Type(Import({"a", "5", "2.3"}), 1), "num=2_5;");
    EXPECT_EQ(Type(Import({"a", "-1.5", "7.2", "3"}), 1), "num=-2_8;");
    EXPECT_EQ(Type(Import({"a", "4", "4"}), 1), "num=4_4;");
    EXPECT_EQ(Type(Import({"a", "", ""}), 1), "num=0_0;") << "an empty column";
    EXPECT_EQ(Type(Import({"a;b", "2,5;1", "3,25;2"}, ';', 1, '.'), 1), "num=2_4;") << "decimal commas";
}

TEST(TextImport, TheTextPercentDecidesBetweenNumberAndString) {
    std::vector<std::string> lines{"x"};
    for (int i = 1; i <= 100; ++i) lines.push_back(i == 40 ? "abc" : std::to_string(i));
    ImportedTable strict = Import(lines, '\t', 1);
    EXPECT_EQ(Type(strict, 1), "string=3;");
    EXPECT_EQ(strict.EntryErrors, std::vector<std::string>{"1=40;"});
    ImportedTable tolerant = Import(lines, '\t', 2);
    EXPECT_EQ(Type(tolerant, 1), "num=1_100;");
    EXPECT_EQ(tolerant.Model.Data.Get(1, 40), "abc") << "the text cell stays";
}

TEST(TextImport, NamesOfTheHeaderAndOfLinesWithoutOne) {
    ImportedTable named = Import({"a\t\tc", "1\t2\t3"});
    EXPECT_EQ(named.Model.Data.Get(1, 0), "a");
    EXPECT_EQ(named.Model.Data.Get(2, 0), "var_1");
    EXPECT_EQ(named.Model.Data.Get(3, 0), "c");
    EXPECT_EQ(named.Model.Vars.Get(VarShortName, 2), "var_1");

    // A missing name takes the first var_<k> that no column before it has.
    ImportedTable gaps = Import({"var_1\t\tvar_3\t\t", "1\t2\t3\t4\t5"});
    for (std::size_t col = 1; col <= 5; ++col) {
        EXPECT_EQ(gaps.Model.Data.Get(col, 0), "var_" + std::to_string(col)) << col;
    }

    ImportedTable unnamed = Import({"1\t2", "3\t4", "", ""}, '\t', 1, '.', true);
    EXPECT_EQ(unnamed.Model.Data.RowCount(), 3u) << "trailing empty lines are not cases";
    EXPECT_EQ(unnamed.Model.Data.Get(2, 0), "var2");
    EXPECT_EQ(unnamed.Model.Data.Get(1, 1), "1");
    EXPECT_EQ(unnamed.Model.Data.Get(0, 2), "2");
}

TEST(TextImport, QuotedFieldsStarsAndShortLines) {
    ImportedTable table =
        Import({"name,\"long, name\",z", "\"Smith, J.\",\"say \"\"hi\"\"\",***", "x", "  *a ,2,3,"}, ',');
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.ColCount(), 4u) << "separators inside quotes do not count";
    EXPECT_EQ(data.Get(2, 0), "long, name");
    EXPECT_EQ(data.Get(1, 1), "Smith, J.");
    EXPECT_EQ(data.Get(2, 1), "say \"hi\"");
    EXPECT_EQ(data.Get(3, 1), "") << "stars only are missing";
    EXPECT_EQ(data.Get(1, 2), "x");
    EXPECT_EQ(data.Get(2, 2), "");
    EXPECT_EQ(data.Get(1, 3), "*a");
    EXPECT_EQ(data.Get(3, 3), "3") << "a separator at the end of a line opens no field";
    EXPECT_EQ(Type(table, 1), "string=9;");
}

TEST(TextImport, AQuotedFieldHoldsItsLineBreaks) {
    ImportedTable table = Import({"name,note,n", "Ann,\"first line", "", "third; \"\"quoted\"\"\",1", "Bob,\"one\",2"}, ',');
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.RowCount(), 3u) << "two cases";
    EXPECT_EQ(data.Get(2, 1), "first line||third; \"quoted\"") << "each line break becomes a cell's line break";
    EXPECT_EQ(data.Get(3, 1), "1");
    EXPECT_EQ(data.Get(1, 2), "Bob");
    EXPECT_EQ(Type(table, 3), "num=1_2;");

    // A quote that nothing closes stays within its line.
    ImportedTable open = Import({"a,b", "\"x,1", "y,2", "w,3"}, ',');
    ASSERT_EQ(open.Model.Data.RowCount(), 4u);
    EXPECT_EQ(open.Model.Data.Get(1, 1), "x,1");
    EXPECT_EQ(open.Model.Data.Get(1, 2), "y");
}

TEST(TextImport, ATextOfCellsIsSplitAtItsSeparatorsAloneWithEveryQuoteKept) {
    // A sheet's cells, one of them opening a quote that a later cell would close.
    const std::vector<std::string> lines{"text\tvalue", "\"abc\t1", "\"quoted\"\t2", "plain\t3", "x\"\t4", "\"\t5"};
    ImportOptions options;
    options.Quoted = false;
    const ImportedTable table = BuildImportedMatrix(lines, options);
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.RowCount(), 6u) << "every line is a case";
    const std::vector<std::string> texts{"\"abc", "\"quoted\"", "plain", "x\"", "\""};
    for (std::size_t row = 1; row <= texts.size(); ++row) {
        EXPECT_EQ(data.Get(1, row), texts[row - 1]) << row;
        EXPECT_EQ(data.Get(2, row), std::to_string(row)) << row;
    }
    EXPECT_EQ(Type(table, 2), "num=1_5;");
    EXPECT_EQ(Import(lines).Model.Data.RowCount(), 5u) << "with quote rules the first quote joins two lines";
}

TEST(TextImport, NaInAColumnOfNumbersIsMissingAndCounted) {
    // As R writes a data frame with write.csv(x, row.names = FALSE): NA for a missing value.
    const ImportedTable table = Import({"\"x\",\"y\",\"z\",\"w\"", "1.5,NA,\"a\",NA", "NA,NA,NA,NA", "2,3,\"b\",NA",
                                        "NA,4,NA,NA"},
                                       ',');
    const ui::GridStore& data = table.Model.Data;
    EXPECT_EQ(Type(table, 1), "num=1_2;");
    EXPECT_EQ(Type(table, 2), "num=3_4;");
    EXPECT_EQ(Type(table, 3), "string=2;") << "a text column keeps NA as text";
    EXPECT_EQ(Type(table, 4), "num=0_0;");
    for (std::size_t row : {2u, 4u}) EXPECT_EQ(data.Get(1, row), "") << row;
    EXPECT_EQ(data.Get(1, 3), "2");
    EXPECT_EQ(data.Get(3, 2), "NA");
    EXPECT_EQ(data.Get(4, 1), "");
    EXPECT_EQ(table.NotAvailableCells, 8u);
    EXPECT_EQ(table.EntryErrors, (std::vector<std::string>{"3=1;", "3=3;"})) << "the text cells only";
    // A column that is text for other cells keeps its NA cells, and they are not counted.
    const ImportedTable text = Import({"x", "NA", "abc", "1"});
    EXPECT_EQ(Type(text, 1), "string=3;");
    EXPECT_EQ(text.Model.Data.Get(1, 1), "NA");
    EXPECT_EQ(text.NotAvailableCells, 0u);
    EXPECT_EQ(Import({"x", "NA ", "Na", "1"}, '\t', 50).Model.Data.Get(1, 2), "Na") << "only NA itself";
}

TEST(TextImport, QuotedLineBreaksAreJoinedWhereverTheyStandInALongText) {
    // Long enough for its lines to be looked over in several blocks (of 16,384 lines). Quoted
    // fields run over line ends from the last line of a block into the next, and elsewhere; a
    // separator inside quotes makes no variable; a quote near the end that nothing closes
    // joins nothing.
    constexpr std::size_t kLines = 40'000;
    const std::vector<std::size_t> openings = {5, 16'383, 32'767};
    std::vector<std::string> lines{"id,note"};
    while (lines.size() < kLines) lines.push_back(std::to_string(lines.size()) + ",plain");
    for (std::size_t at : openings) {
        lines[at] = std::to_string(at) + ",\"from " + std::to_string(at);
        lines[at + 1] = "over";
        lines[at + 2] = "ends\"";
    }
    lines[20'000] = "20000,\"a,b\"";
    lines[kLines - 3] = "x,\"never closed";
    ImportedTable table = Import(lines, ',');
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.ColCount(), 3u);
    std::vector<std::string> cases;
    for (std::size_t row = 1; row < data.RowCount(); ++row) cases.emplace_back(data.Get(2, row));
    std::vector<std::string> expected;
    for (std::size_t i = 1; i < kLines; ++i) {
        if (std::find(openings.begin(), openings.end(), i) != openings.end()) {
            expected.push_back("from " + std::to_string(i) + "|over|ends");
            i += 2;
        } else if (i == 20'000) {
            expected.emplace_back("a,b");
        } else if (i == kLines - 3) {
            expected.emplace_back("never closed");
        } else {
            expected.emplace_back("plain");
        }
    }
    EXPECT_EQ(cases, expected);
}

TEST(TextImport, EveryCellOfALongTextIsStoredWhileTheMemoryOfItsLinesGoesBack) {
    // Several MiB of text, whose memory goes back in whole pages as its cases are stored by
    // several workers, with quoted fields over line ends here and there: no case loses a line
    // it still needs.
    const io::WorkerCountOverride workers(4);
    std::vector<std::string> lines{"id,note,value"};
    std::vector<std::string> notes;
    for (int i = 1; i <= 150'000; ++i) {
        const std::string id = std::to_string(i);
        if (i % 5'000 == 0) {
            lines.push_back(id + ",\"over");
            lines.push_back("ends\"," + std::to_string(2 * i));
            notes.emplace_back("over|ends");
        } else {
            notes.push_back("note " + id + std::string(static_cast<std::size_t>(i % 61), 'n'));
            lines.push_back(id + "," + notes.back() + "," + std::to_string(2 * i));
        }
    }
    const ImportedTable table = Import(lines, ',');
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.RowCount(), notes.size() + 1);
    for (std::size_t row = 1; row <= notes.size(); ++row) {
        ASSERT_EQ(data.Get(1, row), std::to_string(row)) << row;
        ASSERT_EQ(data.Get(2, row), notes[row - 1]) << row;
        ASSERT_EQ(data.Get(3, row), std::to_string(2 * row)) << row;
    }
}

TEST(TextImport, ATextBeyondTheTableOrWithoutLinesIsRefusedBeforeAnythingIsAllocated) {
    ImportedTable wide = Import({std::string(1000, ';') + "z", "1"}, ';');
    EXPECT_EQ(wide.Outcome, ImportOutcome::TooManyVariables);
    EXPECT_EQ(wide.Variables, 1001);
    EXPECT_EQ(wide.Model.Data.ColCount(), 0u);
    EXPECT_EQ(Import({std::string(999, ';') + "z", "1"}, ';').Outcome, ImportOutcome::Ok);

    std::vector<std::string> tall(static_cast<std::size_t>(MaxCases) + 2, "1");
    ImportedTable many = Import(tall);
    EXPECT_EQ(many.Outcome, ImportOutcome::TooManyCases);
    EXPECT_EQ(many.Cases, static_cast<std::size_t>(MaxCases) + 1);
    EXPECT_EQ(many.Model.Data.RowCount(), 0u);
    tall.pop_back();
    EXPECT_EQ(Import(tall).Outcome, ImportOutcome::Ok);

    EXPECT_EQ(Import({}).Outcome, ImportOutcome::Empty);
    EXPECT_EQ(Import({"", ""}, '\t', 1, '.', true).Outcome, ImportOutcome::Empty);
}

TEST(TextImport, NumbersAreRewrittenWithTheSeparatorInForce) {
    ImportedTable table = Import({"a", "1.50", " 2 ", "3,25"}, '\t', 1, ',');
    EXPECT_EQ(table.Model.Data.Get(1, 1), "1,5");
    EXPECT_EQ(table.Model.Data.Get(1, 2), "2");
    EXPECT_EQ(table.Model.Data.Get(1, 3), "3,25");

    // Numbers in a numeric column lose trailing zeros and take the separator in force; in a
    // text column every number keeps its text.
    ImportedTable mixed = Import({"n;t", "0,500;1.50", "-0.00001;x", "7.0;2,0", "12;-0.0"}, ';', 1, '.');
    EXPECT_EQ(Type(mixed, 1), "num=0_12;") << "limits of the values rounded to four places";
    const std::vector<std::pair<std::string, std::string>> cells = {{"0.5", "1.50"}, {"-1e-05", "x"}, {"7", "2,0"}, {"12", "-0.0"}};
    for (std::size_t row = 1; row <= cells.size(); ++row) {
        EXPECT_EQ(mixed.Model.Data.Get(1, row), cells[row - 1].first) << row;
        EXPECT_EQ(mixed.Model.Data.Get(2, row), cells[row - 1].second) << row;
        EXPECT_EQ(mixed.Model.Data.Get(0, row), std::to_string(row));
    }
}

TEST(TextImport, AColumnIsJudgedByAllItsCasesWhereverTheyStand) {
    // Cases enough to be read in several blocks. Column a holds numbers with trailing zeros and
    // two texts far apart; column b turns to text only through texts in its last cases, and
    // column c through an identifier in its very last case.
    constexpr int kCases = 9'000;
    std::vector<std::string> lines{"a;b;c"};
    for (int i = 1; i <= kCases; ++i) {
        const std::string a = i == 3 || i == 8'999 ? "n/a" : std::to_string(i % 10) + ".50";
        const std::string b = i > kCases - 95 ? "x" : std::to_string(i) + ",0";
        const std::string c = i == kCases ? "007" : std::to_string(i);
        lines.push_back(a + ";" + b + ";" + c);
    }
    ImportedTable table = Import(lines, ';', 1, ',');
    const ui::GridStore& data = table.Model.Data;
    EXPECT_EQ(Type(table, 1), "num=0_10;");
    EXPECT_EQ(Type(table, 2), "string=6;");
    EXPECT_EQ(Type(table, 3), "string=4;");
    for (int row : {1, 2, 4, 5'000, 8'998, 9'000}) {
        EXPECT_EQ(data.Get(1, static_cast<std::size_t>(row)), std::to_string(row % 10) + ",5") << row;
        EXPECT_EQ(data.Get(2, static_cast<std::size_t>(row)), row > kCases - 95 ? "x" : std::to_string(row) + ",0")
            << "a text column keeps its numbers as written";
    }
    EXPECT_EQ(data.Get(1, 3), "n/a");
    EXPECT_EQ(data.Get(3, kCases), "007");
    // The cells that are no numbers, column by column, each column's from the top.
    std::vector<std::string> errors{"1=3;", "1=8999;"};
    for (int row = kCases - 94; row <= kCases; ++row) errors.push_back("2=" + std::to_string(row) + ";");
    EXPECT_EQ(table.EntryErrors, errors);
}

TEST(TextImport, FieldsALargeTextLacksAreEmptyCells) {
    // Cases enough for every column's cells to lie in memory of its own; records that end early,
    // empty fields and empty lines are spread over the whole table.
    constexpr std::size_t kCases = 300'000;
    const std::vector<std::string> records = {"1,2,a longer text", "3", ",,", "", "4,,y"};
    const std::vector<std::vector<std::string>> cells = {{"1", "2", "a longer text"}, {"3", "", ""}, {"", "", ""}, {"", "", ""}, {"4", "", "y"}};
    std::vector<std::string> lines{"a,b,c"};
    for (std::size_t row = 1; row <= kCases; ++row) lines.push_back(records[row % records.size()]);
    lines.back() = "5,6,z";
    const ImportedTable table = Import(lines, ',');
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.RowCount(), kCases + 1);
    for (std::size_t row = 1; row < kCases; ++row) {
        for (std::size_t col = 1; col <= 3; ++col) {
            if (data.Get(col, row) != cells[row % cells.size()][col - 1]) {
                ADD_FAILURE() << "cell (" << col << ", " << row << ") holds \"" << std::string(data.Get(col, row)) << "\"";
                return;
            }
        }
    }
    EXPECT_EQ(data.Get(3, kCases), "z");
}

TEST(TextImport, ColumnsWithoutCellsTakeNoRoomForTheirRows) {
    // The widest table, made wide by a few far fields: ten columns of numbers with a name far
    // right, and numbers in the first and the last column with empty fields between. Only the
    // columns with cells take room for their rows.
    constexpr std::size_t kCases = 1'000;
    constexpr std::size_t kColumns = MaxVariables;
    std::string names = "c1";
    for (std::size_t col = 2; col < kColumns; ++col) names += ";c" + std::to_string(col);
    struct Case {
        std::string what;
        std::string header;
        std::string (*line)(std::size_t row);
        std::size_t columnsWithCells;
    };
    const std::vector<Case> cases = {
        {"a name far right", "n1;n2;n3;n4;n5;n6;n7;n8;n9;n10" + std::string(kColumns - 10, ';') + "note",
         [](std::size_t row) {
             std::string line = std::to_string(row);
             for (int col = 2; col <= 10; ++col) line += ";" + std::to_string(col) + ".5";
             return line;
         },
         10},
        {"the first and the last column", names + ";last",
         [](std::size_t row) { return std::to_string(row) + std::string(kColumns - 1, ';') + std::to_string(row % 10); }, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{c.header};
        for (std::size_t row = 1; row <= kCases; ++row) lines.push_back(c.line(row));
        const ImportedTable table = Import(lines, ';');
        ASSERT_EQ(table.Outcome, ImportOutcome::Ok) << c.what;
        const ui::GridStore& data = table.Model.Data;
        ASSERT_EQ(data.ColCount(), kColumns + 1) << c.what;
        ASSERT_EQ(data.RowCount(), kCases + 1) << c.what;
        for (std::size_t row = 1; row <= kCases; ++row) {
            ASSERT_EQ(lines[row], c.line(row));
            ASSERT_EQ(data.Get(1, row), std::to_string(row)) << c.what;
            ASSERT_EQ(data.Get(kColumns - 1, row), "") << c.what;
        }
        EXPECT_EQ(data.Get(kColumns, 0), c.columnsWithCells == 2 ? "last" : "note") << c.what;
        EXPECT_EQ(data.Get(11, 0), c.columnsWithCells == 2 ? "c11" : "var_1") << c.what;
        EXPECT_EQ(data.Get(kColumns, kCases), c.columnsWithCells == 2 ? "0" : "") << c.what;
        EXPECT_EQ(Type(table, static_cast<int>(kColumns) - 1), "num=0_0;") << c.what;
        // The case numbers' column and those with cells take 8 bytes a row; a column without
        // cells takes its object and its name.
        EXPECT_LE(data.AllocatedBytes(), (c.columnsWithCells + 1) * (kCases + 1) * 8 + (kColumns + 1) * 128) << c.what;
    }
}

TEST(TextImport, ColumnsOfIdentifiersStayText) {
    const std::pair<std::vector<std::string>, std::string> columns[] = {
        {{"id", "00123", "45"}, "string=5;"},
        {{"id", "12345678901234567", "2"}, "string=17;"},
        // Numbers a double holds exactly, a lone zero and a leading zero before the point.
        {{"id", "1234567890123456", "0", "0.5"}, "num=0_1234567890123456;"},
    };
    for (const auto& [lines, type] : columns) {
        ImportedTable table = Import(lines, '\t', 100);
        EXPECT_EQ(Type(table, 1), type) << lines[1];
        EXPECT_EQ(table.Model.Data.Get(1, 1), lines[1]) << "every digit stays";
        EXPECT_TRUE(table.EntryErrors.empty()) << "identifiers are no entry errors";
    }
}

TEST(TextImport, EmptyRowsAfterTheFirstAreCountedAndDeleted) {
    io::TextLines lines{"a\tb", "1\t2", "\t ", "", "3\t4"};
    EXPECT_EQ(CountEmptyRowsAfterFirst(lines), 2);
    DeleteEmptyRows(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a\tb", "1\t2", "3\t4"}));
}

}  // namespace
}  // namespace tesmora::table
