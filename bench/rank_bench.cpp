// The stochastic-dominance ANOVA engine of the two-way rank comparison on square layouts of
// a x a cells with 50 values each: its time and peak memory at K = 100, 225 and 400 cells
// (N = 5,000, 11,250 and 20,000), each size in a process of its own, with the time per N·K².
// Values are non-integer with many ties. Also the program's side of bench/rank_vs_r.sh.
//   rank_bench                   the sizes
//   rank_bench write a file      writes the layout of a x a cells as lines "A B y"
//   rank_bench record file       times the engine on such a file and prints a result record
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "comparisons/StochasticAnova.hpp"

namespace {

using namespace tesmora;

constexpr int kPerCell = 50;

struct Layout {
    int a = 0;
    int b = 0;
    std::vector<int> A, B;  // 1-based
    std::vector<double> y;
};

// Values in steps of 0.1 with a small effect of the cell, from a fixed linear congruential sequence.
Layout MakeLayout(int a) {
    Layout layout{a, a, {}, {}, {}};
    std::uint64_t state = 20261213;
    for (int i = 1; i <= a; ++i) {
        for (int j = 1; j <= a; ++j) {
            for (int t = 0; t < kPerCell; ++t) {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                const double u = static_cast<double>(state >> 11) / 9007199254740992.0;
                layout.A.push_back(i);
                layout.B.push_back(j);
                layout.y.push_back(static_cast<double>(static_cast<int>(u * 200) + (i * j) % 7) / 10.0);
            }
        }
    }
    return layout;
}

// The analysis as the run does it: the values grouped by cell, each cell sorted, then the engine.
comparisons::StochasticAnovaResult Analyse(const Layout& layout) {
    const std::size_t cells = static_cast<std::size_t>(layout.a * layout.b);
    std::vector<std::vector<double>> byCell(cells);
    for (std::size_t c = 0; c < layout.y.size(); ++c)
        byCell[static_cast<std::size_t>((layout.A[c] - 1) * layout.b + layout.B[c] - 1)].push_back(layout.y[c]);
    std::vector<double> values;
    std::vector<int> sizes;
    for (std::vector<double>& cell : byCell) {
        std::sort(cell.begin(), cell.end());
        values.insert(values.end(), cell.begin(), cell.end());
        sizes.push_back(static_cast<int>(cell.size()));
    }
    return comparisons::ComputeStochasticAnova(values, sizes, layout.a, layout.b);
}

int Sizes() {
    std::printf("cells K\tcases N\tseconds\tns per N*K^2\tpeak MB\n");
    for (const int a : {10, 15, 20}) {
        // The child prints the figures of its run; the parent adds the child's peak memory.
        const double peak = bench::RunApart([&] {
            const Layout layout = MakeLayout(a);
            const auto start = std::chrono::steady_clock::now();
            Analyse(layout);
            const double seconds = bench::Seconds(start);
            const double n = static_cast<double>(layout.y.size());
            const double k = a * a;
            std::printf("%d\t%.0f\t%.3f\t%.3f\t", a * a, n, seconds, seconds / (n * k * k) * 1e9);
            return 0;
        });
        std::printf("%.0f\n", peak);
    }
    return 0;
}

int Write(int a, const char* file) {
    const Layout layout = MakeLayout(a);
    std::ofstream out(file);
    for (std::size_t c = 0; c < layout.y.size(); ++c) out << layout.A[c] << ' ' << layout.B[c] << ' ' << layout.y[c] << '\n';
    return out ? 0 : 1;
}

int Record(const char* file) {
    Layout layout;
    std::ifstream in(file);
    int i = 0, j = 0;
    double y = 0;
    while (in >> i >> j >> y) {
        layout.A.push_back(i);
        layout.B.push_back(j);
        layout.y.push_back(y);
        layout.a = std::max(layout.a, i);
        layout.b = std::max(layout.b, j);
    }
    const bench::StepTimer timer;
    const comparisons::StochasticAnovaResult result = Analyse(layout);
    timer.Record();
    std::printf("peak_mb %.17g\ncases %zu\n", bench::ProcessMemoryMb("VmHWM:"), layout.y.size());
    for (int e = 0; e < 3; ++e) {
        std::printf("anova.f.%d %.17g\nanova.df1.%d %.17g\n", e + 1, result.F[static_cast<std::size_t>(e)], e + 1,
                    result.Df1[static_cast<std::size_t>(e)]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) return Write(std::atoi(argv[2]), argv[3]);
    if (mode == "record" && argc == 3) return Record(argv[2]);
    if (argc == 1) return Sizes();
    std::fprintf(stderr, "usage: rank_bench | rank_bench write a file | rank_bench record file\n");
    return 2;
}
