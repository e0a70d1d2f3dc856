/*
 * Builds the editor window's popup menu and handlers in the constructor, reads lines through the
 * file reader and writes them back through the atomic text writer. The clipboard and the save
 * dialog both go through the program's host. The selection handler switches the two clipboard
 * items and is called once at construction, so they start in the right state.
 */
#include "frame/TextFileEditor.hpp"

#include <optional>

#include "io/FileIo.hpp"

namespace tesmora::frame {

TextFileEditor::TextFileEditor(Program& program) : ui::Form("TTextEd2Form"), program_(program) {
    Caption = "Text Editor";
    Memo1.WordWrap = false;
    Memo1.ContextMenu = &PopupMenu1;
    Memo1.OnSelectionChange = [this] { Memo1SelectionChange(); };
    WholeText1.Caption = "Whole text to the clipboard";
    WholeText1.OnClick = [this] { WholeText1Click(); };
    SelectedText1.Caption = "Selected text to the clipboard";
    SelectedText1.OnClick = [this] { SelectedText1Click(); };
    N1.Caption = "-";
    SaveAs1.Caption = "Save as";
    SaveAs1.OnClick = [this] { SaveAs1Click(); };
    Memo1SelectionChange();
}

bool TextFileEditor::LoadFile(const std::filesystem::path& path) {
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(path);
    if (!lines) return false;
    // The read lines are moved into the control, not copied.
    Memo1.SetLines(std::move(*lines));
    return true;
}

void TextFileEditor::WholeText1Click() {
    // The whole text is left selected as well as copied.
    Memo1.SelectAll();
    program_.Host().SetClipboardText(Memo1.Text());
}

void TextFileEditor::SelectedText1Click() { program_.Host().SetClipboardText(Memo1.SelText()); }

void TextFileEditor::SaveAs1Click() {
    std::optional<std::filesystem::path> chosen = program_.Host().SaveFileDialog(SaveDialog1);
    // A cancelled dialog gives no path, and then nothing is written.
    if (!chosen) return;
    io::WriteResult written = io::WriteTextFile(*chosen, Memo1.Lines);
    if (!written) {
        // The failure is passed in English and in Hungarian, each ending with the writer's error
        // text.
        program_.Message("The file cannot be saved:\n" + written.Error, "A fájl nem menthető:\n" + written.Error,
                         ui::MessageKind::Error);
    }
}

void TextFileEditor::Memo1SelectionChange() {
    WholeText1.Enabled = Memo1.SelLength == 0;
    SelectedText1.Enabled = Memo1.SelLength > 0;
}

}  // namespace tesmora::frame
