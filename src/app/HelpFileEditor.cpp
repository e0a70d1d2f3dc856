/*
 * Edits the help texts of three language folders side by side; columns_ bundles each language's
 * list, path label, memo and save button. FormActivate refills every list from the shipped folder
 * and the user's folder. A click in any list loads that file name into all three columns. A
 * column's save button writes its memo as the user's copy of the path shown and then relists that
 * column.
 */
#include "app/HelpFileEditor.hpp"

#include <set>

#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/UserCopies.hpp"

namespace tesmora::app {

namespace {

constexpr const char* kPrompt = "Enter your text and save it!";

void AddFilesOf(const std::filesystem::path& folder, std::set<std::string>& names) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // Any error, a missing folder included, ends the listing quietly with what has been collected
    // so far.
    for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.insert(it->path().filename().string());
    }
}

}  // namespace

HelpFileEditor::FieldCaptions::FieldCaptions(ui::GroupBox& box)
    : Files(box, "FilesCaption", 3051), Text(box, "TextCaption", 3052) {
    Files.Caption = "Help files";
    Text.Caption = "Text of the file";
}

HelpFileEditor::HelpFileEditor(run::Program& program)
    : ui::Form("THelpEdForm"),
      program_(program),
      columns_{Column{hungarianFiles, hungarianPath, hungarianText, hungarianSaveButton, "magyar"},
               Column{swedishFiles, swedishPath, swedishText, swedishSaveButton, "swedish"},
               Column{englishFiles, englishPath, englishText, englishSaveButton, "angol"}} {
    Tag = 3256;
    Caption = "Editing help files";
    hungarianBox.Caption = "Magyar";
    swedishBox.Caption = "Svenska";
    englishBox.Caption = "English";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        Column& column = columns_[i];
        column.Files.Sorted = true;
        // The handlers hold a reference into columns_ and the index by value. An edit of the memo
        // enables saving, except while loading_ is set.
        column.Files.OnClick = [this, &column] { ShowChosenFile(column.Files); };
        column.Text.OnChange = [this, &column] {
            if (!loading_) column.Save.Enabled = true;
        };
        column.Save.Caption = "mentés";
        column.Save.Enabled = false;
        column.Save.OnClick = [this, i] { SaveHelpFile(i); };
    }
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    const auto languageColumn = [](ui::GroupBox& box, const Column& column, FieldCaptions& captions) {
        return ui::Group{box, ui::Column{ui::Labelled{captions.Files, ui::Lines{6, column.Files}}, column.Path,
                                         ui::Labelled{captions.Text, column.Text}, column.Save}};
    };
    Layout = ui::Column{ui::Row{languageColumn(hungarianBox, columns_[0], hungarianFieldCaptions),
                                languageColumn(swedishBox, columns_[1], swedishFieldCaptions),
                                languageColumn(englishBox, columns_[2], englishFieldCaptions)},
                        ui::Buttons{okButton, helpButton}};
}

std::filesystem::path HelpFileEditor::Folder(const Column& column) const {
    // For the Swedish column this is ProgDir/language/swedish/help; the other two use "magyar" and
    // "angol".
    return program_.Frame.ProgDir / "language" / column.Language / "help";
}

// The shipped files and the user's own together.
void HelpFileEditor::ListFiles(Column& column) {
    // The std::set sorts the names and merges a name found in both folders into one entry.
    std::set<std::string> names;
    AddFilesOf(Folder(column), names);
    AddFilesOf(run::UserCopyPath(program_.Frame, Folder(column)), names);
    // The chosen name is looked up again after refilling, so the selection survives while the file
    // is still listed.
    const std::string chosen = column.Files.CurrentText();
    column.Files.Clear();
    for (const std::string& name : names) column.Files.Add(name);
    column.Files.ItemIndex = column.Files.IndexOf(chosen);
}

void HelpFileEditor::FormActivate() {
    for (Column& column : columns_) {
        ListFiles(column);
        // Only an empty path is filled in, so a file already shown keeps its path across
        // reactivations.
        if (column.Path.Caption.empty()) column.Path.Caption = Folder(column).string();
    }
}

void HelpFileEditor::ShowChosenFile(const ui::ListBox& clicked) {
    const std::string name = clicked.CurrentText();
    if (name.empty()) return;
    // While loading_ is set, the OnChange handler leaves the save buttons disabled despite the
    // memos being refilled.
    loading_ = true;
    for (Column& column : columns_) {
        const std::filesystem::path file = Folder(column) / name;
        column.Path.Caption = file.string();
        std::optional<std::vector<std::string>> text = run::ReadUserCopy(program_.Frame, file);
        // A language without this file gets no selection in its list and the prompt in its memo,
        // while its path label still names that file.
        column.Files.ItemIndex = text ? column.Files.IndexOf(name) : -1;
        column.Text.SetLines(text.value_or(std::vector<std::string>{kPrompt}));
        column.Save.Enabled = false;
    }
    loading_ = false;
}

void HelpFileEditor::SaveHelpFile(std::size_t index) {
    Column& column = columns_[index];
    io::WriteResult written = run::WriteUserCopy(program_.Frame, column.Path.Caption, column.Text.Lines.Strings());
    // On failure the Save button stays enabled, so the same text can be saved again.
    if (!written) {
        program_.Message("The help file could not be saved:\n" + written.Error(true),
                         "A súgófájl mentése nem sikerült:\n" + written.Error(false), ui::MessageKind::Error);
        return;
    }
    column.Save.Enabled = false;
    // Relisting makes a newly created file appear in this column's list.
    ListFiles(column);
}

void HelpFileEditor::ShowHelp() { run::ShowHelpTopic(program_, "HelpEd.hlp"); }

}  // namespace tesmora::app
