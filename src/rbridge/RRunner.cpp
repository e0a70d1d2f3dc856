#include "rbridge/RRunner.hpp"

#include <signal.h>
#include <string.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RProcess.hpp"
#include "rbridge/RRunWindow.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/RStartFailure.hpp"
#include "io/SystemCause.hpp"
#include "rbridge/RWorkFolder.hpp"
#include "run/Program.hpp"
#include "run/RunFrame.hpp"
#include "run/ShellPort.hpp"
#include "table/NumberTexts.hpp"
#include "ui/ProcessGroups.hpp"

namespace tesmora::rbridge {

namespace {

namespace fs = std::filesystem;

// A problem of the run in a message box and, after an empty line, in the report.
void TellProblem(run::Program& program, const std::string& english, const std::string& hungarian) {
    program.Message(english, hungarian, ui::MessageKind::Error);
    run::ReportWriter& out = program.Frame.OutText;
    if (!out.IsOpen()) return;
    out.Line();
    for (const std::string& line : io::SplitLines(program.Text(english, hungarian))) out.Line(line);
}

bool PlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
}

void RequirePlainName(const std::string& name) {
    if (!PlainName(name)) {
        throw std::logic_error("an R script or output file needs a plain name (ASCII letters, digits, \".\", \"_\"): " +
                               name);
    }
}

// The path R is given: relative to the work folder, where R runs, since R's batch front end
// passes the names it is given through a shell script unquoted; so every part of it is plain.
std::string PathForR(const fs::path& path, const fs::path& workFolder) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(fs::absolute(path), error);
    if (error) real = fs::absolute(path);
    const fs::path relative = real.lexically_relative(workFolder);
    for (const fs::path& part : relative) {
        if (part != "..") RequirePlainName(part.string());
    }
    return relative.string();
}

std::string CommandText(const ui::ProcessRequest& process) {
    std::string text = process.Program.string();
    for (const std::string& argument : process.Arguments) text += " " + argument;
    return text;
}

// Deletes what an earlier run left of the run's files; the reason when one cannot be deleted.
std::optional<std::string> DeleteStaleOutputs(const run::Program& program, const RRun& run) {
    std::vector<fs::path> files = run.Outputs;
    files.push_back(run.Log);
    for (const fs::path& file : files) {
        std::error_code error;
        fs::remove(file, error);
        if (error) {
            const io::BilingualCause cause = io::FileErrorCause(error.value());
            const std::string name = file.string();
            return program.Text("A file of an earlier run cannot be deleted: " + name + "\nThe cause: " + cause.English,
                                "Egy korábbi futás fájlja nem törölhető: " + name + "\nAz oka: " + cause.Hungarian);
        }
    }
    return std::nullopt;
}

// Appends R's log to Rreport.txt in the work folder (made when missing), after a separator for
// a conditional group beyond the first. The file only grows during an analysis, so what it holds
// is never read back; the log stays in the work folder when the run report cannot take it.
void AppendLogToRunReport(run::Program& program, const fs::path& workFolder, const fs::path& log, int groupIndex) {
    std::optional<std::vector<std::string>> logLines = io::ReadTextFile(log);
    if (!logLines) return;
    std::vector<std::string> appended;
    if (groupIndex > 1) {
        const std::string index = std::to_string(groupIndex);
        appended = {"", std::string(30, '*'),
                    program.Text("Index of conditional group: ", "Feltételes csoport sorszáma: ") + index};
    }
    appended.insert(appended.end(), logLines->begin(), logLines->end());
    std::ofstream report(workFolder / "Rreport.txt", std::ios::binary | std::ios::app);
    report << io::EncodeFileLines(appended);
}

