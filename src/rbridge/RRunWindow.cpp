/*
 * Locates the R program, checks a program the user chose, and runs it once as R to learn its
 * version. RVersionOf writes a one-line script into a scratch folder of its own. The script makes
 * R write R.version.string to a file. RVersionOf runs the script through the bridge's RProcess
 * under the busy notice, then reads the first line back. When no version comes, WhyNoVersion
 * chooses the reason from the process outcome, R's log and the end of the error output.
 */
#include "rbridge/RRunWindow.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "io/ScratchFolder.hpp"
#include "rbridge/RBridgeState.hpp"
#include "rbridge/RProcess.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RStartFailure.hpp"
#include "io/SystemCause.hpp"
#include "run/Program.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge {

namespace {

// Both must hold: a regular file, and execute permission for this process; a filesystem error
// counts as false rather than throwing.
bool IsExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// How much of the end of the program's error output and of R's log the check reads: enough for
// their last lines, however much the program wrote.
constexpr std::size_t kTailBytes = 1024;

std::vector<std::string> LastLines(const std::filesystem::path& file) {
    // A file that cannot be read gives no lines, so the checks that use it fall through to their
    // empty results.
    return io::ReadLastLines(file, kTailBytes).value_or(std::vector<std::string>{});
}

// The last line of the file that holds more than blanks, trimmed; empty when there is none.
std::string LastLineWritten(const std::filesystem::path& file) {
    const std::vector<std::string> lines = LastLines(file);
    // Walks from the end so that trailing blank lines are skipped.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::string text = table::TrimSpaces(*line);
        if (!text.empty()) return text;
    }
    return {};
}

// R stops at its start when it cannot make its temporary folder, and its log says so.
bool RHadNoTemporaryFolder(const std::filesystem::path& log) {
    const std::vector<std::string> lines = LastLines(log);
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.find("cannot create 'R_TempDir'") != std::string::npos; });
}

// Why the program run as `request` says gave no version; `log` is R's log of the run.
std::string WhyNoVersion(run::Program& program, const ui::ProcessRequest& request, const ui::ProcessResult& result,
                         const std::filesystem::path& log) {
    // A start failure and a time-out each have their own reason; the other outcomes fall through
    // to the log and error-output checks.
    switch (result.Outcome) {
        case ui::ProcessOutcome::FailedToStart:
            return program.Text("It could not be started: ", "Nem sikerült elindítani: ") +
                   StartFailureCause(program, request, result);
        case ui::ProcessOutcome::TimedOut: {
            const std::string minutes = MinutesText(request.Timeout);
            return program.Text("It did not end within the check's time limit of " + minutes + " minutes and was stopped.",
                                "Nem fejeződött be az ellenőrzés " + minutes + " perces időkorlátján belül, ezért leállítottuk.");
        }
        case ui::ProcessOutcome::Finished:
        case ui::ProcessOutcome::Cancelled:
        case ui::ProcessOutcome::Stopped:
            break;
    }
    // The log's specific cause is preferred to the error output's last line, which would be less
    // telling.
    if (RHadNoTemporaryFolder(log)) {
        return program.Text("R could not make its temporary folder. R makes it in the folder that TMPDIR names, else in /tmp.",
                            "Az R nem tudta létrehozni az ideiglenes mappáját. Az R ezt a TMPDIR által megadott mappában, "
                            "különben a /tmp mappában hozza létre.");
    }
    const std::string lastError = LastLineWritten(request.ErrorOutput);
    return lastError.empty() ? std::string() : program.Text("Its last error message: ", "Utolsó hibaüzenete: ") + lastError;
}

}  // namespace

std::optional<std::filesystem::path> FindRProgram(const std::string& rProgPath) {
    // The configured path is used only when it is executable; an empty or unusable one falls back
    // to the PATH search.
    if (!rProgPath.empty() && IsExecutableFile(rProgPath)) return std::filesystem::path(rProgPath);
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath != nullptr ? searchPath : "";
    // For PATH "/usr/bin::/opt/R/bin" this tries /usr/bin/R, skips the empty entry, then tries
    // /opt/R/bin/R; the first executable one is returned. An unset or empty PATH gives nothing.
    while (!folders.empty()) {
        std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        if (!folder.empty() && IsExecutableFile(std::filesystem::path(folder) / "R")) {
            return std::filesystem::path(folder) / "R";
        }
        // With no colon left, the whole remainder is dropped, which ends the loop.
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    return std::nullopt;
}

std::optional<RProgramProblem> CheckRProgramChoice(const std::filesystem::path& path) {
    const std::string text = path.string();
    // These characters are refused before the executable check, so such a path is reported for
    // them even when it is executable.
    if (text.find_first_of(";\r\n") != std::string::npos) {
        return RProgramProblem{"The path of the R program cannot hold \";\" or a line break:\n" + text,
                               "Az R program elérési útvonalában nem lehet \";\" vagy sortörés:\n" + text};
    }
    if (!IsExecutableFile(path)) {
        return RProgramProblem{"This is not a program that can be run:\n" + text,
                               "Ez nem futtatható program:\n" + text};
    }
    return std::nullopt;
}

RVersionCheck RVersionOf(run::Program& program, const std::filesystem::path& rProgram) {
    ui::Host& host = program.Host();
    // The folder and everything in it go when this object goes out of scope on return.
    const io::ScratchFolder folder(host.TempDir(), "tesmora-rversion-");
    if (!folder.Ok()) {
        const io::BilingualCause cause = io::FileErrorCause(folder.ErrorNumber());
        const std::string where = host.TempDir().string() + ": ";
        return {.Why = program.Text("No folder for the check could be made in " + where + cause.English,
                                    "Nem sikerült mappát létrehozni az ellenőrzéshez itt: " + where + cause.Hungarian)};
    }
    const char* script = "rversion.R";
    const char* answer = "rversion.txt";
    // When the script cannot be written, the result has neither a version nor a reason.
    if (!io::WriteTextFile(folder.Path() / script, {"writeLines(R.version.string, \"rversion.txt\")"})) return {};
    ui::ProcessRequest request = RBatchRequest(rProgram, folder.Path(), script);
    request.Timeout = program.RBridge.RVersionTimeLimit;
    request.ErrorOutput = folder.Path() / "rstart.err";
    ui::ProcessResult result;
    {
        const ROutsideAnalysis outside(program);
        const RRunningNotice notice(program, {&request, 1},
                                    program.Text("checking the R program", "az R program ellenőrzése"));
        result = program.RBridge.Process->Run(host, request);
    }
    // A cancelled check carries only the flag, with no reason.
    if (result.Outcome == ui::ProcessOutcome::Cancelled) return {.Cancelled = true};
    // A zero exit alone is not enough: the answer's first line must start with "R version ", so
    // another program that exits cleanly is not taken for R.
    if (result.Outcome == ui::ProcessOutcome::Finished && result.ExitCode == 0) {
        const std::optional<std::vector<std::string>> lines = io::ReadTextFile(folder.Path() / answer);
        if (lines && !lines->empty() && lines->front().starts_with("R version ")) return {lines->front(), {}};
    }
    // R's log is the script's name plus ".Rout", as RBatchRequest's arguments make it.
    return {.Why = WhyNoVersion(program, request, result, folder.Path() / (std::string(script) + ".Rout"))};
}

}  // namespace tesmora::rbridge
