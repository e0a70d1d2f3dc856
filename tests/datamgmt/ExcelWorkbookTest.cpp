#include <fnmatch.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "datamgmt/ExcelWorkbook.hpp"
#include "datamgmt/WorkbookCells.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::datamgmt {
namespace {

namespace fs = std::filesystem;
using test::ProgramFixture;
using Parts = std::map<std::string, std::string>;

const fs::path kFixtures = fs::path(TESMORA_FIXTURES) / "excel";

// A zip of the parts, as a workbook's bytes; the parts named stored as they are, not deflated.
std::string Zip(const Parts& parts, const std::vector<std::string>& stored = {}) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const auto& [name, text] : parts) {
        zip_source_t* part = zip_source_buffer(archive, text.data(), text.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE);
        if (std::ranges::find(stored, name) != stored.end()) {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    zip_close(archive);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

const std::string kHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string kMain = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
const std::string kRel = R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A workbook of two sheets, the second active unless told otherwise, with shared strings and a
// style sheet whose styles 1, 2, 3 and 5 show dates, date-times, times and durations.
Parts Workbook(const std::string& secondSheetData, const std::string& bookView = R"(<workbookView activeTab="1"/>)") {
    const std::string relType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Parts parts;
    parts["_rels/.rels"] = kHead + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                           R"(<Relationship Id="rId1" Type=")" + relType + R"(officeDocument" Target="xl/workbook.xml"/>)"
                           "</Relationships>";
    parts["xl/_rels/workbook.xml.rels"] =
        kHead + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                R"(<Relationship Id="rId1" Type=")" + relType + R"(worksheet" Target="worksheets/sheet1.xml"/>)"
                R"(<Relationship Id="rId2" Type=")" + relType + R"(worksheet" Target="/xl/worksheets/sheet2.xml"/>)"
                R"(<Relationship Id="rId3" Type=")" + relType + R"(sharedStrings" Target="sharedStrings.xml"/>)"
                R"(<Relationship Id="rId4" Type=")" + relType + R"(styles" Target="styles.xml"/>)"
                "</Relationships>";
    parts["xl/workbook.xml"] = kHead + "<workbook" + kMain + kRel + "><bookViews>" + bookView +
                               R"(</bookViews><sheets><sheet name="a" sheetId="1" r:id="rId1"/>)"
                               R"(<sheet name="b" sheetId="2" r:id="rId2"/></sheets></workbook>)";
    parts["xl/sharedStrings.xml"] = kHead + "<sst" + kMain +
                                    R"(><si><t>first</t></si><si><r><t>ő </t></r><r><t>és ű</t></r>)"
                                    R"(<rPh><t>hint</t></rPh></si></sst>)";
    parts["xl/styles.xml"] = kHead + "<styleSheet" + kMain +
                             R"(><numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd&quot;x&quot;"/>)"
                             R"(</numFmts><cellStyleXfs><xf numFmtId="22"/></cellStyleXfs><cellXfs><xf numFmtId="0"/>)"
                             R"(<xf numFmtId="164"/><xf numFmtId="22"/><xf numFmtId="21"/><xf numFmtId="4"/><xf numFmtId="46"/>)"
                             "</cellXfs></styleSheet>";
    parts["xl/worksheets/sheet1.xml"] =
        kHead + "<worksheet" + kMain + R"(><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)";
    parts["xl/worksheets/sheet2.xml"] =
        kHead + "<worksheet" + kMain + "><sheetData>" + secondSheetData + "</sheetData></worksheet>";
    return parts;
}

std::string Text(const SheetText& sheet) { return sheet.Text.value_or("<refused: " + sheet.English + ">"); }

std::string Repeated(const std::string& element, int count) {
    std::string elements;
    for (int i = 0; i < count; ++i) elements += element;
    return elements;
}
// The parts with the element put `count` times into the part, before the first `before`.
Parts WithRepeated(Parts parts, const std::string& part, const std::string& before, const std::string& element,
                   int count) {
    std::string& text = parts.at(part);
    text.insert(text.find(before), Repeated(element, count));
    return parts;
}
// The parts with the part cut off before the first `at`.
Parts CutAt(Parts parts, const std::string& part, const std::string& at) {
    std::string& text = parts.at(part);
    text.resize(text.find(at));
    return parts;
}
// The bytes with one byte of the first `within` changed, as damage on a disk changes it.
std::string WithByteChanged(std::string bytes, const std::string& within) {
    bytes[bytes.find(within) + 1] ^= 0x01;
    return bytes;
}

TEST(ExcelWorkbook, TheActiveSheetGivesItsRawValuesOfTheUsedRange) {
    const std::string cells =
        R"(<row r="2"><c r="B2" t="s"><v>1</v></c><c r="C2" t="inlineStr"><is><t>in&#9;line</t></is></c>)"
        R"(<c r="D2"><v>0.30000000000000004</v></c><c r="E2" t="b"><v>1</v></c></row>)"
        R"(<row r="3"><c r="B3" s="1"><v>45306</v></c><c r="C3" s="2"><v>45306.354166666664</v></c>)"
        R"(<c r="D3" s="3"><v>0.5</v></c><c r="E3" t="e"><v>#DIV/0!</v></c><c r="F3" t="str"><f>A1</f><v>x</v></c></row>)"
        R"(<row r="5"><c r="B5" s="2"><v>45306</v></c><c r="C5" s="4"><v>1E-10</v></c><c r="D5"><v>123456789012</v></c>)"
        R"(<c r="E5" s="1"><v>45306.5</v></c><c r="F5" t="b"><v>0</v></c><c r="G5"><v>1000000</v></c></row>)";
    EXPECT_EQ(Text(ReadXlsxSheet(Zip(Workbook(cells)))),
              "ő és ű\tin line\t0.30000000000000004\tTRUE\r\n"
              "2024-01-15\t2024-01-15 08:30:00\t12:00:00\t#DIV/0!\tx\r\n"
              "\r\n"
              "2024-01-15\t1e-10\t123456789012\t2024-01-15 12:00:00\tFALSE\t1000000\r\n");
    // Without a view the first sheet is the active one.
    EXPECT_EQ(Text(ReadXlsxSheet(Zip(Workbook(cells, "")))), "first\r\n");
}

// A cell of the sheet's XML: a number, or an inline text.
std::string NumberCell(const std::string& reference, const std::string& value) {
    return R"(<c r=")" + reference + R"("><v>)" + value + "</v></c>";
}
std::string TextCell(const std::string& reference, const std::string& text) {
    return R"(<c r=")" + reference + R"(" t="inlineStr"><is><t>)" + text + "</t></is></c>";
}
std::string SheetRow(int row, const std::string& cells) {
    return R"(<row r=")" + std::to_string(row) + R"(">)" + cells + "</row>";
}

// Rows and cells arrive in any order, a row or a cell may come again, and the used range may lie
// anywhere: the text lays them out by their places, each line up to the row's last cell, TABs for
// the empty cells between, a cell given again with its last text.
TEST(ExcelWorkbook, CellsLaidOutByTheirPlacesInWhateverOrderTheyCome) {
    struct Case {
        const char* what;
        std::string cells;
        std::string text;
        WorkbookLimits limits;
    };
    const std::string wide = std::string(999, '\t');
    const std::string a32766(32766, 'a');
    const std::vector<Case> cases{
        {"rows out of order",
         SheetRow(3, NumberCell("A3", "3")) + SheetRow(1, NumberCell("A1", "1") + NumberCell("B1", "1.5")) +
             SheetRow(2, NumberCell("B2", "2")),
         "1\t1.5\r\n\t2\r\n3\r\n"},
        {"cells out of order in a row",
         SheetRow(1, NumberCell("C1", "3") + NumberCell("A1", "1") + NumberCell("B1", "2")), "1\t2\t3\r\n"},
        {"a row given twice", SheetRow(1, NumberCell("B1", "2")) + SheetRow(1, NumberCell("A1", "1")), "1\t2\r\n"},
        {"a cell given again takes its last text",
         SheetRow(1, NumberCell("A1", "1") + NumberCell("B1", "x") + NumberCell("A1", "2")) +
             SheetRow(1, NumberCell("A1", "3")),
         "3\tx\r\n"},
        {"an empty cell given again empties it, and the text begins right of it",
         SheetRow(1, TextCell("A1", "a") + TextCell("B1", "b") + TextCell("A1", "")), "b\r\n"},
        {"rows emptied in row elements given again",
         SheetRow(1, NumberCell("A1", "1")) + SheetRow(2, NumberCell("B2", "2")) + SheetRow(3, NumberCell("A3", "3")) +
             SheetRow(1, TextCell("A1", "")) + SheetRow(3, TextCell("A3", "")),
         "2\r\n"},
        {"references in lower case",
         SheetRow(1, NumberCell("a1", "1") + NumberCell("b1", "2") + NumberCell("d1", "4") + NumberCell("e1", "5")) +
             SheetRow(2, NumberCell("a2", "6") + NumberCell("c2", "8") + NumberCell("e2", "10")) +
             SheetRow(3, NumberCell("a3", "11") + NumberCell("E3", "15")),
         "1\t2\t\t4\t5\r\n6\t\t8\t\t10\r\n11\t\t\t\t15\r\n"},
        {"cells outside the rows, placed by their references",
         NumberCell("B2", "5") + SheetRow(1, NumberCell("A1", "1")) + NumberCell("aa3", "7"),
         "1\r\n\t5\r\n" + std::string(26, '\t') + "7\r\n"},
        {"a used range away from A1, a later row starting further left",
         SheetRow(3, NumberCell("D3", "1") + NumberCell("F3", "2")) + SheetRow(6, NumberCell("C6", "3")) +
             SheetRow(4, TextCell("E4", "")),
         "\t1\t\t2\r\n\r\n\r\n3\r\n"},
        {"a wide row of two cells and a narrow one",
         SheetRow(1, NumberCell("A1", "1") + NumberCell("ALL1", "2")) + SheetRow(2, NumberCell("A2", "3")),
         "1" + wide + "2\r\n3\r\n"},
        {"a row of one cell far to the right", SheetRow(2, NumberCell("ALL2", "2")) + SheetRow(1, TextCell("A1", "n")),
         "n\r\n" + wide + "2\r\n"},
        {"an empty cell beyond the limits is no cell",
         SheetRow(1, NumberCell("A1", "1") + TextCell("D1", "")) + SheetRow(3, TextCell("A3", "")), "1\r\n",
         {.MaxRows = 2, .MaxColumns = 3}},
        {"no cells at all", SheetRow(1, TextCell("A1", "")), ""},
        {"texts longer than a cell holds keep its 32767 characters, ending where a character ends",
         SheetRow(1, TextCell("A1", a32766 + "ő" + "x") + TextCell("B1", a32766 + "\U0001F600") +
                         TextCell("C1", a32766 + "b")),
         a32766 + "ő\t" + a32766 + "\t" + a32766 + "b\r\n"},
        {"a tag as long as the limit, and texts far longer",
         SheetRow(1, R"(<c r="A1" x=")" + std::string(1000 - 15, 'x') + R"("><v>1</v></c>)" +
                         TextCell("B1", std::string(5000, 'y'))),
         "1\t" + std::string(5000, 'y') + "\r\n", {.MaxTagBytes = 1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(ReadXlsxSheet(Zip(Workbook(c.cells)), c.limits)), c.text) << c.what;
}

TEST(ExcelWorkbook, AWorkbookThatCannotBeReadIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::string bytes;
        WorkbookLimits limits;
        const char* reason;
    };
    const std::string cell = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
    Parts entity = Workbook(cell);
    entity["xl/worksheets/sheet2.xml"] = kHead + R"(<!DOCTYPE w [<!ENTITY a "aaaaaaaaaa">]><worksheet)" + kMain +
                                         R"(><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&a;</t></is></c>)"
                                         "</row></sheetData></worksheet>";
    std::string corrupt = Zip(Workbook(cell));
    corrupt.resize(corrupt.size() / 2);
    std::string flipped = Zip(Workbook(cell));
    flipped[flipped.find("sheet1.xml") + 20] ^= 0x5A;
    const std::vector<Case> cases{
        {"half a zip", corrupt, {}, "not a valid zip archive"},
        {"an entity", Zip(entity), {}, "document type declaration"},
        {"a part over the cap", Zip(Workbook(cell)), {.MaxPartBytes = 200}, "larger than 200 bytes"},
        {"a row beyond the table", Zip(Workbook(R"(<row r="12"><c r="A12"><v>1</v></c></row>)")), {.MaxRows = 11},
         "more rows than the table can hold (11)"},
        {"a column beyond the table", Zip(Workbook(R"(<row r="1"><c r="D1"><v>1</v></c></row>)")), {.MaxColumns = 3},
         "more columns than the table can hold (3)"},
        {"no zip at all", "PK\x03\x04 but nothing else", {}, "not a valid zip archive"},
        {"broken XML", Zip(Workbook("<row><c>")), {}, "sheet2.xml"},
        {"a cell outside the rows without a reference", Zip(Workbook(R"(<c t="inlineStr"><is><t>a</t></is></c>)")), {},
         "a cell lies outside the sheet's rows, without a reference that places it"},
        {"a tag longer than the limit",
         Zip(Workbook(R"(<row r="1"><c r="A1" x=")" + std::string(1001 - 15, 'x') + R"("><v>1</v></c></row>)")),
         {.MaxTagBytes = 1000}, "xl/worksheets/sheet2.xml holds a tag or comment longer than 1000 bytes"},
        {"a comment longer than the limit", Zip(Workbook("<!--" + std::string(2000, 'c') + "-->" + cell)),
         {.MaxTagBytes = 1000}, "xl/worksheets/sheet2.xml holds a tag or comment longer than 1000 bytes"},
        // The sheet list, the shared texts and the styles keep 92 bytes, each cell of "first" 26 (its
        // column, text and end, and the run of cells it begins).
        {"a shared text named by more cells than reading the sheet may keep",
         Zip(Workbook(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2" t="s"><v>0</v></c></row>)")),
         {.MaxKeptBytes = 140}, "Reading the sheet would take more than 140 bytes of memory, the most that is read "
                                "from one sheet. Save the sheet in smaller parts"},
        {"empty cells between texts the sheet's text may not hold",
         Zip(Workbook(SheetRow(1, NumberCell("A1", "1") + NumberCell("ALL1", "2")) +
                      SheetRow(2, NumberCell("A2", "3") + NumberCell("ALL2", "4")))),
         {.MaxKeptBytes = 4011}, "The sheet's text would take 2006 bytes; opening it as a table holds it twice over"},
        // Empty elements, which the sheet's text does not hold, are kept by the room they take: a
        // sheet's relationship and name 2 bytes, a shared text 9, a cell style's format 1, an empty cell given
        // again 21 (its column, its end and the run of cells it begins).
        {"a list of many sheets", Zip(WithRepeated(Workbook(cell), "xl/workbook.xml", "</sheets>", "<sheet/>", 600)),
         {.MaxKeptBytes = 1000}, "the workbook's part xl/workbook.xml takes it past that"},
        {"many shared texts", Zip(WithRepeated(Workbook(cell), "xl/sharedStrings.xml", "</sst>", "<si/>", 120)),
         {.MaxKeptBytes = 1000}, "the workbook's part xl/sharedStrings.xml takes it past that"},
        {"many cell styles", Zip(WithRepeated(Workbook(cell), "xl/styles.xml", "</cellXfs>", "<xf/>", 1000)),
         {.MaxKeptBytes = 1000}, "the workbook's part xl/styles.xml takes it past that"},
        {"many empty cells given again", Zip(Workbook(SheetRow(1, NumberCell("B1", "1") + Repeated(R"(<c r="A1"/>)", 50)))),
         {.MaxKeptBytes = 1000}, "Reading the sheet would take more than 1000 bytes of memory"},
        // Damage where the sheet needs what it took.
        {"a list of sheets broken off", Zip(CutAt(Workbook(cell), "xl/workbook.xml", R"(<sheet name="b")")), {},
         "The workbook cannot be read: xl/workbook.xml: "},
        {"the workbook's relationships broken off before the active sheet's",
         Zip(CutAt(Workbook(cell), "xl/_rels/workbook.xml.rels", R"(<Relationship Id="rId2")")), {},
         "The workbook cannot be read: xl/_rels/workbook.xml.rels: "},
        {"a sheet broken off in its cells", Zip(CutAt(Workbook(cell), "xl/worksheets/sheet2.xml", "</row>")), {},
         "The workbook cannot be read: xl/worksheets/sheet2.xml: "},
        {"shared texts whose bytes fail their check", WithByteChanged(Zip(Workbook(cell), {"xl/sharedStrings.xml"}), "first"),
         {}, "The workbook cannot be read: xl/sharedStrings.xml cannot be inflated"},
    };
    for (const Case& c : cases) {
        const SheetText sheet = ReadXlsxSheet(c.bytes, c.limits);
        EXPECT_FALSE(sheet.Text) << c.what;
        EXPECT_NE(sheet.English.find(c.reason), std::string::npos) << c.what << ": " << sheet.English;
        EXPECT_NE(sheet.Hungarian, "") << c.what;
    }
    // Deflated data whose bytes were changed fail their check, or read as they are; never a crash.
    (void)ReadXlsxSheet(flipped);
}

// A tag of 96 MiB, far longer than any writer makes, is refused, or read under a higher limit, in
// a time that grows with its length: scanned anew with every piece of the part, it took minutes.
// The time counted is the processor's, which a busy machine does not stretch.
TEST(ExcelWorkbook, ALongTagIsRefusedOrReadInTime) {
    constexpr std::size_t kLength = std::size_t{96} << 20;
    std::string bytes;
    {
        Parts parts = Workbook("");
        std::string& sheet = parts["xl/worksheets/sheet2.xml"];
        const std::string end = sheet.substr(sheet.find("</sheetData>"));
        sheet.resize(sheet.size() - end.size());
        sheet.reserve(sheet.size() + kLength + 64 + end.size());
        sheet += R"(<row r="1"><c r="A1" x=")";
        sheet.append(kLength, 'x');
        sheet += R"("><v>1</v></c></row>)" + end;
        bytes = Zip(parts);
    }
    struct Case {
        const char* what;
        WorkbookLimits limits;
        std::string text;
    };
    const std::vector<Case> cases{
        {"the limit", {},
         "<refused: The workbook cannot be read: xl/worksheets/sheet2.xml holds a tag or comment longer than 16777216 "
         "bytes>"},
        {"a higher limit", {.MaxTagBytes = std::uint64_t{1} << 30}, "1\r\n"},
    };
    for (const Case& c : cases) {
        const std::clock_t start = std::clock();
        EXPECT_EQ(Text(ReadXlsxSheet(bytes, c.limits)), c.text) << c.what;
        EXPECT_LT(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC, 30.0) << c.what;
    }
}

