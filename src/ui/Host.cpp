#include "ui/Host.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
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

// The leaders of the groups a wait is for, each 0 once its program is reaped, so that exit()
// during the wait ends the groups still running.
using Leaders = std::vector<std::atomic<pid_t>>;
std::atomic<const Leaders*> waitedLeaders{nullptr};
volatile std::sig_atomic_t endingSignal = 0;

void NoteEndingSignal(int signal) { endingSignal = signal; }

// A descriptor that becomes readable when the process ends; -1 where the system has none. (The C
// library's own wrapper is not declared for C++ on every system.)
int EndNoticeOf(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

void EndWaitedGroupsAtExit() {
    const Leaders* leaders = waitedLeaders.load();
    if (leaders == nullptr) return;
    for (const std::atomic<pid_t>& leader : *leaders) {
        if (const pid_t group = leader.load(); group > 0) ::kill(-group, SIGKILL);
    }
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

// The started programs' process groups from their start until every program is reaped. Meanwhile
// the signals that end this program are only noted, so that the wait can end the groups first;
// then the handlers of before come back.
class WaitedGroups {
public:
    // The programs' process ids, 0 for one that did not start.
    explicit WaitedGroups(const std::vector<pid_t>& leaders)
        : leaders_(leaders.size()), endNotices_(leaders.size(), -1) {
        for (std::size_t i = 0; i < leaders.size(); ++i) {
            leaders_[i] = leaders[i];
            if (leaders[i] > 0) endNotices_[i] = EndNoticeOf(leaders[i]);
        }
        static const bool endsAtExit = std::atexit(EndWaitedGroupsAtExit) == 0;
        (void)endsAtExit;
        waitedLeaders = &leaders_;
        endingSignal = 0;
        struct sigaction noting {};
        noting.sa_handler = NoteEndingSignal;
        sigemptyset(&noting.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &noting, &before_[i]);
        }
    }
    ~WaitedGroups() {
        EndRunning();
        for (const int endNotice : endNotices_) {
            if (endNotice >= 0) ::close(endNotice);
        }
        waitedLeaders = nullptr;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &before_[i], nullptr);
    }
    WaitedGroups(const WaitedGroups&) = delete;
    WaitedGroups& operator=(const WaitedGroups&) = delete;

    bool Runs(std::size_t i) const { return leaders_[i].load() > 0; }

    // Reaps the programs that have ended (or can no longer be waited for), each result saying
    // how; true while one still runs.
    bool StillRunning(std::vector<ProcessResult>& results) {
        bool running = false;
        for (std::size_t i = 0; i < leaders_.size(); ++i) {
            const pid_t leader = leaders_[i].load();
            if (leader <= 0) continue;
            int status = 0;
            const pid_t done = ::waitpid(leader, &status, WNOHANG);
            if (done == leader) {
                results[i].ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (done < 0 && errno != EINTR) {
                results[i].Error = std::strerror(errno);
            } else {
                running = true;
                continue;
            }
            leaders_[i] = 0;
            results[i].Outcome = ProcessOutcome::Finished;
        }
        return running;
    }

    // Waits up to `step` for a program still running to end; an end, or a signal, cuts the wait short.
    void Await(std::chrono::milliseconds step) const {
        std::vector<pollfd> ends;
        for (std::size_t i = 0; i < leaders_.size(); ++i) {
            if (!Runs(i)) continue;
            if (endNotices_[i] < 0) {
                std::this_thread::sleep_for(step);
                return;
            }
            ends.push_back({endNotices_[i], POLLIN, 0});
        }
        ::poll(ends.data(), ends.size(), static_cast<int>(step.count()));
    }

    // Asks every group still running to end, gives them a moment, kills what is left and reaps
    // the programs. The programs are reaped last, so each group's number stays its own until then.
    void EndRunning() {
        std::vector<pid_t> running;
        for (const std::atomic<pid_t>& leader : leaders_) {
            if (leader.load() > 0) running.push_back(leader.load());
        }
        if (running.empty()) return;
        for (const pid_t leader : running) ::kill(-leader, SIGTERM);
        for (const Clock::time_point deadline = Clock::now() + kGraceTime;
             Clock::now() < deadline && !std::all_of(running.begin(), running.end(), HasEnded);) {
            std::this_thread::sleep_for(kGraceStep);
        }
        for (const pid_t leader : running) ::kill(-leader, SIGKILL);
        for (const pid_t leader : running) {
            int status = 0;
            while (::waitpid(leader, &status, 0) < 0 && errno == EINTR) {
            }
        }
        for (std::atomic<pid_t>& leader : leaders_) leader = 0;
    }

private:
    // True when the program has ended (or can no longer be waited for), without reaping it.
    static bool HasEnded(pid_t leader) {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
               info.si_pid == leader;
    }

    Leaders leaders_;
    std::vector<int> endNotices_;  // each readable once its program has ended; -1 where the system has none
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

// Starts the program as RunProcess says; its process id, or 0 with the reason in `result`.
pid_t StartInItsOwnGroup(const ProcessRequest& request, ProcessResult& result) {
    std::vector<std::string> arguments{request.Program.string()};
    arguments.insert(arguments.end(), request.Arguments.begin(), request.Arguments.end());
    std::vector<std::string> environment = EnvironmentFor(request.Environment);
    std::vector<char*> rawArguments = NullTerminated(arguments);
    std::vector<char*> rawEnvironment = NullTerminated(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!request.ErrorOutput.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, request.ErrorOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
    }
    // The program gets none of this program's open files (reports, pipes) besides its output.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!request.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.WorkingDir.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int failure =
        ::posix_spawnp(&pid, rawArguments[0], &actions, &attributes, rawArguments.data(), rawEnvironment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failure == 0) return pid;
    result.Error = std::strerror(failure);
    result.ErrorNumber = failure;
    return 0;
}

}  // namespace

ProcessResult Host::RunProcess(const ProcessRequest& request) { return RunTogether({&request, 1}).front(); }

std::vector<ProcessResult> Host::RunTogether(std::span<const ProcessRequest> requests) {
    std::vector<ProcessResult> results(requests.size());
    if (requests.empty()) return results;
    std::vector<pid_t> leaders(requests.size(), 0);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        leaders[i] = StartInItsOwnGroup(requests[i], results[i]);
        if (leaders[i] > 0 && requests[i].OnStart) requests[i].OnStart(leaders[i]);
    }
    std::chrono::milliseconds step = requests.front().Step;
    Button* cancelButton = nullptr;
    for (const ProcessRequest& request : requests) {
        step = std::min(step, request.Step);
        if (cancelButton == nullptr) cancelButton = request.CancelButton;
    }

    const CancelClick cancelClick(cancelButton);
    {
        WaitedGroups groups(leaders);
        const Clock::time_point started = Clock::now();
        while (groups.StillRunning(results)) {
            for (const ProcessRequest& request : requests) {
                if (request.OnStep) request.OnStep();
            }
            ProcessEvents(cancelButton);
            const bool cancelled = endingSignal != 0 || cancelClick.Clicked() || CancelRequested();
            const Clock::duration waited = Clock::now() - started;
            bool stopped = false;
            bool late = false;
            for (std::size_t i = 0; i < requests.size(); ++i) {
                if (!groups.Runs(i)) continue;
                stopped = stopped || (requests[i].StopWhen && requests[i].StopWhen());
                late = late || (requests[i].Timeout.count() > 0 && waited >= requests[i].Timeout);
            }
            if (cancelled || stopped || late) {
                const ProcessOutcome outcome = cancelled ? ProcessOutcome::Cancelled
                                               : stopped ? ProcessOutcome::Stopped
                                                         : ProcessOutcome::TimedOut;
                for (std::size_t i = 0; i < requests.size(); ++i) {
                    if (groups.Runs(i)) results[i].Outcome = outcome;
                }
                groups.EndRunning();
                break;
            }
            groups.Await(step);
        }
    }
    // The program ends as a signal during the wait asked, now that nothing it started runs on.
    if (const int signal = endingSignal; signal != 0) ::raise(signal);
    return results;
}

bool Host::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds step, Button* cancelButton,
                     const std::function<void()>& onStep) {
    const CancelClick cancelClick(cancelButton);
    while (!done()) {
        if (onStep) onStep();
        ProcessEvents(cancelButton);
        if (cancelClick.Clicked() || CancelRequested()) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

}  // namespace tesmora::ui
