#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "io/TextCodec.hpp"
#include "support/TestSupport.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::table {
namespace {

struct VariableSpec {
    std::string Name, LongName, Type, Labels, Kind, Missing, Help;
};

TableModel MakeTable(const std::vector<VariableSpec>& variables, const std::vector<std::vector<std::string>>& cases) {
    TableModel model;
    model.Data.SetSize(variables.size() + 1, cases.size() + 1);
    model.Vars.SetSize(VarColumnCount, variables.size() + 1);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const VariableSpec& v = variables[i];
        std::size_t row = i + 1;
        model.Data.Set(row, 0, v.Name);
        model.Vars.Set(VarNumber, row, std::to_string(row));
        model.Vars.Set(VarShortName, row, v.Name);
        model.Vars.Set(VarLongName, row, v.LongName);
        model.Vars.Set(VarType, row, v.Type);
        model.Vars.Set(VarLabels, row, v.Labels);
        model.Vars.Set(VarGroupKind, row, v.Kind);
        model.Vars.Set(VarMissing, row, v.Missing);
        model.Vars.Set(VarHelp, row, v.Help);
    }
    for (std::size_t j = 0; j < cases.size(); ++j) {
        model.Data.Set(0, j + 1, std::to_string(j + 1));
        for (std::size_t i = 0; i < cases[j].size(); ++i) model.Data.Set(i + 1, j + 1, cases[j][i]);
    }
    return model;
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WriteToBytes(const TableModel& model, const test::TempDir& dir, const std::string& name = "t.kvd") {
    EXPECT_TRUE(WriteDataFile(dir / name, model.Data, model.Vars).Ok);
    return ReadBytes(dir / name);
}

TableModel ParseOk(std::string_view bytes, char separator = '.') {
    ReadResult result = ParseDataFile(bytes, separator);
    EXPECT_EQ(result.Outcome, ReadOutcome::Ok) << result.Problem.English;
    return std::move(result.Model);
}

void ExpectSameCells(const ui::GridStore& actual, const ui::GridStore& expected, std::size_t fromRow = 0) {
    ASSERT_EQ(actual.ColCount(), expected.ColCount());
    ASSERT_EQ(actual.RowCount(), expected.RowCount());
    for (std::size_t col = 0; col < expected.ColCount(); ++col) {
        for (std::size_t row = fromRow; row < expected.RowCount(); ++row) {
            EXPECT_EQ(actual.Get(col, row), expected.Get(col, row)) << "cell (" << col << ", " << row << ")";
        }
    }
}

// Codes and interval labels, missing-value codes, a two-line help text and a Hungarian long name.
TableModel SurveyTable() {
    return MakeTable({{"sex", "Hallgató neme ő ű", "num=1_2;", "1=male;/2=female;/", "codes", "9", "first line\\second"},
                      {"age", "", "num=0_0;", "0_18=young;/18_99=adult;/", "övezetekkel", "", ""}},
                     {{"1", "17.5"}, {"", "42"}});
}

TEST(KvdFile, WritesTheDocumentedLinesInWindows1250) {
    test::TempDir dir;
    const std::string expected =
        "<Tesmora_for_windows>=2.0;\r\n<variables>=2;\r\n<cases>=2;\r\n"
        "#=1;\r\n<name>=sex;\r\n<longname>=Hallgat\xF3 neme \xF5 \xFB;\r\n$num=1_2;\r\n<assign>=codes;\r\n"
        "<labels>=;\r\n1=male;\r\n2=female;\r\n<help>=first line\\second;\r\n<missing>=9;\r\n"
        "#=2;\r\n<name>=age;\r\n<longname>=;\r\n$num=0_0;\r\n<assign>=intervals;\r\n"
        "<labels>=;\r\n0_18=young;\r\n18_99=adult;\r\n<help>=;\r\n<missing>=;\r\n"
        "<datamatrix>=;\r\n1\t17.5\r\n\t42\r\n";
    EXPECT_EQ(WriteToBytes(SurveyTable(), dir), expected);
}

TEST(KvdFile, ReadsBackWhatItWroteAndWritesTheSameBytesAgain) {
    test::TempDir dir;
    TableModel original = SurveyTable();
    std::string first = WriteToBytes(original, dir, "first.kvd");
    TableModel read = ParseOk(first);
    EXPECT_EQ(WriteToBytes(read, dir, "second.kvd"), first);

    ExpectSameCells(read.Data, original.Data);
    // The group kind comes back in English, the only normalisation this table meets.
    original.Vars.Set(VarGroupKind, 2, "intervals");
    ExpectSameCells(read.Vars, original.Vars, 1);
}

TEST(KvdFile, SemicolonsAndLineBreaksTypedIntoTextsSurviveTheFile) {
    test::TempDir dir;
    // The last cell, one blank, stays: the last (here the only) column of a text variable keeps it.
    TableModel original = MakeTable({{"note", "a; b;", "string=80;", "1=yes, really;/", "codes", "", "see; also\\next"}},
                                    {{"tab\there"}, {"two\r\nlines"}, {"lone\rreturn and \x1B escape"}, {" "}});
    TableModel read = ParseOk(WriteToBytes(original, dir));
    ExpectSameCells(read.Vars, original.Vars, 1);
    ExpectSameCells(read.Data, original.Data);
}

TEST(KvdFile, CharactersBeyondWindows1250SurviveSaveAndReload) {
    test::TempDir dir;
    // ñ, è and the Greek, Cyrillic and emoji letters have no Windows-1250 byte; ő and é have.
    TableModel original = MakeTable({{"név", "Iñaki è Ελλάδα", "string=20;", "1=Москва;/2=ő é;/", "codes", "", "😀\\ñ"},
                                     {"x", "", "num=0_0;", "", "none", "", ""}},
                                    {{"Iñaki", "1"}, {"Ελλάδα 😀", "2"}, {"ő", ""}});
    const std::string bytes = WriteToBytes(original, dir);
    EXPECT_EQ(bytes.find('?'), std::string::npos) << "no character became \"?\"";
    EXPECT_NE(bytes.find("I\x1Bu0000F1aki"), std::string::npos);
    EXPECT_NE(bytes.find("2=\xF5 \xE9;"), std::string::npos) << "Windows-1250 letters stay bytes";
    TableModel read = ParseOk(bytes);
    ExpectSameCells(read.Data, original.Data);
    ExpectSameCells(read.Vars, original.Vars, 1);
}

TEST(KvdFile, ATableWhoseBytesWouldReadAsUtf8IsWrittenInAscii) {
    test::TempDir dir;
    // "Ă©" is C3 A9 in Windows-1250, which is "é" in UTF-8.
    TableModel original = MakeTable({{"x", "Ă©", "string=2;", "", "none", "", ""}}, {{"Ă©"}});
    const std::string bytes = WriteToBytes(original, dir);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    TableModel read = ParseOk(bytes);
    EXPECT_EQ(read.Data.Get(1, 1), "Ă©");
    EXPECT_EQ(read.Vars.Get(VarLongName, 1), "Ă©");
}

TEST(KvdFile, ALargeTableIsWrittenLineByLineAndATextAnywhereDecidesTheEncoding) {
    // Enough cases for the data matrix to be written in several blocks; the only text whose
    // Windows-1250 bytes would read as UTF-8 stands in the last one, and still makes every
    // line of the file ASCII.
    test::TempDir dir;
    constexpr std::size_t kCases = 9'500;
    std::vector<std::vector<std::string>> cases;
    for (std::size_t i = 1; i <= kCases; ++i) cases.push_back({std::to_string(i % 97) + ".25", i == 9'321 ? "Ă©" : "a\tb"});
    TableModel original = MakeTable({{"x", "", "num=0_97;", "", "none", "", ""}, {"t", "", "string=3;", "", "none", "", ""}},
                                    cases);
    std::vector<int> told;
    ASSERT_TRUE(WriteDataFile(dir / "t.kvd", original.Data, original.Vars, [&](int done) { told.push_back(done); }).Ok);
    const std::string bytes = ReadBytes(dir / "t.kvd");
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    std::string matrix;
    for (std::size_t i = 1; i <= kCases; ++i) {
        matrix += std::to_string(i % 97) + ".25\t" + (i == 9'321 ? "\x1Bu000102\x1Bu0000A9" : "a\x1Btb") + "\r\n";
    }
    EXPECT_TRUE(bytes.ends_with("<datamatrix>=;\r\n" + matrix));
    ExpectSameCells(ParseOk(bytes).Data, original.Data);
    // Every thousandth case and the last are told, in order, for both writes the text needed.
    const std::vector<int> once = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9500};
    std::vector<int> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(told, twice);
}

TEST(KvdFile, TextsLongerThanAnyNumberLeaveTheCellsAroundThemWhole) {
    // A case line is made with room for a number in every cell; texts of every length stand
    // between numbers, one of them longer than that room for the whole line.
    test::TempDir dir;
    std::vector<std::vector<std::string>> cases;
    std::string matrix;
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{24}, std::size_t{25}, std::size_t{80}, std::size_t{300}}) {
        const std::string text(length, 'w');
        cases.push_back({"-12.5", text, "7", text + "\t"});
        matrix += "-12.5\t" + text + "\t7\t" + text + "\x1Bt\r\n";
    }
    TableModel original = MakeTable({{"a", "", "num=-13_-12;", "", "none", "", ""},
                                     {"b", "", "string=300;", "", "none", "", ""},
                                     {"c", "", "num=7_7;", "", "none", "", ""},
                                     {"d", "", "string=301;", "", "none", "", ""}},
                                    cases);
    const std::string bytes = WriteToBytes(original, dir);
    EXPECT_TRUE(bytes.ends_with("<datamatrix>=;\r\n" + matrix));
    ExpectSameCells(ParseOk(bytes).Data, original.Data);
}

TEST(KvdFile, WhatTheReaderAcceptsIsWrittenBackReadably) {
    test::TempDir dir;
    // Label lines without "=", empty ones, and codes that start like other lines; labels with
    // ";" and "/"; a type without its ";"; a help text with escaped line breaks.
    const std::string file =
        "<Tesmora_for_windows>=2.0;\r\n<variables>=2;\r\n<cases>=1;\r\n"
        "#=1;\r\n<name>=a;\r\n$num=1_2\r\n<labels>=;\r\n1=yes/no;\r\nno equals;\r\n\r\n=more\r\n"
        "&<x=1;\r\n&#=2;\r\n&$=3;\r\n2=a;b;\r\n3/4=c;\r\n<help>=one\x1Br\x1Bntwo;\r\n"
        "#=2;\r\n<name>=b;\r\n$string=4;\r\n<labels>=;\r\n<datamatrix>=;\r\n1\tx\r\n";
    TableModel first = ParseOk(file);
    EXPECT_EQ(first.Vars.Get(VarLabels, 1), "1=yes|no;/=no equals;/=,more;/<x=1;/#=2;/$=3;/2=a,b;/3|4=c;/");
    EXPECT_EQ(first.Vars.Get(VarType, 1), "num=1_2;");
    EXPECT_EQ(first.Vars.Get(VarHelp, 1), "one\\two");
    TableModel second = ParseOk(WriteToBytes(first, dir));
    ExpectSameCells(second.Vars, first.Vars);
    ExpectSameCells(second.Data, first.Data);
}

TEST(KvdFile, ReadsOlderFilesAndTheLooseFormsOfTheFormat) {
    // Written by the time-separation routines: older header tag, extra header lines, no <missing>.
    const std::string older =
        "<quendrix_for_windows>=1.0;\r\n<title>=Time 1\r\n<description>=;\r\n</description>=;\r\n"
        "<type_of_file>=1;\r\n<variables>=3;\r\n<cases>=2;\r\n"
        "#=1;\r\n<name>=sex;\r\n<longname>=Sex;\r\n$num=1_2;\r\n<labels>=;\r\n1=male;\r\n=extra\r\n2=female;\r\n"
        "\r\n<assign>=codes;\r\n<help>=;\r\n<end>=;\r\n"
        "#=2;\r\n<name>=remark;\r\n<labels>=;\r\n#=3;\r\n<name>=score;\r\n$num=0,5_9,5;\r\n<end>=;\r\n"
        "<datamatrix>=;\r\n1\t \t3.50\r\n \tx\t \r\n";
    for (char separator : {'.', ','}) {
        TableModel read = ParseOk(older, separator);
        ASSERT_EQ(read.Data.ColCount(), 4u);
        EXPECT_EQ(read.Vars.Get(VarLabels, 1), "1=male,extra;/2=female;/=;/");
        EXPECT_EQ(read.Vars.Get(VarGroupKind, 1), "codes");
        EXPECT_EQ(read.Vars.Get(VarMissing, 1), "");
        // No type line: not numeric, and the type stays empty.
        EXPECT_EQ(read.Vars.Get(VarType, 2), "");
        EXPECT_EQ(read.Vars.Get(VarType, 3), separator == ',' ? "num=0,5_9,5;" : "num=0.5_9.5;");
        EXPECT_EQ(read.Data.Get(1, 0), "sex");
        EXPECT_EQ(read.Data.Get(0, 2), "2");
        // One blank is a missing value; in the last column only a numeric variable drops it.
        EXPECT_EQ(read.Data.Get(2, 1), "");
        EXPECT_EQ(read.Data.Get(1, 2), "");
        EXPECT_EQ(read.Data.Get(3, 2), "");
        EXPECT_EQ(read.Data.Get(3, 1), separator == ',' ? "3,5" : "3.5");
        EXPECT_EQ(read.Data.Get(2, 2), "x");
    }
}

TEST(KvdFile, ReadsUtf8AndLineFeedFilesLikeWindowsFiles) {
    const std::string utf8 = "<Tesmora_for_windows>=2.0;\n<variables>=1;\n<cases>=1;\n#=1;\n<name>=ő;\n"
                             "<longname>=Éva ű;\n$string=10;\n<datamatrix>=;\nárvíztűrő\n";
    TableModel read = ParseOk(utf8);
    EXPECT_EQ(read.Vars.Get(VarLongName, 1), "Éva ű");
    EXPECT_EQ(read.Data.Get(1, 1), "árvíztűrő");

    // The same text in big-endian UTF-16 without a byte-order mark, read from disk.
    std::string bigEndian;
    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < utf8.size() && io::NextUtf8(utf8, pos, c)) {
        bigEndian += static_cast<char>(c >> 8);
        bigEndian += static_cast<char>(c & 0xFF);
    }
    test::TempDir dir;
    std::ofstream(dir / "be.kvd", std::ios::binary) << bigEndian;
    ReadResult fromDisk = ReadDataFileAt(dir / "be.kvd", '.');
    ASSERT_EQ(fromDisk.Outcome, ReadOutcome::Ok) << fromDisk.Problem.English;
    EXPECT_EQ(fromDisk.Model.Data.Get(1, 1), "árvíztűrő");
}

