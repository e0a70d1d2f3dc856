#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "datamgmt/ExcelWorkbook.hpp"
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

// A zip of the parts, as a workbook's bytes.
std::string Zip(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_source_keep(buffer);
    for (const auto& [name, text] : parts) {
        zip_source_t* part = zip_source_buffer(archive, text.data(), text.size(), 0);
        zip_file_add(archive, name.c_str(), part, ZIP_FL_OVERWRITE);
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
// style sheet whose styles 1, 2 and 3 show dates, date-times and times.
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
                             R"(<xf numFmtId="164"/><xf numFmtId="22"/><xf numFmtId="21"/><xf numFmtId="4"/></cellXfs>)"
                             "</styleSheet>";
    parts["xl/worksheets/sheet1.xml"] =
        kHead + "<worksheet" + kMain + R"(><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)";
    parts["xl/worksheets/sheet2.xml"] =
        kHead + "<worksheet" + kMain + "><sheetData>" + secondSheetData + "</sheetData></worksheet>";
    return parts;
}

std::string Text(const SheetText& sheet) { return sheet.Text.value_or("<refused: " + sheet.English + ">"); }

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

class ExcelOpen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.Start());
        f.Frame().UiEnglish = true;
        f.host.OnShowModal("TNyitForm", [](ui::Form&) { return ui::ModalResult::Cancel; });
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

// The table of each workbook equals the sheet as R reads it:
//   x <- openxlsx::read.xlsx("two-sheets.xlsx", sheet = 2)
//   x$day <- format(openxlsx::convertToDate(x$day))
//   x$moment <- format(openxlsx::convertToDateTime(x$moment, tz = "UTC"))
//   print(x, digits = 17)
// and for the .xls workbook, written by make_xls_fixture.py, the rows that script writes. The
// .xls workbook's first sheet is its active one too, but the reader cannot tell: the one message
// names the sheet read.
TEST_F(ExcelOpen, TheActiveSheetOfAWorkbookIsImportedThroughTheTextImport) {
    struct Case {
        const char* file;
        std::string sheetMessage;
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> rows;
    };
    const std::string advice = "\nIf you want to open another, drag it to the first place!";
    const std::vector<Case> cases{
        {"two-sheets.xlsx", "The active sheet of the selected EXCEL file opens." + advice,
         {"name", "value", "big", "day", "moment", "flag"},
         {{"ő és ű", "1.5", "123456789012", "2024-01-15", "2024-01-15 08:30:00", "TRUE"},
          {"plain", "1e-10", "-7", "2000-02-29", "2024-01-15", "FALSE"},
          {"tab here", "0.3", "0", "1999-12-31", "2023-06-30 23:59:59", ""}}},
        {"one-sheet.xls", "The first sheet of the selected EXCEL file opens: data." + advice,
         {"name", "value", "big", "day", "moment"},
         {{"ő és ű", "1.5", "123456789012", "2024-01-15", "2024-01-15 08:30:00"},
          {"plain", "1e-10", "-7", "2000-02-29", "2023-06-30 23:59:59"},
          {"sum", "0.30000000000000004", "0", "1999-12-31", "2024-01-15"}}},
    };
    for (const Case& c : cases) {
        const fs::path workbook = f.Path(c.file);
        fs::copy_file(kFixtures / c.file, workbook, fs::copy_options::overwrite_existing);
        f.host.ClearMessages();
        ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, workbook)) << c.file;
        EXPECT_EQ(SheetMessages(), std::vector<std::string>{c.sheetMessage}) << c.file;
        EXPECT_EQ(Row(0), c.names) << c.file;
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r) + 1), c.rows[r]) << c.file;
        EXPECT_EQ(f.Main().dataGrid.RowCount(), static_cast<int>(c.rows.size()) + 1);
        const fs::path kvd = fs::path(workbook).replace_extension(".kvd");
        EXPECT_TRUE(fs::exists(kvd)) << "saved at once as a native file beside the workbook";
        EXPECT_EQ(f.Main().Caption, "Tesmora: " + kvd.string());
        EXPECT_FALSE(fs::exists(f.Frame().BaseDir / "_provi.txt")) << "the work file is deleted";
        f.Data().MarkUnchanged();
    }
}

// Cells that begin with a double quote, as openxlsx and xlwt write them (make_excel_fixtures.R,
// make_xls_fixture.py), arrive as written, each in its own case. The .xls workbook shows its
// second sheet; its first is read, and the one message about the sheet names it.
TEST_F(ExcelOpen, CellsBeginningWithAQuoteArriveAsWrittenAndAnXlsWorkbookNamesTheSheetRead) {
    const std::vector<std::vector<std::string>> rows{
        {"\"abc", "1"}, {"\"quoted\"", "2"}, {"plain", "3"}, {"say \"hi\"", "4"}, {"\"", "5"}};
    const std::pair<const char*, const char*> cases[] = {
        {"quoted-cells.xlsx", "The active sheet of the selected EXCEL file opens.\n"},
        {"active-second.xls", "The first sheet of the selected EXCEL file opens: quotes.\n"}};
    for (const auto& [file, sheetMessage] : cases) {
        const fs::path workbook = f.Path(file);
        fs::copy_file(kFixtures / file, workbook, fs::copy_options::overwrite_existing);
        f.host.ClearMessages();
        ASSERT_TRUE(tablewindows::OpenDataFile(*f.program, workbook)) << file;
        EXPECT_EQ(Row(0), (std::vector<std::string>{"text", "value"})) << file;
        ASSERT_EQ(f.Main().dataGrid.RowCount(), static_cast<int>(rows.size()) + 1) << file;
        for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r) + 1), rows[r]) << file;
        EXPECT_EQ(SheetMessages(), (std::vector<std::string>{std::string(sheetMessage) +
                                                            "If you want to open another, drag it to the first place!"}))
            << file;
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
    const std::vector<std::pair<const char*, const char*>> cases{{"bad.xlsx", "not a valid zip archive"},
                                                                 {"bad.xls", "not an Excel workbook"}};
    for (const auto& [file, reason] : cases) {
        f.host.ClearMessages();
        EXPECT_FALSE(tablewindows::OpenDataFile(*f.program, f.Path(file))) << file;
        EXPECT_TRUE(f.host.MessageShown(std::string("The workbook cannot be read: ") + reason +
                                        "\nUnsuccessful data input."))
            << file;
        EXPECT_EQ(f.Main().Caption, caption);
        EXPECT_EQ(Cell(1, 0), "a");
        EXPECT_EQ(Cell(1, 1), "1");
        EXPECT_FALSE(fs::exists(f.Path(fs::path(file).replace_extension(".kvd").string())));
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
