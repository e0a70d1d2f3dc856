// 1,000,000 draws of every distribution of the random-variable tool, each written as the case text
// the table takes, timed one distribution at a time (goal: each under 1 s). With --vs-r, R's rnorm,
// rbinom (n = 100, p = 0.3) and rt (df = 10) of the same size are timed too and the ratios printed;
// without it, a number of draws may be told instead of a million.
//   random_draws_bench [--vs-r | draws]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "stats/RandomDraws.hpp"

namespace {

using namespace tesmora;
using namespace tesmora::stats;

double TimeDraws(std::size_t draws, const std::function<double()>& draw) {
    std::vector<std::string> values(draws);
    const auto start = std::chrono::steady_clock::now();
    for (std::string& value : values) value = RandomValueText(draw(), '.');
    return bench::Seconds(start);
}

// The seconds R takes for the call, timed inside R.
double RSeconds(const std::string& call) {
    const std::string command = "Rscript -e 'set.seed(1); cat(system.time(" + call + ")[[\"elapsed\"]])'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return 0;
    double seconds = 0;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = 0;
    ::pclose(pipe);
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const bool versusR = argc > 1 && std::string(argv[1]) == "--vs-r";
    const std::size_t draws = argc > 1 && !versusR ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    UniformSource u = UniformSource::FromClock();
    const BinomialDraw binomial(100, 0.3);
    const CountInversion poisson = CountInversion::Poisson(1);
    const std::vector<LambdaRow> lambdaRows = {{0, 3, 0, 0.1975, 0.1349, 0.1349}};
    struct Distribution {
        const char* Name;
        std::function<double()> Draw;
        const char* RCall;  // of the same size, or nullptr
    };
    const Distribution distributions[] = {
        {"univariate normal", [&] { return RandomNormal(u, 15, 100); }, "rnorm(1e6, 100, 15)"},
        {"bivariate normal", [&] { return RandomBivariateNormal(u, 0.6, 15, 100, 15, 100).Y; }, nullptr},
        {"uniform (discrete)", [&] { return static_cast<double>(u.Below(100)); }, nullptr},
        {"uniform (continuous)", [&] { return u.Next(); }, nullptr},
        {"binomial (100, 0.3)", [&] { return static_cast<double>(binomial.Draw(u)); }, "rbinom(1e6, 100, 0.3)"},
        {"Poisson (1)", [&] { return static_cast<double>(poisson.Draw(u)); }, nullptr},
        {"lambda", [&] { return LambdaQuantile(lambdaRows[0], 1, u.Next()); }, nullptr},
        {"Student t (10)", [&] { return RandomStudentT(u, 10); }, "rt(1e6, 10)"},
        {"Fisher F (1, 10)", [&] { return RandomFisherF(u, 1, 10); }, nullptr},
        {"chi-square (1)", [&] { return RandomChiSquare(u, 1); }, nullptr},
        {"r and Z(r) (10, 0.8)", [&] { return RandomSampleCorrelation(u, 10, 0.8).X; }, nullptr},
        {"mixed normal", [&] { return u.Next() < 0.9 ? RandomNormal(u, 1, 0) : RandomNormal(u, 3, 10); }, nullptr},
    };
    for (const Distribution& d : distributions) {
        const double seconds = TimeDraws(draws, d.Draw);
        std::printf("%-22s %.3f s%s", d.Name, seconds, seconds < 1.0 ? "" : "  (over 1 s)");
        if (versusR && d.RCall != nullptr) {
            const double r = RSeconds(d.RCall);
            std::printf("   R %s: %.3f s, Tesmora / R = %.2fx", d.RCall, r, r > 0 ? seconds / r : 0.0);
        }
        std::printf("\n");
    }
    return 0;
}
