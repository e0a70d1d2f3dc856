#pragma once
// The hint editor. It holds the lines of the current language's caption and hint files, which
// the language walk reads.

#include "ui/Controls.hpp"

namespace tesmora::frame {

class THintEdForm : public ui::Form {
public:
    THintEdForm() : ui::Form("THintEdForm") {
        ListBox1.Visible = false;
        LngBox.Visible = false;
    }

    ui::ListBox ListBox1{*this, "ListBox1"};  // the hint file's lines, line index = Tag
    ui::ListBox LngBox{*this, "LngBox"};      // the caption file's lines, line index = Tag
};

}  // namespace tesmora::frame
