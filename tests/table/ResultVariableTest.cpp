/*
 * Tests AddResultVariable, which appends a variable to the table, fills its definition row in the
 * variable grid and its column of values in the data grid, and returns the new variable's number,
 * or nullopt when the table is full. Row reads one variable-grid row across every definition
 * column. The cases cover the type and label texts for each group kind, language and decimal
 * separator, the filling of values, unique short names, and the variable and case limits.
 */
#include <gtest/gtest.h>

#include "table/ResultVariable.hpp"
#include "table/TestTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {
namespace {

using test::TestTable;
using test::TestVariable;

std::vector<std::string> Row(ui::StringGrid& vars, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < VarColumnCount; ++col) cells.push_back(vars.Cell(col, row));
    return cells;
}

TEST(ResultVariable, TheDefinitionRowFollowsTheKind) {
    struct Case {
        GroupKind Kind;
        std::vector<LabelEntry> Codes;
        bool English;
        char Separator;
        std::string Labels, Word;
    };
    // Each label entry becomes "value=label;/", with intervals written as "low_high". A "/" inside
    // a label becomes "|" and a ";" becomes ",". Numbers use the table's separator and at most
    // four decimals, so 1.123456 with ',' gives "1,1235".
    const Case cases[] = {
        {GroupKind::None, {}, true, '.', "", "none"},
        {GroupKind::None, {}, false, '.', "", "nincs"},
        {GroupKind::Codes, {{1, 1, "a"}, {2, 2, "b"}}, true, '.', "1=a;/2=b;/", "codes"},
        {GroupKind::Codes, {{1.5, 1.5, "x"}}, false, ',', "1,5=x;/", "kódokkal"},
        {GroupKind::Codes, {{1, 1, "yes/no"}, {2, 2, "a;b"}}, true, '.', "1=yes|no;/2=a,b;/", "codes"},
        {GroupKind::Intervals, {{0, 10, "low"}, {10, 20, "high"}}, true, '.', "0_10=low;/10_20=high;/", "intervals"},
        {GroupKind::Intervals, {{0.25, 1.123456, "p"}}, true, ',', "0,25_1,1235=p;/", "intervals"},
    };
    for (const Case& c : cases) {
        // The second and third arguments set the language and the decimal separator.
        TestTable t({{"x", {"1", "2"}}}, c.English, c.Separator);
        // The range 0..100 becomes the type text "num=0_100;".
        std::optional<int> number = AddResultVariable(t.Program(), {"new", "new long", 0, 100, c.Kind, c.Codes},
                                                      std::vector<std::string>{"7", "8"});
        // A wrong number skips the row check instead of reading a row that may not exist.
        if (number != 2) {
            ADD_FAILURE() << "expected number == 2, got " << ::testing::PrintToString(number) << "; " << c.Labels;
            continue;
        }
        // Column 0 holds the variable's number, 2.
        EXPECT_EQ(Row(t.Vars(), 2), (std::vector<std::string>{"2", "new", "new long", "num=0_100;", c.Labels, c.Word,
                                                              "", "", "", "", ""}));
    }
}

TEST(ResultVariable, TheValuesFillANewLastColumn) {
    std::vector<std::string> ten(10, "1");
    TestTable t({{"a", ten}, {"b", ten}, {"c", ten}});
    // A role set on another row must not carry over to the new variable.
    t.Vars().SetCell(VarRole, 3, "X");
    std::vector<std::string> values;
    // The values are 11, 22, ... 110, one for each case.
    for (int k = 1; k <= 10; ++k) values.push_back(std::to_string(k * 11));
    // After three variables the new one is number 4. The grids grow to 5 columns (label column
    // plus 4 variables) and 5 rows (header plus 4).
    EXPECT_EQ(AddResultVariable(t.Program(), {"clus", "Cluster", 1, 3}, values), 4);
    ASSERT_EQ(t.Data().ColCount(), 5);
    ASSERT_EQ(t.Vars().RowCount(), 5);
    EXPECT_EQ(t.Data().Cell(4, 0), "clus");
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(t.Data().Cell(4, row), values[static_cast<std::size_t>(row - 1)]);
    EXPECT_EQ(t.Vars().Cell(VarRole, 4), "");
    EXPECT_EQ(t.Vars().Cell(VarType, 4), "num=1_3;");
}

