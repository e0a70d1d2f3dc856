#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <regex>

#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RWorkFolder.hpp"
#include "run/ReportFrame.hpp"
#include "support/PlaybackRProcess.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::RRunProgram;
using test::ScopedEnv;

using test::GroupEnds;
using test::kFakeR;
using test::kLongSleep;
using test::Await;

// What the fake R recorded: "key=value" lines.
Lines Recorded(const fs::path& record) { return io::ReadTextFile(record).value_or(Lines{}); }

std::string RecordedValue(const Lines& record, const std::string& key) {
    for (const std::string& line : record) {
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    }
    return {};
}

// A time elapsed as the busy line shows it: "0:07", "12:30", "1:02:03".
bool IsElapsedTime(const std::string& text) {
    static const std::regex time("[0-9]+(:[0-5][0-9]){1,2}");
    return std::regex_match(text, time);
}

// A recorded run of R: its files, each holding the lines given, in a folder of their own.
test::RecordedRRun Recording(RRunProgram& p, const std::vector<std::pair<std::string, Lines>>& files,
                             ui::ProcessResult result = {ui::ProcessOutcome::Finished, 0, {}}) {
    static int made = 0;
    const fs::path folder = p.f.Path("recorded") / std::to_string(++made);
    fs::create_directories(folder);
    test::RecordedRRun run{{}, result};
    for (const auto& [name, lines] : files) {
        run.Files.push_back(folder / name);
        EXPECT_TRUE(io::WriteTextFile(run.Files.back(), lines));
    }
    return run;
}

void MakeExecutable(const fs::path& path, const std::string& text) {
    test::ProgramFixture::WriteFile(path, text);
    fs::permissions(path, fs::perms::owner_all);
}

TEST(RRunner, StartsRWithoutAShellInTheWorkFolderWithEnglishMessages) {
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    const fs::path record = p.f.Path("record.txt");
    const ScopedEnv recording("FAKE_R_RECORD", record.string());
    const std::string name = "my_script.v2.r";

    const RRun run = p.Run({.Script = p.Script(name)});

    EXPECT_EQ(run.Failed, RFailure::None);
    EXPECT_EQ(run.ExitStatus, 0);
    const Lines args = Recorded(record);
    const Lines expected{"arg=CMD", "arg=BATCH", "arg=--no-restore", "arg=--no-save", "arg=--no-init-file",
                         "arg=" + name, "arg=" + name + ".Rout"};
    EXPECT_EQ(Lines(args.begin() + 2, args.end() - 2), expected);
    EXPECT_EQ(RecordedValue(args, "folder"), fs::canonical(p.WorkFolder()).string());
    EXPECT_EQ(RecordedValue(args, "LANGUAGE"), "en");
    EXPECT_EQ(RecordedValue(args, "LC_ALL"), "C.UTF-8");
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(p.f.program->RBridge.RTimeLimit, std::chrono::minutes(60));
}

// R's batch front end passes the names through a shell script unquoted: any name but a plain one
// is a programming error, caught before anything starts.
TEST(RRunner, OnlyPlainScriptAndOutputNamesAreTaken) {
    struct Case {
        std::string script;
        std::string output;
    };
    const std::vector<Case> cases{
        {"my script.r", "oo1.txt"}, {"a;b.r", "oo1.txt"}, {"$(x).r", "oo1.txt"}, {"\xC5\x91.r", "oo1.txt"},
        {"-x.r", "oo1.txt"},        {"test.r", "oo 1.txt"}, {"test.r", "../oo1.txt"}, {"test.r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script + " | " + c.output);
        RRunProgram p;
        p.f.Frame().RProgPath = kFakeR.string();
        const fs::path record = p.f.Path("record.txt");
        const ScopedEnv recording("FAKE_R_RECORD", record.string());

        EXPECT_THROW(p.Run({.Script = p.Script(c.script), .Outputs = {c.output}}), std::logic_error);

        EXPECT_FALSE(fs::exists(record));
    }
    // A probe's script may lie in the folder above the work folder.
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    const fs::path record = p.f.Path("record.txt");
    const ScopedEnv recording("FAKE_R_RECORD", record.string());
    EXPECT_EQ(p.Run({.Script = p.WorkFolder().parent_path() / "probe_1.r"}).Failed, RFailure::None);
    const Lines args = Recorded(record);
    EXPECT_NE(std::find(args.begin(), args.end(), "arg=../probe_1.r"), args.end());
}

// R is the configured program when that is an executable file, else "R" on the PATH; with neither
// the run stops before anything starts.
TEST(RRunner, FindsRAtTheConfiguredPathOrOnThePathOrSaysItIsUnknown) {
    test::TempDir dir;
    MakeExecutable(dir / "bin" / "R", "#!/bin/sh\necho \"$0\" > \"$FAKE_R_RECORD\"\n");
    MakeExecutable(dir / "mine" / "R4", "#!/bin/sh\necho \"$0\" > \"$FAKE_R_RECORD\"\n");
    test::ProgramFixture::WriteFile(dir / "plain" / "R", "not a program");
    struct Case {
        std::string rProgPath;
        std::string searchPath;
        std::string started;  // empty: nothing starts
    };
    const std::vector<Case> cases{
        {"", (dir / "bin").string(), (dir / "bin" / "R").string()},
        {(dir / "mine" / "R4").string(), (dir / "bin").string(), (dir / "mine" / "R4").string()},
        {"", (dir / "nothing").string(), ""},
        {(dir / "plain" / "R").string(), (dir / "nothing").string(), ""},
        {(dir / "mine").string(), (dir / "nothing").string(), ""},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(c.rProgPath + " | " + c.searchPath);
            RRunProgram p(english);
            const fs::path record = p.f.Path("record.txt");
            const ScopedEnv recording("FAKE_R_RECORD", record.string());
            const ScopedEnv searchPath("PATH", c.searchPath);
            p.f.Frame().RProgPath = c.rProgPath;

            const RRun run = p.Run({.Script = p.Script()});

            if (!c.started.empty()) {
                EXPECT_EQ(run.Failed, RFailure::None);
                EXPECT_EQ(Recorded(record), Lines{c.started});
                continue;
            }
            EXPECT_EQ(run.Failed, RFailure::NoRProgram);
            EXPECT_FALSE(fs::exists(record));
            const Lines message = english ? Lines{"The path of your R program is unknown.",
                                                  "Set it with the Settings/R-path command of the main menu."}
                                          : Lines{"Nincs beállítva az R program elérési útvonala!",
                                                  "Tegye meg ezt a Beállítások/R-path menüpontban!"};
            EXPECT_EQ(p.Messages(), Lines{message[0] + "\n" + message[1]});
            const Lines report = p.Report();
            EXPECT_EQ(Lines(report.end() - 2, report.end()), message);
            EXPECT_EQ(p.RReport().size(), 1U) << "nothing appended";
        }
    }
}

