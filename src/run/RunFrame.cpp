/*
 * Drives one analysis run through its fixed order of steps. RunAnalysis checks that the analysis
 * is built, loads its critical tables and opens the report. It then reads the role table into xnn
 * and Nv, parses those columns once, lets the family prepare, and runs AnalyseGroups.
 * AnalyseGroups loads coding slot 0 from the conditional grouping variable, counts each group's
 * cases and hands each group that has cases to the family. AnalysisRun carries the selection, the
 * progress display and the per-group row lists, which are built on the first conditional pass. The
 * remaining functions write the group table, the group headers and new result variables for the
 * families.
 */
#include "run/RunFrame.hpp"

#include <algorithm>

#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "run/ReportTexts.hpp"
#include "run/RunCoding.hpp"
#include "run/WindowRegistry.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"
#include "table/ShortNames.hpp"
#include "table/Strings.hpp"

namespace tesmora::run {

namespace {

// The status bar that the dialog's declaration names, if it names one.
ui::StatusBar* StatusBarOf(Program& program, std::type_index dialog) {
    // The first declared window whose declaration has this dialog's type and a status-bar accessor
    // supplies the bar; a dialog without one gets nullptr.
    for (const Program::DeclaredWindow& window : program.Windows()) {
        if (window.Declaration.Type == dialog && window.Declaration.StatusBar) {
            return window.Declaration.StatusBar(window.Form);
        }
    }
    return nullptr;
}

// Fills xnn and Nv: the analysed variables, the family's further columns, the conditional
// grouping variable last.
RunSelection ReadSelection(Program& program, const RunSteps& steps) {
    table::TableState& table = program.Table;
    RunSelection selection;
    selection.Analysed = VariablesWithRole(table, 'X');
    const std::vector<int> conditional = VariablesWithRole(table, 'N');
    // With several N-role variables, only the last one serves as the conditional grouping
    // variable.
    if (!conditional.empty()) selection.CondVar = conditional.back();
    // Entry 0 is a placeholder so the read columns sit at 1..Nv. Example: X on variables 3 and 7,
    // N on 9, no extra columns gives xnn = {0,3,7,9} and Nv = 3.
    table.xnn.assign(1, 0);
    table.xnn.insert(table.xnn.end(), selection.Analysed.begin(), selection.Analysed.end());
    if (steps.MoreColumns) {
        const std::vector<int> more = steps.MoreColumns(selection);
        table.xnn.insert(table.xnn.end(), more.begin(), more.end());
    }
    if (selection.CondVar > 0) table.xnn.push_back(selection.CondVar);
    table.Nv = static_cast<int>(table.xnn.size()) - 1;
    return selection;
}

// The columns every group reads, parsed once for the whole run.
void PrefetchColumns(Program& program) {
    const std::vector<int>& xnn = program.Table.xnn;
    // Skips the placeholder at entry 0.
    const std::vector<int> columns(xnn.begin() + 1, xnn.end());
    program.Table.CaseValues.Prefetch(program.Data.Cases, columns, program.Frame.DecimalSep);
}

// Analyses each group with cases; false when a group ended the run.
bool AnalyseGroups(AnalysisRun& run, const RunSteps& steps) {
    Program& program = run.Program();
    const int condVar = run.Selection.CondVar;
    // Index 0 is unused; without a conditional grouping variable, group 1 holds all Mx cases.
    std::vector<int> sizes{0, program.Table.Mx};
    const table::CodingSlot* coding = nullptr;
    if (condVar > 0) {
        // A group definition that cannot be read closes the report with its reason.
        if (!run::LoadCoding(program, condVar, 0)) return false;
        coding = &program.Table.CodingSlots[0];
        // Indexed by group number: sizes[g] is read for g from 1 to GroupCount.
        sizes = table::CondGroupFrequencies(program, *coding);
        if (steps.ConditionalGroupTable)
            WriteConditionalGroupTable(program, condVar, *coding, sizes, steps.GroupLabelWidth);
    }
    const int groupCount = coding == nullptr ? 1 : coding->GroupCount();
    // Set only while the groups are analysed and reset to 0 afterwards, also when a group ended
    // the run.
    program.Frame.RunGroupCount = groupCount;
    bool analysed = true;
    for (int g = 1; g <= groupCount && analysed; ++g) {
        const ConditionalGroup group{g, sizes[static_cast<std::size_t>(g)], coding, condVar};
        // A group without cases is skipped and counts as done; a false from AnalyseGroup stops the
        // loop before the next group.
        analysed = group.Size == 0 || steps.AnalyseGroup(run, group);
    }
    program.Frame.RunGroupCount = 0;
    return analysed;
}

}  // namespace

std::vector<int> VariablesWithRole(const table::TableState& table, char role) {
    std::vector<int> variables;
    // Bounded by both NI and the role table's size, so a role table shorter than NI is not
    // overrun; variable 0 is never considered.
    for (int p = 1; p <= table.NI && p < static_cast<int>(table.VariableRoleTable.size()); ++p) {
        if (table.VariableRoleTable[static_cast<std::size_t>(p)] == role) variables.push_back(p);
    }
    return variables;
}

std::string ConditionalGroup::Name() const {
    // Empty without a coding; otherwise the group's label cut to LongLabelWidth letters.
    return Coding == nullptr ? std::string() : table::Utf8Prefix(Coding->GroupName(Index), table::LongLabelWidth);
}

bool ConditionalGroup::Contains(Program& program, int row) const {
    if (Coding == nullptr) return true;
    const table::CaseValue cell = table::GetCaseValue(program, row, CondVar);
    // A missing cell belongs to no group, even if its value would code to this one.
    return cell.Missing == 0 && Coding->GroupOf(cell.Value) == Index;
}

AnalysisRun::AnalysisRun(run::Program& program, const AnalysisDeclaration& analysis)
    : program_(program), analysis_(analysis), progress_(program, StatusBarOf(program, analysis.Dialog)) {}

void AnalysisRun::ForEachCase(const ConditionalGroup& group, const std::function<void(const CaseRow&)>& read) {
    table::TableState& table = program_.Table;
    // Built only when Tick decides to show something, so the common case costs no string work.
    const auto whereItIs = [&](int row) {
        const std::string cases = std::to_string(row) + " / " + std::to_string(table.Mx);
        const std::string g = std::to_string(group.Index);
        return group.Conditional() ? program_.Text("Group " + g + ": cases read: " + cases,
                                                   g + ". csoport: beolvasott esetek: " + cases)
                                   : program_.Text("Cases read: " + cases, "Beolvasott esetek: " + cases);
    };
    const auto readRow = [&](int row) {
        table::GetCase(program_, row, table.XB, table.XMB);
        read({row, table.XB, table.XMB});
    };
    if (!group.Conditional()) {
        for (int row = 1; row <= table.Mx; ++row) {
            // Tick is offered once every 4096 rows; Tick itself also limits how often anything
            // shows.
            if (row % 4096 == 0) progress_.Tick([&] { return whereItIs(row); });
            readRow(row);
        }
        return;
    }
    // A conditional group reads only the rows RowsOf lists for it, in ascending row order.
    for (const int row : RowsOf(group)) {
        if (row % 4096 == 0) progress_.Tick([&] { return whereItIs(row); });
        readRow(row);
    }
}

const std::vector<int>& AnalysisRun::RowsOf(const ConditionalGroup& group) {
    // Built once per run, from the coding of the first group asked for, and reused for all later
    // groups. Entry 0 is unused, and rows whose group number lies outside 1..GroupCount are
    // dropped.
    if (groupRows_.empty()) {
        groupRows_.resize(static_cast<std::size_t>(group.Coding->GroupCount()) + 1);
        for (int row = 1; row <= program_.Table.Mx; ++row) {
            const table::CaseValue cell = table::GetCaseValue(program_, row, group.CondVar);
            if (cell.Missing != 0) continue;
            const int g = group.Coding->GroupOf(cell.Value);
            if (g >= 1 && g < static_cast<int>(groupRows_.size())) groupRows_[static_cast<std::size_t>(g)].push_back(row);
        }
    }
    // A group index past the table gets this shared empty list, so the returned reference stays
    // valid.
    static const std::vector<int> none;
    const auto g = static_cast<std::size_t>(group.Index);
    return g < groupRows_.size() ? groupRows_[g] : none;
}

void RunAnalysis(Program& program, int code, const RunSteps& steps) {
    const AnalysisDeclaration* analysis = program.AnalysisOf(code);
    // An unknown code or an analysis not built yet only tells the user so; no report opens.
    if (analysis == nullptr || !analysis->Built()) {
        TellNotAvailable(program);
        return;
    }
    // The critical values are read before the report opens, so a missing table changes nothing.
    if (!LoadCriticalTables(program, *analysis)) return;
    const std::string title = steps.Title ? program.Text(steps.Title->English, steps.Title->Hungarian)
                                          : AnalysisTitle(program, *analysis);
    // When the report cannot open, the run returns here, and neither Finish nor CloseWork runs.
    if (!OpenOutput(program, title, steps.Banner, steps.OpenWork)) return;
    AnalysisRun run(program, *analysis);
    run.Selection = ReadSelection(program, steps);
    PrefetchColumns(program);
    // Short-circuits: if Prepare refuses, no group is analysed; if a group ends the run,
    // AfterGroups is skipped. The report still closes below in both cases.
    if ((!steps.Prepare || steps.Prepare(run)) && AnalyseGroups(run, steps) && steps.AfterGroups)
        steps.AfterGroups(run);
    // A run ended early may have closed its report already.
    const bool closed = program.Frame.OutText.IsOpen() && CloseOutput(program);
    if (steps.Finish) steps.Finish();
    if (steps.CloseWork) steps.CloseWork();
    // Shows only a report this call closed; a report already closed while a coding was loaded was
    // shown there.
    if (closed) ShowReport(program);
}

void WriteConditionalGroupTable(Program& program, int condVar, const table::CodingSlot& groups,
                                const std::vector<int>& sizes, std::size_t labelWidth) {
    ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("Conditional grouping variable: ", "Feltételes csoportosító változó: ") +
             program.Table.vnam[static_cast<std::size_t>(condVar)]);
    out.Line();
    out.Line(program.Text("Frequencies of conditional groups", "Feltételes csoportok gyakoriságai"));
    out.Line(program.Text("Index\tGroup name   \tFrequency", "Index\tCsoportnév   \tGyakoriság"));
    for (int g = 1; g <= groups.GroupCount(); ++g) {
        const std::string name = table::Utf8Prefix(groups.GroupName(g), labelWidth);
        const int length = static_cast<int>(table::Utf8Length(name));
        // Pads the name so the frequency column lines up. Names under 5 letters get 22 minus their
        // length, names of 5–6 letters get 16 minus, longer ones 14 minus, and there is always at
        // least one blank. Examples: "Male" (4) gets 18, "Female" (6) gets 10, a 20-letter name
        // gets 1.
        const int blanks = std::max(1, length < 5 ? 22 - length : length < 7 ? 16 - length : 14 - length);
        out.Line(std::to_string(g) + "\t" + name + std::string(static_cast<std::size_t>(blanks), ' ') + "\t" +
                 std::to_string(sizes[static_cast<std::size_t>(g)]));
    }
}

