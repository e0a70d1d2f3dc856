/*
 * Runs the descriptive analyses (basic, detailed, frequencies, mean/median tests, normality) over
 * the data table and writes them to the report. RunDescriptives checks that the analysis is built,
 * loads its critical tables and opens the report. It then turns the role letters into a Selection
 * and the 1-based entry list xnn, prefetches the analysed columns and prepares the hypothetical
 * values. If a conditional grouping variable exists, it loads its coding and writes the group
 * frequencies. RunGroup then handles each non-empty group: one GetCase pass fills every variable's
 * moments, and any later pass re-reads the rows and filters them through CaseGroup::Contains. The
 * report is closed and shown only when every group ran to the end.
 */
#include "stats/Descriptives.hpp"

#include <cstdio>
#include <string>

#include "frame/AnalysisRegistry.hpp"
#include "frame/MainWindow.hpp"
#include "frame/Program.hpp"
#include "frame/ReportFrame.hpp"
#include "frame/StatusMessage.hpp"
#include "frame/TextHelpers.hpp"
#include "stats/ClassTally.hpp"
#include "stats/DescriptiveResults.hpp"
#include "stats/DescriptiveTables.hpp"
#include "stats/Frequencies.hpp"
#include "stats/DescriptivesDialog.hpp"
#include "stats/MeanMedianTests.hpp"
#include "stats/Normality.hpp"
#include "table/CaseReader.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/NumericColumnCache.hpp"