TEST(ResultVariable, CasesWithoutAValueStayEmpty) {
    TestTable t({{"a", {"1", "2", "3"}}});
    // One value for three cases: only row 1 is filled and rows 2 and 3 stay empty.
    AddResultVariable(t.Program(), {"r", "r"}, std::vector<std::string>{"5"});
    EXPECT_EQ(t.Data().Cell(2, 1), "5");
    EXPECT_EQ(t.Data().Cell(2, 2), "");
    EXPECT_EQ(t.Data().Cell(2, 3), "");
}

TEST(ResultVariable, EveryShortNameIsMadeUniqueFirst) {
    // "age" below clashes with "AGE" because names are compared without regard to case, as
    // UpperCaseAscii does in the check.
    TestTable t({{"_1", {"1"}}, {"AGE", {"1"}}});
    std::vector<std::string> value{"1"};
    // Two binarised codes 1.2 and 1.4 both named "_1".
    AddResultVariable(t.Program(), {"_1", "binary 1.2"}, value);
    AddResultVariable(t.Program(), {"_1", "binary 1.4"}, value);
    AddResultVariable(t.Program(), {"age", "age again"}, value);
    std::vector<std::string> names;
    for (int row = 1; row < t.Vars().RowCount(); ++row) {
        names.push_back(t.Vars().Cell(VarShortName, row));
        // Row 0 of the data grid carries the same short names, in column order.
        EXPECT_EQ(t.Data().Cell(row, 0), names.back());
    }
    // Two existing variables plus three added ones make five.
    ASSERT_EQ(names.size(), 5u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(UpperCaseAscii(names[i]), UpperCaseAscii(names[j])) << names[i] << " " << names[j];
        }
    }
}

TEST(ResultVariable, AFullTableTakesNoMoreVariables) {
    for (bool english : {true, false}) {
        TestTable t({TestVariable{"a", {"1"}}}, english);
        // One label column plus MaxVariables columns fills the table.
        t.Data().SetColCount(MaxVariables + 1);
        t.Vars().SetRowCount(MaxVariables + 1);
        // Unchanged revisions show that neither grid was touched by the refused add.
        std::uint64_t data = t.Data().Revision();
        std::uint64_t vars = t.Vars().Revision();
        EXPECT_EQ(AddResultVariable(t.Program(), {"extra", "extra"}, std::vector<std::string>{"1"}), std::nullopt);
        EXPECT_EQ(t.Data().Revision(), data);
        EXPECT_EQ(t.Vars().Revision(), vars);
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_EQ(t.Host().Messages()[0].Text,
                  english ? "The table already holds 1000 variables; variable extra cannot be added."
                          : "A táblázatban már 1000 változó van, az extra változó nem hozható létre.");
    }
}

TEST(ResultVariable, AMillionCasesGetAFullColumn) {
    TestTable t({TestVariable{"a", {"1"}}});
    // A header row plus MaxCases rows; the values hold exactly MaxCases entries.
    t.Data().SetRowCount(MaxCases + 1);
    std::vector<std::string> values(MaxCases);
    for (std::size_t k = 0; k < values.size(); ++k) values[k] = std::to_string(k % 7);
    values.back() = "last";
    ASSERT_EQ(AddResultVariable(t.Program(), {"big", "big"}, values), 2);
    EXPECT_EQ(t.Data().Cell(2, 1), "0");
    // Row 20001 takes the value at index 20000, which is 20000 % 7.
    EXPECT_EQ(t.Data().Cell(2, 20001), std::to_string(20000 % 7));
    EXPECT_EQ(t.Data().Cell(2, MaxCases), "last");
}

}  // namespace
}  // namespace tesmora::table
