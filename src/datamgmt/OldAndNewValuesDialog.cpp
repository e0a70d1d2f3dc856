#include "datamgmt/OldAndNewValuesDialog.hpp"

namespace tesmora::datamgmt {

OldAndNewValuesDialog::OldAndNewValuesDialog() : ui::Form("TOldandNewForm") {
    Tag = 3153;
    Caption = "Old and new values";
    oldValueBox.Caption = " Old value ";
    allOtherValues.Caption = "All other values:";
    allOtherValuesLetter.Caption = "(f)";
    newValueBox.Caption = " New value ";
    givenNewValue.Caption = "value:";
    givenNewValue.Checked = true;
    missingNewValue.Caption = "System or user missing";
    copyOldValue.Caption = "Copy old value";
    rulesLabel.Caption = "Old -> New:";
    ruleList.Sorted = true;

    Layout = ui::Column{ui::Row{ui::Group{oldValueBox, ui::Row{allOtherValues, allOtherValuesLetter}}, newValueBox},
                        ui::Labelled{rulesLabel, ruleList}};
}

}  // namespace tesmora::datamgmt
