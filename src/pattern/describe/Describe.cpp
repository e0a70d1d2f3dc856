/*
 * Runs the describe analysis over the conditional groups. DescribeRun checks the selection and the
 * limits once. For each group it gathers the cases into a case-by-variable block, with NaN for
 * missing values, then computes and writes the statistics and may save a weighted sum as a new
 * variable. It also keeps correlation results for a comparison across groups, written after the
 * last group. RunDescribe hands these three steps to run::RunAnalysis, and the run object carries
 * the names, the conditional variable and the kept results between steps.
 */
#include "pattern/describe/Describe.hpp"

#include <cmath>
#include <limits>

#include "pattern/PatternDialog.hpp"
#include "pattern/common/PatternReport.hpp"
#include "pattern/describe/DescribeReport.hpp"
#include "run/Program.hpp"
#include "run/ReportWriter.hpp"
#include "run/RunFrame.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::pattern {

namespace {

// The long name of the weighted sum: "a+2.5*b+c" for weights 1, 2.5 and 1.
std::string WeightedSumLongName(const run::Program& program, const DescribeVariables& variables) {
    const table::TableState& table = program.Table;
    std::string name;
    for (std::size_t v = 0; v < variables.Columns.size(); ++v) {
        // Weights are read from varsuly one-based, so variable v takes varsuly[v + 1], the same
        // span AnalyseGroup passes to DescribeGroup.
        const double weight = table.varsuly[v + 1];
        // A weight within 1e-8 of 1 is written as the bare name. Any other weight is written as
        // its four-decimal text followed by a star.
        const bool one = std::fabs(weight - 1) < 1e-8;
        if (!one) name += (v > 0 ? "+" : "") + table::FourDecimalText(weight, program.Frame.DecimalSep) + "*";
        else if (v > 0) name += "+";
        name += variables.Name(static_cast<int>(v));
    }
    return name;
}

class DescribeRun {
public:
    DescribeRun(run::Program& program, DescribeOptions options) : program_(program), options_(std::move(options)) {}

    bool Prepare(run::AnalysisRun& run) {
        table::TableState& table = program_.Table;
        const int V = static_cast<int>(run.Selection.Analysed.size());
        // V is checked before the weights are loaded, because LoadVariableWeights takes V.
        if (V == 0) {
            StopWithoutVariables(program_);
            return false;
        }
        if (!LoadVariableWeights(program_, V)) return false;
        variables_.Columns = run.Selection.Analysed;
        variables_.Names = ReportShortNames(program_);
        if (V > DescribeVariableLimit) {
            WriteVariableLimitLines(program_, V, DescribeVariableLimit);
            return false;
        }
        // The case limit applies to all data rows (Mx), not to the cases of one group.
        if (table.Mx > DescribeCaseLimit) {
            WriteCaseLimitLines(program_, table.Mx, DescribeCaseLimit);
            return false;
        }
        condVar_ = run.Selection.CondVar;
        return true;
    }

    bool AnalyseGroup(run::AnalysisRun& run, const run::ConditionalGroup& group) {
        const int V = static_cast<int>(variables_.Columns.size());
        const table::TableState& table = program_.Table;
        // Cases starts at the group size and is reset below to the number of rows actually
        // visited.
        DescribeData data{V, group.Size, {}};
        // Values are stored case by case: variable v of case i sits at i * V + v.
        data.Values.resize(static_cast<std::size_t>(V) * static_cast<std::size_t>(group.Size));
        std::vector<int> rows;
        rows.reserve(static_cast<std::size_t>(group.Size));
        run.ForEachCase(group, [&](const run::CaseRow& row) {
            const std::size_t i = rows.size();
            // Cases beyond group.Size are ignored, so writes stay inside the block sized for the
            // group.
            if (i >= static_cast<std::size_t>(group.Size)) return;
            for (int v = 0; v < V; ++v) {
                // Row values and missing flags are indexed from 1, hence v + 1.
                const std::size_t k = static_cast<std::size_t>(v) + 1;
                data.Values[i * static_cast<std::size_t>(V) + static_cast<std::size_t>(v)] =
                    row.Missing[k] != 0 ? std::numeric_limits<double>::quiet_NaN() : row.Values[k];
            }
            rows.push_back(row.Row);
        });
        data.Cases = static_cast<int>(rows.size());
        const std::span<const double> weights(table.varsuly.data() + 1, static_cast<std::size_t>(V));
        // Correlations are requested only when there are at least two variables.
        DescribeResults results = DescribeGroup(data, weights, options_.Correlations && V > 1);

        WritePatternGroupHeader(program_, group, DescribeGroupHeader);
        WriteDescribeStatistics(program_, variables_, results, group.Size, options_.Correlations);
        // SaveWeightedSum reads results before the next line may move them into compared_, so the
        // two calls must stay in this order.
        if (options_.SaveWeightedSum) SaveWeightedSum(group, results, rows);
        // A group is kept only when its index and the variable count are within the comparison
        // limits and there are at least two variables. Over-limit cases are reported in
        // AfterGroups.
        if (ComparingGroups() && group.Index <= ComparedGroupLimit && V <= ComparedVariableLimit && V > 1)
            compared_.push_back(KeepForComparison(group.Index, group.Name(), std::move(results)));
        return true;
    }

