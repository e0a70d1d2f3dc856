#include "datamgmt/CountValuesDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

CountValuesDialog::CountValuesDialog(frame::Program& program) : ui::Form("TCountForm"), program_(program) {
    gridOrderKeys.Visible = false;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };

    offeredCaption.Caption = "Variables";
    countedCaption.Caption = "Counted variables";
    newVariablePlaceCaption.Caption = "Place of the new variable";
    newShortNameCaption.Caption = "New short name:";
    newLongNameCaption.Caption = "New long name:";
    Layout = ui::Column{ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                                ui::Labelled{countedCaption, countedVariables},
                                ui::Labelled{newVariablePlaceCaption, newVariablePlace}},
                        ui::Labelled{newShortNameCaption, newShortName},
                        ui::Labelled{newLongNameCaption, newLongName},
                        ui::Buttons{resetButton}};
}

void CountValuesDialog::ResetLists() {
    const ui::StringGrid& vars = program_.MainWindow().variableGrid;
    table::FillVariablePicker(vars, table::PickerTypes::NumericOnly, offeredVariables, gridOrderKeys);
    countedVariables.Clear();
    newVariablePlace.Clear();
    newShortName.Text.clear();
    newLongName.Text.clear();
    for (int row = 1; row < vars.RowCount(); ++row) newVariablePlace.Add(vars.Cell(table::VarShortName, row));
    // The new variable goes after the last one unless the user picks another place.
    newVariablePlace.ItemIndex = newVariablePlace.Count() - 1;
    CountTargetColumn = newVariablePlace.ItemIndex + 2;
}

}  // namespace tesmora::datamgmt
