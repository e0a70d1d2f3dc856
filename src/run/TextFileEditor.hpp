#pragma once
// The plain text editor window: shows a text file in an editable control, with the whole text
// or the selection to the clipboard and "Save as". The caller loads the file and shows it.

#include <filesystem>

#include "run/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {

class TextFileEditor : public ui::Form {
public:
    explicit TextFileEditor(Program& program);

    ui::RichEdit fileText{*this, "Memo1"};
    ui::PopupMenu textMenu{*this, "PopupMenu1"};
    ui::MenuItem copyWholeTextItem{textMenu, "WholeText1", 3173};
    ui::MenuItem copySelectionItem{textMenu, "SelectedText1", 3174};
    ui::MenuItem textMenuSeparator{textMenu, "N1"};
    ui::MenuItem saveAsItem{textMenu, "SaveAs1", 3175};
    ui::FileDialogRequest saveAsDialog;

    // Puts the file's text into the editor with the caret at its start; false when it cannot be read.
    bool LoadFile(const std::filesystem::path& path);

    void CopyWholeText();
    void CopySelection();
    void SaveAs();
    // Offers the whole text while nothing is selected and the selection while something is.
    void SelectionChanged();

private:
    Program& program_;
};

}  // namespace tesmora::run
