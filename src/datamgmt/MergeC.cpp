/*
 * Builds the merge form by its form name and captions its merge button.
 */
#include "datamgmt/MergeC.hpp"

namespace tesmora::datamgmt {

TMergeCForm::TMergeCForm() : ui::Form("TMergeCForm") {
    BitBtn3.Caption = "Merge files";
}

}  // namespace tesmora::datamgmt
