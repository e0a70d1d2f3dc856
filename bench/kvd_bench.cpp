// Writes and reads a generated .kvd of 1,000,000 cases by 20 variables; each step runs in a
// process of its own, so that the peak memory printed is that step's alone.
//   kvd_bench [--cases n] [file.kvd]       write, then read the file (default: a file in /tmp)
//   kvd_bench [--cases n] --tab file.txt   write the same values as a TAB-delimited text with a
//                                          header, for the bench/*_vs_r.sh scripts
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "BenchSupport.hpp"
#include "io/FileIo.hpp"
#include "table/KvdFile.hpp"

namespace {

using namespace tesmora;
using bench::RunApart;
using bench::Seconds;

// 1,000,000 unless --cases says otherwise.
std::size_t cases = 1'000'000;
constexpr std::size_t kVariables = 20;

// A survey-like mix: codes, counts, scores with one to three decimals and two columns of long
// standardised values; about 2% of the cells are missing.
std::string CellText(std::uint64_t& state, std::size_t variable) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    std::uint64_t r = state >> 33;
    if (r % 50 == 0) return {};
    double value = 0;
    switch (variable % 5) {
        case 0: value = static_cast<double>(1 + r % 5); break;
        case 1: value = static_cast<double>(r % 121); break;
        case 2: value = static_cast<double>(r % 10000) / 100.0; break;
        case 3: value = static_cast<double>(r % 100000) / 1000.0; break;
        default: value = (static_cast<double>(r % 2000001) - 1000000.0) / 333333.0; break;
    }
    if (variable >= 18) value = (static_cast<double>(r % 20000001) - 10000000.0) / 3333333.0;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
    return {buffer, result.ptr};
}

table::TableModel GenerateTable() {
    std::vector<std::string> names;
    for (std::size_t col = 1; col <= kVariables; ++col) names.push_back("v" + std::to_string(col));
    table::TableModel model = bench::NumericTableModel(names, cases);
    std::uint64_t state = 20240601;
    for (std::size_t row = 1; row <= cases; ++row) {
        for (std::size_t col = 1; col <= kVariables; ++col) model.Data.Set(col, row, CellText(state, col - 1));
    }
    return model;
}


int WriteTab(const std::filesystem::path& path) { return bench::WriteTabForR(path, GenerateTable().Data) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--cases") == 0) {
        cases = std::strtoul(argv[2], nullptr, 10);
        argc -= 2;
        argv += 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--tab") == 0) return WriteTab(argv[2]);
    std::filesystem::path path = argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "kvd_bench.kvd";

    double writePeak = RunApart([&] {
        table::TableModel model = GenerateTable();
        auto start = std::chrono::steady_clock::now();
        io::WriteResult written = table::WriteDataFile(path, model.Data, model.Vars);
        std::printf("write: %.2f s\n", Seconds(start));
        return written ? 0 : 1;
    });
    double fileMb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::printf("file:  %zu cases x %zu variables, %.1f MB\n", cases, kVariables, fileMb);
    std::printf("write peak memory (table generated in memory first): %.1f MB\n", writePeak);

    double readPeak = RunApart([&] {
        auto start = std::chrono::steady_clock::now();
        table::ReadResult result = table::ReadDataFileAt(path, '.');
        std::printf("read:  %.2f s\n", Seconds(start));
        return result.Outcome == table::ReadOutcome::Ok ? 0 : 1;
    });
    std::printf("read peak memory: %.1f MB (%.2f x the file)\n", readPeak, readPeak / fileMb);
    return 0;
}
