// The k-medians original silhouette of the k-centres module on its largest input, made here and
// written as a TAB-separated file for R (neither timed): the values of `cases` cases and
// `variables` variables around `clusters` centres, the cluster code in the last column. Prints a
// result record for bench/vs_r.R: seconds, peak memory, the cases and the overall mean width.
//   silhouette_bench tab-file [cases variables clusters]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "BenchSupport.hpp"
#include "rbridge/cluster/Silhouettes.hpp"

namespace {

using namespace tesmora;

int Silhouette(const char* path, int cases, int variables, int clusters) {
    std::mt19937_64 random(20261213);
    std::normal_distribution<double> normal;
    std::vector<std::vector<double>> centres(static_cast<std::size_t>(clusters));
    for (auto& centre : centres) {
        for (int v = 0; v < variables; ++v) centre.push_back(2 * normal(random));
    }
    std::vector<std::vector<double>> values;
    std::vector<int> codes;
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::perror(path);
        return 1;
    }
    for (int v = 0; v < variables; ++v) std::fprintf(file, "v%d\t", v + 1);
    std::fprintf(file, "cluster\n");
    for (int i = 0; i < cases; ++i) {
        const int code = i % clusters + 1;
        std::vector<double> row;
        for (int v = 0; v < variables; ++v) {
            row.push_back(centres[static_cast<std::size_t>(code - 1)][static_cast<std::size_t>(v)] + normal(random));
            std::fprintf(file, "%.17g\t", row.back());
        }
        std::fprintf(file, "%d\n", code);
        values.push_back(std::move(row));
        codes.push_back(code);
    }
    std::fclose(file);

    const bench::StepTimer timer;
    const rbridge::cluster::SilhouetteIndex index =
        rbridge::cluster::MeanWidths(rbridge::cluster::OriginalSilhouette(values, codes, clusters), clusters);
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    std::printf("cases %d\n", cases);
    std::printf("mean.width %.17g\n", index.Overall);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return Silhouette(argv[1], 3000, 25, 5);
    if (argc == 5) return Silhouette(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: silhouette_bench tab-file [cases variables clusters]\n");
    return 2;
}