// The time elapsed as a clock shows it: 0:07, 12:30, 1:02:03.
std::string ElapsedText(std::chrono::seconds elapsed) {
    const long long total = elapsed.count();
    const long long hours = total / 3600;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    auto twoDigits = [](long long n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (hours > 0) return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    return std::to_string(minutes) + ":" + twoDigits(seconds);
}

// True when the scripts can name the program's own R code, which lies in the program folder;
// otherwise says why not (a path that is not UTF-8 or holds a control character cannot be an R
// string) and false.
bool OwnRCodeReachable(run::Program& program) {
    const fs::path folder = program.Frame.ProgDir / "R";
    if (RString(folder.string())) return true;
    const std::string shown = ShownTextForR(folder.string());
    TellProblem(program,
                "The path of the program's folder cannot be written into an R script (it is not UTF-8 text or holds a "
                "control character), so R analyses do not run: " + shown,
                "A program mappájának elérési útvonala nem írható R-szkriptbe (nem UTF-8 szöveg, vagy vezérlőkaraktert "
                "tartalmaz), ezért R-elemzés nem futtatható: " + shown);
    return false;
}

// How often the program looks whether another copy has given up the R work folder.
constexpr std::chrono::milliseconds kFolderWaitStep{100};

// The R work folder's lock file was removed (by hand, or by a cleaning tool) while the program
// owned the folder for the run, which let another copy of the program take the folder and use it:
// the program gives the folder up for the rest of the run, as a refused one, and says so, and
// whether the R it ran there was ended for that (`rEnded`).
void GiveUpLostRWorkFolder(run::Program& program, bool rEnded) {
    RBridgeState& state = program.RBridge;
    const std::string lockFile = state.WorkFolderLock->File().string();
    state.WorkFolderLock.reset();
    state.WorkFolderRefused = true;
    const std::string englishEnd = " Nothing more of this run is read, written or deleted there: run it again.";
    const std::string hungarianEnd = " A futásból a program ott már semmit sem olvas be, ír vagy töröl: futtassa újra.";
    if (rEnded) {
        TellProblem(program,
                    "The R run was ended because the lock file of the R work folder, " + lockFile +
                        ", was removed while R ran, so another copy of the program may use the folder now." + englishEnd,
                    "Az R futását leállítottuk, mert futás közben törölték az R munkamappájának zárolófájlját (" +
                        lockFile + "), így most a program egy másik példánya is használhatja a mappát." + hungarianEnd);
        return;
    }
    TellProblem(program,
                "The lock file of the R work folder, " + lockFile +
                    ", was removed while this copy of the program used the folder, so another copy may have used it "
                    "meanwhile." + englishEnd,
                "Az R munkamappájának zárolófájlját (" + lockFile +
                    ") törölték, miközben a program ezen példánya használta a mappát, így közben a program egy másik "
                    "példánya is használhatta." + hungarianEnd);
}

// Whether the program still owns the R work folder it took for the run; when its lock file went,
// gives the folder up and says so (GiveUpLostRWorkFolder).
bool StillOwnRWorkFolder(run::Program& program) {
    if (program.RBridge.WorkFolderLock->StillNamed()) return true;
    GiveUpLostRWorkFolder(program, false);
    return false;
}

// Makes the program the owner of the R work folder for the run, unless it is already; while
// another copy of the program owns it, waits with the busy line and Cancel. False after telling
// why when the folder cannot be the program's.
bool OwnRWorkFolder(run::Program& program, const fs::path& folder) {
    RBridgeState& state = program.RBridge;
    if (state.WorkFolderLock) return StillOwnRWorkFolder(program);
    RWorkFolderLockAttempt attempt = TryLockRWorkFolder(folder);
    if (attempt.Owned()) {
        RRunningNotice notice(program, {},
                              program.Text("waiting for another copy of the program to end its R analysis",
                                           "várakozás, amíg a program egy másik példánya befejezi az R-elemzését"));
        // Cancel leaves the attempt as it was: owned by the other copy.
        program.Host().WaitUntil(
            [&] {
                attempt = TryLockRWorkFolder(folder);
                return !attempt.Owned();
            },
            kFolderWaitStep, &notice.CancelButton(), [&] { notice.Tick(); });
    }
    if (attempt.Lock) {
        state.WorkFolderLock = std::move(attempt.Lock);
        return true;
    }
    if (attempt.Unusable()) {
        const io::BilingualCause cause = io::LockFileCause(attempt);
        const std::string lockFile = (folder / kRWorkFolderLockFile).string();
        TellProblem(program,
                    "The R work folder cannot be locked for the run, so R analyses do not run: " + lockFile +
                        "\nThe cause: " + cause.English,
                    "Az R munkamappáját nem lehet lefoglalni a futáshoz, ezért R-elemzés nem futtatható: " + lockFile +
                        "\nAz oka: " + cause.Hungarian);
        return false;
    }
    const std::string owner = attempt.Owner > 0 ? " (" + std::to_string(attempt.Owner) + ")" : "";
    TellProblem(program,
                "Another copy of the program" + owner + " is running an R analysis in the R work folder " +
                    folder.string() + ".\nRun this analysis when that one has ended.",
                "A program egy másik példánya" + owner + " R-elemzést futtat az R munkamappájában: " + folder.string() +
                    ".\nEzt az elemzést annak befejezése után futtassa.");
    return false;
}

// The steps of the R analyses by the names of their scripts, as the busy line names them.
struct ScriptStep {
    std::string_view Script;
    std::string_view English;
    std::string_view Hungarian;
};
constexpr ScriptStep kScriptSteps[] = {
    {"Rchk.r", "checking what R accepts", "annak ellenőrzése, mit fogad el az R"},
    {"eigen.r", "checking the variables", "a változók ellenőrzése"},
    {"PolReg0.r", "checking the variables", "a változók ellenőrzése"},
    {"HierReg.r", "regression models", "regressziós modellek"},
    {"PolReg.r", "polynomial regression models", "polinomiális regressziós modellek"},
    {"BinLogReg.r", "logistic regression models", "logisztikus regressziós modellek"},
    {"PCA.r", "principal components", "főkomponensek"},
    {"rotate.r", "rotation of the components", "a főkomponensek forgatása"},
    {"Rbegin.r", "preliminary diagnostics", "előzetes diagnosztika"},
    {"EFA.r", "factor model", "faktormodell"},
    {"CFA.r", "factor model", "faktormodell"},
    {"CFA2.r", "improved factor model", "javított faktormodell"},
    {"CFA3.r", "improved factor model", "javított faktormodell"},
    {"CFAbif.r", "bifactor model", "bifaktor-modell"},
    {"CFAbifR.r", "improved bifactor model", "javított bifaktor-modell"},
    {"AHCA.r", "agglomerative clustering", "összevonó klaszterezés"},
    {"DHCA.r", "divisive clustering", "osztódó klaszterezés"},
    {"KCA.r", "k-centres clustering", "k-centrumú klaszterezés"},
    {"MBCA.r", "model-based clustering", "modell-alapú klaszterezés"},
    {"savin.r", "reading the SPSS file", "az SPSS-fájl beolvasása"},
    {"savin2.r", "reading the SPSS file", "az SPSS-fájl beolvasása"},
};

// What a run does, for the busy line: the step of its script, and its conditional group among
// the run's groups when there are several.
std::string RunDescription(const run::Program& program, const RRunRequest& request) {
    std::vector<std::string> parts;
    const std::string script = request.Script.filename().string();
    for (const ScriptStep& step : kScriptSteps) {
        if (step.Script == script) parts.push_back(program.Text(step.English, step.Hungarian));
    }
    const int groups = program.Frame.RunGroupCount;
    if (groups > 1 && program.RBridge.RRunMode != kProbeRunMode) {
        const std::string index = std::to_string(request.GroupIndex);
        const std::string count = std::to_string(groups);
        parts.push_back(program.Text("group " + index + " of " + count, index + ". csoport (összesen " + count + ")"));
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

bool HoldsSomething(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error) && fs::file_size(file, error) > 0 && !error;
}

// The files of the run, its log first, that R left missing or empty, by their names.
std::string MissingFiles(const RRun& run) {
    std::string names;
    for (const fs::path& file : run.Outputs) {
        if (!HoldsSomething(file)) names += (names.empty() ? "" : ", ") + file.filename().string();
    }
    if (!HoldsSomething(run.Log)) names = run.Log.filename().string() + (names.empty() ? "" : ", ") + names;
    return names;
}

// The signal that ended R, from the status its batch front end (a shell) or the wait gives for a
// program a signal ended: 128 + the signal's number; 0 for an R that ended by itself.
int EndingSignal(int exitStatus) { return exitStatus > 128 && exitStatus < 128 + NSIG ? exitStatus - 128 : 0; }

// "11 (SIGSEGV)".
std::string SignalName(int signal) {
    const char* abbreviation = ::sigabbrev_np(signal);
    return std::to_string(signal) + (abbreviation != nullptr ? " (SIG" + std::string(abbreviation) + ")" : "");
}

// The busy line on the R dialog's panel below its pages.
class RDialogBusyLine : public run::BusyLine {
public:
    explicit RDialogBusyLine(RAnalysisDialog& dialog) : dialog_(dialog), restingText_(dialog.rRunningText.Caption) {}
    std::string RestingText() const override { return restingText_; }
    void Show(const std::string& text) override {
        dialog_.rRunningText.Caption = text;
        dialog_.rRunningPanel.Visible = true;
    }
    void Hide() override {
        dialog_.rRunningPanel.Visible = false;
        dialog_.rRunningText.Caption = restingText_;
    }
    ui::Button& CancelButton() override { return dialog_.cancelRRunButton; }

private:
    RAnalysisDialog& dialog_;
    std::string restingText_;
};

}  // namespace

bool HoldsRWorkFolder(run::Program& program) {
    return program.RBridge.WorkFolderLock != nullptr && StillOwnRWorkFolder(program);
}

RRunningNotice::RRunningNotice(run::Program& program, std::span<ui::ProcessRequest> processes, std::string what)
    : program_(program),
      dialogLine_(program.RBridge.OutsideAnalysis
                      ? nullptr
                      : std::make_unique<RDialogBusyLine>(program.Window<RAnalysisDialog>())),
      line_(dialogLine_ ? *dialogLine_ : program.Shell().MainBusyLine()),
      runningText_(line_.RestingText()),
      what_(std::move(what)) {
    Tick();
    for (ui::ProcessRequest& process : processes) process.CancelButton = &line_.CancelButton();
    if (!processes.empty()) processes.front().OnStep = [this] { Tick(); };
    program_.Host().SetBusy(true);
}

RRunningNotice::~RRunningNotice() {
    line_.Hide();
    program_.Host().SetBusy(false);
}

ui::Button& RRunningNotice::CancelButton() { return line_.CancelButton(); }

void RRunningNotice::Tick() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_);
    std::string line = runningText_ + "  ";
    if (!what_.empty()) line += what_ + ", ";
    line_.Show(line + ElapsedText(seconds));
}

