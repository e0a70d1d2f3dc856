// The R runner's own cost beside R's. Two modes:
//   rrun_bench runs build-dir [count]
//     count (default 20) runs of an empty script and as many of a script that reads a
//     100,000 x 20 data file written by the number writer; prints, per kind, R's median seconds
//     and the runner's own part (writing the files, deleting stale ones, the log checks and the
//     run report) as a share of R's time. Goal: under 5%.
//   rrun_bench write data-file values-file [cases]
//     writes the benchmark's data (100,000 x 20 unless told) with the number writer and prints a
//     result record for bench/vs_r.R; the same doubles go to values-file as raw bytes, not timed,
//     for R's side of bench/rwrite_vs_r.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "rbridge/RLogChecks.hpp"
#include "rbridge/RRunner.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/ReportFrame.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 20;

// The values of the benchmark's table, column after column of each case, of varied magnitude.
std::vector<double> TableValues(int cases) {
    std::mt19937_64 random(20260101);
    std::normal_distribution<double> normal(50.0, 15.0);
    std::vector<double> values(static_cast<std::size_t>(cases) * kColumns);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = normal(random) * (i % kColumns == 0 ? 1e-3 : 1.0);
    return values;
}

bool WriteTable(const std::filesystem::path& path, const std::vector<double>& values) {
    std::vector<std::string> names;
    for (int k = 1; k <= kColumns; ++k) names.push_back("v" + std::to_string(k));
    rbridge::RDataWriter writer(path, names);
    for (std::size_t row = 0; row < values.size(); row += kColumns) {
        writer.Row(std::span<const double>(values.data() + row, kColumns));
    }
    return static_cast<bool>(writer.Commit());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Runs(const std::filesystem::path& buildDir, int count) {
    bench::HeadlessSession session(buildDir);
    run::Program& program = *session.program;
    auto process = std::make_shared<bench::TimedRProcess>();
    program.RBridge.Process = process;
    if (!run::OpenOutput(program, "#R runner benchmark")) return 1;
    const std::filesystem::path folder = program.Frame.RWorkFolder;
    const std::vector<double> values = TableValues(100'000);

    struct Kind {
        const char* name;
        bool withData;
    };
    for (const Kind kind : {Kind{"empty script", false}, Kind{"100,000 x 20 data file", true}}) {
        std::vector<double> rSeconds, ownSeconds;
        for (int i = 0; i < count; ++i) {
            process->Seconds = 0;
            const Clock::time_point started = Clock::now();
            std::vector<std::string> script{"writeLines(\"ok\", \"oo1.txt\")"};
            if (kind.withData) {
                if (!WriteTable(folder / "tmpdat.txt", values)) return 1;
                script.insert(script.begin(), "d <- read.delim(\"tmpdat.txt\")");
            }
            if (!rbridge::WriteRFile(folder / "bench.r", script)) return 1;
            const rbridge::RRun run = rbridge::RunRScript(program, {.Script = folder / "bench.r", .Outputs = {"oo1.txt"}});
            (void)rbridge::CheckRoutPackage(program, run.Log);
            if (!rbridge::RRunComplete(program, run)) {
                std::fprintf(stderr, "R failed; see %s\n", run.Log.c_str());
                return 1;
            }
            rSeconds.push_back(process->Seconds);
            ownSeconds.push_back(bench::Seconds(started) - process->Seconds);
        }
        const double r = Median(rSeconds), own = Median(ownSeconds);
        std::printf("%s: R %.3f s, the runner's own part %.4f s = %.2f%% of R's time (median of %d runs)\n", kind.name, r,
                    own, 100.0 * own / r, count);
    }
    run::CloseOutput(program);
    return 0;
}

int Write(const std::filesystem::path& dataFile, const std::filesystem::path& valuesFile, int cases) {
    const std::vector<double> values = TableValues(cases);
    std::ofstream(valuesFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(double)));
    const bench::StepTimer timer;
    if (!WriteTable(dataFile, values)) return 1;
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    bench::Record("cases", cases);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "runs" && (argc == 3 || argc == 4)) return Runs(argv[2], argc == 4 ? std::atoi(argv[3]) : 20);
    if (mode == "write" && (argc == 4 || argc == 5)) return Write(argv[2], argv[3], argc == 5 ? std::atoi(argv[4]) : 100'000);
    std::fprintf(stderr, "usage: rrun_bench runs build-dir [count] | rrun_bench write data-file values-file [cases]\n");
    return 2;
}
