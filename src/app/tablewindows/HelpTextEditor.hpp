#pragma once
// The help-text editor: one common help text for the selected variables, or one help line per
// variable from a pasted list.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class HelpTextEditor : public ui::Form {
public:
    explicit HelpTextEditor(run::Program& program);

    ui::PageControl pages{*this, "PageControl1"};
    ui::TabSheet commonTextPage{pages, "TabSheet1", 3239};
    ui::Memo commonText{commonTextPage, "Memo1"};
    ui::BitBtn commonOkButton{commonTextPage, "BitBtn3"};
    ui::BitBtn commonCancelButton{commonTextPage, "BitBtn4", 3194};
    ui::BitBtn commonHelpButton{commonTextPage, "BitBtn6", 3148};
    ui::TabSheet stringListPage{pages, "TabSheet2", 3240};
    ui::Memo helpLines{stringListPage, "Memo2"};
    ui::Label lineCountLabel{stringListPage, "Label1"};
    ui::BitBtn listOkButton{stringListPage, "BitBtn1"};
    ui::BitBtn listCancelButton{stringListPage, "BitBtn2", 3194};
    ui::BitBtn listHelpButton{stringListPage, "BitBtn5", 3148};

    // The common text into every selected variable.
    void WriteCommonText();
    // Line k into the k-th selected variable; a variable without a line gets an empty text.
    void WriteLinePerVariable();
    void CountLines();
    void ShowHelp();

private:
    template <typename TextOfRow>
    void WriteHelp(TextOfRow textOfRow);

    run::Program& program_;
};

}  // namespace tesmora::tablewindows
