#pragma once
// The text import dialog: the lines of the file, where the names are, the column separator and
// the share of text cells that still leaves a column numeric.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class TextImportDialog : public ui::Form {
public:
    explicit TextImportDialog(run::Program& program);

    ui::Label fileTextCaption{*this, "FileTextCaption", 3043};
    ui::Memo fileText{*this, "LMDMemo1"};  // the lines of the file
    ui::RadioButton namesInFirstRow{*this, "RadioButton2", 501};
    ui::RadioButton dataInFirstRow{*this, "RadioButton1", 502};
    ui::Label textPercentLabel{*this, "Label1", 503};
    ui::Edit textPercentField{*this, "Edit6"};
    ui::GroupBox separatorBox{*this, "GroupBox1", 504};
    ui::RadioButton tabSeparator{separatorBox, "RadioButton3", 505};
    ui::RadioButton semicolonSeparator{separatorBox, "RadioButton4", 506};
    ui::RadioButton commaSeparator{separatorBox, "RadioButton5", 507};
    ui::Panel emptyRowsPanel{*this, "Panel7"};
    ui::Button deleteEmptyRowsButton{emptyRowsPanel, "Button2", 508};
    ui::BitBtn continueButton{*this, "BitBtn3", 509};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};

    // Takes the lines of a file to import and selects the separator its first line suggests.
    void LoadText(io::TextLines lines);
    // Offers to delete the empty rows when the text has any after its first line.
    void FormActivate();
    void RemoveEmptyRows();
    void ShowHelp();

    // The chosen separator character, and the button of a character.
    char Separator() const;
    void SelectSeparator(char separator);
    // "Text percent" as a number from 0 to 100.
    int TextPercent() const;

private:
    run::Program& program_;
};

}  // namespace tesmora::tablewindows
