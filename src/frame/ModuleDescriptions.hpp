#pragma once
// The one-line descriptions of the analyses that the analysis dialogs show and let the user
// rewrite, kept one line per analysis in a file of the language folder (a per-user copy once
// saved).

#include <filesystem>
#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

// A description is one line: a line break typed into the memo is refused with a message and
// the text joined into one line again.
void RefuseLineBreak(Program& program, ui::Memo& memo);
// Puts the text, without line breaks, as line `index` of the lines and writes them to the
// user's copy of the file; false after a message when it cannot be written, the lines unchanged.
bool SaveDescriptionLine(Program& program, const std::filesystem::path& file, std::vector<std::string>& lines,
                         int index, const std::string& text);

}  // namespace tesmora::frame
