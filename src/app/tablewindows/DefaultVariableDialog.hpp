#pragma once
// The default variable: the type, value labels and group kind that a new numeric variable
// receives, kept in default.var in the work folder and edited in this window.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class DefaultVariableDialog : public ui::Form {
public:
    explicit DefaultVariableDialog(run::Program& program);

    ui::Label typeCaption{*this, "TypeCaption", 3039};
    ui::Edit defaultType{*this, "tipus"};
    ui::BitBtn editTypeButton{*this, "BitBtn5"};  // "..."
    ui::Label groupKindCaption{*this, "GroupKindCaption", 3040};
    ui::ComboBox groupKind{*this, "ComboBox1"};   // codes, intervals, none
    ui::Label labelsCaption{*this, "LabelsCaption", 3041};
    ui::Edit defaultLabels{*this, "Edit1"};
    ui::BitBtn editLabelsButton{*this, "BitBtn6"};  // "..."
    ui::BitBtn saveButton{*this, "BitBtn1", 3142};        // "Save and exit"
    ui::BitBtn cancelButton{*this, "BitBtn2", 3194};
    ui::BitBtn helpButton{*this, "BitBtn3", 3148};
    ui::ListBox fileLines{*this, "ioBox"};  // hidden: the lines of default.var as read or written
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // Reads default.var from the work folder (writing it first when it is missing); a line the
    // file lacks takes its default.
    void FormCreate();
    void EditType();
    void EditLabels();
    void CheckKindAgainstLabels();
    void SaveAndExit();
    // The kind list in the interface language, its selection kept.
    void ApplyKindWords();

private:
    run::Program& program_;
};

}  // namespace tesmora::tablewindows
