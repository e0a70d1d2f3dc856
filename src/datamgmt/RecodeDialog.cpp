#include "datamgmt/RecodeDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

RecodeDialog::RecodeDialog(frame::Program& program) : ui::Form("TSameForm"), program_(program) {
    gridOrderKeys.Visible = false;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    exitButton.Caption = "Exit";
    exitButton.ModalResultValue = ui::ModalResult::Cancel;

    offeredCaption.Caption = "Variables";
    recodedCaption.Caption = "Recoded variables";
    outputShortNameCaption.Caption = "New short name:";
    Layout = ui::Column{ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                                ui::Labelled{recodedCaption, recodedVariables}},
                        ui::Labelled{outputShortNameCaption, outputShortName},
                        ui::Buttons{resetButton, exitButton}};
}

void RecodeDialog::ShowModeCaption() {
    const std::string& mode = program_.Frame.RecodeMode;
    if (mode == "same") {
        Caption = program_.Text("Recode into same variable", "Változók értékeinek átkódolása (változó marad)");
    } else if (mode == "different") {
        Caption = program_.Text("Recode into different variable", "Változók értékeinek átkódolása (új változóba)");
    }
}

void RecodeDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    recodedVariables.Clear();
    outputShortName.Text.clear();
}

}  // namespace tesmora::datamgmt
