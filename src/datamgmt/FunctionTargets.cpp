/*
 * The output group of a function dialog edits the entries of the chosen-variable list, each "old
 * (mark)-> target", and the run reads them back into targets, checks them, gives each a cell per
 * case and writes what it computed. Change turns the controls' state into the selected entries,
 * ShowSelectedEntry turns an entry back into the controls, and ChooseAnotherVariable fills in a
 * free default name. The hidden newVariableNames list keeps "name=long name;" for each named
 * target. WriteComputedVariables writes the in-place variables first, then inserts the new
 * columns, shifting every recorded column so later inserts and the error list see the final
 * positions.
 */
#include "datamgmt/FunctionTargets.hpp"

#include <algorithm>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/NewVariables.hpp"
#include "datamgmt/RuleLines.hpp"
#include "run/ErrorListWindow.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/TableShape.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// The default new names are "var_1" .. "var_999".
constexpr int kLastDefaultNumber = 999;
// Marks an entry whose new variable has no name yet; TargetsCanBeWritten refuses to run while any
// entry has it.
constexpr std::string_view kUnnamed = "?";

// Example: EntryText("age", " (2)", "var_1") gives "age (2)-> var_1"; the mark brings its own
// leading space, and the target ends up as the entry's last word, which LastWord reads back.
std::string EntryText(const std::string& oldName, const std::string& mark, std::string_view target) {
    return oldName + mark + "-> " + std::string(target);
}

}  // namespace

// Members initialise in declaration order: form_ comes before the controls built on it, program_
// and entries_ after them; the handlers capture only this and use those members later.
FunctionTargets::FunctionTargets(run::Program& program, ui::Form& form, ui::ListBox& entries)
    : form_(form), program_(program), entries_(entries) {
    outputBox.Caption = " Output Variable ";
    // Focus leaving the output group commits the controls' choice just as the Change button does.
    outputBox.OnExit = [this] { Change(); };
    sameVariable.Caption = "Write to same variable";
    sameVariable.OnClick = [this] { ShowNamePanel(); };
    anotherVariable.Caption = "Write to another variable";
    anotherVariable.OnClick = [this] { ChooseAnotherVariable(); };
    newShortNameCaption.Caption = "Name:";
    newLongName.Visible = false;
    placeBox.Caption = " The place of the new variable is . . . ";
    beforeOldVariable.Caption = ". . . before the old variable";
    afterOldVariable.Caption = ". . . after the old variable";
    atEndOfTable.Caption = ". . . into end of the variable list";
    changeButton.Caption = "Change";
    changeButton.OnClick = [this] { Change(); };
    newVariableNames.Visible = false;
    Reset();
}

// Example: another variable placed after the old one gives " (2)"; while sameVariable is checked
// the place buttons are not looked at.
std::string FunctionTargets::PlaceMark() const {
    if (sameVariable.Checked) return " (0)";
    return beforeOldVariable.Checked ? " (1)" : afterOldVariable.Checked ? " (2)" : " (3)";
}

// A variable just moved in writes in place as "_same_" or, when another variable is chosen, gets
// "?" until Change names it.
std::string FunctionTargets::EntryOf(const std::string& name) const {
    return EntryText(name, PlaceMark(), sameVariable.Checked ? SameVariableTarget : kUnnamed);
}

void FunctionTargets::Reset() {
    newVariableNames.Clear();
    newShortName.SetText("");
    newLongName.SetText("");
    sameVariable.SetChecked(true);
    atEndOfTable.SetChecked(true);
    ShowNamePanel();
}

void FunctionTargets::ShowNamePanel() { namePanel.Visible = anotherVariable.Checked; }

