#include "datamgmt/OldAndNewValuesDialog.hpp"

namespace tesmora::datamgmt {

OldAndNewValuesDialog::OldAndNewValuesDialog() : ui::Form("TOldandNewForm") {
    Caption = "Old and new values";
    GroupBox1.Caption = " Old value ";
    RadioButton6.Caption = "All other values:";
    Label11.Caption = "(f)";
    GroupBox2.Caption = " New value ";
    RadioButton7.Caption = "value:";
    RadioButton7.Checked = true;
    RadioButton8.Caption = "System or user missing";
    RadioButton9.Caption = "Copy old value";
    Label5.Caption = "Old -> New:";
    ListBox1.Sorted = true;
}

}  // namespace tesmora::datamgmt
