// Reads the active sheet of each workbook given into the TAB-separated text that the text import
// then reads (ExcelToTabText, the first step of File > Open of a workbook), each in a process of
// its own, and prints for each: the seconds of the read, the peak resident memory of that process,
// the size of the text and the peak over the text, or "refused" for a workbook that is refused (its
// reason on stderr). The first line gives the peak of a process that reads nothing, the program's
// own share of every figure. bench/sheet_memory.sh and bench/workbook_bounds.sh make the workbooks
// and run it.
//   sheet_read_bench workbook...
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "BenchSupport.hpp"
#include "datamgmt/ExcelWorkbook.hpp"

int main(int argc, char** argv) {
    using namespace tesmora;
    if (argc < 2) {
        std::fprintf(stderr, "usage: sheet_read_bench workbook...\n");
        return 2;
    }
    std::printf("%-24s %9s %9s %9s %11s\n", "workbook", "seconds", "peak MB", "text MB", "peak / text");
    std::printf("%-24s %9s %9.1f\n", "(nothing read)", "", bench::RunApart([] { return 0; }));
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path workbook = argv[i];
        const std::filesystem::path text = std::filesystem::path(workbook).replace_extension(".txt");
        // The read prints its seconds; the rest of its line comes when its process has ended.
        const double peakMb = bench::RunApart([&] {
            const auto start = std::chrono::steady_clock::now();
            const datamgmt::ExcelConversion converted = datamgmt::ExcelToTabText(workbook, text);
            std::printf("%-24s %9.2f", workbook.filename().c_str(), bench::Seconds(start));
            if (!converted.Ok) std::fprintf(stderr, "%s: %s\n", workbook.c_str(), converted.English.c_str());
            return 0;
        });
        if (!std::filesystem::exists(text)) {
            std::printf(" %9.1f %21s\n", peakMb, "refused");
            continue;
        }
        const double textMb = static_cast<double>(std::filesystem::file_size(text)) / (1024.0 * 1024.0);
        std::printf(" %9.1f %9.1f %11.2f\n", peakMb, textMb, peakMb / textMb);
        std::filesystem::remove(text);
    }
    return 0;
}
