/*
 * Collects lines that are typed, pasted or read from a text file, and hands them to the rename
 * dialog. Its settings come through Frame: on activation StringListRequired becomes the required
 * count, and StringListTarget decides which rename list receives the lines. OK checks that the
 * shown line count and the required count are integers and equal. Only then does it copy the lines
 * and close.
 */
#include "app/tablewindows/StringListDialog.hpp"

#include <charconv>
#include <optional>

#include "app/tablewindows/RenameDialog.hpp"
#include "io/FileIo.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/Strings.hpp"

namespace tesmora::tablewindows {

namespace {

std::optional<int> IntegerText(const std::string& text) {
    // Surrounding spaces are trimmed, then the whole rest must be an int. So "12 " gives 12, while
    // "1 2", "" and out-of-range values give nullopt.
    const std::string trimmed = table::TrimSpaces(text);
    int value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

}  // namespace

StringListDialog::StringListDialog(run::Program& program) : ui::Form("TStrListForm"), program_(program) {
    Tag = 3233;
    Caption = "Import a stringlist";
    stringList.WordWrap = false;
    // HandOverLines compares the text of lineCount, not Lines.size(), so it depends on this count
    // being refreshed on each change.
    stringList.OnChange = [this] { CountLines(); };
    lineCount.Text = "0";
    lineCountLabel.Caption = "The window below contents";
    lineCountUnitLabel.Caption = "lines.";
    requiredCountLabel.Caption = "Required";
    requiredCountUnitLabel.Caption = "lines.";
    openFileButton.Caption = "Open from file";
    openFileButton.OnClick = [this] { OpenFromFile(); };
    okButton.Caption = "OK";
    okButton.OnClick = [this] { HandOverLines(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    stringListCaption.Caption = "Strings, one per line";
    Layout = ui::Column{ui::Labelled{lineCountLabel, ui::Row{ui::Chars{6, lineCount}, lineCountUnitLabel}},
                        ui::Labelled{stringListCaption, stringList},
                        ui::Labelled{requiredCountLabel, ui::Row{ui::Chars{6, requiredCount}, requiredCountUnitLabel}},
                        ui::Buttons{openFileButton, okButton, cancelButton, helpButton}};
}

// Refreshed on each activation, since RenameDialog::ImportList sets StringListRequired just before
// showing the dialog.
void StringListDialog::FormActivate() { requiredCount.Text = std::to_string(program_.Frame.StringListRequired); }

void StringListDialog::CountLines() { lineCount.Text = std::to_string(stringList.Lines.size()); }

void StringListDialog::OpenFromFile() {
    const std::optional<std::filesystem::path> file =
        program_.Host().OpenFileDialog({.Title = Caption,
                                        .InitialDir = program_.Frame.DataDir,
                                        .FileName = "",
                                        .Filter = "*.txt|*.txt|*.*|*.*",
                                        .DefaultExt = "txt"});
    if (!file) return;
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(*file);
    // An unreadable file keeps the lines already in the box; a readable one replaces them all.
    if (!lines) {
        program_.Message("The file " + file->string() + " cannot be read.",
                         "A(z) " + file->string() + " fájl nem olvasható.", ui::MessageKind::Error);
        return;
    }
    stringList.SetLines(std::move(*lines));
}

void StringListDialog::HandOverLines() {
    // Both fields are checked first, so the dereferences below always have a value.
    for (const ui::Edit* field : {&lineCount, &requiredCount}) {
        if (!IntegerText(field->Text)) {
            program_.Host().ShowMessage("'" + field->Text + "' is not a valid integer value", ui::MessageKind::Error);
            return;
        }
    }
    // Example: 5 required and 4 lines gives the message, and the dialog stays open.
    if (*IntegerText(lineCount.Text) != *IntegerText(requiredCount.Text)) {
        program_.Message("The two values above must be identical!", "A fenti két értéknek egyeznie kell!");
        return;
    }
    RenameDialog& rename = program_.Window<RenameDialog>();
    const std::string& target = program_.Frame.StringListTarget;
    // With any other target nothing is written, but the dialog still closes with Ok.
    if (target == "RovidNev")
        rename.newShortNames.Items = stringList.Lines.Strings();
    else if (target == "HosszuNev")
        rename.newLongNames.Items = stringList.Lines.Strings();
    EndModal(ui::ModalResult::Ok);
}

void StringListDialog::ShowHelp() { run::ShowHelpTopic(program_, "StrList.hlp"); }

}  // namespace tesmora::tablewindows
