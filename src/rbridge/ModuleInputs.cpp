/*
 * Serves an R module's input variables. IsCompleteCase checks the flags at positions 1..NX,
 * RunningDescriptives updates the mean and sum of squares in one pass (Welford's method), and
 * ClusterGroupHeader writes a group's opening lines to the report.
 */
#include "rbridge/ModuleInputs.hpp"

#include <cmath>

#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge {

bool IsCompleteCase(std::span<const std::uint8_t> missing, int NX) {
    // Position 0 is not checked; positions past the end of the span are not checked either.
    for (int k = 1; k <= NX && k < static_cast<int>(missing.size()); ++k) {
        if (missing[static_cast<std::size_t>(k)] == 1) return false;
    }
    return true;
}

void RunningDescriptives::Add(double x) {
    ++N;
    // The extremes start from the first value, whatever the values' size.
    Minimum = N == 1 ? x : std::min(Minimum, x);
    Maximum = N == 1 ? x : std::max(Maximum, x);
    const double oldMean = Mean;
    // Values 2 then 4: after 2 the mean is 2 and SumSquares 0; after 4 the mean is 3 and
    // SumSquares += (4-2)·(4-3) = 2, so Variance is 2.
    Mean += (x - oldMean) / N;
    SumSquares += (x - oldMean) * (x - Mean);
}

double RunningDescriptives::Variance() const { return N > 1 ? SumSquares / (N - 1) : 0.0; }

double RunningDescriptives::SD() const { return Constant() ? 0.0 : std::sqrt(Variance()); }

bool RunningDescriptives::Constant() const {
    // The tolerance is relative; when both extremes are 0, only a range of exactly zero counts as
    // constant.
    return N == 0 || Maximum - Minimum <= 1e-12 * std::max(std::fabs(Maximum), std::fabs(Minimum));
}

std::vector<RunningDescriptives> ResetInputAccumulators(int NX) {
    return std::vector<RunningDescriptives>(static_cast<std::size_t>(NX));
}

void ClusterGroupHeader(run::Program& program, const run::ConditionalGroup& group) {
    run::ReportWriter& out = program.Frame.OutText;
    if (group.Conditional()) {
        const std::string index = std::to_string(group.Index);
        // The group name is cut to a UTF-8 prefix of ShortLabelWidth.
        const std::string name = table::Utf8Prefix(group.Coding->GroupName(group.Index), table::ShortLabelWidth);
        out.Line();
        out.Line(program.Text("GROUP INDEX: " + index + ".  Group name: " + name,
                              "CSOPORTINDEX: " + index + ".  Csoportnév: " + name));
    }
    out.Line(program.Text("Total number of cases read: ", "A beolvasott összes eset száma: ") +
             run::RightAligned(program.Table.Mx, 5));
    if (group.Conditional()) {
        out.Line(program.Text("Cases in current group: ", "Az aktuális csoport elemszáma:   ") +
                 run::RightAligned(group.Size, 5));
    }
    out.Line();
}

}  // namespace tesmora::rbridge