// An R that the system cannot start (the program its first line names is not there) is told with
// the cause in the user's language, then the system's own words.
TEST(RRunner, AnRThatCannotStartIsToldWithTheCauseInTheUsersLanguage) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        RRunProgram p(english);
        const fs::path fakeR = p.f.Path("bin/R");
        MakeExecutable(fakeR, "#!/nonexistent/interpreter\n");
        p.f.Frame().RProgPath = fakeR.string();

        const RRun run = p.Run({.Script = p.Script()});

        EXPECT_EQ(run.Failed, RFailure::NotStarted);
        const Lines messages = p.Messages();
        ASSERT_EQ(messages.size(), 1U);
        const Lines lines = io::SplitLines(messages.front());
        ASSERT_EQ(lines.size(), 2U) << messages.front();
        EXPECT_TRUE(lines[0].starts_with((english ? "Could not run " : "Nem sikerült elindítani: ") + fakeR.string()));
        EXPECT_EQ(lines[1], english ? "The cause: the program that its first line names to run it "
                                      "(/nonexistent/interpreter) is not there. System message: No such file or "
                                      "directory"
                                    : "Az oka: az első sorában a futtatására megnevezett program "
                                      "(/nonexistent/interpreter) nem található. A rendszer üzenete: No such file or "
                                      "directory");
    }
}

// Files an earlier run left are never read as this run's: they are gone before R starts, and a
// run that writes nothing ends with the failure lines.
TEST(RRunner, AnEarlierRunsOutputsAreDeletedAndAMissingOutputIsAFailure) {
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    for (const char* stale : {"oo1.txt", "eigen.txt", "test.r.Rout"}) {
        test::ProgramFixture::WriteFile(p.WorkFolder() / stale, "old values\r\n");
    }

    const RRun run = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt", "eigen.txt"}});

    EXPECT_EQ(run.Failed, RFailure::None);
    EXPECT_FALSE(RRunComplete(*p.f.program, run));
    for (const char* stale : {"oo1.txt", "eigen.txt", "test.r.Rout"}) EXPECT_FALSE(fs::exists(p.WorkFolder() / stale));
    const Lines expected{"", "The R script of the module did not run properly, the following message was obtained.",
                         "R's output was incomplete: test.r.Rout, oo1.txt, eigen.txt",
                         "Some details about the found error can also be seen in file " +
                             (fs::canonical(p.WorkFolder()) / "Rreport.txt").string()};
    EXPECT_EQ(p.Report(), expected);
}

// Which files a finished run must have left, and with what status, to count as complete.
TEST(RRunner, ARunIsCompleteOnlyWithStatusZeroAndEveryOutputWritten) {
    struct Case {
        std::string written;
        int status;
        bool complete;
    };
    const std::vector<Case> cases{
        {"test.r.Rout oo1.txt", 0, true},
        {"test.r.Rout oo1.txt", 1, false},
        {"test.r.Rout", 0, false},
        {"oo1.txt", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written + " status " + std::to_string(c.status));
        RRunProgram p;
        p.f.Frame().RProgPath = kFakeR.string();
        const ScopedEnv writing("FAKE_R_WRITE", c.written);
        const ScopedEnv status("FAKE_R_STATUS", std::to_string(c.status));

        const RRun run = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt"}});

        EXPECT_EQ(run.ExitStatus, c.status);
        EXPECT_EQ(RRunComplete(*p.f.program, run), c.complete);
        EXPECT_EQ(p.Report().empty(), c.complete);
    }
}

// The failure lines name what happened to R: the signal that ended it, the output it left missing,
// the exit status it ended with; and R's message is the last error of its log, never the line at
// a fixed place of it (here R's timing header).
TEST(RRunner, TheFailureLinesNameWhatHappenedAndRsLastError) {
    const Lines timing{"> proc.time()", "   user  system elapsed ", "  0.152   0.020   0.169 "};
    Lines caught{"> x <- try(log(\"a\"))", "Error in log(\"a\") : non-numeric argument to mathematical function",
                 "> stop(\"the data file cannot be read\",", "+   \" here\")",
                 "Error: the data file cannot be read", "  here", "Execution halted"};
    struct Case {
        const char* what;
        std::function<void(RRunProgram&)> standIn;
        Lines english;
        Lines hungarian;
    };
    const std::vector<Case> cases{
        {"killed",
         [](RRunProgram& p) {
             const fs::path fakeR = p.f.Path("bin/R");
             MakeExecutable(fakeR, "#!/bin/sh\necho \"> x <- 1\" > \"$7\"\nkill -KILL $$\n");
             p.f.Frame().RProgPath = fakeR.string();
         },
         {"R ended by signal 9 (SIGKILL)."},
         {"Az R futását a(z) 9 (SIGKILL) jelzés szakította meg."}},
        {"output cut",
         [&](RRunProgram& p) {
             Lines log{"> x <- 1"};
             log.insert(log.end(), timing.begin(), timing.end());
             p.f.program->RBridge.Process =
                 std::make_shared<test::PlaybackRProcess>(std::vector{Recording(p, {{"test.r.Rout", log}})});
         },
         {"R's output was incomplete: oo1.txt"},
         {"Az R kimenete hiányos: oo1.txt"}},
        {"an error after a caught one",
         [&](RRunProgram& p) {
             p.f.program->RBridge.Process = std::make_shared<test::PlaybackRProcess>(
                 std::vector{Recording(p, {{"test.r.Rout", caught}}, {ui::ProcessOutcome::Finished, 1, {}})});
         },
         {"Error: the data file cannot be read", "  here"},
         {"Error: the data file cannot be read", "  here"}},
        {"an exit status without an error",
         [&](RRunProgram& p) {
             p.f.program->RBridge.Process = std::make_shared<test::PlaybackRProcess>(std::vector{
                 Recording(p, {{"test.r.Rout", timing}, {"oo1.txt", {"1"}}}, {ui::ProcessOutcome::Finished, 2, {}})});
         },
         {"R ended with exit status 2."},
         {"Az R futása 2 kilépési kóddal ért véget."}},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Hungarian"));
            RRunProgram p(english);
            p.f.Frame().RProgPath = kFakeR.string();
            c.standIn(p);

            const RRun run = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt"}});

            EXPECT_FALSE(RRunComplete(*p.f.program, run));
            Lines expected{"", english ? "The R script of the module did not run properly, the following message was "
                                         "obtained."
                                       : "A modul R-szkriptje nem futott le normálisan, az alábbi hibaüzenetet kaptuk."};
            const Lines& what = english ? c.english : c.hungarian;
            expected.insert(expected.end(), what.begin(), what.end());
            expected.push_back((english ? "Some details about the found error can also be seen in file "
                                        : "A probléma részleteiről informál a következő fájl is: ") +
                               (fs::canonical(p.WorkFolder()) / "Rreport.txt").string());
            EXPECT_EQ(p.Report(), expected);
        }
    }
}

