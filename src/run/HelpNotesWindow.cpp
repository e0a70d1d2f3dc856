/*
 * Shows and keeps the user's notes for the current help topic. FormActivate reloads the notes from
 * Frame.NotesPath on every activation, any edit sets modified_, and every close runs
 * SaveChangedNotes, whichever button closed the window.
 */
#include "run/HelpNotesWindow.hpp"

#include "run/Program.hpp"
#include "run/UserCopies.hpp"

namespace tesmora::run {

HelpNotesWindow::HelpNotesWindow(Program& program) : ui::Form("THelpForm"), program_(program) {
    Tag = 2100;
    Caption = "Help to actual topic";
    notesText.ControlColor = ui::clInfoBk;
    notesText.Hint = "Write here your own reflections";
    // Any edit marks the notes changed. FormActivate resets the mark after loading, so loaded text
    // does not count.
    notesText.OnChange = [this] { modified_ = true; };
    cancelButton.Caption = "mégse";
    cancelButton.Cancel = true;
    saveAndExitButton.Caption = "Save helpfiles and exit";
    // Both buttons only close the window, and saving happens in OnClose.
    for (ui::BitBtn* button : {&cancelButton, &saveAndExitButton}) button->OnClick = [this] { Close(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { SaveChangedNotes(); };

    Layout = ui::Column{notesText, ui::Buttons{saveAndExitButton, cancelButton}};
}

void HelpNotesWindow::FormActivate() {
    const FrameState& frame = program_.Frame;
    Caption = program_.Text("You can write here Your own notes", "Ide írhatja saját megjegyzéseit.");
    std::optional<std::vector<std::string>> notes;
    // With no path, or a file that cannot be read, the memo starts empty.
    if (!frame.NotesPath.empty()) notes = ReadUserCopy(frame, frame.NotesPath);
    notesText.SetLines(notes.value_or(std::vector<std::string>{}));
    modified_ = false;
}

void HelpNotesWindow::SaveChangedNotes() {
    // Unchanged notes, or no topic, write nothing.
    if (!modified_ || program_.Frame.NotesPath.empty()) return;
    io::WriteResult written = WriteUserCopy(program_.Frame, program_.Frame.NotesPath, notesText.Lines.Strings());
    if (!written) {
        program_.Message("The notes could not be saved:\n" + written.Error(true),
                         "A megjegyzések mentése nem sikerült:\n" + written.Error(false), ui::MessageKind::Warning);
        // On failure modified_ stays set, so the next close tries the write again.
        return;
    }
    modified_ = false;
}

}  // namespace tesmora::run
