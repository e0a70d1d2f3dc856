#pragma once
// The help and notes window: the user's own notes on the topic that the last Help button named
// (NotesPath). The notes are written back whenever the window closes with a changed text.

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

class HelpNotesWindow : public ui::Form {
public:
    explicit HelpNotesWindow(Program& program);

    ui::Memo notesText{*this, "Memo1"};
    ui::BitBtn cancelButton{*this, "BitBtn1", 1502};       // "mégse": closes, and saves like every close
    ui::BitBtn saveAndExitButton{*this, "BitBtn2", 2101};  // "Save helpfiles and exit"

    void FormActivate();
    // Writes the notes when they were changed: at every close, and before the window turns to
    // another topic.
    void SaveChangedNotes();

private:
    Program& program_;
    bool modified_ = false;
};

}  // namespace tesmora::run