// A bracket of a number format is elapsed time only when it holds one of the letters h, m and s,
// repeated, in either case; colours, conditions and locale or currency codes show no time, and a
// time without such a bracket is a time of day.
TEST(ExcelWorkbook, FormatBracketsOfColoursConditionsAndLocalesAreNoDurations) {
    const std::vector<std::pair<std::string_view, DateKind>> cases{
        {"[Magenta]0", DateKind::None},   {"[magenta]0", DateKind::None},       {"[Color12]0", DateKind::None},
        {"[Red]0.00", DateKind::None},    {"[>100]0;0", DateKind::None},        {"[$€-40E]0.00", DateKind::None},
        {"[$-409]h:mm", DateKind::Time},  {"[$-409]yyyy-mm-dd", DateKind::Date}, {"[h]:mm", DateKind::Duration},
        {"[HH]:mm:ss", DateKind::Duration}, {"[mm]:ss", DateKind::Duration},    {"[S]", DateKind::Duration},
        {"h:mm", DateKind::Time},         {"mm:ss", DateKind::Time},            {"hh:mm AM/PM", DateKind::Time},
    };
    for (const auto& [code, kind] : cases) EXPECT_EQ(FormatDateKind(code), kind) << code;
}

// Number cells of both formats: a negative duration is one, and no date passes the last day the
// reader shows, 9999-12-31, not even by rounding to the second; such a value is its number.
TEST(ExcelWorkbook, NumberCellsShowNegativeDurationsAndNoDayPastTheLast) {
    struct Case {
        double value;
        DateKind kind;
        bool date1904;
        const char* text;
    };
    const std::vector<Case> cases{
        {-1.0 / 24, DateKind::Duration, false, "-01:00:00"},
        {-1.5, DateKind::Duration, true, "-36:00:00"},
        {-1e-9, DateKind::Duration, false, "00:00:00"},
        {-1.0 / 24, DateKind::Date, false, "-0.041666666666666664"},
        {-1.0 / 24, DateKind::Time, false, "-0.041666666666666664"},
        {2958465.5, DateKind::Date, false, "9999-12-31 12:00:00"},
        {2958465.9999999, DateKind::Date, false, "2958465.9999999"},
        {2958466, DateKind::Time, false, "2958466"},
        {2957003.5, DateKind::Date, true, "9999-12-31 12:00:00"},
        {2957004, DateKind::Date, true, "2957004"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberCellText(c.value, c.kind, c.date1904), c.text) << c.value << (c.date1904 ? " (1904)" : "");
    }
}

// The text of a sheet as rows of cells.
std::string Rows(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) text += (c > 0 ? "\t" : "") + row[c];
        text += "\r\n";
    }
    return text;
}

std::string FixtureBytes(const char* file) { return io::ReadFileBytes(kFixtures / file).value_or(""); }

// A cell that names a shared text the workbook lacks (past its texts, or by no number) is left
// empty, emptying a text given there before, and named; a cell of that type without a value is
// an empty cell. So are the shared-text cells of a workbook without shared texts.
TEST(ExcelWorkbook, CellsThatNameASharedTextTheWorkbookLacksAreLeftEmptyAndNamed) {
    const auto shared = [](const std::string& reference, const std::string& value) {
        return R"(<c r=")" + reference + R"(" t="s"><v>)" + value + "</v></c>";
    };
    const std::string cells =
        SheetRow(1, shared("A1", "0") + shared("B1", "2") + NumberCell("C1", "3")) +
        SheetRow(2, shared("A2", "x") + R"(<c r="B2" t="s"/>)" + shared("C2", "99999999999999999999999")) +
        SheetRow(3, TextCell("A3", "given") + shared("A3", "7") + shared("B3", "1"));
    Parts withoutTexts = Workbook(cells);
    withoutTexts.erase("xl/sharedStrings.xml");
    std::string& links = withoutTexts["xl/_rels/workbook.xml.rels"];
    links.erase(links.find(R"(<Relationship Id="rId3")"), links.find(R"(<Relationship Id="rId4")") - links.find(R"(<Relationship Id="rId3")"));
    struct Case {
        const char* what;
        Parts parts;
        std::string text;
        std::string cells;  // as both languages name them
    };
    const std::vector<Case> cases{
        {"indices past the texts", Workbook(cells), "first\t\t3\r\n\r\n\tő és ű\r\n", "B1, A2, C2, A3"},
        {"no shared texts", withoutTexts, "3\r\n", "A1, B1, A2, C2, A3, B3"},
    };
    for (const Case& c : cases) {
        const SheetText sheet = ReadXlsxSheet(Zip(c.parts));
        EXPECT_EQ(Text(sheet), c.text) << c.what;
        if (sheet.Warnings.size() != 1U) {
            ADD_FAILURE() << "expected sheet.Warnings.size() == 1U, got "
                          << ::testing::PrintToString(sheet.Warnings.size())
                          << "; " << c.what;
            continue;
        }
        EXPECT_EQ(sheet.Warnings[0].English,
                  "Cells that name a shared text the workbook lacks are left empty: " + c.cells + ".")
            << c.what;
        EXPECT_EQ(sheet.Warnings[0].Hungarian,
                  "Azok a cellák, amelyek a munkafüzetből hiányzó közös szövegre hivatkoznak, üresen maradnak: " +
                      c.cells + ".")
            << c.what;
    }
}

