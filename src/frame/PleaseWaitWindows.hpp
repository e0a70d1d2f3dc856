#pragma once
// The two please-wait windows: one for loading, one for runs.

#include "ui/Controls.hpp"

namespace tesmora::frame {

class LoadingWaitWindow : public ui::Form {
public:
    LoadingWaitWindow() : ui::Form("TTurelemForm") {
        Caption = "Please wait . . .";
        Label1.Caption = "...loading   ";
    }
    ui::Label Label1{*this, "Label1"};
};

class RunWaitWindow : public ui::Form {
public:
    RunWaitWindow() : ui::Form("TWaitForm") {
        Caption = "Please wait . . .";
        Label1.Caption = ". . . program is running";
    }
    ui::Label Label1{*this, "Label1"};
};

}  // namespace tesmora::frame
