#pragma once
// The help buttons of the dialogs: a topic's notes and help files under the language folder,
// shown in the help window.

#include <string_view>

namespace tesmora::frame {

class Program;

// NotesPath := LangDir/megj/<topic>.hlp, HelpPath := LangDir/help/<topic>.hlp, then the help
// window is shown when the program has it.
void ShowHelpTopic(Program& program, std::string_view topic);

}  // namespace tesmora::frame