// The time limit and the Cancel button of the R dialog both stop R with everything it started.
TEST(RRunner, TheTimeLimitAndCancelStopRsWholeProcessGroup) {
    struct Case {
        bool cancel;
        RFailure failure;
        Lines message;
    };
    const std::vector<Case> cases{
        {false, RFailure::TimedOut,
         {"R did not finish within 0.02 minutes and was stopped.",
          "Az R nem fejeződött be 0.02 percen belül, ezért leállítottuk."}},
        {true, RFailure::Cancelled, {"The R run was cancelled.", "Az R futását megszakította."}},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            RRunProgram p(english);
            p.f.Frame().RProgPath = kFakeR.string();
            const fs::path record = p.f.Path("record.txt");
            const ScopedEnv recording("FAKE_R_RECORD", record.string());
            const ScopedEnv sleeping("FAKE_R_SLEEP", kLongSleep);
            p.f.program->RBridge.RTimeLimit = std::chrono::seconds(c.cancel ? 3600 : 1);
            RAnalysisDialog& dialog = p.f.program->Window<RAnalysisDialog>();
            bool panelShown = false;
            // Neither the limit nor Cancel stops R before it has recorded its process group,
            // however long its start takes.
            p.f.host.WhileWaiting([&] {
                panelShown = dialog.rRunningPanel.Visible && p.f.host.Busy();
                if (Await([&] { return fs::exists(record); }) && c.cancel) dialog.cancelRRunButton.Click();
            });

            const RRun run = p.Run({.Script = p.Script()});

            EXPECT_EQ(run.Failed, c.failure);
            EXPECT_TRUE(panelShown);
            EXPECT_FALSE(dialog.rRunningPanel.Visible);
            EXPECT_FALSE(p.f.host.Busy());
            const std::string message = english ? c.message[0] : c.message[1];
            EXPECT_EQ(p.Messages(), Lines{message});
            EXPECT_EQ(p.Report().back(), message);
            if (!fs::exists(record)) {
                ADD_FAILURE() << "expected fs::exists(record)" << "; " << "R did not start";
                continue;
            }
            const pid_t group = std::stoi(RecordedValue(Recorded(record), "pid"));
            EXPECT_TRUE(GroupEnds(group)) << "the sleeping child of R is left";
        }
    }
}

// While R runs, the busy line names the step by the run's script, the conditional group among the
// run's groups when there are several, and the time elapsed; afterwards the dialog's own text is back.
TEST(RRunner, TheBusyLineNamesTheStepTheGroupAndTheTimeElapsed) {
    struct Case {
        std::string script;
        int groups;
        std::string english;
        std::string hungarian;
    };
    const std::vector<Case> cases{
        {"EFA.r", 5, "factor model, group 2 of 5, ", "faktormodell, 2. csoport (összesen 5), "},
        {"DHCA.r", 1, "divisive clustering, ", "osztódó klaszterezés, "},
        {"mine.r", 3, "group 2 of 3, ", "2. csoport (összesen 3), "},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(c.script + (english ? " English" : " Hungarian"));
            RRunProgram p(english);
            p.f.Frame().RProgPath = kFakeR.string();
            p.f.Frame().RunGroupCount = c.groups;
            // R runs until the busy line has been seen.
            const ScopedEnv sleeping("FAKE_R_SLEEP", kLongSleep);
            RAnalysisDialog& dialog = p.f.program->Window<RAnalysisDialog>();
            const std::string running = dialog.rRunningText.Caption;
            std::string busyLine;
            p.f.host.WhileWaiting([&] {
                busyLine = dialog.rRunningText.Caption;
                dialog.cancelRRunButton.Click();
            });

            EXPECT_EQ(p.Run({.Script = p.Script(c.script), .GroupIndex = 2}).Failed, RFailure::Cancelled);

            const std::string expected = running + "  " + (english ? c.english : c.hungarian);
            EXPECT_TRUE(busyLine.starts_with(expected)) << busyLine;
            EXPECT_TRUE(IsElapsedTime(busyLine.substr(std::min(expected.size(), busyLine.size())))) << busyLine;
            EXPECT_EQ(dialog.rRunningText.Caption, running);
        }
    }
}

// Runs started together end together at the time limit or by Cancel: every run's whole process
// group stops, and the problem is told once.
TEST(RRunner, TheTimeLimitAndCancelStopEveryRunStartedTogether) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Cancel" : "time limit");
        RRunProgram p;
        // R's stand-in notes its process group in "<script>.pid" once its sleeper runs.
        const fs::path fakeR = p.f.Path("bin/R");
        MakeExecutable(fakeR, "#!/bin/sh\nsleep " + kLongSleep +
                                  " &\necho $$ > \"$6.part\"\nmv \"$6.part\" \"$6.pid\"\nwait\n");
        p.f.Frame().RProgPath = fakeR.string();
        p.f.program->RBridge.RTimeLimit = std::chrono::seconds(cancel ? 3600 : 1);
        const std::vector<std::string> scripts{"one.r", "two.r"};
        auto pidFile = [&](const std::string& script) { return p.WorkFolder() / (script + ".pid"); };
        RAnalysisDialog& dialog = p.f.program->Window<RAnalysisDialog>();
        // Nothing is stopped before both runs have started, however long that takes.
        p.f.host.WhileWaiting([&] {
            Await([&] { return fs::exists(pidFile(scripts[0])) && fs::exists(pidFile(scripts[1])); });
            if (cancel) dialog.cancelRRunButton.Click();
        });

        const std::vector<RRun> runs =
            RunRScripts(*p.f.program, {{.Script = p.Script(scripts[0])}, {.Script = p.Script(scripts[1])}});

        ASSERT_EQ(runs.size(), 2U);
        for (const RRun& run : runs) EXPECT_EQ(run.Failed, cancel ? RFailure::Cancelled : RFailure::TimedOut);
        EXPECT_EQ(p.Messages(), Lines{cancel ? "The R run was cancelled."
                                             : "R did not finish within 0.02 minutes and was stopped."});
        for (const std::string& script : scripts) {
            const pid_t group = std::stoi(test::ProgramFixture::ReadFile(pidFile(script)));
            EXPECT_TRUE(GroupEnds(group)) << "the sleeping child of R is left for " << script;
        }
    }
}