std::optional<fs::path> UseRWorkFolder(run::Program& program) {
    RBridgeState& state = program.RBridge;
    if (state.WorkFolderRefused) return std::nullopt;
    const PrivateFolder folder = OpenPrivateFolder(program.Frame.RWorkFolder);
    if (!folder.Ok()) {
        TellProblem(program, folder.EnglishProblem, folder.HungarianProblem);
    } else if (OwnRCodeReachable(program) && OwnRWorkFolder(program, folder.RealPath)) {
        state.RReportPath = (folder.RealPath / "Rreport.txt").string();
        return folder.RealPath;
    }
    state.WorkFolderRefused = true;
    return std::nullopt;
}

void ReleaseRWorkFolder(run::Program& program) {
    program.RBridge.WorkFolderLock.reset();
    program.RBridge.WorkFolderRefused = false;
}

run::WorkStart StartRunReport(run::Program& program) {
    ReleaseRWorkFolder(program);
    const std::optional<fs::path> workFolder = UseRWorkFolder(program);
    // Told already: the run ends here, and later uses of the folder check it afresh.
    if (!workFolder) {
        ReleaseRWorkFolder(program);
        return {.Refused = true};
    }
    io::WriteResult written =
        io::WriteTextFile(*workFolder / "Rreport.txt", {program.Text("R run report", "R-programok futási visszajelzése")});
    if (!written) ReleaseRWorkFolder(program);
    return {.Written = std::move(written)};
}

