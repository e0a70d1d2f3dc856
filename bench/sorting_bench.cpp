// Times the kernel's sort with a case-number companion on a million keys (unless told) in the
// orders data usually arrive in. Run by hand: build/bench/sorting_bench [keys]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "stats/Sorting.hpp"

int main(int argc, char** argv) {
    // strtoul reads base 10 and gives 0 for text without digits; then every vector stays empty and
    // each sort is timed on no keys.
    const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    // The fixed seed makes the random and five-level keys the same on every run, so timings from
    // different builds compare on identical input.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> uniform(0.0, 1000.0);
    std::uniform_int_distribution<int> fiveLevels(1, 5);

    struct Input {
        const char* name;
        std::vector<double> keys;
    };
    std::vector<Input> inputs = {{"random", {}}, {"ascending", {}}, {"descending", {}}, {"five levels", {}},
                                 {"all equal", {}}};
    for (std::size_t i = 0; i < n; ++i) {
        inputs[0].keys.push_back(uniform(rng));
        inputs[1].keys.push_back(static_cast<double>(i));
        // Counts down from n to 1, e.g. n = 3 gives 3, 2, 1.
        inputs[2].keys.push_back(static_cast<double>(n - i));
        // Integers 1..5 stored as doubles, so about n / 5 keys share each value.
        inputs[3].keys.push_back(fiveLevels(rng));
        inputs[4].keys.push_back(1.0);
    }
    for (Input& input : inputs) {
        // A fresh index of case numbers 1..n for each input is built before the clock starts, so
        // only the sort is timed.
        std::vector<std::int32_t> index(n);
        std::iota(index.begin(), index.end(), 1);
        const auto start = std::chrono::steady_clock::now();
        tesmora::stats::QuickSortWithIndex(input.keys, index);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("%-12s %8.1f ms\n", input.name, took.count());
    }
}
