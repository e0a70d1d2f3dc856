#pragma once
// The string-list dialog: lines pasted or read from a file, accepted only when there are as many
// as the rename dialog needs.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class StringListDialog : public ui::Form {
public:
    explicit StringListDialog(run::Program& program);

    ui::Label stringListCaption{*this, "StringListCaption", 3028};
    ui::Memo stringList{*this, "Memo1"};
    ui::Label lineCountLabel{*this, "Label1", 3234};
    ui::Edit lineCount{*this, "Edit1"};  // lines in the string list
    ui::Label lineCountUnitLabel{*this, "Label2", 3235};
    ui::Label requiredCountLabel{*this, "Label3", 3236};
    ui::Edit requiredCount{*this, "Edit2"};
    ui::Label requiredCountUnitLabel{*this, "Label4", 3235};
    ui::Button openFileButton{*this, "Button1", 3237};
    ui::BitBtn okButton{*this, "BitBtn3"};
    ui::BitBtn cancelButton{*this, "BitBtn4", 3194};
    ui::BitBtn helpButton{*this, "BitBtn6", 3148};

    void FormActivate();
    void CountLines();
    void OpenFromFile();
    // Hands the lines to the rename dialog's list that StringListTarget names.
    void HandOverLines();
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::tablewindows