ROutsideAnalysis::ROutsideAnalysis(run::Program& program)
    : program_(program), before_(std::exchange(program.RBridge.OutsideAnalysis, true)) {}

ROutsideAnalysis::~ROutsideAnalysis() { program_.RBridge.OutsideAnalysis = before_; }

RWorkFolderUse::RWorkFolderUse(run::Program& program)
    : program_(program), outside_(program), folder_(UseRWorkFolder(program)) {}

RWorkFolderUse::~RWorkFolderUse() { ReleaseRWorkFolder(program_); }

run::RunSteps RRunSteps(run::Program& program) {
    run::RunSteps steps;
    steps.Banner = run::ReportBanner::R;
    steps.OpenWork = [&program] { return StartRunReport(program); };
    steps.CloseWork = [&program] { ReleaseRWorkFolder(program); };
    return steps;
}

RRun RunRScript(run::Program& program, const RRunRequest& request) { return RunRScripts(program, {request}).front(); }

std::vector<RRun> RunRScripts(run::Program& program, const std::vector<RRunRequest>& requests) {
    for (const RRunRequest& request : requests) {
        RequirePlainName(request.Script.filename().string());
        for (const std::string& output : request.Outputs) RequirePlainName(output);
    }
    RBridgeState& state = program.RBridge;
    state.RResult = 0;
    std::vector<RRun> runs(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) runs[i].Log = requests[i].Script.string() + ".Rout";
    auto failed = [&](RFailure failure) {
        for (RRun& run : runs) run.Failed = failure;
        return runs;
    };
    // Refused as the analysis's report opened: told already.
    if (state.WorkFolderRefused) return failed(RFailure::WorkFolderRefused);
    const std::optional<fs::path> rProgram = FindRProgram(program.Frame.RProgPath);
    if (!rProgram) {
        TellProblem(program,
                    "The path of your R program is unknown.\nSet it with the Settings/R-path command of the main menu.",
                    "Nincs beállítva az R program elérési útvonala!\nTegye meg ezt a Beállítások/R-path menüpontban!");
        return failed(RFailure::NoRProgram);
    }
    const std::optional<fs::path> workFolder = UseRWorkFolder(program);
    if (!workFolder) return failed(RFailure::WorkFolderRefused);

    // A problem that ends several runs (a time-out, Cancel, R that cannot start) is told once.
    std::vector<std::string> told;
    auto tellOnce = [&](const std::string& english, const std::string& hungarian, const std::string& problem) {
        if (std::find(told.begin(), told.end(), problem) != told.end()) return;
        told.push_back(problem);
        TellProblem(program, english, hungarian);
    };
    auto notStarted = [&](RRun& run, const ui::ProcessRequest& process, const std::string& reason) {
        const std::string command = CommandText(process);
        tellOnce("Could not run " + command + "\n" + reason, "Nem sikerült elindítani: " + command + "\n" + reason,
                 "not started: " + reason);
        run.Failed = RFailure::NotStarted;
    };

    std::vector<ui::ProcessRequest> processes;
    std::vector<std::size_t> startedRuns;
    // The R runs that have started, noted in the folder's lock file while they run.
    std::vector<ui::ProcessGroupMark> runningR;
    auto noteRunningR = [&runningR, lock = std::weak_ptr(state.WorkFolderLock)] {
        if (const std::shared_ptr<io::FileLock> held = lock.lock()) NoteRunningR(*held, runningR);
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        RRun& run = runs[i];
        const std::string script = PathForR(requests[i].Script, *workFolder);
        ui::ProcessRequest process = RBatchRequest(*rProgram, *workFolder, script);
        process.Timeout = state.RTimeLimit;
        run.Log = *workFolder / (script + ".Rout");
        for (const std::string& output : requests[i].Outputs) run.Outputs.push_back(*workFolder / output);
        if (const std::optional<std::string> stale = DeleteStaleOutputs(program, run)) {
            notStarted(run, process, *stale);
            continue;
        }
        // R must not work on in a folder that another copy of the program may now use.
        process.StopWhen = [lock = std::weak_ptr(state.WorkFolderLock)] {
            const std::shared_ptr<io::FileLock> held = lock.lock();
            return held != nullptr && !held->StillNamed();
        };
        // A copy of the program that takes the folder over from this one, should this one be
        // killed while R runs, ends that R first (TryLockRWorkFolder).
        process.OnStart = [&](pid_t group) {
            if (const std::optional<ui::ProcessGroupMark> mark = ui::MarkProcessGroup(group)) runningR.push_back(*mark);
            noteRunningR();
        };
        processes.push_back(std::move(process));
        startedRuns.push_back(i);
    }
    if (processes.empty()) return runs;
    std::vector<ui::ProcessResult> results;
    {
        const RRunningNotice notice(program, processes, RunDescription(program, requests[startedRuns.front()]));
        results = state.Process->RunTogether(program.Host(), processes);
    }
    if (!runningR.empty()) {
        runningR.clear();
        noteRunningR();
    }
    if (std::any_of(results.begin(), results.end(),
                    [](const ui::ProcessResult& result) { return result.Outcome == ui::ProcessOutcome::Stopped; })) {
        GiveUpLostRWorkFolder(program, true);
        return failed(RFailure::WorkFolderRefused);
    }
    // What R wrote is another copy's, or lost, when the folder stopped being the program's meanwhile.
    if (!HoldsRWorkFolder(program)) return failed(RFailure::WorkFolderRefused);

    for (std::size_t k = 0; k < processes.size(); ++k) {
        RRun& run = runs[startedRuns[k]];
        const ui::ProcessResult& result = results[k];
        if (result.Outcome == ui::ProcessOutcome::FailedToStart) {
            notStarted(run, processes[k],
                       program.Text("The cause: ", "Az oka: ") + StartFailureCause(program, processes[k], result));
            continue;
        }
        if (state.RRunMode != kProbeRunMode) {
            AppendLogToRunReport(program, *workFolder, run.Log, requests[startedRuns[k]].GroupIndex);
        }
        if (result.Outcome == ui::ProcessOutcome::TimedOut) {
            const std::string minutes = MinutesText(state.RTimeLimit);
            tellOnce("R did not finish within " + minutes + " minutes and was stopped.",
                     "Az R nem fejeződött be " + minutes + " percen belül, ezért leállítottuk.", "timed out");
            run.Failed = RFailure::TimedOut;
        } else if (result.Outcome == ui::ProcessOutcome::Cancelled) {
            tellOnce("The R run was cancelled.", "Az R futását megszakította.", "cancelled");
            run.Failed = RFailure::Cancelled;
        } else {
            run.ExitStatus = result.ExitCode;
        }
    }
    return runs;
}

