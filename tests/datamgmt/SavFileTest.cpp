// The table built from the files R writes for an SPSS system file; the R side is tested with the
// installed R in tests/r-integration/SavImportTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "datamgmt/SavDictionary.hpp"
#include "datamgmt/SavFile.hpp"
#include "io/FileIo.hpp"
#include "io/OrderedBlocks.hpp"
#include "support/TestSupport.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {
namespace {

// The records as savimport.R writes them for
//   haven::write_sav(data.frame(
//     sex = labelled_spss(c(1, 2, 8), labels = c(Male = 1, Female = 2), na_values = c(8, 9), label = "Sex"),
//     score = c(1.5, 7, NA), income = labelled_spss(c(10, 95, 99), na_range = c(90, 99)),
//     name = c("abcdefghijkl", "b", ""), longername = c(1, 2, 3), low = labelled_spss(c(1, -5, 3),
//     na_range = c(-Inf, 0)), city = labelled(c("a", "b", "a"), labels = c(Alpha = "a"))), "x.sav")
const std::string kFeatures =
    "1\tsex\tnumeric\t0\tSex\t2\t1\tMale\t2\tFemale\t2\t8\t9\t\t\n"
    "2\tscore\tnumeric\t0\t\t0\t0\t\t\n"
    "3\tincome\tnumeric\t0\t\t0\t0\t90\t99\n"
    "4\tname\tstring\t0\t\t0\t0\t\t\n"
    "5\tlongername\tnumeric\t0\tlong\\tlabel \\\\ here\t1\t1\tit's a very long; label/x\t0\t\t\n"
    "6\tlow\tnumeric\t0\t\t0\t0\t-Inf\t0\n"
    "7\tcity\tstring\t0\t\t1\ta\tAlpha\t0\t\t\n";
// The numbers file holds the numeric variables' doubles, one variable after the other (NA as
// R's NaN); the texts file the cells of name and city.
const std::vector<std::vector<double>> kNumbers{
    {1, 2, 8}, {1.5, 7, NAN}, {10, 95, 99}, {1, 2, 3}, {1, -5, 3}};
const std::string kTexts = "abcdefghijkl\ta\n b \tb\n\ta\n";

std::string NumbersFile(const std::vector<std::vector<double>>& columns) {
    std::string bytes;
    for (const std::vector<double>& column : columns) {
        for (const double value : column) bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
}

SavTable Build(const std::vector<SavVariable>& variables, std::int64_t cases, const std::string& numbers,
               std::string_view texts, const SavOptions& options) {
    const io::ByteSource source{std::string_view(numbers)};
    return BuildSavTable(variables, {.Cases = cases, .Numbers = source, .NumbersSize = numbers.size(), .Texts = texts},
                         options);
}

std::vector<std::string> Column(const table::TableModel& model, int col) {
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < model.Vars.RowCount(); ++row) {
        cells.push_back(std::string(model.Vars.Get(static_cast<std::size_t>(col), row)));
    }
    return cells;
}

TEST(SavFile, TheVariablesGetTheirNamesTypesLabelsAndMissingCodes) {
    const std::optional<std::vector<SavVariable>> variables = ParseSavFeatures(kFeatures, table::MaxVariables);
    ASSERT_TRUE(variables);
    ASSERT_EQ(variables->size(), 7U);
    EXPECT_EQ((*variables)[4].Label, "long\tlabel \\ here");

    for (const char separator : {',', '.'}) {
        const SavTable table = Build(*variables, 3, NumbersFile(kNumbers), kTexts, {separator, true});
        ASSERT_TRUE(table.Read);
        const table::TableModel& m = table.Model;
        const std::string point(1, separator);
        EXPECT_EQ(Column(m, table::VarShortName),
                  (std::vector<std::string>{"", "sex", "score", "income", "name", "V1001***", "low", "city"}));
        EXPECT_EQ(Column(m, table::VarLongName),
                  (std::vector<std::string>{"", "Sex", "", "", "", "longername***long\tlabel \\ here", "", ""}));
        EXPECT_EQ(Column(m, table::VarType),
                  (std::vector<std::string>{"", "num=1_8;", "num=1" + point + "5_7;", "num=10_99;", "string=12;",
                                            "num=1_3;", "num=-5_3;", "string=1;"}));
        EXPECT_EQ(Column(m, table::VarLabels),
                  (std::vector<std::string>{"", "1=Male;/2=Female;/", "", "", "", "1=it's a very long, label,x;/", "",
                                            ""}));
        EXPECT_EQ(Column(m, table::VarGroupKind),
                  (std::vector<std::string>{"", "codes", "none", "none", "none", "codes", "none", "none"}));
        // The open end of a range stays open.
        EXPECT_EQ(Column(m, table::VarMissing),
                  (std::vector<std::string>{"", "8/9", "", "90_99", "", "", "LO_0", ""}));
        EXPECT_EQ(m.Data.Get(2, 1), "1" + point + "5");
        EXPECT_EQ(m.Data.Get(1, 3), "8") << "a user-missing code stays in its cell";
        EXPECT_EQ(m.Data.Get(2, 3), "");
        EXPECT_EQ(m.Data.Get(4, 2), "b") << "blanks around a text are padding";
        EXPECT_EQ(m.Data.Get(5, 0), "V1001***");
        EXPECT_EQ(m.Data.Get(0, 3), "3");
        EXPECT_TRUE(table.LongNames);
        EXPECT_EQ(table.LongGroupLabels.English(), "V1001*** (\"it's a very long, label,x\")");
        EXPECT_EQ(table.UnkeptLabels, std::vector<std::string>{"city"});
    }
}

// Each number is written as the shortest text that reads back as the same double (the digits of
// Python's repr(x)), a plain decimal from 0.00001 up to 10^15 and the shorter of the plain and
// the exponent form beyond; NaN, R's NA and the infinities are empty cells, and -0 is 0.
TEST(SavFile, NumbersKeepEveryDigitAndDatesStayText) {
    const std::string features = "1\tx\tnumeric\t0\t\t0\t0\t\t\n2\tday\tdate\t0\t\t0\t0\t\t\n"
                                 "3\tnone\tnumeric\t0\t\t0\t0\t\t\n4\tname\tstring\t0\t\t0\t0\t\t\n";
    double rNa = 0;
    const std::uint64_t rNaBits = 0x7FF00000000007A2ULL;  // NA_real_
    std::memcpy(&rNa, &rNaBits, sizeof rNa);
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, std::string>> cells{
        {0.1 + 0.2, "0,30000000000000004"},
        {1e-12, "1e-12"},
        {-2.5e20, "-2,5e+20"},
        {1000000, "1000000"},
        {0.10000000000000001, "0,1"},
        {-0.0, "0"},
        {NAN, ""},
        {rNa, ""},
        {inf, ""},
        {-inf, ""},
        {std::numeric_limits<double>::max(), "1,7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::min(), "2,2250738585072014e-308"},
        {1e-5, "0,00001"},
        {9.99e-6, "9,99e-06"},
        {999999999999999, "999999999999999"},
        {1e15, "1e+15"},
        {123456789012345678, "123456789012345680"},
        {-1.0 / 3, "-0,3333333333333333"},
        {-3, "-3"},
        {-70368744177663, "-70368744177663"},
        {70368744177664, "70368744177664"},
    };
    std::vector<double> values;
    // Dates as SPSS keeps them, seconds since 14 October 1582:
    //   as.numeric(difftime(as.Date("2024-01-15"), as.Date("1582-10-14"), units = "secs"))
    std::vector<double> days(cells.size(), NAN);
    days[0] = 13924656000;
    days[2] = 13134528000;
    std::string texts;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        values.push_back(cells[row].first);
        // Dates, and texts that hold the decimal separator or look like numbers, stay text.
        texts += (row == 1 ? "1,5; a" : row == 3 ? " 007 " : "") + std::string("\n");
    }
    const auto rows = static_cast<std::int64_t>(cells.size());
    const std::string numbers = NumbersFile({values, days, std::vector<double>(cells.size(), NAN)});
    const SavTable table = Build(*ParseSavFeatures(features, 10), rows, numbers, texts, {',', true});
    ASSERT_TRUE(table.Read);
    const ui::GridStore& data = table.Model.Data;
    ASSERT_EQ(data.RowCount(), cells.size() + 1);
    // Each cell is held as a cell set from its text would be.
    ui::GridStore bySet(1, cells.size());
    for (std::size_t row = 0; row < cells.size(); ++row) {
        EXPECT_EQ(data.Get(1, row + 1), cells[row].second) << row;
        bySet.Set(0, row, cells[row].second);
        EXPECT_EQ(data.StoredDecimal(1, row + 1).has_value(), bySet.StoredDecimal(0, row).has_value()) << row;
        EXPECT_EQ(data.StoredNumber(1, row + 1).has_value(), bySet.StoredNumber(0, row).has_value()) << row;
        EXPECT_EQ(data.Get(3, row + 1), "") << "a column of missing values";
        EXPECT_EQ(data.Get(0, row + 1), std::to_string(row + 1));
    }
    EXPECT_EQ(data.Get(2, 1), "2024-01-15");
    EXPECT_EQ(data.Get(2, 3), "1999-01-01");
    EXPECT_EQ(data.Get(4, 2), "1,5; a");
    EXPECT_EQ(data.Get(4, 4), "007");
    EXPECT_EQ(table.Model.Vars.Get(table::VarType, 2), "string=10;");
    EXPECT_EQ(table.Model.Vars.Get(table::VarType, 3), "num=0_0;");
    EXPECT_EQ(table.Model.Vars.Get(table::VarType, 4), "string=6;");
}

// Dates and times come as SPSS keeps them, seconds since 14 October 1582 (a time in seconds), and
// show as ISO text with the decimals of their format, rounded to them; a date before 14 October
// 1582 or after 9999 and a time beyond a million hours show the number. The dates and times are
// those PSPP lists for the values in the formats DATE11, DATETIME20, DATETIME23.2, TIME8 and
// TIME11.2, with every decimal of the format, and rounded where PSPP cuts a date-time's seconds.
TEST(SavFile, DatesAndTimesShowWithTheDecimalsOfTheirFormats) {
    const struct {
        const char* Kind;
        int Decimals;
        double Value;
        const char* Cell;
    } cases[] = {
        {"date", 0, 13799808000, "2020-01-31"},
        {"date", 0, 13799808000 + 86399, "2020-01-31"},
        {"date", 0, 0, "1582-10-14"},
        {"date", 0, -0.5, "-0,5"},
        // The first second after 9999:
        //   as.numeric(difftime(as.Date("9999-12-31"), as.Date("1582-10-14"), units = "secs")) + 86400
        {"date", 0, 265621680000, "265621680000"},
        {"datetime", 2, 13799845230.25, "2020-01-31 10:20:30.25"},
        {"datetime", 0, 13799845230.6, "2020-01-31 10:20:31"},
        {"datetime", 0, 265621680000 - 1, "9999-12-31 23:59:59"},
        {"time", 0, 5400, "01:30:00"},
        {"time", 0, 90061, "25:01:01"},
        {"time", 2, 45296.78, "12:34:56.78"},
        {"time", 2, -0.5, "-00:00:00.50"},
        {"time", 0, -5400, "-01:30:00"},
        {"time", 0, 3.6e9, "3600000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " " + c.Cell);
        const std::string features =
            "1\tx\t" + std::string(c.Kind) + "\t" + std::to_string(c.Decimals) + "\t\t0\t0\t\t\n";
        const SavTable table = Build(*ParseSavFeatures(features, 10), 1, NumbersFile({{c.Value}}), "", {',', true});
        if (!table.Read) {
            ADD_FAILURE() << "expected table.Read";
            continue;
        }
        EXPECT_EQ(table.Model.Data.Get(1, 1), c.Cell);
        EXPECT_EQ(table.Model.Vars.Get(table::VarType, 1), "string=" + std::to_string(std::strlen(c.Cell)) + ";");
    }
}

// A date or time variable with missing codes keeps its cells as dates; the table holds them as
// text, so the codes are left out and the variable named with the text variables.
TEST(SavFile, MissingCodesOfDatesAndTimesAreNamedNotKept) {
    const std::string features = "1\tday\tdate\t0\t\t0\t1\t13799808000\t\t\n"
                                 "2\tclock\ttime\t0\t\t0\t0\t0\t3600\n"
                                 "3\tstamp\tdatetime\t0\t\t0\t0\t\t\n";
    const SavTable table = Build(*ParseSavFeatures(features, 10), 1,
                                 NumbersFile({{13799808000}, {1800}, {13799845230}}), "", {'.', true});
    ASSERT_TRUE(table.Read);
    EXPECT_EQ(table.Model.Data.Get(1, 1), "2020-01-31");
    EXPECT_EQ(table.Model.Data.Get(2, 1), "00:30:00");
    EXPECT_EQ(Column(table.Model, table::VarMissing), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(table.UnkeptMissingCodes, (std::vector<std::string>{"day", "clock"}));
    EXPECT_TRUE(table.UnheldMissingCodes.empty());
}

// More cases than a block of the workers: the rows stay in their order and every cell in its
// place, whatever the number of threads; texts and numbers of 16 and 17 digits, which the
// columns keep as texts, among them.
TEST(SavFile, ManyCasesKeepTheirOrder) {
    const std::string features =
        "1\ta\tnumeric\t0\t\t0\t0\t\t\n2\tb\tstring\t0\t\t0\t0\t\t\n3\tc\tnumeric\t0\t\t0\t0\t\t\n";
    constexpr int kCases = 50000;
    std::vector<double> a;
    std::vector<double> c;
    std::string texts;
    for (int i = 1; i <= kCases; ++i) {
        a.push_back(i);
        c.push_back(i % 7 == 0 ? NAN : -i / 3.0);
        texts += "text of case " + std::to_string(i) + "\n";
    }
    const std::string bytes = NumbersFile({a, c});
    const io::ByteSource numbers{std::string_view(bytes)};
    std::vector<SavTable> tables;
    for (const std::size_t workers : {1, 4}) {
        const io::WorkerCountOverride threads(workers);
        std::vector<std::int64_t> progress;
        const SavCells cells{.Cases = kCases, .Numbers = numbers, .NumbersSize = bytes.size(), .Texts = texts};
        tables.push_back(BuildSavTable(*ParseSavFeatures(features, 10), cells, {'.', true},
                                       [&](std::int64_t read) { progress.push_back(read); }));
        ASSERT_EQ(progress.size(), 50U);
        EXPECT_EQ(progress.front(), 1000);
        EXPECT_EQ(progress.back(), kCases);
    }
    for (const SavTable& table : tables) {
        if (!table.Read) {
            ADD_FAILURE() << "expected table.Read";
            continue;
        }
        const ui::GridStore& data = table.Model.Data;
        if (data.RowCount() != static_cast<std::size_t>(kCases) + 1) {
            ADD_FAILURE() << "expected data.RowCount() == static_cast<std::size_t>(kCases) + 1, got "
                          << ::testing::PrintToString(data.RowCount());
            continue;
        }
        for (int i = 1; i <= kCases; ++i) {
            const auto row = static_cast<std::size_t>(i);
            ASSERT_EQ(data.Get(1, row), std::to_string(i));
            ASSERT_EQ(data.Get(2, row), "text of case " + std::to_string(i));
            const ui::CellText cell = data.Get(3, row);
            if (i % 7 == 0) {
                ASSERT_EQ(cell, "");
                continue;
            }
            // The text reads back as the double R wrote.
            double value = 0;
            const auto [end, error] = std::from_chars(cell.View().data(), cell.View().data() + cell.size(), value);
            ASSERT_TRUE(error == std::errc() && end == cell.View().data() + cell.size()) << cell.View();
            ASSERT_EQ(value, -i / 3.0);
        }
        EXPECT_EQ(table.Model.Vars.Get(table::VarType, 3), "num=-16666.6667_-0.3333;");
    }
}

TEST(SavFile, DamagedRecordsAndLinesRefuseTheImport) {
    const std::vector<std::string> badFeatures{
        "2\tx\tnumeric\t0\t\t0\t0\t\t\n",        // not numbered from 1
        "1\tx\tcomplex\t0\t\t0\t0\t\t\n",        // an unknown kind
        "1\tx\ttime\ttwo\t\t0\t0\t\t\n",         // decimals that are no count
        "1\tx\tnumeric\t0\t\t3\t1\ta\t0\t\t\n",  // more labels than fields
        "1\tx\tnumeric\t0\t\t0\t1\t\t\n",        // a missing code short
        "1\tx\tnumeric\t0\tbad \\q escape\t0\t0\t\t\n",
        "1\t\tnumeric\t0\t\t0\t0\t\t\n",         // no name
    };
    for (const std::string& text : badFeatures) EXPECT_FALSE(ParseSavFeatures(text, 10)) << text;

    const std::vector<SavVariable> three = *ParseSavFeatures(
        "1\ta\tnumeric\t0\t\t0\t0\t\t\n2\tb\tstring\t0\t\t0\t0\t\t\n3\tc\tstring\t0\t\t0\t0\t\t\n", 10);
    const std::string two = NumbersFile({{1, 2}});
    EXPECT_TRUE(Build(three, 2, two, "x\tz\ny\tz\n", {}).Read);
    const struct {
        const char* What;
        std::string Numbers;
        std::string Texts;
    } damaged[] = {
        {"a line without its TAB", two, "x\tz\ny\n"},
        {"a line short", two, "x\tz\n"},
        {"a number short", two.substr(0, 12), "x\tz\ny\tz\n"},
        {"a number too many", NumbersFile({{1, 2, 3}}), "x\tz\ny\tz\n"},
        {"no numbers", "", "x\tz\ny\tz\n"},
    };
    for (const auto& d : damaged) {
        const SavTable cut = Build(three, 2, d.Numbers, d.Texts, {});
        EXPECT_FALSE(cut.Read) << d.What;
        EXPECT_EQ(cut.Model.Data.ColCount(), 0U) << d.What;
    }
}

TEST(SavFile, OnlyTheVariablesTheTableHoldsAreRead) {
    std::string features;
    for (int j = 1; j <= 1200; ++j) {
        features += std::to_string(j) + "\tv" + std::to_string(j) + "\tnumeric\t0\t\t0\t0\t\t\n";
    }
    const std::optional<std::vector<SavVariable>> variables = ParseSavFeatures(features, table::MaxVariables);
    ASSERT_TRUE(variables);
    EXPECT_EQ(variables->size(), static_cast<std::size_t>(table::MaxVariables));
    EXPECT_EQ(variables->back().Name, "v1000");
}

// Codes as savimport.R writes them: 1e20 and -1e20 stay; a code of more than four decimals, an
// infinite code, and a fourth code besides a range's one (the records of a hand-edited file) are
// named. haven::read_sav gives such codes in attr(x, "na_values").
TEST(SavFile, MissingCodesTheTableCannotHoldAreNamed) {
    const std::string features =
        "1	big	numeric	0		0	2	1.0000000000000000e+20	-1e+20		\n"
        "2	fine	numeric	0		0	1	0.10000000000000001		\n"
        "3	small	numeric	0		0	1	1.0000000000000001e-05		\n"
        "4	endless	numeric	0		0	1	Inf		\n"
        "5	ranged	numeric	0		0	2	1	2	5	9\n";
    const std::optional<std::vector<SavVariable>> variables = ParseSavFeatures(features, table::MaxVariables);
    ASSERT_TRUE(variables);
    const SavTable table = Build(*variables, 1, NumbersFile({{1}, {1}, {1}, {1}, {1}}), "", {'.', true});
    ASSERT_TRUE(table.Read);
    EXPECT_EQ(Column(table.Model, table::VarMissing),
              (std::vector<std::string>{"", "100000000000000000000/-100000000000000000000", "0.1", "", "", "5_9/1"}));
    EXPECT_EQ(table.UnheldMissingCodes, (std::vector<std::string>{"small", "endless", "ranged"}));
}

// The dictionary of weighted.sav (tests/fixtures/pspp/write_import_fixtures.sps), whose weight
// PSPP names (SHOW WEIGHT: w) and whose label and documents R reads:
//   attr(haven::read_sav("weighted.sav"), "label"); attr(haven::read_sav("weighted.sav"), "notes")
// Every shorter piece of the file, as a damaged file, gives what its records before the damage
// hold, without a crash.
TEST(SavFile, TheDictionaryNamesWhatTheTableDoesNotKeep) {
    const std::string bytes = io::ReadFileBytes(test::FixturePath("sav/weighted.sav")).value();
    const SavExtras extras = ReadSavExtras(io::ByteSource(std::string_view(bytes)));
    EXPECT_EQ(extras.WeightVariable, "w");
    EXPECT_EQ(extras.FileLabel, "Survey of 2024");
    EXPECT_EQ(extras.DocumentLines, 2);
    EXPECT_EQ(extras.MultipleResponseSets.English(), "$likes");

    const std::string plain = io::ReadFileBytes(test::FixturePath("sav/negative-times.sav")).value();
    EXPECT_FALSE(ReadSavExtras(io::ByteSource(std::string_view(plain))).Any());

    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const SavExtras cut = ReadSavExtras(io::ByteSource(std::string_view(bytes).substr(0, size)));
        EXPECT_LE(cut.DocumentLines, 2);
        EXPECT_LE(cut.MultipleResponseSets.Count(), 1U);
    }
    // Counts far beyond the file.
    std::string huge = bytes;
    const std::size_t documents = huge.find("DOCUMENT") - 4;
    huge.replace(documents, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    EXPECT_EQ(ReadSavExtras(io::ByteSource(std::string_view(huge))).DocumentLines, 0);
}

// hostile-dictionary.sav (tests/fixtures/sav/make_hostile_dictionary.py): PSPP's dictionary of the
// text variable city (A20, the case's 8-byte segments 1-3), q1, q2 and w, with twelve sets, whose
// bytes a hostile writer changed. The reader keeps the texts as the file has them (the warning
// shows them on one line) and tells a weight on a text variable from one on a number: the header's
// index counts segments, and any of a text variable's names it.
TEST(SavFile, TheWeightIndexNamesItsVariableAndTellsATextOne) {
    std::string bytes = io::ReadFileBytes(test::FixturePath("sav/hostile-dictionary.sav")).value();
    const SavExtras extras = ReadSavExtras(io::ByteSource(std::string_view(bytes)));
    EXPECT_EQ(extras.FileLabel, "Spring survey\nWARNING! A forged line\u2028and another");
    EXPECT_EQ(extras.MultipleResponseSets.Count(), 12U);
    EXPECT_EQ(extras.MultipleResponseSets.English(),
              "$s01, $s02, $s03, $s04, $s 5, $s06, $s07, $s08, $s09, $s10, ... (12 in all)");

    constexpr std::size_t kWeightIndexAt = 76;
    const struct {
        std::int32_t Index;
        const char* Name;
        bool Text;
    } cases[] = {{1, "city", true}, {3, "city", true}, {4, "q1", false},
                 {6, "w", false}, {7, "", false}, {0, "", false}};
    for (const auto& c : cases) {
        std::memcpy(bytes.data() + kWeightIndexAt, &c.Index, sizeof c.Index);
        const SavExtras weighted = ReadSavExtras(io::ByteSource(std::string_view(bytes)));
        EXPECT_EQ(weighted.WeightVariable, c.Name) << c.Index;
        EXPECT_EQ(weighted.WeightIsText, c.Text) << c.Index;
    }
}

// The header's case count, in either byte order; -1, which a writer gives when it does not know
// the count, and a header cut short give none.
TEST(SavFile, TheHeaderGivesItsCaseCount) {
    const std::string bytes = io::ReadFileBytes(test::FixturePath("sav/weighted.sav")).value();
    EXPECT_EQ(SavHeaderCases(io::ByteSource(std::string_view(bytes))), 3);
    constexpr std::size_t kCasesAt = 80;
    const struct {
        std::string Count;  // the four bytes
        std::optional<std::int64_t> Read;
    } cases[] = {
        {std::string("\xFF\xFF\xFF\x7F", 4), 2147483647},
        {std::string("\xFF\xFF\xFF\xFF", 4), std::nullopt},
        {std::string("\x00\x00\x00\x00", 4), 0},
    };
    for (const auto& c : cases) {
        std::string patched = bytes;
        patched.replace(kCasesAt, 4, c.Count);
        EXPECT_EQ(SavHeaderCases(io::ByteSource(std::string_view(patched))), c.Read);
    }
    // A big-endian header: the layout code, and the count, in the other byte order.
    std::string swapped = bytes;
    for (const std::size_t at : {std::size_t{64}, kCasesAt}) {
        const auto first = swapped.begin() + static_cast<std::ptrdiff_t>(at);
        std::reverse(first, first + 4);
    }
    EXPECT_EQ(SavHeaderCases(io::ByteSource(std::string_view(swapped))), 3);
    EXPECT_EQ(SavHeaderCases(io::ByteSource(std::string_view(bytes).substr(0, 100))), std::nullopt);
}

// A header that gives 0 cases over data, which PSPP wrote with their cases
// (tests/fixtures/sav/make_zero_cases.py), is found in either compression, and so is any file
// changed to it; a file whose header gives its cases, one that holds no data after its
// dictionary, only the end-of-data code, or zlib blocks that unpack to nothing, and one whose
// dictionary is cut short are not.
TEST(SavFile, AHeaderGivingNoCasesOverDataIsFound) {
    constexpr std::size_t kCompressionAt = 72;
    constexpr std::size_t kCasesAt = 80;
    const auto read = [](const char* name) { return io::ReadFileBytes(test::FixturePath(name)).value(); };
    const auto found = [](const std::string& bytes) {
        return SavHeaderGivesNoCasesButDataFollow(io::ByteSource(std::string_view(bytes)));
    };
    const auto withInt = [](std::string bytes, std::size_t at, std::int32_t value) {
        std::memcpy(bytes.data() + at, &value, sizeof value);
        return bytes;
    };
    // The cases start after the record that ends the dictionary (999) and its filler.
    const auto dataStart = [](const std::string& bytes) {
        const std::size_t end = bytes.find(std::string("\xE7\x03\0\0\0\0\0\0", 8));
        EXPECT_NE(end, std::string::npos);
        return end + 8;
    };
    const std::string bytecode = withInt(read("sav/weighted.sav"), kCasesAt, 0);
    const std::string zlib = withInt(read("sav/weighted.zsav"), kCasesAt, 0);
    const std::string empty = bytecode.substr(0, dataStart(bytecode));
    // Every block of the zlib-compressed cases said to unpack to no byte.
    std::string noBlocks = zlib;
    std::int64_t trailer = 0;
    std::memcpy(&trailer, zlib.data() + dataStart(zlib) + 8, sizeof trailer);
    std::int32_t blocks = 0;
    std::memcpy(&blocks, zlib.data() + trailer + 20, sizeof blocks);
    ASSERT_GT(blocks, 0);
    for (std::int32_t block = 0; block < blocks; ++block) {
        noBlocks = withInt(noBlocks, static_cast<std::size_t>(trailer + 24 + 24 * block + 16), 0);
    }
    const struct {
        const char* What;
        std::string Bytes;
        bool Found;
    } cases[] = {
        {"PSPP's three cases, bytecode", read("sav/zero-cases.sav"), true},
        {"PSPP's three cases, zlib", read("sav/zero-cases.zsav"), true},
        {"PSPP's twelve cases, bytecode", read("sav/zero-cases-12.sav"), true},
        {"PSPP's twelve cases, zlib", read("sav/zero-cases-12.zsav"), true},
        {"bytecode", bytecode, true},
        {"zlib", zlib, true},
        {"uncompressed", withInt(bytecode, kCompressionAt, 0), true},
        {"fillers before a value", empty + std::string(8, '\0') + std::string("\x01", 1), true},
        {"the header gives the cases", read("sav/weighted.sav"), false},
        {"nothing after the dictionary", empty, false},
        {"nothing uncompressed", withInt(empty, kCompressionAt, 0), false},
        {"the end-of-data code alone", empty + std::string("\xFC\0\0\0\0\0\0\0", 8), false},
        {"zlib blocks of nothing", noBlocks, false},
        {"a dictionary cut short", bytecode.substr(0, dataStart(bytecode) - 12), false},
    };
    for (const auto& c : cases) EXPECT_EQ(found(c.Bytes), c.Found) << c.What;
}

}  // namespace
}  // namespace tesmora::datamgmt