TEST(KvdFile, AFileReadFromDiskInBlocksGivesWhatTheBytesGive) {
    test::TempDir dir;
    // The reader looks the data matrix over in windows of 4 MiB from its first line on. Lines are
    // laid so that a CR LF pair and a lone CR straddle window ends; one cell is longer than a
    // window. The header is valid UTF-8, but a Windows-1250 byte near the end makes the whole
    // file Windows-1250, the header's texts included.
    const std::string header = "<Tesmora_for_windows>=2.0;\r\n<variables>=2;\r\n<cases>=0000000;\r\n#=1;\r\n<name>=a;\r\n"
                               "<longname>=\xC3\xA9;\r\n$string=0;\r\n#=2;\r\n<name>=b;\r\n$num=0_0;\r\n<datamatrix>=;\r\n";
    constexpr std::size_t kWindow = 4 << 20;
    std::string data;
    int cases = 0;
    auto addLine = [&](std::string text, const char* end) {
        data += text + "\t" + std::to_string(++cases) + ".50" + end;
    };
    // Pads with one line so that the next line's end character lands on the last byte of a window.
    auto lineEndingAtWindowEnd = [&](std::size_t windowEnd, const char* end) {
        std::size_t number = std::to_string(cases + 1).size() + 4;
        addLine(std::string(windowEnd - 1 - data.size() - number, 'p'), end);
    };
    for (int i = 0; i < 12000; ++i) addLine(std::string(static_cast<std::size_t>(i % 600), 'a'), i % 3 ? "\r\n" : "\n");
    lineEndingAtWindowEnd(kWindow, "\r\n");
    addLine(std::string(5'000'000, 'x'), "\r\n");
    lineEndingAtWindowEnd(3 * kWindow, "\r");
    for (int i = 0; i < 50; ++i) addLine(i == 40 ? "\xF5" : "tail", "\r\n");
    std::string count = std::to_string(cases);
    std::string bytes = header;
    bytes.replace(bytes.find("0000000"), 7, std::string(7 - count.size(), '0') + count);
    bytes += data;
    ASSERT_EQ(data[kWindow - 1], '\r');
    ASSERT_EQ(data[3 * kWindow - 1], '\r');

    std::ofstream(dir / "big.kvd", std::ios::binary) << bytes;
    ReadResult fromDisk = ReadDataFileAt(dir / "big.kvd", ',');
    ASSERT_EQ(fromDisk.Outcome, ReadOutcome::Ok) << fromDisk.Problem.English;
    TableModel fromBytes = ParseOk(bytes, ',');
    ExpectSameCells(fromDisk.Model.Data, fromBytes.Data);
    EXPECT_EQ(fromDisk.Model.Data.Get(1, 12002).size(), 5'000'000u);
    EXPECT_EQ(std::string(fromDisk.Model.Data.Get(1, 12001)).substr(0, 1), "p");
    EXPECT_EQ(fromDisk.Model.Data.Get(2, 12001), "12001,5");
    EXPECT_EQ(fromDisk.Model.Data.Get(2, static_cast<std::size_t>(cases)), count + ",5");
    EXPECT_EQ(fromDisk.Model.Data.Get(1, static_cast<std::size_t>(cases) - 9), "\xC5\x91");
    EXPECT_EQ(fromDisk.Model.Vars.Get(VarLongName, 1), io::Cp1250ToUtf8("\xC3\xA9"));
    for (std::size_t row = 1; row <= static_cast<std::size_t>(cases); row += 997) {
        EXPECT_EQ(fromDisk.Model.Data.Get(0, row), std::to_string(row));
    }
    EXPECT_EQ(ReadDataFileAt(dir / "missing.kvd", '.').Outcome, ReadOutcome::Damaged);
}

