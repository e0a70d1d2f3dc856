#pragma once
// The one door to R. A module writes its data and script into the R work folder and runs R on
// the script once per conditional group:
//
//     const rbridge::RRun run = rbridge::RunRScript(program, {.Script = script, .GroupIndex = k,
//                                                            .Outputs = {"oo" + std::to_string(k) + ".txt"}});
//     if (run.Failed != rbridge::RFailure::None) break;   // already told
//     if (rbridge::CheckRoutPackage(program, run.Log) == 2) break;
//     ... the module's own checks of the log ...
//     if (!rbridge::RRunComplete(program, run)) break;     // R failed: nothing of the run is read
//     ... read the outputs ...
//
// and after the group loop merges the groups' sink files with CollectGroupROutputs.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {
class BusyLine;
class Program;
struct RunSteps;
struct WorkStart;
}  // namespace tesmora::run

namespace tesmora::ui {
class Button;
struct ProcessRequest;
}

namespace tesmora::rbridge {

// Script and output files have plain names: ASCII letters, digits, "." and "_", since R's batch
// front end passes the names it is given through a shell script unquoted. Any other name is a
// programming error (std::logic_error).
struct RRunRequest {
    std::filesystem::path Script;  // in the R work folder (probes: in a folder of their own beside it)
    int GroupIndex = 1;            // the conditional group; 1 without groups and for probes
    // The files in the R work folder that the run must write, besides the log. They are deleted
    // before R starts, so that nothing an earlier run left is read as this run's.
    std::vector<std::string> Outputs;
};

enum class RFailure {
    None = 0,
    NoRProgram = 1,
    WorkFolderRefused,
    NotStarted,
    TimedOut,
    Cancelled,
};

struct RRun {
    RFailure Failed = RFailure::None;
    int ExitStatus = -1;  // R's, once it ran to its end
    std::filesystem::path Log;
    std::vector<std::filesystem::path> Outputs;
};

// While R or another program of an R analysis runs, or the program waits for the R work folder:
// the busy line shows with its Cancel button, which the process requests get, and the program is
// busy. The line is the R dialog's, or the main window's for R runs outside an analysis (the
// import of a file), when no R dialog is open. It says that R runs, what is done (`what`, when
// given) and the time elapsed, brought up to date between the steps of the wait.
class RRunningNotice {
public:
    RRunningNotice(run::Program& program, std::span<ui::ProcessRequest> processes, std::string what = {});
    ~RRunningNotice();
    RRunningNotice(const RRunningNotice&) = delete;
    RRunningNotice& operator=(const RRunningNotice&) = delete;

