#pragma once
// The recoding dialog (into the same or into different variables).

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class RecodeDialog : public ui::Form {
public:
    explicit RecodeDialog(frame::Program& program);

    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label recodedCaption{*this, "RecodedCaption", 3087};
    ui::ListBox recodedVariables{*this, "ListBox2"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    ui::Label outputShortNameCaption{*this, "OutputShortNameCaption", 3084};
    ui::Edit outputShortName{*this, "Edit1"};     // "Short name:" of the output variable
    ui::BitBtn resetButton{*this, "BitBtn5", 3149};
    ui::BitBtn exitButton{*this, "BitBtn4", 3152};

    void ResetLists();
    // The caption names the recoding that RecodeMode sets, in the interface language; another
    // mode leaves it as it is.
    void ShowModeCaption();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
