/*
 * Runs the two-way mixed analysis of variance. The selected dependent variables are the levels of
 * the repeated factor, and the first grouping variable, read through coding slot 1, splits the
 * cases into groups. RunMixedAnova hands three steps to run::RunAnalysis: MoreColumns adds the
 * grouping column to those read, and Prepare checks the level count and the grouping coding and
 * names the trial factor. AnalyseGroup then makes two passes over each conditional group's
 * complete, coded cases: the first for the sums of the analysis, the second for the level cross
 * products behind the epsilon corrections, before the report is written.
 */
#include "comparisons/MixedAnovaRun.hpp"

#include <span>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/MixedAnova.hpp"
#include "comparisons/MixedAnovaReport.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunCoding.hpp"
#include "run/RunFrame.hpp"
#include "table/Coding.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

namespace {

// The coding slot of the grouping variable.
constexpr int kGroupingSlot = 1;
// A conditional group with fewer complete, coded cases than this gets the too-few-cases note
// instead of an analysis.
constexpr int kLeastCases = 3;

// The dependent variables' count is within the limits; otherwise the refusal.
bool LevelCountAccepted(run::Program& program, int levels) {
    run::ReportWriter& out = program.Frame.OutText;
    // Fewer than two levels leave no repeated factor to test.
    if (levels < 2) {
        out.Line(program.Text("Number of dependent variables is less than 2.", "Nincs függő változó kiválasztva."));
        out.Line(program.Text("No analysis can be performed.", "Emiatt a program nem tud elemzést végezni."));
        return false;
    }
    if (levels > MaxDependentVariables) {
        WriteTooManyVariables(program, levels);
        return false;
    }
    return true;
}

// The grouping variable is there and its coding has two groups or more; otherwise the refusal.
// typedName: its short name as the table has it.
bool GroupingAccepted(run::Program& program, int grouping, const std::string& typedName) {
    run::ReportWriter& out = program.Frame.OutText;
    if (grouping == 0) {
        out.Line(program.Text("No grouping variable has been selected.", "Nincs csoportosító változó kiválasztva."));
        out.Line(program.Text("No analysis will be performed.", "Enélkül a program nem tud elemzést végezni."));
        return false;
    }
    // A group definition that cannot be read closes the report with its reason.
    if (!run::LoadCoding(program, grouping, kGroupingSlot)) return false;
    if (program.Table.CodingSlots[kGroupingSlot].GroupCount() >= 2) return true;
    out.Line(program.Text("Grouping variable: ", "Csoportosító változó: ") + typedName +
             run::LongNameSuffix(program.Table, grouping));
    out.Line(program.Text("Only one group is assigned to this variable.",
                          "Ehhez a változóhoz csak 1 csoport van hozzárendelve."));
    out.Line(program.Text("No analysis will be performed.", "Emiatt az elemzés nem lesz végrehajtva."));
    out.Line();
    return false;
}

// Group labels follow anova.Used, the coding group numbers that entered the analysis, each cut to
// ShortLabelWidth letters, so they line up with the used-group rows of the report.
MixedAnovaLabels LabelsOf(const run::Program& program, const MixedAnova& anova, int grouping,
                          const std::vector<int>& levels) {
    const table::TableState& table = program.Table;
    const table::CodingSlot& coding = table.CodingSlots[kGroupingSlot];
    MixedAnovaLabels labels;
    labels.GroupingName = table.vnam[static_cast<std::size_t>(grouping)];
    labels.TrialFactorName = program.Window<ComparisonDialog>().TrialFactorName;
    labels.Kind = coding.Kind;
    for (const int d : anova.Used) labels.GroupLabels.push_back(table::Utf8Prefix(coding.GroupName(d), table::ShortLabelWidth));
    for (const int v : levels) labels.LevelNames.push_back(table.vnam[static_cast<std::size_t>(v)]);
    return labels;
}

}  // namespace

