// CLUSTER (code 54) with Ward over `cases` distinct cases x `variables` made here: the table is
// put in the grids and written as a TAB-separated file for R (neither timed), then the pattern
// dialog's Run as the user starts it, with the range 2..10, relocation after the hierarchy and
// the standardized values. Prints a result record for bench/vs_r.R: seconds, peak memory, the
// cases, the sorted cluster sizes of each Ward solution in the range (n.k<K>.<i>, which R's
// cutree must give too) and those of the relocated solution (kmeans.<i>, shown, not compared).
//   hcluster_bench build-dir tab-file [cases variables]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        // Clusters of cases around five centres, so that the solutions mean something.
        const int centre = static_cast<int>(random() % 5);
        char text[32];
        for (std::size_t v = 0; v < cells.size(); ++v) {
            const double shift = ((centre + static_cast<int>(v)) % 5) * 1.5;
            std::snprintf(text, sizeof text, "%.4f", 50 + 10 * (shift + normal(random)));
            cells[v] = text;
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The sizes of the clusters of each solution the report shows, sorted.
void RecordClusterSizes(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    std::map<std::string, std::vector<int>> sizes;
    std::string solution;
    for (const std::string& line : lines) {
        bench::RecordCasesRead(line);
        if (line.starts_with("CLUSTER STATISTICS FOR "))
            solution = "n.k" + std::to_string(std::atoi(line.c_str() + std::string("CLUSTER STATISTICS FOR ").size()));
        if (line.starts_with("K-MEANS CLUSTER STATISTICS")) solution = "kmeans";
        const std::size_t size = line.find("\tSize=");
        if (!solution.empty() && (line.starts_with("Cluster ") || line.starts_with("CLUSTER ")) &&
            size != std::string::npos)
            sizes[solution].push_back(std::atoi(line.c_str() + size + 6));
    }
    for (auto& [name, list] : sizes) {
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < list.size(); ++i) std::printf("%s.%zu %d\n", name.c_str(), i + 1, list[i]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "hcluster_bench", 3300, 20);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::ClusterCode);
    dialog.smallestReportedSize.Text = "2";
    dialog.largestReportedSize.Text = "10";
    dialog.relocateAfterHierarchy.SetChecked(true);
    bench::RecordTimedRun(dialog);
    RecordClusterSizes(program.Frame.ReportPath);
    return 0;
}
