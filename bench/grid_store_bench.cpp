// Fills a million cases (unless told) by twenty variables, once with short numbers and once with numbers of
// 15 significant digits (as the file readers write them), reads every cell back as text and
// as a number and inserts ten rows in the middle; prints the bytes the store holds per cell
// once filled, all in (the goal is at most 8 for numbers of any length), and the seconds taken
// (filling includes writing the texts).
//   grid_store_bench [cases]

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/GridStore.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr std::size_t kCols = 20;

template <typename WriteCell>
void Measure(const char* title, std::size_t rows, WriteCell write) {
    tesmora::ui::GridStore store(kCols, rows);
    auto start = Clock::now();
    char text[32];
    for (std::size_t col = 0; col < kCols; ++col) {
        for (std::size_t row = 0; row < rows; ++row) store.Set(col, row, std::string_view(text, write(text, col, row)));
    }
    const double fillSeconds = SecondsSince(start);
    const double bytesPerCell = static_cast<double>(store.AllocatedBytes()) / static_cast<double>(kCols * rows);

    start = Clock::now();
    std::size_t characters = 0;
    for (std::size_t col = 0; col < kCols; ++col) {
        for (std::size_t row = 0; row < rows; ++row) characters += store.Get(col, row).size();
    }
    const double textSeconds = SecondsSince(start);

    start = Clock::now();
    double sum = 0;
    for (std::size_t col = 0; col < kCols; ++col) {
        for (std::size_t row = 0; row < rows; ++row) sum += store.StoredNumber(col, row).value_or(0.0);
    }
    const double numberSeconds = SecondsSince(start);

    start = Clock::now();
    store.InsertRows(rows / 2, 10);
    const double insertSeconds = SecondsSince(start);

    std::printf("%s: %zu x %zu cells, %zu characters, sum %.6g\n", title, kCols, rows, characters, sum);
    std::printf("  bytes per cell, all in: %.2f (goal: at most 8)\n", bytesPerCell);
    std::printf("  fill: %.3f s, read all as text: %.3f s, as numbers: %.3f s, insert 10 rows in the middle: %.4f s\n",
                fillSeconds, textSeconds, numberSeconds, insertSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t rows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1'000'000;
    Measure("short numbers", rows, [](char* text, std::size_t col, std::size_t row) {
        return static_cast<std::size_t>(std::snprintf(text, 32, "%zu.%zu", (row * 7 + col) % 1000, row % 100));
    });
    Measure("numbers of 15 significant digits", rows, [](char* text, std::size_t col, std::size_t row) {
        const double value = (static_cast<double>(row) * 7919.0 + static_cast<double>(col)) / 1234567.0;
        return static_cast<std::size_t>(std::to_chars(text, text + 32, value, std::chars_format::general, 15).ptr - text);
    });
    return 0;
}
