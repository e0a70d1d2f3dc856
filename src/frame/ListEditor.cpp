/*
 * An editor for the lines in Memo1. On activation it decides whether OK writes them to
 * ListEditFile or only closes. OK writes and then closes, but a failed write keeps the window
 * open. The "save" menu writes a copy to a file that the user picks in a dialog opened under
 * BaseDir/language.
 */
#include "frame/ListEditor.hpp"

#include "frame/Program.hpp"
#include "io/FileIo.hpp"

namespace tesmora::frame {

namespace {

// Writes the lines and, on failure, reports the path and the error in both languages. It returns
// whether the write succeeded.
bool WriteLines(Program& program, const std::filesystem::path& path, const std::vector<std::string>& lines) {
    io::WriteResult written = io::WriteTextFile(path, lines);
    if (!written) {
        program.Message("The file could not be saved: " + path.string() + "\n" + written.Error,
                        "A fájl mentése nem sikerült: " + path.string() + "\n" + written.Error, ui::MessageKind::Error);
    }
    return static_cast<bool>(written);
}

}  // namespace

ListEditor::ListEditor(Program& program) : ui::Form("TListEdForm"), program_(program) {
    Save1.Caption = "save";
    Save1.OnClick = [this] { Save1Click(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Cancel";
    BitBtn2.Cancel = true;
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    OnActivate = [this] { FormActivate(); };
}

// This runs on every activation, so a ListEditFile set by the caller before showing the window
// decides the caption and whether "save" is enabled.
void ListEditor::FormActivate() {
    const bool noFile = ListEditFile == "none";
    Save1.Enabled = !noFile;
    BitBtn1.Caption = noFile ? "Close" : "Save and slose!";
}

// A list that could not be written keeps the window open, so the lines are not lost.
void ListEditor::BitBtn1Click() {
    if (ListEditFile != "none" && !WriteLines(program_, ListEditFile, Memo1.Lines)) return;
    EndModal(ui::ModalResult::Ok);
}

// Cancelling the dialog writes nothing. A failed write is only reported and the window stays as it
// is.
void ListEditor::Save1Click() {
    ui::FileDialogRequest request;
    request.InitialDir = program_.Frame.BaseDir / "language";
    request.Filter = "*.txt|*.txt|*.*|*.*";
    std::optional<std::filesystem::path> file = program_.Host().SaveFileDialog(request);
    if (file) WriteLines(program_, *file, Memo1.Lines);
}

}  // namespace tesmora::frame
