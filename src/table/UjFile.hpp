#pragma once
// The new-table dialog; the native reader also shows the number of cases of each file in it.

#include "ui/Controls.hpp"

namespace tesmora::table {

class TUjFileForm : public ui::Form {
public:
    TUjFileForm() : ui::Form("TUjFileForm") {
        Caption = "Define a new Tesmora file";
        Edit3.Text = "3";
        Edit4.Text = "10";
    }

    ui::Edit Edit3{*this, "Edit3"};  // "Number of columns (variables):"
    ui::Edit Edit4{*this, "Edit4"};  // "Number of rows (cases):"
};

}  // namespace tesmora::table
