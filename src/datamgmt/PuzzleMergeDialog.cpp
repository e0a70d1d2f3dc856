/*
 * Lets the user pick the key variables for PuzzleMerge and runs it on the program's cases and
 * dictionary. Each activation lists the dictionary's short names from row 1 on, so list entry i
 * stands for variable i + 1. The primary arrow stores that number and the secondary arrow appends
 * the name. Merge turns the names back into numbers only when it runs, then announces the changed
 * cases and closes with Ok.
 */
#include "datamgmt/PuzzleMergeDialog.hpp"

#include <algorithm>

#include "datamgmt/PuzzleMerge.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

PuzzleMergeDialog::PuzzleMergeDialog(run::Program& program) : ui::Form("TAmoebaForm"), program_(program) {
    Tag = 5400;
    Caption = "Internetes űrlapok adatainak egyesítése";
    allVariablesCaption.Caption = "all variables";
    findCaption.Caption = "Find";
    findNextButton.Caption = "next";
    findNextButton.OnClick = [this] { FindNext(); };
    primaryCaption.Caption = "Primary key variable";
    primaryArrow.Caption = "->";
    primaryArrow.OnClick = [this] { ChoosePrimaryKey(); };
    primaryKey.ReadOnly = true;
    secondaryCaption.Caption = "Secondary key variables";
    secondaryArrow.Caption = "->";
    secondaryArrow.OnClick = [this] { AddSecondaryKey(); };
    deleteSecondaryButton.Caption = "delete";
    deleteSecondaryButton.OnClick = [this] { DeleteSecondaryKey(); };
    mergeButton.Caption = "Amoeba merge";
    mergeButton.Default = true;
    mergeButton.OnClick = [this] { MergeParts(); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Row{ui::Column{ui::Labelled{allVariablesCaption, allVariables},
                                ui::Row{ui::Labelled{findCaption, findText}, findNextButton}},
                     ui::Column{ui::Row{primaryArrow, ui::Labelled{primaryCaption, primaryKey}},
                                ui::Row{secondaryArrow, ui::Labelled{secondaryCaption, secondaryKeys}},
                                ui::Buttons{deleteSecondaryButton, mergeButton}}};
}

// Rebuilt on each activation; PrimaryKeyColumn and the secondary list keep their earlier values.
void PuzzleMergeDialog::FormActivate() {
    const ui::CellTable& vars = program_.Data.Dictionary;
    allVariables.Clear();
    for (int row = 1; row < vars.RowCount(); ++row) allVariables.Add(vars.Cell(table::VarShortName, row));
}

void PuzzleMergeDialog::ChoosePrimaryKey() {
    if (allVariables.ItemIndex < 0) return;
    // Entry 0 is dictionary row 1, so entry 2 gives column 3.
    PrimaryKeyColumn = allVariables.ItemIndex + 1;
    primaryKey.SetText(allVariables.Items[static_cast<std::size_t>(allVariables.ItemIndex)]);
}

void PuzzleMergeDialog::AddSecondaryKey() {
    if (allVariables.ItemIndex < 0) return;
    secondaryKeys.Add(allVariables.Items[static_cast<std::size_t>(allVariables.ItemIndex)]);
}

void PuzzleMergeDialog::DeleteSecondaryKey() {
    if (secondaryKeys.ItemIndex >= 0) secondaryKeys.Delete(secondaryKeys.ItemIndex);
}

void PuzzleMergeDialog::FindNext() {
    // An empty search text is found in every name, so Next then just steps to the following entry.
    for (int i = std::max(allVariables.ItemIndex + 1, 0); i < allVariables.Count(); ++i) {
        if (allVariables.Items[static_cast<std::size_t>(i)].find(findText.Text) == std::string::npos) continue;
        // Clears every other selection so only the match stays highlighted.
        for (int j = 0; j < allVariables.Count(); ++j) allVariables.SetSelected(j, j == i);
        allVariables.ItemIndex = i;
        return;
    }
}

void PuzzleMergeDialog::MergeParts() {
    // Zero, the value before any choice, fails the first test.
    if (PrimaryKeyColumn < 1 || PrimaryKeyColumn >= program_.Data.Cases.ColCount()) {
        program_.Host().ShowMessage("Válassza ki az elsődleges kulcsváltozót!", ui::MessageKind::Warning);
        return;
    }
    std::vector<int> secondary;
    // Each name becomes its variable's row number, which PuzzleMerge uses as a column.
    for (const std::string& name : secondaryKeys.Items) secondary.push_back(table::FindVariableRow(program_, name));
    PuzzleMerge(program_.Data.Cases, program_.Data.Dictionary, PrimaryKeyColumn, secondary);
    int& current = program_.Data.Current.Row;
    // Rows without a primary key are dropped, so the current row is pulled back to the last row
    // left, e.g. 40 becomes 12 when 13 rows remain.
    current = std::min(current, program_.Data.Cases.RowCount() - 1);
    program_.Data.Announce({.Cells = table::WholeCases(program_.Data.Cases)});
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::datamgmt
