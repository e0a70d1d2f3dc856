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

    ui::ListBox distributions{*this, "ListBox1"};
    ui::ListBox englishDistributions{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianDistributions{*this, "MagyarBox"};  // hidden

    // Shows the distribution that the analysis code names.
    void FormActivate();
    void DistributionChosen();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
