#include "comparisons/OneWayComparison.hpp"

#include <string>

#include "comparisons/ComparisonDialog.hpp"
#include "frame/Program.hpp"
#include "frame/RunFrame.hpp"
#include "frame/TextHelpers.hpp"
#include "table/TableUtilities.hpp"

namespace tesmora::comparisons {

namespace {

// "Grouping variable: " and the grouping variable's name and long name.
void WriteGroupingVariableLine(frame::Program& program, int groupingVar) {
    const auto slot = static_cast<std::size_t>(groupingVar);
    program.Frame.OutText.Line(program.Text("Grouping variable: ", "Csoportosító változó: ") +
                               program.Table.vnam[slot] + frame::LongNameSuffix(program.Table, groupingVar));
}

}  // namespace

OneWayOptions ReadOneWayOptions(const ComparisonDialog& dialog) {
    OneWayOptions options;
    options.TrimPercent = std::stoi(table::ParseIntInRange(dialog.trimPercent.Text, 0, 0, MaxTrimPercent));
    options.DetailedDistributions = dialog.DistributionsDetailed();
    options.CutPoints =
        std::stoi(table::ParseIntInRange(dialog.cutPoints.Text, DefaultCutPoints, MinCutPoints, MaxCutPoints));
    options.SignificanceFilterOn = dialog.significanceFilter.Checked;
    if (options.SignificanceFilterOn) options.SignificanceFilterLevel = dialog.FilterLevel();
    return options;
}

void RunOneWayIndependentComparison(frame::Program& program) {
    const std::vector<int> grouping = frame::VariablesWithRole(program.Table, 'G');
    frame::RunSteps steps;
    steps.AnalyseGroup = [&](frame::AnalysisRun&, const frame::ConditionalGroup& group) {
        frame::WriteGroupHeader(program, group, frame::OneWayComparisonGroupHeader);
        if (!grouping.empty()) WriteGroupingVariableLine(program, grouping.front());
        return true;
    };
    frame::RunAnalysis(program, OneWayIndependentCode, steps);
}

}  // namespace tesmora::comparisons
