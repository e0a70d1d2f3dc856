/*
 * Confirms and deletes a block of variables. DeleteVariablesCommand refuses a block that covers
 * every variable and otherwise shows the dialog. On activation the dialog names either one
 * variable or, for several data-grid columns, the first and last of the block. Yes removes the
 * block from both the cases and the dictionary, resets the cursor and both grids' selections, and
 * announces the removal. SelectedVariables is called afresh at each of these steps.
 */
#include "app/tablewindows/DeleteVariablesDialog.hpp"

#include <algorithm>
#include <string>

#include "app/MainWindow.hpp"
#include "run/HelpTopic.hpp"
#include "table/DataTable.hpp"
#include "table/TableShape.hpp"

namespace tesmora::tablewindows {

namespace {

// A block of variable numbers, First to Last, and whether it came from the data grid's columns.
struct VariableRange {
    int First = 1;
    int Last = 1;
    bool OnDataPage = true;
};

// The data grid's selected columns on the data page, the variable grid's selected rows on the
// variables page; inside the table.
VariableRange SelectedVariables(run::Program& program) {
    app::MainWindow& main = program.Window<app::MainWindow>();
    // The dictionary has one row per variable besides row 0, so this is the variable count and the
    // highest variable number.
    const int variables = program.Data.Dictionary.RowCount() - 1;
    const bool onData = main.gridPages.ActivePageIndex == 0;
    const ui::GridRect block = ui::OrderedRect(onData ? main.dataGrid.Selection : main.variableGrid.Selection);
    // Page 0 uses the data grid's columns, any other page the variable grid's rows. Example:
    // columns 3 to 5 selected on the data page give First 3, Last 5.
    const int first = onData ? block.Left : block.Top;
    const int last = onData ? block.Right : block.Bottom;
    return {std::clamp(first, 1, variables), std::clamp(last, 1, variables), onData};
}

}  // namespace

DeleteVariablesDialog::DeleteVariablesDialog(run::Program& program) : ui::Form("TValtTorolForm"), program_(program) {
    Tag = 420;
    Caption = "Delete a variable (a whole column)!!!";
    questionLabel.Caption = "Do you really want to delete the variable?";
    shortNameLabel.Caption = "Short name:";
    longNameLabel.Caption = "Long name:";
    deleteButton.Caption = "Yes, delete";
    deleteButton.ModalResultValue = ui::ModalResult::Ok;
    deleteButton.OnClick = [this] { DeleteSelectedVariables(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    // Enter keeps what would be deleted: Cancel is the default and has the focus.
    cancelButton.Default = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    hintEditButton.Caption = "Hint edit";
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{questionLabel, ui::Labelled{shortNameLabel, shortNameValue},
                        ui::Labelled{longNameLabel, longNameValue},
                        ui::Buttons{hintEditButton, deleteButton, cancelButton, helpButton}};
}

void DeleteVariablesDialog::FormActivate() {
    FocusRequest = &cancelButton;
    const VariableRange range = SelectedVariables(program_);
    // Only a multi-column block on the data page is shown as a range. On the variables page the
    // labels show the current variable even when several rows are selected.
    const bool several = range.OnDataPage && range.Last > range.First;
    shortNameLabel.Visible = !several;
    longNameLabel.Visible = !several;
    if (several) {
        shortNameValue.Caption =
            program_.Text("From variable ", "Ettől a változótól: ") + program_.Data.Cases.Cell(range.First, 0) + "...";
        longNameValue.Caption =
            program_.Text("...to variable ", "eddig a változóig: ") + program_.Data.Cases.Cell(range.Last, 0);
        return;
    }
    const int current = std::clamp(program_.Data.Current.Col, 1, program_.Data.Dictionary.RowCount() - 1);
    shortNameValue.Caption = program_.Data.Dictionary.Cell(table::VarShortName, current);
    longNameValue.Caption = program_.Data.Dictionary.Cell(table::VarLongName, current);
}

void DeleteVariablesDialog::DeleteSelectedVariables() {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    const VariableRange range = SelectedVariables(program_);
    // The count is Last - First + 1; for 3 to 5 that is three variables starting at number 3.
    table::DeleteVariables(program_.Data.Cases, program_.Data.Dictionary, range.First, range.Last - range.First + 1);
    int& current = program_.Data.Current.Col;
    // The current column may now lie past the last variable, so it is capped.
    current = std::min(current, program_.Data.Dictionary.RowCount() - 1);
    for (ui::StringGrid* grid : {&main.dataGrid, &main.variableGrid}) {
        grid->Selection = {grid->Col, grid->Row, grid->Col, grid->Row};
    }
    program_.Data.Announce({.VariablesRemoved = true});
}

void DeleteVariablesDialog::ShowHelp() { run::ShowHelpTopic(program_, "ValtTor.hlp"); }

void DeleteVariablesCommand(run::Program& program) {
    const VariableRange range = SelectedVariables(program);
    // The dictionary's row count less one is the number of variables. Example: with 4 variables
    // and a block 1 to 4, 4 >= 4, so the command stops with the message.
    if (range.Last - range.First + 1 >= program.Data.Dictionary.RowCount() - 1) {
        program.Message("You cannot delete all variables.", "Az összes változót nem lehet kitörölni.");
        return;
    }
    program.Host().ShowModal(program.Window<DeleteVariablesDialog>());
}

}  // namespace tesmora::tablewindows
