/*
 * A modal dialog that takes a list of lines for the rename dialog. Lines are typed, pasted or read
 * from a file into Memo1, and each change writes the line count into Edit1. On every activation,
 * Edit2 gets the required count from the program's frame. OK accepts only when both fields hold
 * integers and the two are equal. It then copies the lines into the rename dialog list chosen by
 * StringListTarget and ends the modal loop with Ok.
 */
#include "table/StringListDialog.hpp"

#include <charconv>
#include <optional>

#include "frame/HelpTopic.hpp"
#include "frame/Program.hpp"
#include "io/FileIo.hpp"
#include "table/TextParts.hpp"
#include "table/RenameDialog.hpp"

namespace tesmora::table {

namespace {

// The whole trimmed text must parse as an integer. " 12 " gives 12, "-3" gives -3, and "12a", "+5"
// and an empty text give nothing.
std::optional<int> IntegerText(const std::string& text) {
    const std::string trimmed = TrimSpaces(text);
    int value = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

}  // namespace

StringListDialog::StringListDialog(frame::Program& program) : ui::Form("TStrListForm"), program_(program) {
    Caption = "Import a stringlist";
    Memo1.WordWrap = false;
    Memo1.OnChange = [this] { Memo1Change(); };
    Edit1.Text = "0";
    Label1.Caption = "The window below contents";
    Label2.Caption = "lines.";
    Label3.Caption = "Required";
    Label4.Caption = "lines.";
    Button1.Caption = "Open from file";
    Button1.OnClick = [this] { Button1Click(); };
    BitBtn3.Caption = "OK";
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    BitBtn4.Caption = "Cancel";
    // Cancel ends the modal loop through its modal result, with no handler of its own.
    BitBtn4.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn4.Cancel = true;
    BitBtn6.Caption = "Help";
    BitBtn6.OnClick = [this] { BitBtn6Click(); };
    OnActivate = [this] { FormActivate(); };
}

// Edit2 is refreshed on each activation, so every opening shows the current required count.
void StringListDialog::FormActivate() { Edit2.Text = std::to_string(program_.Frame.StringListRequired); }

void StringListDialog::Memo1Change() { Edit1.Text = std::to_string(Memo1.Lines.size()); }

void StringListDialog::Button1Click() {
    const std::optional<std::filesystem::path> file =
        program_.Host().OpenFileDialog({.Title = Caption,
                                        .InitialDir = program_.Frame.DataDir,
                                        .FileName = "",
                                        .Filter = "*.txt|*.txt|*.*|*.*",
                                        .DefaultExt = "txt"});
    // If the file dialog is cancelled, the memo keeps its lines.
    if (!file) return;
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(*file);
    if (!lines) {
        program_.Message("The file " + file->string() + " cannot be read.",
                         "A(z) " + file->string() + " fájl nem olvasható.", ui::MessageKind::Error);
        return;
    }
    Memo1.SetLines(std::move(*lines));
}

void StringListDialog::BitBtn3Click() {
    // The first field that is not an integer is reported, in English only, and the dialog stays
    // open.
    for (const ui::Edit* field : {&Edit1, &Edit2}) {
        if (!IntegerText(field->Text)) {
            program_.Host().ShowMessage("'" + field->Text + "' is not a valid integer value", ui::MessageKind::Error);
            return;
        }
    }
    // The values are compared as numbers, so "05" and "5" match.
    if (*IntegerText(Edit1.Text) != *IntegerText(Edit2.Text)) {
        program_.Message("The two values above must be identical!", "A fenti két értéknek egyeznie kell!");
        return;
    }
    RenameDialog& rename = program_.RenameDialog();
    const std::string& target = program_.Frame.StringListTarget;
    // For any other target the lines go to neither list, but the dialog still closes with Ok.
    if (target == "RovidNev")
        rename.ListBox1.Items = Memo1.Lines;
    else if (target == "HosszuNev")
        rename.ListBox2.Items = Memo1.Lines;
    EndModal(ui::ModalResult::Ok);
}

void StringListDialog::BitBtn6Click() { frame::ShowHelpTopic(program_, "StrList.hlp"); }

}  // namespace tesmora::table