// The program may end while R runs, by exit() or by a signal that ends it; R's whole group ends
// with it, and the program ends as it would have.
TEST(RRunnerDeathTest, QuittingWhileRRunsLeavesNoR) {
    struct Case {
        const char* how;
        std::function<void()> quit;
        std::function<bool(int)> ended;
    };
    const std::vector<Case> cases{
        {"exit", [] { std::exit(3); }, testing::ExitedWithCode(3)},
        {"SIGTERM", [] { ::raise(SIGTERM); }, testing::KilledBySignal(SIGTERM)},
        {"SIGINT", [] { ::raise(SIGINT); }, testing::KilledBySignal(SIGINT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        RRunProgram p;
        p.f.Frame().RProgPath = kFakeR.string();
        const fs::path record = p.f.Path("record.txt");
        const ScopedEnv recording("FAKE_R_RECORD", record.string());
        const ScopedEnv sleeping("FAKE_R_SLEEP", kLongSleep);
        p.f.host.WhileWaiting([&] {
            if (fs::exists(record)) c.quit();
        });
        EXPECT_EXIT(p.Run({.Script = p.Script()}), c.ended, "");
        if (!fs::exists(record)) {
            ADD_FAILURE() << "expected fs::exists(record)" << "; " << "R did not start";
            continue;
        }
        const pid_t group = std::stoi(RecordedValue(Recorded(record), "pid"));
        EXPECT_TRUE(GroupEnds(group));
    }
}

// Rreport.txt collects the logs of an analysis's runs, each group's after a separator; a probe's
// log stays out of it, and a missing run report is made.
TEST(RRunner, TheLogIsAppendedToTheRunReport) {
    struct Case {
        int groupIndex;
        int runMode;
        bool reportMissing;
        Lines expected;
    };
    const std::vector<Case> cases{
        {1, 0, false, {"R run report", "> cat(1)", "1"}},
        {2, 0, false, {"R run report", "", "******************************", "Index of conditional group: 2", "> cat(1)", "1"}},
        {1, 0, true, {"> cat(1)", "1"}},
        {1, kProbeRunMode, false, {"R run report"}},
        {2, kProbeRunMode, false, {"R run report"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.groupIndex) + " " + std::to_string(c.runMode));
        RRunProgram p;
        p.f.Frame().RProgPath = kFakeR.string();
        p.f.program->RBridge.Process = std::make_shared<test::PlaybackRProcess>(
            std::vector{Recording(p, {{"test.r.Rout", {"> cat(1)", "1"}}})});
        p.f.program->RBridge.RRunMode = c.runMode;
        if (c.reportMissing) fs::remove(p.WorkFolder() / "Rreport.txt");

        const RRun run = p.Run({.Script = p.Script(), .GroupIndex = c.groupIndex});

        EXPECT_TRUE(RRunComplete(*p.f.program, run));
        EXPECT_EQ(p.RReport(), c.expected);
    }
}

// Every group's log is added to the end of the run report, which is never read back or written
// anew: its cost grows with the groups' logs, not with their square.
TEST(RRunner, TheLogsOfManyGroupsAreAppendedInOrder) {
    constexpr int kGroups = 200;
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    auto playback = std::make_shared<test::PlaybackRProcess>();
    for (int k = 1; k <= kGroups; ++k) {
        playback->Add(Recording(p, {{"test.r.Rout", {"> cat(" + std::to_string(k) + ")", std::to_string(k)}}}));
    }
    p.f.program->RBridge.Process = playback;
    const fs::path report = p.WorkFolder() / "Rreport.txt";
    struct stat before {};
    ASSERT_EQ(::stat(report.c_str(), &before), 0);

    for (int k = 1; k <= kGroups; ++k) {
        ASSERT_TRUE(RRunComplete(*p.f.program, p.Run({.Script = p.Script(), .GroupIndex = k})));
    }

    struct stat after {};
    ASSERT_EQ(::stat(report.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the run report was written anew";
    Lines expected{"R run report", "> cat(1)", "1"};
    for (int k = 2; k <= kGroups; ++k) {
        const std::string n = std::to_string(k);
        expected.insert(expected.end(), {"", std::string(30, '*'), "Index of conditional group: " + n, "> cat(" + n + ")", n});
    }
    EXPECT_EQ(p.RReport(), expected);
}

// A module's test plays its R runs in order, each with its own files and outcome: a probe, group 1,
// then a group 2 that is cancelled. A request beyond the recordings fails the test.
TEST(RRunner, RecordedRunsPlayOneRecordingPerRequestInOrder) {
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    auto playback = std::make_shared<test::PlaybackRProcess>(std::vector{
        Recording(p, {{"probe.r.Rout", {"> cat(\"probe\")", "probe"}}}),
        Recording(p, {{"test.r.Rout", {"> cat(1)", "1"}}, {"oo1.txt", {"group 1"}}}),
        Recording(p, {{"test.r.Rout", {"> cat(2)"}}}, {ui::ProcessOutcome::Cancelled, -1, {}}),
    });
    p.f.program->RBridge.Process = playback;
    RBridgeState& state = p.f.program->RBridge;

    state.RRunMode = kProbeRunMode;
    const RRun probe = p.Run({.Script = p.Script("probe.r")});
    state.RRunMode = 0;
    const RRun first = p.Run({.Script = p.Script(), .GroupIndex = 1, .Outputs = {"oo1.txt"}});
    const RRun second = p.Run({.Script = p.Script(), .GroupIndex = 2, .Outputs = {"oo2.txt"}});

    EXPECT_EQ(io::ReadTextFile(probe.Log), (Lines{"> cat(\"probe\")", "probe"}));
    EXPECT_TRUE(RRunComplete(*p.f.program, first));
    EXPECT_EQ(io::ReadTextFile(p.WorkFolder() / "oo1.txt"), Lines{"group 1"});
    EXPECT_EQ(second.Failed, RFailure::Cancelled);
    EXPECT_EQ(p.RReport(), (Lines{"R run report", "> cat(1)", "1", "", std::string(30, '*'),
                                  "Index of conditional group: 2", "> cat(2)"}));
    ASSERT_EQ(playback->Requests.size(), 3U);
    EXPECT_EQ(playback->Requests[0].Arguments[5], "probe.r");
    EXPECT_EQ(playback->RecordingsLeft(), 0U);

    EXPECT_NONFATAL_FAILURE(p.Run({.Script = p.Script(), .GroupIndex = 3}), "request 4 has no recorded run left");
}

// Where the recorded runs stand in for R, runs together play one after another in the order of the
// requests, each with its own files and outcome; their logs join the run report in that order.
TEST(RRunner, RunsTogetherPlayTheirRecordingsInTheOrderOfTheRequests) {
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    auto playback = std::make_shared<test::PlaybackRProcess>(std::vector{
        Recording(p, {{"first.r.Rout", {"> cat(1)", "1"}}, {"oo1.txt", {"group 1"}}}),
        Recording(p, {{"second.r.Rout", {"> cat(2)", "Error: 2"}}}, {ui::ProcessOutcome::Finished, 1, {}}),
    });
    p.f.program->RBridge.Process = playback;

    const std::vector<RRun> runs =
        RunRScripts(*p.f.program, {{.Script = p.Script("first.r"), .GroupIndex = 1, .Outputs = {"oo1.txt"}},
                                   {.Script = p.Script("second.r"), .GroupIndex = 2, .Outputs = {"oo2.txt"}}});

    ASSERT_EQ(runs.size(), 2U);
    EXPECT_TRUE(RRunComplete(*p.f.program, runs[0]));
    EXPECT_EQ(io::ReadTextFile(p.WorkFolder() / "oo1.txt"), Lines{"group 1"});
    EXPECT_EQ(runs[1].Failed, RFailure::None);
    EXPECT_EQ(runs[1].ExitStatus, 1);
    EXPECT_EQ(io::ReadTextFile(runs[1].Log), (Lines{"> cat(2)", "Error: 2"}));
    EXPECT_EQ(p.RReport(), (Lines{"R run report", "> cat(1)", "1", "", std::string(30, '*'),
                                  "Index of conditional group: 2", "> cat(2)", "Error: 2"}));
    ASSERT_EQ(playback->Requests.size(), 2U);
    EXPECT_EQ(playback->Requests[0].Arguments[5], "first.r");
    EXPECT_EQ(playback->Requests[1].Arguments[5], "second.r");
    EXPECT_TRUE(p.Messages().empty());
}

// In an HTML report R's lines are text, never markup.
TEST(RRunner, RsLinesAreEscapedInAnHtmlReport) {
    RRunProgram p(true, run::ReportFormat::Html);
    p.f.Frame().RProgPath = kFakeR.string();
    p.f.program->RBridge.Process = std::make_shared<test::PlaybackRProcess>(std::vector{Recording(
        p, {{"test.r.Rout", {"> f()", "Error in f(\"<b>x</b>\") : boom & more"}}}, {ui::ProcessOutcome::Finished, 1, {}})});

    const RRun run = p.Run({.Script = p.Script()});

    EXPECT_FALSE(RRunComplete(*p.f.program, run));
    ASSERT_TRUE(run::CloseOutput(*p.f.program));
    const std::string html = test::ProgramFixture::ReadFile(p.f.Frame().ReportPath);
    EXPECT_NE(html.find("Error in f(&quot;&lt;b&gt;x&lt;/b&gt;&quot;) : boom &amp; more"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>x"), std::string::npos);
}

TEST(RRunner, GroupOutputsAreCollectedIntoOneFile) {
    RRunProgram p;
    test::ProgramFixture::WriteFile(p.WorkFolder() / "oo1.txt", "first\r\n");
    test::ProgramFixture::WriteFile(p.WorkFolder() / "oo3.txt", "third\r\n");

    CollectGroupROutputs(*p.f.program, 3);

    EXPECT_EQ(io::ReadTextFile(p.WorkFolder() / "oo.txt"),
              (Lines{"Conditional group number: 1", "first", "", "Conditional group number: 2", "Unsuccessful run", "",
                     "Conditional group number: 3", "third", ""}));
    for (const char* group : {"oo1.txt", "oo2.txt", "oo3.txt"}) EXPECT_FALSE(fs::exists(p.WorkFolder() / group));
}

// The work folder is made private to the user, and one that others could change is refused.
TEST(RWorkFolder, IsMadePrivateAndRefusedWhenOthersCouldChangeIt) {
    test::TempDir dir;
    const PrivateFolder made = OpenPrivateFolder(dir / "new");
    ASSERT_TRUE(made.Ok());
    EXPECT_EQ(fs::status(dir / "new").permissions() & fs::perms::all, fs::perms::owner_all);

    fs::create_directories(dir / "real");
    fs::create_symlink(dir / "real", dir / "link");
    fs::create_directories(dir / "open");
    fs::permissions(dir / "open", fs::perms::all);
    test::ProgramFixture::WriteFile(dir / "file", "");
    for (const char* refused : {"link", "open", "file"}) {
        SCOPED_TRACE(refused);
        const PrivateFolder folder = OpenPrivateFolder(dir / refused);
        EXPECT_FALSE(folder.Ok());
        EXPECT_NE(folder.EnglishProblem.find((dir / refused).string()), std::string::npos);
        EXPECT_NE(folder.HungarianProblem.find((dir / refused).string()), std::string::npos);
    }
}

TEST(RWorkFolder, ARefusedFolderStartsNoR) {
    RRunProgram p;
    p.f.Frame().RProgPath = kFakeR.string();
    const fs::path record = p.f.Path("record.txt");
    const ScopedEnv recording("FAKE_R_RECORD", record.string());
    fs::permissions(p.WorkFolder(), fs::perms::all);

    const RRun run = p.Run({.Script = p.Script()});

    EXPECT_EQ(run.Failed, RFailure::WorkFolderRefused);
    EXPECT_FALSE(fs::exists(record));
    ASSERT_EQ(p.Messages().size(), 1U);
    EXPECT_TRUE(p.Messages()[0].starts_with("Other users may write into the R work folder"));
    EXPECT_EQ(p.Report().back(), p.Messages()[0]);
}

// The busy line of the R dialog while the program waits for another copy's R analysis.
constexpr std::string_view kWaitingForOtherCopy = "waiting for another copy of the program to end its R analysis";

// Runs `body` in a process of its own; its process id. The process ends with what body gives.
pid_t InAProcessOfItsOwn(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int code = 99;
    try {
        code = body();
    } catch (...) {
    }
    ::_exit(code);
}

int ExitCode(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An R work folder that copies of the program share, each in a process of its own, with a stand-in
// for R (the shell script given) and a folder where the copies and their R runs meet.
struct SharedRWorkFolder {
    explicit SharedRWorkFolder(const std::string& fakeRScript) {
        EXPECT_TRUE(OpenPrivateFolder(WorkFolder).Ok());
        fs::create_directories(Sync);
        MakeExecutable(FakeR, "#!/bin/sh\n" + fakeRScript);
    }
    // Makes the program one of the copies, its R runs finding the meeting folder in $SYNC; its report
    // closed, to be opened as an analysis's.
    void Share(RRunProgram& p) const {
        EXPECT_TRUE(run::CloseOutput(*p.f.program));
        p.f.Frame().RWorkFolder = WorkFolder;
        p.f.Frame().RProgPath = FakeR.string();
        p.f.program->RBridge.RTimeLimit = std::chrono::seconds(120);
        ::setenv("SYNC", Sync.c_str(), 1);
    }

    test::TempDir Dir;
    fs::path WorkFolder = Dir / "aktualis";
    fs::path Sync = Dir / "sync";
    fs::path FakeR = Dir / "bin" / "R";
};

// Two copies of the program over one program folder, each running R at the same time: each reads
// only its own results. The stand-in for R writes its copy's name as the result, then waits until
// the other copy's R has written its result too, or until the other copy waits for the folder; so
// without a lock both results are written before either copy reads one. A lock file left by a
// process that is gone stops neither copy.
TEST(RWorkFolder, TwoCopiesOfTheProgramEachReadOnlyTheirOwnResults) {
    const SharedRWorkFolder shared("echo \"$COPY\" > oo1.txt\n"
                                   "touch \"$SYNC/$COPY.wrote\"\n"
                                   "until [ -e \"$SYNC/$OTHER.wrote\" ] || [ -e \"$SYNC/$OTHER.waits\" ]; do sleep 0.01; done\n"
                                   "echo \"> q()\" > \"$7\"\n");
    const fs::path& workFolder = shared.WorkFolder;
    const pid_t gone = InAProcessOfItsOwn([] { return 0; });
    ASSERT_EQ(ExitCode(gone), 0);
    test::ProgramFixture::WriteFile(workFolder / kRWorkFolderLockFile, std::to_string(gone) + "\n");

    // 0: read its own result; 1: the other's; 2: R did not run.
    auto copy = [&](const std::string& name, const std::string& other) {
        return InAProcessOfItsOwn([&] {
            ::setenv("COPY", name.c_str(), 1);
            ::setenv("OTHER", other.c_str(), 1);
            RRunProgram p;
            shared.Share(p);
            RAnalysisDialog& dialog = p.f.program->Window<RAnalysisDialog>();
            p.f.host.WhileWaiting([&] {
                if (dialog.rRunningText.Caption.find(kWaitingForOtherCopy) != std::string::npos) {
                    test::ProgramFixture::WriteFile(shared.Sync / (name + ".waits"), "");
                }
            });
            if (!test::OpenRReport(*p.f.program, "R runner test")) return 2;
            const RRun run = p.Run({.Script = workFolder / "test.r", .Outputs = {"oo1.txt"}});
            if (!RRunComplete(*p.f.program, run)) return 2;
            const Lines result = io::ReadTextFile(workFolder / "oo1.txt").value_or(Lines{});
            return result == Lines{name} ? 0 : 1;
        });
    };
    const pid_t first = copy("first", "second");
    const pid_t second = copy("second", "first");

    EXPECT_EQ(ExitCode(first), 0);
    EXPECT_EQ(ExitCode(second), 0);
}

// A copy of the program killed while its R runs (by the system's out-of-memory killer, a crash, a
// forced quit) leaves that R running in the R work folder, and the folder's lock file to the next
// copy. The next copy that takes the folder ends that R with everything it started before it runs
// R there itself, so nothing of it writes over the next copy's results. Here the killed copy's R
// would write its result from a process it started, once the next copy's R has written its own
// (or after 30 s).
TEST(RWorkFolder, TheROfAKilledCopyIsEndedBeforeTheNextCopyRunsRThere) {
    const SharedRWorkFolder shared("if [ \"$COPY\" = killed ]; then\n"
                                   "  (i=0\n"
                                   "   until [ -e \"$SYNC/next.wrote\" ] || [ $i -ge 3000 ]; do sleep 0.01; i=$((i+1)); done\n"
                                   "   echo killed > oo1.txt\n"
                                   "   touch \"$SYNC/killed.wrote\") &\n"
                                   "else\n"
                                   "  echo \"$COPY\" > oo1.txt\n"
                                   "  touch \"$SYNC/$COPY.wrote\"\n"
                                   "fi\n"
                                   "echo $$ > \"$SYNC/$COPY.part\"\nmv \"$SYNC/$COPY.part\" \"$SYNC/$COPY.pid\"\n"
                                   "wait\n"
                                   "echo \"> q()\" > \"$7\"\n");
    const fs::path& workFolder = shared.WorkFolder;
    const fs::path& sync = shared.Sync;
    const pid_t killed = InAProcessOfItsOwn([&] {
        ::setenv("COPY", "killed", 1);
        RRunProgram p;
        shared.Share(p);
        p.f.host.WhileWaiting([&] { test::ProgramFixture::WriteFile(sync / "killed.waits", ""); });
        if (!test::OpenRReport(*p.f.program, "R runner test")) return 2;
        p.Run({.Script = workFolder / "test.r", .Outputs = {"oo1.txt"}});
        return 0;
    });
    // Killed once its R runs and it waits for it, however long their start takes.
    const bool rRuns = Await([&] { return fs::exists(sync / "killed.pid") && fs::exists(sync / "killed.waits"); });
    ::kill(killed, SIGKILL);
    EXPECT_EQ(ExitCode(killed), 128 + SIGKILL);
    ASSERT_TRUE(rRuns) << "the killed copy's R did not start";
    const pid_t killedR = std::stoi(test::ProgramFixture::ReadFile(sync / "killed.pid"));

    const ScopedEnv next("COPY", "next");
    const ScopedEnv meeting("SYNC", sync.string());
    RRunProgram p;
    shared.Share(p);
    ASSERT_TRUE(test::OpenRReport(*p.f.program, "R runner test"));
    const RRun run = p.Run({.Script = workFolder / "test.r", .Outputs = {"oo1.txt"}});

    EXPECT_TRUE(RRunComplete(*p.f.program, run));
    EXPECT_EQ(ui::LiveProcessesInGroup(killedR), 0) << "the killed copy's R runs on";
    // Should it run on, it writes its result at once.
    EXPECT_TRUE(GroupEnds(killedR));
    EXPECT_EQ(io::ReadTextFile(workFolder / "oo1.txt"), Lines{"next"});
    EXPECT_FALSE(fs::exists(sync / "killed.wrote"));
    EXPECT_TRUE(p.Messages().empty());
    EXPECT_EQ(test::ProgramFixture::ReadFile(workFolder / kRWorkFolderLockFile), std::to_string(::getpid()) + "\n")
        << "once its run has ended, the lock file names no R of the next copy's";
}

// While another copy of the program owns the R work folder, an R analysis waits with the R dialog's
// busy line and Cancel: it goes on once the other copy has ended its run; Cancel says that another
// copy of the program is running an R analysis and ends the analysis as its report opens: nothing
// of it reaches R or the report.
TEST(RWorkFolder, AnAnalysisWaitsWhileAnotherCopyOwnsTheFolder) {
    for (const bool cancel : {false, true}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(cancel ? "Cancel" : "waits") + (english ? " English" : " Hungarian"));
            RRunProgram p(english);
            ASSERT_TRUE(run::CloseOutput(*p.f.program));
            ReleaseRWorkFolder(*p.f.program);
            p.f.Frame().RProgPath = kFakeR.string();
            const fs::path record = p.f.Path("record.txt");
            const ScopedEnv recording("FAKE_R_RECORD", record.string());
            const fs::path folder = fs::canonical(p.WorkFolder());
            RWorkFolderLockAttempt other = TryLockRWorkFolder(folder);
            ASSERT_TRUE(other.Lock);
            RAnalysisDialog& dialog = p.f.program->Window<RAnalysisDialog>();
            const std::string running = dialog.rRunningText.Caption;
            std::string busyLine;
            p.f.host.WhileWaiting([&] {
                if (!other.Lock) return;
                busyLine = dialog.rRunningText.Caption;
                if (cancel) {
                    dialog.cancelRRunButton.Click();
                } else {
                    other.Lock.reset();
                }
            });

            fs::remove(p.WorkFolder() / "Rreport.txt");
            const Lines earlierReport = p.Report();
            const bool opened = test::OpenRReport(*p.f.program, "R runner test");

            const std::string waiting = running + "  " +
                                        (english ? std::string(kWaitingForOtherCopy)
                                                 : "várakozás, amíg a program egy másik példánya befejezi az R-elemzését") +
                                        ", ";
            EXPECT_TRUE(busyLine.starts_with(waiting)) << busyLine;
            EXPECT_TRUE(IsElapsedTime(busyLine.substr(std::min(waiting.size(), busyLine.size())))) << busyLine;
            EXPECT_FALSE(dialog.rRunningPanel.Visible);
            EXPECT_EQ(dialog.rRunningText.Caption, running);
            if (!cancel) {
                ASSERT_TRUE(opened);
                EXPECT_EQ(p.Run({.Script = p.Script()}).Failed, RFailure::None);
                EXPECT_TRUE(fs::exists(record));
                EXPECT_TRUE(p.Messages().empty());
                EXPECT_FALSE(TryLockRWorkFolder(folder).Lock) << "the folder is the program's until the run ends";
                continue;
            }
            EXPECT_FALSE(opened);
            EXPECT_FALSE(p.f.Frame().OutText.IsOpen());
            EXPECT_FALSE(fs::exists(record));
            const std::string pid = std::to_string(::getpid());
            const std::string told =
                english ? "Another copy of the program (" + pid + ") is running an R analysis in the R work folder " +
                              folder.string() + ".\nRun this analysis when that one has ended."
                        : "A program egy másik példánya (" + pid + ") R-elemzést futtat az R munkamappájában: " +
                              folder.string() + ".\nEzt az elemzést annak befejezése után futtassa.";
            EXPECT_EQ(p.Messages(), Lines{told});
            EXPECT_EQ(p.Report(), earlierReport) << "the last report stays";
            EXPECT_FALSE(fs::exists(p.WorkFolder() / "Rreport.txt")) << "the other copy's run report is left alone";
        }
    }
}

// A program folder whose path no R script can name, for the program's own R code (bytes that are not
// UTF-8, a control character), stops an R analysis as its report opens: a box says why, in both
// languages, no R starts and the last report stays.
TEST(RWorkFolder, AProgramFolderNoScriptCanNameIsToldAsTheReportOpens) {
    for (const char* folder : {"prog\xFF" "dir", "prog\x01" "dir"}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(english ? "English" : "Hungarian");
            RRunProgram p(english);
            ASSERT_TRUE(run::CloseOutput(*p.f.program));
            p.f.Frame().RProgPath = kFakeR.string();
            p.f.Frame().ProgDir = p.f.Path(folder);
            const fs::path record = p.f.Path("record.txt");
            const ScopedEnv recording("FAKE_R_RECORD", record.string());
            p.f.host.ClearMessages();
            const Lines earlierReport = p.Report();

            EXPECT_FALSE(test::OpenRReport(*p.f.program, "R runner test"));

            EXPECT_FALSE(fs::exists(record));
            ASSERT_EQ(p.Messages().size(), 1U);
            const std::string told = p.Messages()[0];
            EXPECT_TRUE(told.starts_with(english ? "The path of the program's folder cannot be written into an R script "
                                                   "(it is not UTF-8 text or holds a control character), so R analyses "
                                                   "do not run: "
                                                 : "A program mappájának elérési útvonala nem írható R-szkriptbe (nem "
                                                   "UTF-8 szöveg, vagy vezérlőkaraktert tartalmaz), ezért R-elemzés nem "
                                                   "futtatható: "))
                << told;
            EXPECT_TRUE(told.ends_with("dir/R")) << told;
            EXPECT_EQ(p.Report(), earlierReport);
        }
    }
}

// The work folder is checked as an R analysis's report opens, before Rreport.txt is written: a
// folder replaced by a symbolic link after start-up, or one others may write into, gets nothing.
// A box says why and the analysis ends there, with no R run and the last report kept; the next
// analysis checks the folder afresh.
TEST(RWorkFolder, IsCheckedBeforeTheRunReportIsWritten) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& work, const fs::path& elsewhere)> spoil;
        std::string english;
        std::string hungarian;
    };
    const std::vector<Case> cases{
        {"link",
         [](const fs::path& work, const fs::path& elsewhere) {
             fs::remove_all(work);
             fs::create_directories(elsewhere);
             fs::create_symlink(elsewhere, work);
         },
         "The R work folder is a symbolic link, so R analyses do not run: ",
         "Az R munkamappája szimbolikus link, ezért R-elemzés nem futtatható: "},
        {"open", [](const fs::path& work, const fs::path&) { fs::permissions(work, fs::perms::all); },
         "Other users may write into the R work folder, so R analyses do not run: ",
         "Az R munkamappájába más felhasználók is írhatnak, ezért R-elemzés nem futtatható: "},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Hungarian"));
            RRunProgram p(english);
            EXPECT_TRUE(run::CloseOutput(*p.f.program));
            p.f.Frame().RProgPath = kFakeR.string();
            const fs::path record = p.f.Path("record.txt");
            const ScopedEnv recording("FAKE_R_RECORD", record.string());
            const fs::path runReport = p.WorkFolder() / "Rreport.txt";
            fs::remove(runReport);
            c.spoil(p.WorkFolder(), p.f.Path("elsewhere"));
            p.f.host.ClearMessages();
            const Lines earlierReport = p.Report();

            EXPECT_FALSE(test::OpenRReport(*p.f.program, "R runner test"));

            EXPECT_FALSE(fs::exists(record));
            EXPECT_FALSE(fs::exists(runReport));
            const std::string problem = (english ? c.english : c.hungarian) + p.WorkFolder().string();
            EXPECT_EQ(p.Messages(), Lines{problem});
            EXPECT_EQ(p.Report(), earlierReport);

            fs::remove_all(p.WorkFolder());
            if (!test::OpenRReport(*p.f.program, "R runner test")) {
                ADD_FAILURE() << "expected test::OpenRReport(*p.f.program, \"R runner test\")";
                continue;
            }
            EXPECT_EQ(p.Run({.Script = p.Script()}).Failed, RFailure::None);
            EXPECT_TRUE(fs::exists(record));
            EXPECT_TRUE(fs::exists(runReport));
        }
    }
}

