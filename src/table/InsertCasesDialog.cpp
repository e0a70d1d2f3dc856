/*
 * Inserts a chosen number of empty cases into the data grid at the position picked by the radio
 * buttons. The count field is cleaned when it loses focus and again on OK. The count plus the
 * existing cases is then checked against MaxCases before InsertCases gets the data and variable
 * grids.
 */
#include "table/InsertCasesDialog.hpp"

#include <string>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/TableShape.hpp"
#include "table/TableUtilities.hpp"

namespace tesmora::table {

namespace {
constexpr int kMaxCasesAtOnce = 100000;
}

InsertCasesDialog::InsertCasesDialog(frame::Program& program) : ui::Form("TBeszurEForm"), program_(program) {
    Tag = 341;
    Caption = "Insert a new case (row)";
    Label1.Caption = "Insert";
    Edit1.Text = "1";
    Label2.Caption = "case(s) . . .";
    RadioButton1.Caption = ". . . before the actual case";
    RadioButton2.Caption = ". . . after the actual case";
    RadioButton3.Caption = ". . . to top of the table";
    RadioButton4.Caption = ". . . to bottom of the table";
    RadioButton4.Checked = true;
    BitBtn1.Caption = "OK";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn1.Default = true;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn2.Cancel = true;
    BitBtn5.Caption = "Help";
    BitBtn5.OnClick = [this] { BitBtn5Click(); };
    SpeedButton23.Caption = "Hint edit";
    Edit1.OnExit = [this] { Edit1Exit(); };
}

void InsertCasesDialog::Edit1Exit() { Edit1.Text = ParseIntInRange(Edit1.Text, 1, 1, kMaxCasesAtOnce); }

void InsertCasesDialog::BitBtn1Click() {
    // Pressing OK takes the focus from the count field, which cleans it.
    Edit1Exit();
    const int count = std::stoi(Edit1.Text);
    frame::MainWindow& main = program_.MainWindow();
    ui::StringGrid& data = main.dataGrid;
    // Row 0 of the data grid is the header, so a grid of 11 rows holds 10 cases.
    const int cases = data.RowCount() - 1;
    // If the total would exceed the limit, nothing is inserted; the message gives the total and
    // the limit in both languages.
    if (count + cases > MaxCases) {
        const std::string total = std::to_string(count + cases);
        const std::string limit = std::to_string(MaxCases);
        program_.Message(
            "The increased number of cases = " + total + ".\r\nThis version can handle at most " + limit + " cases.",
            "Az esetek megnövelt száma = " + total + ".\r\nEz a verzió legfeljebb " + limit + " esetet képes kezelni.");
        return;
    }
    const int current = program_.Frame.CurrentRow;
    // Positions are 1-based grid rows: before the current case uses its row, after it the next
    // row, top row 1, and bottom the row after the last case. For example, with 10 cases the
    // bottom is 11.
    const int at = RadioButton1.Checked   ? current
                   : RadioButton2.Checked ? current + 1
                   : RadioButton3.Checked ? 1
                                          : cases + 1;
    InsertCases(data, main.variableGrid, at, count);
}

void InsertCasesDialog::BitBtn5Click() { frame::ShowHelpTopic(program_, "2_beszurE.hlp"); }

}  // namespace tesmora::table
