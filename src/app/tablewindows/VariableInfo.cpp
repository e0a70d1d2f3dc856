/*
 * Copies one variable's dictionary row into the main window's current-variable fields and into the
 * frame state, and keeps the variable-list window in step with it. ShowVariableInfo clears the
 * fields that depend on the type word before it fills those of the row's type. The labels it shows
 * also feed the current-case window's label menu, and its help text goes to the help window.
 * FillVariableListBox rebuilds the short-name list and re-shows the current variable through
 * ShowVariableInfo. ParseTypeLimits and LabelsToListBox are thin wrappers over the table
 * splitters.
 */
#include "app/tablewindows/VariableInfo.hpp"

#include <charconv>

#include "app/MainWindow.hpp"
#include "app/VariableHelpWindow.hpp"
#include "app/tablewindows/CurrentCaseWindow.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "app/tablewindows/EntryCheckWindow.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/ListBoxTexts.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::tablewindows {

void LabelsToListBox(std::string_view labels, ui::ListBox& list) { table::SplitSlashList(labels, list); }

// Unlike ShowVariableInfo, this writes the limits into the entry-check window, not into the main
// window.
void ParseTypeLimits(run::Program& program, std::string_view limits) {
    EntryCheckWindow& check = program.Window<EntryCheckWindow>();
    table::TypeLimits split = table::SplitTypeLimits(limits);
    check.minimumField.Text = std::move(split.Min);
    check.maximumField.Text = std::move(split.Max);
}

void ShowVariableInfo(run::Program& program, int row) {
    app::MainWindow& main = program.Window<app::MainWindow>();
    run::FrameState& frame = program.Frame;
    const ui::CellTable& vars = program.Data.Dictionary;
    main.currentShortName.Text = vars.Cell(table::VarShortName, row);
    main.currentLongName.Text = vars.Cell(table::VarLongName, row);
    const std::string type = vars.Cell(table::VarType, row);
    const std::string value = table::GetValuePart(type);
    // These fields are cleared first, so a string or other type leaves no limits, length, codes or
    // labels of the variable shown before.
    main.currentLength.Text.clear();
    main.currentMinimum.Text.clear();
    main.currentMaximum.Text.clear();
    main.currentMissingValues.Text.clear();
    main.currentLabels.Clear();
    main.currentTypeWord.Text = table::GetKeyPart(type);
    main.currentGroupKind.Text = vars.Cell(table::VarGroupKind, row);

    if (main.currentTypeWord.Text == "num") {
        table::TypeLimits limits = table::SplitTypeLimits(value);
        main.currentMinimum.Text = std::move(limits.Min);
        main.currentMaximum.Text = std::move(limits.Max);
        // A limit that does not read as a number becomes 0.0 here, while the text field keeps what
        // SplitTypeLimits gave.
        frame.CurrentTypeMin = table::ParseRealValue(main.currentMinimum.Text).value_or(0.0);
        frame.CurrentTypeMax = table::ParseRealValue(main.currentMaximum.Text).value_or(0.0);
        // Labels are listed only for a grouped variable; otherwise the list stays empty after the
        // Clear above.
        if (table::GroupTypeOf(main.currentGroupKind.Text) != table::GroupKind::None)
            LabelsToListBox(vars.Cell(table::VarLabels, row), main.currentLabels);
        main.currentMissingValues.Text = vars.Cell(table::VarMissing, row);
    } else if (main.currentTypeWord.Text == "string") {
        int length = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        // The whole text must parse: "12" gives length 12, while "12x" stops before the end and ""
        // is empty, so both show "0" and give length 0.
        const bool integer = error == std::errc() && end == value.data() + value.size() && !value.empty();
        main.currentLength.Text = integer ? value : "0";
        frame.CurrentStringLength = integer ? length : 0;
    }
    // The current-case window's label menu offers the labels listed.
    program.Window<CurrentCaseWindow>().labelMenu.ListedItems = main.currentLabels.Items;
    main.currentHelpText.Text = vars.Cell(table::VarHelp, row);
    program.Window<app::VariableHelpWindow>().ShowHelpOf(main.currentShortName.Text, main.currentHelpText.Text);
}

void FillVariableListBox(run::Program& program) {
    const ui::CellTable& vars = program.Data.Dictionary;
    ui::ListBox& list = program.Window<VariableListWindow>().shortNames;
    list.Clear();
    // Dictionary rows start at 1, so list item i holds row i + 1; this is why ItemIndex is current
    // - 1 below.
    for (int row = 1; row < vars.RowCount(); ++row) list.Add(vars.Cell(table::VarShortName, row));
    // The data table's current column number serves as the dictionary row of the current variable.
    int current = program.Data.Current.Col;
    // Out of range, nothing is selected and the current-variable fields keep what they had.
    if (current >= 1 && current < vars.RowCount()) {
        list.ItemIndex = current - 1;
        ShowVariableInfo(program, current);
    }
}

}  // namespace tesmora::tablewindows
