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

    ui::StringGrid StringGrid2{*this, "StringGrid2"};  // definitions of the added file, columns 0..6
    ui::StringGrid StringGrid1{*this, "StringGrid1"};  // data of the added file
    ui::Panel Panel8{*this, "Panel8"};                 // key variables, for adding variables only
    ui::BitBtn BitBtn3{*this, "BitBtn3", AddCasesTag}; // "Merge files"
};

}  // namespace tesmora::datamgmt