// Damage where the sheet's cells do not lie is read past when the sheet can still be found, and
// named with what it cost: broken or failing their check, the package's relationships; broken after
// what the sheet needs, the workbook part, its relationships and the sheet; shared texts broken off,
// whose cells after the break are named; styles broken off, whose cells show numbers. The damaged
// copies of two-sheets.xlsx are Python's (make_xlsx_variants.py), the others are built here.
TEST(ExcelWorkbook, DamageOutsideTheCellsIsReadPastAndNamed) {
    const std::string cells = SheetRow(1, R"(<c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45306</v></c>)"
                                          R"(<c r="C1" t="s"><v>1</v></c>)");
    const std::string whole = Text(ReadXlsxSheet(Zip(Workbook(cells))));
    ASSERT_EQ(whole, "first\t2024-01-15\tő és ű\r\n");
    const std::string damaged = "The workbook is damaged outside the sheet's cells, which are read: ";
    const std::string formatsLost = " Cells whose number formats were lost show their numbers, not dates or times.";
    const std::string missing = "Cells that name a shared text the workbook lacks are left empty: ";
    Parts sheetTail = Workbook(cells);
    std::string& sheet = sheetTail["xl/worksheets/sheet2.xml"];
    sheet.insert(sheet.find("</worksheet>"), "<mergeCells><mergeCell ref=\"A1:B1\">");
    Parts bookTail = Workbook(cells);
    std::string& book = bookTail["xl/workbook.xml"];
    book.insert(book.find("</workbook>"), "<definedNames><calcPr>");
    Parts noTexts = Workbook(cells);
    noTexts.erase("xl/sharedStrings.xml");
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        std::vector<std::string> warnings;  // each as it begins
        bool formatsLost = false;           // whether the damage's warning tells of lost number formats
    };
    const std::string twoSheets = Text(ReadXlsxSheet(FixtureBytes("two-sheets.xlsx")));
    const std::vector<Case> cases{
        {"the package's relationships broken off", FixtureBytes("broken-rels.xlsx"), twoSheets,
         {damaged + "_rels/.rels: "}},
        {"the package's relationships failing their check", FixtureBytes("rels-crc.xlsx"), twoSheets,
         {damaged + "_rels/.rels cannot be inflated."}},
        {"the workbook part broken after its sheets", Zip(bookTail), whole, {damaged + "xl/workbook.xml: "}},
        {"the workbook's relationships broken off after the active sheet's",
         Zip(CutAt(Workbook(cells), "xl/_rels/workbook.xml.rels", R"(<Relationship Id="rId3")")), "45306\r\n",
         {damaged + "xl/_rels/workbook.xml.rels: ",
          missing + "A1, C1."},
         true},
        {"the shared texts broken off in the second",
         Zip(CutAt(Workbook(cells), "xl/sharedStrings.xml", "</r><r>")), "first\t2024-01-15\r\n",
         {damaged + "xl/sharedStrings.xml: ", missing + "C1."}},
        {"the shared texts missing", Zip(noTexts), "2024-01-15\r\n",
         {damaged + "xl/sharedStrings.xml is missing.",
          missing + "A1, C1."}},
        {"the styles broken off in the cell formats",
         Zip(CutAt(Workbook(cells), "xl/styles.xml", R"(<xf numFmtId="164"/>)")), "first\t45306\tő és ű\r\n",
         {damaged + "xl/styles.xml: "},
         true},
        {"the sheet broken after its cells", Zip(sheetTail), whole, {damaged + "xl/worksheets/sheet2.xml: "}},
    };
    for (const Case& c : cases) {
        const SheetText read = ReadXlsxSheet(c.bytes);
        EXPECT_EQ(Text(read), c.text) << c.what;
        if (read.Warnings.size() != c.warnings.size()) {
            ADD_FAILURE() << "expected read.Warnings.size() == c.warnings.size(), got "
                          << ::testing::PrintToString(read.Warnings.size())
                          << "; " << c.what;
            continue;
        }
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            EXPECT_TRUE(read.Warnings[i].English.starts_with(c.warnings[i])) << c.what << ": " << read.Warnings[i].English;
            EXPECT_TRUE(read.Warnings[i].Hungarian.starts_with(i == 0 ? "A munkafüzet a munkalap celláin kívül sérült, a "
                                                                        "cellákat beolvastuk: "
                                                                      : "Azok a cellák"))
                << c.what << ": " << read.Warnings[i].Hungarian;
        }
        EXPECT_EQ(read.Warnings[0].English.ends_with(formatsLost), c.formatsLost) << c.what;
    }
}

// Workbooks as other programs write them, each read as its writer meant it: built here, or written
// by Gnumeric and laid out by the gsf tool (make_gnumeric_fixtures.sh).
TEST(ExcelWorkbook, WorkbooksReadAsTheirWritersMeantThem) {
    // The 1904 date system as Excel for the Mac writes it: the workbook's properties again, in an
    // extension of their own namespace, without the attribute. 41175 is 2016-09-24 there.
    Parts mac = Workbook(R"(<row r="1"><c r="A1" s="1"><v>41175</v></c><c r="B1" s="2"><v>41175.75</v></c></row>)");
    std::string& book = mac["xl/workbook.xml"];
    book.insert(book.find("<bookViews>"), R"(<workbookPr date1904="1"/>)");
    book.insert(book.find("</workbook>"),
                R"(<extLst><ext uri="{79F54976-1DA5-4618-B147-4CDE4B953A38}")"
                R"( xmlns:x14="http://schemas.microsoft.com/office/spreadsheetml/2009/9/main">)"
                R"(<x14:workbookPr defaultImageDpi="220000"/></ext></extLst>)");
    // Characters escaped as _xHHHH_: a carriage return before a line feed, an escaped "_" before
    // what is then text, a TAB and a letter in lower-case hex.
    Parts escaped = Workbook(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
                             R"(<c r="C1" t="inlineStr"><is><t>a_x0009_b caf_x00e9_</t></is></c></row>)");
    escaped["xl/sharedStrings.xml"] =
        kHead + "<sst" + kMain + "><si><t>ABC_x000D_\nDEF</t></si><si><r><t>_x005F_x000D_</t></r></si></sst>";
    // A zip whose first local header tells another time than the central directory does.
    std::string inconsistent = Zip(Workbook(R"(<row r="1"><c r="A1"><v>7</v></c></row>)"));
    ASSERT_TRUE(inconsistent.starts_with("PK\x03\x04"));
    inconsistent[10] = static_cast<char>(inconsistent[10] ^ 0x20);

    // A clock time of a day or more is the date with the time, as R's readxl reads it:
    //   format(readxl::read_excel("colour-formats.xlsx")[["past a day"]], tz = "UTC")
    //   # "1900-01-01 12:00:00" "1901-01-01 06:00:00"
    const std::string formats = Rows({{"magenta", "colour", "clock", "hours", "past a day"},
                                      {"0", "2", "12:00:00", "36:00:00", "1900-01-01 12:00:00"},
                                      {"1.5", "-3", "18:00:00", "06:00:00", "1901-01-01 06:00:00"}});
    const std::string marks = Rows({{"mark", "value"}, {"\u25A0 black square", "1"}});
    // The Strict form keeps the values of date cells as ISO 8601 texts, in namespaces of its own; the
    // same sheet in the Transitional form holds the serial numbers 42736, 1, 42736.354166666664, 0.75
    // and 1.25 in the same styles.
    const auto strict = [](Parts parts) {
        for (auto& [name, text] : parts) {
            for (const auto& [transitional, own] :
                 {std::pair<std::string, std::string>{"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                                      "http://purl.oclc.org/ooxml/spreadsheetml/main"},
                  {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                   "http://purl.oclc.org/ooxml/officeDocument/relationships"}}) {
                for (std::size_t at = text.find(transitional); at != std::string::npos; at = text.find(transitional, at)) {
                    text.replace(at, transitional.size(), own);
                }
            }
        }
        return Zip(parts);
    };
    const auto dateCell = [](const std::string& reference, int style, const std::string& value) {
        return R"(<c r=")" + reference + R"(" s=")" + std::to_string(style) + R"(" t="d"><v>)" + value + "</v></c>";
    };
    const std::string strictCells =
        SheetRow(1, dateCell("A1", 1, "2017-01-01T00:00:00") + dateCell("B1", 5, "PT24H0M0.000S") +
                        dateCell("C1", 2, "2017-01-01T08:30:00.000") + dateCell("D1", 3, "1899-12-31T18:00:00") +
                        dateCell("E1", 3, "1900-01-01T06:00:00Z")) +
        // In a format of no date, a value is the date, time or duration it is; other texts stay.
        SheetRow(2, dateCell("A2", 0, "2016-02-29") + dateCell("B2", 0, "P1DT12H30M") + dateCell("C2", 4, "12:15:30") +
                        dateCell("D2", 0, "2017-02-30") + dateCell("E2", 0, "P1M")) +
        SheetRow(3, dateCell("A3", 1, "1900-02-28") + dateCell("B3", 1, "1900-03-01") + dateCell("C3", 1, "1899-12-30")) +
        // A negative duration is one in any format; the last moment of the last day the reader
        // shows keeps its text, which rounded to the second would fall on the day after.
        SheetRow(4, dateCell("A4", 0, "-PT1H") + dateCell("B4", 1, "-P1DT1H") + dateCell("C4", 0, "-PT0S") +
                        dateCell("D4", 2, "9999-12-31T23:59:59.9999999") + dateCell("E4", 2, "9999-12-31T23:59:59"));
    Parts strict1904 = Workbook(SheetRow(1, dateCell("A1", 1, "2017-01-01") + dateCell("B1", 5, "PT36H")));
    strict1904["xl/workbook.xml"].insert(strict1904["xl/workbook.xml"].find("<bookViews>"), R"(<workbookPr date1904="1"/>)");
    struct Case {
        const char* what;
        SheetText (*read)(std::string_view, const WorkbookLimits&);
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"1904 dates with an extension", &ReadXlsxSheet, Zip(mac), "2016-09-24\t2016-09-24 18:00:00\r\n"},
        {"escaped characters", &ReadXlsxSheet, Zip(escaped), "ABC  DEF\t_x000D_\ta b café\r\n"},
        {"local and central headers differ", &ReadXlsxSheet, inconsistent, "7\r\n"},
        {"colour formats, .xlsx", &ReadXlsxSheet, FixtureBytes("colour-formats.xlsx"), formats},
        {"colour formats, .xls", &ReadXlsSheet, FixtureBytes("colour-formats.xls"), formats},
        {"a WORKBOOK stream", &ReadXlsSheet, FixtureBytes("upper-case-stream.xls"), marks},
        {"WorkBook and Book streams", &ReadXlsSheet, FixtureBytes("both-streams.xls"), marks},
        {"an empty WorkBook stream beside a Book stream", &ReadXlsSheet, FixtureBytes("empty-workbook-stream.xls"),
         Rows({{"mark", "value"}, {"? black square", "1"}})},
        {"dates, times and durations of the Strict form", &ReadXlsxSheet, strict(Workbook(strictCells)),
         Rows({{"2017-01-01", "24:00:00", "2017-01-01 08:30:00", "18:00:00", "1900-01-01 06:00:00"},
               {"2016-02-29", "36:30:00", "12:15:30", "2017-02-30", "P1M"},
               {"1900-02-28", "1900-03-01", "1899-12-30"},
               {"-01:00:00", "-25:00:00", "00:00:00", "9999-12-31T23:59:59.9999999", "9999-12-31 23:59:59"}})},
        {"Strict dates of the 1904 system", &ReadXlsxSheet, strict(strict1904), "2017-01-01\t36:00:00\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.read(c.bytes, {})), c.text) << c.what;
}

// The active sheet "Data" of formulas.gnumeric, as Gnumeric wrote it (make_gnumeric_fixtures.sh)
// and as `ssconvert formulas.xls formulas.csv` lists it: formula cells hold their results, dates
// are ISO dates here, and numbers are the shortest texts of the doubles stored.
const std::vector<std::vector<std::string>> kFormulaSheet{
    {"Data", "More", "Day", "Time", "Moment", "Number", "Constant"},
    {"-7", "0.14285714285714285", "2024-01-15", "08:30:00", "2024-01-15 08:30:00", "1.5", "TRUE"},
    {"4", "ABCDEF", "2000-02-29", "36:00:00", "2024-01-15", "1e-10", "#N/A"},
    {"6", "TRUE", "1900-01-01", "18:00:00", "2023-06-30 23:59:59", "123456789012", "Béla"},
    {"3", "#DIV/0!", "1900-02-28", "", "", "-7", "tab here"},
    {"b", "ПРИВЕТ", "1900-03-01", "", "", "0.3", "FALSE"},
    {"C", "", "", "", "", "1000000"},
    {"TRUE", "FALSE", "", "", "", "3.14"},
};

// The same sheet saved as Excel 97-2003 (.xls), as .xlsx and as Excel 5.0/95 (.xls) gives the same
// cells: one rule for numbers, dates, times, booleans and error cells, and formula cells with the
// results stored with them. Excel 5.0/95 keeps its texts in the workbook's code page (1252 here),
// which has no Cyrillic letters: Gnumeric wrote question marks for them. The formula records may
// bear the numbers of Excel 4.0 (0406h, as the Excel 97 documentation numbers its own) and of
// Excel 3.0 (0206h) too (make_xls_record_fixtures.py); `ssconvert formulas-0406.xls x.csv` lists
// the same cells.
TEST(XlsWorkbook, FormulaCellsGiveTheirStoredResultsAsInTheXlsxOfTheSameSheet) {
    std::vector<std::vector<std::string>> biff7 = kFormulaSheet;
    biff7[5][1] = "??????";
    const std::pair<const char*, std::string> cases[] = {
        {"formulas.xls", Rows(kFormulaSheet)},          {"formulas.xlsx", Rows(kFormulaSheet)},
        {"formulas-95.xls", Rows(biff7)},               {"formulas-0406.xls", Rows(kFormulaSheet)},
        {"formulas-95-0206.xls", Rows(biff7)}};
    for (const auto& [file, text] : cases) {
        const SheetText sheet = ReadWorkbookSheet(kFixtures / file);
        EXPECT_EQ(Text(sheet), text) << file;
        EXPECT_EQ(sheet.SheetName, "Data") << file;
        EXPECT_TRUE(sheet.Warnings.empty()) << file;
    }
}

// The shared texts of long-texts.xls run over three records, and a text of two bytes a character
// and one of one byte a character are split across them (make_gnumeric_fixtures.sh).
TEST(XlsWorkbook, SharedTextsSplitAcrossContinueRecordsArriveWhole) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 200; ++i) {
        const std::string number = std::to_string(i);
        rows.push_back({std::string(3 - number.size(), '0') + number + (i % 2 == 0 ? " ő" : " o") +
                            " text that is long enough to fill the shared strings of the workbook",
                        number});
    }
    EXPECT_EQ(Text(ReadWorkbookSheet(kFixtures / "long-texts.xls")), Rows(rows));
}

