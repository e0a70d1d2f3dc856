#include "ui/Host.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <thread>

#include "ui/Controls.hpp"

extern char** environ;

namespace tesmora::ui {

namespace {

using Clock = std::chrono::steady_clock;

// The signals that end the program; during a wait they end the waited group first.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long a stopped group has to end by itself before it is killed.
constexpr std::chrono::milliseconds kGraceTime{1000};
constexpr std::chrono::milliseconds kGraceStep{10};

// The group a wait is for, so that exit() during the wait ends it too.
std::atomic<pid_t> waitedGroup{0};
volatile std::sig_atomic_t endingSignal = 0;

void NoteEndingSignal(int signal) { endingSignal = signal; }

// A descriptor that becomes readable when the process ends; -1 where the system has none. (The C
// library's own wrapper is not declared for C++ on every system.)
int EndNoticeOf(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

void EndWaitedGroupAtExit() {
    const pid_t group = waitedGroup.load();
    if (group > 0) ::kill(-group, SIGKILL);
}

std::string_view VariableName(std::string_view setting) { return setting.substr(0, setting.find('=')); }

// This program's environment with the request's settings put over it.
std::vector<std::string> EnvironmentFor(const std::vector<std::string>& settings) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name = VariableName(*entry);
        const bool replaced = std::any_of(settings.begin(), settings.end(),
                                          [&](const std::string& setting) { return VariableName(setting) == name; });
        if (!replaced) environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    return environment;
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The started program's process group from its start until the program is reaped. Meanwhile the
// signals that end this program are only noted, so that the wait can end the group first; then
// the handlers of before come back.
class WaitedGroup {
public:
    explicit WaitedGroup(pid_t leader) : leader_(leader), endNotice_(EndNoticeOf(leader)) {
        static const bool endsAtExit = std::atexit(EndWaitedGroupAtExit) == 0;
        (void)endsAtExit;
        waitedGroup = leader;
        endingSignal = 0;
        struct sigaction noting {};
        noting.sa_handler = NoteEndingSignal;
        sigemptyset(&noting.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &noting, &before_[i]);
        }
    }
    ~WaitedGroup() {
        if (!reaped_) End();
        if (endNotice_ >= 0) ::close(endNotice_);
        waitedGroup = 0;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &before_[i], nullptr);
    }
    WaitedGroup(const WaitedGroup&) = delete;
    WaitedGroup& operator=(const WaitedGroup&) = delete;

    // True once the program has ended (or can no longer be waited for); the result says how.
    bool Ended(ProcessResult& result) {
        int status = 0;
        const pid_t done = ::waitpid(leader_, &status, WNOHANG);
        if (done == leader_) {
            result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else if (done < 0 && errno != EINTR) {
            result.Error = std::strerror(errno);
        } else {
            return false;
        }
        reaped_ = true;
        result.Outcome = ProcessOutcome::Finished;
        return true;
    }

    // Waits up to `step` for the program to end; its end, or a signal, cuts the wait short.
    void Await(std::chrono::milliseconds step) const {
        if (endNotice_ < 0) {
            std::this_thread::sleep_for(step);
            return;
        }
        pollfd ended{endNotice_, POLLIN, 0};
        ::poll(&ended, 1, static_cast<int>(step.count()));
    }

    // Asks the whole group to end, gives it a moment, kills what is left and reaps the program.
    // The program is reaped last, so the group's number stays its own until then.
    void End() {
        ::kill(-leader_, SIGTERM);
        for (const Clock::time_point deadline = Clock::now() + kGraceTime; Clock::now() < deadline;) {
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(leader_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                info.si_pid == leader_) {
                break;
            }
            std::this_thread::sleep_for(kGraceStep);
        }
        ::kill(-leader_, SIGKILL);
        int status = 0;
        while (::waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }

private:
    pid_t leader_;
    int endNotice_;  // readable once the program has ended; -1 where the system has none
    bool reaped_ = false;
    struct sigaction before_[std::size(kEndingSignals)] {};
};

// While a wait lasts, a click on its cancel button is noted instead of running the button's own
// handler.
class CancelClick {
public:
    explicit CancelClick(Button* button) : button_(button) {
        if (button_ == nullptr) return;
        own_ = std::move(button_->OnClick);
        button_->OnClick = [this] { clicked_ = true; };
    }
    ~CancelClick() {
        if (button_ != nullptr) button_->OnClick = std::move(own_);
    }
    CancelClick(const CancelClick&) = delete;
    CancelClick& operator=(const CancelClick&) = delete;

    bool Clicked() const { return clicked_; }

private:
    Button* button_;
    Event own_;
    bool clicked_ = false;
};

}  // namespace

ProcessResult Host::RunProcess(const ProcessRequest& request) {
    ProcessResult result;
    std::vector<std::string> arguments{request.Program.string()};
    arguments.insert(arguments.end(), request.Arguments.begin(), request.Arguments.end());
    std::vector<std::string> environment = EnvironmentFor(request.Environment);
    std::vector<char*> rawArguments = NullTerminated(arguments);
    std::vector<char*> rawEnvironment = NullTerminated(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The program gets none of this program's open files (reports, pipes) besides its output.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!request.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.WorkingDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int error =
        ::posix_spawnp(&pid, rawArguments[0], &actions, &attributes, rawArguments.data(), rawEnvironment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        result.Error = std::strerror(error);
        return result;
    }

    const CancelClick cancelClick(request.CancelButton);
    {
        WaitedGroup group(pid);
        const Clock::time_point started = Clock::now();
        while (!group.Ended(result)) {
            ProcessEvents(request.CancelButton);
            const bool cancelled = endingSignal != 0 || cancelClick.Clicked() || CancelRequested();
            const bool late = request.Timeout.count() > 0 && Clock::now() - started >= request.Timeout;
            if (cancelled || late) {
                group.End();
                result.Outcome = cancelled ? ProcessOutcome::Cancelled : ProcessOutcome::TimedOut;
                break;
            }
            group.Await(request.Step);
        }
    }
    // The program ends as a signal during the wait asked, now that nothing it started runs on.
    if (const int signal = endingSignal; signal != 0) ::raise(signal);
    return result;
}

}  // namespace tesmora::ui
