#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "support/TestSupport.hpp"
#include "ui/Controls.hpp"
#include "ui/HeadlessHost.hpp"

namespace tesmora::ui {
namespace {

// A window whose handler asks before it acts, as the closing question does.
class AskingForm : public Form {
public:
    explicit AskingForm(Host& host) : Form("TAskingForm"), host_(host) {
        BitBtn1.OnClick = [this] { BitBtn1Click(); };
    }
    BitBtn BitBtn1{*this, "BitBtn1"};
    bool saved = false;
    void BitBtn1Click() {
        if (host_.AskYesNo("Save the data? / Menti az adatokat?", YesRisk::Safe) == Answer::Yes) saved = true;
        host_.ShowMessage(saved ? "Saved." : "Not saved.");
    }

private:
    Host& host_;
};

TEST(HeadlessHost, ScriptedAnswerReachesTheHandler) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        HeadlessHost host;
        AskingForm form(host);
        host.ExpectYesNo("Save the data?", answer);
        form.BitBtn1.Click();
        EXPECT_EQ(form.saved, answer == Answer::Yes);
        EXPECT_TRUE(host.AllQuestionsAsked());
        EXPECT_TRUE(host.MessageShown(answer == Answer::Yes ? "Saved." : "Not saved."));
    }
}

TEST(HeadlessHost, UnexpectedQuestionFailsLoudly) {
    HeadlessHost host;
    AskingForm form(host);
    EXPECT_THROW(form.BitBtn1.Click(), UnexpectedQuestion);
    host.ExpectQuestion(QuestionKind::Input, "Go to case", "12");
    EXPECT_THROW(form.BitBtn1.Click(), UnexpectedQuestion);  // a different question than scripted
}

TEST(HeadlessHost, ARiskyQuestionMustHaveNoAsItsDefaultAnswer) {
    {
        HeadlessHost host;
        host.ExpectRiskyYesNo("Overwrite", Answer::Yes);
        EXPECT_EQ(host.AskYesNo("Overwrite the file?", YesRisk::LosesWork), Answer::Yes);
    }
    {
        HeadlessHost host;
        host.ExpectRiskyYesNo("Overwrite", Answer::Yes);
        EXPECT_THROW(host.AskYesNo("Overwrite the file?", YesRisk::Safe), UnexpectedQuestion);
    }
    {
        HeadlessHost host;
        host.ExpectYesNo("Open", Answer::No);  // a question whose default the test leaves open
        EXPECT_EQ(host.AskYesNo("Open the file?", YesRisk::Safe), Answer::No);
    }
}

TEST(HeadlessHost, DialogsAnswerFromTheScriptAndCanBeCancelled) {
    HeadlessHost host;
    host.ExpectQuestion(QuestionKind::Input, "case", "12");
    host.ExpectQuestion(QuestionKind::OpenFile, "Open", kCancelled);
    EXPECT_EQ(host.InputBox("Go to", "Number of the case", ""), "12");
    EXPECT_EQ(host.OpenFileDialog({.Title = "Open data file"}), std::nullopt);
}

TEST(HeadlessHost, ModalWindowRunsItsScriptedBehaviour) {
    HeadlessHost host;
    AskingForm form(host);
    host.OnShowModal("TAskingForm", [](Form& shown) {
        static_cast<AskingForm&>(shown).saved = true;
        return ModalResult::Ok;
    });
    EXPECT_EQ(host.ShowModal(form), ModalResult::Ok);
    EXPECT_TRUE(form.saved);
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"TAskingForm"});
}

