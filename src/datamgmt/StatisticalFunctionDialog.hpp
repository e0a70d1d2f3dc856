#pragma once
// The dialog of statistical functions across variables, with a line of information on each
// statistic that the user may rewrite and save.

#include <string>
#include <vector>

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class StatisticalFunctionDialog : public ui::Form {
public:
    explicit StatisticalFunctionDialog(run::Program& program);

    ui::Label statisticCaption{*this, "StatisticCaption", 3082};
    ui::ComboBox statistic{*this, "ComboBox1"};
    ui::ListBox englishStatistics{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianStatistics{*this, "MagyarBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};  // the numeric variables
    ui::SpeedButton chosenArrow{*this, "SpeedButton1"};
    ui::Label chosenCaption{*this, "ChosenCaption", 3067};
    ui::ListBox chosenVariables{*this, "ListBox2"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    ui::Label informationCaption{*this, "InformationCaption", 4120};
    ui::Memo information{*this, "Memo1"};
    ui::Button saveButton{*this, "Button7", 4121};
    ui::BitBtn resetButton{*this, "BitBtn4", 4122};  // "r&eset"
    ui::BitBtn runButton{*this, "BitBtn1", 4123};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3715};
    ui::BitBtn helpButton{*this, "BitBtn3", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};

    run::VariableSelection selection;
    // The information lines, one per statistic in the list's order ("InfLista").
    std::vector<std::string> informationLines;

    void FormActivate();
    void ResetLists();
    // Shows the statistic's information line and makes it the statistic of the run.
    void StatisticChosen();
    // Writes the information lines, the shown one as edited, into the user's copy.
    void SaveInformation();

private:
    void InformationChanged();

    run::Program& program_;
};

}  // namespace tesmora::datamgmt