std::string MinutesText(std::chrono::milliseconds limit) {
    constexpr long long kMinute = 60'000;
    if (limit.count() % kMinute == 0) return std::to_string(limit.count() / kMinute);
    char text[32];
    const double minutes = static_cast<double>(limit.count()) / static_cast<double>(kMinute);
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, minutes, std::chars_format::fixed, 2);
    return std::string(text, written.ptr);
}

bool RRunComplete(run::Program& program, const RRun& run) {
    if (run.Failed != RFailure::None) return false;
    if (run.ExitStatus == 0 && HoldsSomething(run.Log) && std::all_of(run.Outputs.begin(), run.Outputs.end(), HoldsSomething)) {
        return true;
    }
    WriteRFailure(program, run);
    return false;
}

void WriteRFailure(run::Program& program, const RRun& run, std::string_view missing) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(RFailureLine(program));
    const std::vector<std::string> log = io::ReadTextFile(run.Log).value_or(std::vector<std::string>{});
    const std::vector<std::string> error = RErrorLines(log);
    std::string lacking(missing);
    if (lacking.empty() && run.ExitStatus == 0) lacking = MissingFiles(run);
    if (const int signal = EndingSignal(run.ExitStatus); signal > 0) {
        const std::string name = SignalName(signal);
        out.Line(program.Text("R ended by signal " + name + ".", "Az R futását a(z) " + name + " jelzés szakította meg."));
    } else if (!lacking.empty()) {
        out.Line(program.Text("R's output was incomplete: ", "Az R kimenete hiányos: ") + lacking);
    } else if (error.empty() && run.ExitStatus != 0) {
        const std::string status = std::to_string(run.ExitStatus);
        out.Line(program.Text("R ended with exit status " + status + ".", "Az R futása " + status + " kilépési kóddal ért véget."));
    }
    if (!lacking.empty()) program.RBridge.RResult = 1;
    for (const std::string& line : error) out.Line(line);
    out.Line(program.Text("Some details about the found error can also be seen in file ",
                          "A probléma részleteiről informál a következő fájl is: ") +
             program.RBridge.RReportPath);
}

