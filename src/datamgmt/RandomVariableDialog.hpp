#pragma once
// The random-variable dialog: a distribution, its parameters on its page, and Run, which draws a
// value for every case and, once the names are confirmed, appends the new variable(s).

#include <deque>
#include <string>

#include "ui/Controls.hpp"
#include "ui/Layout.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// The analysis code of the first distribution; entry i of the list is code + i.
inline constexpr int FirstRandomVariableCode = 451;
inline constexpr int RandomDistributionCount = 12;
// The parameter fields "Edit1" .. "Edit27".
inline constexpr int RandomParameterCount = 27;

// A parameter of a distribution: its caption and its field.
struct ParameterField {
    ParameterField(ui::Control& page, int number);
    ui::Label caption;
    ui::Edit field;
};

class RandomVariableDialog : public ui::Form {
public:
    explicit RandomVariableDialog(run::Program& program);

    ui::Label distributionsCaption{*this, "DistributionsCaption", 4171};
    ui::ListBox distributions{*this, "ListBox1"};
    ui::ListBox englishDistributions{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianDistributions{*this, "MagyarBox"};  // hidden
    ui::StaticText titleStrip{*this, "StaticText1"};
    ui::PageControl pages{*this, "PageControl1"};
    std::deque<ui::TabSheet> pageOf;        // one per distribution
    std::deque<ParameterField> parameters;  // parameters[k - 1] is "Edit<k>"
    ui::Button runButton{*this, "Button1", 4169};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3715};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};

    // The field "Edit<k>".
    ui::Edit& Parameter(int k) { return parameters[static_cast<std::size_t>(k - 1)].field; }
    const ui::Edit& Parameter(int k) const { return parameters[static_cast<std::size_t>(k - 1)].field; }
    const std::string& ParameterCaption(int k) const { return parameters[static_cast<std::size_t>(k - 1)].caption.Caption; }

    // Shows the distribution that the analysis code names.
    void FormActivate();
    // Shows the page of the entry chosen, which becomes the analysis code.
    void DistributionChosen();
    void PageChosen();

private:
    ui::Layout PageLayout(int distribution);

    run::Program& program_;
};

// "Confirm the new variable(s) name": the proposed short and long names of the new variable(s).
class RandomNameDialog : public ui::Form {
public:
    explicit RandomNameDialog(run::Program& program);

    ui::GroupBox propertiesBox{*this, "GroupBox1", 4173};
    ui::Label shortNameCaption1{propertiesBox, "Label1", 4174};
    ui::Edit shortName1{propertiesBox, "Edit1"};
    ui::Label longNameCaption1{propertiesBox, "Label2", 4175};
    ui::Edit longName1{propertiesBox, "Edit2"};
    ui::Panel secondVariable{propertiesBox, "Panel2"};
    ui::Label shortNameCaption2{secondVariable, "Label3", 4174};
    ui::Edit shortName2{secondVariable, "Edit3"};
    ui::Label longNameCaption2{secondVariable, "Label4", 4175};
    ui::Edit longName2{secondVariable, "Edit4"};
    ui::Button continueButton{*this, "Button1", 4176};
    ui::Button cancelButton{*this, "Button2", 3715};

    // "Continue": the names are kept when each fits and is free.
    void Continue();

private:
    bool NameAccepted(ui::Edit& name);

    run::Program& program_;
};

}  // namespace tesmora::datamgmt
