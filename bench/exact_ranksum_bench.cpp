// The exact two-sided p of the Mann-Whitney rank sum in its largest case, a sample of 15 among 30
// cases whose rank sum lies just beyond the centre (234 against 232.5), on untied values 1..30 and
// on tied values ceil(i / 3); each repetition ranks the values and counts the subsets afresh. For
// bench/exact_ranksum_vs_r.sh: prints the seconds of all repetitions, peak memory, the cases and
// both p-values (pexact.1 untied, tied_p).
//   exact_ranksum_bench repetitions
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSupport.hpp"
#include "stats/ExactRankSum.hpp"
#include "stats/MidRanks.hpp"
#include "stats/Sorting.hpp"

namespace {

using namespace tesmora;

// The cases of the first sample among 1..30.
constexpr int kFirst[] = {1, 3, 7, 8, 10, 11, 14, 17, 18, 19, 21, 22, 24, 29, 30};
constexpr int kCases = 30;

double ExactP(const std::vector<double>& values, const std::vector<std::uint8_t>& groups) {
    std::vector<double> ranks = values;
    std::vector<std::uint8_t> codes = groups;
    stats::QuickSortWithIndexLong(ranks, codes);
    stats::MidRanksOfSorted(ranks);
    double sum = 0.0;
    std::size_t m = 0;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        if (codes[i] != 1) continue;
        sum += ranks[i];
        ++m;
    }
    return stats::ExactRankSumP(ranks, m, sum);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: exact_ranksum_bench repetitions\n");
        return 2;
    }
    const int repetitions = std::atoi(argv[1]);
    std::vector<double> untied, tied;
    std::vector<std::uint8_t> groups;
    for (int i = 1; i <= kCases; ++i) {
        untied.push_back(i);
        tied.push_back(std::ceil(i / 3.0));
        groups.push_back(std::find(std::begin(kFirst), std::end(kFirst), i) != std::end(kFirst) ? 1 : 2);
    }
    double untiedP = 0.0, tiedP = 0.0;
    const bench::StepTimer timer;
    for (int r = 0; r < repetitions; ++r) {
        untiedP = ExactP(untied, groups);
        tiedP = ExactP(tied, groups);
    }
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    std::printf("cases %d\n", kCases);
    std::printf("pexact.1 %.17g\n", untiedP);
    std::printf("tied_p %.17g\n", tiedP);
    return 0;
}
