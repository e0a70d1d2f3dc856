/*
 * Runs the modal list editor: the caller fills the memo and sets ListEditFile, each activation
 * fits the menu and the OK caption to that file, and OK or the menu's save write the memo's lines
 * through WriteLines.
 */
#include "run/ListEditor.hpp"

#include "io/FileIo.hpp"
#include "run/Program.hpp"

namespace tesmora::run {

namespace {

// Shows the failure in both languages and returns whether the write succeeded, so a caller can
// decide to stay open.
bool WriteLines(Program& program, const std::filesystem::path& path, const io::TextLines& lines) {
    io::WriteResult written = io::WriteTextFile(path, lines.Strings());
    if (!written) {
        program.Message("The file could not be saved: " + path.string() + "\n" + written.Error(true),
                        "A fájl mentése nem sikerült: " + path.string() + "\n" + written.Error(false),
                        ui::MessageKind::Error);
    }
    return static_cast<bool>(written);
}

}  // namespace

ListEditor::ListEditor(Program& program) : ui::Form("TListEdForm"), program_(program) {
    saveItem.Caption = "save";
    saveItem.OnClick = [this] { SaveToChosenFile(); };
    okButton.OnClick = [this] { SaveAndClose(); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    // Cancel closes the window with a Cancel result by itself and writes nothing.
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{listText, ui::Buttons{okButton, cancelButton}};
}

void ListEditor::FormActivate() {
    // Checked on each activation because the caller sets ListEditFile before the window is shown.
    const bool noFile = ListEditFile == "none";
    saveItem.Enabled = !noFile;
    okButton.Caption = noFile ? program_.Text("Close", "Bezárás") : program_.Text("Save and slose!", "Mentés és bezárás!");
}

// A list that could not be written keeps the window open, so the lines are not lost.
void ListEditor::SaveAndClose() {
    if (ListEditFile != "none" && !WriteLines(program_, ListEditFile, listText.Lines)) return;
    EndModal(ui::ModalResult::Ok);
}

void ListEditor::SaveToChosenFile() {
    ui::FileDialogRequest request;
    request.InitialDir = program_.Frame.BaseDir / "language";
    request.Filter = "*.txt|*.txt|*.*|*.*";
    // A cancelled dialog writes nothing, and the window stays open either way.
    std::optional<std::filesystem::path> file = program_.Host().SaveFileDialog(request);
    if (file) WriteLines(program_, *file, listText.Lines);
}

}  // namespace tesmora::run
