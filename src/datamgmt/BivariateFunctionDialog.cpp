#include "datamgmt/BivariateFunctionDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

BivariateFunctionDialog::BivariateFunctionDialog(frame::Program& program) : ui::Form("TUnivar_2Form"), program_(program) {
    usedFunction.Items = {"X + Y", "X - Y", "X * Y", "X / Y"};
    usedFunction.SetItemIndex(0);
    englishFunctions.Items = {"X + Y", "X - Y", "X * Y", "X / Y", ""};
    englishFunctions.Visible = false;
    newVariableNames.Visible = false;
    gridOrderKeys.Visible = false;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };

    functionCaption.Caption = "Function:";
    offeredCaption.Caption = "Variables";
    xCaption.Caption = "X variables";
    yCaption.Caption = "Y variable";
    newShortNameCaption.Caption = "New short name:";
    Layout = ui::Column{ui::Labelled{functionCaption, usedFunction},
                        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                                ui::Column{ui::Labelled{xCaption, xVariables},
                                           ui::Labelled{yCaption, ui::Lines{1, yVariable}}}},
                        ui::Labelled{newShortNameCaption, newShortName},
                        ui::Buttons{resetButton}};
}

void BivariateFunctionDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    xVariables.Clear();
    newVariableNames.Clear();
    yVariable.Clear();
    newShortName.Text.clear();
}

}  // namespace tesmora::datamgmt
