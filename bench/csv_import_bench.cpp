// Imports a generated CSV of 1,000,000 cases by 20 variables the way File > Open does after the
// import dialog: read, decode, split into lines, build the table with the type of every column.
// The import runs in a process of its own, so the peak memory printed is the import's alone.
//   csv_import_bench [file.csv]        write the file when it is missing, then import it
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "BenchSupport.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "table/TextImport.hpp"

namespace {

using namespace tesmora;
using bench::RunApart;
using bench::Seconds;

constexpr int kCases = 1'000'000;
constexpr int kVariables = 20;

// Codes, counts and scores with decimals, a few quoted texts, about 2% of the cells empty.
void WriteCsv(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    for (int col = 1; col <= kVariables; ++col) out << (col > 1 ? "," : "") << "v" << col;
    out << "\r\n";
    std::uint64_t state = 977;
    char buffer[64];
    for (int row = 1; row <= kCases; ++row) {
        for (int col = 1; col <= kVariables; ++col) {
            if (col > 1) out << ',';
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const std::uint64_t r = state >> 33;
            if (r % 50 == 0) continue;
            switch (col % 4) {
                case 0: out << 1 + r % 5; break;
                case 1: out << r % 121; break;
                case 2:
                    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(r % 100000) / 100.0);
                    out << buffer;
                    break;
                default:
                    std::snprintf(buffer, sizeof buffer, "%.6f", (static_cast<double>(r % 2000001) - 1e6) / 333333.0);
                    out << buffer;
                    break;
            }
        }
        out << "\r\n";
    }
}


}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path path =
        argc > 1 ? argv[1] : std::filesystem::temp_directory_path() / "csv_import_bench.csv";
    if (!std::filesystem::exists(path)) WriteCsv(path);
    const double fileMb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::printf("file:  %d cases x %d variables, %.1f MB\n", kCases, kVariables, fileMb);

    const double peak = RunApart([&] {
        const auto start = std::chrono::steady_clock::now();
        std::optional<std::string> bytes = io::ReadFileBytes(path);
        if (!bytes) return 1;
        std::vector<std::string> lines = io::SplitLines(io::DecodeFileText(*bytes));
        bytes.reset();
        table::ImportOptions options;
        options.Separator = table::GuessSeparator(lines.front(), '\t');
        table::ImportedTable imported = table::BuildImportedMatrix(lines, options);
        std::printf("import: %.2f s\n", Seconds(start));
        return imported.Model.Data.RowCount() == kCases + 1 && imported.Model.Vars.RowCount() == kVariables + 1 ? 0 : 1;
    });
    std::printf("import peak memory: %.1f MB (%.2f x the file)\n", peak, peak / fileMb);
    return 0;
}