void FunctionTargets::ShowSelectedEntry() {
    const int selected = entries_.ItemIndex;
    // No selection (ItemIndex -1) or an index past the list leaves the controls as they are;
    // ChooseAnotherVariable and Change make the same check.
    if (selected < 0 || selected >= entries_.Count()) return;
    const std::string& entry = entries_.Items[static_cast<std::size_t>(selected)];
    const std::string target = LastWord(entry);
    // Mark '0' touches no place button, so the last place chosen stays shown.
    switch (RuleModeChar(entry)) {
        case '1': beforeOldVariable.SetChecked(true); break;
        case '2': afterOldVariable.SetChecked(true); break;
        case '3': atEndOfTable.SetChecked(true); break;
        default: break;
    }
    // An unnamed target shows as writing in place, with both name edits cleared.
    if (RuleModeChar(entry) == '0' || target == kUnnamed) {
        sameVariable.SetChecked(true);
        if (target == kUnnamed) {
            newShortName.SetText("");
            newLongName.SetText("");
        }
    } else {
        anotherVariable.SetChecked(true);
        // The name edit takes the target only when the hidden name list has an item keyed by it;
        // otherwise it keeps its previous text.
        for (const std::string& item : newVariableNames.Items) {
            if (table::GetKeyPart(item) == target) newShortName.SetText(target);
        }
    }
    ShowNamePanel();
}

// Names are compared after UpperCaseAscii, so "Var_1" and "VAR_1" clash; -1 checks every entry,
// while Change passes the selected index so an entry may keep its own name.
bool FunctionTargets::TargetTaken(const std::string& name, int except) const {
    const std::string wanted = table::UpperCaseAscii(name);
    for (int i = 0; i < entries_.Count(); ++i) {
        if (i != except && table::UpperCaseAscii(LastWord(entries_.Items[static_cast<std::size_t>(i)])) == wanted)
            return true;
    }
    return false;
}

void FunctionTargets::ChooseAnotherVariable() {
    ShowNamePanel();
    const int selected = entries_.ItemIndex;
    if (selected < 0 || selected >= entries_.Count()) return;
    const bool inPlace = LastWord(entries_.Items[static_cast<std::size_t>(selected)]) == SameVariableTarget;
    // A typed name is kept; a default is offered only when the edit is empty or the selected entry
    // was writing in place.
    if (!newShortName.Text.empty() && !inPlace) return;
    // Takes the first of var_1 .. var_999 that no entry targets and IsNewVariableName accepts;
    // when none qualifies the edit stays as it was.
    for (int k = 1; k <= kLastDefaultNumber; ++k) {
        const std::string name = "var_" + std::to_string(k);
        if (TargetTaken(name, -1) || !table::IsNewVariableName(program_, name)) continue;
        newShortName.SetText(name);
        return;
    }
}

void FunctionTargets::Change() {
    const int selected = entries_.ItemIndex;
    if (selected < 0 || selected >= entries_.Count()) {
        program_.Message("You must select a variable first.", "Először ki kell választania egy változót.");
        return;
    }
    // In place applies to every selected entry of a multi-select list, whereas a new name below
    // goes only to the ItemIndex entry.
    if (sameVariable.Checked) {
        for (int i = 0; i < entries_.Count(); ++i) {
            if (!entries_.Selected(i)) continue;
            std::string& entry = entries_.Items[static_cast<std::size_t>(i)];
            entry = EntryText(FirstWord(entry), " (0)", SameVariableTarget);
        }
        return;
    }
    const std::string& name = newShortName.Text;
    if (name.empty()) {
        program_.Message("You must give a name for each new variable", "Minden új változónak kell adnia nevet.");
        return;
    }
    if (TargetTaken(name, selected)) {
        program_.Message("You must give a unique name for each new variable",
                         "Minden új változónak egyedi nevet kell adnia.");
        return;
    }
    // A name IsNewVariableName refuses ends the change with the entry unchanged and no message
    // from this function.
    if (!table::IsNewVariableName(program_, name)) return;
    std::string& entry = entries_.Items[static_cast<std::size_t>(selected)];
    entry = EntryText(FirstWord(entry), PlaceMark(), name);
    // The long name edit is hidden, so the item is usually "var_1=;"; it replaces the hidden
    // list's current item when one is selected, else it is appended.
    const std::string item = name + "=" + newLongName.Text + ";";
    const int current = newVariableNames.ItemIndex;
    if (current >= 0 && current < newVariableNames.Count())
        newVariableNames.Items[static_cast<std::size_t>(current)] = item;
    else
        newVariableNames.Add(item);
}

