#pragma once
// The frame of every run's report: OpenOutput starts it with the banner (text) or the HTML
// head, the module writes its lines through Frame.OutText, CloseOutput ends it and puts it in
// place, ShowReport shows it. A run goes:
//
//     if (!OpenOutput(program, title)) return;   // nothing may change before this
//     ... program.Frame.OutText.Line(...) ...
//     if (CloseOutput(program)) ShowReport(program);

#include <functional>
#include <string>
#include <string_view>

#include "io/FileIo.hpp"

namespace tesmora::run {

class Program;

// A dialog's Run names the report files first: LastOutputPath (this copy's last report) and
// TotalOutputPath in OutputDir.
void SetRunReportPaths(Program& program);

// The banner a report opens with: the program's, or that of the R analyses.
enum class ReportBanner { Program, R };
// What came of making a run's work ready as its report opened.
struct WorkStart {
    // The work cannot be done (an R work folder that cannot serve), and the user has been told why.
    bool Refused = false;
    // Not Ok, with the reason, when a file the work needs could not be written.
    io::WriteResult Written{true, {}};
};
// What a run makes ready as its report opens, below the title, such as an R run's report in the R
// work folder.
using WorkOpening = std::function<WorkStart()>;

// Starts the run's report (LastOutputPath, or its .html twin in HTML format) under the banner and
// the title, makes the run's work ready (`openWork`, when given) and reloads the user-missing
// values from the variable grid. False when a file cannot be written or the work is refused: the
// report is dropped, the reason has been shown, and the run must end without changing anything.
bool OpenOutput(Program& program, std::string_view title, ReportBanner banner = ReportBanner::Program,
                const WorkOpening& openWork = {});
// Ends the report and puts it in place of the last one. False when it cannot be written; the
// reason has been shown and the last report stays as it was.
bool CloseOutput(Program& program);
// HTML reports open with the desktop's program for them; text reports in the shell's report viewer.
void ShowReport(Program& program);

// The name folded to the digits and ASCII letters R accepts in a script: accented letters of
// Windows-1250 become their plain letter, everything else is dropped.
std::string AsciiName(std::string_view name);

}  // namespace tesmora::run
