/*
 * Confirms and deletes the data grid's selected cases. SelectedCases clamps the selection into the
 * data rows, and each activation names the result in casesLabel. When Yes is clicked the same
 * selection is read again and deleted inside a ChangeWatch on the program's data.
 */
#include "app/tablewindows/DeleteCasesDialog.hpp"

#include <algorithm>
#include <string>

#include "app/MainWindow.hpp"
#include "run/HelpTopic.hpp"
#include "table/DataTable.hpp"
#include "table/TableShape.hpp"

namespace tesmora::tablewindows {

namespace {

// The selected cases, top to bottom, inside the table.
std::pair<int, int> SelectedCases(const ui::StringGrid& data) {
    // Row 0 is never taken, and the bottom is capped at the last row. Example: with 10 rows and a
    // selection from row 0 to 15, cases 1 to 9 are chosen.
    const ui::GridRect block = ui::OrderedRect(data.Selection);
    const int last = data.RowCount() - 1;
    return {std::clamp(block.Top, 1, last), std::clamp(block.Bottom, 1, last)};
}

}  // namespace

DeleteCasesDialog::DeleteCasesDialog(run::Program& program) : ui::Form("TEsetTorolForm"), program_(program) {
    Tag = 440;
    Caption = "Delete cases (whole rows)";
    questionLabel.Caption = "Do you really want to delete the following case(s)?";
    deleteButton.Caption = "Yes, delete";
    deleteButton.ModalResultValue = ui::ModalResult::Ok;
    deleteButton.OnClick = [this] { DeleteSelectedCases(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    // Enter keeps what would be deleted: Cancel is the default and has the focus.
    cancelButton.Default = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    hintEditButton.Caption = "Hint edit";
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{questionLabel, casesLabel, ui::Buttons{hintEditButton, deleteButton, cancelButton, helpButton}};
}

void DeleteCasesDialog::FormActivate() {
    FocusRequest = &cancelButton;
    const auto [top, bottom] = SelectedCases(program_.Window<app::MainWindow>().dataGrid);
    const std::string t = std::to_string(top);
    const std::string b = std::to_string(bottom);
    // One case reads as "Delete case #4.", a range as "Delete cases 2 - 5.".
    casesLabel.Caption = top == bottom ? program_.Text("Delete case #" + t + ".", "Törlendő: " + t + ". sorszámú eset.")
                                       : program_.Text("Delete cases " + t + " - " + b + ".",
                                                       "Törlendők: " + t + " - " + b + ". sorszámú esetek.");
}

void DeleteCasesDialog::DeleteSelectedCases() {
    // The watch lives until the method returns, so it spans the deletion and the cursor and
    // selection updates.
    table::ChangeWatch changes(program_.Data);
    app::MainWindow& main = program_.Window<app::MainWindow>();
    const auto [top, bottom] = SelectedCases(main.dataGrid);
    table::DeleteCases(program_.Data.Cases, program_.Data.Dictionary, top, bottom);
    int& current = program_.Data.Current.Row;
    // Keeps the current row inside the table, which is now shorter.
    current = std::min(current, program_.Data.Cases.RowCount() - 1);
    // The selection collapses to the grid's current cell.
    main.dataGrid.Selection = {main.dataGrid.Col, main.dataGrid.Row, main.dataGrid.Col,
                                  main.dataGrid.Row};
}

void DeleteCasesDialog::ShowHelp() { run::ShowHelpTopic(program_, "4_Etorol.hlp"); }

}  // namespace tesmora::tablewindows