    void AfterGroups() {
        if (!ComparingGroups()) return;
        if (GroupCount() > ComparedGroupLimit || static_cast<int>(variables_.Columns.size()) > ComparedVariableLimit) {
            program_.Frame.OutText.Line(program_.Text(
                "The correlation matrices of the conditional groups were not compared (more than 50 groups or more than 50 variables).",
                "A feltételes csoportok korrelációs mátrixait nem hasonlítottuk össze (50-nél több csoport vagy 50-nél több változó)."));
            return;
        }
        // Groups without cases have nothing to compare.
        if (compared_.size() > 1) WriteGroupComparison(program_, variables_, compared_, GroupCount());
    }

private:
    // The conditional groups, those without cases too, once the frame has loaded their coding.
    int GroupCount() const { return condVar_ > 0 ? program_.Table.CodingSlots[0].GroupCount() : 1; }
    bool ComparingGroups() const { return options_.CompareGroups && GroupCount() > 1; }

    void SaveWeightedSum(const run::ConditionalGroup& group, const DescribeResults& results,
                         const std::vector<int>& rows) {
        run::ReportWriter& out = program_.Frame.OutText;
        if (!RoomForResultVariable(program_)) {
            const std::string limit = std::to_string(table::MaxVariables);
            out.Line(program_.Text(
                "The weighted sum as a new variable cannot be created since the total number of variables would be over " +
                    limit + ".",
                "A súlyozott összeg nem hozható létre, mert az összes változók száma így meghaladná a megengedett felső limitet (" +
                    limit + ")."));
            return;
        }
        // There is one text per data row. Rows outside this group, and cases whose sum is NaN,
        // stay empty, so each conditional group adds its own variable that is filled only for its
        // rows.
        std::vector<std::string> texts(static_cast<std::size_t>(program_.Table.Mx));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const double sum = results.WeightedSum[i];
            if (std::isnan(sum)) continue;
            // Rows are 1-based, so row r goes to texts[r - 1], cut to 12 characters.
            texts[static_cast<std::size_t>(rows[i] - 1)] =
                table::Utf8Prefix(table::FourDecimalText(sum, program_.Frame.DecimalSep), 12);
        }
        table::ResultVariable variable;
        variable.ShortName = table::Utf8Prefix(options_.WeightedSumName, 12);
        variable.LongName = WeightedSumLongName(program_, variables_);
        const std::optional<int> added = run::AddRunResultVariable(program_, variable, texts);
        // If the variable was not added, no success lines are written.
        if (!added) return;
        // The message shows the short name stored in the dictionary at the returned index.
        const std::string shortName = program_.Data.Dictionary.Cell(table::VarShortName, *added);
        out.Line(program_.Text("The weighted sum of the selected variables ", "A kiválasztott változók súlyozott összegét ") +
                 (group.Conditional() ? program_.Text("for the current conditional group ",
                                                      "az adott feltételes csoportra vonatkozóan ")
                                      : std::string()) +
                 program_.Text("has been successfully saved.", "sikeresen elmentettük."));
        out.Line(program_.Text("The name of the new variable is ", "Az új változó neve: ") + shortName);
        out.Line(program_.Text("Long name: ", "Hosszú neve: ") + variable.LongName);
    }

    run::Program& program_;
    const DescribeOptions options_;
    DescribeVariables variables_;
    int condVar_ = 0;
    std::vector<ComparedGroup> compared_;
};

}  // namespace

DescribeOptions ReadDescribeOptions(const PatternDialog& dialog) {
    DescribeOptions options;
    options.Correlations = dialog.correlationMatrix.Checked;
    // Comparing groups needs the correlation matrices, so it is off whenever they are off.
    options.CompareGroups = dialog.compareGroupCorrelations.Checked && options.Correlations;
    options.SaveWeightedSum = dialog.saveWeightedSum.Checked;
    options.WeightedSumName = dialog.weightedSumName.Text;
    return options;
}

void RunDescribe(run::Program& program) {
    DescribeRun describe(program, ReadDescribeOptions(program.Window<PatternDialog>()));
    run::RunSteps steps;
    // The lambdas capture describe by reference; it lives until RunAnalysis returns.
    steps.Prepare = [&](run::AnalysisRun& run) { return describe.Prepare(run); };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return describe.AnalyseGroup(run, group);
    };
    steps.AfterGroups = [&](run::AnalysisRun&) { describe.AfterGroups(); };
    run::RunAnalysis(program, DescribeCode, steps);
}

}  // namespace tesmora::pattern
