/*
 * Tests the SPSS export in two layers. The first layer checks the helpers directly: turning short
 * names into export names, numbering names that clash, quoting texts, writing cells, and laying
 * them out in fixed-width fields. The second layer runs ExportToSpss on a TestTable and compares
 * the written syntax file, the data file and the host's messages. Field layout always takes two
 * passes over the cells. WidenField sees every cell, SettleWidth runs once, and then AppendField
 * writes each cell into the settled field. Each test that reads "out.dat" first calls SyntaxOf,
 * which runs the export and checks that it succeeds.
 */
#include <gtest/gtest.h>

#include "datamgmt/SpssExport.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "datamgmt/SpssSyntax.hpp"
#include "io/FileIo.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestTable;
using test::TestVariable;

// The cases trace each rule. Reserved words such as "AND" and "with" get a trailing "_". A name
// starting with a digit, "_", "#" or a sign turned into "_" gets a leading "V", so "°a" becomes
// "_A" and then "V_A", and "" becomes "V". The prefix can push a name past 8 characters, so
// "12345678" ends as "V1234567". Cutting can leave a final ".", as in "ABCDEFG.", which becomes
// "ABCDEFG_". Only ASCII letters are raised to upper case, so "név" gives "NéV".
TEST(SpssExport, NamesAreMadeOfWhatAVariableNameMayHold) {
    const struct {
        const char* Short;
        const char* Export;
    } cases[] = {
        {"AND", "AND_"},      {"with", "WITH_"},    {"1ST", "V1ST"},       {"x.y.", "X.Y_"},
        {"_a", "V_A"},        {"a-b c", "A_B_C"},   {"ab$#@.9", "AB$#@.9"}, {"12345678", "V1234567"},
        {"név", "NéV"},       {"ÁRVÍZŐ", "ÁRVíZö"}, {"tűrő", "TüRö"},       {"Őz", "ŐZ"},
        {"a°b", "A_B"},       {"°a", "V_A"},        {"", "V"},
        // Signs beyond ASCII are no letters; a name keeps 8 characters and ends in no ".".
        {"€a", "V_A"},        {"x×y€", "X_Y_"},     {"abcdefghij", "ABCDEFGH"}, {"abcdefg.h", "ABCDEFG_"},
        {"#tmp", "V#TMP"},    {"šárka", "šáRKA"},
    };
    // Streaming the short name marks which case failed.
    for (const auto& c : cases) EXPECT_EQ(SpssExportName(c.Short), c.Export) << c.Short;
}

// Names that coincide without regard to case get the first free number; 8 characters at most.
TEST(SpssExport, EveryNameIsMadeDistinct) {
    // ExportNames remembers every name it hands out, so the order of the cases matters. The second
    // "X_1" gets "X_10", which makes a later "X_10" become "X_100". "KÖR" clashes with the earlier
    // "KöR" and "ŠÁRKA" with "šárka", so the comparison ignores case beyond ASCII too.
    ExportNames names;
    const struct {
        const char* Name;
        const char* Unique;
    } cases[] = {
        {"X_1", "X_1"},          {"X_1", "X_10"},         {"X_10", "X_100"},   {"KöR", "KöR"},
        {"KÖR", "KÖR0"},         {"ABCDEFGH", "ABCDEFGH"}, {"ABCDEFGH", "ABCDE0"}, {"VAR12345", "VAR12345"},
        {"VAR12345", "VAR10"},   {"šárka", "šárka"},       {"ŠÁRKA", "ŠÁRKA0"},
    };
    // Each expected name is what one call returns after all the calls before it on the same
    // ExportNames.
    for (const auto& c : cases) EXPECT_EQ(names.UniqueExportName(c.Name), c.Unique) << c.Name;
    // A thousand variables of one name, as many names.
    for (int i = 0; i < 1200; ++i) names.UniqueExportName("ABCDEFGH");
    // Taken matches without regard to case, since the lower-case "abcde10" is found after
    // "ABCDE10" was given out.
    EXPECT_TRUE(names.Taken("abcde10"));
    EXPECT_TRUE(names.Taken("abcd1199"));
    // The earlier pair used the number 0 and the 1200 calls used 1 to 1200, so the next number is
    // 1201. The stem shrinks as the number grows (ABCDE10, ABCD1199) so the name stays at 8
    // characters.
    EXPECT_EQ(names.UniqueExportName("ABCDEFGH"), "ABCD1201");
}