// A work folder that cannot be made or locked, and a file of an earlier run that cannot be deleted,
// are told with the cause in the user's language, then the system's own words.
TEST(RWorkFolder, ItsProblemsGiveTheSystemsCauseInTheUsersLanguage) {
    struct Case {
        const char* what;
        std::function<fs::path(RRunProgram&)> spoil;  // before the report opens; the file told
        Lines outputs;
        bool endsAsTheReportOpens;  // else at the R run
        std::string english;
        std::string hungarian;
    };
    const std::vector<Case> cases{
        {"work folder under a file",
         [](RRunProgram& p) {
             test::ProgramFixture::WriteFile(p.f.Path("plain-file"), "");
             p.f.Frame().RWorkFolder = p.f.Path("plain-file") / "aktualis";
             return p.f.Frame().RWorkFolder;
         },
         {},
         true,
         "The R work folder cannot be made: {}\nThe cause: a part of its path is not a folder. System message: Not a "
         "directory",
         "Az R munkamappája nem hozható létre: {}\nAz oka: az elérési útjának egy része nem mappa. A rendszer "
         "üzenete: Not a directory"},
        {"lock file a symbolic link",
         [](RRunProgram& p) {
             const fs::path lock = fs::canonical(p.WorkFolder()) / "Rrun.lock";
             fs::remove(lock);
             fs::create_symlink(p.f.Path("elsewhere"), lock);
             return lock;
         },
         {},
         true,
         "The R work folder cannot be locked for the run, so R analyses do not run: {}\nThe cause: it is a symbolic "
         "link, or its path holds too many of them. System message: Too many levels of symbolic links",
         "Az R munkamappáját nem lehet lefoglalni a futáshoz, ezért R-elemzés nem futtatható: {}\nAz oka: az "
         "szimbolikus link, vagy az elérési útjában túl sok szimbolikus link van. A rendszer üzenete: Too many levels "
         "of symbolic links"},
        {"lock file a file with a further name",
         [](RRunProgram& p) {
             const fs::path lock = fs::canonical(p.WorkFolder()) / "Rrun.lock";
             fs::remove(lock);
             test::ProgramFixture::WriteFile(p.f.Path("work.txt"), "months of work");
             fs::create_hard_link(p.f.Path("work.txt"), lock);
             return lock;
         },
         {},
         true,
         "The R work folder cannot be locked for the run, so R analyses do not run: {}\nThe cause: it is a file that "
         "has further names (hard links).",
         "Az R munkamappáját nem lehet lefoglalni a futáshoz, ezért R-elemzés nem futtatható: {}\nAz oka: az egy "
         "olyan fájl, amelynek további nevei (hard linkjei) is vannak."},
        {"earlier output a folder holding files",
         [](RRunProgram& p) {
             test::ProgramFixture::WriteFile(p.WorkFolder() / "oo1.txt" / "kept", "");
             return fs::canonical(p.WorkFolder()) / "oo1.txt";
         },
         {"oo1.txt"},
         false,
         "A file of an earlier run cannot be deleted: {}\nThe cause: it is a folder that holds files. System "
         "message: Directory not empty",
         "Egy korábbi futás fájlja nem törölhető: {}\nAz oka: az egy mappa, amelyben fájlok vannak. A rendszer "
         "üzenete: Directory not empty"},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Hungarian"));
            RRunProgram p(english);
            EXPECT_TRUE(run::CloseOutput(*p.f.program));
            p.f.Frame().RProgPath = kFakeR.string();
            const fs::path record = p.f.Path("record.txt");
            const ScopedEnv recording("FAKE_R_RECORD", record.string());
            const fs::path told = c.spoil(p);
            p.f.host.ClearMessages();

            const bool opened = test::OpenRReport(*p.f.program, "R runner test");
            EXPECT_EQ(opened, !c.endsAsTheReportOpens);
            if (opened) {
                EXPECT_NE(p.Run({.Script = p.Script(), .Outputs = c.outputs}).Failed, RFailure::None);
            }

            EXPECT_FALSE(fs::exists(record)) << "R did not start";
            std::string expected = english ? c.english : c.hungarian;
            expected.replace(expected.find("{}"), 2, told.string());
            if (p.Messages().size() != 1U) {
                ADD_FAILURE() << "expected p.Messages().size() == 1U, got "
                              << ::testing::PrintToString(p.Messages().size());
                continue;
            }
            EXPECT_TRUE(p.Messages()[0].ends_with(expected)) << p.Messages()[0];
        }
    }
}