void WriteGroupHeader(Program& program, const ConditionalGroup& group, const GroupHeaderStyle& style,
                      int listwiseCases) {
    ReportWriter& out = program.Frame.OutText;
    const bool english = program.Frame.UiEnglish;
    if (group.Conditional()) {
        // Group 1 and the later groups can be set apart by different numbers of blank lines.
        const int blanks = group.Index == 1 ? style.BlankLinesBeforeFirst : style.BlankLinesBeforeLater;
        for (int k = 0; k < blanks; ++k) out.Line();
        const std::string index = std::to_string(group.Index);
        out.Line(english ? "GROUP INDEX: " + index + ".  GROUP NAME: " + group.Name()
                         : "CSOPORTINDEX: " + index + ".  CSOPORTNÉV: " + group.Name());
        if (style.BlankLineAfter) out.Line();
    }
    // A limit of 0 always writes the case lines. With the one-way style's 20000, a group of 25000
    // cases gets none.
    if (style.CaseLinesUpTo == 0 || group.Size <= style.CaseLinesUpTo) {
        out.Line(program.Text(style.CasesReadLabel, "A beolvasott összes eset száma: ") +
                 RightAligned(program.Table.Mx, 5));
        if (group.Conditional()) {
            out.Line(english ? "Number of cases in this group: " + RightAligned(group.Size, 4)
                             : "Az aktuális csoport elemszáma:   " + RightAligned(group.Size, 5));
        }
    }
    switch (style.Listwise) {
        case ListwiseLines::None:
            break;
        case ListwiseLines::Selected:
        // In English both settings write the same lines; only the Hungarian wording tells "every"
        // from "all" selected variables.
        case ListwiseLines::AllSelected:
            if (english) {
                out.Line("Number of listwise complete cases: " + RightAligned(listwiseCases, 5));
                out.Line("Only listwise complete cases are used in the analysis");
            } else {
                out.Line(std::string(style.Listwise == ListwiseLines::Selected ? "A minden" : "Az összes") +
                         " kiválasztott változóra érvényes adattal rendelkező esetek száma:  " +
                         std::to_string(listwiseCases));
                out.Line("A jelen elemzésben csak ezek az esetek vesznek részt.");
            }
            break;
    }
}

