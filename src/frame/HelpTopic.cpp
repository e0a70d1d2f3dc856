#include "frame/HelpTopic.hpp"

#include "frame/Program.hpp"

namespace tesmora::frame {

void ShowHelpTopic(Program& program, const std::string& topicFile) {
    FrameState& frame = program.Frame;
    frame.NotesPath = frame.LangDir / "megj" / topicFile;
    frame.HelpPath = frame.LangDir / "help" / topicFile;
    if (ui::Form* help = program.FindForm("THelpForm")) program.Host().ShowModal(*help);
}

}  // namespace tesmora::frame