// Workbook streams built record by record, for what the files at hand do not show.
namespace records {

// `bytes` bytes of the value, the lowest first; those past the value's eight are 0.
std::string Le(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(i < 8 ? value >> (8 * i) & 0xFF : 0);
    return out;
}
std::string Record(std::uint16_t id, const std::string& data) { return Le(id, 2) + Le(data.size(), 2) + data; }
// A cell's row, column and style.
std::string At(int row, int col, int style = 0) { return Le(row, 2) + Le(col, 2) + Le(style, 2); }
std::string Double(double value) { return Le(std::bit_cast<std::uint64_t>(value), 8); }
// A BIFF8 text of one byte a character, with a count of `countBytes` bytes.
std::string Text8(const std::string& latin1, int countBytes = 2) {
    return Le(latin1.size(), countBytes) + '\0' + latin1;
}
std::string Bof(int version, int kind) { return Record(0x0809, Le(version, 2) + Le(kind, 2) + std::string(4, '\0')); }
const std::string kEof = Record(0x000A, "");
std::string Window1(int activeTab) {
    return Record(0x003D, std::string(10, '\0') + Le(activeTab, 2) + std::string(6, '\0'));
}
std::string Xf(int format) { return Record(0x00E0, Le(0, 2) + Le(format, 2) + std::string(16, '\0')); }
// The result of a formula: a number, or a kind and its value behind two bytes 0xFFFF.
std::string Formula(int row, int col, int style, const std::string& result) {
    return Record(0x0006, At(row, col, style) + result + std::string(6, '\0') + Le(0, 2));
}
std::string ResultOfKind(int kind, int value = 0) {
    return Le(kind, 1) + '\0' + Le(value, 1) + std::string(3, '\0') + "\xFF\xFF";
}

// A workbook stream of the version (0x0600: BIFF8, 0x0500: BIFF5) with the globals' records and
// sheets "S1", "S2", ... of those cell records.
std::string Stream(const std::string& globals, const std::vector<std::string>& sheets, int version = 0x0600) {
    std::string head = Bof(version, 0x0005) + globals;
    auto boundSheet = [&](std::size_t offset, std::size_t index) {
        const std::string name = "S" + std::to_string(index + 1);
        const std::string text = version == 0x0600 ? Text8(name, 1) : Le(name.size(), 1) + name;
        return Record(0x0085, Le(offset, 4) + std::string(2, '\0') + text);
    };
    std::size_t offset = head.size() + kEof.size();
    for (std::size_t i = 0; i < sheets.size(); ++i) offset += boundSheet(0, i).size();
    std::string sheetRecords;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        head += boundSheet(offset + sheetRecords.size(), i);
        sheetRecords += Bof(version, 0x0010) + sheets[i] + kEof;
    }
    return head + kEof + sheetRecords;
}

}  // namespace records

TEST(XlsWorkbook, CellRecordsOfBothVersionsGiveTheirValues) {
    using namespace records;
    // Style 1 shows dates (a format of the workbook's own), style 2 times (built-in format 20).
    const std::string styles = Record(0x041E, Le(164, 2) + Text8("yyyy-mm-dd")) + Xf(0) + Xf(164) + Xf(20);
    const std::string cells =
        Record(0x0203, At(0, 0, 1) + Double(0)) +                    // the first day of the 1904 system
        Record(0x027E, At(0, 1) + Le(123U << 2 | 2, 4)) +            // RK: an integer
        Record(0x027E, At(0, 2) + Le(314U << 2 | 3, 4)) +            // RK: an integer's hundredth
        Record(0x027E, At(0, 3) + Le(0x3FF80000, 4)) +               // RK: the upper bits of 1.5
        // A run of RK numbers: -5 and 0.5.
        Record(0x00BD, Le(1, 2) + Le(0, 2) + Le(0, 2) + Le(-5 * 4 | 2, 4) + Le(0, 2) + Le(0x3FE00000, 4) + Le(1, 2)) +
        Record(0x0205, At(2, 0) + std::string("\x01\x00", 2)) + Record(0x0205, At(2, 1) + "\x2A\x01") +  // TRUE, #N/A
        Record(0x0201, At(2, 2)) +                                   // a blank cell gives nothing
        Record(0x0204, At(2, 3) + Text8("label")) +
        Formula(3, 0, 2, Double(0.5)) + Formula(3, 1, 0, ResultOfKind(0)) + Record(0x0207, Text8("text result")) +
        Formula(3, 2, 0, ResultOfKind(1, 0)) + Formula(3, 3, 0, ResultOfKind(2, 0x07)) +
        Formula(3, 4, 0, ResultOfKind(3)) +
        // A chart on the sheet is no part of its cells.
        Bof(0x0600, 0x0020) + Record(0x0203, At(9, 9) + Double(1)) + kEof;
    const SheetText biff8 = ReadBiffWorkbook(
        Stream(Record(0x0022, Le(1, 2)) + Window1(1) + styles, {Record(0x0203, At(0, 0) + Double(7)), cells}));
    EXPECT_EQ(Text(biff8), "1904-01-01\t123\t3.14\t1.5\r\n"
                           "-5\t0.5\r\n"
                           "TRUE\t#N/A\t\tlabel\r\n"
                           "12:00:00\ttext result\tFALSE\t#DIV/0!\r\n");
    EXPECT_EQ(biff8.SheetName, "S2");

    // Excel 5.0/95: texts of one byte a character in the workbook's code page, without flags.
    const std::string biff5Globals =
        Record(0x0042, Le(1250, 2)) + Record(0x041E, Le(164, 2) + Le(10, 1) + "yyyy-mm-dd") + Xf(0) + Xf(164);
    const std::string biff5Cells = Record(0x0204, At(0, 0) + Le(7, 2) + "\xF5r \xE9s \xFB") +
                                   Record(0x0203, At(0, 1, 1) + Double(45306)) + Formula(0, 2, 0, ResultOfKind(0)) +
                                   Record(0x0207, Le(2, 2) + "\xD5\xDB");
    EXPECT_EQ(Text(ReadBiffWorkbook(Stream(biff5Globals, {biff5Cells}, 0x0500))), "őr és ű\t2024-01-15\tŐŰ\r\n");
}

// Cell records come in any order and a cell may come again: the text lays them out by their
// places, a cell given again with its last value, which a blank cell or a formula's empty text
// leaves empty.
TEST(XlsWorkbook, CellRecordsInAnyOrderAreLaidOutByTheirPlaces) {
    using namespace records;
    auto number = [](int row, int col, double value) { return Record(0x0203, At(row, col) + Double(value)); };
    auto label = [](int row, int col, const std::string& text) { return Record(0x0204, At(row, col) + Text8(text)); };
    const std::vector<std::pair<std::string, std::string>> cases{
        {number(2, 1, 6) + label(1, 2, "e") + number(1, 0, 4) + number(0, 2, 3) + label(0, 0, "a"),
         "a\t\t3\r\n4\t\te\r\n\t6\r\n"},
        // A run of numbers in columns 1 and 2, then the cell left of them.
        {Record(0x00BD, At(0, 1) + Le(2 << 2 | 2, 4) + Le(0, 2) + Le(3 << 2 | 2, 4) + Le(2, 2)) + number(0, 0, 1),
         "1\t2\t3\r\n"},
        {number(0, 0, 1) + label(0, 1, "b") + number(0, 0, 2) + Formula(0, 1, 0, ResultOfKind(0)) +
             Record(0x0207, Text8("c")),
         "2\tc\r\n"},
        {number(1, 999, 2) + number(0, 0, 1), "1\r\n" + std::string(999, '\t') + "2\r\n"},
        {label(3, 5, "f") + label(2, 4, "e"), "e\r\n\tf\r\n"},
        // A1 blank, C1 and D1 blank in a run of blanks, B1 a formula whose result is an empty text;
        // a run of blanks whose last column does not add up holds no value and is passed over.
        {label(0, 0, "a") + label(0, 1, "b") + label(0, 2, "c") + label(0, 3, "d") + label(0, 4, "e") + label(1, 0, "f") +
             Record(0x0201, At(0, 0)) + Formula(0, 1, 0, ResultOfKind(3)) +
             Record(0x00BE, At(0, 2) + Le(0, 2) + Le(3, 2)) + Record(0x00BE, At(0, 4) + Le(9, 2)),
         "\t\t\t\te\r\nf\r\n"},
    };
    for (const auto& [cells, text] : cases) EXPECT_EQ(Text(ReadBiffWorkbook(Stream("", {cells}))), text);
}

