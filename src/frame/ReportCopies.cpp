/*
 * Turns a report's lines into the two copies handed to desktop programs: a spreadsheet workbook
 * and an HTML page. For the workbook each line is split into fields by ui::TabFields, and each
 * field becomes a number cell when it parses as a number and a text cell otherwise. The workbook
 * is built at a temporary path and takes its target's place only at Commit. The HTML copy writes
 * plain lines as text and turns ">>>" lines into pictures from the charts folder. Numbered
 * workbook paths let several copies sit side by side, with the first unused number taken.
 */
#include "frame/ReportCopies.hpp"

#include <xlsxwriter.h>

#include <algorithm>
#include <optional>

#include "frame/ReportWriter.hpp"
#include "table/TextParts.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::frame {

namespace {

std::optional<double> CellNumber(std::string_view field, char decimalSep) {
    // '.' is tried first, so "2.5" is a number under either setting; with ',' as separator "2,5"
    // fails here and the second try reads it as 2.5.
    std::optional<double> number = table::ParseDecimalNumber(field, '.');
    if (!number && decimalSep != '.') number = table::ParseDecimalNumber(field, decimalSep);
    return number;
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, std::string_view field, char decimalSep) {
    if (std::optional<double> number = CellNumber(field, decimalSep)) {
        return worksheet_write_number(sheet, row, col, *number, nullptr);
    }
    // A string_view need not end in a NUL, so the field is copied into a std::string to give the
    // library a terminated string.
    return worksheet_write_string(sheet, row, col, std::string(field).c_str(), nullptr);
}

// Fills the sheet; the first error stops it.
lxw_error WriteSheet(lxw_worksheet* sheet, const std::vector<std::string>& lines, char decimalSep) {
    if (lines.size() > LXW_ROW_MAX) return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::vector<std::string_view> fields = ui::TabFields(lines[row]);
        if (fields.size() > LXW_COL_MAX) return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        for (std::size_t col = 0; col < fields.size(); ++col) {
            // An empty field leaves its cell blank but still counts as a column, so the fields
            // after it keep their places.
            if (fields[col].empty()) continue;
            lxw_error error = WriteCell(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), fields[col],
                                        decimalSep);
            if (error != LXW_NO_ERROR) return error;
        }
    }
    return LXW_NO_ERROR;
}

bool IsPictureName(std::string_view name) {
    // Only ASCII letters, digits and '_' pass, so the name can hold no separator or dot, and the
    // path built from it names a file directly in the charts folder.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The picture a ">>>" line names, as a path relative to the page's folder; nothing when it is
// not to be shown.
std::optional<std::string> PictureSource(std::string_view line, const std::filesystem::path& chartsDir,
                                         const std::filesystem::path& pageDir) {
    std::string name = table::GetValuePart(line);
    if (!IsPictureName(name)) return std::nullopt;
    std::filesystem::path picture = chartsDir / (name + ".bmp");
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error)) return std::nullopt;
    // The path is made relative to the page's folder so the HTML reaches the picture from where
    // the copy lies; generic_string gives it '/' separators.
    std::filesystem::path relative = std::filesystem::relative(picture, pageDir, error);
    if (error || relative.empty()) return std::nullopt;
    return relative.generic_string();
}

}  // namespace

std::filesystem::path NumberedWorkbookPath(const std::filesystem::path& folder, std::string_view stem, int n) {
    return folder / (std::string(stem) + std::to_string(n) + ".xlsx");
}

std::filesystem::path FreeWorkbookPath(const std::filesystem::path& folder, std::string_view stem) {
    // With stem "vemi_akt" and copies 1 and 2 present, vemi_akt3.xlsx is returned. A number whose
    // existence cannot be checked is passed over, and an empty path means no number is free.
    for (int n = 1; n <= MaxReportCopies; ++n) {
        std::filesystem::path path = NumberedWorkbookPath(folder, stem, n);
        std::error_code error;
        if (!std::filesystem::exists(path, error) && !error) return path;
    }
    return {};
}

io::WriteResult WriteReportWorkbook(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    const std::string& sheetName, char decimalSep) {
    io::AtomicFileWriter file(path);
    if (!file.Ok()) return file.Commit();
    lxw_workbook* workbook = workbook_new(file.TemporaryPath().c_str());
    if (workbook == nullptr) {
        file.Fail("the workbook cannot be made");
        return file.Commit();
    }
    // This starting error stands for a worksheet that could not be added. The close result is kept
    // only when nothing failed before it, so the first failure is the one reported.
    lxw_error error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str())) {
        error = WriteSheet(sheet, lines, decimalSep);
    }
    // Closing writes the file and frees the workbook, also after an error.
    lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) file.Fail(lxw_strerror(error));
    return file.Commit();
}

io::WriteResult WriteReportHtmlCopy(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    const std::filesystem::path& chartsDir, std::string_view title) {
    ReportWriter out;
    io::WriteResult opened = out.Open(path, ReportFormat::Html);
    if (!opened) return opened;
    out.Markup("<HTML><HEAD>");
    out.Element("<TITLE>", title, "</TITLE>");
    out.Markup("<STYLE TYPE=\"text/css\">PRE, TD { font-size: 8pt }</STYLE></HEAD><BODY>\r\n");
    for (const std::string& line : lines) {
        // A line holding ">>>" is never written as text: it becomes a picture, or is dropped when
        // PictureSource finds none.
        if (line.find(">>>") == std::string::npos) {
            out.Line(line);
        } else if (std::optional<std::string> source = PictureSource(line, chartsDir, path.parent_path())) {
            out.Element("<IMG SRC=\"", *source, "\"/>\r\n");
        }
    }
    out.Markup("</BODY></HTML>\r\n");
    return out.Commit();
}

}  // namespace tesmora::frame
