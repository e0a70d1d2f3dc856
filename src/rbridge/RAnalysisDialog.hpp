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

    ui::ComboBox agglomerativeDistance{*this, "ComboBox1"};  // distance type of the agglomerative clustering
    ui::ComboBox linkageMethod{*this, "ComboBox2"};
    ui::ComboBox divisiveDistance{*this, "ComboBox3"};  // distance type of the divisive clustering
    // Hidden: the distance types and the clustering methods in English and in Hungarian.
    ui::ListBox englishDistanceTypes{*this, "TavTip_angol"};
    ui::ListBox hungarianDistanceTypes{*this, "TavTip_magyar"};
    ui::ListBox englishLinkageMethods{*this, "Modsz_angol"};
    ui::ListBox hungarianLinkageMethods{*this, "Modsz_magyar"};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox inputVariables{*this, "ListBox2"};  // role lists: independent (regression) or input variables
    ui::ListBox conditionVariable{*this, "ListBox3"};
    ui::ListBox startingClusteringVariable{*this, "ListBox4"};
    ui::ListBox dependentVariables{*this, "ListBox5"};
    ui::ListBox groupingVariable{*this, "ListBox6"};
    ui::ListBox caseCodeVariable{*this, "ListBox7"};
    ui::ListBox controlClusteringVariable{*this, "ListBox8"};
    ui::ListBox blockIndexes{*this, "WeightList"};  // block or factor index per input variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};    // hidden: of the offered variables
    ui::BitBtn resetButton{*this, "BitBtn5"};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    // Marks the analysis of the code in the main window's R menu.
    void FormActivate();
    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::rbridge
