#pragma once
// The old-and-new-values dialog: it edits the one rule list that recoding reads as old values
// with their new values and counting reads as the values to count. The list itself is the rule
// store; RecodeMode says which owner edits it ("same", "different" or "count").

#include <string>
#include <vector>

#include "datamgmt/RuleLines.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class OldAndNewValuesDialog : public ui::Form {
public:
    explicit OldAndNewValuesDialog(run::Program& program);

    ui::GroupBox oldValueBox{*this, "GroupBox1", 3500};  // " Old value "
    ui::Label valueLetter{oldValueBox, "LetterA", 3501};
    ui::RadioButton oneValue{oldValueBox, "RadioButton1", 3507};  // "Value:"
    ui::Edit oldValue{oldValueBox, "Edit1"};
    ui::Label missingLetter{oldValueBox, "LetterB", 3502};
    ui::RadioButton missingOldValue{oldValueBox, "RadioButton2", 3508};
    ui::Label rangeLetter{oldValueBox, "LetterC", 3503};
    ui::RadioButton range{oldValueBox, "RadioButton3", 3509};  // "Range:"
    ui::Edit rangeLow{oldValueBox, "Edit2"};
    ui::Label rangeThrough{oldValueBox, "ThroughLabel", 3512};
    ui::Edit rangeHigh{oldValueBox, "Edit3"};
    ui::Label lowestLetter{oldValueBox, "LetterD", 3504};
    ui::RadioButton lowestRange{oldValueBox, "RadioButton4", 3509};
    ui::Label lowestThrough{oldValueBox, "LowestThroughLabel", 3513};
    ui::Edit lowestHigh{oldValueBox, "Edit4"};
    ui::Label highestLetter{oldValueBox, "LetterE", 3505};
    ui::RadioButton highestRange{oldValueBox, "RadioButton5", 3509};
    ui::Edit highestLow{oldValueBox, "Edit5"};
    ui::Label throughHighest{oldValueBox, "ThroughHighestLabel", 3514};
    ui::Label allOtherValuesLetter{oldValueBox, "Label11", 3506};  // "(f)"
    ui::RadioButton allOtherValues{oldValueBox, "RadioButton6", 3510};
    ui::Button oldValueReset{oldValueBox, "Button4", 3511};  // chooses "Value:" and empties the list

    ui::GroupBox newValueBox{*this, "GroupBox2", 3515};  // " New value "
    ui::RadioButton givenNewValue{newValueBox, "RadioButton7", 3516};  // "value:"
    ui::Edit newValue{newValueBox, "Edit6"};
    ui::RadioButton missingNewValue{newValueBox, "RadioButton8", 3517};  // "System or user missing"
    ui::RadioButton copyOldValue{newValueBox, "RadioButton9", 3518};

    ui::Label rulesLabel{*this, "Label5"};  // "Old -> New:" or "Values to count:", by the owner
    ui::ListBox ruleList{*this, "ListBox1"};
    ui::Button addButton{*this, "Button1", 3519};
    ui::Button changeButton{*this, "Button2", 3520};
    ui::Button removeButton{*this, "Button3", 3521};
    ui::BitBtn continueButton{*this, "BitBtn1", 3522};
    ui::BitBtn helpButton{*this, "BitBtn3", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};
    ui::BitBtn cancelButton{*this, "BitBtn2"};  // not shown: Escape closes the dialog

    // What the menu command of an owner sets, after RecodeMode, before the owner opens: the
    // captions of the mode and the parts of the dialog it uses; recoding into the same variables
    // chooses "value:".
    void ConfigureForRecodeMode();
    // The recode dialog's Reset: "Value:" chosen, every field and the list emptied.
    void ResetForRecoding();

    void ChooseOldValueKind();
    void ChooseNewValueKind();
    void EnableAdd();
    void AddRule();
    void ChangeRule();
    void RemoveRule();
    void ResetRules();
    // A rule selected in the list comes back into the fields.
    void ShowSelectedRule();
    void Continue();
    void ShowHelp();

private:
    bool Counting() const;
    ui::RadioButton& ButtonOf(RuleKind kind);
    // The old-value fields a kind uses.
    std::vector<ui::Edit*> FieldsOf(RuleKind kind);
    RuleKind ChosenKind();
    // The rule of the fields as they stand.
    RuleFields FieldsShown();
    void ClearUsedFields(RuleKind kind);
    // Chooses a kind with its click action, even when it is chosen already.
    void ChooseKind(RuleKind kind);
    void EnableChangeAndRemove();

    run::Program& program_;
};

}  // namespace tesmora::datamgmt