    ui::Button& CancelButton();
    // Brings the time elapsed on the busy line up to date.
    void Tick();

private:
    run::Program& program_;
    std::unique_ptr<run::BusyLine> dialogLine_;  // the R dialog's, when the line is there
    run::BusyLine& line_;
    std::string runningText_;
    std::string what_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// Runs R on the script in batch mode (`R CMD BATCH`) in the R work folder and waits, showing the
// busy line's Cancel meanwhile, at most RBridge.RTimeLimit; appends R's log to Rreport.txt unless
// RRunMode is the probe's. R is ended as soon as the work folder's lock file goes, since another
// copy of the program may use the folder from then on; the folder is given up then (WorkFolderRefused).
// A failure before R's end is told in a message and in the report.
RRun RunRScript(run::Program& program, const RRunRequest& request);
// Runs R on the scripts as RunRScript does, all at once, and waits until every run has ended; one
// run per request, in their order, their logs appended to Rreport.txt in that order. A problem
// that ends several runs (Cancel, the time limit) is told once.
std::vector<RRun> RunRScripts(run::Program& program, const std::vector<RRunRequest>& requests);

// True when R ended with status 0 and wrote the log and every output, none of them empty.
// Otherwise the report gets the failure lines (WriteRFailure); the module then reads nothing of
// the run.
bool RRunComplete(run::Program& program, const RRun& run);
// The failure lines of a run: the failure line; what happened: R ended by a signal, else R's
// output was incomplete (`missing`: the section or value of the output the module could not read,
// with the file's name; else the files R left missing or empty), else R's exit status when its
// log holds no error; R's last error from the log; and where the details are. A module that finds
// R's output lacking what it needs says so here, and reads no more of the run; RResult becomes 1.
void WriteRFailure(run::Program& program, const RRun& run, std::string_view missing = {});

// The numbers R wrote one to a line: `count` of them from line `first` (from 0) of a file's
// lines, NaN for R's NA (a value R could not compute); nothing when a line is missing or holds
// something else, which makes the output R's failure, never a figure of the data.
std::optional<std::vector<double>> RValueLines(const std::vector<std::string>& lines, std::size_t first,
                                               std::size_t count);

// The minutes of a time limit as a message gives them: whole ones, else to two decimals.
std::string MinutesText(std::chrono::milliseconds limit);

// Rewrites oo.txt in the R work folder from the groups' sink files oo1.txt .. oo<count>.txt,
// each under its group's number ("Unsuccessful run" for one that is missing), and deletes them;
// only while the program owns the folder, as RemoveRWorkFiles.
void CollectGroupROutputs(run::Program& program, int groupCount);

// Whether the program owns the R work folder for the run, as it must to write or delete what lies
// there: a folder refused, or given up because its lock file went (which this tells, once), may be
// another copy's.
bool HoldsRWorkFolder(run::Program& program);

// Deletes the files (names in the R work folder, or paths) that are there, while the program owns
// the folder (HoldsRWorkFolder).
void RemoveRWorkFiles(run::Program& program, const std::vector<std::filesystem::path>& files);

// The R work folder of a run by its real path, with RReportPath naming its Rreport.txt. The
// program owns the folder from then on until ReleaseRWorkFolder: while another copy of the program
// owns it, the program waits with the busy line and Cancel. A refused folder, Cancel, or
// a program folder whose path no script can name (for the program's own R code), is told in a
// message and in the report and sets RBridge.WorkFolderRefused; then, until ReleaseRWorkFolder (at
// the run's end), nothing more is told and nothing is given.
std::optional<std::filesystem::path> UseRWorkFolder(run::Program& program);
// Ends the program's use of the R work folder for a run: its ownership and a refusal.
void ReleaseRWorkFolder(run::Program& program);

// R runs outside an analysis, when no R dialog is open (the import of a file through R, the check
// of the R program), from the making of the object to its end: meanwhile the busy line of the R
// runs is the main window's.
class ROutsideAnalysis {
public:
    explicit ROutsideAnalysis(run::Program& program);
    ~ROutsideAnalysis();
    ROutsideAnalysis(const ROutsideAnalysis&) = delete;
    ROutsideAnalysis& operator=(const ROutsideAnalysis&) = delete;

private:
    run::Program& program_;
    bool before_;
};

// The R work folder for R runs outside an analysis's report (the import of a file through R),
// used as UseRWorkFolder says from the making of the object to its end, while R runs outside an
// analysis (ROutsideAnalysis).
class RWorkFolderUse {
public:
    explicit RWorkFolderUse(run::Program& program);
    ~RWorkFolderUse();
    RWorkFolderUse(const RWorkFolderUse&) = delete;
    RWorkFolderUse& operator=(const RWorkFolderUse&) = delete;

    const std::optional<std::filesystem::path>& Folder() const { return folder_; }

private:
    run::Program& program_;
    ROutsideAnalysis outside_;
    std::optional<std::filesystem::path> folder_;
};

// Makes Rreport.txt anew, holding only its title, for the R analysis whose report has just opened.
// The last run's use of the work folder ends first; the folder is checked and the file written
// through its real path. The folder stays the program's until ReleaseRWorkFolder. Refused when the
// folder cannot serve (or another copy of the program keeps it), after telling why, so that the
// analysis ends before anything else; not Written, with the reason, when the file cannot be
// written. Either way the folder is given up at once.
run::WorkStart StartRunReport(run::Program& program);

// The steps every R analysis starts from: its report opens with the R banner and starts the run
// report in the R work folder (StartRunReport), which the run gives up at its end.
run::RunSteps RRunSteps(run::Program& program);

}  // namespace tesmora::rbridge
