#pragma once
// The one-line descriptions of a family's analyses, one line per entry of its analysis list, in a
// file of the language folder's help folder ("k20.inf"). The user may edit and save a line; the
// saved file is the user's copy, read in preference to the shipped one.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

// The descriptions file of that name in the current language's help folder.
std::filesystem::path AnalysisDescriptionsFile(const Program& program, std::string_view name);
// Reads the file (the user's copy first) into `lines`; a missing file leaves them as they are.
void LoadAnalysisDescriptions(const Program& program, const std::filesystem::path& file, ui::ListBox& lines);
// Shows line `index` in the memo, when there is one.
void ShowAnalysisDescription(const ui::ListBox& lines, int index, ui::Memo& description);
// A description is one line: a line break typed into the memo is refused with a message and the
// text joined into one line again.
void RefuseLineBreak(Program& program, ui::Memo& memo);
// Keeps the memo's text, without line breaks, as line `index` and writes the user's copy of the
// file, of at least `lineCount` lines; after a failure (with its message) nothing changes.
void SaveAnalysisDescription(Program& program, const std::filesystem::path& file, ui::ListBox& lines, int index,
                             const ui::Memo& description, std::size_t lineCount = 0);

}  // namespace tesmora::run