ui::Layout FunctionTargets::Placed() {
    return ui::Column{ui::Group{outputBox, ui::Column{sameVariable, anotherVariable}},
                      ui::Group{namePanel, ui::Column{ui::Labelled{newShortNameCaption, ui::Chars{10, newShortName}},
                                                      ui::Group{placeBox, ui::Column{beforeOldVariable,
                                                                                     afterOldVariable, atEndOfTable}}}},
                      ui::Buttons{changeButton}};
}

std::vector<FunctionTarget> ReadFunctionTargets(const ui::ListBox& entries) {
    std::vector<FunctionTarget> targets;
    // Each entry splits into its first word, the place digit as RuleModeChar reads it and its last
    // word; "age (3)-> ?" gives old name "age" and target "?".
    for (const std::string& entry : entries.Items) targets.push_back({FirstWord(entry), RuleModeChar(entry), LastWord(entry)});
    return targets;
}

bool TargetsCanBeWritten(run::Program& program, const std::vector<FunctionTarget>& targets) {
    if (std::any_of(targets.begin(), targets.end(), [](const FunctionTarget& t) { return t.Target == kUnnamed; })) {
        program.Message("You have to give a name to each new variable", "Minden új változónak adjon nevet!");
        return false;
    }
    // Only targets other than "_same_" are new variables; example: three entries, two with new
    // names, asks RoomForVariables for 2, and with none no room check is made.
    const auto newCount = std::count_if(targets.begin(), targets.end(),
                                        [](const FunctionTarget& t) { return t.Target != SameVariableTarget; });
    return newCount == 0 || table::RoomForVariables(program, static_cast<int>(newCount));
}

std::vector<ComputedVariable> StartComputedVariables(run::Program& program,
                                                     const std::vector<FunctionTarget>& targets) {
    // Row 0 of the data grid is the header, so 11 rows give 10 cases; a grid without rows gives 0,
    // not -1.
    const int cases = std::max(program.Data.Cases.RowCount() - 1, 0);
    std::vector<ComputedVariable> computed;
    for (const FunctionTarget& target : targets) {
        const int column = table::FindVariableRow(program, target.OldName);
        // A name the table does not find (row below 1) is dropped, so the result can be shorter
        // than the targets.
        if (column < 1) continue;
        ComputedVariable& variable = computed.emplace_back();
        variable.Target = target;
        variable.Column = column;
        variable.Cells.resize(static_cast<std::size_t>(cases));
    }
    return computed;
}

Operand ReadOperand(run::Program& program, int column, int row) {
    const ui::CellTable& data = program.Data.Cases;
    // An empty cell is Empty before any reading; text that cannot be read is NotNumber with value
    // 0; a user-missing value keeps its value under Missing.
    if (data.CellView(column, row).empty()) return {};
    const std::optional<double> value = program.Table.CaseValues.Read(data, column, row, program.Frame.DecimalSep);
    if (!value) return {OperandKind::NotNumber, 0};
    if (table::IsUserMissing(program.Table, column, *value)) return {OperandKind::Missing, *value};
    return {OperandKind::Number, *value};
}

