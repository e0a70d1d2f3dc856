#include "datamgmt/UnivariateFunctionDialog.hpp"

#include "frame/MainWindow.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::datamgmt {

UnivariateFunctionDialog::UnivariateFunctionDialog(frame::Program& program) : ui::Form("TUnivarForm"), program_(program) {
    englishFunctions.Items = {"Sign(X)", "Abs(X)", "Square(X)", "Sqare_root(X)",         "Ln(X+c)",
                              "X + c",   "cX",     "X/c",       "Round  (to c decimals)"};
    hungarianFunctions.Items = {"Signum(X)", "Abs(X)", "X-négyzet", "Négyzetgyök(X)",       "Ln(X+c)",
                                "X + c",     "cX",     "X/c",       "Kerekít (c tizedesre)"};
    englishFunctions.Visible = false;
    hungarianFunctions.Visible = false;
    usedFunction.Items = englishFunctions.Items;
    usedFunction.SetItemIndex(0);
    newVariableNames.Visible = false;
    gridOrderKeys.Visible = false;
    newLongName.Visible = false;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };

    functionCaption.Caption = "Function:";
    offeredCaption.Caption = "Variables";
    chosenCaption.Caption = "Selected variables";
    newShortNameCaption.Caption = "New short name:";
    newLongNameCaption.Caption = "New long name:";
    Layout = ui::Column{ui::Labelled{functionCaption, usedFunction},
                        ui::Row{ui::Labelled{offeredCaption, offeredVariables},
                                ui::Labelled{chosenCaption, chosenVariables}},
                        ui::Labelled{newShortNameCaption, newShortName},
                        ui::Labelled{newLongNameCaption, newLongName},
                        ui::Buttons{resetButton}};
}

void UnivariateFunctionDialog::ResetLists() {
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    chosenVariables.Clear();
    newVariableNames.Clear();
    newShortName.Text.clear();
    newLongName.Text.clear();
}

}  // namespace tesmora::datamgmt