TEST(KvdFile, NumbersKeepTheirValueThroughEverySaveAndLoad) {
    test::TempDir dir;
    const std::vector<std::string> written = {"12345678901234567", "1.2e-17", "0.000000000000000012", "2.50", "n/a"};
    std::string bytes = "<Tesmora_for_windows>=2.0;\r\n<variables>=1;\r\n<cases>=" + std::to_string(written.size()) +
                        ";\r\n#=1;\r\n<name>=x;\r\n$num=0_0;\r\n<datamatrix>=;\r\n";
    for (const std::string& cell : written) bytes += cell + "\r\n";
    for (char separator : {'.', ','}) {
        TableModel first = ParseOk(bytes, separator);
        TableModel second = ParseOk(WriteToBytes(first, dir), separator);
        ExpectSameCells(second.Data, first.Data);
        for (std::size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(ParseDecimalNumber(second.Data.Get(1, i + 1), separator), ParseRealValue(written[i]))
                << written[i] << " with '" << separator << "'";
        }
    }
    EXPECT_EQ(ParseOk(bytes).Data.Get(1, 1), "12345678901234567") << "no digit is lost";
    EXPECT_EQ(ParseOk(bytes, ',').Data.Get(1, 5), "n/a") << "a text that is no number stays as written";
}

