#pragma once
// The rename dialog: new short and long names for the selected variables of the
// variable-definition grid, a prefix with a running number or lines of a string list.

#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

// prefix + start, prefix + (start + 1), ... count names; the start number has digits only.
std::vector<std::string> NumberedNames(const std::string& prefix, const std::string& startDigits, int count);

class RenameDialog : public ui::Form {
public:
    explicit RenameDialog(run::Program& program);

    ui::GroupBox shortNamesBox{*this, "GroupBox1", 3230};
    ui::Label shortPrefixCaption{shortNamesBox, "ShortPrefixCaption", 3031};
    ui::Edit shortNamePrefix{shortNamesBox, "Edit1"};
    ui::Label shortStartCaption{shortNamesBox, "ShortStartCaption", 3032};
    ui::Edit shortNameStart{shortNamesBox, "Edit2"};  // the number of the first name
    ui::Button importShortNamesButton{shortNamesBox, "Button1", 3231};
    ui::Label newShortNamesCaption{shortNamesBox, "NewShortNamesCaption", 3033};
    ui::ListBox newShortNames{shortNamesBox, "ListBox1"};
    ui::GroupBox longNamesBox{*this, "GroupBox2", 3232};
    ui::Label longPrefixCaption{longNamesBox, "LongPrefixCaption", 3031};
    ui::Edit longNamePrefix{longNamesBox, "Edit3"};
    ui::Label longStartCaption{longNamesBox, "LongStartCaption", 3032};
    ui::Edit longNameStart{longNamesBox, "Edit4"};
    ui::Button importLongNamesButton{longNamesBox, "Button2", 3231};
    ui::Label newLongNamesCaption{longNamesBox, "NewLongNamesCaption", 3033};
    ui::ListBox newLongNames{longNamesBox, "ListBox2"};
    ui::BitBtn okButton{*this, "BitBtn3"};
    ui::BitBtn cancelButton{*this, "BitBtn4", 3194};
    ui::BitBtn helpButton{*this, "BitBtn5", 3148};

    // A prefix or start number typed fills the list with numbered names.
    void NumberShortNames();
    void NumberLongNames();
    void ImportShortNames();
    void ImportLongNames();
    // Empties the prefixes, start numbers and lists, so that no list of an earlier use is applied
    // to the variables selected now.
    void StartAfresh();
    // Writes the names of the lists that are not empty; a list of the wrong length or a short
    // name that is too long or taken keeps the dialog open and changes nothing.
    void ApplyNames();
    void ShowHelp();

private:
    void FillList(const ui::Edit& prefix, ui::Edit& start, ui::ListBox& list);
    void ImportList(const std::string& target, const std::string& english, const std::string& hungarian);
    bool NamesAcceptable(int top, int bottom);

    run::Program& program_;
};

// Opens the dialog for the selected rows of the variable-definition grid.
void ShowRenameDialog(run::Program& program);

}  // namespace tesmora::tablewindows
