#include "datamgmt/MergeWindow.hpp"

namespace tesmora::datamgmt {

MergeWindow::MergeWindow() : ui::Form("TMergeCForm") {
    BitBtn3.Caption = "Merge files";
}

}  // namespace tesmora::datamgmt
