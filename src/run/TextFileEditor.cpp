/*
 * A form that shows a text file in an unwrapped editor with a context menu. The menu can copy the
 * whole text or the selection to the clipboard, or save the lines under a chosen name.
 */
#include "run/TextFileEditor.hpp"

#include <optional>

#include "io/FileIo.hpp"

namespace tesmora::run {

TextFileEditor::TextFileEditor(Program& program) : ui::Form("TTextEd2Form"), program_(program) {
    Tag = 3162;
    Caption = "Text Editor";
    fileText.WordWrap = false;
    fileText.ContextMenu = &textMenu;
    fileText.OnSelectionChange = [this] { SelectionChanged(); };
    copyWholeTextItem.Caption = "Whole text to the clipboard";
    copyWholeTextItem.OnClick = [this] { CopyWholeText(); };
    copySelectionItem.Caption = "Selected text to the clipboard";
    copySelectionItem.OnClick = [this] { CopySelection(); };
    textMenuSeparator.Caption = "-";
    saveAsItem.Caption = "Save as";
    saveAsItem.OnClick = [this] { SaveAs(); };
    // Sets the menu items' enabled state before the first selection change.
    SelectionChanged();

    Layout = ui::Column{fileText};
}

bool TextFileEditor::LoadFile(const std::filesystem::path& path) {
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines) return false;
    fileText.SetLines(std::move(*lines));
    return true;
}

void TextFileEditor::CopyWholeText() {
    fileText.SelectAll();
    program_.Host().SetClipboardText(fileText.Text());
}

void TextFileEditor::CopySelection() { program_.Host().SetClipboardText(fileText.SelText()); }

void TextFileEditor::SaveAs() {
    std::optional<std::filesystem::path> chosen = program_.Host().SaveFileDialog(saveAsDialog);
    // A cancelled save dialog does nothing.
    if (!chosen) return;
    io::WriteResult written = io::WriteTextFile(*chosen, fileText.Lines.Strings());
    if (!written) {
        // The write error is given in both languages, like the message.
        program_.Message("The file cannot be saved:\n" + written.Error(true),
                         "A fájl nem menthető:\n" + written.Error(false), ui::MessageKind::Error);
    }
}

void TextFileEditor::SelectionChanged() {
    // Exactly one copy item is enabled: whole text with no selection, the selection otherwise.
    copyWholeTextItem.Enabled = fileText.SelLength == 0;
    copySelectionItem.Enabled = fileText.SelLength > 0;
}

}  // namespace tesmora::run
