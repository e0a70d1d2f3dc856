/*
 * Shows the lines of a text to import in a memo and lets the user choose where the names are, the
 * column separator and the text percent, and offers to delete empty rows. LoadText prepares the
 * dialog for each new text: it clears the cancel flag, hides the empty-rows panel, selects the
 * separator guessed from the first line and fills the memo. FormActivate runs on each activation
 * and shows Panel7 and a message while empty rows remain after the first line; Button2Click
 * removes them and hides the panel again. The caller then reads Separator, TextPercent and
 * CancelPressed.
 */
#include "table/TextImportDialog.hpp"

#include "frame/HelpTopic.hpp"
#include "frame/Program.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextImport.hpp"

namespace tesmora::table {

TextImportDialog::TextImportDialog(frame::Program& program) : ui::Form("TNyitForm"), program_(program) {
    Tag = 500;
    Caption = "Open file";
    LMDMemo1.WordWrap = false;
    RadioButton2.Caption = "The first row contains variable names";
    RadioButton1.Caption = "Data begin in the first row";
    RadioButton2.Checked = true;
    Label1.Caption = "Text percent";
    Edit6.Text = "1";
    GroupBox1.Caption = "Az adatok tagolása";
    RadioButton3.Caption = "tabulátor karakterrel";
    RadioButton4.Caption = "pontosvesszővel";
    RadioButton5.Caption = "vesszővel";
    RadioButton3.Checked = true;
    Panel7.ControlColor = ui::clLime;
    Panel7.Visible = false;
    Button2.Caption = "Delete empty rows";
    Button2.OnClick = [this] { Button2Click(); };
    BitBtn3.Caption = "Continue";
    BitBtn3.ModalResultValue = ui::ModalResult::Ok;
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn2.Cancel = true;
    BitBtn2.OnClick = [this] { cancelPressed_ = true; };
    BitBtn5.Caption = "Help";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    OnActivate = [this] { FormActivate(); };
}

void TextImportDialog::LoadText(std::vector<std::string> lines) {
    // The dialog is reused across imports, so a Cancel pressed for an earlier text would otherwise
    // stop this one.
    cancelPressed_ = false;
    GroupBox1.Visible = true;
    Panel7.Visible = false;
    // The guess must read lines.front() before the lines are moved into the memo; for an empty
    // text an empty view is passed, so GuessSeparator keeps the separator already checked.
    SelectSeparator(GuessSeparator(lines.empty() ? std::string_view{} : lines.front(), Separator()));
    LMDMemo1.SetLines(std::move(lines));
}

// Runs on every activation, so the panel and the message come back whenever the window is
// activated again while empty rows remain.
void TextImportDialog::FormActivate() {
    const int empty = CountEmptyRowsAfterFirst(LMDMemo1.Lines);
    if (empty == 0) return;
    Panel7.Visible = true;
    const std::string count = std::to_string(empty);
    program_.Message("There are empty rows (cases) in the bottom of the current\n data file that may cause problems (" +
                         count +
                         " rows).\nYou can mark and delete them manually or allow Tesmora\nto treat the problem "
                         "automatically.",
                     "Üres sorok (esetek) vannak a beolvasandó adattáblázat végén (" + count +
                         " sor)\nKijelölheti és törölheti ezeket.");
}

void TextImportDialog::Button2Click() {
    // The memo's lines are copied, cleaned and set back whole, so the memo shows the result at
    // once.
    std::vector<std::string> lines = LMDMemo1.Lines;
    DeleteEmptyRows(lines);
    LMDMemo1.SetLines(std::move(lines));
    program_.Message("Empty rows have been successfully deleted.", "Az üres sorokat (eseteket) sikeresen töröltük.");
    Panel7.Visible = false;
}

void TextImportDialog::BitBtn5Click() { frame::ShowHelpTopic(program_, "Nyit.hlp"); }

char TextImportDialog::Separator() const {
    if (RadioButton4.Checked) return ';';
    if (RadioButton5.Checked) return ',';
    return '\t';
}

void TextImportDialog::SelectSeparator(char separator) {
    // Any character other than ";" and "," selects TAB, which matches Separator's fallback.
    ui::RadioButton& button = separator == ';' ? RadioButton4 : separator == ',' ? RadioButton5 : RadioButton3;
    button.SetChecked(true);
}

int TextImportDialog::TextPercent() const { return std::stoi(ParseIntInRange(Edit6.Text, 1, 0, 100)); }

}  // namespace tesmora::table
