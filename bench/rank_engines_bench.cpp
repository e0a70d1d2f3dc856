// Times both rank engines on their largest input: 20000 distinct mid-ranks spread over two and
// over 101 groups. Run by hand: build/bench/rank_engines_bench
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "stats/RankEngines.hpp"

int main() {
    using namespace tesmora::stats;
    // Mid-ranks 1 to kMaxRankedCases, each distinct.
    std::vector<double> ranks(kMaxRankedCases);
    for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i] = static_cast<double>(i + 1);
    // A fixed seed gives the same group codes on every run.
    std::mt19937 rng(3);
    // First two groups, then kMaxRankGroupCode groups, with each code drawn uniformly from 1 to
    // the group count.
    for (const int groups : {2, kMaxRankGroupCode}) {
        std::uniform_int_distribution<int> pick(1, groups);
        std::vector<std::uint8_t> codes(ranks.size());
        for (std::uint8_t& c : codes) c = static_cast<std::uint8_t>(pick(rng));
        const auto start = std::chrono::steady_clock::now();
        const WeightedRankComparison weighted = RankGroupComparison(ranks, codes);
        // The middle time point splits the weighted engine's time from the unweighted engine's on
        // the same ranks and codes.
        const auto middle = std::chrono::steady_clock::now();
        const UnweightedRankComparison unweighted = RankGroupComparison2(ranks, codes, groups);
        const std::chrono::duration<double, std::milli> first = middle - start;
        const std::chrono::duration<double, std::milli> second = std::chrono::steady_clock::now() - middle;
        std::printf("%3d groups: weighted %8.1f ms (F = %.4f), unweighted %8.1f ms (F = %.4f)\n", groups,
                    first.count(), weighted.Stat, second.count(), unweighted.Stat);
    }
}
