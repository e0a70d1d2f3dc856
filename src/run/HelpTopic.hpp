#pragma once
// Points the help and notes window at a topic and shows it.

#include <filesystem>
#include <string>

namespace tesmora::run {

class Program;

// topicFile names both the notes file (megj/) and the help file (help/) of the language folder.
void ShowHelpTopic(Program& program, const std::string& topicFile);
// A topic whose files lie elsewhere.
void ShowHelpOn(Program& program, const std::filesystem::path& notesPath, const std::filesystem::path& helpPath);

}  // namespace tesmora::run
