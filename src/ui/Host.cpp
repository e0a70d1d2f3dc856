#include "ui/Host.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace tesmora::ui {

namespace {

void StopChild(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

ProcessResult Host::RunProcess(const ProcessRequest& request) {
    ProcessResult result;
    std::vector<std::string> argv{request.Program.string()};
    argv.insert(argv.end(), request.Arguments.begin(), request.Arguments.end());
    std::vector<char*> rawArgv;
    for (std::string& arg : argv) rawArgv.push_back(arg.data());
    rawArgv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!request.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.WorkingDir.c_str());
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, rawArgv[0], &actions, nullptr, rawArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        result.Error = std::strerror(error);
        return result;
    }

    auto started = std::chrono::steady_clock::now();
    while (true) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.Outcome = ProcessOutcome::Finished;
            result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return result;
        }
        if (done < 0 && errno != EINTR) {
            result.Outcome = ProcessOutcome::Finished;
            result.Error = std::strerror(errno);
            return result;
        }
        ProcessEvents();
        if (CancelRequested()) {
            StopChild(pid);
            result.Outcome = ProcessOutcome::Cancelled;
            return result;
        }
        if (request.Timeout.count() > 0 && std::chrono::steady_clock::now() - started >= request.Timeout) {
            StopChild(pid);
            result.Outcome = ProcessOutcome::TimedOut;
            return result;
        }
        std::this_thread::sleep_for(request.Step);
    }
}

}  // namespace tesmora::ui
