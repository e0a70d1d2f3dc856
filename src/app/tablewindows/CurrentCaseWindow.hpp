#pragma once
// The current-case window: one case of the data table shown vertically, one row per variable,
// typed with the variable's labels, help and long name at hand and written back to the data grid.

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

// Key code of the Insert key, which opens the data grid's cell action from the window.
inline constexpr int KeyInsert = 45;

class CurrentCaseWindow : public ui::Form {
public:
    explicit CurrentCaseWindow(run::Program& program);

    ui::Label caseGridCaption{*this, "CaseGridCaption", 3035};
    ui::StringGrid caseGrid{*this, "StringGrid1"};
    ui::SpeedButton labelsInMenuButton{*this, "SpeedButton1", 3219};
    ui::Label valueLabelsCaption{*this, "ValueLabelsCaption", 3036};
    ui::ListBox valueLabels{*this, "ListBox1"};
    ui::Label variableHelpCaption{*this, "VariableHelpCaption", 3037};
    ui::Memo variableHelp{*this, "Memo1"};
    ui::Label cellTextCaption{*this, "CellTextCaption", 3038};
    ui::Memo cellText{*this, "Memo2"};  // the current cell, its bars as line breaks
    ui::StatusBar statusBar{*this, "StatusBar1"};
    ui::BitBtn applyButton{*this, "BitBtn1", 3181};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3194};
    ui::BitBtn helpButton{*this, "BitBtn5", 3148};
    // The labels of the variable shown, one item each; choosing one enters its code.
    ui::PopupMenu labelMenu{*this, "PopupMenu1"};

    void FormActivate();
    void FormClose();
    // Shows the variable of the current row.
    void ShowCurrentVariable();
    void ShowCellText(const std::string& text);
    // Enter moves to the next variable; on the last one it writes the case and goes to the next.
    void AdvanceOnEnter(char& key);
    void OpenCellActionOnInsert(int key);
    // A press on a value, with "Labels in local menu" down, offers the labels of a coded variable.
    void OfferLabelMenu(int col, int row);
    void ApplyCase();
    void ShowHelp();

private:
    void WriteCaseBack();

    run::Program& program_;
};

}  // namespace tesmora::tablewindows