// The lock file of the R work folder removed while a run holds it (by hand, or by a cleaning tool)
// lets another copy of the program take the folder. The copy whose lock file went starts no more R
// there and writes and deletes nothing there; it says why, once, in a box and in the report.
TEST(RWorkFolder, ACopyWhoseLockFileWentStartsNoRAndChangesNothingThere) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        RRunProgram p(english);
        p.f.Frame().RProgPath = kFakeR.string();
        const fs::path record = p.f.Path("record.txt");
        const ScopedEnv recording("FAKE_R_RECORD", record.string());
        const fs::path folder = fs::canonical(p.WorkFolder());
        const fs::path lockFile = folder / kRWorkFolderLockFile;
        fs::remove(lockFile);
        const RWorkFolderLockAttempt other = TryLockRWorkFolder(folder);
        ASSERT_TRUE(other.Lock);
        const Lines othersFiles{"oo1.txt", "test.r.Rout", "Rreport.txt"};
        for (const std::string& name : othersFiles) test::ProgramFixture::WriteFile(folder / name, "the other copy's");
        p.f.host.ClearMessages();

        const RRun run = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt"}});
        CollectGroupROutputs(*p.f.program, 1);
        const RRun again = p.Run({.Script = p.Script(), .Outputs = {"oo1.txt"}});

        EXPECT_NE(run.Failed, RFailure::None);
        EXPECT_NE(again.Failed, RFailure::None);
        EXPECT_FALSE(fs::exists(record)) << "R did not start";
        for (const std::string& name : othersFiles) {
            EXPECT_EQ(test::ProgramFixture::ReadFile(folder / name), "the other copy's") << name;
        }
        EXPECT_FALSE(fs::exists(folder / "oo.txt"));
        EXPECT_TRUE(other.Lock->StillNamed()) << "the other copy's lock file stays";
        const std::string told =
            english ? "The lock file of the R work folder, " + lockFile.string() +
                          ", was removed while this copy of the program used the folder, so another copy may have "
                          "used it meanwhile. Nothing more of this run is read, written or deleted there: run it again."
                    : "Az R munkamappájának zárolófájlját (" + lockFile.string() +
                          ") törölték, miközben a program ezen példánya használta a mappát, így közben a program egy "
                          "másik példánya is használhatta. A futásból a program ott már semmit sem olvas be, ír vagy "
                          "töröl: futtassa újra.";
        EXPECT_EQ(p.Messages(), Lines{told});
        EXPECT_EQ(p.Report(), (Lines{"", told}));
    }
}

