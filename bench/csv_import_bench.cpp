// Writes a CSV of 1,000,000 cases (unless told) by 20 variables when the file is missing, and times the
// stages of its text import one by one: reading the file's lines and building the table with the
// type of every column. bench/csv_import_vs_r.sh times the whole of File > Open instead; this
// shows where that time goes. The stages run in a process of their own, so the peak memory
// printed is theirs alone.
//   csv_import_bench file.csv [--semicolon] [cases]    --semicolon: ";" between fields, decimal commas
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.hpp"
#include "io/FileIo.hpp"
#include "table/TextImport.hpp"

namespace {

using namespace tesmora;
using bench::RunApart;
using bench::Seconds;

constexpr int kVariables = 20;

// Codes, counts and scores with two or six decimals (trailing zeros kept, as spreadsheets
// write them), about 2% of the cells empty.
void WriteCsv(const std::filesystem::path& path, int cases, char separator, char decimalSep) {
    std::ofstream out(path, std::ios::binary);
    for (int col = 1; col <= kVariables; ++col) out << (col > 1 ? std::string(1, separator) : "") << "v" << col;
    out << "\r\n";
    std::uint64_t state = 977;
    char buffer[64];
    for (int row = 1; row <= cases; ++row) {
        for (int col = 1; col <= kVariables; ++col) {
            if (col > 1) out << separator;
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const std::uint64_t r = state >> 33;
            if (r % 50 == 0) continue;
            int length = 0;
            switch (col % 4) {
                case 0: length = std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(1 + r % 5)); break;
                case 1: length = std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(r % 121)); break;
                case 2:
                    length = std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(r % 100000) / 100.0);
                    break;
                default:
                    length = std::snprintf(buffer, sizeof buffer, "%.6f",
                                           (static_cast<double>(r % 2000001) - 1e6) / 333333.0);
                    break;
            }
            if (char* point = std::strchr(buffer, '.')) *point = decimalSep;
            out.write(buffer, length);
        }
        out << "\r\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: csv_import_bench file.csv [--semicolon] [cases]\n");
        return 2;
    }
    const std::filesystem::path path = argv[1];
    bool semicolon = false;
    int cases = 1'000'000;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--semicolon") == 0)
            semicolon = true;
        else
            cases = std::max(1, std::atoi(argv[i]));
    }
    if (!std::filesystem::exists(path)) WriteCsv(path, cases, semicolon ? ';' : ',', semicolon ? ',' : '.');
    const double fileMb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
    std::printf("file:  %d cases x %d variables, %.1f MB\n", cases, kVariables, fileMb);

    const double peak = RunApart([&] {
        auto start = std::chrono::steady_clock::now();
        std::optional<io::TextLines> lines = io::ReadTextLines(path);
        if (!lines) return 1;
        std::printf("read the lines:     %.2f s\n", Seconds(start));
        start = std::chrono::steady_clock::now();
        table::ImportOptions options;
        options.Separator = table::GuessSeparator(lines->front(), '\t');
        options.DecimalSep = semicolon ? ',' : '.';
        table::ImportedTable imported = table::BuildImportedMatrix(std::move(*lines), options);
        std::printf("build the table:    %.2f s\n", Seconds(start));
        const bool whole = imported.Model.Data.RowCount() == static_cast<std::size_t>(cases) + 1 &&
                           imported.Model.Vars.RowCount() == kVariables + 1;
        return whole ? 0 : 1;
    });
    std::printf("import peak memory: %.1f MB (%.2f x the file)\n", peak, peak / fileMb);
    return 0;
}
