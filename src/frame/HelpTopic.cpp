/*
 * Points the notes and help paths at the topic's ".hlp" file under LangDir's "megj" and "help"
 * folders, then shows the form named THelpForm modally if it exists. For example, topic "x" gives
 * LangDir/megj/x.hlp and LangDir/help/x.hlp. The paths are set even when no such form is found.
 */
#include "frame/HelpTopic.hpp"

#include <string>

#include "frame/Program.hpp"

namespace tesmora::frame {

void ShowHelpTopic(Program& program, std::string_view topic) {
    FrameState& frame = program.Frame;
    const std::string file = std::string(topic) + ".hlp";
    frame.NotesPath = frame.LangDir / "megj" / file;
    frame.HelpPath = frame.LangDir / "help" / file;
    if (ui::Form* help = program.FindForm("THelpForm")) program.Host().ShowModal(*help);
}

}  // namespace tesmora::frame
