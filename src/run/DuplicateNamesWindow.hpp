#pragma once
// The duplicate-names window: every variable whose short name repeats an earlier one's, listed
// as "<number>=<name>;", renamed here and applied to the table at once.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

// An entry of the list: "7=age;".
std::string DuplicateEntry(int row, const std::string& name);

class DuplicateNamesWindow : public ui::Form {
public:
    explicit DuplicateNamesWindow(Program& program);

    ui::Label duplicatesCaption{*this, "DuplicatesCaption", 3034};
    ui::ListBox duplicates{*this, "ListBox1"};
    ui::Label newNameLabel{*this, "Label1", 3179};  // "New short name:"
    ui::Edit newName{*this, "Edit1"};
    ui::Button changeNameButton{*this, "Button2", 3180};
    ui::Button applyButton{*this, "Button1", 3181};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // The first entry is chosen when none is.
    void FormActivate();
    // The chosen entry's name goes into the new-name field.
    void ShowChosenName();
    // The chosen entry takes the name in the new-name field.
    void ChangeName();
    // Takes the new name, then renames every listed variable unless a new name does not fit,
    // is taken, or equals another; the dialogs hear of the renaming and the window closes.
    void ApplyNames();

private:
    Program& program_;
};

// Run when a table has been read and when an analysis dialog opens. Duplicate short names are
// reported and listed in the duplicate-names window, where the user renames them; an empty short
// name is asked for. False when there were duplicates, whatever the user did about them.
bool CheckVariableNames(Program& program);
// The text import's check: duplicates go to the window without a message, and every empty short
// name becomes the first free "var_<k>".
bool CheckImportedVariableNames(Program& program);

}  // namespace tesmora::run
