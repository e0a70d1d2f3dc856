#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(TextImport, NumbersAreRewrittenWithTheSeparatorInForce) {
    ImportedTable table = Import({"a", "1.50", " 2 ", "3,25"}, '\t', 1, ',');
    EXPECT_EQ(table.Model.Data.Get(1, 1), "1,5");
    EXPECT_EQ(table.Model.Data.Get(1, 2), "2");
    EXPECT_EQ(table.Model.Data.Get(1, 3), "3,25");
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
    std::vector<std::string> lines{"a\tb", "1\t2", "\t ", "", "3\t4"};
    EXPECT_EQ(CountEmptyRowsAfterFirst(lines), 2);
    DeleteEmptyRows(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"a\tb", "1\t2", "3\t4"}));
}

}  // namespace
}  // namespace tesmora::table
