// Exports a table for the SPSS program the way the menu command does, in a program started as
// the user starts it: the table is first read from a CSV through File > Open (not timed), then
// ExportToSpss writes the fixed-column data file and the syntax file beside it. Prints a result
// record for bench/vs_r.R: the seconds of the export, peak memory, then the cases and each
// variable's mean and SD. With an output folder the two files are written there and kept.
//   spss_export_bench table.csv build-dir [output-folder]
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "BenchSupport.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "datamgmt/SpssExport.hpp"

int main(int argc, char** argv) {
    using namespace tesmora;
    if (argc < 3) {
        std::fprintf(stderr, "usage: spss_export_bench table.csv build-dir [output-folder]\n");
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    bench::HeadlessSession session(argv[2]);
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".kvd"));
    if (!tablewindows::OpenDataFile(*session.program, file)) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        return 1;
    }
    const std::filesystem::path folder = argc > 3 ? std::filesystem::absolute(argv[3]) : session.Dir();
    const std::filesystem::path data = folder / "export.dat";
    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!datamgmt::ExportToSpss(*session.program, data, folder / "export.sps")) return 1;
    bench::Record("seconds", bench::Seconds(start));
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    bench::RecordTableFigures(session.program->Data.Cases, '.');
    return 0;
}
