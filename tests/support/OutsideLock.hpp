#pragma once
// A lock on a file held by a program outside the one under test: the system's flock command, as a
// user or a script might hold it from the shell. It holds the lock from Held() until Release(), and
// gives it up by itself after kOutsideHoldLimit, so that a program that waits for the lock without
// end makes its test fail rather than hang.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tesmora::test {

// Far above the time any program under test waits for a lock it is to give up.
inline constexpr int kOutsideHoldLimitSeconds = 60;

class OutsideLock {
public:
    explicit OutsideLock(const std::filesystem::path& file) : marker_(file.string() + ".held") {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        input_ = ends[1];
        // flock takes the lock, then the command marks that it holds it and waits on its input.
        std::vector<std::string> args{"flock", "-o", file.string(), "sh", "-c",
                                      "touch \"$0\" && exec timeout " + std::to_string(kOutsideHoldLimitSeconds) + " cat",
                                      marker_.string()};
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        if (::posix_spawnp(&pid_, "flock", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[0]);
    }
    ~OutsideLock() { Release(); }
    OutsideLock(const OutsideLock&) = delete;
    OutsideLock& operator=(const OutsideLock&) = delete;

    // Waits until the command holds the lock; false when it does not come to hold it.
    bool Held() const {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(kOutsideHoldLimitSeconds);
        while (pid_ > 0 && !std::filesystem::exists(marker_)) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pid_ > 0;
    }
    // Whether the command still runs, holding the lock.
    bool Holding() const {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }
    // Ends the command and waits until it has ended: the lock is free then.
    void Release() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ <= 0) return;
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

private:
    std::filesystem::path marker_;
    pid_t pid_ = -1;
    int input_ = -1;
};

}  // namespace tesmora::test
