/*
 * Runs analysis codes 11 to 15: the options are read from the dialog once, and RunAnalysis is
 * given a prepare step and a per-group step. The prepare step sizes and fills the hypothetical
 * values. When a conditional grouping variable is set, it also turns off code 13's case-level
 * outputs. Per group, RunGroup marks the group's rows and reads each analysed variable's usable
 * values once into its moments, then branches by code: code 11 reads on worker threads and writes
 * one table, codes 13 and 15 build a class tally, and codes 12 and 14 build a value tally for
 * quantiles and trimmed statistics. RunGroup returns false only when RunClassVariable does.
 */
#include "descriptives/Descriptives.hpp"

#include <algorithm>
#include <string>

#include "descriptives/DescriptiveResults.hpp"
#include "descriptives/DescriptiveTables.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "descriptives/Frequencies.hpp"
#include "descriptives/MeanMedianTests.hpp"
#include "descriptives/Normality.hpp"
#include "io/OrderedBlocks.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunFrame.hpp"
#include "run/SwitchWords.hpp"
#include "stats/ClassTally.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/NumericColumnCache.hpp"

namespace tesmora::descriptives {

namespace {

// For code 11 the notation is written only above group 1. With a conditional group an empty line
// comes before it, without one an empty line follows it, so one blank line separates it either
// way. The cases-read count is Table.Mx, right-aligned in five places; the group size and the
// p-value notation of codes 14 and 15 follow only where they apply.
void WriteGroupHeader(run::Program& program, const DescriptiveOptions& options,
                      const run::ConditionalGroup& group) {
    run::ReportWriter& out = program.Frame.OutText;
    if (group.Index == 1 && options.AnalysisCode == BasicStatisticsCode) {
        if (group.Conditional()) out.Line();
        WriteBasicNotation(program);
        if (!group.Conditional()) out.Line();
    }
    if (group.Conditional()) {
        out.Line();
        out.Line();
        out.Line(program.Text("GROUP INDEX: ", "CSOPORTINDEX: ") + std::to_string(group.Index) +
                 program.Text(".  Group name: ", ".  Csoportnév: ") + group.Name());
        out.Line();
    }
    out.Line(program.Text("Number of cases read:  ", "A beolvasott összes eset száma: ") +
             run::RightAligned(program.Table.Mx, 5));
    if (group.Conditional()) {
        out.Line(program.Text("Cases in current group: ", "Az aktuális csoport elemszáma:   ") +
                 run::RightAligned(group.Size, 5));
    }
    if (options.AnalysisCode == MeanMedianTestsCode || options.AnalysisCode == NormalityCode) {
        out.Line();
        out.Line(program.Text("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                              "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
    }
    out.Line();
}

// The class tally of one variable's values for codes 13 and 15.
stats::ClassTally ClassPass(const std::vector<double>& values, const stats::MomentAccumulator& m, int classCount,
                            bool regroup) {
    // The classes span the variable's observed minimum to maximum, so every value passed in falls
    // within that range.
    stats::ClassTally tally(m.Min(), m.Max(), classCount, regroup);
    for (double x : values) tally.Add(x);
    return tally;
}

// Codes 13 and 15 for one variable: heading, tally, report, result variables. False when the
// run must end (a group definition that cannot be read; the report is closed).
bool RunClassVariable(run::Program& program, const DescriptiveOptions& options, const run::ConditionalGroup& group,
                      const VariableStatistics& variable, const std::vector<double>& values) {
    const int v = variable.Variable;
    const stats::MomentAccumulator& m = variable.Moments;
    const auto slot = static_cast<std::size_t>(v);
    // ScaleCode can be shorter than the variable number, for example under codes other than 13; a
    // missing entry counts as continuous.
    const int scale = slot < program.Table.ScaleCode.size() ? program.Table.ScaleCode[slot] : ContinuousScale;
    WriteVariableHeading(program, v);
    if (options.AnalysisCode == NormalityCode) {
        std::optional<stats::ClassTally> tally;
        // Code 15 builds a tally only when the values have spread, with multiplier 1.0; otherwise
        // NormalityTestGate receives an empty optional.
        if (m.HasSpread()) tally = ClassPass(values, m, stats::ClassCount(m.N(), 1.0, false, true), true);
        NormalityTestGate(program, m, tally);
        if (options.SaveStandardized)
            CreateStandardizedVariable(program, v, group, m.Mean(), m.SD(), options.StandardizeKind);
        return true;
    }
    // Group-defined variables use their own frequency routine, whose false return ends the run.
    if (scale == GroupDefinedScale) return WriteGroupDefinedFrequencies(program, options, group, v);
    const bool discrete = scale == DiscreteScale;
    // With zero or one value no frequency table is made; the message reports the count.
    if (m.N() <= 1) {
        WriteTooFewValues(program, v, m.N());
        return true;
    }
    const stats::ClassTally tally =
        ClassPass(values, m, stats::ClassCount(m.N(), options.ClassMultiplier, discrete, false), !discrete);
    const std::vector<FrequencyRow> rows = WriteFrequencyTable(program, v, m.N(), m.Min(), m.Max(), tally);
    // Binarized and percentile variables are made only from discrete tables, with a flag telling
    // them whether the tally counted any Other values.
    if (!discrete) return true;
    if (options.BinarizeRequested) CreateBinarizedVariables(program, v, rows, tally.Other() > 0);
    if (options.PercentileRequested) CreatePercentileVariable(program, v, rows, tally.Other() > 0);
    return true;
}

// The value tally of one variable's values, then its quantiles and trimmed statistics.
std::optional<stats::ValueTally> QuantilePass(const DescriptiveOptions& options, VariableStatistics& variable,
                                       const std::vector<double>& values) {
    const stats::MomentAccumulator& m = variable.Moments;
    // With no values Quantile and Trimmed stay empty and the caller receives no tally.
    if (m.N() == 0) return std::nullopt;
    stats::ValueTally tally(m.Min(), m.Max(), values);
    variable.Quantile = tally.ComputeQuantiles();
    variable.Trimmed = tally.Trimmed(options.TrimPercent);
    return tally;
}

double HypotheticalValue(const run::Program& program, int variable) {
    const std::vector<double>& values = program.Table.HypotheticalValues;
    const auto slot = static_cast<std::size_t>(variable);
    // Variables past the end of the list count as having no hypothetical value.
    return slot < values.size() ? values[slot] : UnspecifiedHypotheticalValue;
}

// Code 14 takes the values of column 9 where it has one; code 12 with trimming clears them all.
void UpdateHypotheticalValues(run::Program& program, const DescriptiveOptions& options,
                              const run::RunSelection& selection) {
    std::vector<double>& values = program.Table.HypotheticalValues;
    // Slots are indexed directly by variable number up to NI, so the vector needs NI + 1 entries;
    // new slots start unspecified.
    if (values.size() < static_cast<std::size_t>(program.Table.NI) + 1) {
        values.resize(static_cast<std::size_t>(program.Table.NI) + 1, UnspecifiedHypotheticalValue);
    }
    // This reset happens before the code-14 return, so it only runs for code 12 with trimming.
    if (options.AnalysisCode == DetailedStatisticsCode && !options.DetailedTableMode()) {
        std::fill(values.begin(), values.end(), 0.0);
    }
    if (options.AnalysisCode != MeanMedianTestsCode) return;
    const ui::CellTable& vars = program.Data.Dictionary;
    for (int variable : selection.Analysed) {
        if (variable >= vars.RowCount()) continue;
        // A cell that does not read as a number leaves that variable's previous value in place;
        // variables past the dictionary's rows are skipped.
        const std::optional<double> value =
            table::ReadFourDecimalNumber(vars.CellView(table::VarHypothetical, variable), program.Frame.DecimalSep);
        if (value) values[static_cast<std::size_t>(variable)] = *value;
    }
}

// The rows of a conditional group, indexed by row; empty without a conditional grouping
// variable, for every row.
std::vector<std::uint8_t> GroupRows(run::Program& program, const run::ConditionalGroup& group) {
    std::vector<std::uint8_t> rows;
    if (!group.Conditional()) return rows;
    // Row numbers run 1..Mx, so slot 0 stays 0; each other slot is 1 when the group contains that
    // row.
    rows.assign(static_cast<std::size_t>(program.Table.Mx) + 1, 0);
    for (int row = 1; row <= program.Table.Mx; ++row) rows[static_cast<std::size_t>(row)] = group.Contains(program, row);
    return rows;
}

// False when the run has ended early; its report is closed.
bool RunGroup(run::AnalysisRun& run, const DescriptiveOptions& options, const run::ConditionalGroup& group) {
    run::Program& program = run.Program();
    const std::vector<std::uint8_t> rows = GroupRows(program, group);
    const std::vector<int>& analysedVariables = run.Selection.Analysed;
    std::vector<VariableStatistics> variables(analysedVariables.size());
    for (std::size_t k = 0; k < variables.size(); ++k) variables[k].Variable = analysedVariables[k];
    WriteGroupHeader(program, options, group);
    std::vector<double> values;
    if (options.AnalysisCode == BasicStatisticsCode) {
        // The variables are read and summed on worker threads, each into room made here: a
        // worker thread's heap would keep what it gave out. Their text cells are parsed first,
        // so that the workers only read the table.
        program.Table.CaseValues.Prefetch(program.Data.Cases, analysedVariables, program.Frame.DecimalSep);
        // One buffer per worker, never more than there are variables, each reserved for Mx values
        // so reading need not grow it; a negative Mx reserves nothing.
        std::vector<std::vector<double>> room(std::min(io::WorkerCount(), variables.size()));
        for (std::vector<double>& cases : room) cases.reserve(static_cast<std::size_t>(std::max(program.Table.Mx, 0)));
        // Each call writes only variables[k], so workers never share a result slot; the table is
        // written after all of them finish.
        io::RunInOrder(
            variables.size(),
            [&](std::size_t k, std::size_t worker) {
                table::ReadUsableValues(program, variables[k].Variable, rows, room[worker]);
                variables[k].Moments = stats::MomentAccumulator::Of(room[worker]);
            },
            [](std::size_t) {});
        WriteBasicTable(program, variables);
        return true;
    }
    bool rowsWritten = false;
    for (std::size_t k = 0; k < variables.size(); ++k) {
        // The progress label carries the 1-based position of the variable in the selection.
        run.Progress().Show(program.Frame.ProgressLabel + std::to_string(k + 1));
        VariableStatistics& variable = variables[k];
        table::ReadUsableValues(program, variable.Variable, rows, values);
        variable.Moments = stats::MomentAccumulator::Of(values);
        if (options.AnalysisCode == FrequenciesCode || options.AnalysisCode == NormalityCode) {
            if (!RunClassVariable(program, options, group, variable, values)) {
                // The progress text is cleared before the early return as well.
                run.Progress().Show("");
                return false;
            }
            continue;
        }
        if (options.AnalysisCode == MeanMedianTestsCode) {
            const double h = HypotheticalValue(program, variable.Variable);
            std::optional<stats::ValueTally> tally;
            // Without a hypothetical value no tally is built and WriteMeanMedianTests receives a
            // null pointer.
            if (h > UnspecifiedHypotheticalValue) tally = QuantilePass(options, variable, values);
            WriteMeanMedianTests(program, options, variable, tally ? &*tally : nullptr, h);
            continue;
        }
        // The header goes before the first variable even if that variable turns out to have no
        // values.
        if (options.DetailedTableMode() && k == 0) WriteDetailedHeader(program, options);
        QuantilePass(options, variable, values);
        // Variables with no values in the group get neither a row nor estimates.
        if (variable.Moments.N() == 0) continue;
        if (options.DetailedTableMode()) {
            WriteDetailedRow(program, options, variable);
            rowsWritten = true;
        } else {
            WritePointEstimates(program, options, variable);
        }
    }
    // The notation follows the detailed table only if at least one row was written.
    if (rowsWritten) WriteDetailedNotation(program);
    run.Progress().Show("");
    return true;
}

// Binarized and percentile variables hold every case, so a run split into groups makes none.
void SkipCaseResults(run::Program& program, DescriptiveOptions& options) {
    run::ReportWriter& out = program.Frame.OutText;
    // Only code 13 creates these; the flags are cleared in the run's own copy of the options and
    // each is reported once.
    if (options.AnalysisCode != FrequenciesCode) return;
    if (options.BinarizeRequested) {
        options.BinarizeRequested = false;
        out.Line(program.Text("Since conditional group is specified, binarization was not done.",
                              "Mivel feltételes csoport ki lett jelölve, binarizálást nem végeztünk."));
        out.Line();
    }
    if (options.PercentileRequested) {
        options.PercentileRequested = false;
        out.Line(program.Text("Since conditional group is specified, percentile variables were not created.",
                              "Mivel feltételes csoport ki lett jelölve, percentilis változókat nem hoztunk létre."));
        out.Line();
    }
}

}  // namespace

DescriptiveOptions ReadDescriptiveOptions(const DescriptivesDialog& form, int analysisCode) {
    DescriptiveOptions options;
    options.AnalysisCode = analysisCode;
    // Any text other than "90" or "95" gives code 2, that is 99%.
    options.ConfidenceLevelCode = form.confidenceLevel.Text == "90" ? 0 : form.confidenceLevel.Text == "95" ? 1 : 2;
    options.TrimPercent = run::EditToInt(form.trimPercent.Text, 0, 0, 25);
    options.BinarizeRequested = form.binarizedVariables.Checked;
    options.PercentileRequested = form.percentileVariables.Checked;
    options.EqualityTestRequested = form.equalFrequencyTest.Checked;
    options.ClassMultiplier = run::EditToFloat(form.classMultiplier.Text, 1.0, 1.0, 6.0);
    options.SaveStandardized = run::SwitchIsOn(form.saveStandardizedSwitch.Caption);
    // Kind 0 when saving is off, 2 for T-scale scores, 1 otherwise.
    options.StandardizeKind = !options.SaveStandardized ? 0 : form.tScaleScores.Checked ? 2 : 1;
    return options;
}

void DescriptivesMain(run::Program& program) {
    DescriptivesDialog& form = program.Window<DescriptivesDialog>();
    const DescriptiveOptions options = ReadDescriptiveOptions(form, program.Frame.AnalysisCode);
    RunDescriptives(program, options);
    // After each run the save switch goes back to off and its kind panel is hidden, so every run
    // must turn saving on again.
    form.saveStandardizedSwitch.Caption = run::SwitchCaption(run::SwitchState::Off, program.Frame.UiEnglish);
    form.saveStandardizedSwitch.ControlColor = SaveSwitchOffColor;
    form.standardizedKindPanel.Visible = false;
}

void RunDescriptives(run::Program& program, const DescriptiveOptions& requested) {
    // A copy, because the prepare step may clear the binarize and percentile requests for this
    // run.
    DescriptiveOptions options = requested;
    run::RunSteps steps;
    // The lambdas capture program and options by reference; both outlive RunAnalysis, which is the
    // only place they are called.
    steps.Prepare = [&](run::AnalysisRun& run) {
        UpdateHypotheticalValues(program, options, run.Selection);
        if (run.Selection.CondVar > 0) SkipCaseResults(program, options);
        return true;
    };
    steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
        return RunGroup(run, options, group);
    };
    run::RunAnalysis(program, options.AnalysisCode, steps);
}

}  // namespace tesmora::descriptives