std::optional<std::vector<double>> RValueLines(const std::vector<std::string>& lines, std::size_t first,
                                               std::size_t count) {
    if (lines.size() < first + count) return std::nullopt;
    std::vector<double> values;
    for (std::size_t i = first; i < first + count; ++i) {
        const std::string_view text = lines[i];
        const std::optional<double> value = text == "NA" ? std::numeric_limits<double>::quiet_NaN()
                                                         : table::ParseDecimalNumber(text, '.');
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

void RemoveRWorkFiles(run::Program& program, const std::vector<fs::path>& files) {
    if (!HoldsRWorkFolder(program)) return;
    for (const fs::path& file : files) {
        std::error_code ignored;
        fs::remove(program.Frame.RWorkFolder / file, ignored);
    }
}

void CollectGroupROutputs(run::Program& program, int groupCount) {
    if (!HoldsRWorkFolder(program)) return;
    const fs::path& folder = program.Frame.RWorkFolder;
    std::vector<std::string> merged;
    for (int i = 1; i <= groupCount; ++i) {
        merged.push_back(program.Text("Conditional group number: ", "Feltételes csoport sorszáma: ") + std::to_string(i));
        const fs::path group = folder / ("oo" + std::to_string(i) + ".txt");
        if (std::optional<std::vector<std::string>> lines = io::ReadTextFile(group)) {
            merged.insert(merged.end(), lines->begin(), lines->end());
        } else {
            merged.push_back(program.Text("Unsuccessful run", "Sikertelen futás"));
        }
        merged.emplace_back();
        std::error_code ignored;
        fs::remove(group, ignored);
    }
    (void)io::WriteTextFile(folder / "oo.txt", merged);
}

}  // namespace tesmora::rbridge