TEST(KvdFile, EveryFieldOfACaseLineReadsByTheSameRule) {
    // Two numeric variables and a text one. A number standing alone in its field is read where
    // it stands; anything else in a numeric field goes the general way (NormalizeNumberText).
    struct Case {
        std::string Line;
        std::vector<std::string> Cells;  // what the three cells hold after the read
    };
    const std::vector<Case> cases = {
        {"1.50\t-2\tx", {"1,5", "-2", "x"}},
        {"0,250\t7.000\t1.50", {"0,25", "7", "1.50"}},  // a number in a text column keeps its text
        {"0.00001\t-0.0\t", {"1e-05", "-0", ""}},
        {"1.\t00\t ", {"1", "0", " "}},                 // a lone blank is kept in the last field only
        {" \t1.5x\ty\tbeyond", {"", "1.5x", "y"}},     // fields beyond the variables are left out
        {"-\t\x1Bt", {"-", "\t", ""}},                  // an escaped TAB in a numeric field
        {"12345678901234567\t3", {"12345678901234567", "3", ""}},
        {"\t\t", {"", "", ""}},
        // The file must hold the TABs its cases need in all; this line holds more than its share.
        {"5" + std::string(20, '\t'), {"5", "", ""}},
        {"6", {"6", "", ""}},
    };
    std::string bytes = "<Tesmora_for_windows>=2.0;\r\n<variables>=3;\r\n<cases>=" + std::to_string(cases.size()) +
                        ";\r\n#=1;\r\n<name>=a;\r\n$num=0_0;\r\n#=2;\r\n<name>=b;\r\n$num=0_0;\r\n#=3;\r\n"
                        "<name>=c;\r\n$string=0;\r\n<datamatrix>=;\r\n";
    for (const Case& c : cases) bytes += c.Line + "\r\n";
    const TableModel read = ParseOk(bytes, ',');
    for (std::size_t row = 1; row <= cases.size(); ++row) {
        for (std::size_t col = 1; col <= 3; ++col) {
            EXPECT_EQ(read.Data.Get(col, row), cases[row - 1].Cells[col - 1]) << cases[row - 1].Line << " column " << col;
        }
    }
}

