#include "relations/RelationshipDialog.hpp"

#include <algorithm>
#include <iterator>

#include "frame/AnalysisRegistry.hpp"
#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::relations {

RelationshipDialog::RelationshipDialog(frame::Program& program) : ui::Form("TK31Form"), program_(program) {
    englishAnalyses.Items = {"Correlation, regression", "Correlation, partial correlation matrix",
                             "Relationship of discrete variables - Crosstab", "Item analysis",
                             "Multiple linear regression"};
    hungarianAnalyses.Items = {
        "Korreláció, egyszerű regresszió", "Korrelációs és parciális korrelációs táblázatok készítése",
        "Diszkrét változók kapcsolatvizsgálata", "Itemanalízis", "Többszörös lineáris regresszióelemzés"};
    englishAnalyses.Visible = false;
    hungarianAnalyses.Visible = false;
    analysis.Items = englishAnalyses.Items;
    analysis.SetItemIndex(0);
    analysis.OnChange = [this] { AnalysisChanged(); };
    gridOrderKeys.Visible = false;
    resetButton.Caption = "r&eset";
    resetButton.OnClick = [this] { ResetLists(); };

    analysisCaption.Caption = "Analysis:";
    offeredCaption.Caption = "Variables";
    xCaption.Caption = "X variables";
    yCaption.Caption = "Y variables";
    conditionCaption.Caption = "Conditional grouping variable";
    partialledCaption.Caption = "Variables to be partialled out";
    Layout = ui::Column{
        ui::Labelled{analysisCaption, analysis},
        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                ui::Column{ui::Row{ui::Labelled{xCaption, xVariables}, ui::Labelled{yCaption, yVariables}},
                           ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}},
                           ui::Labelled{partialledCaption, partialledVariables}}},
        ui::Buttons{resetButton},
        statusBar};
}

// An analysis not built yet is refused and the list shows the current one again.
void RelationshipDialog::AnalysisChanged() {
    const int index = analysis.ItemIndex;
    if (index < 0 || index >= static_cast<int>(std::size(AnalysisCodeOfListEntry))) return;
    if (frame::ChooseAnalysis(program_, AnalysisCodeOfListEntry[index])) return;
    const auto* shown =
        std::find(std::begin(AnalysisCodeOfListEntry), std::end(AnalysisCodeOfListEntry), program_.Frame.AnalysisCode);
    analysis.SetItemIndex(static_cast<int>(shown - std::begin(AnalysisCodeOfListEntry)));
}

void RelationshipDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    for (ui::ListBox* list : {&xVariables, &conditionVariable, &partialledVariables, &yVariables}) list->Clear();
}

}  // namespace tesmora::relations
