#include "comparisons/ComparisonDialog.hpp"

#include "frame/AnalysisRegistry.hpp"
#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::comparisons {

ComparisonDialog::ComparisonDialog(frame::Program& program) : ui::Form("TK20Form"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    englishAnalyses.Items = {
        "One-way comparison of independent samples", "One-way comparison of repeated measures",
        "Two-way independent samples ANOVA",         "Two-way mixed ANOVA",
        "Two-way independent samples rank ANOVA",    "Inter-rater reliability with quantitative scales"};
    hungarianAnalyses.Items = {"Független minták (csoportok) egyszempontos összehasonlítása",
                               "Összetartozó minták (változók) egyszempontos összehasonlítása",
                               "Kétszempontos független mintás varianciaanalízis",
                               "Kétszempontos vegyes varianciaanalízis",
                               "Kétszempontos független mintás rang-varianciaanalízis",
                               "Inter-rater reliabilitás kvantitatív skálákkal"};
    englishAnalyses.Visible = false;
    hungarianAnalyses.Visible = false;
    analysis.Items = englishAnalyses.Items;
    analysis.SetItemIndex(0);
    analysis.OnChange = [this] { AnalysisChanged(); };
    measurementLevels.Visible = false;
    gridOrderKeys.Visible = false;
    resetButton.Caption = "Reset";
    resetButton.OnClick = [this] { ResetLists(); };

    analysisCaption.Caption = "Analysis:";
    offeredCaption.Caption = "Variables";
    dependentCaption.Caption = "Dependent variables";
    groupingCaption.Caption = "Grouping variables";
    covariateCaption.Caption = "Covariate";
    conditionCaption.Caption = "Conditional grouping variable";
    Layout = ui::Column{
        ui::Labelled{analysisCaption, analysis},
        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                ui::Column{ui::Labelled{dependentCaption, dependentVariables},
                           ui::Labelled{groupingCaption, groupingVariables},
                           ui::Labelled{covariateCaption, ui::Lines{1, covariate}},
                           ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}},
        ui::Buttons{resetButton},
        statusBar};
}

void ComparisonDialog::FormActivate() {
    const int index = program_.Frame.AnalysisCode - FirstAnalysisCode;
    if (index >= 0 && index < analysis.Count()) analysis.SetItemIndex(index);
}

// An analysis not built yet is refused and the list shows the current one again.
void ComparisonDialog::AnalysisChanged() {
    if (analysis.ItemIndex < 0) return;
    if (!frame::ChooseAnalysis(program_, analysis.ItemIndex + FirstAnalysisCode)) FormActivate();
}

void ComparisonDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    for (ui::ListBox* list :
         {&dependentVariables, &groupingVariables, &covariate, &conditionVariable, &measurementLevels})
        list->Clear();
}

}  // namespace tesmora::comparisons
