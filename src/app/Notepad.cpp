/*
 * Builds the notepad form: one memo filling the window above two buttons. The first closes the
 * modal window with Ok, and the second opens the notepad's help topic.
 */
#include "app/Notepad.hpp"

#include "run/HelpTopic.hpp"
#include "run/Program.hpp"

namespace tesmora::app {

Notepad::Notepad(run::Program& program) : ui::Form("TNoteszForm"), program_(program) {
    Tag = 2120;
    Caption = "Notesz";
    saveAndCloseButton.Caption = "ment, bezár";
    // This button has no click handler; it only ends the modal showing with Ok.
    saveAndCloseButton.ModalResultValue = ui::ModalResult::Ok;
    helpButton.Caption = "&súgó";
    helpButton.OnClick = [this] { ShowHelp(); };

    Layout = ui::Column{notes, ui::Buttons{saveAndCloseButton, helpButton}};
}

void Notepad::ShowHelp() {
    run::FrameState& frame = program_.Frame;
    // ShowHelpOn receives two candidate files with the same name, one under "megj" and one under
    // "help" in the base folder.
    run::ShowHelpOn(program_, frame.BaseDir / "megj" / "notesz.hlp", frame.BaseDir / "help" / "notesz.hlp");
}

}  // namespace tesmora::app