// Only the exact text Trial is replaced; "trial" or an empty field is kept as it stands.
std::string TrialFactorNameOf(std::string_view field, bool english) {
    if (field != "Trial") return std::string(field);
    return english ? "Trial factor" : "Ismétléses szempont";
}

void RunMixedAnova(run::Program& program) {
    table::TableState& table = program.Table;
    const std::vector<int> groupingVariables = run::VariablesWithRole(table, 'G');
    // The first grouping variable gives the groups; any others are not used.
    const int grouping = groupingVariables.empty() ? 0 : groupingVariables.front();
    run::RunSteps steps;
    steps.MoreColumns = [&](const run::RunSelection&) {
        return grouping > 0 ? std::vector<int>{grouping} : std::vector<int>{};
    };
    steps.Prepare = [&](run::AnalysisRun& run) {
        // The name is read before LowerLongShortNames is called on the table, so a refusal shows
        // it as it stood before that call.
        const std::string typedName = grouping > 0 ? table.vnam[static_cast<std::size_t>(grouping)] : std::string();
        LowerLongShortNames(table);
        ComparisonDialog& dialog = program.Window<ComparisonDialog>();
        // The resolved name is stored on the dialog, where LabelsOf later reads it.
        dialog.TrialFactorName = TrialFactorNameOf(dialog.trialFactorName.Text, program.Frame.UiEnglish);
        const std::vector<int>& levels = run.Selection.Analysed;
        if (!LevelCountAccepted(program, static_cast<int>(levels.size()))) return false;
        if (!GroupingAccepted(program, grouping, typedName)) return false;
        WriteDependentVariables(program, levels);
        return true;
    };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const std::vector<int>& levels = run.Selection.Analysed;
        const auto v = levels.size();
        const table::CodingSlot& coding = table.CodingSlots[kGroupingSlot];
        // The complete cases of the group that fall into a group of the coding.
        const auto forEachCase = [&](const auto& add) {
            run.ForEachCase(group, [&](const run::CaseRow& row) {
                if (!CaseIsComplete(row.Missing, table.Nv)) return;
                // Values holds the dependent variables at 1..v and the grouping column added by
                // MoreColumns at v+1. Cases whose value has no group (GroupOf gives 0) are left
                // out.
                const int d = coding.GroupOf(row.Values[v + 1]);
                if (d > 0) add(d, std::span<const double>(row.Values).subspan(1, v));
            });
        };
        MixedSums sums(static_cast<int>(v), coding.GroupCount());
        // The first pass gives the case count and shows which groups have enough cases.
        forEachCase([&](int d, std::span<const double> x) { sums.AccumulateMixedCase(d, x); });
        const int cases = sums.Cases();
        WriteComparisonGroupHeader(program, group, ComparisonModule::Mixed, cases);
        // Refusals return true so that the run goes on with the next conditional group.
        if (cases > MaxGroupCases) {
            WriteTooManyCases(program, cases, " ");
            return true;
        }
        if (cases < kLeastCases) {
            WriteTooFewCases(program, cases, kLeastCases, " ");
            return true;
        }
        if (sums.UsedGroups().size() < 2) {
            program.Frame.OutText.Line("Number of groups of size at least 2 is less than 2.");
            program.Frame.OutText.Line("No analysis can be performed for this grouping variable.");
            return true;
        }
        MixedAnova anova = ComputeMixedAnova(sums);
        // LevelCrossProducts is built from the finished analysis, so the cases are read a second
        // time to fill it. Its covariance, with the level and case counts, gives the epsilons
        // behind the robust tests.
        LevelCrossProducts crossProducts(anova);
        forEachCase([&](int d, std::span<const double> x) { crossProducts.Add(d, x); });
        anova.AddRobustTests(EpsilonCorrections(crossProducts.Covariance(), anova.Levels, anova.Cases));
        WriteMixedAnovaReport(program, anova, LabelsOf(program, anova, grouping, levels));
        return true;
    };
    run::RunAnalysis(program, TwoWayMixedCode, steps);
}

}  // namespace tesmora::comparisons
