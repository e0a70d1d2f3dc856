/*
 * Dialog that sorts the table's cases by the variables the user moves into the key list; a checked
 * key sorts in descending order. The constructor wires the shared variable picker to the key list
 * and the buttons to their handlers. Each activation resets the lists and the progress bar. Run
 * gathers the keys in list order and sorts with the bar showing progress. It closes with Ok only
 * on success; a failure leaves the dialog open.
 */
#include "datamgmt/SortDialog.hpp"

#include "datamgmt/CaseSorting.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/StatusMessage.hpp"
#include "table/DataTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

SortDialog::SortDialog(run::Program& program)
    : ui::Form("TSortForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 3900;
    Caption = "Sort cases...";
    // A key's check box, not its selection, marks it as descending.
    sortKeys.MultiSelect = false;
    sortKeys.CheckBoxes = true;
    // This list is passed to the picker but never shown.
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    // Moves between the offered list and the key list go through keyArrow.
    selection.Role(sortKeys, keyArrow, run::VariableSelection::NoMark).ArrowRestsAfterMove();

    offeredCaption.Caption = "Variables";
    keysCaption.Caption = "Sorting by...";
    descendingNote.Caption = "For descending sort you must check in the box before the variable.";
    progressCaption.Caption = "Sorting process";
    runButton.Caption = "R&un";
    runButton.Default = true;
    runButton.OnClick = [this] { SortTheCases(); };
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                                   {{keyArrow, ui::Labelled{keysCaption, sortKeys}}}},
                        descendingNote, progressCaption, progressBar,
                        ui::Buttons{hintEditSwitch, runButton, resetButton, cancelButton, helpButton}};
}

// Each activation starts from freshly filled lists and an empty bar.
void SortDialog::FormActivate() {
    ResetLists();
    progressBar.Position = 0;
}

void SortDialog::ResetLists() { selection.Reset(table::PickerTypes::All); }

void SortDialog::SortTheCases() {
    if (!selection.RequireVariables(sortKeys)) return;
    std::vector<SortKey> keys;
    for (int i = 0; i < sortKeys.Count(); ++i) {
        const int column = table::FindVariableRow(program_, sortKeys.Items[static_cast<std::size_t>(i)]);
        // Skips a key whose name no longer matches a variable row.
        if (column < 1) continue;
        // The variable's type picks how values compare, and the key's check box picks descending
        // order.
        keys.push_back({column, SortKindOf(program_.Data.Dictionary.CellView(table::VarType, column)),
                        sortKeys.ItemChecked(i)});
    }
    // The host stays busy only while SortCases runs and is released before any message is shown.
    program_.Host().SetBusy(true);
    const std::optional<SortFailure> failure =
        SortCases(program_.Data.Cases, program_.Data.Dictionary, keys, program_.Frame.DecimalSep, program_.Frame.UiEnglish,
                  [this](int done, int steps) { run::ShowBarProgress(program_, progressBar, done, steps); });
    program_.Host().SetBusy(false);
    if (failure) {
        // The table is as it was.
        progressBar.Position = 0;
        program_.Host().ShowMessage(SortFailureMessage(*failure), ui::MessageKind::Error);
        return;
    }
    // The whole case area is announced as changed, since sorting can move every row.
    program_.Data.Announce({.Cells = table::WholeCases(program_.Data.Cases)});
    program_.Message("The cases have been successfully sorted.", "A sorbarendezés sikeresen végbement.");
    EndModal(ui::ModalResult::Ok);
}

void SortDialog::ShowHelp() { run::ShowHelpTopic(program_, "sort.hlp"); }

}  // namespace tesmora::datamgmt
