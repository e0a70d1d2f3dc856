/*
 * Runs the one-way repeated-measures comparison. The dialog's options are read once, then
 * RunComparison is handed a per-group step. That step flattens a group's usable cases into one
 * case-major array, with one value per analysed dependent variable. It collects the variable names
 * and dispatches on the common scale, either to the nominal report or to the report of means and
 * ranks.
 */
#include "comparisons/RepeatedMeasures.hpp"

#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/RepeatedMeasuresReport.hpp"
#include "comparisons/RepeatedNominal.hpp"
#include "run/Program.hpp"
#include "run/RunFrame.hpp"

namespace tesmora::comparisons {

namespace {

// Common-scale codes: 2 selects the nominal report, 0 the interval tests of means; any other code
// gets the rank-based report without tests of means.
constexpr int kNominalScale = 2;
constexpr int kIntervalScale = 0;

// The dependent values of the usable cases, V per case (the conditional grouping value dropped).
std::vector<double> DependentValues(const UsableCases& usable, int measures) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(usable.Count) * static_cast<std::size_t>(measures));
    for (int c = 0; c < usable.Count; ++c) {
        // Case-major order: case c's value on measure k lands at index c * measures + k - 1, e.g.
        // case 2 of 3 measures, k = 1 at index 6.
        for (int k = 1; k <= measures; ++k) values.push_back(usable.Value(c, k));
    }
    return values;
}

}  // namespace

void RunRepeatedMeasuresOneWay(run::Program& program) {
    const ComparisonOptions options = ReadComparisonOptions(program.Window<ComparisonDialog>());
    ComparisonSteps steps;
    steps.Module = ComparisonModule::RepeatedMeasures;
    // RunComparison invokes this step per conditional group, and that happens before
    // RunRepeatedMeasuresOneWay returns, so the by-reference captures of options and program stay
    // valid.
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup&, const UsableCases& usable) {
        const std::vector<int>& dependent = run.Selection.Analysed;
        const int measures = static_cast<int>(dependent.size());
        const std::vector<double> values = DependentValues(usable, measures);
        const RepeatedMeasures data{usable.Count, measures, values};
        std::vector<std::string> names;
        for (const int v : dependent) names.push_back(program.Table.vnam[static_cast<std::size_t>(v)]);
        if (options.CommonScale == kNominalScale) {
            WriteNominalRepeatedMeasures(program, data, names);
        } else {
            // The interval flag is true only for scale 0, so ordinal data reach the same report
            // but skip its tests of means.
            WriteRepeatedMeasuresReport(program, {data, names, options.CommonScale == kIntervalScale, options.TrimPercent});
        }
        return true;
    };
    RunComparison(program, OneWayRepeatedCode, steps);
}

}  // namespace tesmora::comparisons