// The formula records of Excel 3.0 and 4.0 (0206h, 0406h) keep the formula's size right after its
// flags, where that of Excel 5.0 and later keeps four other bytes; 0406h comes in either layout.
// Each gives the result stored with it in the streams of both versions, and a record too short for
// its result, flags and size leaves its cell empty and is told.
TEST(XlsWorkbook, FormulaRecordsOfEveryNumberGiveTheirStoredResults) {
    using namespace records;
    // Style 1 shows dates (built-in format 14).
    const std::string styles = Xf(0) + Xf(14);
    auto excel4 = [](int id, int row, int col, const std::string& result, int style = 0) {
        return Record(id, At(row, col, style) + result + Le(0, 2) + Le(0, 2));
    };
    for (const int id : {0x0206, 0x0406}) {
        for (const int version : {0x0600, 0x0500}) {
            const std::string text = version == 0x0600 ? Text8("text") : Le(4, 2) + "text";
            const std::string cells =
                excel4(id, 0, 0, Double(1.5)) + excel4(id, 0, 1, Double(45306), 1) + excel4(id, 0, 2, ResultOfKind(0)) +
                Record(0x0207, text) + excel4(id, 0, 3, ResultOfKind(1, 1)) + excel4(id, 0, 4, ResultOfKind(2, 0x2A)) +
                excel4(id, 0, 5, ResultOfKind(3)) +
                Record(id, At(1, 0) + Double(2) + std::string(6, '\0') + Le(0, 2)) +  // the layout of Excel 5.0
                Record(id, At(1, 1) + Double(3) + Le(0, 2) + Le(0, 1)) +               // a byte short
                excel4(0x0006, 1, 2, Double(4));  // of Excel 5.0's number, short of its four bytes
            const SheetText sheet = ReadBiffWorkbook(Stream(styles, {cells}, version));
            const std::string what = std::to_string(id) + " in " + std::to_string(version);
            EXPECT_EQ(Text(sheet), "1.5\t2024-01-15\ttext\tTRUE\t#N/A\r\n2\r\n") << what;
            ASSERT_EQ(sheet.Warnings.size(), 1U) << what;
            EXPECT_EQ(sheet.Warnings[0].English,
                      "Cells whose records are shorter than their fields are left empty: B2, C2.")
                << what;
        }
    }
}

// The cell records of Excel 2.x are not read: their cells are left empty, also where a record read
// gave them a value before, and the user is told which cells and which kinds of record.
TEST(XlsWorkbook, CellsInRecordsOfExcel2AreLeftEmptyAndNamed) {
    using namespace records;
    // A cell's row, column and three bytes of attributes, as Excel 2.x keeps them.
    auto excel2 = [](int id, int row, int col, const std::string& value) {
        return Record(id, Le(row, 2) + Le(col, 2) + std::string(3, '\0') + value);
    };
    const std::string cells = Record(0x0203, At(0, 0) + Double(1)) + Record(0x0203, At(0, 1) + Double(2)) +
                              excel2(0x0003, 0, 1, Double(5)) + excel2(0x0002, 1, 0, Le(7, 2)) +
                              excel2(0x0004, 1, 1, Le(2, 1) + "ab") + excel2(0x0005, 1, 2, "\x01\x00") +
                              excel2(0x0001, 1, 3, "") + excel2(0x0003, 1, 4, Double(6)) +
                              Record(0x0203, At(2, 0) + Double(3));
    const SheetText sheet = ReadBiffWorkbook(Stream("", {cells}));
    EXPECT_EQ(Text(sheet), "1\r\n\r\n3\r\n");
    ASSERT_EQ(sheet.Warnings.size(), 1U);
    EXPECT_EQ(sheet.Warnings[0].English, "Cells in records of Excel 2.x (0003h, 0002h, 0004h, 0005h, 0001h), which are "
                                         "not read, are left empty: B1, A2, B2, C2, D2, E2.");
    EXPECT_EQ(sheet.Warnings[0].Hungarian,
              "Azok a cellák, amelyek be nem olvasott Excel 2.x-es rekordokban (0003h, 0002h, 0004h, 0005h, 0001h) "
              "állnak, üresen maradnak: B1, A2, B2, C2, D2, E2.");
}

// A cell that names a shared text the workbook lacks, beyond its shared texts or in a workbook
// without any, is left empty, also where a text was given before, and the user is told which.
TEST(XlsWorkbook, CellsThatNameASharedTextTheWorkbookLacksAreLeftEmptyAndNamed) {
    using namespace records;
    const std::string cells = Record(0x00FD, At(0, 0) + Le(0, 4)) + Record(0x0204, At(0, 1) + Text8("b")) +
                              Record(0x00FD, At(0, 1) + Le(1, 4)) + Record(0x00FD, At(1, 0) + Le(7, 4)) +
                              Record(0x0204, At(0, 2) + Text8("c")) + Record(0x0203, At(1, 1) + Double(2)) +
                              Record(0x0203, At(2, 0) + Double(3));
    const std::string sst = Record(0x00FC, Le(1, 4) + Le(1, 4) + Text8("a"));
    const std::vector<std::pair<std::string, std::string>> cases{{sst, "a\t\tc\r\n\t2\r\n3\r\n"},
                                                                 {"", "\t\tc\r\n\t2\r\n3\r\n"}};
    for (const auto& [globals, text] : cases) {
        const SheetText sheet = ReadBiffWorkbook(Stream(globals, {cells}));
        EXPECT_EQ(Text(sheet), text);
        if (sheet.Warnings.size() != 1U) {
            ADD_FAILURE() << "expected sheet.Warnings.size() == 1U, got "
                          << ::testing::PrintToString(sheet.Warnings.size());
            continue;
        }
        const std::string named = globals.empty() ? "A1, B1, A2." : "B1, A2.";
        EXPECT_EQ(sheet.Warnings[0].English,
                  "Cells that name a shared text the workbook lacks are left empty: " + named);
        EXPECT_EQ(sheet.Warnings[0].Hungarian,
                  "Azok a cellák, amelyek a munkafüzetből hiányzó közös szövegre hivatkoznak, üresen maradnak: " +
                      named);
    }
}

// A number format, a cell style, the date system, the code page or the first window of the
// workbook's globals that does not hold what its kind needs is read past, with Excel's default in
// its place, and the cells are read; the warning gives the first such record, how many there are
// and what stood in for them. The code page of Excel 97-2003, whose texts are Unicode, is not read.
TEST(XlsWorkbook, DamagedRecordsOfTheGlobalsAreReadPastAndTold) {
    using namespace records;
    struct Case {
        const char* what;
        std::string globals;
        std::vector<std::string> sheets;
        int version;
        std::string text;
        std::string warning;  // after "Damaged records outside the cells were read past "
    };
    // A1 in style 1, B1 in style 2.
    const std::string days = Record(0x0203, At(0, 0, 1) + Double(45306)) + Record(0x0203, At(0, 1, 2) + Double(45306));
    const std::string dateFormat = Record(0x041E, Le(164, 2) + Text8("yyyy-mm-dd"));
    // "yyyy-mm-dd" a letter short.
    const std::string cutFormat = Record(0x041E, Le(164, 2) + Le(10, 2) + '\0' + "yyyy-mm-d");
    const std::vector<Case> cases{
        {"a date format a letter short", cutFormat + Xf(0) + Xf(164) + Xf(14), {days}, 0x0600, "45306\t2024-01-15\r\n",
         "(1 in all; the first: 041Eh at byte 12): the cells of a damaged number format read as plain numbers."},
        {"a date format of Excel 5.0 a letter short",
         Record(0x041E, Le(164, 2) + Le(10, 1) + "yyyy-mm-d") + Xf(0) + Xf(164), {days}, 0x0500, "45306\t45306\r\n",
         "(1 in all; the first: 041Eh at byte 12): the cells of a damaged number format read as plain numbers."},
        {"a cell style without its format", dateFormat + Xf(0) + Record(0x00E0, Le(0, 2)) + Xf(164), {days}, 0x0600,
         "45306\t2024-01-15\r\n",
         "(1 in all; the first: 00E0h at byte 55): the cells of a damaged cell style read as plain numbers."},
        {"the date system", Record(0x0022, "") + Xf(0) + Xf(14), {days}, 0x0600, "2024-01-15\t45306\r\n",
         "(1 in all; the first: 0022h at byte 12): dates count from 1900."},
        {"the first window, before a second", Record(0x003D, Le(0, 10)) + Window1(1),
         {Record(0x0203, At(0, 0) + Double(1)), Record(0x0203, At(0, 0) + Double(2))}, 0x0600, "1\r\n",
         "(1 in all; the first: 003Dh at byte 12): the first sheet opens."},
        {"the code page of Excel 5.0", Record(0x0042, "\xE2"), {Record(0x0204, At(0, 0) + Le(1, 2) + "\xF5")}, 0x0500,
         "õ\r\n", "(1 in all; the first: 0042h at byte 12): texts read as Windows-1252."},
        {"several", cutFormat + Record(0x0022, Le(1, 1)) + cutFormat + Xf(0) + Xf(164) + Xf(14), {days}, 0x0600,
         "45306\t2024-01-15\r\n",
         "(3 in all; the first: 041Eh at byte 12): the cells of a damaged number format read as plain numbers; "
         "dates count from 1900."},
        {"the code page of Excel 97-2003, not read", Record(0x0042, "\xE2"), {Record(0x0204, At(0, 0) + Text8("o"))},
         0x0600, "o\r\n", ""},
    };
    for (const Case& c : cases) {
        const SheetText sheet = ReadBiffWorkbook(Stream(c.globals, c.sheets, c.version));
        EXPECT_EQ(Text(sheet), c.text) << c.what;
        if (c.warning.empty()) {
            EXPECT_TRUE(sheet.Warnings.empty()) << c.what;
            continue;
        }
        if (sheet.Warnings.size() != 1U) {
            ADD_FAILURE() << "expected sheet.Warnings.size() == 1U, got "
                          << ::testing::PrintToString(sheet.Warnings.size())
                          << "; " << c.what;
            continue;
        }
        EXPECT_EQ(sheet.Warnings[0].English, "Damaged records outside the cells were read past " + c.warning) << c.what;
    }
    const SheetText several = ReadBiffWorkbook(Stream(cases[6].globals, cases[6].sheets));
    ASSERT_EQ(several.Warnings.size(), 1U);
    EXPECT_EQ(several.Warnings[0].Hungarian,
              "A cellákon kívüli sérült rekordokat átugrottuk (összesen 3; az első: 041Eh, 12. bájt): a sérült "
              "számformátumú cellákat egyszerű számként olvassuk be; a dátumokat 1900-tól számoljuk.");
}

// A shared text goes on in a CONTINUE record: its characters after a byte of flags, which may
// change their width; its header, rich-text runs and phonetic data without one.
TEST(XlsWorkbook, SharedTextsGoOnAcrossRecordsWhereverTheyAreSplit) {
    using namespace records;
    const std::string sst = Record(0x00FC, Le(6, 4) + Le(6, 4) + Le(3, 2) + '\0' + "a") +  // "abc" split after "a"
                            Record(0x003C, std::string("\x01", 1) + Le('b', 2) + Le('c', 2) +
                                               // "xy" with two rich-text runs, split within the runs
                                               Le(2, 2) + '\x08' + Le(2, 2) + "xy" + "run") +
                            Record(0x003C, "s-ok" + std::string(1, 'x') +
                                               // "pq" with five bytes of phonetic data, split within them
                                               Le(2, 2) + '\x04' + Le(5, 4) + "pq" + "ph") +
                            Record(0x003C, std::string("one") +
                                               // "őa": two bytes a character, then one
                                               Le(2, 2) + '\x01' + Le(0x151, 2)) +
                            Record(0x003C, std::string("\x00", 1) + "a" +
                                               // "zz", split within its count of characters
                                               Le(2, 1)) +
                            Record(0x003C, Le(0, 1) + '\0' + "zz" + Le(0, 2) + '\0');  // and an empty text
    std::string cells;
    for (int i = 0; i < 6; ++i) cells += Record(0x00FD, At(i, 0) + Le(i, 4));
    cells += Record(0x0203, At(6, 0) + Double(1));
    EXPECT_EQ(Text(ReadBiffWorkbook(Stream(sst, {cells}))), "abc\r\nxy\r\npq\r\nőa\r\nzz\r\n\r\n1\r\n");
}

