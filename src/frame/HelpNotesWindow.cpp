/*
 * A window for editing the user's own notes on the current help topic. Each activation reloads the
 * notes from the user copy at Frame.NotesPath and clears the modified flag, and any edit sets the
 * flag again. Closing writes the notes back only when they were modified and a path is set.
 */
#include "frame/HelpNotesWindow.hpp"

#include "frame/Program.hpp"
#include "frame/UserCopies.hpp"

namespace tesmora::frame {

HelpNotesWindow::HelpNotesWindow(Program& program) : ui::Form("THelpForm"), program_(program) {
    Tag = 2100;
    Caption = "Help to actual topic";
    Memo1.ControlColor = ui::clInfoBk;
    Memo1.Hint = "Write here your own reflections";
    Memo1.OnChange = [this] { modified_ = true; };
    BitBtn1.Caption = "mégse";
    BitBtn1.Cancel = true;
    BitBtn2.Caption = "Save helpfiles and exit";
    // Both buttons only close the window. Whether to save is decided in FormClose, so the cancel
    // button also saves modified notes.
    for (ui::BitBtn* button : {&BitBtn1, &BitBtn2}) button->OnClick = [this] { Close(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
}

void HelpNotesWindow::FormActivate() {
    const FrameState& frame = program_.Frame;
    Caption = program_.Text("You can write here Your own notes", "Ide írhatja saját megjegyzéseit.");
    std::optional<std::vector<std::string>> notes;
    // With no notes path, or no readable copy, the memo starts empty.
    if (!frame.NotesPath.empty()) notes = ReadUserCopy(frame, frame.NotesPath);
    Memo1.SetLines(notes.value_or(std::vector<std::string>{}));
    modified_ = false;
}

void HelpNotesWindow::FormClose() {
    if (!modified_ || program_.Frame.NotesPath.empty()) return;
    io::WriteResult written = WriteUserCopy(program_.Frame, program_.Frame.NotesPath, Memo1.Lines);
    if (!written) {
        program_.Message("The notes could not be saved:\n" + written.Error,
                         "A megjegyzések mentése nem sikerült:\n" + written.Error, ui::MessageKind::Warning);
        // The modified flag stays set after a failed write, so the next close tries again.
        return;
    }
    modified_ = false;
}

}  // namespace tesmora::frame
