#pragma once
// The random-variable dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

// The analysis code of the first distribution; entry i of the list is code + i.
inline constexpr int FirstRandomVariableCode = 451;

class RandomVariableDialog : public ui::Form {
public:
    explicit RandomVariableDialog(frame::Program& program);

    ui::ListBox ListBox1{*this, "ListBox1"};    // the distributions
    ui::ListBox AngolBox{*this, "AngolBox"};    // hidden: the distributions in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};  // hidden: the distributions in Hungarian

    // Shows the distribution that the analysis code names.
    void FormActivate();
    void ListBox1Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