namespace tesmora::stats {

namespace {

// Progress messages go to the descriptives dialog's own status bar, not the main window's.
ui::StatusBar& StatusBar(frame::Program& program) { return program.Window<DescriptivesDialog>().statusBar; }

// The analysed variables (role "X") in table order and the conditional grouping variable
// (role "N", the last one), which GetCase reads as the entry after them.
struct Selection {
    std::vector<int> Analysed;
    int CondVar = 0;
};

// Scans table positions 1 to NI, bounded by the role table's size. For example, roles X at 2 and 5
// with N at 3 give Analysed {2, 5}, CondVar 3, xnn {0, 2, 5, 3} and Nv 3.
Selection ReadSelection(frame::Program& program) {
    table::TableState& table = program.Table;
    Selection selection;
    for (int p = 1; p <= table.NI && p < static_cast<int>(table.VariableRoleTable.size()); ++p) {
        const char role = table.VariableRoleTable[static_cast<std::size_t>(p)];
        if (role == 'X') selection.Analysed.push_back(p);
        if (role == 'N') selection.CondVar = p;
    }
    // Entry 0 of xnn is a placeholder, so the analysed variables sit at entries 1 to
    // Analysed.size() and the grouping variable at the entry after them.
    table.xnn.assign(1, 0);
    table.xnn.insert(table.xnn.end(), selection.Analysed.begin(), selection.Analysed.end());
    if (selection.CondVar > 0) table.xnn.push_back(selection.CondVar);
    table.Nv = static_cast<int>(table.xnn.size()) - 1;
    return selection;
}

// Pads on the left to width; a wider value is printed in full. For example, 42 at width 5 gives "
// 42" and 123456 gives "123456".
std::string RightAligned(int value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    return buffer;
}

// The cut counts bytes of the std::string, so it can end inside a multi-byte character.
std::string GroupName(const table::CodingSlot& groups, int g) {
    return groups.GroupName(g).substr(0, table::LongLabelWidth);
}

// sizes is indexed by the 1-based group index; entry 0 is not read here.
void WriteConditionalGroupTable(frame::Program& program, int condVar, const table::CodingSlot& groups,
                                const std::vector<int>& sizes) {
    frame::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Conditional grouping variable: ", "Feltételes csoportosító változó: ") +
             program.Table.vnam[static_cast<std::size_t>(condVar)]);
    out.Line();
    out.Line(program.Text("Frequencies of conditional groups", "Feltételes csoportok gyakoriságai"));
    out.Line(program.Text("Index\tGroup name   \tFrequency", "Index\tCsoportnév   \tGyakoriság"));
    for (int g = 1; g <= groups.GroupCount(); ++g) {
        const std::string name = GroupName(groups, g);
        const int length = static_cast<int>(name.size());
        // Pads the name to its column by length band. A 3-byte name gets 19 blanks, a 6-byte name
        // 10 and a 10-byte name 4; names of 14 bytes or more still get one blank.
        const int blanks = std::max(1, length < 5 ? 22 - length : length < 7 ? 16 - length : 14 - length);
        out.Line(std::to_string(g) + "\t" + name + std::string(static_cast<std::size_t>(blanks), ' ') + "\t" +
                 std::to_string(sizes[static_cast<std::size_t>(g)]));
    }
}

void WriteGroupHeader(frame::Program& program, const DescriptiveOptions& options, int condVar, int g,
                      const table::CodingSlot* groups, int groupSize) {
    frame::ReportWriter& out = program.Frame.OutText;
    // The basic notation goes out only when g is 1. Its blank line comes before it in a grouped
    // run and after it in an ungrouped one.
    if (g == 1 && options.AnalysisCode == BasicStatisticsCode) {
        if (condVar > 0) out.Line();
        WriteBasicNotation(program);
        if (condVar == 0) out.Line();
    }
    if (condVar > 0) {
        out.Line();
        out.Line();
        out.Line(program.Text("GROUP INDEX: ", "CSOPORTINDEX: ") + std::to_string(g) +
                 program.Text(".  Group name: ", ".  Csoportnév: ") + GroupName(*groups, g));
        out.Line();
    }
    out.Line(program.Text("Number of cases read:  ", "A beolvasott összes eset száma: ") +
             RightAligned(program.Table.Mx, 5));
    if (condVar > 0) {
        out.Line(program.Text("Cases in current group: ", "Az aktuális csoport elemszáma:   ") +
                 RightAligned(groupSize, 5));
    }
    if (options.AnalysisCode == MeanMedianTestsCode || options.AnalysisCode == NormalityCode) {
        out.Line();
        out.Line(program.Text("Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                              "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
    }
    out.Line();
}

// The class pass of one variable of codes 13 and 15: its tally in the group.
ClassTally ClassPass(frame::Program& program, const CaseGroup& group, const MomentAccumulator& m, int variable,
                     int classCount, bool regroup) {
    // The class range comes from the first pass's Min and Max, and the rows are read again cell by
    // cell rather than taken from the moments.
    ClassTally tally(m.Min(), m.Max(), classCount, regroup);
    for (int row = 1; row <= program.Table.Mx; ++row) {
        const table::CaseValue cell = table::GetCaseValue(program, row, variable);
        if (cell.Missing == 0 && group.Contains(program, row)) tally.Add(cell.Value);
    }
    return tally;
}

// Codes 13 and 15 for one variable: heading, tally, report, result variables. False when the
// run must end (a group definition that cannot be read; the report is closed).
bool RunClassVariable(frame::Program& program, const DescriptiveOptions& options, const CaseGroup& group,
                      const VariableStatistics& variable) {
    const int v = variable.Variable;
    const MomentAccumulator& m = variable.Moments;
    const auto slot = static_cast<std::size_t>(v);
    // A variable with no scale code in the table is treated as continuous.
    const int scale = slot < program.Table.ScaleCode.size() ? program.Table.ScaleCode[slot] : ContinuousScale;
    WriteVariableHeading(program, v);
    if (options.AnalysisCode == NormalityCode) {
        std::optional<ClassTally> tally;
        // The class tally is made only for more than one value with a variance of at least 1e-8;
        // otherwise NormalityTestGate gets an empty optional.
        if (m.N() > 1 && m.Variance() >= 1e-8) {
            tally = ClassPass(program, group, m, v, ClassCount(m.N(), 1.0, false, true), true);
        }
        NormalityTestGate(program, m, tally);
        if (options.SaveStandardized)
            CreateStandardizedVariable(program, v, group, m.Mean(), m.SD(), options.StandardizeKind);
        return true;
    }
    // This is the only path on which RunClassVariable can return false; every other branch returns
    // true.
    if (scale == GroupDefinedScale) return WriteGroupDefinedFrequencies(program, options, group, v);
    const bool discrete = scale == DiscreteScale;
    // With zero or one value no classes are formed and only the short notice is written.
    if (m.N() <= 1) {
        WriteTooFewValues(program, v, m.N());
        return true;
    }
    const ClassTally tally =
        ClassPass(program, group, m, v, ClassCount(m.N(), options.ClassMultiplier, discrete, false), !discrete);
    const std::vector<FrequencyRow> rows = WriteFrequencyTable(program, v, m.N(), m.Min(), m.Max(), tally);
    // Result variables are made only for discrete variables; continuous ones stop after the table.
    if (!discrete) return true;
    if (options.BinarizeRequested) CreateBinarizedVariables(program, v, rows, tally.Other() > 0);
    if (options.PercentileRequested) CreatePercentileVariable(program, v, rows, tally.Other() > 0);
    return true;
}

// The second pass of one variable: its value tally in the group, then quantiles and trimming.
std::optional<ValueTally> QuantilePass(frame::Program& program, const DescriptiveOptions& options,
                                       const CaseGroup& group, VariableStatistics& variable) {
    const MomentAccumulator& m = variable.Moments;
    // A group with no values of the variable leaves Quantile and Trimmed as they were and returns
    // no tally.
    if (m.N() == 0) return std::nullopt;
    ValueTally tally(m.Min(), m.Max());
    for (int row = 1; row <= program.Table.Mx; ++row) {
        const table::CaseValue cell = table::GetCaseValue(program, row, variable.Variable);
        if (cell.Missing == 0 && group.Contains(program, row)) tally.Add(cell.Value);
    }
    variable.Quantile = tally.ComputeQuantiles();
    variable.Trimmed = tally.Trimmed(options.TrimPercent);
    return tally;
}

double HypotheticalValue(const frame::Program& program, int variable) {
    const std::vector<double>& values = program.Table.HypotheticalValues;
    const auto slot = static_cast<std::size_t>(variable);
    // Variables beyond the vector count as having no hypothetical value.
    return slot < values.size() ? values[slot] : UnspecifiedHypotheticalValue;
}

// Code 14 takes the values of column 9 where it has one; code 12 with trimming clears them all.
void UpdateHypotheticalValues(frame::Program& program, const DescriptiveOptions& options, const Selection& selection) {
    std::vector<double>& values = program.Table.HypotheticalValues;
    // Grows to NI + 1 slots so every 1-based table position can be indexed; existing values are
    // kept.
    if (values.size() < static_cast<std::size_t>(program.Table.NI) + 1) {
        values.resize(static_cast<std::size_t>(program.Table.NI) + 1, UnspecifiedHypotheticalValue);
    }
    // Code 12 outside table mode sets every slot, including any from code 14, to 0.0.
    if (options.AnalysisCode == DetailedStatisticsCode && !options.DetailedTableMode()) {
        std::fill(values.begin(), values.end(), 0.0);
    }
    if (options.AnalysisCode != MeanMedianTestsCode) return;
    const ui::StringGrid& vars = program.MainWindow().variableGrid;
    for (int variable : selection.Analysed) {
        // Analysed positions beyond the variable grid's rows are skipped, and an unreadable cell
        // leaves that variable's previous value in place.
        if (variable >= vars.RowCount()) continue;
        const std::optional<double> value =
            table::ReadFourDecimalNumber(vars.CellView(table::VarHypothetical, variable), program.Frame.DecimalSep);
        if (value) values[static_cast<std::size_t>(variable)] = *value;
    }
}

// False when the run has ended early; its report is closed.
bool RunGroup(frame::Program& program, const DescriptiveOptions& options, const Selection& selection,
              const table::CodingSlot* groups, int g, int groupSize) {
    table::TableState& table = program.Table;
    std::vector<VariableStatistics> variables(selection.Analysed.size());
    for (std::size_t k = 0; k < variables.size(); ++k) variables[k].Variable = selection.Analysed[k];
    const std::size_t analysed = variables.size();
    // The first pass reads every row into XB and XMB in xnn order, so entry k + 1 is analysed
    // variable k and entry analysed + 1 is the grouping variable. Each variable's moments take its
    // own non-missing values, so counts may differ between variables.
    for (int row = 1; row <= table.Mx; ++row) {
        table::GetCase(program, row, table.XB, table.XMB);
        if (groups != nullptr) {
            const std::size_t cond = analysed + 1;
            // A row whose grouping value is missing, or falls in another group, contributes to no
            // variable.
            if (table.XMB[cond] != 0 || groups->GroupOf(table.XB[cond]) != g) continue;
        }
        for (std::size_t k = 0; k < analysed; ++k) {
            if (table.XMB[k + 1] == 0) variables[k].Moments.Add(table.XB[k + 1]);
        }
    }
    WriteGroupHeader(program, options, selection.CondVar, g, groups, groupSize);
    if (options.AnalysisCode == BasicStatisticsCode) {
        WriteBasicTable(program, variables);
        return true;
    }
    // Later passes filter rows through this; with no groups, Contains accepts every row.
    const CaseGroup group{groups, selection.CondVar, g, groupSize};
    bool rowsWritten = false;
    for (std::size_t k = 0; k < analysed; ++k) {
        frame::ShowStatusMessage(program, StatusBar(program), program.Frame.ProgressLabel + std::to_string(k + 1));
        if (options.AnalysisCode == FrequenciesCode || options.AnalysisCode == NormalityCode) {
            if (!RunClassVariable(program, options, group, variables[k])) {
                // The status line is cleared before leaving, since the caller returns at once.
                frame::ShowStatusMessage(program, StatusBar(program), "");
                return false;
            }
            continue;
        }
        if (options.AnalysisCode == MeanMedianTestsCode) {
            const double h = HypotheticalValue(program, variables[k].Variable);
            std::optional<ValueTally> tally;
            // The value tally is made only when the variable has a hypothetical value; otherwise
            // the tests get a null tally.
            if (h > UnspecifiedHypotheticalValue) tally = QuantilePass(program, options, group, variables[k]);
            WriteMeanMedianTests(program, options, variables[k], tally ? &*tally : nullptr, h);
            continue;
        }
        // The detailed header is written once, just before the first variable.
        if (options.DetailedTableMode() && k == 0) WriteDetailedHeader(program, options);
        QuantilePass(program, options, group, variables[k]);
        // A variable with no values gets neither a row nor point estimates.
        if (variables[k].Moments.N() == 0) continue;
        if (options.DetailedTableMode()) {
            WriteDetailedRow(program, options, variables[k]);
            rowsWritten = true;
        } else {
            WritePointEstimates(program, options, variables[k]);
        }
    }
    // The notation follows only a table that has at least one row.
    if (rowsWritten) WriteDetailedNotation(program);
    frame::ShowStatusMessage(program, StatusBar(program), "");
    return true;
}

// Binarized and percentile variables hold every case, so a run split into groups makes none.
void SkipCaseResults(frame::Program& program, DescriptiveOptions& options) {
    frame::ReportWriter& out = program.Frame.OutText;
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

bool CaseGroup::Contains(frame::Program& program, int row) const {
    // Without groups every row belongs to the single group.
    if (Groups == nullptr) return true;
    const table::CaseValue cell = table::GetCaseValue(program, row, CondVar);
    // A row whose grouping value is missing belongs to no group.
    return cell.Missing == 0 && Groups->GroupOf(cell.Value) == Index;
}

DescriptiveOptions ReadDescriptiveOptions(const DescriptivesDialog& form, int analysisCode) {
    DescriptiveOptions options;
    options.AnalysisCode = analysisCode;
    // Any text other than "90" or "95" gives code 2.
    options.ConfidenceLevelCode = form.confidenceLevel.Text == "90" ? 0 : form.confidenceLevel.Text == "95" ? 1 : 2;
    options.TrimPercent = frame::EditToInt(form.trimPercent.Text, 0, 0, 25);
    options.BinarizeRequested = form.binarizedVariables.Checked;
    options.PercentileRequested = form.percentileVariables.Checked;
    options.EqualityTestRequested = form.equalFrequencyTest.Checked;
    options.ClassMultiplier = frame::EditToFloat(form.classMultiplier.Text, 1.0, 1.0, 6.0);
    options.SaveStandardized = form.saveStandardizedSwitch.Caption == " Yes ";
    // Kind 0 when not saving, 2 for T-scale scores, and 1 for ordinary scores.
    options.StandardizeKind = !options.SaveStandardized ? 0 : form.tScaleScores.Checked ? 2 : 1;
    return options;
}

void DescriptivesMain(frame::Program& program) {
    DescriptivesDialog& form = program.Window<DescriptivesDialog>();
    const DescriptiveOptions options = ReadDescriptiveOptions(form, program.Frame.AnalysisCode);
    RunDescriptives(program, options);
    // The save switch is turned back off after each run, so saving standardized values has to be
    // chosen again every time.
    form.saveStandardizedSwitch.Caption = " No ";
    form.saveStandardizedSwitch.ControlColor = SaveSwitchOffColor;
    form.standardizedKindPanel.Visible = false;
}

void RunDescriptives(frame::Program& program, const DescriptiveOptions& requested) {
    DescriptiveOptions options = requested;
    // Nothing is opened or read when the analysis is unknown or not built.
    const frame::AnalysisDeclaration* analysis = program.AnalysisOf(options.AnalysisCode);
    if (analysis == nullptr || !analysis->Built()) {
        frame::TellNotAvailable(program);
        return;
    }
    // The critical values are read before the report opens, so a missing table changes nothing.
    if (!frame::LoadCriticalTables(program, *analysis)) return;
    if (!frame::OpenOutput(program, frame::AnalysisTitle(program, *analysis))) return;
    const Selection selection = ReadSelection(program);
    std::vector<int> columns;
    for (int p : selection.Analysed) columns.push_back(program.Table.xnn[static_cast<std::size_t>(p)]);
    program.Table.CaseValues.Prefetch(program.MainWindow().dataGrid, columns, program.Frame.DecimalSep);
    UpdateHypotheticalValues(program, options, selection);
    if (selection.CondVar > 0) SkipCaseResults(program, options);

    const table::CodingSlot* groups = nullptr;
    // Without a grouping variable there is one group, index 1, made up of all Mx rows.
    std::vector<int> sizes{0, program.Table.Mx};
    if (selection.CondVar > 0) {
        // A coding that cannot be loaded ends the run after the report has been opened.
        if (!table::LoadCoding(program, selection.CondVar, 0)) return;
        groups = &program.Table.CodingSlots[0];
        sizes = table::CondGroupFrequencies(program, *groups);
        WriteConditionalGroupTable(program, selection.CondVar, *groups, sizes);
    }
    const int groupCount = groups == nullptr ? 1 : groups->GroupCount();
    for (int g = 1; g <= groupCount; ++g) {
        const int size = sizes[static_cast<std::size_t>(g)];
        // Empty groups are skipped. A false result means RunGroup has already closed the report,
        // so the run ends here without closing it again.
        if (size > 0 && !RunGroup(program, options, selection, groups, g, size)) return;
    }
    // The report is shown only when closing it succeeds.
    if (frame::CloseOutput(program)) frame::ShowReport(program);
}

}  // namespace tesmora::stats