std::optional<int> AddRunResultVariable(Program& program, table::ResultVariable variable,
                                        std::span<const std::string> caseValues) {
    // Made unique here already, so that a long name taken from it equals the short name.
    variable.ShortName = table::UniqueShortName(program, variable.ShortName);
    if (variable.LongName.empty()) variable.LongName = variable.ShortName;
    std::optional<int> added = table::AddResultVariable(program, variable, caseValues);
    // On failure, NI and the name tables are left unchanged.
    if (!added) return added;
    // The run's name tables cover the new variable as NI does, named as the grid names it.
    table::TableState& table = program.Table;
    const ui::CellTable& vars = program.Data.Dictionary;
    const auto slot = static_cast<std::size_t>(*added);
    // NI grows by one, and the name tables grow to reach the new slot if they are shorter.
    ++table.NI;
    table.vnam.resize(std::max(table.vnam.size(), slot + 1));
    table.vnamlong.resize(std::max(table.vnamlong.size(), slot + 1));
    // The short name is taken from the dictionary grid, not from `variable`, and is cut to
    // ShortNameLength letters.
    table.vnam[slot] = table::Utf8Prefix(vars.CellView(table::VarShortName, *added), table::ShortNameLength);
    table.vnamlong[slot] = vars.Cell(table::VarLongName, *added);
    return added;
}

}  // namespace tesmora::run