TEST(XlsWorkbook, AWorkbookStreamThatDoesNotHoldWhatItsRecordsSayIsRefused) {
    using namespace records;
    const std::string number = Record(0x0203, At(0, 0) + Double(1));
    std::string cut = Stream("", {number});
    cut.resize(cut.size() - 6);
    std::string endless = Stream("", {number});
    endless.resize(endless.size() - kEof.size());
    std::string sheetless = Stream("", {number});
    sheetless.resize(sheetless.size() - (Bof(0x0600, 0x0010) + number + kEof).size());
    struct Case {
        const char* what;
        std::string stream;
        const char* reason;
        WorkbookLimits limits = {};
    };
    const std::string twoLabels = Record(0x0204, At(0, 0) + Text8("abcde")) + Record(0x0204, At(1, 0) + Text8("abcde"));
    const std::vector<Case> cases{
        {"a record running past the stream", cut, "its records end before the workbook does"},
        {"a sheet without its EOF", endless, "its records end before the workbook does"},
        {"no BOF record first", number, "its records do not begin as a workbook's do"},
        {"a cell record too short to tell its place", Stream("", {Record(0x0203, Le(0, 3))}), "a record (0203h at byte"},
        {"a cell record of Excel 2.x too short to tell its place", Stream("", {Record(0x0003, Le(0, 3))}),
         "a record (0003h at byte"},
        // Without it, the sheet cannot be found.
        {"a sheet's entry in the sheet list cut short", Bof(0x0600, 0x0005) + Record(0x0085, Le(0, 5)) + kEof,
         "a record (0085h at byte"},
        {"a shared text cut short", Stream(Record(0x00FC, Le(1, 4) + Le(1, 4) + Le(5, 2) + '\0' + "ab"), {number}),
         "the shared texts end in the middle of one"},
        {"a sheet beyond the stream", sheetless, "the records of sheet S1 are not where the workbook says"},
        {"a run of numbers whose last column is wrong",
         Stream("", {Record(0x00BD, At(0, 0) + Le(2, 4) + Le(7, 2))}), "a record (00BDh"},
        {"a password", Stream(Record(0x002F, Le(1, 2) + std::string(52, '\0')), {number}),
         "the workbook is protected by a password"},
        {"an unknown code page", Stream(Record(0x0042, Le(4242, 2)), {number}, 0x0500), "code page 4242"},
        // Texts of Excel 5.0/95 are counted in bytes, which UTF-16 characters are not.
        {"UTF-16 in Excel 5.0/95", Stream(Record(0x0042, Le(1200, 2)), {number}, 0x0500), "code page 1200"},
        {"an unknown result kind", Stream("", {Formula(0, 0, 0, ResultOfKind(9))}), "a formula's result is of an unknown kind"},
        {"an unknown error", Stream("", {Record(0x0205, At(0, 0) + "\x63\x01")}), "a cell holds an unknown error"},
        {"an Excel 4.0 stream", Record(0x0409, Le(0, 6)) + number + kEof, "an old Excel version (Excel 4.0)"},
        {"a cell beyond the table's columns", Stream("", {Record(0x0203, At(0, 1000) + Double(1))}),
         "more columns than the table can hold (1000)"},
        // "abcde" kept with its column, its end and the run of cells it begins: 26 bytes, twice.
        {"texts more than reading the sheet may keep", Stream("", {twoLabels}),
         "Reading the sheet would take more than 40 bytes of memory", {.MaxKeptBytes = 40}},
    };
    for (const Case& c : cases) {
        const SheetText sheet = ReadBiffWorkbook(c.stream, c.limits);
        EXPECT_FALSE(sheet.Text) << c.what;
        EXPECT_NE(sheet.English.find(c.reason), std::string::npos) << c.what << ": " << sheet.English;
        EXPECT_NE(sheet.Hungarian, "") << c.what;
    }
}

// A cell record shorter than its fields leaves its cell empty, and the user is told which; every
// other cell is read.
TEST(XlsWorkbook, ACellRecordShorterThanItsFieldsLeavesItsCellEmptyAndIsTold) {
    using namespace records;
    const std::string cells =
        Record(0x0203, At(0, 0) + Double(1)) + Record(0x0203, At(0, 1) + "1234") +  // B1: half a number
        Record(0x0204, At(0, 2) + Text8("c")) +
        Record(0x0204, At(1, 0) + Le(5, 2) + '\0' + "ab") +                       // A2: 2 of 5 characters
        Record(0x027E, At(1, 1)) +                                              // B2: no number at all
        Record(0x0205, At(1, 2) + "\x01") +                                     // C2: no kind of value
        Record(0x0203, At(2, 0) + Double(3)) + Record(0x0204, At(2, 1) + Text8("given")) +
        Record(0x0006, At(2, 1) + Double(2)) +                                  // B3: a formula cut short
        Formula(2, 2, 0, ResultOfKind(0)) + Record(0x0207, Le(4, 2) + '\0' + "ab") +  // C3: its text cut short
        Record(0x00FD, Le(3, 2) + Le(3, 2));                                    // D4: no style, no text
    const SheetText sheet = ReadBiffWorkbook(Stream("", {cells}));
    EXPECT_EQ(Text(sheet), "1\t\tc\r\n\r\n3\r\n");
    ASSERT_EQ(sheet.Warnings.size(), 1U);
    EXPECT_EQ(sheet.Warnings[0].English,
              "Cells whose records are shorter than their fields are left empty: B1, A2, B2, C2, B3, C3, D4.");
    EXPECT_EQ(sheet.Warnings[0].Hungarian,
              "Azok a cellák, amelyeknek a rekordja rövidebb a mezőinél, üresen maradnak: B1, A2, B2, C2, B3, C3, D4.");
}

// A stream whose blocks the compound file lacks is refused as damaged, and libgsf's complaints
// about it, some under no log domain of its own, stay off stderr.
TEST(XlsWorkbook, AStreamWhoseBlocksAreMissingIsRefusedWithoutAWordOnStderr) {
    std::string bytes = FixtureBytes("upper-case-stream.xls");
    const std::size_t entry = bytes.find(std::string("W\0O\0R\0K\0B\0O\0O\0K\0", 16));
    ASSERT_NE(entry, std::string::npos);
    // The stream's size, at byte 120 of its directory entry, needs more small blocks than there are.
    bytes.replace(entry + 120, 4, records::Le(4000, 4));
    testing::internal::CaptureStderr();
    const SheetText sheet = ReadXlsSheet(bytes);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sheet.English, "The workbook cannot be read: its workbook stream is empty or damaged");
    EXPECT_EQ(sheet.Hungarian, "A munkafüzet nem olvasható: a munkafüzet-adatfolyama üres vagy sérült");
}

// An active tab past the sheets opens the first sheet, and a formula whose text result is missing
// gives an empty cell; both are told, by the sheet's and the cells' names.
TEST(ExcelWorkbook, WhatCannotBeReadAsTheWorkbookSaysIsToldOf) {
    const SheetText xlsx = ReadXlsxSheet(Zip(Workbook("", R"(<workbookView activeTab="2"/>)")));
    EXPECT_EQ(Text(xlsx), "first\r\n");
    EXPECT_EQ(xlsx.SheetName, "a");
    ASSERT_EQ(xlsx.Warnings.size(), 1U);
    EXPECT_EQ(xlsx.Warnings[0].English,
              "The workbook's active tab (3) lies past its sheets (2): the first sheet (a) opens.");
    EXPECT_EQ(xlsx.Warnings[0].Hungarian,
              "A munkafüzet aktív füle (3.) túl van a lapjain (2): az első lap (a) nyílik meg.");

    using namespace records;
    const std::string textResult = ResultOfKind(0);
    // A1's result is followed by another cell, AB3's by the end of the sheet.
    const std::string cells = Formula(0, 0, 0, textResult) + Record(0x0203, At(0, 1) + Double(1)) +
                              Formula(1, 1, 0, textResult) + Record(0x0207, Text8("arrived")) +
                              Formula(2, 27, 0, textResult);
    const SheetText xls = ReadBiffWorkbook(Stream(Window1(5), {cells, ""}));
    EXPECT_EQ(Text(xls), "1\r\narrived\r\n");
    EXPECT_EQ(xls.SheetName, "S1");
    ASSERT_EQ(xls.Warnings.size(), 2U);
    EXPECT_EQ(xls.Warnings[0].English,
              "The workbook's active tab (6) lies past its sheets (2): the first sheet (S1) opens.");
    EXPECT_EQ(xls.Warnings[1].English, "Formula cells whose text result the workbook lacks are left empty: A1, AB3.");
    EXPECT_EQ(xls.Warnings[1].Hungarian,
              "Azok a képletcellák, amelyeknek a szöveges eredménye hiányzik a munkafüzetből, üresen maradnak: "
              "A1, AB3.");
    // Of many, the first ten are named.
    std::string formulas;
    for (int row = 0; row < 12; ++row) formulas += Formula(row, 0, 0, textResult);
    const SheetText many = ReadBiffWorkbook(Stream("", {formulas + Record(0x0203, At(0, 1) + Double(1))}));
    ASSERT_EQ(many.Warnings.size(), 1U);
    EXPECT_EQ(many.Warnings[0].English,
              "Formula cells whose text result the workbook lacks are left empty: A1, A2, A3, A4, A5, A6, A7, A8, A9, "
              "A10, ... (12 in all).");
}

// A text longer than a cell holds keeps what a cell holds, however many cells name it, and the
// cells are told: a shared text in A1 to A11 and a text of its own in C1, beside one that fits.
TEST(ExcelWorkbook, TextsLongerThanACellHoldsAreCutAndTheirCellsToldOf) {
    const std::string longText(40000, 'l');
    const std::string held(32767, 'l');
    const std::string fits(32767, 'f');
    Parts xlsx = Workbook(SheetRow(1, R"(<c r="A1" t="s"><v>0</v></c>)" + TextCell("B1", fits) +
                                          TextCell("C1", longText)));
    std::string& sheet = xlsx["xl/worksheets/sheet2.xml"];
    std::string rows;
    for (int row = 2; row <= 11; ++row) {
        rows += SheetRow(row, R"(<c r="A)" + std::to_string(row) + R"(" t="s"><v>0</v></c>)");
    }
    sheet.insert(sheet.find("</sheetData>"), rows);
    xlsx["xl/sharedStrings.xml"] = kHead + "<sst" + kMain + "><si><t>" + longText + "</t></si></sst>";
    std::string xlsxText = held + "\t" + fits + "\t" + held + "\r\n";
    for (int row = 2; row <= 11; ++row) xlsxText += held + "\r\n";

    using namespace records;
    const std::string sst = Record(0x00FC, Le(2, 4) + Le(1, 4) + Text8(longText));
    const std::string cells = Record(0x00FD, At(0, 0) + Le(0, 4)) + Record(0x0204, At(0, 1) + Text8(longText)) +
                              Record(0x00FD, At(1, 0) + Le(0, 4));
    struct Case {
        const char* what;
        SheetText sheet;
        std::string text;
        std::string cut;
        std::string cutHungarian;
    };
    const std::vector<Case> cases{
        {".xlsx", ReadXlsxSheet(Zip(xlsx)), xlsxText, "A1, C1, A2, A3, A4, A5, A6, A7, A8, A9, ... (12 in all)",
         "A1, C1, A2, A3, A4, A5, A6, A7, A8, A9, ... (összesen 12)"},
        {".xls", ReadBiffWorkbook(Stream(sst, {cells})), held + "\t" + held + "\r\n" + held + "\r\n", "A1, B1, A2",
         "A1, B1, A2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(c.sheet), c.text) << c.what;
        if (c.sheet.Warnings.size() != 1U) {
            ADD_FAILURE() << "expected c.sheet.Warnings.size() == 1U, got "
                          << ::testing::PrintToString(c.sheet.Warnings.size())
                          << "; " << c.what;
            continue;
        }
        EXPECT_EQ(c.sheet.Warnings[0].English,
                  "Texts longer than 32767 characters, the most a cell holds, are cut to their first 32767: " + c.cut + ".")
            << c.what;
        EXPECT_EQ(c.sheet.Warnings[0].Hungarian,
                  "A 32767 karakternél (ennyi fér egy cellába) hosszabb szövegekből az első 32767 karakter marad meg: " +
                      c.cutHungarian + ".")
            << c.what;
    }
}

class ExcelOpen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.Start());
        f.Frame().UiEnglish = true;
        f.host.OnShowModal("TNyitForm", [](ui::Form&) { return ui::ModalResult::Ok; });
    }
    std::string Cell(int col, int row) { return f.Main().dataGrid.Cell(col, row); }
    // The messages that tell which sheet opens.
    std::vector<std::string> SheetMessages() const {
        std::vector<std::string> texts;
        for (const ui::RecordedMessage& message : f.host.Messages()) {
            if (message.Text.find("sheet of the selected EXCEL file opens") != std::string::npos)
                texts.push_back(message.Text);
        }
        return texts;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int col = 1; col < f.Main().dataGrid.ColCount(); ++col) cells.push_back(Cell(col, row));
        return cells;
    }

    ProgramFixture f;
};

