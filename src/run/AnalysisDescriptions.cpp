/*
 * Finds, loads, shows and saves the one-line analysis descriptions that a list box's Items hold,
 * one per entry of the analysis list. The file name is matched ignoring case in the language
 * folder's help folder. LoadAnalysisDescriptions fills the list from the user's copy, and
 * ShowAnalysisDescription copies one line into the memo. RefuseLineBreak keeps the memo to one
 * line while it is edited, and SaveAnalysisDescription writes the edited line and updates the list
 * only after the write succeeds.
 */
#include "run/AnalysisDescriptions.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/FileLookup.hpp"
#include "run/Program.hpp"
#include "run/UserCopies.hpp"

namespace tesmora::run {

std::filesystem::path AnalysisDescriptionsFile(const Program& program, std::string_view name) {
    const std::filesystem::path folder = program.Frame.LangDir / "help";
    // With no match ignoring case, the name as given is returned, so a later read finds nothing
    // and a write creates the file under that name.
    return io::FindFileIgnoringCase(folder, std::string(name)).value_or(folder / name);
}

void LoadAnalysisDescriptions(const Program& program, const std::filesystem::path& file, ui::ListBox& lines) {
    if (std::optional<std::vector<std::string>> read = ReadUserCopy(program.Frame, file))
        lines.Items = std::move(*read);
}

void ShowAnalysisDescription(const ui::ListBox& lines, int index, ui::Memo& description) {
    // An index outside the list, such as -1 for no selection, leaves the memo as it was.
    if (index >= 0 && index < lines.Count()) description.SetLines({lines.Items[static_cast<std::size_t>(index)]});
}

void RefuseLineBreak(Program& program, ui::Memo& memo) {
    // One line means no break was typed; lines "ab" and "c" are joined into "abc".
    if (memo.Lines.size() < 2) return;
    program.Message("You cannot use the ENTER key in this window!",
                    "Ebben az ablakban nem használhatsz \"ENTER\" billentyűt!");
    std::string line;
    for (std::string_view part : memo.Lines) line += part;
    memo.SetLines({line});
    memo.Select(line.size(), 0);
}

void SaveAnalysisDescription(Program& program, const std::filesystem::path& file, ui::ListBox& lines, int index,
                             const ui::Memo& description, std::size_t lineCount) {
    if (index < 0) return;
    std::string line;
    // Both CR and LF are dropped, so the stored line stays one line whichever break the memo uses.
    for (char c : description.Text()) {
        if (c != '\r' && c != '\n') line += c;
    }
    std::vector<std::string> saved = lines.Items;
    // The list grows to hold `index` and at least `lineCount` lines: with 3 lines, lineCount 20
    // and index 5, the file gets 20 lines, and the new ones are empty.
    saved.resize(std::max({saved.size(), lineCount, static_cast<std::size_t>(index) + 1}));
    saved[static_cast<std::size_t>(index)] = line;
    const io::WriteResult written = WriteUserCopy(program.Frame, file, saved);
    if (!written) {
        program.Message("The description could not be saved:\n" + written.Error(true),
                        "A leírás mentése nem sikerült:\n" + written.Error(false), ui::MessageKind::Error);
        return;
    }
    // The list takes the new lines only after the write, so a failed save leaves the shown lines
    // matching the file.
    lines.Items = std::move(saved);
}

}  // namespace tesmora::run
