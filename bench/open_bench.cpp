// Opens a data file the way File > Open does, in a program started as the user starts it: a
// .kvd directly, a .txt or .csv through the text import (its dialog closed as after Continue,
// then saved at once as a .kvd beside it, which is removed first; like every import's copy, the
// file is not waited for until the disk has it); workbooks and system files by their importers.
// Prints a result record for bench/vs_r.R: the seconds of the open and of the R runs within it,
// peak memory, the table's memory (resident memory after the open less before it), then the
// cases and each variable's mean and SD.
//   open_bench file build-dir [--decimal-comma]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "BenchSupport.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "io/OrderedBlocks.hpp"

int main(int argc, char** argv) {
    using namespace tesmora;
    if (argc < 3) {
        std::fprintf(stderr, "usage: open_bench file build-dir [--decimal-comma]\n");
        return 2;
    }
    const std::filesystem::path file = std::filesystem::absolute(argv[1]);
    const char decimalSep = argc > 3 && std::strcmp(argv[3], "--decimal-comma") == 0 ? ',' : '.';
    bench::HeadlessSession session(argv[2], decimalSep);
    if (file.extension() != ".kvd") std::filesystem::remove(std::filesystem::path(file).replace_extension(".kvd"));

    auto rProcess = std::make_shared<bench::TimedRProcess>();
    session.program->RBridge.Process = rProcess;
    // What the start freed goes back to the system first: the figure is the table's own.
    io::ReturnFreedMemory();
    const double residentBefore = bench::ProcessMemoryMb("VmRSS:");
    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    if (!tablewindows::OpenDataFile(*session.program, file)) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        return 1;
    }
    const double seconds = bench::Seconds(start);
    bench::Record("seconds", seconds);
    if (rProcess->Seconds > 0) bench::Record("r_seconds", rProcess->Seconds);
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    const ui::CellTable& data = session.program->Data.Cases;
    const double tableMb = bench::ProcessMemoryMb("VmRSS:") - residentBefore;
    bench::Record("table_mb", tableMb);
    const double cells = static_cast<double>(data.RowCount() - 1) * static_cast<double>(data.ColCount() - 1);
    bench::Record("table_bytes_per_cell", tableMb * 1024.0 * 1024.0 / cells);
    bench::RecordTableFigures(data, decimalSep);
    return 0;
}