TEST(KvdFile, FieldsALargeTableLacksAreEmptyCells) {
    // Cases enough for every column's cells to lie in memory of its own; lines that end early,
    // empty fields and empty lines are spread over the whole matrix.
    constexpr std::size_t kCases = 300'000;
    const std::vector<std::string> lines = {"7\t1.5\ta longer text", "8", "\t\t", "9\t\ty\t\t"};
    const std::vector<std::vector<std::string>> cells = {{"7", "1.5", "a longer text"}, {"8", "", ""}, {"", "", ""}, {"9", "", "y"}};
    std::string bytes = "<Tesmora_for_windows>=2.0;\r\n<variables>=3;\r\n<cases>=" + std::to_string(kCases) +
                        ";\r\n#=1;\r\n<name>=a;\r\n$num=0_0;\r\n#=2;\r\n<name>=b;\r\n$num=0_0;\r\n#=3;\r\n"
                        "<name>=c;\r\n$string=0;\r\n<datamatrix>=;\r\n";
    for (std::size_t row = 1; row <= kCases; ++row) bytes += lines[row % lines.size()] + "\r\n";
    const TableModel read = ParseOk(bytes);
    ASSERT_EQ(read.Data.RowCount(), kCases + 1);
    for (std::size_t row = 1; row <= kCases; ++row) {
        for (std::size_t col = 1; col <= 3; ++col) {
            if (read.Data.Get(col, row) != cells[row % cells.size()][col - 1]) {
                ADD_FAILURE() << "cell (" << col << ", " << row << ") holds \"" << std::string(read.Data.Get(col, row)) << "\"";
                return;
            }
        }
    }
}