// The lock file of the R work folder removed while a copy's R runs lets another copy of the
// program run R there too. The first copy ends its R as soon as it finds the lock file gone: it
// reads none of what lies there, changes nothing there and says why; the other copy reads its own
// results. Here the first copy's R removes the lock file, then runs until its copy ends it, so that
// the copy finds the lock file gone while R runs however quickly the other copy's run goes by.
TEST(RWorkFolder, ACopyWhoseLockFileWentWhileRRanReadsNothingThere) {
    const SharedRWorkFolder shared("echo \"$COPY\" > oo1.txt\n"
                                   "if [ \"$COPY\" = first ]; then\n"
                                   "  rm Rrun.lock\n"
                                   "  while :; do sleep 0.01; done\n"
                                   "fi\n"
                                   "echo \"> q()\" > \"$7\"\n");
    const fs::path& workFolder = shared.WorkFolder;

    // 0: read its own result; 1: the other's; 2: R did not run to its end; 3: said that the lock
    // file went.
    auto copy = [&](const std::string& name) {
        return InAProcessOfItsOwn([&] {
            ::setenv("COPY", name.c_str(), 1);
            // The first copy's R has written its result and removed the lock file.
            const auto firstsLockWent = [&] {
                return io::ReadTextFile(workFolder / "oo1.txt") == Lines{"first"} &&
                       !fs::exists(workFolder / kRWorkFolderLockFile);
            };
            if (name == "second" && !Await(firstsLockWent)) return 2;
            RRunProgram p;
            shared.Share(p);
            if (!test::OpenRReport(*p.f.program, "R runner test")) return 2;
            const RRun run = p.Run({.Script = workFolder / "test.r", .Outputs = {"oo1.txt"}});
            const Lines result = io::ReadTextFile(workFolder / "oo1.txt").value_or(Lines{});
            if (p.f.host.MessageShown("The R run was ended because the lock file of the R work folder")) return 3;
            if (!RRunComplete(*p.f.program, run)) return 2;
            return result == Lines{name} ? 0 : 1;
        });
    };
    const pid_t first = copy("first");
    const pid_t second = copy("second");

    EXPECT_EQ(ExitCode(first), 3);
    EXPECT_EQ(ExitCode(second), 0);
    EXPECT_EQ(io::ReadTextFile(workFolder / "oo1.txt"), Lines{"second"}) << "the first copy changed nothing there";
}

