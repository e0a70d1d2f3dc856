#pragma once
// The merge window: the file to add, as ReadMergeFile loads it.

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::datamgmt {

// Tags of the Merge button that tell the two merges apart.
inline constexpr int AddCasesTag = 1400;
inline constexpr int AddVariablesTag = 1401;

class MergeWindow : public ui::Form {
public:
    MergeWindow();

    ui::Label addedDefinitionsCaption{*this, "AddedDefinitionsCaption", 3090};
    ui::StringGrid addedDefinitions{*this, "StringGrid2"};  // columns 0..6
    ui::Label addedDataCaption{*this, "AddedDataCaption", 3091};
    ui::StringGrid addedData{*this, "StringGrid1"};
    ui::Panel keyVariablesPanel{*this, "Panel8"};  // for adding variables only
    ui::BitBtn mergeButton{*this, "BitBtn3", AddCasesTag};
};

}  // namespace tesmora::datamgmt
