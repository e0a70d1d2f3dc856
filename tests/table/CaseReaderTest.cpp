/*
 * Tests the case readers GetCase, GetCaseVars and GetCaseValue, together with LoadMissingSpecs, on
 * a program fixture whose data and variable grids CaseTable fills. Each test builds a table, which
 * also loads the missing specs from the grid. It then picks columns with Select and checks the
 * values and missing flags read back. The cases cover both decimal separators, user-missing codes
 * and ranges, the rewriting of missing texts, more than a thousand columns, and edits made between
 * or during reading passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/ProgramFixture.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {
namespace {

using test::ProgramFixture;

// One column of the table: its header name, its missing-value text for the VarMissing cell, and
// one cell per case.
struct Variable {
    std::string Name;
    std::string Missing;
    std::vector<std::string> Cells;
};

// A program whose table holds these variables (all columns as long as the first).
class CaseTable {
public:
    // Row 0 and column 0 of the data grid are headers, so variable i lands in column i+1 and case
    // r in row r. For example, two variables of three cells give a data grid 3 columns wide and 4
    // rows tall.
    CaseTable(const std::vector<Variable>& variables, char decimalSep = '.') {
        f.program->Frame.DecimalSep = decimalSep;
        ui::StringGrid& data = Data();
        ui::StringGrid& vars = Vars();
        int cases = variables.empty() ? 0 : static_cast<int>(variables.front().Cells.size());
        data.SetSize(static_cast<int>(variables.size()) + 1, cases + 1);
        vars.SetSize(VarColumnCount, static_cast<int>(variables.size()) + 1);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            int col = static_cast<int>(i) + 1;
            data.SetCell(col, 0, variables[i].Name);
            vars.SetCell(VarShortName, col, variables[i].Name);
            vars.SetCell(VarMissing, col, variables[i].Missing);
            for (int row = 1; row <= cases; ++row) {
                data.SetCell(col, row, variables[i].Cells[static_cast<std::size_t>(row - 1)]);
            }
        }
        // This runs last because it reads the VarMissing cells and the separator set above; tests
        // that change either afterwards call LoadMissingSpecs again.
        LoadMissingSpecs(Program());
    }

    run::Program& Program() { return *f.program; }
    TableState& Table() { return f.program->Table; }
    ui::StringGrid& Data() { return f.Main().dataGrid; }
    ui::StringGrid& Vars() { return f.Main().variableGrid; }

    // The columns that GetCase reads.
    void Select(std::vector<int> columns) {
        // xnn gets a leading 0 so that its entries are 1-based, like XB and XMB. For example,
        // Select({1, 2}) gives Nv 2 and xnn {0, 1, 2}.
        Table().Nv = static_cast<int>(columns.size());
        columns.insert(columns.begin(), 0);
        Table().xnn = columns;
    }

private:
    ProgramFixture f;
};

TEST(CaseReader, AllThreeReadersConvertCellsAlike) {
    struct Case {
        std::string Cell;
        char Separator;
        double Value;
        int Missing;
    };
    // Each row holds the cell text, the separator in force, the expected value and the expected
    // missing flag. Either separator is accepted whatever DecimalSep is. A cell with both
    // separators, or with non-finite, hex or trailing text, reads as missing.
    const Case cases[] = {
        {"3.5", '.', 3.5, 0},  {"3,5", '.', 3.5, 0},   {"3,5", ',', 3.5, 0},  {"3.5", ',', 3.5, 0},
        {"abc", '.', 0, 1},    {"abc", ',', 0, 1},     {"", '.', 0, 1},       {"", ',', 0, 1},
        {"-.5", '.', -0.5, 0}, {"1e2", '.', 100, 0},   {"+2", ',', 2, 0},     {" 4 ", '.', 4, 0},
        {"1.5,2", '.', 0, 1},  {"1.5,2", ',', 0, 1},   {"1,5E-1", '.', 0.15, 0}, {"nan", '.', 0, 1},
        {"1e999", '.', 0, 1},  {"12abc", ',', 0, 1},  {"-inf", ',', 0, 1},    {"0x10", '.', 0, 1},
        {"1.", '.', 1, 0},     {"1.", ',', 1, 0},
    };
    for (const Case& c : cases) {
        CaseTable t({{"x", "", {c.Cell}}}, c.Separator);
        std::string where = "cell '" + c.Cell + "' with '" + c.Separator + "' in force";
        t.Select({1});
        TableState& table = t.Table();
        GetCase(t.Program(), 1, table.XB, table.XMB);
        // The size is checked first so that a short result is reported and skipped instead of
        // indexed.
        if (table.XB.size() != 2u) {
            ADD_FAILURE() << "expected table.XB.size() == 2u, got "
                          << ::testing::PrintToString(table.XB.size())
                          << "; " << where;
            continue;
        }
        EXPECT_DOUBLE_EQ(table.XB[1], c.Value) << where;
        EXPECT_EQ(table.XMB[1], c.Missing) << where;

        // As with xnn, entry 0 is a placeholder, so column 1 is the one read.
        table.VarListColumns = {0, 1};
        std::vector<double> values;
        std::vector<std::uint8_t> flags;
        GetCaseVars(t.Program(), 1, 1, values, flags);
        if (values.size() != 2u) {
            ADD_FAILURE() << "expected values.size() == 2u, got "
                          << ::testing::PrintToString(values.size())
                          << "; " << where;
            continue;
        }
        EXPECT_DOUBLE_EQ(values[1], c.Value) << where;
        EXPECT_EQ(flags[1], c.Missing) << where;

        CaseValue single = GetCaseValue(t.Program(), 1, 1);
        EXPECT_DOUBLE_EQ(single.Value, c.Value) << where;
        EXPECT_EQ(single.Missing, c.Missing) << where;
    }
}

TEST(CaseReader, UserMissingValuesAreFlaggedAndKeepTheirNumber) {
    struct Case {
        std::string Missing;
        std::string Cell;
        int Flag;
    };
    // "/" separates single codes, "_" gives a closed range, and LO or HI opens one end.
    // "99.000000001" is flagged as 99 within the comparison tolerance.
    const Case cases[] = {
        {"9/99", "9", 1},     {"9/99", "99", 1},      {"9/99", "9.5", 0},   {"9/99", "99.000000001", 1},
        {"1_5", "1", 1},      {"1_5", "3", 1},        {"1_5", "5", 1},      {"1_5", "0.9", 0},
        {"1_5", "5.1", 0},    {"1_5/9", "9", 1},      {"1_5/9", "7", 0},    {"1_5/9", "4.5", 1},
        {"-1/-2/-3", "-3", 1}, {"-1/-2/-3", "3", 0}, {"", "9", 0},
        // An open range holds every value beyond its limit, however far.
        {"LO_0", "-1e300", 1}, {"LO_0", "0", 1},    {"LO_0", "0.5", 0},   {"5_HI/-1", "1e300", 1},
        {"5_HI/-1", "4.9", 0}, {"5_HI/-1", "-1", 1},
        // Codes beyond the range of four decimals, as SPSS files have them.
        {"100000000000000000000", "1e20", 1}, {"100000000000000000000", "1e19", 0},
        {"-100000000000000000000/2", "-1e20", 1}, {"1_1000000000000000", "999999999999999", 1},
    };
    for (const Case& c : cases) {
        CaseTable t({{"x", c.Missing, {c.Cell}}});
        CaseValue read = GetCaseValue(t.Program(), 1, 1);
        EXPECT_EQ(read.Missing, c.Flag) << c.Missing << " / " << c.Cell;
        // A flagged cell still reports its parsed number, and IsUserMissing agrees with the flag
        // from the reader.
        EXPECT_DOUBLE_EQ(read.Value, std::stod(c.Cell)) << c.Missing << " / " << c.Cell;
        EXPECT_EQ(IsUserMissing(t.Table(), 1, std::stod(c.Cell)), c.Flag == 1) << c.Missing << " / " << c.Cell;
    }
}

TEST(CaseReader, LoadMissingSpecsRewritesOnlyWhatItHadToMend) {
    struct Case {
        std::string Text;
        char Separator;
        int Kind;
        std::string Rewritten;
    };
    // Kind is MissingRange, MissingRangePlusCode or a count of codes; Rewritten is the VarMissing
    // cell after loading. Reversed ranges are swapped, trailing zeros dropped, unreadable codes
    // removed and range limits written with the table's separator. A text that needs none of this
    // stays as typed.
    const Case cases[] = {
        {"5_1", '.', MissingRange, "1_5"},
        {"1.50_5", '.', MissingRange, "1.5_5"},
        {"1,50_5", ',', MissingRange, "1,5_5"},
        {"1_5", '.', MissingRange, "1_5"},
        {"1_5/9", '.', MissingRangePlusCode, "1_5/9"},
        {"5_1/9", '.', MissingRangePlusCode, "1_5/9"},
        {"x/2", '.', 1, "2"},
        {"1/2/3/4", '.', 3, "1/2/3/4"},
        {"9/abc/99/5", '.', 3, "9/99/5"},
        {"0.00004/7", '.', 2, "0.00004/7"},
        {"abc", '.', 0, ""},
        {"a_5/9", '.', 1, "9"},
        {"", '.', 0, ""},
        // A file from a machine with the other separator keeps its codes.
        {"1,5/9", '.', 2, "1,5/9"},
        {"2.5_7.5", ',', MissingRange, "2,5_7,5"},
        // Open ends of a range.
        {"LO_0", '.', MissingRange, "LO_0"},
        {"5_HI/99", '.', MissingRangePlusCode, "5_HI/99"},
        {"hi_5", '.', MissingRange, "5_HI"},
        {"LO_HI", '.', MissingRange, "LO_HI"},
        {"HI/2", '.', 1, "2"},
        // Codes too large for four decimals stay as they are.
        {"100000000000000000000/-1e20", '.', 2, "100000000000000000000/-1e20"},
        {"1e20_1e21/1e22", '.', MissingRangePlusCode, "1e20_1e21/1e22"},
    };
    for (const Case& c : cases) {
        CaseTable t({{"x", c.Text, {"1"}}}, c.Separator);
        EXPECT_EQ(t.Table().MissingKind[1], c.Kind) << c.Text;
        EXPECT_EQ(t.Vars().Cell(VarMissing, 1), c.Rewritten) << c.Text;
    }
    // Under '.', the comma code "1,5" still reads as 1.5, so the cell "1.5" is flagged.
    CaseTable otherSeparator({{"x", "1,5/9", {"1.5"}}}, '.');
    EXPECT_EQ(GetCaseValue(otherSeparator.Program(), 1, 1).Missing, 1);
}

TEST(CaseReader, ACanonicalTextIsNotWrittenAgain) {
    CaseTable t({{"x", "1_5", {"1"}}, {"y", "2/3", {"1"}}});
    // The grid's revision count is unchanged, showing that LoadMissingSpecs did not write
    // canonical texts back.
    std::uint64_t before = t.Vars().Revision();
    LoadMissingSpecs(t.Program());
    EXPECT_EQ(t.Vars().Revision(), before);
}

TEST(CaseReader, AStringVariableOfAPortableImportKeepsItsText) {
    CaseTable t({{"x", "5_1", {"a"}}, {"y", "5_1", {"1"}}});
    t.Vars().SetCell(VarMissing, 1, "5_1");
    t.Vars().SetCell(VarMissing, 2, "5_1");
    // Variable 1 carries mark 2 and keeps its reversed text; variable 2, marked 1, is mended to
    // "1_5".
    t.Table().PorTypeMarks = {0, 2, 1};
    LoadMissingSpecs(t.Program());
    EXPECT_EQ(t.Vars().Cell(VarMissing, 1), "5_1");
    EXPECT_EQ(t.Vars().Cell(VarMissing, 2), "1_5");
    EXPECT_EQ(t.Table().MissingKind[1], MissingRange);
}

TEST(CaseReader, NoVariablesLeaveTheArraysAlone) {
    CaseTable t({{"x", "", {"1"}}});
    TableState& table = t.Table();
    // With Nv 0, GetCase must leave both arrays untouched, neither resized nor overwritten.
    table.Nv = 0;
    table.XB = {7, 8};
    table.XMB = {1, 1};
    GetCase(t.Program(), 1, table.XB, table.XMB);
    EXPECT_EQ(table.XB, (std::vector<double>{7, 8}));
    EXPECT_EQ(table.XMB, (std::vector<std::uint8_t>{1, 1}));
}

// 1001 selected columns give arrays of 1002 entries, so the last one, 1001, lies beyond a
// thousand.
TEST(CaseReader, AConditionalVariableAfterAThousandAnalysedOnesIsRead) {
    std::vector<Variable> variables;
    for (int i = 1; i <= 1001; ++i) variables.push_back({"v" + std::to_string(i), "", {std::to_string(i)}});
    CaseTable t(variables);
    std::vector<int> columns(1001);
    for (int i = 0; i < 1001; ++i) columns[static_cast<std::size_t>(i)] = i + 1;
    t.Select(columns);
    TableState& table = t.Table();
    GetCase(t.Program(), 1, table.XB, table.XMB);
    ASSERT_EQ(table.XB.size(), 1002u);
    EXPECT_DOUBLE_EQ(table.XB[1000], 1000);
    EXPECT_DOUBLE_EQ(table.XB[1001], 1001);
    EXPECT_EQ(table.XMB[1001], 0);
}

TEST(CaseReader, RepeatedPassesSeeEveryChangeOfTheTable) {
    std::vector<std::string> cells;
    for (int i = 1; i <= 40; ++i) cells.push_back(std::to_string(i));
    CaseTable t({{"x", "", cells}, {"y", "", cells}});
    t.Select({1, 2});
    TableState& table = t.Table();
    // This sums an entry over all 40 rows, skipping flagged cells; 1 + 2 + ... + 40 = 820, and
    // emptying row 40 leaves 780.
    auto sum = [&](int entry) {
        double total = 0;
        for (int row = 1; row <= 40; ++row) {
            GetCase(t.Program(), row, table.XB, table.XMB);
            if (table.XMB[static_cast<std::size_t>(entry)] == 0) total += table.XB[static_cast<std::size_t>(entry)];
        }
        return total;
    };
    EXPECT_DOUBLE_EQ(sum(1), 820);
    EXPECT_DOUBLE_EQ(sum(1), 820);
    // A module writes between its passes, and while it reads.
    t.Data().SetCell(1, 40, "");
    EXPECT_DOUBLE_EQ(sum(1), 780);
    // Column 2 is overwritten with "1" right after each row is read, so the next pass sees 40
    // ones.
    for (int row = 1; row <= 40; ++row) {
        GetCase(t.Program(), row, table.XB, table.XMB);
        t.Data().SetCell(2, row, "1");
    }
    EXPECT_DOUBLE_EQ(sum(2), 40);
    // With ',' in force, row 1 becomes 1.5 instead of 1, giving 780 - 1 + 1.5.
    t.Data().SetCell(1, 1, "1,5");
    t.Program().Frame.DecimalSep = ',';
    EXPECT_DOUBLE_EQ(sum(1), 780 - 1 + 1.5);
    // User-missing values follow the missing table, which LoadMissingSpecs rebuilds.
    t.Vars().SetCell(VarMissing, 1, "2_39");
    LoadMissingSpecs(t.Program());
    EXPECT_DOUBLE_EQ(sum(1), 1.5);
}

}  // namespace
}  // namespace tesmora::table
