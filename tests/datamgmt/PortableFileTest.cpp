#include <gtest/gtest.h>

#include "datamgmt/PortableFile.hpp"

#include <string>
#include <vector>

#include "datamgmt/PorText.hpp"
#include "io/FileIo.hpp"
#include "support/TestSupport.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {
namespace {

using namespace test::por;

PorImport Parse(std::string_view bytes, char decimalSep = '.') { return ParsePorFile(bytes, {decimalSep, true}); }

PorImport ParseOk(std::string_view bytes, char decimalSep = '.') {
    PorImport imported = Parse(bytes, decimalSep);
    EXPECT_EQ(imported.FailedStep, PorRead);
    return imported;
}

std::string Fixture(const std::string& name) { return io::ReadFileBytes(test::FixturePath("por/" + name)).value(); }

std::vector<std::string> Column(const PorImport& imported, std::size_t col) {
    std::vector<std::string> cells;
    for (std::size_t row = 1; row < imported.Model.Data.RowCount(); ++row) {
        cells.emplace_back(imported.Model.Data.Get(col, row));
    }
    return cells;
}

std::string Definition(const PorImport& imported, int column, std::size_t variable) {
    return std::string(imported.Model.Vars.Get(static_cast<std::size_t>(column), variable));
}

using Cells = std::vector<std::string>;

// The fixtures hold one table in three layouts (tests/fixtures/por/make_survey_por.R writes
// them). The numbers and dates are those of R's reader:
//   d <- haven::read_por("survey.por", user_na = TRUE)
//   sprintf("%.15g", as.numeric(d$INCOME)); sprintf("%.15g", as.numeric(d$ESTIM))
//   format(d$DOB); format(d$STAMP); format(d$CLOCK)
// and its missing values and labels: attributes(d$Q1) gives na_values 1 9 and labels one,
// two/x;y; d$RATING na_range 90 99; d$SCORE na_range 90 99 with na_values 0; d$DEBT na_range
// -Inf 0; d$BONUS na_range 5 Inf; attributes(d$CITY) labels Budapest = "BP".
TEST(PortableFile, TheSurveyReadsTheSameFromEveryLayout) {
    for (const char* name : {"survey.por", "survey-other-writer.por", "survey-trimmed-lf.por"}) {
        SCOPED_TRACE(name);
        PorImport imported = ParseOk(Fixture(name));
        ASSERT_EQ(imported.Model.Data.ColCount(), 14u);
        ASSERT_EQ(imported.Model.Data.RowCount(), 6u);
        EXPECT_EQ(imported.FileCases, 5);
        EXPECT_FALSE(imported.CutCase);

        const std::vector<std::string> names{"Income", "AGE",  "Q1",   "Rating", "SCORE", "DEBT", "BONUS",
                                             "ESTIM",  "NAME", "DOB",  "STAMP",  "CLOCK", "CITY"};
        for (std::size_t j = 1; j <= names.size(); ++j) {
            EXPECT_EQ(imported.Model.Data.Get(j, 0), names[j - 1]);
            EXPECT_EQ(Definition(imported, table::VarShortName, j), names[j - 1]);
            EXPECT_EQ(Definition(imported, table::VarNumber, j), std::to_string(j));
            EXPECT_EQ(Definition(imported, table::VarType, j), j <= 8 ? "num=0_0;" : "string=0;");
            EXPECT_EQ(imported.TypeMarks[j], j <= 8 ? 1 : 2);
            EXPECT_EQ(Definition(imported, table::VarGroupKind, j), j == 3 ? "codes" : "none");
        }
        EXPECT_EQ(Definition(imported, table::VarLongName, 1), "Jövedelem havonta (ő)");
        EXPECT_EQ(Definition(imported, table::VarLongName, 2), "Age in years");
        EXPECT_EQ(Definition(imported, table::VarLongName, 8), "");
        EXPECT_EQ(Definition(imported, table::VarLabels, 3), "1=one;/2=two,x,y;/");
        EXPECT_EQ(Definition(imported, table::VarLabels, 13), "") << "labels of a string variable";
        const std::vector<std::string> missing{"", "", "1/9", "90_99", "90_99/0", "LO_0", "5_HI", ""};
        for (std::size_t j = 1; j <= 13; ++j) {
            EXPECT_EQ(Definition(imported, table::VarMissing, j), j <= 8 ? missing[j - 1] : "") << j;
        }

        EXPECT_EQ(Column(imported, 1), (Cells{"1200.5", "0.25", "", "-3.75", "0.00333333333333333"}));
        EXPECT_EQ(Column(imported, 2), (Cells{"34", "41", "", "99", "7"}));
        EXPECT_EQ(Column(imported, 3), (Cells{"1", "2", "9", "2", "3"}));
        EXPECT_EQ(Column(imported, 6), (Cells{"-50", "10", "0", "-7", "-1"}));
        EXPECT_EQ(Column(imported, 8),
                  (Cells{"10.1666666666667", "1350", "0.0166666666666667", "-0.0833333333333333", "0.1"}));
        EXPECT_EQ(Column(imported, 9), (Cells{"Anna", "Béla", "", "O'Brien x", "Zoë"}));
        EXPECT_EQ(Column(imported, 10), (Cells{"2024-01-15", "1999-12-31", "", "1582-10-15", "2024-02-29"}));
        EXPECT_EQ(Column(imported, 11), (Cells{"2024-01-15 08:30:00", "2000-02-29 23:59:59", "",
                                               "2038-01-19 03:14:07", "1970-01-01 00:00:00"}));
        EXPECT_EQ(Column(imported, 12), (Cells{"08:30:00", "12:00:00", "", "00:00:01", "47:59:59"}));
        EXPECT_EQ(Column(imported, 13), (Cells{"BP", "DB", "", "BP", "BP"}));
        EXPECT_EQ(Column(imported, 0), (Cells{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(imported.LabelLosses.StringVariables, std::vector<std::string>{"CITY"});
        EXPECT_TRUE(imported.LabelLosses.CutLabels.empty());
    }
}

// Files written by readstat from a system file of haven::write_sav, and two copies edited by hand
// (tests/fixtures/por/make_readstat_por.sh makes them). Expected cells are R's reading:
//   d <- haven::read_por("readstat-dates.por", user_na = TRUE)
//   sprintf("%.15g", vctrs::vec_data(d$INCOME)); format(d$DOB); format(d$STAMP); d$NAME
// with attributes(d$Q1): na_values 1 9, labels one, two/x;y; d$DEBT na_range -Inf 0; d$BONUS
// na_range 5 Inf.
TEST(PortableFile, FilesOfAnotherWriterReadAsRReadsThem) {
    const struct {
        const char* File;
        const char* IncomeLabel;
        Cells Names;
        Cells Dates;
    } cases[] = {
        {"readstat-survey.por", "Jovedelem havonta", {"Anna", "Bela", "", "O'Brien x", "Zoe"},
         {"13924656000", "13165977600", "", "86400", "13928544000"}},
        {"readstat-other-writer.por", "Jovedelem havonta", {"Anna", "Bela", "", "O'Brien x", "Zoe"},
         {"13924656000", "13165977600", "", "86400", "13928544000"}},
        {"readstat-dates.por", "Jövedelem havonta (ő)", {"Anna", "Béla", "", "O'Brien x", "Zoe"},
         {"2024-01-15", "1999-12-31", "", "1582-10-15", "2024-02-29"}},
        // The same with the format types of recent SPSS versions, DOB as EDATE11 and STAMP as
        // DATETIME20 (attr(d$DOB, "format.spss") in R); the dates are R's format(d$DOB).
        {"recent-dates.por", "Jövedelem havonta (ő)", {"Anna", "Béla", "", "O'Brien x", "Zoe"},
         {"2024-01-15", "1999-12-31", "", "1582-10-15", "2024-02-29"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        PorImport imported = ParseOk(Fixture(c.File));
        if (imported.Model.Data.ColCount() != 12u) {
            ADD_FAILURE() << "expected imported.Model.Data.ColCount() == 12u, got "
                          << ::testing::PrintToString(imported.Model.Data.ColCount());
            continue;
        }
        const Cells names{"Income", "AGE", "Q1", "Rating", "SCORE", "DEBT", "BONUS", "NAME", "DOB", "STAMP", "CITY"};
        for (std::size_t j = 1; j <= names.size(); ++j) EXPECT_EQ(imported.Model.Data.Get(j, 0), names[j - 1]);
        EXPECT_EQ(Definition(imported, table::VarLongName, 1), c.IncomeLabel);
        EXPECT_EQ(Definition(imported, table::VarLongName, 3), "Question 1");
        EXPECT_EQ(Definition(imported, table::VarLabels, 3), "1=one;/2=two,x,y;/");
        EXPECT_EQ(Definition(imported, table::VarGroupKind, 3), "codes");
        const Cells missing{"", "", "1/9", "90_99", "90_99/0", "LO_0", "5_HI"};
        for (std::size_t j = 1; j <= missing.size(); ++j) EXPECT_EQ(Definition(imported, table::VarMissing, j), missing[j - 1]);
        EXPECT_EQ(Column(imported, 1), (Cells{"1200.5", "0.25", "", "-3.75", "0.00333333333333333"}));
        EXPECT_EQ(Column(imported, 6), (Cells{"-50", "10", "0", "-7", "-1"}));
        EXPECT_EQ(Column(imported, 8), c.Names);
        EXPECT_EQ(Column(imported, 9), c.Dates);
        EXPECT_EQ(Column(imported, 11), (Cells{"BP", "DB", "", "BP", "BP"}));
        EXPECT_EQ(imported.LabelLosses.StringVariables, Cells{"CITY"});
    }
    for (const char* file : {"readstat-dates.por", "recent-dates.por"}) {
        SCOPED_TRACE(file);
        PorImport dated = ParseOk(Fixture(file));
        // format(d$STAMP) in R.
        EXPECT_EQ(Column(dated, 10), (Cells{"2024-01-15 08:30:00", "2000-02-29 23:59:59", "", "2038-01-19 03:14:07",
                                            "1970-01-01 00:00:00"}));
        EXPECT_EQ(Definition(dated, table::VarType, 9), "string=0;");
    }
}

// Recent SPSS versions write the format types of dates and times raised by 82; a type the
// reader does not know shows the number. The seconds are those of
//   as.numeric(difftime(as.POSIXct("2018-05-06 10:20:30", tz = "UTC"),
//                       as.POSIXct("1582-10-14", tz = "UTC"), units = "secs"))  # 13744981230
TEST(PortableFile, DateFormatsOfRecentVersionsShowTheirDatesAndUnknownFormatsTheNumber) {
    const struct {
        int Type;
        const char* Cell;
    } cases[] = {
        {20 + 82, "2018-05-06"},           // DATE
        {38 + 82, "2018-05-06"},           // EDATE, "40" in base 30
        {22 + 82, "2018-05-06 10:20:30"},  // DATETIME
        {5 + 82, "13744981230"},           // F
        {99 + 82, "13744981230"},          // no format the reader knows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        PorImport imported = ParseOk(File(1, Variable("D", 0, c.Type), Int(13744981230)));
        EXPECT_EQ(Column(imported, 1), Cells{c.Cell});
    }
}

TEST(PortableFile, NumbersAndLabelCodesTakeTheDecimalSeparatorInForce) {
    PorImport imported = ParseOk(Fixture("survey.por"), ',');
    EXPECT_EQ(Column(imported, 1), (Cells{"1200,5", "0,25", "", "-3,75", "0,00333333333333333"}));
    const std::string records = Variable("X", 0, 5, 1) + "D" + Int(1) + Str("X") + Int(1) + Num(".F") + Str("half");
    imported = ParseOk(File(1, records, Num("1.F")), ',');
    EXPECT_EQ(Definition(imported, table::VarLabels, 1), "0,5=half;/");
    EXPECT_EQ(Column(imported, 1), Cells{"1,5"});
}

// Expected values: sprintf("%.15g", x) in R for x = 10 + 5/30, (1 + 15/30) * 30^2, 15/900,
// 3/900, -(2 + 15/30)/30, 0.1 - 30^-12, 30^29, 1/3.
TEST(PortableFile, NumberFieldsReadInBase30WithFractionsAndExponents) {
    const struct {
        const char* Field;
        std::optional<std::string> Text;
    } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"A", "10"},
        {"-TT", "-899"},
        {"A.5", "10.1666666666667"},
        {".F", "0.5"},
        {".A", "0.333333333333333"},
        {"1.F+2", "1350"},
        {"F-2", "0.0166666666666667"},
        {"3-2", "0.00333333333333333"},
        {"-2.F-1", "-0.0833333333333333"},
        {".2TTTTTTTTTTT", "0.1"},
        {"1+T", "6.8630377364883e+42"},
        {"000000000000000000000001", "1"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1+", std::nullopt},
        {"U", std::nullopt},
        {"a", std::nullopt},
        {"1 2", std::nullopt},
        // Beyond the largest double: "highest" and "lowest".
        {"1+TTTTTTTTTT", "1.7976931348623157e+308"},
        {"-A9E17IR6IG+6J", "-1.7976931348623157e+308"},
        {"A9E17IR6IG+6I", "5.99231044954106e+306"},
    };
    for (const auto& c : cases) EXPECT_EQ(PorNumberText(c.Field, '.'), c.Text) << c.Field;
    EXPECT_EQ(PorNumberText("1-TTTTTTTTTT", '.'), "0") << "far below the smallest double";
}

TEST(PortableFile, ASystemMissingMarkAcrossALineEndAndFieldsAcrossLinesRead) {
    // The "*" of the second case's first value stands in the last column of a line, its "." in
    // the first column of the next.
    const std::string head = Header() + "4" + Int(2) + Variable("A") + Variable("B", 3, 1) + "F";
    const std::size_t zeros = (80 * 100 + 72 - head.size()) % 80 + 1;
    const std::string first = head + Num(std::string(zeros, '0')) + Str("abc");
    ASSERT_EQ(first.size() % 80, 79u);
    PorImport imported =
        ParseOk(Lines(first + std::string(Missing) + Str("x y") + Num("A.5") + Str("z")));
    EXPECT_EQ(Column(imported, 1), (Cells{"0", "", "10.1666666666667"}));
    EXPECT_EQ(Column(imported, 2), (Cells{"abc", "x y", "z"}));
}

TEST(PortableFile, TextInUtf8AndEmptyStringsAndStringMissingMarksRead) {
    const std::string records = Variable("NÉV", 12, 1, 0, "8" + Str("x") + "C" + Str("Név ő")) + Variable("N");
    std::string data = Str("Győr") + Num("1") + Str("") + std::string(Missing) + std::string(Missing) + Num("2");
    // A character split by a line end is still one character.
    const std::string head = Header() + "4" + Int(2) + records + "F";
    data.insert(0, (80 * 100 + 79 - head.size() - 4) % 80, ' ');
    ASSERT_EQ((head.size() + data.find("ő")) % 80, 79u);
    PorImport imported = ParseOk(Lines(head + data));
    EXPECT_EQ(imported.Model.Data.Get(1, 0), "NÉV");
    EXPECT_EQ(Definition(imported, table::VarLongName, 1), "Név ő");
    EXPECT_EQ(Column(imported, 1), (Cells{"Győr", "", ""}));
    EXPECT_EQ(Column(imported, 2), (Cells{"1", "", "2"}));
}

// PSPP's export cuts texts at 255 bytes, here inside the "ő" of the third city
// (tests/fixtures/pspp/write_import_fixtures.sps writes the file). The file stays UTF-8 and the
// cut letter becomes the replacement character. No reader of R keeps these texts (haven refuses
// PSPP's portable files; foreign and PSPP drop the letters outside the file's character table),
// so the expected texts are those the syntax gave PSPP.
TEST(PortableFile, ATextCutInsideALetterLeavesTheFileUtf8) {
    PorImport imported = ParseOk(Fixture("cut-letter.por"));
    EXPECT_EQ(Column(imported, 2), (Cells{"Város", "Győr", std::string(254, 'a') + "\uFFFD"}));
    EXPECT_EQ(Definition(imported, table::VarLongName, 2), "Város, ahol él");
    EXPECT_EQ(Definition(imported, table::VarLabels, 1), "1=első;/2=második;/");

    // A text that is no UTF-8 before its end makes the whole file Windows-1250.
    const std::string records = Variable("A", 8, 1) + Variable("B", 8, 1);
    imported = ParseOk(File(2, records, Str("Győr") + Str("B\xE9la") + Str("x\xC5") + Str("y")));
    EXPECT_EQ(Column(imported, 1), (Cells{"GyĹ‘r", "xĹ"}));
    EXPECT_EQ(Column(imported, 2), (Cells{"Béla", "y"}));
    // Cut letters of every length, at the end of a text of the 255 bytes the export keeps.
    const auto cut = [](char filler, std::string_view part) {
        return std::string(255 - part.size(), filler) + std::string(part);
    };
    const std::string cutLetters = Str(cut('a', "\xC5")) + Str(cut('b', "\xE2\x82")) + Str(cut('c', "\xF0\x9F\x98"));
    imported = ParseOk(File(2, records, cutLetters + Str("ő")));
    EXPECT_EQ(Column(imported, 1), (Cells{std::string(254, 'a') + "\uFFFD", std::string(252, 'c') + "\uFFFD"}));
    EXPECT_EQ(Column(imported, 2), (Cells{std::string(253, 'b') + "\uFFFD", "ő"}));
}

// A Windows-1250 text may end in a byte that starts a UTF-8 letter ("ó" is F3, "é" E9, "Ó" D3):
// only a text of the 255 bytes the export keeps can hold a letter cut short, so any other length
// makes the file Windows-1250. PSPP wrote cp1250-ends.por from the words below
// (tests/fixtures/pspp/write_import_fixtures.sps), each padded with blanks to the width of 8.
TEST(PortableFile, AWindows1250TextEndingInALetterIsNoCutLetter) {
    PorImport imported = ParseOk(Fixture("cp1250-ends.por"));
    EXPECT_EQ(Column(imported, 2), (Cells{"autó", "lé", "Ó", "hat"}));

    const std::string a254(254, 'a');
    const struct {
        const char* What;
        std::string Text;
        std::string Cell;
    } cases[] = {
        {"a word", "aut\xF3", "autó"},
        {"a word padded", "aut\xF3    ", "autó"},
        {"a byte short of the cut", std::string(253, 'a') + "\xF3", std::string(253, 'a') + "ó"},
        {"the cut", a254 + "\xC5", a254 + "\uFFFD"},
        {"a blank beyond the cut", a254 + "\xC5 ", a254 + "Ĺ"},
    };
    for (const auto& c : cases) {
        imported = ParseOk(File(1, Variable("A", 255, 1), Str(c.Text)));
        EXPECT_EQ(Column(imported, 1), Cells{c.Cell}) << c.What;
    }
}

TEST(PortableFile, ARangeAndCodesCombineAsTheTableKeepsThem) {
    const struct {
        const char* Records;
        const char* Values;
        const char* Missing;
    } cases[] = {
        {"8A/8B/8C/8D/", "1/", "10/11/12"},  // a fourth code is not kept
        {"B1/3/8A/8B/", "1/", "1_3/10"},     // a range keeps one code
        {"8A/B3/1/", "1/", "1_3/10"},        // whatever the order; the limits in order
        {"9-1/", "-5/*./4/", "LO_-1"},      // LO THRU -1, whatever the values
        {"94/", "5/6/", "LO_4"},             // LO THRU 4 with nothing below it
        {"A4/8T/", "1/", "4_HI/29"},         // 4 THRU HI, and a code
        {"A4/", "1/A/5/", "4_HI"},           // 4 THRU HI above the largest value
        // A limit beyond the largest double is an open end: as PSPP writes x THRU HI.
        {"AA9E17IR6IG+6J/", "1/", "HI_HI"},
        {"B5/A9E17IR6IG+6J/", "1/", "5_HI"},
        {"B-A9E17IR6IG+6J/5/", "1/", "LO_5"},
        {"8*.", "1/", ""},                   // a system-missing code is none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records);
        PorImport imported = ParseOk(File(1, Variable("X", 0, 5, 0, c.Records), c.Values));
        EXPECT_EQ(Definition(imported, table::VarMissing, 1), c.Missing) << c.Records;
    }
}

TEST(PortableFile, LabelsAreCutAtTheirLimitsAndTheVariablesNamed) {
    const std::string longLabel(120, 'x');
    std::string pairs;
    for (int code = 1; code <= 251; ++code) pairs += Int(code) + Str(code == 1 ? longLabel : "c");
    const std::string records = Variable("MANY") + Variable("ALSO") + Variable("TEXT", 2, 1) + "D" + Int(2) +
                                Str("MANY") + Str("ALSO") + Int(251) + pairs + "D" + Int(1) + Str("TEXT") +
                                Int(1) + Str("ab") + Str("label");
    PorImport imported = ParseOk(File(3, records, Num("1") + Num("2") + Str("ab")));
    const std::string labels = Definition(imported, table::VarLabels, 1);
    EXPECT_TRUE(labels.starts_with("1=" + std::string(PorLabelLength, 'x') + ";/2=c;/"));
    EXPECT_TRUE(labels.ends_with("250=c;/"));
    EXPECT_EQ(Definition(imported, table::VarLabels, 2), labels);
    EXPECT_EQ(imported.LabelLosses.CutLabels, (std::vector<std::string>{"MANY", "ALSO"}));
    EXPECT_EQ(imported.LabelLosses.BeyondLimit, (std::vector<std::string>{"MANY", "ALSO"}));
    EXPECT_EQ(imported.LabelLosses.StringVariables, std::vector<std::string>{"TEXT"});
}

TEST(PortableFile, LabelRecordsOfOneVariableAddUpAndDocumentsArePassedOver) {
    const std::string records = Variable("X") + "D" + Int(1) + Str("X") + Int(1) + Num("1") + Str("a") + "E" +
                                Int(2) + Str("first line") + Str("") + "D" + Int(1) + Str("X") + Int(1) +
                                Num("2") + Str("") + "6" + Str("X");
    EXPECT_EQ(Parse(File(1, records, Num("1"))).FailedStep, PorLabelRecords) << "no weight record after the labels";
    PorImport imported = ParseOk(File(1, records.substr(0, records.size() - 4), Num("1")));
    EXPECT_EQ(Definition(imported, table::VarLabels, 1), "1=a;/2=;/");
}

TEST(PortableFile, AFileOverTheVariableLimitLoadsTheFirstThousand) {
    std::string records;
    std::string values;
    for (int j = 1; j <= 1200; ++j) {
        records += Variable("V" + std::to_string(j), j % 2 == 0 ? 3 : 0, j % 2 == 0 ? 1 : 5);
        values += j % 2 == 0 ? Str("abc") : Int(j);
    }
    records += "D" + Int(1) + Str("V1199") + Int(1) + Num("1") + Str("beyond the limit");
    PorImport imported = ParseOk(File(1200, records, values + values));
    EXPECT_EQ(imported.FileVariables, 1200);
    EXPECT_EQ(imported.Model.Data.ColCount(), 1001u);
    EXPECT_EQ(imported.Model.Vars.RowCount(), 1001u);
    EXPECT_EQ(imported.Model.Data.RowCount(), 3u) << "the values of variables 1001-1200 are read and dropped";
    EXPECT_EQ(imported.Model.Data.Get(999, 2), "999");
    EXPECT_EQ(imported.Model.Data.Get(1000, 2), "abc");
    EXPECT_FALSE(imported.LabelLosses.AnyNumeric());
    EXPECT_TRUE(imported.LabelLosses.StringVariables.empty());
}

TEST(PortableFile, ACaseCutInTheMiddleKeepsTheCompleteCases) {
    const std::string records = Variable("A") + Variable("B") + Variable("C", 4, 1);
    PorImport imported = ParseOk(File(3, records, Num("1") + Num("2") + Str("x") + Num("3") + Num("4")));
    EXPECT_EQ(Column(imported, 1), Cells{"1"});
    EXPECT_EQ(imported.FileCases, 1);
    EXPECT_EQ(imported.CutCase, std::make_pair(std::int64_t{1}, 3));

    imported = ParseOk(File(3, records, Num("1") + Num("2") + Str("x") + Num("3") + Int(200) + "ab"));
    EXPECT_EQ(imported.CutCase, std::make_pair(std::int64_t{1}, 3)) << "a string runs past the end of the file";
    imported = ParseOk(File(3, records, Num("1") + Num("2") + Str("x") + "U/"));
    EXPECT_EQ(imported.CutCase, std::make_pair(std::int64_t{1}, 1)) << "a value that is no number";
    imported = ParseOk(File(3, records, ""));
    EXPECT_EQ(imported.Model.Data.RowCount(), 1u);
    EXPECT_FALSE(imported.CutCase);
}

TEST(PortableFile, ManyCasesAllLoadUpToTheCaseLimit) {
    auto manyCases = [](std::int64_t cases) {
        std::string data;
        data.reserve(static_cast<std::size_t>(cases) * 2);
        for (std::int64_t i = 0; i < cases; ++i) data += Int(i % 30);
        return File(1, Variable("N"), data);
    };
    std::vector<std::int64_t> reported;
    PorImport imported = ParsePorFile(manyCases(150'000), {}, [&](std::int64_t n) { reported.push_back(n); });
    EXPECT_EQ(imported.Model.Data.RowCount(), 150'001u);
    EXPECT_EQ(imported.Model.Data.Get(1, 150'000), "29");  // case 150000 holds 149999 % 30
    EXPECT_EQ(imported.Model.Data.Get(0, 150'000), "150000");
    EXPECT_EQ(reported.size(), 150u);

    imported = Parse(manyCases(table::MaxCases + 1));
    EXPECT_EQ(imported.FileCases, table::MaxCases + 1);
    EXPECT_EQ(imported.Model.Data.RowCount(), static_cast<std::size_t>(table::MaxCases) + 1);
}

TEST(PortableFile, DamagedFilesAreRefusedWithTheStepThatFailed) {
    const std::string good = File(1, Variable("X"), Num("1"));
    const std::string head = Header();
    const std::string afterCount = head + "4" + Int(1);
    const struct {
        const char* What;
        std::string Bytes;
        int Step;
    } cases[] = {
        {"an empty file", "", PorFirstLine},
        {"another first line", "ASCII SPSS DATA FILE\r\n" + good.substr(good.find('\n') + 1), PorFirstLine},
        {"binary garbage", std::string("\x00\xFF\x13" "ASCII SPSS PORT", 18), PorFirstLine},
        {"a truncated header", good.substr(0, 300), PorHeader},
        {"no tag", Lines(head.substr(0, 456) + "SPSSPART" + head.substr(464)), PorTag},
        {"the file ends after the tag", Lines(head.substr(0, 470)), PorIdentification},
        {"an unknown record", Lines(head + "X"), PorIdentification},
        {"no variable count", Lines(head + Variable("X") + "F1/"), PorVariableCount},
        {"a count that is no number", Lines(head + "4ZZ/" + Variable("X")), PorVariableCount},
        {"a negative count", Lines(head + "4" + Int(-1) + Variable("X")), PorVariableCount},
        {"a huge count", Lines(head + "4TTTTTTTTTTTTTTTTTTTT/" + Variable("X")), PorVariableCount},
        {"a count of 0", Lines(head + "4" + Int(0) + "F"), PorNoVariables},
        {"an unreadable precision", Lines(afterCount + "5.5/" + Variable("X")), PorHeaderRecords},
        {"no variable record", Lines(afterCount + "F1/"), PorHeaderRecords},
        {"fewer records than the count", File(2, Variable("X"), Num("1")), PorVariableRecord},
        {"a count far beyond the file", File(999'999'999, Variable("X"), Num("1")), PorVariableRecord},
        {"a name of nine characters", File(1, Variable("ABCDEFGHI"), Num("1")), PorVariableRecord},
        {"an empty name", File(1, Variable(""), Num("1")), PorVariableRecord},
        {"a label longer than the file", File(1, Variable("X", 0, 5, 0, "CTTT/ab"), ""), PorVariableRecord},
        {"a width beyond any string", File(1, "7TTTT/" + Str("X") + Int(1) + Int(1) + Int(0), ""), PorVariableRecord},
        {"labels of an unknown variable", File(1, Variable("X") + "D" + Int(1) + Str("Y") + Int(0), ""),
         PorLabelRecords},
        {"pairs beyond the file", File(1, Variable("X") + "D" + Int(1) + Str("X") + "TTTTTT/", ""),
         PorLabelRecords},
        {"documents beyond the file", File(1, Variable("X") + "E" + "TTTTTT/", ""), PorLabelRecords},
        {"no data record", Lines(afterCount + Variable("X")), PorLabelRecords},
    };
    for (const auto& c : cases) {
        PorImport imported = Parse(c.Bytes);
        EXPECT_EQ(imported.FailedStep, c.Step) << c.What;
        EXPECT_EQ(imported.Model.Data.ColCount(), 0u) << c.What;
    }
    EXPECT_EQ(Parse(good).FailedStep, PorRead);
}

}  // namespace
}  // namespace tesmora::datamgmt