// SyntaxString wraps a text in single quotes, doubles each quote inside, and turns CR and LF each
// into a blank. A text that holds ". DELETE VARIABLES X." therefore stays one quoted string rather
// than a new command.
TEST(SpssExport, TextsStayInsideTheirQuotes) {
    EXPECT_EQ(SyntaxString("plain"), "'plain'");
    EXPECT_EQ(SyntaxString("It's'"), "'It''s'''");
    EXPECT_EQ(SyntaxString("a'.\r\nDELETE VARIABLES X.\r\n'"), "'a''.  DELETE VARIABLES X.  '''");
}

// The fields of one variable from its cells, and each cell as written.
// Numbers are written as plain decimals with at most 16 decimals and 16 integer digits, others
// in "E" notation; each reads back as the same double.
TEST(SpssExport, NumbersAreWrittenInFormsAnFFieldReadsExactly) {
    const struct {
        const char* Cell;
        char Separator;
        const char* Text;
    } cases[] = {
        {"12,5", ',', "12,5"},
        {"1e-07", '.', "0.0000001"},
        {"1E3", '.', "1000"},
        {"0.30000000000000004", '.', "3.0000000000000004E-01"},
        {"0,30000000000000004", ',', "3,0000000000000004E-01"},
        {"1e-20", '.', "1.0E-20"},
        {"-1.7976931348623157e+308", '.', "-1.7976931348623157E+308"},
        {"12345678901234567890", '.', "1.2345678901234567E+19"},
        {"9999999999999998", '.', "9999999999999998"},
        {"0.1234567890123456", '.', "0.1234567890123456"},
        {"-0", '.', "0"},
        {"abc", '.', ""},
        {"", '.', ""},
    };
    // "1e-07" fits in 16 decimals and is written "0.0000001". "1e-20" would need more, and
    // 0.30000000000000004 needs 17 decimals, so both switch to E form. "12345678901234567890" has
    // 20 integer digits and also goes to E form. The separator stands for the point in both forms.
    // "-0" is written "0", and text that is no number gives an empty cell.
    for (const auto& c : cases) EXPECT_EQ(SpssCellText(true, c.Cell, c.Separator), c.Text) << c.Cell;
    // In text cells CR, LF and TAB each become one blank, so "\r\n" leaves two blanks.
    EXPECT_EQ(SpssCellText(false, "a\r\nb\tc\nd", '.'), "a  b c d");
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
        {true, '.', {"1e-20", "2.5", "3"}, 7, 1, {"1.0E-20", "2.5    ", "3.     "}},
        {true, '.', {"0.30000000000000004", "-1e300"}, 22, 0, {"3.0000000000000004E-01", "             -1.0E+300"}},
        {false, '.', {"Győr", "a", ""}, 5, 0, {"Győr", "a    ", "     "}},
        {false, '.', {"", ""}, 1, 0, {" ", " "}},
    };
    // Width and Decimals come from all cells of the field, and every written cell then has exactly
    // Width characters with the separator in one column. "7" is written "7." followed by blanks,
    // and an empty cell is all blanks. E-form texts such as "1.0E-20" count toward the width but
    // not toward Decimals. When every cell is in E form, Decimals stays 0 and the texts are
    // right-aligned. Text width counts bytes, so "Győr" (5 bytes) fills a width of 5 while "a"
    // gets four blanks. A column of only empty texts still takes one blank.
    for (const auto& c : cases) {
        SpssField field;
        field.Numeric = c.Numeric;
        for (const std::string& cell : c.Cells) WidenField(field, SpssCellText(c.Numeric, cell, c.Separator), c.Separator);
        SettleWidth(field);
        EXPECT_EQ(field.Width, c.Width) << c.Cells[0];
        EXPECT_EQ(field.Decimals, c.Decimals) << c.Cells[0];
        for (std::size_t i = 0; i < c.Cells.size(); ++i) {
            std::string line;
            AppendField(line, field, SpssCellText(c.Numeric, c.Cells[i], c.Separator), c.Separator);
            EXPECT_EQ(line, c.Written[i]) << c.Cells[i];
        }
    }
}

