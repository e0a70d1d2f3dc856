#pragma once
// Timing and peak-memory helpers shared by the benchmarks, and what the comparisons with R
// (bench/*_vs_r.sh) need from the program's side: a program started as the user starts it, and
// result records of "key value" lines that bench/vs_r.R reads.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/TextImportDialog.hpp"
#include "rbridge/RProcess.hpp"
#include "run/Program.hpp"
#include "stats/Moments.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"
#include "table/NumericColumnCache.hpp"
#include "ui/HeadlessHost.hpp"

namespace tesmora::bench {

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Starts R through the host and keeps the time R took (of runs together, the wall time once) and
// how many times R was started.
class TimedRProcess : public rbridge::RProcess {
public:
    double Seconds = 0;
    int Starts = 0;
    ui::ProcessResult Run(ui::Host& host, const ui::ProcessRequest& request) override {
        return RunTogether(host, {&request, 1}).front();
    }
    std::vector<ui::ProcessResult> RunTogether(ui::Host& host, std::span<const ui::ProcessRequest> requests) override {
        Starts += static_cast<int>(requests.size());
        const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
        std::vector<ui::ProcessResult> results = host.RunTogether(requests);
        Seconds += bench::Seconds(started);
        return results;
    }
};

// Times the runs of the program `name` that a run starts besides R (graphviz's dot): Path() is the
// stand-in program_timer beside the benchmark `argv0`, which runs the program the PATH finds and
// notes when each run began and ended. Without such a program on the PATH, Path() is the name
// itself and nothing is timed.
class TimedProgram {
public:
    TimedProgram(const char* argv0, const std::filesystem::path& runs, const std::string& name)
        : path_(name), runs_(runs) {
        const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        std::filesystem::path real;
        for (std::size_t from = 0; from <= path.size() && real.empty();) {
            const std::size_t to = std::min(path.find(':', from), path.size());
            const std::filesystem::path candidate = std::filesystem::path(path.substr(from, to - from)) / name;
            if (to > from && ::access(candidate.c_str(), X_OK) == 0) real = candidate;
            from = to + 1;
        }
        if (real.empty()) return;
        path_ = std::filesystem::absolute(argv0).parent_path() / "program_timer";
        ::setenv("TESMORA_TIMED_PROGRAM", real.c_str(), 1);
        ::setenv("TESMORA_TIMED_RUNS", runs_.c_str(), 1);
    }

    const std::filesystem::path& Path() const { return path_; }