// The lock file of the R work folder removed while R runs (by hand, or by a cleaning tool) lets
// another copy of the program use the folder: R is ended at once with everything it started, a
// single run or runs started together, and it is told once, naming the lock file, in a box and in
// the report. The stand-in for R writes on into the folder until it is ended; the time limit,
// which ends it should the lock file's going be missed, is the tests' bound on any wait, however
// busy the machine.
TEST(RWorkFolder, RWhoseLockFileWentIsEndedWithEverythingItStarted) {
    for (const std::vector<std::string>& scripts : {std::vector<std::string>{"one.r"}, {"one.r", "two.r"}}) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::to_string(scripts.size()) + (english ? " English" : " Hungarian"));
            RRunProgram p(english);
            const fs::path fakeR = p.f.Path("bin/R");
            MakeExecutable(fakeR, "#!/bin/sh\n" + test::kRWritingOn);
            p.f.Frame().RProgPath = fakeR.string();
            p.f.program->RBridge.RTimeLimit = test::kWaitBound;
            const test::RWritingOnWhileItsLockGoes runs{fs::canonical(p.WorkFolder()), scripts};
            p.f.host.WhileWaiting([&] { runs.RemoveTheLockOnceEveryRunWrites(); });
            std::vector<RRunRequest> requests;
            for (const std::string& script : scripts) requests.push_back({.Script = p.Script(script)});

            for (const RRun& run : RunRScripts(*p.f.program, requests)) {
                EXPECT_EQ(run.Failed, RFailure::WorkFolderRefused);
            }

            EXPECT_EQ(p.Messages(), Lines{runs.Told(english)});
            runs.ExpectEveryRunEnds();
            EXPECT_FALSE(HoldsRWorkFolder(*p.f.program));
            EXPECT_EQ(p.Report(), (Lines{"", runs.Told(english)}));
        }
    }
}

}  // namespace
}  // namespace tesmora::rbridge
