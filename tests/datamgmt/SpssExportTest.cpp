#include <gtest/gtest.h>

#include "datamgmt/SpssExport.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "datamgmt/SpssSyntax.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestTable;
using test::TestVariable;

TEST(SpssExport, NamesAreMadeOfWhatAVariableNameMayHold) {
    const struct {
        const char* Short;
        const char* Export;
    } cases[] = {
        {"AND", "AND_"},      {"with", "WITH_"},    {"1ST", "V1ST"},       {"x.y.", "X.Y_"},
        {"_a", "V_A"},        {"a-b c", "A_B_C"},   {"ab$#@.9", "AB$#@.9"}, {"12345678", "V1234567"},
        {"név", "NéV"},       {"ÁRVÍZŐ", "ÁRVíZö"}, {"tűrő", "TüRö"},       {"Őz", "ŐZ"},
        {"a°b", "A_B"},       {"°a", "V_A"},        {"", "V"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpssExportName(c.Short), c.Export) << c.Short;
}

TEST(SpssExport, TextsStayInsideTheirQuotes) {
    EXPECT_EQ(SyntaxString("plain"), "'plain'");
    EXPECT_EQ(SyntaxString("It's'"), "'It''s'''");
    EXPECT_EQ(SyntaxString("a'.\r\nDELETE VARIABLES X.\r\n'"), "'a''.  DELETE VARIABLES X.  '''");
}

// The fields of one variable from its cells, and each cell as written.
TEST(SpssExport, FieldsHoldEveryCellWithTheSeparatorsInOneColumn) {
    const struct {
        bool Numeric;
        char Separator;
        std::vector<std::string> Cells;
        int Width;
        int Decimals;
        std::vector<std::string> Written;
    } cases[] = {
        {true, ',', {"12,5", "-3", ""}, 5, 1, {" 12,5", "-3,  ", "     "}},
        {true, '.', {"0.25", "-10.5", "7"}, 7, 2, {"   0.25", " -10.5 ", "7.     "}},
        {true, '.', {"1", "-20", ""}, 3, 0, {"  1", "-20", "   "}},
        {false, '.', {"Győr", "a", ""}, 4, 0, {"Győr", "a   ", "    "}},
        {false, '.', {"", ""}, 1, 0, {" ", " "}},
    };
    for (const auto& c : cases) {
        SpssField field;
        field.Numeric = c.Numeric;
        for (const std::string& cell : c.Cells) WidenField(field, cell, c.Separator);
        SettleWidth(field);
        EXPECT_EQ(field.Width, c.Width) << c.Cells[0];
        EXPECT_EQ(field.Decimals, c.Decimals) << c.Cells[0];
        for (std::size_t i = 0; i < c.Cells.size(); ++i) {
            std::string line;
            AppendField(line, field, c.Cells[i], c.Separator);
            EXPECT_EQ(line, c.Written[i]) << c.Cells[i];
        }
    }
}

std::vector<TestVariable> SurveyVariables() {
    std::vector<TestVariable> variables{
        {"AND", {"1", "2", "8", ""}, "", "none", "8/9"},
        {"1ST", {"1", "2", "95", "1"}, "1=one;/2=it's two;/", "codes", "90_99"},
        {"x.y.", {"Anna", "O'Brien", "", "Zoë"}, "", "none", "", "string=7;"},
        {"income", {"12,5", "-3", "25", ""}, "0_10=low;/10_20=mid;/20_30=high;/", "intervals", "-9_-8/99"},
    };
    return variables;
}

std::string SyntaxOf(TestTable& t, const std::string& name = "out") {
    const std::filesystem::path dat = t.f.Path(name + ".dat");
    EXPECT_TRUE(ExportToSpss(t.Program(), dat, t.f.Path(name + ".sps")));
    return io::Cp1250ToUtf8(test::ProgramFixture::ReadFile(t.f.Path(name + ".sps")));
}

TEST(SpssExport, TheSyntaxDeclaresTheTableInTheDocumentedForms) {
    TestTable t(SurveyVariables(), true, ',');
    t.Vars().SetCell(table::VarLongName, 1, "It's a\r\nlabel'. DELETE VARIABLES ALL.");
    t.Vars().SetCell(table::VarLongName, 4, "Jövedelem ő");
    const std::string syntax = SyntaxOf(t);
    const std::string path = t.f.Path("out.dat").string();
    const std::string expected =
        "SET DECIMAL=COMMA.\r\n"
        "DATA LIST FILE '" + path + "'/\r\n"
        "   AND_           1 (F,0)\r\n"
        "   V1ST          2-3 (F,0)\r\n"
        "   X.Y_          4-10 (A)\r\n"
        "   INCOME       11-15 (F,1).\r\n"
        "VARIABLE LABELS\r\n"
        "   AND_       'It''s a  label''. DELETE VARIABLES ALL.'\r\n"
        "   INCOME     'Jövedelem ö'\r\n"
        ".\r\n"
        "MISSING VALUES\r\n"
        "   AND_ (8 9)/\r\n"
        "   V1ST (90 thru 99)/\r\n"
        "   INCOME (-9 thru -8 99).\r\n"
        "RECODE\r\n"
        "    INCOME\r\n"
        "      (0 thru 10 =1)\r\n"
        "      (10 thru 20 =2)\r\n"
        "      (20 thru 30 =3)\r\n"
        "      INTO   Var00001.\r\n"
        "EXECUTE.\r\n"
        "VALUE LABELS\r\n"
        "   V1ST    \r\n"
        "                        1    'one'\r\n"
        "                        2    'it''s two'\r\n"
        "  /Var00001\r\n"
        "                        1    'low'\r\n"
        "                        2    'mid'\r\n"
        "                        3    'high'.\r\n"
        "VARIABLE LABELS\r\n"
        "   Var00001   'Coded INCOME: Created from intervals of variable INCOME'\r\n"
        ".\r\n"
        "FREQUENCIES /VARIABLES=INCOME.\r\n";
    EXPECT_EQ(syntax, expected);
    EXPECT_EQ(io::Cp1250ToUtf8(test::ProgramFixture::ReadFile(t.f.Path("out.dat"))),
              "1 1Anna    12,5\r\n"
              "2 2O'Brien-3,  \r\n"
              "895       25,  \r\n"
              "  1Zoë         \r\n");
    EXPECT_TRUE(t.Host().MessageShown("SPSS data and syntax files have been succesfully created."));
}

TEST(SpssExport, RecodedVariablesTakeFreeSerialsAndHungarianLabels) {
    std::vector<TestVariable> variables{{"Var", {"5"}, "0_10=a;/", "intervals"}};
    for (int k = 0; k <= 10; ++k) variables.push_back({"Var" + std::to_string(k), {"1"}});
    variables.push_back({"évek", {"15"}, "0_10=a;/10_20=b;/", "intervals"});
    TestTable t(variables, false);
    const std::string syntax = SyntaxOf(t);
    EXPECT_NE(syntax.find("      INTO   Var00011.\r\nEXECUTE.\r\nRECODE\r\n    éVEK\r\n"), std::string::npos) << syntax;
    EXPECT_NE(syntax.find("      INTO   Var00012.\r\n"), std::string::npos);
    EXPECT_NE(syntax.find("   Var00012   'Kódolt éVEK: Készült az éVEK változó övezetei alapján'\r\n"),
              std::string::npos);
    EXPECT_NE(syntax.find("FREQUENCIES /VARIABLES=VAR.\r\n"), std::string::npos);
    EXPECT_TRUE(t.Host().MessageShown("Az SPSS adatfájl és syntax fájl sikeresen létrejött."));

    TestTable plain({{"a", {"1"}}, {"b", {"x"}, "", "none", "", "string=1;"}});
    for (int row : {1, 2}) plain.Vars().SetCell(table::VarLongName, row, "");
    const std::string noGroups = SyntaxOf(plain);
    EXPECT_NE(noGroups.find("VARIABLE LABELS\r\n.\r\nVALUE LABELS\r\n.\r\nFREQUENCIES /VARIABLES=A.\r\n"),
              std::string::npos)
        << noGroups;
    EXPECT_EQ(noGroups.find("MISSING VALUES"), std::string::npos);
}

TEST(SpssExport, ALongRecordIsWarnedOfAndTheExportGoesOn) {
    for (int length : {516, 517}) {
        TestTable t({{"a", {std::string(static_cast<std::size_t>(length) - 1, 'x')}, "", "none", "", "string=600;"},
                     {"b", {"1"}}});
        SyntaxOf(t);
        EXPECT_EQ(t.Host().MessageShown("The length of one data record exceeds 516 characters. Running SPSS syntax "
                                        "may be problematic."),
                  length == 517);
        EXPECT_TRUE(t.Host().MessageShown("SPSS data and syntax files have been succesfully created."));
    }
}

TEST(SpssExport, AFailedWriteSaysSoAndLeavesBothFilesAsTheyWere) {
    TestTable t(SurveyVariables());
    const std::filesystem::path folder = t.f.Path("kept");
    test::ProgramFixture::WriteFile(folder / "out.dat", "old data");
    test::ProgramFixture::WriteFile(folder / "out.sps", "old syntax");
    const struct {
        std::filesystem::path Data;
        std::filesystem::path Syntax;
    } cases[] = {
        {t.f.Path("absent/out.dat"), folder / "out.sps"},
        {folder / "out.dat", t.f.Path("absent/out.sps")},
    };
    for (const auto& c : cases) {
        t.Host().ClearMessages();
        EXPECT_FALSE(ExportToSpss(t.Program(), c.Data, c.Syntax));
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_TRUE(t.Host().Messages()[0].Text.starts_with("The file could not be written:\n"));
        EXPECT_EQ(test::ProgramFixture::ReadFile(folder / "out.dat"), "old data");
        EXPECT_EQ(test::ProgramFixture::ReadFile(folder / "out.sps"), "old syntax");
    }
    EXPECT_FALSE(std::filesystem::exists(t.f.Path("absent")));

    // A folder the user may not write into, where permissions stop the user at all.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) != 0) {
        t.Host().ClearMessages();
        EXPECT_FALSE(ExportToSpss(t.Program(), folder / "out.dat", folder / "out.sps"));
        EXPECT_FALSE(t.Host().MessageShown("SPSS data and syntax files have been succesfully created."));
        EXPECT_EQ(test::ProgramFixture::ReadFile(folder / "out.dat"), "old data");
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// R reads the data file back at the columns of DATA LIST (tests/fixtures/spss-export/read_spss_export.R).
TEST(SpssExport, RReadsTheDataFileBackAsTheTable) {
    if (std::system("Rscript --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "R is not installed";
    for (char separator : {'.', ','}) {
        std::vector<TestVariable> variables = SurveyVariables();
        for (TestVariable& variable : variables) {
            for (std::string& cell : variable.Cells) std::replace(cell.begin(), cell.end(), ',', separator);
        }
        variables.push_back({"frac", {"0,0001", "-1234,5", "", "3"}});
        for (std::string& cell : variables.back().Cells) std::replace(cell.begin(), cell.end(), ',', separator);
        TestTable t(variables, true, separator);
        SyntaxOf(t);
        const std::string script = test::FixturePath("spss-export/read_spss_export.R").string();
        const std::string command = "Rscript '" + script + "' '" + t.f.Path("out.sps").string() + "' '" +
                                    t.f.Path("out.dat").string() + "' '" + t.f.Path("r.txt").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<std::string> expected;
        for (std::size_t row = 0; row < variables.front().Cells.size(); ++row) {
            std::string line;
            for (std::size_t j = 0; j < variables.size(); ++j) {
                std::string cell = variables[j].Cells[row];
                std::replace(cell.begin(), cell.end(), ',', '.');
                line += (j > 0 ? "\t" : "") + cell;
            }
            expected.push_back(line);
        }
        EXPECT_EQ(io::ReadTextFile(t.f.Path("r.txt")).value(), expected) << separator;
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
