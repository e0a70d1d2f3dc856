#pragma once
// The pattern-analysis dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::pattern {

class PatternDialog : public ui::Form {
public:
    explicit PatternDialog(frame::Program& program);

    ui::ComboBox imputationMethod{*this, "ComboBox1"};
    ui::ComboBox imputationDistance{*this, "ComboBox2"};
    ui::ComboBox fusionMethod{*this, "ComboBox3"};     // of the clustering
    ui::ComboBox residueDistance{*this, "ComboBox4"};  // distance types of the other analyses
    ui::ComboBox clusterDistance{*this, "ComboBox5"};
    ui::ComboBox densePointDistance{*this, "ComboBox6"};
    // Hidden: the option lists in English and in Hungarian.
    ui::ListBox englishImputationMethods{*this, "Combo_1_ang"};
    ui::ListBox hungarianImputationMethods{*this, "Combo_1_magy"};
    ui::ListBox englishDistanceTypes{*this, "Combo_2456_ang"};
    ui::ListBox hungarianDistanceTypes{*this, "Combo_2456_magy"};
    ui::ListBox englishFusionMethods{*this, "Combo_3_ang"};
    ui::ListBox hungarianFusionMethods{*this, "Combo_3_magy"};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox clusteringVariables{*this, "ListBox2"};  // role lists
    ui::ListBox conditionVariable{*this, "ListBox3"};
    ui::ListBox startingClusteringVariable{*this, "ListBox4"};
    ui::ListBox selectedVariables{*this, "ListBox5"};
    ui::ListBox variableWeights{*this, "WeightList"};  // one weight per clustering variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};       // hidden: of the offered variables
    ui::Edit imputedDataFile{*this, "Edit3"};          // where the imputed data are saved
    ui::BitBtn resetButton{*this, "BitBtn5"};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::pattern
