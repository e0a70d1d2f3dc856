#pragma once
// The two please-wait windows: one for loading, one for runs. The one for runs shows a Cancel
// button only while a wait for another program can be cancelled there.

#include "ui/Controls.hpp"

namespace tesmora::run {

class LoadingWaitWindow : public ui::Form {
public:
    LoadingWaitWindow() : ui::Form("TTurelemForm") {
        Tag = 3257;
        Caption = "Please wait . . .";
        waitText.Caption = "...loading   ";
        Layout = ui::Column{waitText};
    }
    ui::Label waitText{*this, "Label1", 3258};
};

class RunWaitWindow : public ui::Form {
public:
    RunWaitWindow() : ui::Form("TWaitForm") {
        Tag = 3257;
        Caption = "Please wait . . .";
        waitText.Caption = ". . . program is running";
        cancelButton.Caption = "Cancel";
        cancelButton.Visible = false;
        Layout = ui::Column{waitText, cancelButton};
    }
    ui::Label waitText{*this, "Label1", 3259};
    ui::Button cancelButton{*this, "CancelButton", 3401};
};

}  // namespace tesmora::run
