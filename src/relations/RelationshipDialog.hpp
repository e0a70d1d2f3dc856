#pragma once
// The relationship dialog.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::relations {

// The analysis code of each entry of the dialog's analysis list.
inline constexpr int AnalysisCodeOfListEntry[] = {31, 32, 34, 35, 33};

class RelationshipDialog : public ui::Form {
public:
    explicit RelationshipDialog(frame::Program& program);

    ui::Label analysisCaption{*this, "AnalysisCaption", 3000};
    ui::ComboBox analysis{*this, "ComboBox1"};
    ui::ListBox englishAnalyses{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianAnalyses{*this, "MagyarBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label xCaption{*this, "Label1", 3063};
    ui::ListBox xVariables{*this, "ListBox2"};  // role lists
    ui::Label conditionCaption{*this, "Label7", 3004};
    ui::ListBox conditionVariable{*this, "ListBox3"};
    ui::Label partialledCaption{*this, "Label10", 3065};
    ui::ListBox partialledVariables{*this, "ListBox4"};
    ui::Label yCaption{*this, "Label5", 3064};
    ui::ListBox yVariables{*this, "ListBox5"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    ui::BitBtn resetButton{*this, "BitBtn4", 3176};     // "r&eset"
    ui::StatusBar statusBar{*this, "StatusBar1"};

    void AnalysisChanged();
    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::relations
