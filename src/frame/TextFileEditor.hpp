#pragma once
// The plain text editor window: shows a text file in an editable control, with the whole text
// or the selection to the clipboard and "Save as". The caller loads the file and shows it.

#include <filesystem>

#include "frame/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::frame {

class TextFileEditor : public ui::Form {
public:
    explicit TextFileEditor(Program& program);

    ui::RichEdit Memo1{*this, "Memo1"};
    ui::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    ui::MenuItem WholeText1{PopupMenu1, "WholeText1"};
    ui::MenuItem SelectedText1{PopupMenu1, "SelectedText1"};
    ui::MenuItem N1{PopupMenu1, "N1"};
    ui::MenuItem SaveAs1{PopupMenu1, "SaveAs1"};
    ui::FileDialogRequest SaveDialog1;

    // Puts the file's text into the editor with the caret at its start; false when it cannot be read.
    bool LoadFile(const std::filesystem::path& path);

    void WholeText1Click();
    void SelectedText1Click();
    void SaveAs1Click();
    // Offers the whole text while nothing is selected and the selection while something is.
    void Memo1SelectionChange();

private:
    Program& program_;
};

}  // namespace tesmora::frame
