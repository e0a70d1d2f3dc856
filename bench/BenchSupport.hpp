#pragma once
// Timing and peak-memory helpers shared by the benchmarks.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace tesmora::bench {

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs the step in a child process, so that its peak resident memory is its own; returns that
// peak in MB and ends the benchmark when the step fails.
inline double RunApart(const std::function<int()>& step) {
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
        int code = step();
        std::fflush(stdout);
        ::_exit(code);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("step failed\n");
        std::exit(1);
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace tesmora::bench
