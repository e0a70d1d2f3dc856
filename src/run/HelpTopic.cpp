#include "run/HelpTopic.hpp"

#include "run/HelpNotesWindow.hpp"
#include "run/Program.hpp"

namespace tesmora::run {

void ShowHelpTopic(Program& program, const std::string& topicFile) {
    const FrameState& frame = program.Frame;
    ShowHelpOn(program, frame.LangDir / "megj" / topicFile, frame.LangDir / "help" / topicFile);
}

void ShowHelpOn(Program& program, const std::filesystem::path& notesPath, const std::filesystem::path& helpPath) {
    HelpNotesWindow& window = program.Window<run::HelpNotesWindow>();
    // The notes of the topic shown so far are kept before the window turns to another.
    if (window.Visible) window.SaveChangedNotes();
    program.Frame.NotesPath = notesPath;
    program.Frame.HelpPath = helpPath;
    program.Host().Show(window);
}

}  // namespace tesmora::run
