// Reads 20 columns of 1,000,000 cases (unless told) through GetCase, pass after pass, as a run's
// modules do, and compares with converting every cell on every read. A third of the cells carry a
// decimal comma while "." is in force, and two variables have user-missing codes.
//   case_reader_bench [passes [cases]]     (default 3 passes)

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/MainWindow.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/NumericColumnCache.hpp"
#include "ui/HeadlessHost.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

constexpr int kVariables = 20;

// Draws one cell: a linear congruential step advances state, and r is its top 31 bits. One r in
// fifty gives an empty cell. Otherwise the text is (r mod 100000) / 1000 with up to 10 significant
// digits. When r is divisible by 3, the point becomes a comma. For example, r = 123456 gives 23456
// / 1000, written "23.456"; 123456 is divisible by 3, so the cell becomes "23,456".
std::string CellText(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    std::uint64_t r = state >> 33;
    if (r % 50 == 0) return {};
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(r % 100000) / 1000.0,
                                std::chars_format::general, 10);
    std::string text(buffer, result.ptr);
    if (r % 3 == 0) {
        std::size_t point = text.find('.');
        if (point != std::string::npos) text[point] = ',';
    }
    return text;
}

// Wall-clock seconds elapsed since the given point, on the steady clock so that clock adjustments
// do not distort timings.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int cases = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1'000'000;
    ui::HeadlessHost host;
    run::Program program(host, std::filesystem::temp_directory_path());
    // With "." in force, the comma cells from CellText use a separator other than the one set.
    program.Frame.DecimalSep = '.';
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;

    Clock::time_point start = Clock::now();
    // Row 0 holds the names, and cells are addressed from 1, so both sizes carry one extra slot.
    data.SetSize(kVariables + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, kVariables + 1);
    // A fixed seed makes every run fill the same cells, drawn column by column.
    std::uint64_t state = 42;
    for (int col = 1; col <= kVariables; ++col) {
        data.SetCell(col, 0, "v" + std::to_string(col));
        vars.SetCell(table::VarShortName, col, "v" + std::to_string(col));
        for (int row = 1; row <= cases; ++row) data.SetCell(col, row, CellText(state));
    }
    vars.SetCell(table::VarMissing, 1, "9/99");
    vars.SetCell(table::VarMissing, 2, "90_100");
    // The user-missing codes of v1 and v2 must be in the dictionary before this reads them.
    table::LoadMissingSpecs(program);
    std::printf("table of %d cases x %d variables filled in %.2f s\n", cases, kVariables, Seconds(start));

    table::TableState& table = program.Table;
    table.Nv = kVariables;
    table.xnn.assign(kVariables + 1, 0);
    // Maps position k to column k for the 20 variables; index 0 is left unused.
    for (int k = 1; k <= kVariables; ++k) table.xnn[static_cast<std::size_t>(k)] = k;

    double checksum = 0;
    for (int pass = 1; pass <= passes; ++pass) {
        start = Clock::now();
        for (int row = 1; row <= cases; ++row) {
            // Fills XB with the values of the row and XMB with a mark per variable; only values
            // marked 0 enter the checksum.
            table::GetCase(program, row, table.XB, table.XMB);
            for (int k = 1; k <= kVariables; ++k) {
                if (table.XMB[static_cast<std::size_t>(k)] == 0) checksum += table.XB[static_cast<std::size_t>(k)];
            }
        }
        std::printf("GetCase pass %d: %.3f s\n", pass, Seconds(start));
    }

    start = Clock::now();
    double direct = 0;
    // The baseline converts every cell with "." and drops empty or user-missing values. It is
    // timed once and reported as the cost of one pass.
    for (int row = 1; row <= cases; ++row) {
        for (int col = 1; col <= kVariables; ++col) {
            std::optional<double> value = table::ReadCellNumber(data.CellView(col, row), '.');
            if (value && !table::IsUserMissing(table, col, *value)) direct += *value;
        }
    }
    std::printf("converting every cell once, without the cache: %.3f s per pass\n", Seconds(start));
    // The cache checksum is divided by the number of passes so that it is comparable with the
    // single direct sum.
    std::printf("checksums: %.6f per pass (cache), %.6f (direct)\n", checksum / passes, direct);
    return 0;
}
