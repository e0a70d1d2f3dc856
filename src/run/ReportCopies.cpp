/*
 * Writes a report's lines as an Excel workbook or an HTML page, and names the numbered copies of
 * those files. In the workbook each TAB-separated field becomes one cell: plain numbers as
 * numbers, numbers followed by stars as numbers in a format that shows the stars, other texts as
 * strings. The naming helpers give copy 1 no suffix, and WorkbookOwnerOf accepts a name only when
 * building it again gives the same text. Both writers end with a Commit whose WriteResult carries
 * any failure.
 */
#include "run/ReportCopies.hpp"

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <optional>

#include "run/ReportWriter.hpp"
#include "table/CellTexts.hpp"
#include "table/NumberTexts.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::run {

namespace {

std::optional<double> CellNumber(std::string_view field, char decimalSep) {
    // A point is tried first whatever the decimal separator, so "0.5" is a number even when the
    // separator is a comma; the separator is tried only when it differs.
    std::optional<double> number = table::ParseDecimalNumber(field, '.');
    if (!number && decimalSep != '.') number = table::ParseDecimalNumber(field, decimalSep);
    return number;
}

// A number that significance stars follow ("0.0110*", ",31 *"): the number, and the format that
// shows it with its decimals and the stars.
struct StarredNumber {
    double Value = 0;
    std::string Format;
};

std::optional<StarredNumber> StarredNumberOf(std::string_view field, char decimalSep) {
    const std::size_t stars = field.find('*');
    // Everything from the first "*" to the end must be stars: "0.0110*" and "0.5 **" qualify,
    // "1*2" does not.
    if (stars == std::string_view::npos || field.find_first_not_of('*', stars) != std::string_view::npos) return std::nullopt;
    std::string_view number = field.substr(0, stars);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    const std::optional<double> value = CellNumber(number, decimalSep);
    if (!value) return std::nullopt;
    const std::size_t point = number.find_first_of(".,");
    std::size_t decimals = 0;
    if (point != std::string_view::npos) {
        // Counts the digits after the first point or comma so the format keeps them: "0.0110" has
        // four.
        while (point + 1 + decimals < number.size() && number[point + 1 + decimals] >= '0' &&
               number[point + 1 + decimals] <= '9')
            ++decimals;
    }
    std::string format = decimals > 0 ? "0." + std::string(decimals, '0') : "0";
    // The text from the end of the trimmed number on, blanks included, becomes a quoted literal:
    // "0.0110*" gives 0.0000"*", and ",31 *" gives 0.00" *".
    format += "\"" + std::string(field.substr(number.size())) + "\"";
    return StarredNumber{*value, std::move(format)};
}

// Numbers are written as numbers, those with stars in a format that shows the stars; texts
// without the blanks that pad them on the right.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* workbook, lxw_worksheet* sheet, char decimalSep)
        : workbook_(workbook), sheet_(sheet), decimalSep_(decimalSep) {}

    lxw_error WriteCell(lxw_row_t row, lxw_col_t col, std::string_view field) {
        if (std::optional<double> number = CellNumber(field, decimalSep_))
            return worksheet_write_number(sheet_, row, col, *number, nullptr);
        if (std::optional<StarredNumber> starred = StarredNumberOf(field, decimalSep_)) {
            lxw_format* format = FormatOf(starred->Format);
            if (format == nullptr) return LXW_ERROR_MEMORY_MALLOC_FAILED;
            return worksheet_write_number(sheet_, row, col, starred->Value, format);
        }
        // Right-hand blanks are cut; for an all-blank field find_last_not_of gives npos, npos + 1
        // wraps to 0, and an empty string is written.
        const std::size_t end = field.find_last_not_of(' ');
        return worksheet_write_string(sheet_, row, col, std::string(field.substr(0, end + 1)).c_str(), nullptr);
    }

private:
    lxw_format* FormatOf(const std::string& code) {
        // One workbook format per distinct code, reused by every later cell with that code; a
        // failed allocation stays cached as nullptr, and WriteCell turns it into a memory error
        // each time.
        auto [at, added] = formats_.try_emplace(code, nullptr);
        if (added) {
            at->second = workbook_add_format(workbook_);
            if (at->second != nullptr) format_set_num_format(at->second, code.c_str());
        }
        return at->second;
    }

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    char decimalSep_;
    std::map<std::string, lxw_format*> formats_;
};

// Fills the sheet; the first error stops it.
lxw_error WriteSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const std::vector<std::string>& lines,
                     char decimalSep) {
    // Rows or columns beyond the sheet's limits end the sheet with an index error instead of being
    // cut.
    if (lines.size() > LXW_ROW_MAX) return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    SheetWriter writer(workbook, sheet, decimalSep);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        std::vector<std::string_view> fields = ui::TabFields(lines[row]);
        if (fields.size() > LXW_COL_MAX) return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        for (std::size_t col = 0; col < fields.size(); ++col) {
            // Empty fields leave their cell blank; the column index still counts them, so later
            // fields keep their places.
            if (fields[col].empty()) continue;
            lxw_error error =
                writer.WriteCell(static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), fields[col]);
            if (error != LXW_NO_ERROR) return error;
        }
    }
    return LXW_NO_ERROR;
}