// Each variable exercises one part of the expected syntax. "8/9" becomes MISSING VALUES (8 9),
// "90_99" becomes (90 thru 99), and the labelled "intervals" variable becomes a RECODE into a new
// variable with VALUE LABELS. "x.y." is the only text field.
std::vector<TestVariable> SurveyVariables() {
    std::vector<TestVariable> variables{
        {"AND", {"1", "2", "8", ""}, "", "none", "8/9"},
        {"1ST", {"1", "2", "95", "1"}, "1=one;/2=it's two;/", "codes", "90_99"},
        {"x.y.", {"Anna", "O'Brien", "", "Zoë"}, "", "none", "", "string=7;"},
        {"income", {"12,5", "-3", "25", ""}, "0_10=low;/10_20=mid;/20_30=high;/", "intervals", "-9_-8/99"},
    };
    return variables;
}

// Both files are named after `name` in the fixture's folder. Only the syntax text is returned, and
// callers read name + ".dat" themselves.
std::string SyntaxOf(TestTable& t, const std::string& name = "out") {
    const std::filesystem::path dat = t.f.Path(name + ".dat");
    EXPECT_TRUE(ExportToSpss(t.Program(), dat, t.f.Path(name + ".sps")));
    return test::ProgramFixture::ReadFile(t.f.Path(name + ".sps"));
}

TEST(SpssExport, TheSyntaxDeclaresTheTableInTheDocumentedForms) {
    TestTable t(SurveyVariables(), true, ',');
    // Only rows 1 and 4 get long names, so VARIABLE LABELS lists just AND_ and INCOME. The CR LF
    // and quotes of row 1 end up as blanks and doubled quotes.
    t.Vars().SetCell(table::VarLongName, 1, "It's a\r\nlabel'. DELETE VARIABLES ALL.");
    t.Vars().SetCell(table::VarLongName, 4, "Jövedelem ő");
    const std::string syntax = SyntaxOf(t);
    const std::string path = t.f.Path("out.dat").string();
    const std::string expected =
        "\xEF\xBB\xBFSET DECIMAL=COMMA.\r\n"
        "DATA LIST FILE '" + path + "' ENCODING='UTF8'/ AND_\r\n"
        "       1 (F,0) V1ST\r\n"
        "      2-3 (F,0) X.Y_\r\n"
        "      4-10 (A) INCOME\r\n"
        "     11-15 (F,1).\r\n"
        "VARIABLE LABELS AND_       'It''s a  label''. DELETE VARIABLES ALL.'\r\n"
        "  /INCOME     'Jövedelem ő'.\r\n"
        "MISSING VALUES AND_ (8 9)\r\n"
        "  /V1ST (90 thru 99)\r\n"
        "  /INCOME (-9 thru -8 99).\r\n"
        "RECODE INCOME\r\n"
        "      (0 thru 10 =1)\r\n"
        "      (10 thru 20 =2)\r\n"
        "      (20 thru 30 =3)\r\n"
        "      INTO   Var00001.\r\n"
        "EXECUTE.\r\n"
        "VALUE LABELS V1ST    \r\n"
        "                        1    'one'\r\n"
        "                        2    'it''s two'\r\n"
        "  /Var00001\r\n"
        "                        1    'low'\r\n"
        "                        2    'mid'\r\n"
        "                        3    'high'.\r\n"
        "VARIABLE LABELS Var00001   'Coded INCOME: Created from intervals of variable INCOME'.\r\n"
        "FREQUENCIES /VARIABLES=INCOME.\r\n";
    EXPECT_EQ(syntax, expected);
    // In the third record, "895" is AND's 8 followed by V1ST's 95. The fourth record starts with a
    // blank for the empty AND cell and then " 1" for V1ST.
    EXPECT_EQ(test::ProgramFixture::ReadFile(t.f.Path("out.dat")),
              "1 1Anna    12,5\r\n"
              "2 2O'Brien-3,  \r\n"
              "895       25,  \r\n"
              "  1Zoë        \r\n");
    EXPECT_TRUE(t.Host().MessageShown("SPSS data and syntax files have been succesfully created."));
}

