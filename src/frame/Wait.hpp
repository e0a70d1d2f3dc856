#pragma once
// The two please-wait windows: one for loading, one for runs.

#include "ui/Controls.hpp"

namespace tesmora::frame {

class TTurelemForm : public ui::Form {
public:
    TTurelemForm() : ui::Form("TTurelemForm") {
        Caption = "Please wait . . .";
        Label1.Caption = "...loading   ";
    }
    ui::Label Label1{*this, "Label1"};
};

class TWaitForm : public ui::Form {
public:
    TWaitForm() : ui::Form("TWaitForm") {
        Caption = "Please wait . . .";
        Label1.Caption = ". . . program is running";
    }
    ui::Label Label1{*this, "Label1"};
};

}  // namespace tesmora::frame
