// Fills a million cases by twenty variables of short numbers, reads every cell back and inserts
// ten rows in the middle; prints the store's bytes per cell beyond the texts and the seconds taken.

#include <chrono>
#include <cstdio>
#include <string>

#include "ui/GridStore.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    constexpr std::size_t kCols = 20;
    constexpr std::size_t kRows = 1'000'000;
    tesmora::ui::GridStore store(kCols, kRows);

    auto start = Clock::now();
    char text[32];
    for (std::size_t col = 0; col < kCols; ++col) {
        for (std::size_t row = 0; row < kRows; ++row) {
            int length = std::snprintf(text, sizeof text, "%zu.%zu", (row * 7 + col) % 1000, row % 100);
            store.Set(col, row, std::string_view(text, static_cast<std::size_t>(length)));
        }
    }
    double fillSeconds = SecondsSince(start);

    start = Clock::now();
    std::size_t characters = 0;
    for (std::size_t col = 0; col < kCols; ++col) {
        for (std::size_t row = 0; row < kRows; ++row) characters += store.Get(col, row).size();
    }
    double readSeconds = SecondsSince(start);

    start = Clock::now();
    store.InsertRows(kRows / 2, 10);
    double insertSeconds = SecondsSince(start);

    const double cells = static_cast<double>(kCols * kRows);
    std::printf("cells: %zu x %zu, characters: %zu\n", kCols, kRows, characters);
    std::printf("bytes per cell beyond the characters: %.2f (goal: at most 8)\n",
                static_cast<double>(store.OverheadBytes()) / cells);
    std::printf("fill: %.3f s, read all: %.3f s, insert 10 rows in the middle: %.4f s\n", fillSeconds, readSeconds,
                insertSeconds);
    return 0;
}