// The tables built with false give Hungarian labels and messages. With Var0 to Var10 present, the
// two recodes come out as Var00011 and Var00012.
TEST(SpssExport, RecodedVariablesTakeFreeSerialsAndHungarianLabels) {
    std::vector<TestVariable> variables{{"Var", {"5"}, "0_10=a;/", "intervals"}};
    for (int k = 0; k <= 10; ++k) variables.push_back({"Var" + std::to_string(k), {"1"}});
    variables.push_back({"évek", {"15"}, "0_10=a;/10_20=b;/", "intervals"});
    TestTable t(variables, false);
    const std::string syntax = SyntaxOf(t);
    EXPECT_NE(syntax.find("      INTO   Var00011.\r\nEXECUTE.\r\nRECODE éVEK\r\n"), std::string::npos) << syntax;
    EXPECT_NE(syntax.find("      INTO   Var00012.\r\n"), std::string::npos);
    EXPECT_NE(syntax.find("  /Var00012   'Kódolt éVEK: Készült az éVEK változó övezetei alapján'.\r\n"),
              std::string::npos);
    EXPECT_NE(syntax.find("FREQUENCIES /VARIABLES=VAR.\r\n"), std::string::npos);
    EXPECT_TRUE(t.Host().MessageShown("Az SPSS adatfájl és syntax fájl sikeresen létrejött."));

    // Clearing both long names and giving no missing values or labels leaves no entries for those
    // commands. DATA LIST is then followed directly by FREQUENCIES.
    TestTable plain({{"a", {"1"}}, {"b", {"x"}, "", "none", "", "string=1;"}});
    for (int row : {1, 2}) plain.Vars().SetCell(table::VarLongName, row, "");
    // Commands without entries are left out.
    const std::string noGroups = SyntaxOf(plain);
    EXPECT_NE(noGroups.find("2 (A).\r\nFREQUENCIES /VARIABLES=A.\r\n"), std::string::npos) << noGroups;
    for (const char* command : {"MISSING VALUES", "VARIABLE LABELS", "VALUE LABELS"}) {
        EXPECT_EQ(noGroups.find(command), std::string::npos) << command;
    }
}

TEST(SpssExport, ALongRecordIsWarnedOfAndTheExportGoesOn) {
    // Variable a holds length − 1 characters and b adds one more, so a record is exactly `length`
    // characters. Only 517 goes past 516 and is warned of, yet both runs still report success.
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

// Each case puts one of the two files in a folder that does not exist. The export must fail with a
// single message and leave the other, existing file untouched.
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
        if (t.Host().Messages().size() != 1u) {
            ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                          << ::testing::PrintToString(t.Host().Messages().size());
            continue;
        }
        EXPECT_TRUE(t.Host().Messages()[0].Text.starts_with("The file could not be written:\n"));
        EXPECT_EQ(test::ProgramFixture::ReadFile(folder / "out.dat"), "old data");
        EXPECT_EQ(test::ProgramFixture::ReadFile(folder / "out.sps"), "old syntax");
    }
    // A failed export also creates no folders.
    EXPECT_FALSE(std::filesystem::exists(t.f.Path("absent")));

    // A folder the user may not write into, where permissions stop the user at all.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The access check skips this part where the process can write despite the permission bits.
    if (::access(folder.c_str(), W_OK) != 0) {
        t.Host().ClearMessages();
        EXPECT_FALSE(ExportToSpss(t.Program(), folder / "out.dat", folder / "out.sps"));
        EXPECT_FALSE(t.Host().MessageShown("SPSS data and syntax files have been succesfully created."));
        EXPECT_EQ(test::ProgramFixture::ReadFile(folder / "out.dat"), "old data");
    }
    // Write permission is restored so the fixture can remove the folder afterwards.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// One record per case: line breaks and TABs of texts are blanks.
