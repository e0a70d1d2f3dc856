/*
 * A modal dialog in which the user picks how a variable's groups are defined: by codes, by
 * intervals or not at all. Continue runs ApplyKind and, through its Ok modal result, ends the
 * dialog; the click handler runs first. In default mode the choice only sets the default-variable
 * dialog's group kind. Otherwise it is written into the current row of the main window's variable
 * grid, and for any kind but none the value-label dialog opens for it.
 */
#include "tablewindows/GroupKindDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/TextParts.hpp"
#include "tablewindows/DefaultVariableDialog.hpp"
#include "tablewindows/ValueLabelsDialog.hpp"

namespace tesmora::table {

GroupKindDialog::GroupKindDialog(frame::Program& program) : ui::Form("TGDvalForm"), program_(program) {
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
    // The radio buttons are read in order, so none is chosen when neither of the first two is
    // checked.
    const GroupKind kind = withCodes.Checked       ? GroupKind::Codes
                           : withIntervals.Checked ? GroupKind::Intervals
                                                   : GroupKind::None;
    frame::FrameState& frame = program_.Frame;
    if (frame.VarDialogMode == "DEFAULT") {
        // The kinds map to items 0, 1 and 2 of the default dialog's group-kind choice, and the
        // variable grid is left untouched.
        program_.Window<table::DefaultVariableDialog>().groupKind.SetItemIndex(kind == GroupKind::Codes       ? 0
                                                                               : kind == GroupKind::Intervals ? 1
                                                                                                              : 2);
        return;
    }
    ui::StringGrid& vars = program_.MainWindow().variableGrid;
    const int row = vars.Row;
    vars.SetCell(VarGroupKind, row, GroupKindWord(kind, frame.UiEnglish));
    if (kind == GroupKind::None) return;
    const std::string type = vars.Cell(VarType, row);
    // Only code groups start from the row's existing labels; interval groups open with none.
    const std::string labels = kind == GroupKind::Codes ? vars.Cell(VarLabels, row) : std::string();
    program_.Window<table::ValueLabelsDialog>().Open(kind, labels, TypeMinPart(type), TypeMaxPart(type));
}

}  // namespace tesmora::table
