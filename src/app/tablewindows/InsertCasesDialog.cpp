/*
 * Inserts a chosen number of empty cases into the data table at one of four places. The count
 * field is cleaned whenever it loses focus and again on OK. The new total is checked against
 * table::MaxCases before anything changes, and only then does table::InsertCases add the rows.
 */
#include "app/tablewindows/InsertCasesDialog.hpp"

#include <string>

#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/TableShape.hpp"

namespace tesmora::tablewindows {

namespace {
// Upper bound of the count field, and so of the cases one OK can insert.
constexpr int kMaxCasesAtOnce = 100000;
}

InsertCasesDialog::InsertCasesDialog(run::Program& program) : ui::Form("TBeszurEForm"), program_(program) {
    Tag = 341;
    Caption = "Insert a new case (row)";
    insertLabel.Caption = "Insert";
    caseCount.Text = "1";
    casesLabel.Caption = "case(s) . . .";
    beforeCurrentCase.Caption = ". . . before the actual case";
    afterCurrentCase.Caption = ". . . after the actual case";
    atTop.Caption = ". . . to top of the table";
    atBottom.Caption = ". . . to bottom of the table";
    atBottom.Checked = true;
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    okButton.Default = true;
    okButton.OnClick = [this] { InsertRequestedCases(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    hintEditButton.Caption = "Hint edit";
    caseCount.OnExit = [this] { CleanCaseCount(); };

    Layout = ui::Column{ui::Labelled{insertLabel, ui::Row{ui::Chars{6, caseCount}, casesLabel}}, beforeCurrentCase,
                        afterCurrentCase, atTop, atBottom,
                        ui::Buttons{hintEditButton, okButton, cancelButton, helpButton}};
}

void InsertCasesDialog::CleanCaseCount() {
    caseCount.Text = table::ParseIntInRange(caseCount.Text, 1, 1, kMaxCasesAtOnce);
}

void InsertCasesDialog::InsertRequestedCases() {
    // Pressing OK takes the focus from the count field, which cleans it.
    CleanCaseCount();
    // After cleaning, the text holds a whole number in 1 .. kMaxCasesAtOnce.
    const int count = std::stoi(caseCount.Text);
    ui::CellTable& data = program_.Data.Cases;
    // Row 0 holds the header, so the case count is one less than the row count.
    const int cases = data.RowCount() - 1;
    // For example, 10 cases plus 5 more over the limit is reported with the total 15, and nothing
    // is inserted.
    if (count + cases > table::MaxCases) {
        table::TellCaseLimit(program_, static_cast<std::size_t>(count + cases));
        return;
    }
    table::ChangeWatch changes(program_.Data);
    const int current = program_.Data.Current.Row;
    // With 10 cases and current case 4: before gives 4, after gives 5, top gives 1 and bottom
    // gives 11.
    const int at = beforeCurrentCase.Checked  ? current
                   : afterCurrentCase.Checked ? current + 1
                   : atTop.Checked            ? 1
                                              : cases + 1;
    table::InsertCases(data, program_.Data.Dictionary, at, count);
}

void InsertCasesDialog::ShowHelp() { run::ShowHelpTopic(program_, "2_beszurE.hlp"); }

}  // namespace tesmora::tablewindows
