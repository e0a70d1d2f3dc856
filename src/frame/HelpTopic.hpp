#pragma once
// Points the help and notes window at a topic under the language folder and shows it.

#include <string>

namespace tesmora::frame {

class Program;

// topicFile names both the notes file (megj/) and the help file (help/).
void ShowHelpTopic(Program& program, const std::string& topicFile);

}  // namespace tesmora::frame
