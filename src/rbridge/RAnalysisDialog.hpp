#pragma once
// The R analyses dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::rbridge {

class RAnalysisDialog : public ui::Form {
public:
    explicit RAnalysisDialog(frame::Program& program);

    ui::Label agglomerativeDistanceCaption{*this, "AgglomerativeDistanceCaption", 3077};
    ui::ComboBox agglomerativeDistance{*this, "ComboBox1"};  // distance type of the agglomerative clustering
    ui::Label linkageMethodCaption{*this, "LinkageMethodCaption", 3078};
    ui::ComboBox linkageMethod{*this, "ComboBox2"};
    ui::Label divisiveDistanceCaption{*this, "DivisiveDistanceCaption", 3079};
    ui::ComboBox divisiveDistance{*this, "ComboBox3"};  // distance type of the divisive clustering
    // Hidden: the distance types and the clustering methods in English and in Hungarian.
    ui::ListBox englishDistanceTypes{*this, "TavTip_angol"};
    ui::ListBox hungarianDistanceTypes{*this, "TavTip_magyar"};
    ui::ListBox englishLinkageMethods{*this, "Modsz_angol"};
    ui::ListBox hungarianLinkageMethods{*this, "Modsz_magyar"};
    ui::Label offeredCaption{*this, "Label54", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label inputCaption{*this, "Label1", 3080};
    ui::ListBox inputVariables{*this, "ListBox2"};  // role lists: independent (regression) or input variables
    ui::Label conditionCaption{*this, "Label27", 3004};
    ui::ListBox conditionVariable{*this, "ListBox3"};
    ui::ListBox startingClusteringVariable{*this, "ListBox4"};
    ui::Label dependentCaption{*this, "Label26", 3060};
    ui::ListBox dependentVariables{*this, "ListBox5"};
    ui::ListBox groupingVariable{*this, "ListBox6"};
    ui::ListBox caseCodeVariable{*this, "ListBox7"};
    ui::ListBox controlClusteringVariable{*this, "ListBox8"};
    ui::Label blockIndexesCaption{*this, "Label3", 3081};
    ui::ListBox blockIndexes{*this, "WeightList"};  // block or factor index per input variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};    // hidden: of the offered variables
    ui::BitBtn resetButton{*this, "BitBtn5", 3149};
    // Shown while R runs; its Cancel stops R.
    ui::Panel rRunningPanel{*this, "Panel23"};
    ui::Label rRunningText{rRunningPanel, "RRunningText", 3400};
    ui::Button cancelRRunButton{rRunningPanel, "CancelRRunButton", 3401};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    // Marks the analysis of the code in the main window's R menu.
    void FormActivate();
    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::rbridge
