#include "rbridge/RAnalysisDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::rbridge {

RAnalysisDialog::RAnalysisDialog(frame::Program& program) : ui::Form("TR_rutForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    englishDistanceTypes.Items = {"Squared Euclidean", "Euclidean", "Manhattan", "Canberra", "Maximum", "Minkowski"};
    hungarianDistanceTypes.Items = {
        "Négyzetes euklideszi", "Euklideszi", "Manhattan", "Canberra", "Maximum", "Minkowski"};
    englishLinkageMethods.Items = {"Average", "Single", "Complete", "Centroid", "Median", "Ward", "Flexible Beta",
                                   "Mcquitty"};
    hungarianLinkageMethods.Items = {"Átlagos távolság", "Minimális távolság", "Maximális távolság", "Centroid",
                                     "Medián",           "Ward",               "Flexibilis béta",    "Mcquitty"};
    for (ui::ListBox* source :
         {&englishDistanceTypes, &hungarianDistanceTypes, &englishLinkageMethods, &hungarianLinkageMethods})
        source->Visible = false;
    for (ui::ComboBox* distance : {&agglomerativeDistance, &divisiveDistance}) {
        distance->Items = englishDistanceTypes.Items;
        distance->SetItemIndex(0);
    }
    linkageMethod.Items = englishLinkageMethods.Items;
    linkageMethod.SetItemIndex(0);
    gridOrderKeys.Visible = false;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };

    // The slots of roles no R analysis uses are never shown.
    for (ui::ListBox* unused :
         {&startingClusteringVariable, &groupingVariable, &caseCodeVariable, &controlClusteringVariable})
        unused->Visible = false;
    agglomerativeDistanceCaption.Caption = "Distance (agglomerative):";
    linkageMethodCaption.Caption = "Linkage method:";
    divisiveDistanceCaption.Caption = "Distance (divisive):";
    offeredCaption.Caption = "Variables";
    inputCaption.Caption = "Input variables";
    conditionCaption.Caption = "Conditional grouping variable";
    dependentCaption.Caption = "Dependent variables";
    blockIndexesCaption.Caption = "Block indexes";
    rRunningText.Caption = "R is running . . .";
    cancelRRunButton.Caption = "Cancel";
    rRunningPanel.Visible = false;
    Layout = ui::Column{
        ui::Labelled{agglomerativeDistanceCaption, agglomerativeDistance},
        ui::Labelled{linkageMethodCaption, linkageMethod},
        ui::Labelled{divisiveDistanceCaption, divisiveDistance},
        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                ui::Column{ui::Row{ui::Labelled{inputCaption, inputVariables},
                                   ui::Labelled{blockIndexesCaption, blockIndexes}},
                           ui::Labelled{dependentCaption, dependentVariables},
                           ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}},
        ui::Group{rRunningPanel, ui::Row{rRunningText, cancelRRunButton}},
        ui::Buttons{resetButton},
        statusBar};
}

void RAnalysisDialog::FormActivate() {
    // The menu's marks follow its order: 71 to 73, then 75 to 81 (74 has no menu item).
    const int code = program_.Frame.AnalysisCode;
    int kind = 0;
    if (code >= 71 && code <= 73) kind = code - 70;
    if (code >= 75 && code <= 81) kind = code - 71;
    program_.MainWindow().CheckRMenuItem(kind);
}

void RAnalysisDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    for (ui::ListBox* list : {&blockIndexes, &inputVariables, &conditionVariable, &startingClusteringVariable,
                              &dependentVariables, &groupingVariable, &caseCodeVariable, &controlClusteringVariable}) {
        list->Clear();
    }
}

}  // namespace tesmora::rbridge
