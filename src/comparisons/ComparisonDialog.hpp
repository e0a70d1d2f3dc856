#pragma once
// The comparison dialog (independent samples, repeated measures and two-way designs).

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::comparisons {

// The analysis code of the first entry of the dialog's analysis list; entry i is code + i.
inline constexpr int FirstAnalysisCode = 21;

class ComparisonDialog : public ui::Form {
public:
    explicit ComparisonDialog(frame::Program& program);

    ui::Label analysisCaption{*this, "AnalysisCaption", 3000};
    ui::ComboBox analysis{*this, "ComboBox1"};
    ui::ListBox englishAnalyses{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianAnalyses{*this, "MagyarBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label dependentCaption{*this, "DependentCaption", 3060};
    ui::ListBox dependentVariables{*this, "ListBox2"};  // role lists
    ui::Label groupingCaption{*this, "GroupingCaption", 3061};
    ui::ListBox groupingVariables{*this, "ListBox3"};
    ui::Label covariateCaption{*this, "CovariateCaption", 3062};
    ui::ListBox covariate{*this, "ListBox4"};
    ui::Label conditionCaption{*this, "ConditionCaption", 3004};
    ui::ListBox conditionVariable{*this, "ListBox5"};
    ui::ListBox measurementLevels{*this, "Kieg"};  // hidden: one per dependent variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};   // hidden: of the offered variables
    ui::BitBtn resetButton{*this, "BitBtn4", 3151};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    // Shows the analysis that the analysis code names.
    void FormActivate();
    void AnalysisChanged();
    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::comparisons