TEST(SpssExport, EachCaseIsOneRecordAndNamesAreDistinct) {
    // "x_1" clashes with "x-1" (both X_1) and becomes X_10, and "kö" clashes with "kő" and becomes
    // Kö0. The declared string=3 does not limit the field: "c\r\nd" becomes the 4 characters "c
    // d", so that field is 4 wide. The all-empty "kö" still adds one blank to every record.
    TestTable t({{"x-1", {"1", "2", "3"}},
                 {"x_1", {"a\nb", "c\r\nd", "e\tf"}, "", "none", "", "string=3;"},
                 {"kő", {"1e-07", "", "0.30000000000000004"}},
                 {"kö", {"", "", ""}}});
    SyntaxOf(t);
    EXPECT_EQ(test::ProgramFixture::ReadFile(t.f.Path("out.dat")),
              "1a b 0.0000001              \r\n"
              "2c  d                       \r\n"
              "3e f 3.0000000000000004E-01 \r\n");
    EXPECT_TRUE(t.Host().MessageShown("SPSS data and syntax files have been succesfully created.\nThese variables have "
                                      "new names in the syntax, as their names would coincide: x_1 -> X_10, kö -> Kö0"));
}

// Cells the table holds as decimals (trailing zeros, "-0", either separator), as doubles and as
// texts, in more cases than one block of records: each record is what the cell texts give, in
// the order of the cases.
TEST(SpssExport, StoredNumbersAreWrittenAsTheirTextsInCaseOrder) {
    const std::vector<std::string> forms{"12.50", "-0", "-0.00", "0,25", "7", "0.1234567890123", "1e-05",
                                         "0.30000000000000004", "-2.5e+20", "", "100000", "0.000125", "-3,0"};
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        std::vector<std::string> numbers;
        std::vector<std::string> texts;
        // Every third number cell cycles through `forms` and the rest are integer texts. Every
        // fifth text cell holds a TAB, and 9000 cases give more than one block of records.
        for (std::size_t i = 0; i < 9000; ++i) {
            numbers.push_back(i % 3 == 0 ? forms[i / 3 % forms.size()] : std::to_string(i));
            texts.push_back(i % 5 == 0 ? "t\t" + std::to_string(i) : "x");
        }
        TestTable t({{"n", numbers}, {"s", texts, "", "none", "", "string=6;"}}, true, separator);
        SyntaxOf(t);
        SpssField number;
        number.Numeric = true;
        SpssField text;
        // The expected file is built with the same helpers cell by cell. The test thus checks that
        // the full export keeps case order and matches the helpers for both separators.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            WidenField(number, SpssCellText(true, numbers[i], separator), separator);
            WidenField(text, SpssCellText(false, texts[i], separator), separator);
        }
        SettleWidth(number);
        std::string expected;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            AppendField(expected, number, SpssCellText(true, numbers[i], separator), separator);
            AppendField(expected, text, SpssCellText(false, texts[i], separator), separator);
            expected += "\r\n";
        }
        EXPECT_EQ(test::ProgramFixture::ReadFile(t.f.Path("out.dat")), expected);
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
