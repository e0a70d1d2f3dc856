#pragma once
// The dialog of statistical functions across variables.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class StatisticalFunctionDialog : public ui::Form {
public:
    explicit StatisticalFunctionDialog(frame::Program& program);

    ui::Label statisticCaption{*this, "StatisticCaption", 3082};
    ui::ComboBox statistic{*this, "ComboBox1"};
    ui::ListBox englishStatistics{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianStatistics{*this, "MagyarBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};      // the numeric variables
    ui::Label chosenCaption{*this, "ChosenCaption", 3067};
    ui::ListBox chosenVariables{*this, "ListBox2"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    ui::BitBtn resetButton{*this, "BitBtn4", 3176};     // "r&eset"

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
