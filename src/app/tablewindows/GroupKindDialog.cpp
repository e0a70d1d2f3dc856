/*
 * Lets the user give a variable a group kind (by codes, by intervals or none) and applies it when
 * Continue runs ApplyKind. In DEFAULT dialog mode the choice only sets the group-kind index of the
 * default-variable dialog. Otherwise, None goes straight into the group-kind cell of the variable
 * grid's current row. Codes and intervals instead open the value-labels dialog with the variable's
 * type limits.
 */
#include "app/tablewindows/GroupKindDialog.hpp"

#include "app/MainWindow.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"

namespace tesmora::tablewindows {

GroupKindDialog::GroupKindDialog(run::Program& program) : ui::Form("TGDvalForm"), program_(program) {
    Tag = 3215;
    Caption = "Group definition";
    withCodes.Caption = "with codes";
    withCodes.Checked = true;
    withIntervals.Caption = "with intervals";
    withoutGroups.Caption = "none";
    continueButton.Caption = "Continue";
    continueButton.ModalResultValue = ui::ModalResult::Ok;
    continueButton.OnClick = [this] { ApplyKind(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    hintEditButton.Caption = "Hint edit";

    Layout = ui::Column{variableName, withCodes, withIntervals, withoutGroups,
                        ui::Buttons{hintEditButton, continueButton, cancelButton}};
}

void GroupKindDialog::ApplyKind() {
    table::ChangeWatch changes(program_.Data);
    // Codes wins over Intervals; with neither checked the kind is None.
    const table::GroupKind kind = withCodes.Checked       ? table::GroupKind::Codes
                           : withIntervals.Checked ? table::GroupKind::Intervals
                                                   : table::GroupKind::None;
    run::FrameState& frame = program_.Frame;
    if (frame.VarDialogMode == "DEFAULT") {
        // Index 0 is codes, 1 is intervals and 2 is none; the variable grid is left untouched in
        // this mode.
        program_.Window<DefaultVariableDialog>().groupKind.SetItemIndex(kind == table::GroupKind::Codes       ? 0
                                                                               : kind == table::GroupKind::Intervals ? 1
                                                                                                              : 2);
        return;
    }
    ui::StringGrid& vars = program_.Window<app::MainWindow>().variableGrid;
    const int row = vars.Row;
    if (kind == table::GroupKind::None) {
        // GroupKindWord picks the word for the interface language.
        vars.SetCell(table::VarGroupKind, row, table::GroupKindWord(kind, frame.UiEnglish));
        return;
    }
    // The labels window writes the kind with its entries on OK; left otherwise, it leaves the
    // variable as it was.
    const std::string type = vars.Cell(table::VarType, row);
    // Codes start from the variable's current labels; intervals start from an empty text.
    const std::string labels = kind == table::GroupKind::Codes ? vars.Cell(table::VarLabels, row) : std::string();
    program_.Window<ValueLabelsDialog>().Open(kind, labels, table::TypeMinPart(type), table::TypeMaxPart(type));
}

}  // namespace tesmora::tablewindows
