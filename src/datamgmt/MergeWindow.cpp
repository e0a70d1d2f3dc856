#include "datamgmt/MergeWindow.hpp"

namespace tesmora::datamgmt {

MergeWindow::MergeWindow() : ui::Form("TMergeCForm") {
    mergeButton.Caption = "Merge files";
}

}  // namespace tesmora::datamgmt