TEST(KvdFile, OneVariableMeansCaseLinesWithoutTabs) {
    test::TempDir dir;
    TableModel model = MakeTable({{"x", "", "num=0_0;", "", "none", "", ""}}, {{"1"}, {""}, {"3"}});
    std::string bytes = WriteToBytes(model, dir);
    EXPECT_NE(bytes.find("<datamatrix>=;\r\n1\r\n\r\n3\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\t'), std::string::npos);
    ExpectSameCells(ParseOk(bytes).Data, model.Data);
}

TEST(KvdFile, CaseLinesBelowTheCountedOnesAreCasesButEmptyLinesAtTheEndAreNot) {
    // As a collecting script leaves a file: the header counts the cases uploaded with it, and the
    // answers follow below them.
    const std::string head = "<Tesmora_for_windows>=2.0;\r\n<variables>=2;\r\n<cases>=1;\r\n#=1;\r\n<name>=a;\r\n"
                             "$num=0_0;\r\n#=2;\r\n<name>=b;\r\n$string=0;\r\n<datamatrix>=;\r\n";
    ReadResult appended = ParseDataFile(head + "1\tx\r\n2\ty\r\n\t\r\n3\tz\r\n\r\n\r\n", '.');
    ASSERT_EQ(appended.Outcome, ReadOutcome::Ok) << appended.Problem.English;
    EXPECT_EQ(appended.DeclaredCases, 1);
    const ui::GridStore& data = appended.Model.Data;
    ASSERT_EQ(data.RowCount(), 5u) << "four cases; the empty lines at the end are none";
    const std::vector<std::vector<std::string>> cells{{"1", "x"}, {"2", "y"}, {"", ""}, {"3", "z"}};
    for (std::size_t row = 1; row <= cells.size(); ++row) {
        EXPECT_EQ(data.Get(0, row), std::to_string(row));
        EXPECT_EQ((std::vector<std::string>{std::string(data.Get(1, row)), std::string(data.Get(2, row))}), cells[row - 1]);
    }
    // Counted lines stay cases even when empty (one variable: an empty line is a missing value).
    const std::string one = "<Tesmora_for_windows>=2.0;\r\n<variables>=1;\r\n<cases>=2;\r\n#=1;\r\n<name>=a;\r\n"
                            "<datamatrix>=;\r\n";
    EXPECT_EQ(ParseOk(one + "1\r\n\r\n\r\n\r\n").Data.RowCount(), 3u);
    EXPECT_EQ(ParseOk(one + "1\r\n\r\n\r\n4\r\n").Data.RowCount(), 5u);
    // More lines than the table holds, or lines without the fields of their cases, are refused.
    EXPECT_EQ(ParseDataFile(one + "1\r\n2\r\n" + std::string(static_cast<std::size_t>(MaxCases) - 1, '\n') + "x\r\n", '.')
                  .Outcome,
              ReadOutcome::Damaged);
    // A full table: empty lines after its last case are none, and a line that holds anything is
    // one too many, however far below.
    const std::string full = one + "1\r\n" + std::string(static_cast<std::size_t>(MaxCases) - 2, '\n') + "x\r\n";
    const std::string emptyLines(5'000'000, '\n');
    EXPECT_EQ(ParseOk(full + emptyLines).Data.RowCount(), static_cast<std::size_t>(MaxCases) + 1);
    EXPECT_EQ(ParseDataFile(full + emptyLines + "y\r\n", '.').Outcome, ReadOutcome::Damaged);
    const ReadResult note = ParseDataFile(head + "1\tx\r\na note\r\n", '.');
    EXPECT_EQ(note.Outcome, ReadOutcome::Damaged);
    EXPECT_EQ(note.Problem.English, "the case lines hold fewer fields than 2 cases of 2 variables need");
}

TEST(KvdFile, DamagedFilesAreRefusedBeforeAnythingIsAllocated) {
    const std::string head = "<Tesmora_for_windows>=2.0;\r\n";
    struct Case {
        const char* What;
        std::string Bytes;
        ReadOutcome Expected;
    };
    const Case cases[] = {
        {"empty file", "", ReadOutcome::Damaged},
        {"binary garbage", std::string("\x00\x01\xFF\xFE\x7F garbage\r\n\x00", 16), ReadOutcome::NotTesmoraFile},
        {"foreign first line", "name\tage\r\n1\t2\r\n", ReadOutcome::NotTesmoraFile},
        {"variables not a number", head + "<variables>=two;\r\n<cases>=0;\r\n<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"huge case count", head + "<variables>=1;\r\n<cases>=99999999999;\r\n<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"cases beyond capacity", head + "<variables>=1;\r\n<cases>=1000001;\r\n<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"variables beyond capacity", head + "<variables>=1001;\r\n<cases>=0;\r\n<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"negative count", head + "<variables>=1;\r\n<cases>=-1;\r\n<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"fewer case lines", head + "<variables>=1;\r\n<cases>=3;\r\n<datamatrix>=;\r\n1\r\n2\r\n", ReadOutcome::Damaged},
        {"capacity claimed by a tiny file", head + "<variables>=1000;\r\n<cases>=1000000;\r\n<datamatrix>=;\r\n" +
                                                std::string(1000000, '\n'),
         ReadOutcome::Damaged},
        {"#= beyond the variables", head + "<variables>=2;\r\n<cases>=0;\r\n#=3;\r\n<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"#= before <variables>", head + "#=1;\r\n<name>=x;\r\n<variables>=1;\r\n<cases>=0;\r\n<datamatrix>=;\r\n",
         ReadOutcome::Damaged},
        {"no data matrix", head + "<variables>=1;\r\n<cases>=0;\r\n#=1;\r\n", ReadOutcome::Damaged},
        {"no counts", head + "<datamatrix>=;\r\n", ReadOutcome::Damaged},
        {"ends in a label block", head + "<variables>=1;\r\n<cases>=0;\r\n#=1;\r\n<labels>=;\r\n1=a;\r\n", ReadOutcome::Damaged},
        {"continuation without entry", head + "<variables>=1;\r\n<cases>=0;\r\n#=1;\r\n<labels>=;\r\n=more\r\n<help>=;\r\n<datamatrix>=;\r\n",
         ReadOutcome::Damaged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDataFile(c.Bytes, '.').Outcome, c.Expected) << c.What;
    }
}

TEST(KvdFile, EscapesUndoEachOtherAndLeaveOtherTextAlone) {
    for (std::string text : {"plain", "a\tb\r\nc", "\x1B", "\x1B" "t", "end\x1B", "I\xC3\xB1" "aki \xF0\x9F\x98\x80",
                             "\x1Bu0000F1", "\x1Bu00zz", "\x1Bu110000"}) {
        EXPECT_EQ(UnescapeField(EscapeField(text)), text);
        EXPECT_EQ(UnescapeField(EscapeField(text, Escaping::BeyondAscii)), text);
    }
    EXPECT_EQ(EscapeField("\xC3\xB1\xC5\x91"), "\x1Bu0000F1\xC5\x91") << "ő has a Windows-1250 byte";
    EXPECT_EQ(EscapeField("\xC5\x91", Escaping::BeyondAscii), "\x1Bu000151");
    EXPECT_EQ(UnescapeField("\x1Bu00zz \x1Bu110000"), "\x1Bu00zz \x1Bu110000") << "no character: kept as it stands";
    EXPECT_EQ(EscapeField("a\tb"), "a\x1Btb");
    EXPECT_EQ(UnescapeField("C:\\new\\table"), "C:\\new\\table");
}

TEST(KvdFile, AFailedWriteLeavesTheOldFileAsItWas) {
    test::TempDir dir;
    TableModel model = SurveyTable();
    EXPECT_FALSE(WriteDataFile(dir / "missing-folder" / "x.kvd", model.Data, model.Vars).Ok);
    std::filesystem::create_directory(dir / "x.kvd");
    EXPECT_FALSE(WriteDataFile(dir / "x.kvd", model.Data, model.Vars).Ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "x.kvd"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left behind";
}

}  // namespace
}  // namespace tesmora::table
