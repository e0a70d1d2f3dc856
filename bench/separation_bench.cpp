// Time separation (code 60) of a table of `cases` x (T time points x K measures) made here, 3 % of
// its cells empty, variable v((t - 1) K + s) holding measure s at time point t: the table is put in
// the grids and written as a TAB-separated file for R (neither timed), then the pattern dialog's
// Run as the user starts it, which writes TIMEsepar~1.KVD. Prints a result record for
// bench/vs_r.R: seconds, peak memory, the rows of the new file and, read back from it, each
// measure's count and mean.
//   separation_bench build-dir tab-file [cases time-points measures]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"

namespace {

using namespace tesmora;

void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        char text[32];
        for (std::string& cell : cells) {
            cell.clear();
            if (uniform(random) < 0.03) continue;
            std::snprintf(text, sizeof text, "%.2f", 50 + 10 * normal(random));
            cell = text;
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The rows of the file's data matrix and, per measure, the count and the mean of its values.
void RecordFileFigures(const std::filesystem::path& file, int measures) {
    std::vector<long long> count(static_cast<std::size_t>(measures), 0);
    std::vector<double> sum(static_cast<std::size_t>(measures), 0.0);
    long long rows = 0;
    bool data = false;
    std::ifstream in(file, std::ios::binary);
    for (std::string read; std::getline(in, read);) {
        if (!read.empty() && read.back() == '\r') read.pop_back();
        const std::string_view line = read;
        if (!data) {
            data = line == "<datamatrix>=;";
            continue;
        }
        ++rows;
        std::size_t start = 0;
        for (int field = 0; start <= line.size(); ++field) {
            std::size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos) tab = line.size();
            const std::string_view text = line.substr(start, tab - start);
            if (field >= 2 && !text.empty()) {
                double value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                ++count[static_cast<std::size_t>(field - 2)];
                sum[static_cast<std::size_t>(field - 2)] += value;
            }
            start = tab + 1;
        }
    }
    std::printf("cases %lld\n", rows);
    for (int s = 0; s < measures; ++s) {
        const auto k = static_cast<std::size_t>(s);
        std::printf("n.%d %lld\nmean.%d %.17g\n", s + 1, count[k], s + 1, sum[k] / static_cast<double>(count[k]));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        std::fprintf(stderr, "usage: separation_bench build-dir tab-file [cases time-points measures]\n");
        return 2;
    }
    const int cases = argc == 6 ? std::atoi(argv[3]) : 100000;
    const int T = argc == 6 ? std::atoi(argv[4]) : 12;
    const int K = argc == 6 ? std::atoi(argv[5]) : 50;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    FillTable(program, cases, T * K, argv[2]);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::TimeSeparationCode);
    dialog.timePointCount.Text = std::to_string(T);
    dialog.variablesPerTimePoint.Text = std::to_string(K);
    for (int t = 0; t < T; ++t) {
        std::vector<std::string>& box = dialog.timeBoxes[static_cast<std::size_t>(t)].Items;
        box.clear();
        for (int s = 1; s <= K; ++s) box.push_back("v" + std::to_string(t * K + s));
    }
    bench::RecordTimedRun(dialog);
    RecordFileFigures(program.Frame.DataDir / "TIMEsepar~1.KVD", K);
    return 0;
}
