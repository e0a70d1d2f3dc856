/*
 * Asks which kind of group a variable gets and passes the choice on. When Frame.VarDialogMode is
 * "DEFAULT", the choice only sets the default-variable dialog's kind list. Otherwise the choice is
 * written into the current row of the variable grid, and for codes or intervals the value-labels
 * dialog opens with that row's type limits.
 */
#include "table/GroupKindDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/ValueLabelsDialog.hpp"
#include "table/DataTable.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

GroupKindDialog::GroupKindDialog(frame::Program& program) : ui::Form("TGDvalForm"), program_(program) {
    Caption = "Group definition";
    RadioButton1.Caption = "with codes";
    RadioButton1.Checked = true;
    RadioButton2.Caption = "with intervals";
    RadioButton3.Caption = "none";
    Button1.Caption = "Continue";
    Button1.ModalResultValue = ui::ModalResult::Ok;
    Button1.OnClick = [this] { Button1Click(); };
    Button2.Caption = "Cancel";
    Button2.ModalResultValue = ui::ModalResult::Cancel;
    Button2.Cancel = true;
    SpeedButton23.Caption = "Hint edit";
}

void GroupKindDialog::Button1Click() {
    // Neither of the first two buttons checked counts as none.
    const GroupKind kind = RadioButton1.Checked   ? GroupKind::Codes
                           : RadioButton2.Checked ? GroupKind::Intervals
                                                  : GroupKind::None;
    frame::FrameState& frame = program_.Frame;
    if (frame.VarDialogMode == "DEFAULT") {
        // Index 0, 1 and 2 follow the list order of codes, intervals and none.
        program_.DefaultVariableDialog().ComboBox1.SetItemIndex(kind == GroupKind::Codes       ? 0
                                                      : kind == GroupKind::Intervals ? 1
                                                                                     : 2);
        return;
    }
    ui::StringGrid& vars = program_.MainWindow().variableGrid;
    const int row = vars.Row;
    // The kind is stored as a word in the interface language chosen by UiEnglish.
    vars.SetCell(VarGroupKind, row, GroupKindWord(kind, frame.UiEnglish));
    if (kind == GroupKind::None) return;
    const std::string type = vars.Cell(VarType, row);
    // Only codes reuse the row's existing labels; intervals start from an empty label text.
    const std::string labels = kind == GroupKind::Codes ? vars.Cell(VarLabels, row) : std::string();
    program_.ValueLabelsDialog().Open(kind, labels, TypeMinPart(type), TypeMaxPart(type));
}

}  // namespace tesmora::table
