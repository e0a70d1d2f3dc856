#pragma once
// A started program with an open R report, for the tests of the R runner: it runs R scripts as an
// R module does and shows what the report, Rreport.txt and the message boxes got.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/RWorkFolder.hpp"
#include "run/ReportFrame.hpp"
#include "run/RunFrame.hpp"
#include "support/ProgramFixture.hpp"
#include "ui/ProcessGroups.hpp"

namespace tesmora::test {

using Lines = std::vector<std::string>;

// Opens the report of an R analysis as its run does: with the R banner, and with the R work folder
// the run's.
inline bool OpenRReport(run::Program& program, std::string_view title) {
    const run::RunSteps steps = rbridge::RRunSteps(program);
    return run::OpenOutput(program, title, steps.Banner, steps.OpenWork);
}

// The script that stands in for R, and for other programs, in the runner's tests (see its head).
inline const std::filesystem::path kFakeR = std::filesystem::path(TESMORA_FIXTURES) / ".." / "rbridge" / "fake-R";

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Waits until `done`, however busy the machine, within a bound far beyond any step the tests wait
// for; false when the bound passed first. The sleepers of the fake R sleep much longer than the
// bound, so that a group left running is never taken for one that ended.
inline constexpr std::chrono::seconds kWaitBound{30};
inline const std::string kLongSleep = "600";

inline bool Await(const std::function<bool()>& done) {
    for (const auto deadline = std::chrono::steady_clock::now() + kWaitBound; !done();) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until the group's last process has ended; a group that outlives the bound is killed, so
// that no test leaves it behind.
inline bool GroupEnds(pid_t group) {
    if (Await([group] { return ui::LiveProcessesInGroup(group) == 0; })) return true;
    ::kill(-group, SIGKILL);
    return false;
}

// The commands of a stand-in for R that writes on into its folder ("<script>.written") from a
// child process until it is ended, once it has noted its process group in "<script>.pid" (which
// appears whole). $6 is the script's name as R's batch front end gets it.
inline const std::string kRWritingOn = "(while :; do echo more >> \"$6.written\"; sleep 0.01; done) &\n"
                                       "echo $$ > \"$6.part\"\nmv \"$6.part\" \"$6.pid\"\nwait\n";

// Runs of the stand-in kRWritingOn in the R work folder (by its real path), one per script, whose
// lock file goes while they write.
struct RWritingOnWhileItsLockGoes {
    std::filesystem::path Folder;
    std::vector<std::string> Scripts;

    std::filesystem::path LockFile() const { return Folder / rbridge::kRWorkFolderLockFile; }
    std::filesystem::path PidFile(const std::string& script) const { return Folder / (script + ".pid"); }

    // For the steps of the wait: removes the lock file once every run writes, however long their
    // start takes.
    void RemoveTheLockOnceEveryRunWrites() const {
        if (!std::filesystem::exists(LockFile())) return;
        Await([&] {
            return std::all_of(Scripts.begin(), Scripts.end(), [&](const std::string& script) {
                return std::filesystem::exists(PidFile(script)) && std::filesystem::exists(Folder / (script + ".written"));
            });
        });
        std::filesystem::remove(LockFile());
    }

    // What the program says when it ends R for that.
    std::string Told(bool english) const {
        const std::string lockFile = LockFile().string();
        return english ? "The R run was ended because the lock file of the R work folder, " + lockFile +
                             ", was removed while R ran, so another copy of the program may use the folder now. "
                             "Nothing more of this run is read, written or deleted there: run it again."
                       : "Az R futását leállítottuk, mert futás közben törölték az R munkamappájának zárolófájlját (" +
                             lockFile +
                             "), így most a program egy másik példánya is használhatja a mappát. A futásból a program "
                             "ott már semmit sem olvas be, ír vagy töröl: futtassa újra.";
    }

    // Every run started, and ends with everything it started.
    void ExpectEveryRunEnds() const {
        for (const std::string& script : Scripts) {
            ASSERT_TRUE(std::filesystem::exists(PidFile(script))) << script << " did not start";
            const pid_t group = std::stoi(ProgramFixture::ReadFile(PidFile(script)));
            EXPECT_TRUE(GroupEnds(group)) << "R, or the child writing for it, is left for " << script;
        }
    }
};

struct RRunProgram {
    explicit RRunProgram(bool english = true, run::ReportFormat format = run::ReportFormat::Text) {
        EXPECT_TRUE(f.Start());
        f.Frame().UiEnglish = english;
        f.Frame().OutputFormat = format;
        EXPECT_TRUE(OpenRReport(*f.program, "R runner test"));
    }

    std::filesystem::path WorkFolder() { return f.Frame().RWorkFolder; }
    std::filesystem::path Script(const std::string& name = "test.r") { return WorkFolder() / name; }
    rbridge::RRun Run(rbridge::RRunRequest request) { return rbridge::RunRScript(*f.program, request); }

    // The report of the run so far, from the line after the title and the empty line below it.
    Lines Report() {
        if (f.Frame().OutText.IsOpen()) {
            EXPECT_TRUE(run::CloseOutput(*f.program));
        }
        Lines lines = io::ReadTextFile(f.Frame().ReportPath).value_or(Lines{});
        const auto title = std::find(lines.begin(), lines.end(), "R runner test");
        EXPECT_TRUE(title + 1 < lines.end() && title[1].empty());
        return title + 1 < lines.end() ? Lines(title + 2, lines.end()) : lines;
    }
    // Writes the script, which writes "name value" lines into oo1.txt, runs it and returns the
    // values by name.
    std::map<std::string, double> RunForFigures(const Lines& script) {
        EXPECT_TRUE(rbridge::WriteRFile(Script(), script));
        const rbridge::RRun run = Run({.Script = Script(), .Outputs = {"oo1.txt"}});
        EXPECT_EQ(run.ExitStatus, 0);
        std::map<std::string, double> figures;
        for (const std::string& line : io::ReadTextFile(WorkFolder() / "oo1.txt").value_or(Lines{})) {
            const std::size_t blank = line.find(' ');
            if (blank != std::string::npos) figures[line.substr(0, blank)] = std::stod(line.substr(blank + 1));
        }
        return figures;
    }
    Lines RReport() { return io::ReadTextFile(WorkFolder() / "Rreport.txt").value_or(Lines{"<none>"}); }
    Lines Messages() {
        Lines texts;
        for (const ui::RecordedMessage& message : f.host.Messages()) texts.push_back(message.Text);
        return texts;
    }

    ProgramFixture f;
};

}  // namespace tesmora::test
