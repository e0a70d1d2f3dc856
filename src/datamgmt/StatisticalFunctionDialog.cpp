#include "datamgmt/StatisticalFunctionDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

StatisticalFunctionDialog::StatisticalFunctionDialog(frame::Program& program) : ui::Form("TStatFuncForm"), program_(program) {
    englishStatistics.Items = {"Mean",    "Median",  "SD",             "Variance",
                               "Minimum", "Maximum", "Missing values", "Usable values"};
    hungarianStatistics.Items = {"Átlag",   "Medián",  "Szórás",          "Variancia",
                                 "Minimum", "Maximum", "Hiányzó értékek", "Érvényes értékek"};
    englishStatistics.Visible = false;
    hungarianStatistics.Visible = false;
    statistic.Items = englishStatistics.Items;
    statistic.SetItemIndex(0);
    gridOrderKeys.Visible = false;
    resetButton.Caption = "r&eset";
    resetButton.OnClick = [this] { ResetLists(); };

    statisticCaption.Caption = "Statistic:";
    offeredCaption.Caption = "Variables";
    chosenCaption.Caption = "Selected variables";
    Layout = ui::Column{ui::Labelled{statisticCaption, statistic},
                        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                                ui::Labelled{chosenCaption, chosenVariables}},
                        ui::Buttons{resetButton}};
}

void StatisticalFunctionDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NumericOnly, offeredVariables,
                              gridOrderKeys);
    chosenVariables.Clear();
}

}  // namespace tesmora::datamgmt