    // The seconds of the runs so far.
    double Seconds() const {
        double seconds = 0;
        std::ifstream runs(runs_);
        for (double started = 0, ended = 0; runs >> started >> ended;) seconds += ended - started;
        return seconds;
    }

private:
    std::filesystem::path path_;
    std::filesystem::path runs_;
};

// The program folder of a benchmark named `name`: an empty stattab/ and the language files the
// build lays beside the program, one folder above the benchmark `argv0`.
inline std::filesystem::path MakeProgramFolder(const char* argv0, const std::string& name) {
    const std::filesystem::path progDir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(progDir / "stattab");
    const std::filesystem::path language = std::filesystem::absolute(argv0).parent_path().parent_path() / "language";
    std::filesystem::copy(language, progDir / "language",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return progDir;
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

// A line of /proc/self/status in MB: "VmHWM:" the peak resident memory, "VmRSS:" the current.
inline double ProcessMemoryMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    }
    return 0.0;
}

// The CPU seconds of this process so far, all its threads together.
inline double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The wall and CPU seconds of a step from the timer's making: Record() prints them as "seconds" and
// "cpu_seconds" of a result record, whose summary tells from them how many threads were busy.
class StepTimer {
public:
    void Record() const;

private:
    double cpuBefore_ = CpuSeconds();
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A table of `cases` cases (their numbers in column 0, their cells empty) and of numeric
// variables of these names, as a data file gives it.
inline table::TableModel NumericTableModel(const std::vector<std::string>& names, std::size_t cases) {
    table::TableModel model;
    model.Data.SetSize(names.size() + 1, cases + 1);
    model.Vars.SetSize(table::VarColumnCount, names.size() + 1);
    for (std::size_t col = 1; col <= names.size(); ++col) {
        model.Data.Set(col, 0, names[col - 1]);
        model.Vars.Set(table::VarNumber, col, std::to_string(col));
        model.Vars.Set(table::VarShortName, col, names[col - 1]);
        model.Vars.Set(table::VarType, col, "num=0_0;");
        model.Vars.Set(table::VarGroupKind, col, "none");
    }
    model.Data.NumberRows(0, 1);
    return model;
}

// The table's variables as TAB-delimited text for R: the names, then a line per case, "NA" for
// an empty cell. False when the file could not be written.
inline bool WriteTabForR(const std::filesystem::path& path, const ui::GridStore& data) {
    std::ofstream out(path, std::ios::binary);
    for (std::size_t row = 0; row < data.RowCount(); ++row) {
        for (std::size_t col = 1; col < data.ColCount(); ++col) {
            if (col > 1) out << '\t';
            const ui::CellText cell = data.Get(col, row);
            out << (row > 0 && cell.empty() ? std::string_view("NA") : cell.View());
        }
        out << '\n';
    }
    return static_cast<bool>(out);
}

// The table as a data file and as TAB-delimited text for R: 0, or 1 when either is not written.
inline int WriteTableFiles(const table::TableModel& model, const std::filesystem::path& kvd,
                           const std::filesystem::path& text) {
    if (!table::WriteDataFile(kvd, model.Data, model.Vars)) return 1;
    return WriteTabForR(text, model.Data) ? 0 : 1;
}

// The cases of a "--make file.kvd file.txt [cases]" command line (the default without a number);
// nothing for another command line.
inline std::optional<std::size_t> MakeCommandCases(int argc, char** argv, std::size_t defaultCases) {
    if ((argc != 4 && argc != 5) || std::strcmp(argv[1], "--make") != 0) return std::nullopt;
    return argc == 5 ? std::strtoul(argv[4], nullptr, 10) : defaultCases;
}

// A cell text of the value with ten significant digits.
inline std::string TenDigitText(double value) {
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return {buffer, written.ptr};
}

// The TAB-separated cells of a report line.
inline std::vector<std::string> TabCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    return cells;
}

// A report cell without the blanks around it.
inline std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// One line of a result record.
inline void Record(const char* key, double value) { std::printf("%s %.6g\n", key, value); }

inline void StepTimer::Record() const {
    const double seconds = Seconds(start_);
    bench::Record("seconds", seconds);
    bench::Record("cpu_seconds", CpuSeconds() - cpuBefore_);
}

// Records the cases of a report's "Total number of cases read:" line; false for other lines.
inline bool RecordCasesRead(const std::string& line) {
    static const std::string kLead = "Total number of cases read:";
    if (!line.starts_with(kLead)) return false;
    std::printf("cases %d\n", std::atoi(line.c_str() + kLead.size()));
    return true;
}

// Runs the analysis of an analysis dialog and records its wall and CPU seconds and the peak
// memory of the process.
template <class Dialog>
void RecordTimedRun(Dialog& dialog) {
    const StepTimer timer;
    dialog.RunAnalysis();
    timer.Record();
    Record("peak_mb", ProcessMemoryMb("VmHWM:"));
}

// The program over a fresh program folder (the build's language and critical-value tables
// copied into it) and user data folder, started and activated as the user starts it; the
// folder is removed at the end.
class HeadlessSession {
public:
    explicit HeadlessSession(const std::filesystem::path& buildDir, char decimalSep = '.')
        : dir_(std::filesystem::temp_directory_path() / ("tesmora-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "prog");
        for (const char* folder : {"language", "stattab", "R"}) {
            std::filesystem::copy(buildDir / folder, dir_ / "prog" / folder, std::filesystem::copy_options::recursive);
        }
        host.SetUserDataDir(dir_ / "user");
        host.SetTempDir(dir_ / "tmp");
        host.SetDecimalSeparator(decimalSep);
        // The text import's dialog is left with Continue, with the separator it guessed.
        host.OnShowModal("TNyitForm", [](ui::Form& form) {
            static_cast<tablewindows::TextImportDialog&>(form).continueButton.Click();
            return form.Result;
        });
        program = std::make_unique<run::Program>(host, dir_ / "prog");
        if (!program->Start({})) Abandon("the program does not start");
        program->Window<app::MainWindow>().FormActivate();
    }
    ~HeadlessSession() { Close(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }

    // Opens a data file as File > Open does; a file that does not open ends the benchmark.
    run::Program& Open(const std::filesystem::path& file) {
        if (!tablewindows::OpenDataFile(*program, std::filesystem::absolute(file)))
            Abandon("cannot open " + file.string());
        return *program;
    }

    ui::HeadlessHost host;
    std::unique_ptr<run::Program> program;

private:
    void Close() {
        program.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    [[noreturn]] void Abandon(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        Close();
        std::exit(1);
    }

    std::filesystem::path dir_;
};

// The figures both sides of a comparison print, so that the summary can tell that they read
// the same: the cases, and the mean and SD of each variable's numbers, to 17 digits.
inline void RecordTableFigures(const ui::CellTable& data, char decimalSep) {
    std::printf("cases %d\n", data.RowCount() - 1);
    for (int col = 1; col < data.ColCount(); ++col) {
        stats::MomentAccumulator moments;
        for (int row = 1; row < data.RowCount(); ++row) {
            if (std::optional<double> value = table::ReadCellNumber(data.CellView(col, row), decimalSep)) moments.Add(*value);
        }
        std::printf("mean.%d %.17g\nsd.%d %.17g\n", col, moments.Mean(), col, moments.SD());
    }
}

}  // namespace tesmora::bench
