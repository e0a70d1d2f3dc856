/*
 * Shows the lines of a file being imported and collects how to read them: whether the first row
 * holds names, which character separates the columns and the text percent. LoadText resets the
 * panels, checks the separator its first line suggests and fills the memo; when the form is
 * activated, FormActivate counts the empty rows after the first line and, if there are any, shows
 * the panel whose button runs RemoveEmptyRows. Separator and SelectSeparator translate between the
 * three radio buttons and a character, and TextPercent reads the percent field.
 */
#include "app/tablewindows/TextImportDialog.hpp"

#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/NumberTexts.hpp"
#include "table/TextImport.hpp"

namespace tesmora::tablewindows {

TextImportDialog::TextImportDialog(run::Program& program) : ui::Form("TNyitForm"), program_(program) {
    Tag = 500;
    Caption = "Open file";
    fileText.WordWrap = false;
    // A sheet's cells, dates too, stand in their columns.
    fileText.ShowsTabColumns = true;
    namesInFirstRow.Caption = "The first row contains variable names";
    dataInFirstRow.Caption = "Data begin in the first row";
    namesInFirstRow.Checked = true;
    textPercentLabel.Caption = "Text percent";
    // The text percent starts at 1.
    textPercentField.Text = "1";
    separatorBox.Caption = "Az adatok tagolása";
    tabSeparator.Caption = "tabulátor karakterrel";
    semicolonSeparator.Caption = "pontosvesszővel";
    commaSeparator.Caption = "vesszővel";
    // Tab is both the initial choice and the fallback that Separator returns when no other button
    // is checked.
    tabSeparator.Checked = true;
    emptyRowsPanel.ControlColor = ui::clLime;
    // Stays hidden until FormActivate finds empty rows.
    emptyRowsPanel.Visible = false;
    deleteEmptyRowsButton.Caption = "Delete empty rows";
    deleteEmptyRowsButton.OnClick = [this] { RemoveEmptyRows(); };
    continueButton.Caption = "Continue";
    continueButton.ModalResultValue = ui::ModalResult::Ok;
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    fileTextCaption.Caption = "Lines of the file";
    Layout = ui::Column{
        ui::Labelled{fileTextCaption, fileText},
        ui::Row{ui::Column{namesInFirstRow, dataInFirstRow,
                           ui::Labelled{textPercentLabel, ui::Chars{4, textPercentField}}},
                separatorBox, emptyRowsPanel},
        ui::Buttons{continueButton, cancelButton, helpButton}};
}

void TextImportDialog::LoadText(io::TextLines lines) {
    // Each load starts with the separator group shown and the empty-rows panel hidden again.
    separatorBox.Visible = true;
    emptyRowsPanel.Visible = false;
    // The guess has to read lines.front() before the lines are moved into the memo; an empty list
    // guesses from an empty view, and the separator checked now is passed along too.
    SelectSeparator(table::GuessSeparator(lines.empty() ? std::string_view{} : lines.front(), Separator()));
    fileText.SetLines(std::move(lines));
}

void TextImportDialog::FormActivate() {
    const int empty = table::CountEmptyRowsAfterFirst(fileText.Lines);
    // With no empty rows the panel keeps whatever visibility LoadText or the constructor gave it.
    if (empty == 0) return;
    emptyRowsPanel.Visible = true;
    const std::string count = std::to_string(empty);
    program_.Message("There are empty rows (cases) in the bottom of the current\n data file that may cause problems (" +
                         count +
                         " rows).\nYou can mark and delete them manually or allow Tesmora\nto treat the problem "
                         "automatically.",
                     "Üres sorok (esetek) vannak a beolvasandó adattáblázat végén (" + count +
                         " sor)\nKijelölheti és törölheti ezeket.");
}

void TextImportDialog::RemoveEmptyRows() {
    // Works on a copy and hands the result back through SetLines, the same setter LoadText uses.
    io::TextLines lines = fileText.Lines;
    table::DeleteEmptyRows(lines);
    fileText.SetLines(std::move(lines));
    program_.Message("Empty rows have been successfully deleted.", "Az üres sorokat (eseteket) sikeresen töröltük.");
    emptyRowsPanel.Visible = false;
}

void TextImportDialog::ShowHelp() { run::ShowHelpTopic(program_, "Nyit.hlp"); }

char TextImportDialog::Separator() const {
    // Semicolon is tested first, then comma, so tab wins whenever neither is checked.
    if (semicolonSeparator.Checked) return ';';
    if (commaSeparator.Checked) return ',';
    return '\t';
}

void TextImportDialog::SelectSeparator(char separator) {
    // Any character other than ';' and ',' selects the tab button; SelectSeparator(' ') checks
    // tab.
    ui::RadioButton& button = separator == ';' ? semicolonSeparator : separator == ',' ? commaSeparator : tabSeparator;
    button.SetChecked(true);
}

int TextImportDialog::TextPercent() const {
    // ParseIntInRange is given the field, the default 1 and the bounds 0 and 100; its text result
    // is turned into an int.
    return std::stoi(table::ParseIntInRange(textPercentField.Text, 1, 0, 100));
}

}  // namespace tesmora::tablewindows
