// The building blocks of the clustering modules on large inputs, each made here and written as a
// TAB-separated file for R (neither timed). Prints a result record for bench/vs_r.R: seconds,
// peak memory, the cases and the figures both sides must agree on.
//   cluster_bench matrix tab-file [objects variables]: the ASED matrix of `objects` distinct
//     cases of standardized values (equal weights), with the mean of its distances;
//   cluster_bench objects tab-file [cases patterns variables]: the objects of `cases` complete
//     cases that hold `patterns` value patterns, with their count and multiplicities.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/DistanceMatrix.hpp"

namespace {

using namespace tesmora;

void WriteTable(const pattern::GroupCases& cases, const char* path) {
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::perror(path);
        std::exit(1);
    }
    const std::size_t V = cases.Columns.size();
    for (std::size_t v = 0; v < V; ++v) std::fprintf(file, "v%zu%c", v + 1, v + 1 < V ? '\t' : '\n');
    for (int i = 0; i < cases.Count(); ++i) {
        for (std::size_t v = 0; v < V; ++v)
            std::fprintf(file, "%.17g%c", cases.At(static_cast<int>(v), i), v + 1 < V ? '\t' : '\n');
    }
    std::fclose(file);
}

pattern::GroupCases EmptyCases(int cases, int variables) {
    pattern::GroupCases group;
    group.Columns.assign(static_cast<std::size_t>(variables), std::vector<double>(static_cast<std::size_t>(cases)));
    for (int i = 1; i <= cases; ++i) group.Rows.push_back(i);
    return group;
}

int Matrix(const char* path, int objects, int variables) {
    pattern::GroupCases cases = EmptyCases(objects, variables);
    std::mt19937_64 random(20261212);
    std::normal_distribution<double> normal;
    for (auto& column : cases.Columns) {
        for (double& x : column) x = 50 + 10 * normal(random);
    }
    WriteTable(cases, path);
    pattern::ClusterObjects formed = pattern::FormObjects(cases);
    const std::vector<double> weights(static_cast<std::size_t>(variables), 1.0);
    const pattern::ClusterVariables described = pattern::DescribeClusterVariables(cases, formed, weights, true);
    pattern::MakeWorkingValues(formed, described);
    cases = {};  // the run keeps the objects only

    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const pattern::ProfileMetric metric{pattern::DistanceType::Ased, described.Weight, 1.0};
    const pattern::ObjectDistances distances = pattern::BuildDistanceMatrix(formed, metric, false);
    bench::Record("seconds", bench::Seconds(start));
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    std::printf("cases %d\n", formed.Cases);
    std::printf("n.objects %d\n", formed.Count());
    // The mean squared Euclidean distance: the ASED mean times the number of variables.
    std::printf("mean.d %.17g\n", distances.MeanD * variables);
    return 0;
}

int Objects(const char* path, int cases, int patterns, int variables) {
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<int> level(1, 5);
    std::set<std::vector<double>> distinct;
    while (static_cast<int>(distinct.size()) < patterns) {
        std::vector<double> pattern(static_cast<std::size_t>(variables));
        for (double& x : pattern) x = level(random) + 0.25 * level(random);
        distinct.insert(pattern);
    }
    const std::vector<std::vector<double>> table(distinct.begin(), distinct.end());
    pattern::GroupCases group = EmptyCases(cases, variables);
    std::uniform_int_distribution<int> pick(0, patterns - 1);
    for (int i = 0; i < cases; ++i) {
        const std::vector<double>& pattern = table[static_cast<std::size_t>(pick(random))];
        for (int v = 0; v < variables; ++v)
            group.Columns[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)] =
                pattern[static_cast<std::size_t>(v)];
    }
    WriteTable(group, path);

    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const pattern::ClusterObjects formed = pattern::FormObjects(group);
    bench::Record("seconds", bench::Seconds(start));
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    std::printf("cases %d\n", formed.Cases);
    std::printf("n.objects %d\n", formed.Count());
    double squares = 0;
    for (const int m : formed.Multiplicity) squares += static_cast<double>(m) * m;
    std::printf("n.squares %.17g\n", squares);
    for (int o = 0; o < 5 && o < formed.Count(); ++o)
        std::printf("n.m%d %d\n", o + 1, formed.Multiplicity[static_cast<std::size_t>(o)]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "matrix") == 0 && (argc == 3 || argc == 5))
        return Matrix(argv[2], argc == 5 ? std::atoi(argv[3]) : 3300, argc == 5 ? std::atoi(argv[4]) : 200);
    if (argc >= 3 && std::strcmp(argv[1], "objects") == 0 && (argc == 3 || argc == 6))
        return Objects(argv[2], argc == 6 ? std::atoi(argv[3]) : 1000000, argc == 6 ? std::atoi(argv[4]) : 3000,
                       argc == 6 ? std::atoi(argv[5]) : 10);
    std::fprintf(stderr,
                 "usage: cluster_bench matrix tab-file [objects variables]\n"
                 "       cluster_bench objects tab-file [cases patterns variables]\n");
    return 2;
}
