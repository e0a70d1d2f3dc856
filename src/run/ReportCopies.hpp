#pragma once
// Copies of a report for the desktop's other programs: a workbook for a spreadsheet program and
// an HTML page for a word processor. Each is written beside its target and renamed into place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {

// Copies of the program that run at once over one output folder are numbered 1 ..
// MaxProgramCopies (see SetUpWorkFolders), and each one's files carry its number: none for the
// first copy, "_<copy>" for the others.
inline constexpr int MaxProgramCopies = 100;
std::string CopySuffix(int copy);
// The copy's last report: "vemi_akt.txt", "vemi_akt_2.txt", ...
std::string LastOutputName(int copy);

// The reports whose spreadsheet copies a copy of the program writes: the last report and the
// complete output.
inline constexpr std::string_view WorkbookBases[] = {"vemi_akt", "vemi_tot"};
// A copy of the program numbers its spreadsheet copies of a report 1 .. MaxReportCopies:
// "<base><n>.xlsx" for the first copy of the program, "<base>_<copy>_<n>.xlsx" for the others.
inline constexpr int MaxReportCopies = 101;
std::filesystem::path NumberedWorkbookPath(const std::filesystem::path& folder, std::string_view base, int copy,
                                           int n);
// A copy of the program writes its word-processor copy of a report as "<base>_doc.html" for the
// first copy of the program, "<base>_<copy>_doc.html" for the others.
std::string WordCopyName(std::string_view base, int copy);
// The first of the copy's numbered workbooks that does not exist yet (one that does may be open in
// a spreadsheet program); empty when they all exist.
std::filesystem::path FreeWorkbookPath(const std::filesystem::path& folder, std::string_view base, int copy);
// Whose a workbook named so is: the report's base and the copy of the program; nothing for a name
// that NumberedWorkbookPath does not give.
struct WorkbookOwner {
    std::string_view Base;
    int Copy = 0;
};
std::optional<WorkbookOwner> WorkbookOwnerOf(std::string_view fileName);

// One sheet, one row per line and one cell per TAB-separated field. A field that is a number
// written with "." or with decimalSep becomes a number cell, any other non-empty field a text cell.
io::WriteResult WriteReportWorkbook(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    const std::string& sheetName, char decimalSep);

// The lines as an HTML report writes them: text blocks preformatted, TAB blocks as tables. A line
// holding ">>>" stands for the picture that its value part names, chartsDir/<name>.bmp: it is
// shown when the name is made of letters, digits and "_" and the file exists, and nothing is
// shown otherwise.
io::WriteResult WriteReportHtmlCopy(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    const std::filesystem::path& chartsDir, std::string_view title);

}  // namespace tesmora::run
