#include "pattern/PatternDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::pattern {

PatternDialog::PatternDialog(frame::Program& program) : ui::Form("TTyrnaDesForm"), program_(program) {
    englishImputationMethods.Items = {"Mean", "Twin  (nearest neighbor)", "Multiple regression"};
    hungarianImputationMethods.Items = {"Átlag", "Iker  (legközelebbi szomszéd)", "Többszörös lineáris regresszió"};
    englishDistanceTypes.Items = {"Average Squared Euclidian", "Pearson correlation"};
    hungarianDistanceTypes.Items = {"Átlagos négyzetes Euklideszi", "Pearson korreláció"};
    englishFusionMethods.Items = {"Average Linkage between Groups",
                                  "Single Linkage (Nearest neighbor)",
                                  "Complete Linkage (Furthest neighbor)",
                                  "Centroid",
                                  "Median",
                                  "Ward's method",
                                  "Beta-flexible"};
    hungarianFusionMethods.Items = {"Átlagos távolság",
                                    "Minimális távolság (Legközelebbi szomszéd)",
                                    "Maximális távolság (Legtávolabbi szomszéd)",
                                    "Centroid",
                                    "Medián",
                                    "Ward",
                                    "Béta-flexibilis"};
    for (ui::ListBox* source : {&englishImputationMethods, &hungarianImputationMethods, &englishDistanceTypes,
                                &hungarianDistanceTypes, &englishFusionMethods, &hungarianFusionMethods}) {
        source->Visible = false;
    }
    imputationMethod.Items = englishImputationMethods.Items;
    imputationMethod.SetItemIndex(0);
    for (ui::ComboBox* distance : {&imputationDistance, &residueDistance, &clusterDistance, &densePointDistance}) {
        distance->Items = englishDistanceTypes.Items;
        distance->SetItemIndex(0);
    }
    fusionMethod.Items = englishFusionMethods.Items;
    fusionMethod.SetItemIndex(5);
    gridOrderKeys.Visible = false;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };

    imputationMethodCaption.Caption = "Imputation method:";
    imputationDistanceCaption.Caption = "Distance for imputation:";
    fusionMethodCaption.Caption = "Fusion method:";
    residueDistanceCaption.Caption = "Distance for residues:";
    clusterDistanceCaption.Caption = "Distance for clustering:";
    densePointDistanceCaption.Caption = "Distance for dense points:";
    offeredCaption.Caption = "Variables";
    clusteringCaption.Caption = "Clustering variables";
    conditionCaption.Caption = "Conditional grouping variable";
    startingClusteringCaption.Caption = "Starting clustering variable";
    selectedCaption.Caption = "Selected variables";
    weightsCaption.Caption = "Variable weights";
    imputedDataFileCaption.Caption = "Imputed data file:";
    Layout = ui::Column{
        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                ui::Column{ui::Row{ui::Labelled{clusteringCaption, clusteringVariables},
                                   ui::Labelled{weightsCaption, variableWeights}},
                           ui::Labelled{selectedCaption, selectedVariables},
                           ui::Labelled{startingClusteringCaption, ui::Lines{1, startingClusteringVariable}},
                           ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}},
        ui::Row{ui::Column{ui::Labelled{imputationMethodCaption, imputationMethod},
                           ui::Labelled{imputationDistanceCaption, imputationDistance},
                           ui::Labelled{fusionMethodCaption, fusionMethod}},
                ui::Column{ui::Labelled{residueDistanceCaption, residueDistance},
                           ui::Labelled{clusterDistanceCaption, clusterDistance},
                           ui::Labelled{densePointDistanceCaption, densePointDistance}}},
        ui::Labelled{imputedDataFileCaption, imputedDataFile},
        ui::Buttons{resetButton},
        statusBar};
}

void PatternDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    for (ui::ListBox* list :
         {&clusteringVariables, &conditionVariable, &startingClusteringVariable, &selectedVariables, &variableWeights})
        list->Clear();
}

}  // namespace tesmora::pattern
