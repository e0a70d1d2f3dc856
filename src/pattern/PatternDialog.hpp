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

    ui::Label imputationMethodCaption{*this, "ImputationMethodCaption", 3070};
    ui::ComboBox imputationMethod{*this, "ComboBox1"};
    ui::Label imputationDistanceCaption{*this, "ImputationDistanceCaption", 3071};
    ui::ComboBox imputationDistance{*this, "ComboBox2"};
    ui::Label fusionMethodCaption{*this, "FusionMethodCaption", 3072};
    ui::ComboBox fusionMethod{*this, "ComboBox3"};     // of the clustering
    ui::Label residueDistanceCaption{*this, "ResidueDistanceCaption", 3073};
    ui::ComboBox residueDistance{*this, "ComboBox4"};  // distance types of the other analyses
    ui::Label clusterDistanceCaption{*this, "ClusterDistanceCaption", 3074};
    ui::ComboBox clusterDistance{*this, "ComboBox5"};
    ui::Label densePointDistanceCaption{*this, "DensePointDistanceCaption", 3075};
    ui::ComboBox densePointDistance{*this, "ComboBox6"};
    // Hidden: the option lists in English and in Hungarian.
    ui::ListBox englishImputationMethods{*this, "Combo_1_ang"};
    ui::ListBox hungarianImputationMethods{*this, "Combo_1_magy"};
    ui::ListBox englishDistanceTypes{*this, "Combo_2456_ang"};
    ui::ListBox hungarianDistanceTypes{*this, "Combo_2456_magy"};
    ui::ListBox englishFusionMethods{*this, "Combo_3_ang"};
    ui::ListBox hungarianFusionMethods{*this, "Combo_3_magy"};
    ui::Label offeredCaption{*this, "Label54", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label clusteringCaption{*this, "ClusteringCaption", 3066};
    ui::ListBox clusteringVariables{*this, "ListBox2"};  // role lists
    ui::Label conditionCaption{*this, "ConditionCaption", 3004};
    ui::ListBox conditionVariable{*this, "ListBox3"};
    ui::Label startingClusteringCaption{*this, "StartingClusteringCaption", 3068};
    ui::ListBox startingClusteringVariable{*this, "ListBox4"};
    ui::Label selectedCaption{*this, "SelectedCaption", 3067};
    ui::ListBox selectedVariables{*this, "ListBox5"};
    ui::Label weightsCaption{*this, "WeightsCaption", 3069};
    ui::ListBox variableWeights{*this, "WeightList"};  // one weight per clustering variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};       // hidden: of the offered variables
    ui::Label imputedDataFileCaption{*this, "ImputedDataFileCaption", 3076};
    ui::Edit imputedDataFile{*this, "Edit3"};          // where the imputed data are saved
    ui::BitBtn resetButton{*this, "BitBtn5", 3149};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::pattern