bool IsPictureName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The picture a ">>>" line names, as a path relative to the page's folder; nothing when it is
// not to be shown.
std::optional<std::string> PictureSource(std::string_view line, const std::filesystem::path& chartsDir,
                                         const std::filesystem::path& pageDir) {
    std::string name = table::GetValuePart(line);
    // Only letters, digits and "_" are accepted, so the name can neither name a folder nor carry
    // its own extension, and the picture stays inside chartsDir.
    if (!IsPictureName(name)) return std::nullopt;
    std::filesystem::path picture = chartsDir / (name + ".bmp");
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error)) return std::nullopt;
    std::filesystem::path relative = std::filesystem::relative(picture, pageDir, error);
    if (error || relative.empty()) return std::nullopt;
    // The generic form uses "/" separators for the IMG SRC attribute.
    return relative.generic_string();
}

}  // namespace

// Copy 1 has no suffix and copy 3 gets "_3", so LastOutputName(1) is "vemi_akt.txt" and
// LastOutputName(2) is "vemi_akt_2.txt".
std::string CopySuffix(int copy) { return copy == 1 ? std::string() : "_" + std::to_string(copy); }

std::string LastOutputName(int copy) { return "vemi_akt" + CopySuffix(copy) + ".txt"; }

std::filesystem::path NumberedWorkbookPath(const std::filesystem::path& folder, std::string_view base, int copy,
                                           int n) {
    const std::string suffix = CopySuffix(copy);
    // The n follows the base directly for copy 1 and after another "_" otherwise: base "r" with n
    // 4 gives "r4.xlsx" for copy 1 and "r_2_4.xlsx" for copy 2.
    return folder / (std::string(base) + suffix + (suffix.empty() ? "" : "_") + std::to_string(n) + ".xlsx");
}

std::string WordCopyName(std::string_view base, int copy) { return std::string(base) + CopySuffix(copy) + "_doc.html"; }

std::filesystem::path FreeWorkbookPath(const std::filesystem::path& folder, std::string_view base, int copy) {
    for (int n = 1; n <= MaxReportCopies; ++n) {
        std::filesystem::path path = NumberedWorkbookPath(folder, base, copy, n);
        std::error_code error;
        // A path whose existence cannot be checked counts as taken; an empty path means no number
        // from 1 to MaxReportCopies was free.
        if (!std::filesystem::exists(path, error) && !error) return path;
    }
    return {};
}

std::optional<WorkbookOwner> WorkbookOwnerOf(std::string_view fileName) {
    constexpr std::string_view extension = ".xlsx";
    if (!fileName.ends_with(extension)) return std::nullopt;
    for (std::string_view base : WorkbookBases) {
        // The first base that begins the name decides: if the rest does not parse, nothing is
        // returned and later bases are not tried.
        if (!fileName.starts_with(base)) continue;
        std::string_view numbers = fileName.substr(base.size(), fileName.size() - base.size() - extension.size());
        // "<n>" for the first copy, "_<copy>_<n>" for the others.
        int copy = 1;
        if (numbers.starts_with('_')) {
            const std::size_t end = numbers.find('_', 1);
            if (end == std::string_view::npos) return std::nullopt;
            const auto [at, error] = std::from_chars(numbers.data() + 1, numbers.data() + end, copy);
            if (error != std::errc() || at != numbers.data() + end) return std::nullopt;
            numbers.remove_prefix(end + 1);
        }
        int n = 0;
        const auto [at, error] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), n);
        if (error != std::errc() || at != numbers.data() + numbers.size()) return std::nullopt;
        // Only the names the program gives: no leading zero, no number out of range.
        if (copy < 1 || copy > MaxProgramCopies || n < 1 || n > MaxReportCopies ||
            NumberedWorkbookPath({}, base, copy, n) != fileName)
            return std::nullopt;
        return WorkbookOwner{base, copy};
    }
    return std::nullopt;
}

io::WriteResult WriteReportWorkbook(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    const std::string& sheetName, char decimalSep) {
    io::AtomicFileWriter file(path);
    // The library writes to the writer's temporary path, and Commit gives the outcome, including a
    // failure to open.
    if (!file.Ok()) return file.Commit();
    lxw_workbook* workbook = workbook_new(file.TemporaryPath().c_str());
    if (workbook == nullptr) {
        file.Fail(io::OwnCause("the workbook cannot be made.", "a munkafüzet nem hozható létre."));
        return file.Commit();
    }
    // Starts as a memory error so that a worksheet that cannot be added is reported as one.
    lxw_error error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str())) {
        error = WriteSheet(workbook, sheet, lines, decimalSep);
    }
    // Closing writes the file and frees the workbook, also after an error.
    lxw_error closed = workbook_close(workbook);
    // The sheet's own error takes precedence over the close's; the close's error is reported only
    // when the sheet was written.
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) {
        file.Fail(io::OwnCause("the workbook could not be written.", "a munkafüzet nem írható.", lxw_strerror(error)));
    }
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
        // Lines with ">>>" are never printed as text: they become an image when the picture exists
        // and are dropped otherwise.
        if (line.find(">>>") == std::string::npos) {
            out.Line(line);
        } else if (std::optional<std::string> source = PictureSource(line, chartsDir, path.parent_path())) {
            out.Element("<IMG SRC=\"", *source, "\"/>\r\n");
        }
    }
    out.Markup("</BODY></HTML>\r\n");
    return out.Commit();
}

}  // namespace tesmora::run
