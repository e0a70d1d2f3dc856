#pragma once
// The insert-variables dialog: one or more new variables named Var_<i> (the lowest free
// numbers), placed before or after a chosen variable or at either end, with the default
// variable's properties, an existing variable's, or those of a text, date or link variable.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class InsertVariablesDialog : public ui::Form {
public:
    explicit InsertVariablesDialog(run::Program& program);

    ui::Label variableCountLabel{*this, "Label1", 3183};
    ui::Edit variableCount{*this, "Edit1"};  // 1 .. 1000
    ui::GroupBox placeBox{*this, "GroupBox1", 3044};
    ui::RadioButton beforeChosenVariable{placeBox, "RadioButton1", 3184};
    ui::RadioButton afterChosenVariable{placeBox, "RadioButton2", 3185};
    ui::RadioButton beforeFirstVariable{placeBox, "RadioButton3", 3186};
    ui::RadioButton afterLastVariable{placeBox, "RadioButton4", 3187};
    ui::ComboBox chosenVariable{placeBox, "ComboBox1"};
    ui::GroupBox kindBox{*this, "GroupBox2", 3010};
    ui::RadioButton numericKind{kindBox, "RadioButton8", 3188};
    ui::RadioButton stringKind{kindBox, "RadioButton7", 3189};
    ui::RadioButton dateKind{kindBox, "RadioButton11", 3190};
    ui::RadioButton linkKind{kindBox, "RadioButton9", 3191};
    ui::Panel propertiesPanel{*this, "Panel2", 3045};
    ui::RadioButton defaultProperties{propertiesPanel, "RadioButton5", 3192};   // the default variable's properties
    ui::BitBtn defaultVariableButton{propertiesPanel, "BitBtn4"};         // "...": edits the default variable
    ui::RadioButton existingProperties{propertiesPanel, "RadioButton6", 3193};  // an existing variable's properties
    ui::ListBox existingVariables{propertiesPanel, "ListBox1"};
    ui::BitBtn okButton{*this, "BitBtn1"};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3194};
    ui::BitBtn helpButton{*this, "BitBtn5", 3148};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // Templates of definition columns 0..7; defaultTemplate follows default.var.
    ui::ListBox defaultTemplate{*this, "DefaultLista"};
    ui::ListBox stringTemplate{*this, "StringLista"};
    ui::ListBox dateTemplate{*this, "DateLista"};
    ui::ListBox linkTemplate{*this, "LinkLista"};

    void FormActivate();
    void GoToChosenVariable();
    void ShowPropertiesOfNumeric();
    void UseDefaultProperties();
    void UseExistingProperties();
    void EditDefaultVariable();
    void CleanVariableCount();
    void InsertNewVariables();
    void ShowHelp();

private:
    // The definition the new variables start from: the template of the checked kind, or a copy
    // of the chosen variable's row; columns 0..6.
    std::vector<std::string> ChosenTemplate() const;
    // The definition row of the variable whose properties are copied; 0 when none is.
    int CopiedRow() const;

    run::Program& program_;
};

}  // namespace tesmora::tablewindows