void WriteComputedVariables(run::Program& program, std::vector<ComputedVariable>& variables,
                            const WriteOptions& options) {
    // The variables rewritten, retyped or added are told once they are written.
    table::ChangeWatch changes(program.Data);
    ui::CellTable& data = program.Data.Cases;
    ui::CellTable& vars = program.Data.Dictionary;
    const char sep = program.Frame.DecimalSep;
    // Failure keeps a pointer to the column rather than its number, so a column shifted by a later
    // insert is read at its final number when the error list is built; variables and newColumns
    // are not resized after this point.
    struct Failure {
        const int* Column;
        int Row;
    };
    std::vector<Failure> failures;
    // The column each new variable is inserted at, by index into variables; 0 for those written in
    // place.
    std::vector<int> newColumns(variables.size(), 0);

    // In-place variables go first, while no insert has moved a column yet; Keep cells stay
    // untouched.
    for (ComputedVariable& variable : variables) {
        if (variable.Target.Target != SameVariableTarget) continue;
        bool written = false;
        bool failed = false;
        for (std::size_t k = 0; k < variable.Cells.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            const ComputedCell& cell = variable.Cells[k];
            if (cell.Outcome == CellOutcome::Write) {
                data.SetCell(variable.Column, row, GeneralNumberText(cell.Value, sep));
                written = true;
            } else if (cell.Outcome == CellOutcome::Empty) {
                data.SetCell(variable.Column, row, "");
            } else if (cell.Outcome == CellOutcome::Failed) {
                failed = true;
                if (options.ListFailuresInPlace) failures.push_back({&variable.Column, row});
            }
        }
        // The type becomes "num=0_0;" once any cell was written or failed, the long name only once
        // a value was written and KeepsLongNameInPlace is false.
        if (written || failed) vars.SetCell(table::VarType, variable.Column, "num=0_0;");
        if (written && !variable.KeepsLongNameInPlace) vars.SetCell(table::VarLongName, variable.Column, variable.LongName);
    }

    const std::string groupKind = table::GroupKindWord(table::GroupKind::None, program.Frame.UiEnglish);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        ComputedVariable& variable = variables[i];
        if (variable.Target.Target == SameVariableTarget) continue;
        // The place is worked out from the old variable's current column and the variable count,
        // the dictionary rows less its header.
        const int at = NewVariablePlace(variable.Target.Place, variable.Column, vars.RowCount() - 1);
        // Example: an insert at 4 moves every recorded column of 4 or more up by one, later
        // variables' old columns too, so a later "before" or "after" is measured from where its
        // old variable now stands.
        for (std::size_t j = 0; j < variables.size(); ++j) {
            if (variables[j].Column >= at) ++variables[j].Column;
            if (newColumns[j] >= at) ++newColumns[j];
        }
        newColumns[i] = at;
        InsertNumericVariable(program, at, {variable.Target.Target, variable.LongName, groupKind, ""});
        vars.SetCell(table::VarType, at, variable.NewType);
        // Only Write and Failed cells are acted on; a new variable's failed cells are listed
        // whatever ListFailuresInPlace says.
        for (std::size_t k = 0; k < variable.Cells.size(); ++k) {
            const int row = static_cast<int>(k) + 1;
            const ComputedCell& cell = variable.Cells[k];
            if (cell.Outcome == CellOutcome::Write) data.SetCell(at, row, GeneralNumberText(cell.Value, sep));
            if (cell.Outcome == CellOutcome::Failed) failures.push_back({&newColumns[i], row});
        }
    }
    // The variables are numbered again once, after all inserts, and only when a new variable was
    // inserted.
    if (std::any_of(variables.begin(), variables.end(),
                    [](const ComputedVariable& v) { return v.Target.Target != SameVariableTarget; }))
        NumberVariablesWithDots(program);

    std::vector<std::string> errors;
    // Each item reads "column=row; " followed by the caption, e.g. "5=12; " plus FunctionCaption,
    // with the column as it stands after every insert.
    for (const Failure& failure : failures)
        errors.push_back(std::to_string(*failure.Column) + "=" + std::to_string(failure.Row) + "; " +
                         options.FunctionCaption);
    if (!errors.empty()) run::ShowErrorList(program, errors, false);
}

}  // namespace tesmora::datamgmt
