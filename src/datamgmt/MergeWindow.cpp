#include "datamgmt/MergeWindow.hpp"

namespace tesmora::datamgmt {

MergeWindow::MergeWindow() : ui::Form("TMergeCForm") {
    mergeButton.Caption = "Merge files";

    addedDefinitionsCaption.Caption = "Variables of the added file";
    addedDataCaption.Caption = "Data of the added file";
    Layout = ui::Column{ui::Labelled{addedDefinitionsCaption, addedDefinitions},
                        ui::Labelled{addedDataCaption, addedData},
                        ui::Group{keyVariablesPanel, ui::Column{}},  // holds nothing yet
                        ui::Buttons{mergeButton}};
}

}  // namespace tesmora::datamgmt
