#pragma once
// The variable-type dialog: numeric (with limits and missing-value codes), text (with a length),
// date, link or separator, written into the selected rows of the variable grid or into the
// default variable. A text variable retyped as numeric has its column converted.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class VariableTypeDialog : public ui::Form {
public:
    explicit VariableTypeDialog(run::Program& program);

    ui::GroupBox typeBox{*this, "GroupBox1", 3010};
    ui::RadioButton numericType{typeBox, "RadioButton1", 3197};
    ui::RadioButton textType{typeBox, "RadioButton3", 3198};
    ui::RadioButton dateType{typeBox, "RadioButton2", 3190};
    ui::RadioButton linkType{typeBox, "RadioButton4", 3191};
    ui::RadioButton separatorType{typeBox, "RadioButton5", 3199};
    ui::Panel numericPanel{*this, "Panel1"};
    ui::Label minimumCaption{numericPanel, "MinimumCaption", 3011};
    ui::Edit minimumField{numericPanel, "Edit1"};
    ui::Label maximumCaption{numericPanel, "MaximumCaption", 3012};
    ui::Edit maximumField{numericPanel, "Edit2"};
    ui::CheckBox unlimitedRange{numericPanel, "CheckBox1", 3200};   // "no limit"
    ui::Label missingValuesCaption{numericPanel, "MissingValuesCaption", 3013};
    ui::Edit missingValues{numericPanel, "Edit4"};            // the missing-value text
    ui::Button missingValuesButton{numericPanel, "Button5"};  // "..."
    ui::Panel textPanel{*this, "Panel2"};
    ui::Label textLengthCaption{textPanel, "TextLengthCaption", 3014};
    ui::Edit textLength{textPanel, "Edit3"};               // number of characters
    ui::CheckBox unlimitedLength{textPanel, "CheckBox2", 3200};  // "no limit"
    ui::Label missingValuePartsCaption{*this, "MissingValuePartsCaption", 3015};
    ui::ListBox missingValueParts{*this, "ListBox1"};      // the missing-value text split at "/"
    ui::Button variableHelpButton{*this, "Button4", 3201};       // edits the help text of the variable
    ui::Button okButton{*this, "Button1"};
    ui::Button cancelButton{*this, "Button2", 3194};
    ui::Button helpButton{*this, "Button3", 3148};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    void ChooseNumeric();
    void ChooseText();
    void ChooseTypeWithoutOptions();
    void ApplyUnlimitedRange();
    void ApplyUnlimitedLength();
    void SyncUnlimitedRange();
    void SyncUnlimitedLength();
    void CleanMinimum();
    void CleanMaximum();
    void EditMissingValues();
    void FormActivate();
    void ApplyType();
    void ShowHelp();
    void EditVariableHelp();

    // Lays the dialog out for a variable: the choice of its type word with its limits or its
    // length, and its missing-value text. The fields of the other types are emptied.
    void Preset(const std::string& typeString, const std::string& missingSpec);

private:
    // What Preset showed: the variable's own texts, and the type string the controls then described.
    struct Shown {
        std::string TypeText;
        std::string DescribedType;
        std::string MissingText;
    };

    // The type string the controls describe; the numbers in it are not checked here.
    std::string DescribedType() const;
    // False, after the message, when a limit or the length does not read or the limits do not ascend.
    bool TypeFieldsValid();
    // Puts the missing-value text into the missing-value dialog; shows it unless it is open.
    void OpenMissingDialog(bool show);
    void WriteToSelectedRows(const std::string& typeString);
    // Whether a text goes into one column of every selected row: always when the user changed it
    // or one row is selected; otherwise only when some row differs from the variable shown and the
    // user agrees to give them all the text.
    bool WriteToEveryRow(int column, int top, int bottom, const std::string& text, bool changed,
                         const std::string& shownText, const std::string& english, const std::string& hungarian);

    run::Program& program_;
    Shown shown_;
};

}  // namespace tesmora::tablewindows
