#pragma once
// The recoding dialog: the variables chosen are recoded case by case by the old-and-new-values
// list, in place ("same") or each into a new variable placed before it, after it or at the end
// of the table ("different"), as RecodeMode says.

#include <string>

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// An entry of the recoded list in "different" mode: old name, place suffix, "-> " and the new
// name ("?" while there is none).
inline constexpr std::string_view UnnamedVariable = "?";

class RecodeDialog : public ui::Form {
public:
    explicit RecodeDialog(run::Program& program);

    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::SpeedButton recodedArrow{*this, "SpeedButton1"};
    ui::Label recodedCaption{*this, "RecodedCaption", 3087};
    ui::ListBox recodedVariables{*this, "ListBox2"};  // "different": old name, place and new name
    ui::ListBox gridOrderKeys{*this, "Sortolo"};      // hidden: of the offered variables
    ui::Button rulesButton{*this, "Button1", 3523};   // "Old and new values"
    ui::GroupBox outputBox{*this, "GroupBox1", 3524};
    ui::Label outputShortNameCaption{outputBox, "OutputShortNameCaption", 3539};
    ui::Edit outputShortName{outputBox, "Edit1"};
    ui::Button renameButton{outputBox, "Button2", 3525};  // "Change"
    ui::GroupBox placeBox{*this, "GroupBox2", 3526};
    ui::RadioButton beforeOldVariable{placeBox, "RadioButton1", 3527};
    ui::RadioButton afterOldVariable{placeBox, "RadioButton2", 3528};
    ui::RadioButton atEndOfTable{placeBox, "RadioButton3", 3529};
    ui::BitBtn resetButton{*this, "BitBtn5", 3530};
    ui::BitBtn runButton{*this, "BitBtn1", 3531};
    ui::BitBtn exitButton{*this, "BitBtn4", 2150};
    ui::BitBtn helpButton{*this, "BitBtn3", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};

    run::VariableSelection selection;

    // The place of the next new variable: "  (1)" before the old one, "  (2)" after it,
    // "  (3)" at the end of the table.
    std::string RecodePlaceSuffix = "  (3)";

    void FormActivate();
    // The caption names the recoding that RecodeMode sets, in the interface language; another
    // mode leaves it as it is.
    void ShowModeCaption();
    // Recoding into the same variables shows no output variable and no place.
    void ShowModeParts();
    // Offers the variables again and empties the lists, the name and the rule list.
    void ResetLists();
    void OpenRules();
    // Every entry still without a new name gets the first free "var_<k>", placed at the end.
    void NameNewVariables();
    // The entry clicked shows its place and its new name.
    void ShowSelectedEntry();
    void ChoosePlace();
    // "Change": the selected entry takes the name typed and the place chosen.
    void RenameEntry();
    void ShowHelp();

private:
    bool IntoNewVariables() const;
    // Whether another entry than `except` has the new name, letter case aside.
    bool NewNameTaken(const std::string& name, int except) const;

    run::Program& program_;
};

}  // namespace tesmora::datamgmt
