#pragma once
// Copies of a report for the desktop's other programs: a workbook for a spreadsheet program and
// an HTML page for a word processor. Each is written beside its target and renamed into place.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {

// A session numbers the spreadsheet copies of a report 1 .. MaxReportCopies; start-up deletes them.
inline constexpr int MaxReportCopies = 101;
// "<stem><n>.xlsx" in the folder.
std::filesystem::path NumberedWorkbookPath(const std::filesystem::path& folder, std::string_view stem, int n);
// The first numbered copy that does not exist yet (one that does may be open in a spreadsheet
// program); empty when they all exist.
std::filesystem::path FreeWorkbookPath(const std::filesystem::path& folder, std::string_view stem);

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
