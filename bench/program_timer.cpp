// Not a benchmark but the stand-in through which the benchmarks time a program that a run starts
// besides R (graphviz's dot): it runs $TESMORA_TIMED_PROGRAM with its own arguments, waits for it
// and appends the monotonic seconds of its own start and of the program's end to
// $TESMORA_TIMED_RUNS; it ends as the program ended. Being small, it adds little to what it times.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern char** environ;

namespace {

double Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

int main(int /*argc*/, char** argv) {
    const double started = Now();
    const char* program = std::getenv("TESMORA_TIMED_PROGRAM");
    const char* runs = std::getenv("TESMORA_TIMED_RUNS");
    if (program == nullptr || runs == nullptr) {
        std::fprintf(stderr, "program_timer: TESMORA_TIMED_PROGRAM and TESMORA_TIMED_RUNS are not set\n");
        return 127;
    }
    argv[0] = const_cast<char*>(program);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return 127;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const double ended = Now();
    if (std::FILE* notes = std::fopen(runs, "a")) {
        std::fprintf(notes, "%.6f %.6f\n", started, ended);
        std::fclose(notes);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
