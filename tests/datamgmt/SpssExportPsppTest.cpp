// The export for SPSS run by a real syntax reader: GNU PSPP reads the data with the syntax and
// saves a system file, which haven lists; every value, label and missing code must be the
// table's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datamgmt/SpssExport.hpp"
#include "support/ProgramFixture.hpp"
#include "support/Pspp.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestTable;
using test::TestVariable;
using PsppRow = std::vector<std::string>;

// Runs the exported syntax with a SAVE after it and lists the saved file.
test::SavListing ExportThroughPspp(TestTable& t) {
    const std::filesystem::path syntax = t.f.Path("out.sps");
    EXPECT_TRUE(ExportToSpss(t.Program(), t.f.Path("out.dat"), syntax));
    test::ProgramFixture::WriteFile(t.f.Path("run.sps"), test::ProgramFixture::ReadFile(syntax) +
                                                             "SAVE OUTFILE='saved.sav'.\r\n");
    const test::PsppRun run = test::RunPspp(t.f.Path("run.sps"));
    EXPECT_TRUE(run.Clean()) << run.Output;
    return test::ListSavFile(t.f.Path("saved.sav"));
}

std::vector<TestVariable> HostileVariables(char separator) {
    std::vector<TestVariable> variables{
        {"x-1", {"1e-07", "0.30000000000000004", "-2.5", "", "12345678901234567890"}, "1=egy ő;/2=kettő 'idéző';/",
         "codes", "8/9"},
        {"x_1", {"Szőlős 'kert'", "line\nbreak", "tab\there", "cr\r\nlf", ""}, "", "none", "", "string=20;"},
        {"kő", {"1e300", "-1e-300", "7", "0", "5"}, "", "none", "LO_0"},
        {"kö", {"5", "6", "1E300", "4", "-3"}, "", "none", "5_HI"},
        {"AND", {"1", "2", "3", "90", "95"}, "0_10=low;/10_100=high;/", "intervals", "90_99"},
    };
    for (TestVariable& variable : variables) {
        for (std::string& cell : variable.Cells) std::replace(cell.begin(), cell.end(), '.', separator);
    }
    return variables;
}

// A number cell of the table and one of the listing hold the same double; texts are compared
// with line breaks and TABs as blanks and without trailing blanks.
void ExpectSameCell(const std::string& table, const std::string& listed, bool numeric, char separator) {
    if (numeric) {
        if (table.empty()) {
            EXPECT_EQ(listed, "");
            return;
        }
        std::string point = table;
        std::replace(point.begin(), point.end(), separator, '.');
        EXPECT_EQ(std::strtod(listed.c_str(), nullptr), std::strtod(point.c_str(), nullptr)) << table << " / " << listed;
        return;
    }
    std::string text = table;
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(listed, text);
}

TEST(SpssExportPspp, PsppReadsEveryCaseValueLabelAndMissingCodeOfTheTable) {
    for (char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        const std::vector<TestVariable> variables = HostileVariables(separator);
        TestTable t(variables, true, separator);
        t.Vars().SetCell(table::VarLongName, 1, "Jövedelem ő 'havonta'");
        for (int row = 2; row <= 5; ++row) t.Vars().SetCell(table::VarLongName, row, "");
        const test::SavListing listing = ExportThroughPspp(t);
        // Names made distinct; the recoded variable last.
        const std::vector<PsppRow> dictionary{
            {"X_1", "Jövedelem ő 'havonta'", "8;9", "", "1=egy ő;2=kettő 'idéző'"},
            {"X_10", "", "", "", ""},
            {"Kö", "", "", "-Inf;0", ""},
            {"Kö0", "", "", "5;Inf", ""},
            {"AND_", "", "", "90;99", ""},
            {"Var00001", "Coded AND_: Created from intervals of variable AND_", "", "", "1=low;2=high"},
        };
        EXPECT_EQ(listing.Variables, dictionary);
        ASSERT_EQ(listing.Cases.size(), variables.front().Cells.size()) << "one record per case";
        const PsppRow recoded{"1", "1", "1", "2", "2"};
        for (std::size_t row = 0; row < listing.Cases.size(); ++row) {
            ASSERT_EQ(listing.Cases[row].size(), dictionary.size());
            for (std::size_t j = 0; j < variables.size(); ++j) {
                ExpectSameCell(variables[j].Cells[row], listing.Cases[row][j], j != 1, separator);
            }
            EXPECT_EQ(listing.Cases[row].back(), recoded[row]);
        }
    }
}

// Variables named as the commands that a syntax reader may find at a line's start: were a name
// first on a line, COMMENT or DOCUMENT would run on to the next "." and quietly drop every
// variable and entry after it. Each name is in every command: the data, labels, missing values,
// value labels and a recode.
TEST(SpssExportPspp, VariablesNamedAsCommandsReadBackWhole) {
    const std::vector<std::string> names{"comment", "Comment", "document", "title", "execute", "define"};
    std::vector<TestVariable> variables{{"id", {"1", "2"}}};
    for (const std::string& name : names) variables.push_back({name, {"3", "4"}, "3=three;/", "codes", "9"});
    variables.push_back({"after", {"5", "6"}, "0_5=low;/5_10=high;/", "intervals"});
    TestTable t(variables);
    for (std::size_t k = 0; k < variables.size(); ++k)
        t.Vars().SetCell(table::VarLongName, static_cast<int>(k) + 1, "about " + variables[k].Name);
    const test::SavListing listing = ExportThroughPspp(t);
    std::vector<PsppRow> dictionary{{"ID", "about id", "", "", ""}};
    for (const std::string name : {"COMMENT", "COMME0", "DOCUMENT", "TITLE", "EXECUTE", "DEFINE"}) {
        const std::string tableName = names[dictionary.size() - 1];
        dictionary.push_back({name, "about " + tableName, "9", "", "3=three"});
    }
    dictionary.push_back({"AFTER", "about after", "", "", ""});
    dictionary.push_back({"Var00001", "Coded AFTER: Created from intervals of variable AFTER", "", "", "1=low;2=high"});
    EXPECT_EQ(listing.Variables, dictionary);
    EXPECT_EQ(listing.Cases, (std::vector<PsppRow>{{"1", "3", "3", "3", "3", "3", "3", "5", "1"},
                                                   {"2", "4", "4", "4", "4", "4", "4", "6", "2"}}));
}

TEST(SpssExportPspp, ATableWithoutLabelsOrMissingValuesRunsClean) {
    TestTable t({{"a", {"1", "2"}}, {"b", {"x", ""}, "", "none", "", "string=1;"}});
    for (int row : {1, 2}) t.Vars().SetCell(table::VarLongName, row, "");
    const test::SavListing listing = ExportThroughPspp(t);
    EXPECT_EQ(listing.Variables, (std::vector<PsppRow>{{"A", "", "", "", ""}, {"B", "", "", "", ""}}));
    EXPECT_EQ(listing.Cases, (std::vector<PsppRow>{{"1", "x"}, {"2", ""}}));
}

}  // namespace
}  // namespace tesmora::datamgmt
