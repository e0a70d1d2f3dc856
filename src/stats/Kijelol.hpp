#pragma once
// The descriptive-statistics dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::stats {

// The analysis code of the first entry of the dialog's analysis list; entry i is code + i.
inline constexpr int FirstDescriptiveCode = 11;

class TKijelolForm : public ui::Form {
public:
    explicit TKijelolForm(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the analysis
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the analyses in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};   // hidden: the analyses in Hungarian
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    // Shows the analysis that the analysis code names.
    void FormActivate();
    void ComboBox1Change();

private:
    frame::Program& program_;
};

}  // namespace tesmora::stats