// File > Open holds a sheet's text twice more on its way into the table, as the lines the text
// import reads back and as the table's cells. A sheet whose text would make those copies take more
// than reading a sheet may keep is refused by its workbook's name, in both languages, before its
// text is laid out or written; one whose copies take just that much opens.
TEST_F(ExcelOpen, ASheetWhoseTextTheImportCannotHoldIsRefusedBeforeItIsWritten) {
    const auto sheetOfLetters = [](std::size_t letters) {
        return Zip(Workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + std::string(letters, 'x') +
                            "</t></is></c></row>"));
    };
    // The sheet list, the shared texts and the styles keep 92 bytes and the cell 221 (its column,
    // its 200 letters and end, and its run), within the 400 bytes; the text is the letters and a
    // line end, 202 bytes, and its two copies would take 404.
    const WorkbookLimits limits{.MaxKeptBytes = 400};
    const fs::path workbook = f.Path("long.xlsx");
    const fs::path text = f.Path("long.txt");
    ProgramFixture::WriteFile(workbook, sheetOfLetters(200));
    const ExcelConversion refused = ExcelToTabText(workbook, text, limits);
    EXPECT_FALSE(refused.Ok);
    EXPECT_EQ(refused.English, workbook.string() +
                                   ":\nThe sheet's text would take 202 bytes; opening it as a table holds it twice over, "
                                   "as the lines read and as the table's cells, which is more than the 400 bytes of "
                                   "memory that are read from one sheet. Save the sheet in smaller parts, each as a "
                                   "workbook of its own, and open them one by one.");
    EXPECT_EQ(refused.Hungarian, workbook.string() +
                                     ":\nA munkalap szövege 202 bájtot foglalna; táblázatként megnyitva kétszer is a "
                                     "memóriában van, beolvasott sorokként és a táblázat celláiként, ami több, mint az "
                                     "egy munkalapból beolvasható 400 bájt. Mentse a munkalapot kisebb részekben, "
                                     "mindegyiket külön munkafüzetként, és nyissa meg őket egyenként.");
    EXPECT_FALSE(fs::exists(text));

    // Two letters fewer, the copies take the 400 bytes and no more.
    ProgramFixture::WriteFile(workbook, sheetOfLetters(198));
    const ExcelConversion read = ExcelToTabText(workbook, text, limits);
    EXPECT_TRUE(read.Ok) << read.English;
    EXPECT_EQ(io::ReadFileBytes(text).value_or("<none>"), std::string(198, 'x') + "\r\n");
}

// The table of each workbook equals the sheet as R reads it:
//   x <- openxlsx::read.xlsx("two-sheets.xlsx", sheet = 2)
//   x$day <- format(openxlsx::convertToDate(x$day))
//   x$moment <- format(openxlsx::convertToDateTime(x$moment, tz = "UTC"))
//   print(x, digits = 17)
// and for the .xls workbook, written by make_xls_fixture.py, the rows that script writes.
TEST_F(ExcelOpen, TheActiveSheetOfAWorkbookIsImportedThroughTheTextImport) {
    struct Case {
        const char* file;
        std::string sheetMessage;
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> rows;
    };
    const std::string advice =
        "\nTo open another sheet, select its tab in the spreadsheet program, save the workbook and open it again.";
    const std::vector<Case> cases{
        {"two-sheets.xlsx", "The active sheet of the selected EXCEL file opens." + advice,
         {"name", "value", "big", "day", "moment", "flag"},
         {{"ő és ű", "1.5", "123456789012", "2024-01-15", "2024-01-15 08:30:00", "TRUE"},
          {"plain", "1e-10", "-7", "2000-02-29", "2024-01-15", "FALSE"},
          {"tab here", "0.3", "0", "1999-12-31", "2023-06-30 23:59:59", ""}}},
        {"one-sheet.xls", "The active sheet of the selected EXCEL file opens." + advice,
         {"name", "value", "big", "day", "moment"},
         {{"ő és ű", "1.5", "123456789012", "2024-01-15", "2024-01-15 08:30:00"},
          {"plain", "1e-10", "-7", "2000-02-29", "2023-06-30 23:59:59"},
          {"sum", "0.30000000000000004", "0", "1999-12-31", "2024-01-15"}}},
        // Commas in the names row choose no separator: the sheet's cells are separated by TAB
        // (make_gnumeric_fixtures.sh).
        {"one-column.xlsx", "The active sheet of the selected EXCEL file opens." + advice,
         {"City, co"},
         {{"Budapest, Hungary"}, {"Wien, Austria"}}},
    };
    // The window's own Continue goes on with the separator it shows.
    f.host.OnShowModal("TNyitForm", [this](ui::Form&) {
        f.program->Window<tablewindows::TextImportDialog>().continueButton.Click();
        return ui::ModalResult::Ok;
    });
    for (const Case& c : cases) {
        const fs::path workbook = f.Path(c.file);
        fs::copy_file(kFixtures / c.file, workbook, fs::copy_options::overwrite_existing);
        f.host.ClearMessages();
        EXPECT_TRUE(tablewindows::OpenDataFile(*f.program, workbook)) << c.file;
        EXPECT_EQ(SheetMessages(), std::vector<std::string>{c.sheetMessage}) << c.file;
        EXPECT_EQ(Row(0), c.names) << c.file;
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r) + 1), c.rows[r]) << c.file;
        EXPECT_EQ(f.Main().dataGrid.RowCount(), static_cast<int>(c.rows.size()) + 1);
        const fs::path kvd = fs::path(workbook).replace_extension(".kvd");
        EXPECT_TRUE(fs::exists(kvd)) << "saved at once as a native file beside the workbook";
        EXPECT_EQ(f.Main().Caption, "Tesmora: " + kvd.string());
        for (const fs::directory_entry& entry : fs::directory_iterator(f.Frame().BaseDir))
            EXPECT_FALSE(entry.path().filename().string().starts_with("_provi")) << "the work file is deleted";
        f.Data().MarkUnchanged();
    }
}

// Cells that begin with a double quote, as openxlsx and xlwt write them (make_excel_fixtures.R,
// make_xls_fixture.py), arrive as written, each in its own case. The .xls workbook shows its
// second sheet, which is the one read.
TEST_F(ExcelOpen, CellsBeginningWithAQuoteArriveAsWrittenFromTheActiveSheet) {
    const std::vector<std::vector<std::string>> rows{
        {"\"abc", "1"}, {"\"quoted\"", "2"}, {"plain", "3"}, {"say \"hi\"", "4"}, {"\"", "5"}};
    for (const char* file : {"quoted-cells.xlsx", "active-second.xls"}) {
        const fs::path workbook = f.Path(file);
        fs::copy_file(kFixtures / file, workbook, fs::copy_options::overwrite_existing);
        f.host.ClearMessages();
        ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, workbook)) << file;
        EXPECT_EQ(Row(0), (std::vector<std::string>{"text", "value"})) << file;
        ASSERT_EQ(f.Main().dataGrid.RowCount(), static_cast<int>(rows.size()) + 1) << file;
        for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r) + 1), rows[r]) << file;
        EXPECT_EQ(SheetMessages(), (std::vector<std::string>{"The active sheet of the selected EXCEL file opens.\n"
                                                            "To open another sheet, select its tab in the spreadsheet "
                                                            "program, save the workbook and open it again."}))
            << file;
        f.Data().MarkUnchanged();
    }
}

TEST_F(ExcelOpen, TheHungarianSheetMessageIsInHungarianWords) {
    f.Frame().UiEnglish = false;
    const fs::path workbook = f.Path("one-sheet.xls");
    fs::copy_file(kFixtures / "one-sheet.xls", workbook);
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, workbook));
    EXPECT_TRUE(f.host.MessageShown("A kiválasztott EXCEL fájl aktív lapja kerül megnyitásra.\nMásik lap megnyitásához "
                                    "válassza ki a fülét a táblázatkezelőben, mentse a munkafüzetet, és nyissa meg "
                                    "újra."));
}

// Every workbook the open dialog's Excel filter lists opens, a workbook with macros
// (make_xlsx_variants.py) among them, whose macros are never run; a file the filter does not list
// is no workbook to File > Open.
TEST_F(ExcelOpen, TheOpenDialogListsTheWorkbooksThatOpen) {
    const std::string filter = app::OpenFileFilter(true);
    const std::size_t excel = filter.find("|", filter.find("EXCEL")) + 1;
    const std::string patterns = filter.substr(excel, filter.find('|', excel) - excel);
    const auto listed = [&patterns](const std::string& name) {
        for (std::size_t at = 0; at <= patterns.size(); at = patterns.find(';', at) + 1) {
            if (fnmatch(patterns.substr(at, patterns.find(';', at) - at).c_str(), name.c_str(), 0) == 0) return true;
            if (patterns.find(';', at) == std::string::npos) break;
        }
        return false;
    };
    const std::vector<std::string> sheetNames{"name", "value", "big", "day", "moment", "flag"};
    struct Case {
        const char* file;
        const char* fixture;
        std::vector<std::string> names;  // none when the file does not open
    };
    const std::vector<Case> cases{
        {"macros.xlsm", "macros.xlsm", sheetNames},
        {"plain.xlsx", "two-sheets.xlsx", sheetNames},
        {"old.xls", "one-sheet.xls", {"name", "value", "big", "day", "moment"}},
        {"binary.xlsb", "two-sheets.xlsx", {}},
        {"template.xltx", "two-sheets.xlsx", {}},
    };
    for (const Case& c : cases) {
        fs::copy_file(kFixtures / c.fixture, f.Path(c.file));
        f.host.ClearMessages();
        EXPECT_EQ(listed(c.file), !c.names.empty()) << c.file;
        EXPECT_EQ(tablewindows::OpenDataFile(*f.program, f.Path(c.file)), !c.names.empty()) << c.file;
        if (c.names.empty()) {
            EXPECT_TRUE(f.host.MessageShown("This type of file cannot be opened: " + f.Path(c.file).string())) << c.file;
        } else {
            EXPECT_EQ(Row(0), c.names) << c.file;
        }
        f.Data().MarkUnchanged();
    }
}

