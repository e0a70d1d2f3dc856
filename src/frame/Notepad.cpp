#include "frame/Notepad.hpp"

#include "frame/HelpTopic.hpp"
#include "frame/Program.hpp"

namespace tesmora::frame {

Notepad::Notepad(Program& program) : ui::Form("TNoteszForm"), program_(program) {
    Tag = 2120;
    Caption = "Notesz";
    BitBtn1.Caption = "ment, bezár";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn2.Caption = "&súgó";
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

void Notepad::BitBtn2Click() {
    FrameState& frame = program_.Frame;
    ShowHelpOn(program_, frame.BaseDir / "megj" / "notesz.hlp", frame.BaseDir / "help" / "notesz.hlp");
}

}  // namespace tesmora::frame