TEST(HostProcess, RunsWithoutAShellAndReportsTheOutcome) {
    HeadlessHost host;
    test::TempDir dir;
    // Shell metacharacters in an argument reach the program untouched.
    const std::string odd = "a b;$(false)'\"";
    ProcessResult ok = host.RunProcess({.Program = "sh",
                                        .Arguments = {"-c", "printf %s \"$1\" > out.txt; exit 3", "sh", odd},
                                        .WorkingDir = dir.Path(),
                                        .Step = std::chrono::milliseconds(5)});
    EXPECT_EQ(ok.Outcome, ProcessOutcome::Finished);
    EXPECT_EQ(ok.ExitCode, 3);
    std::ifstream out(dir / "out.txt");
    std::string written((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, odd);

    // The sleep lasts far beyond the time-out, however busy the machine; the time-out ends it.
    ProcessResult slow = host.RunProcess({.Program = "sleep",
                                          .Arguments = {"600"},
                                          .Timeout = std::chrono::milliseconds(50),
                                          .Step = std::chrono::milliseconds(5)});
    EXPECT_EQ(slow.Outcome, ProcessOutcome::TimedOut);

    // The program's end ends the wait at once, not at the end of the step it falls in.
    const std::chrono::minutes step(10);
    const auto started = std::chrono::steady_clock::now();
    ProcessResult quick = host.RunProcess({.Program = "true", .Step = step});
    EXPECT_EQ(quick.Outcome, ProcessOutcome::Finished);
    EXPECT_LT(std::chrono::steady_clock::now() - started, step / 2);

    ProcessResult missing = host.RunProcess({.Program = dir / "no-such-program"});
    EXPECT_EQ(missing.Outcome, ProcessOutcome::FailedToStart);
    EXPECT_FALSE(missing.Error.empty());
}

// Each program writes its file and then waits for the other's, so only programs that run at the
// same time both finish; the time-out lies far beyond any run, however busy the machine. A
// program that cannot start leaves the others running, and each result stands at its request.
TEST(HostProcess, RunsProgramsTogetherAndWaitsForAll) {
    HeadlessHost host;
    test::TempDir dir;
    auto waitingFor = [&](const std::string& mine, const std::string& other, const std::string& status) {
        return ProcessRequest{
            .Program = "sh",
            .Arguments = {"-c", ": > " + mine + "; while [ ! -e " + other + " ]; do sleep 0.01; done; exit " + status},
            .WorkingDir = dir.Path(),
            .Timeout = std::chrono::minutes(10),
            .Step = std::chrono::milliseconds(5)};
    };
    const std::vector<ProcessRequest> requests{waitingFor("a", "b", "4"), {.Program = dir / "no-such-program"},
                                               waitingFor("b", "a", "5")};

    const std::vector<ProcessResult> results = host.RunTogether(requests);

    ASSERT_EQ(results.size(), 3U);
    EXPECT_EQ(results[0].Outcome, ProcessOutcome::Finished);
    EXPECT_EQ(results[0].ExitCode, 4);
    EXPECT_EQ(results[1].Outcome, ProcessOutcome::FailedToStart);
    EXPECT_FALSE(results[1].Error.empty());
    EXPECT_EQ(results[2].Outcome, ProcessOutcome::Finished);
    EXPECT_EQ(results[2].ExitCode, 5);
}

// Each program that starts is told to its request's OnStart before the wait, with the number of its
// process group, which it leads; a program that does not start is not.
TEST(HostProcess, TellsTheGroupOfEachProgramThatStarts) {
    HeadlessHost host;
    test::TempDir dir;
    std::vector<std::pair<std::string, pid_t>> started;  // the request, and the group told
    bool ledTheirGroups = true;
    auto telling = [&](const std::string& name, const std::filesystem::path& program) {
        ProcessRequest request{.Program = program, .Step = std::chrono::milliseconds(5)};
        request.OnStart = [&, name](pid_t group) {
            started.emplace_back(name, group);
            // Not reaped before the wait, the program is there, ended or not.
            ledTheirGroups = ledTheirGroups && ::getpgid(group) == group;
        };
        return request;
    };
    const std::vector<ProcessRequest> requests{telling("first", "true"), telling("missing", dir / "no-such-program"),
                                               telling("third", "true")};

    const std::vector<ProcessResult> results = host.RunTogether(requests);

    ASSERT_EQ(started.size(), 2U);
    EXPECT_EQ(started[0].first, "first");
    EXPECT_EQ(started[1].first, "third");
    EXPECT_GT(started[0].second, 0);
    EXPECT_NE(started[0].second, started[1].second);
    EXPECT_TRUE(ledTheirGroups);
    EXPECT_EQ(results[0].Outcome, ProcessOutcome::Finished);
    EXPECT_EQ(results[2].Outcome, ProcessOutcome::Finished);
}

}  // namespace
}  // namespace tesmora::ui
