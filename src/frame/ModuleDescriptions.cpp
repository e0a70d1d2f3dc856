/*
 * Keeps an analysis description to one line: RefuseLineBreak rejoins a memo that ENTER split, and
 * SaveDescriptionLine stores the line and writes all lines to the user's copy.
 */
#include "frame/ModuleDescriptions.hpp"

#include "frame/Program.hpp"
#include "frame/UserCopies.hpp"

namespace tesmora::frame {

void RefuseLineBreak(Program& program, ui::Memo& memo) {
    // One line or none means no break was typed, so nothing happens.
    if (memo.Lines.size() < 2) return;
    program.Message("You cannot use the ENTER key in this window!",
                    "Ebben az ablakban nem használhatsz \"ENTER\" billentyűt!");
    std::string line;
    for (const std::string& part : memo.Lines) line += part;
    memo.SetLines({line});
    // Puts the caret at the end of the rejoined text.
    memo.Select(line.size(), 0);
}

bool SaveDescriptionLine(Program& program, const std::filesystem::path& file, std::vector<std::string>& lines,
                         int index, const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c != '\r' && c != '\n') line += c;
    }
    // Edits a copy, so a failed write leaves the caller's lines as they were.
    std::vector<std::string> saved = lines;
    // An index past the end pads with empty lines: index 5 of 3 lines grows the copy to 6 lines.
    if (static_cast<std::size_t>(index) >= saved.size()) saved.resize(static_cast<std::size_t>(index) + 1);
    saved[static_cast<std::size_t>(index)] = line;
    const io::WriteResult written = WriteUserCopy(program.Frame, file, saved);
    if (!written) {
        program.Message("The description could not be saved:\n" + written.Error,
                        "A leírás mentése nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return false;
    }
    lines = std::move(saved);
    return true;
}

}  // namespace tesmora::frame
