// RELOCATE (code 55) without a starting clustering variable over `cases` distinct cases x
// `variables` made here: the table is put in the grids and written as a TAB-separated file for R
// (neither timed), then the pattern dialog's Run as the user starts it, with k = 100 clusters, at
// most 200 passes and the standardized values. Prints a result record for bench/vs_r.R: seconds,
// peak memory, the cases, the sorted cluster sizes of the Ward start (n.start.<i>, which R's
// cutree must give too) and those of the relocated classification (kmeans.<i>, shown, not
// compared).
//   relocate_bench build-dir tab-file [cases variables]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "pattern/relocate/RelocateRun.hpp"

namespace {

using namespace tesmora;

// Cases around twenty centres, each variable shifted by its own share of the centre's number.
void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const int centre = static_cast<int>(random() % 20);
        char text[32];
        for (std::size_t v = 0; v < cells.size(); ++v) {
            const double shift = ((centre * 7 + static_cast<int>(v)) % 20) * 0.5;
            std::snprintf(text, sizeof text, "%.4f", 50 + 10 * (shift + normal(random)));
            cells[v] = text;
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The sorted sizes of the clusters of the start and of the end classification.
void RecordClusterSizes(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    std::map<std::string, std::vector<int>> sizes;
    std::string classification;
    for (const std::string& line : lines) {
        bench::RecordCasesRead(line);
        if (line.starts_with("CLUSTER STATISTICS OF THE START")) classification = "n.start";
        if (line.starts_with("CLUSTER STATISTICS OF THE END")) classification = "kmeans";
        const std::size_t size = line.find("\t\tSize=");
        if (!classification.empty() && line.starts_with("CLUSTER ") && size != std::string::npos)
            sizes[classification].push_back(std::atoi(line.c_str() + size + 7));
    }
    for (auto& [name, list] : sizes) {
        std::sort(list.begin(), list.end());
        for (std::size_t i = 0; i < list.size(); ++i) std::printf("%s.%zu %d\n", name.c_str(), i + 1, list[i]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "relocate_bench", 3300, 100);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::RelocateCode);
    dialog.clusterCount.Text = "100";
    dialog.relocateIterations.Text = "200";
    bench::RecordTimedRun(dialog);
    RecordClusterSizes(program.Frame.ReportPath);
    return 0;
}
