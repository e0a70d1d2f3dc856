/*
 * Builds the notepad window: a notes area above a button that closes it with an Ok result, and a
 * help button.
 */
#include "frame/Notepad.hpp"

#include "frame/HelpTopic.hpp"
#include "frame/Program.hpp"

namespace tesmora::frame {

Notepad::Notepad(Program& program) : ui::Form("TNoteszForm"), program_(program) {
    Tag = 2120;
    Caption = "Notesz";
    saveAndCloseButton.Caption = "ment, bezár";
    saveAndCloseButton.ModalResultValue = ui::ModalResult::Ok;
    helpButton.Caption = "&súgó";
    helpButton.OnClick = [this] { ShowHelp(); };

    Layout = ui::Column{notes, ui::Buttons{saveAndCloseButton, helpButton}};
}

void Notepad::ShowHelp() {
    FrameState& frame = program_.Frame;
    // Passes two help files under the base folder, megj/notesz.hlp then help/notesz.hlp.
    ShowHelpOn(program_, frame.BaseDir / "megj" / "notesz.hlp", frame.BaseDir / "help" / "notesz.hlp");
}

}  // namespace tesmora::frame