TEST_F(ExcelOpen, AWorkbookThatCannotBeReadLeavesTheTable) {
    ProgramFixture::WriteFile(f.Path("good.xlsx"), Zip(Workbook(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c></row>)"
                                                                R"(<row r="2"><c r="A2"><v>1</v></c></row>)")));
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("good.xlsx")));
    const std::string caption = f.Main().Caption;
    ProgramFixture::WriteFile(f.Path("bad.xlsx"), "PK\x03\x04 damaged");
    ProgramFixture::WriteFile(f.Path("bad.xls"), "not a workbook at all");
    // An Excel 4.0 worksheet: a bare stream of records (BOF, a number, EOF).
    ProgramFixture::WriteFile(f.Path("old.xls"), std::string("\x09\x04\x06\x00\x00\x00\x10\x00\x00\x00"
                                                             "\x03\x02\x0E\x00\x00\x00\x00\x00\x0F\x00"
                                                             "\x00\x00\x00\x00\x00\x00\xF0\x3F\x0A\x00\x00\x00",
                                                             32));
    // Compound files without a workbook's records (make_gnumeric_fixtures.sh).
    for (const char* file : {"no-workbook.xls", "locked.xlsx"}) fs::copy_file(kFixtures / file, f.Path(file));
    const std::vector<std::pair<const char*, std::string>> cases{
        {"bad.xlsx", "The workbook cannot be read: not a valid zip archive"},
        {"bad.xls", "The workbook cannot be read: not an Excel workbook"},
        {"no-workbook.xls", "The workbook cannot be read: the file holds no Excel 5.0-2003 workbook; if a spreadsheet "
                            "program opens it, save it again as .xlsx"},
        {"locked.xlsx", "The workbook cannot be read: the workbook is protected by a password"},
        {"old.xls", "The workbook is in the format of an old Excel version (Excel 4.0), which is not read. Saved "
                    "again in a newer format (.xlsx), it opens."}};
    for (const auto& [file, reason] : cases) {
        f.host.ClearMessages();
        EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, f.Path(file))) << file;
        // Named by the workbook, which may be one of several the user opens.
        EXPECT_TRUE(f.host.MessageShown(f.Path(file).string() + ":\n" + reason + "\nUnsuccessful data input.")) << file;
        EXPECT_EQ(f.Main().Caption, caption);
        EXPECT_EQ(Cell(1, 0), "a");
        EXPECT_EQ(Cell(1, 1), "1");
        EXPECT_FALSE(fs::exists(f.Path(fs::path(file).replace_extension(".kvd").string())));
    }
}

// A sheet made as wide as the table holds by one far cell, a note in ALL1 beside ten columns of
// numbers, opens with its 1000 variables, and the 989 without a value take no room for their rows,
// neither in the table imported nor in the native file it is saved as, opened again.
TEST_F(ExcelOpen, ASheetMadeWideByAFarCellOpensWithoutRoomForItsEmptyColumns) {
    constexpr int kCases = 2'000;
    const std::string letters = "ABCDEFGHIJ";
    std::string cells;
    for (char col : letters) cells += TextCell(std::string(1, col) + "1", std::string("n") + col);
    std::string sheet = SheetRow(1, cells + TextCell("ALL1", "note"));
    for (int row = 2; row <= kCases + 1; ++row) {
        cells.clear();
        for (char col : letters) cells += NumberCell(col + std::to_string(row), std::to_string(row) + ".5");
        sheet += SheetRow(row, cells);
    }
    const fs::path workbook = f.Path("wide.xlsx");
    ProgramFixture::WriteFile(workbook, Zip(Workbook(sheet)));
    for (const fs::path& file : {workbook, fs::path(workbook).replace_extension(".kvd")}) {
        ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, file)) << file;
        const ui::CellTable& cases = f.Data().Cases;
        ASSERT_EQ(cases.ColCount(), table::MaxVariables + 1) << file;
        ASSERT_EQ(cases.RowCount(), kCases + 1) << file;
        EXPECT_EQ(Cell(1, 0), "nA") << file;
        EXPECT_EQ(Cell(11, 0), "var_1") << file;
        EXPECT_EQ(Cell(table::MaxVariables, 0), "note") << file;
        for (int row : {1, kCases}) {
            EXPECT_EQ(Cell(10, row), std::to_string(row + 1) + ".5") << file;
            EXPECT_EQ(Cell(11, row), "") << file;
            EXPECT_EQ(Cell(table::MaxVariables, row), "") << file;
        }
        // The case numbers and the ten columns of numbers take 8 bytes a row; a column without a
        // value takes its object and its name.
        EXPECT_LE(cases.Store().AllocatedBytes(), 11 * (kCases + 1) * 8 + (table::MaxVariables + 1) * 128) << file;
        f.Data().MarkUnchanged();
    }
}

// Formula cells arrive with the results stored with them, in the table and in the native file it
// is saved as at once (read here as the user would open it), also from formula records numbered
// as Excel 4.0 numbered them (make_xls_record_fixtures.py).
TEST_F(ExcelOpen, FormulaCellsArriveWithTheirResultsInTheTableAndTheSavedFile) {
    for (const char* name : {"formulas.xls", "formulas-0406.xls"}) {
        const fs::path workbook = f.Path(name);
        fs::copy_file(kFixtures / name, workbook);
        for (const fs::path& file : {workbook, fs::path(workbook).replace_extension(".kvd")}) {
            ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, file)) << file;
            ASSERT_EQ(f.Main().dataGrid.RowCount(), static_cast<int>(kFormulaSheet.size())) << file;
            EXPECT_EQ(Row(0), kFormulaSheet[0]) << file;
            for (std::size_t r = 1; r < kFormulaSheet.size(); ++r) {
                std::vector<std::string> expected = kFormulaSheet[r];
                expected.resize(kFormulaSheet[0].size());
                EXPECT_EQ(Row(static_cast<int>(r)), expected) << file << " row " << r;
            }
            f.Data().MarkUnchanged();
        }
    }
}

// A workbook of four sheets opens its active one: the first, with 20 cells of names, dates, times
// and numbers (`ssconvert four-sheets.xls four-sheets.csv` lists the same). Its records are small
// enough to lie among the compound file's small streams, after the summary streams
// (make_gnumeric_fixtures.sh).
TEST_F(ExcelOpen, AWorkbookOfSeveralSheetsOpensItsActiveSheet) {
    const fs::path workbook = f.Path("four-sheets.xls");
    fs::copy_file(kFixtures / "four-sheets.xls", workbook);
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, workbook));
    const std::vector<std::vector<std::string>> rows{{"name", "day", "time", "value"},
                                                     {"Anna", "2024-01-15", "08:30:00", "1.5"},
                                                     {"Béla", "2000-02-29", "12:00:00", "-7"},
                                                     {"Cili", "1999-12-31", "18:00:00", "0.25"},
                                                     {"Dani", "2023-03-15", "23:59:59", "123456"}};
    ASSERT_EQ(f.Main().dataGrid.RowCount(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r)), rows[r]);
}

// What the reader could not take as the workbook says is shown after the sheet's message.
TEST_F(ExcelOpen, WhatTheReaderCouldNotTakeAsTheWorkbookSaysIsShown) {
    Parts past = Workbook("", R"(<workbookView activeTab="4"/>)");
    past["xl/worksheets/sheet1.xml"] = kHead + "<worksheet" + kMain +
                                       R"(><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
                                       R"(<row r="2"><c r="A2"><v>1</v></c></row></sheetData></worksheet>)";
    ProgramFixture::WriteFile(f.Path("past.xlsx"), Zip(past));
    f.Frame().UiEnglish = false;
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("past.xlsx")));
    EXPECT_EQ(Row(0), std::vector<std::string>{"first"});
    EXPECT_TRUE(f.host.MessageShown("A munkafüzet aktív füle (5.) túl van a lapjain (2): az első lap (a) nyílik meg."));

    // A text of a megabyte that three cells name arrives in each as much as a cell holds.
    Parts shared = Workbook(SheetRow(1, TextCell("A1", "name")) + SheetRow(2, R"(<c r="A2" t="s"><v>0</v></c>)") +
                            SheetRow(3, R"(<c r="A3" t="s"><v>0</v></c>)") + SheetRow(4, R"(<c r="A4" t="s"><v>0</v></c>)"));
    shared["xl/sharedStrings.xml"] = kHead + "<sst" + kMain + "><si><t>" + std::string(1 << 20, 'm') + "</t></si></sst>";
    ProgramFixture::WriteFile(f.Path("shared.xlsx"), Zip(shared));
    f.Data().MarkUnchanged();
    f.Frame().UiEnglish = true;
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("shared.xlsx")));
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(Cell(1, row), std::string(32767, 'm')) << row;
    EXPECT_TRUE(f.host.MessageShown(
        "Texts longer than 32767 characters, the most a cell holds, are cut to their first 32767: A2, A3, A4."));

    // A workbook of xlwt whose date format is a byte short (make_xls_record_fixtures.py) opens its
    // cells, the dates as the numbers `ssconvert format-cut.xls x.csv` lists too.
    fs::copy_file(kFixtures / "format-cut.xls", f.Path("format-cut.xls"));
    f.Data().MarkUnchanged();
    f.Frame().UiEnglish = false;
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("format-cut.xls")));
    ASSERT_EQ(f.Main().dataGrid.RowCount(), 3);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"name", "day", "value"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Anna", "45306", "1.5"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Béla", "36585", "-7"}));
    EXPECT_TRUE(f.host.MessageShown("A cellákon kívüli sérült rekordokat átugrottuk (összesen 1; az első: 041Eh, 486. "
                                    "bájt): a sérült számformátumú cellákat egyszerű számként olvassuk be."));
}

// An active sheet without data, or of one row, which became the names row, is told of by the
// workbook's name and the sheet's, in both languages, not by the text file the sheet passes
// through; the table stays as it was. "Data begin in the first row" reads the one row as a case.
TEST_F(ExcelOpen, AnActiveSheetWithoutDataIsToldOfByItsWorkbookAndName) {
    struct Case {
        const char* file;
        bool english;
        std::string message;
    };
    const std::string advice = "\nMake the sheet with the data active and save the workbook, or save that sheet "
                               "alone as a workbook of its own.";
    const std::vector<Case> cases{
        {"empty-b.xlsx", true, "The active sheet (b) of empty-b.xlsx holds no data." + advice},
        {"empty-sheet.xls", true, "The active sheet (empty) of empty-sheet.xls holds no data." + advice},
        {"names-only.xls", true,
         "The active sheet (names) of names-only.xls holds one row only, which became the names row, so there is no "
         "case.\nTo read that row as a case, choose \"Data begin in the first row\" in the import window."},
        {"names-only.xls", false,
         "A munkafüzet (names-only.xls) aktív lapjának (names) egyetlen sora van, ez lett a változónevek sora, így "
         "nincs egy esete sem.\nHa ezt a sort esetként akarja beolvasni, válassza az importálóablakban „Az adatok az "
         "első sorban kezdődnek” lehetőséget."},
        {"empty-sheet.xls", false,
         "A munkafüzet (empty-sheet.xls) aktív lapja (empty) nem tartalmaz adatot.\nTegye aktívvá az adatokat "
         "tartalmazó lapot, és mentse a munkafüzetet, vagy mentse azt a lapot egymagában, külön munkafüzetként."},
    };
    // The second sheet, "b", of this workbook is the active one, and it is empty.
    ProgramFixture::WriteFile(f.Path("empty-b.xlsx"), Zip(Workbook("")));
    for (const char* file : {"empty-sheet.xls", "names-only.xls"}) fs::copy_file(kFixtures / file, f.Path(file));
    for (const Case& c : cases) {
        f.Frame().UiEnglish = c.english;
        f.host.ClearMessages();
        EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, f.Path(c.file))) << c.file;
        EXPECT_TRUE(f.host.MessageShown(c.message)) << c.file;
        EXPECT_TRUE(table::DataTableIsEmpty(f.Data().Cases, f.Data().Dictionary)) << c.file;
        EXPECT_FALSE(fs::exists(f.Path(fs::path(c.file).replace_extension(".kvd").string()))) << c.file;
    }
    f.host.OnShowModal("TNyitForm", [this](ui::Form&) {
        auto& dialog = f.program->Window<tablewindows::TextImportDialog>();
        dialog.dataInFirstRow.Click();
        dialog.continueButton.Click();
        return ui::ModalResult::Ok;
    });
    ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, f.Path("names-only.xls")));
    EXPECT_EQ(f.Main().dataGrid.RowCount(), 2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"name", "value"}));
}

}  // namespace
}  // namespace tesmora::datamgmt
