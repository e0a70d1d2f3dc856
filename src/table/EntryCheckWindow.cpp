/*
 * Shows one data-grid cell, the one at Table.EntryCheckCol and EntryCheckRow, with its variable's
 * short name and type. For a "num" type, FormActivate fills the limit edits from the type and
 * marks whether the value lies below or above them. Each button reads the three edits through
 * ReadFields, then widens a limit to the value or moves the value to a limit. BitBtn1Click writes
 * the value back and rebuilds a numeric type as "num=<min>_<max>;" from the edits.
 */
#include "table/EntryCheckWindow.hpp"

#include <cmath>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

namespace {

// The comparisons see four decimals, as the limits are kept.
double FixedPoint(double value) { return std::round(value * 10000.0) / 10000.0; }

}  // namespace

EntryCheckWindow::EntryCheckWindow(frame::Program& program) : ui::Form("TEllenor2Form"), program_(program) {
    Caption = "Checking of the data enter";
    Label4.Caption = "Short name:";
    Edit2.ReadOnly = true;
    GroupBox1.Caption = " Type of actual variable ";
    GroupBox1.Enabled = false;
    RadioButton1.Caption = "numeric";
    RadioButton2.Caption = "date";
    RadioButton3.Caption = "text";
    Button1.Caption = "Modify the limits";
    Button1.OnClick = [this] { Button1Click(); };
    GroupBox2.Caption = "Modify the entered data . . .";
    Button2.Caption = ". . . to the allowable minimum";
    Button2.OnClick = [this] { Button2Click(); };
    Button3.Caption = ". . . to the allowable maximum";
    Button3.OnClick = [this] { Button3Click(); };
    BitBtn1.Caption = "OK";
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Help";
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    OnActivate = [this] { FormActivate(); };
}

void EntryCheckWindow::FormActivate() {
    frame::MainWindow& main = program_.MainWindow();
    const int col = program_.Table.EntryCheckCol;
    const int row = program_.Table.EntryCheckRow;
    // The variable grid keeps one row per data column, so the data column index is also the row of
    // its definition.
    const std::string type = main.variableGrid.Cell(VarType, col);
    Edit2.Text = main.variableGrid.Cell(VarShortName, col);
    Edit1.Text = main.dataGrid.Cell(col, row);
    const std::string key = GetKeyPart(type);
    RadioButton1.SetChecked(key == "num");
    RadioButton2.SetChecked(key == "date");
    // Any type key other than "num" or "date" is shown as text.
    RadioButton3.SetChecked(key != "num" && key != "date");
    Panel4.Visible = key == "num";
    if (key != "num") return;
    Edit8.Text = TypeMinPart(type);
    Edit9.Text = TypeMaxPart(type);
    const std::optional<Reading> reading = ReadFields();
    // When a field does not read, the message has been shown and the markers keep their earlier
    // state.
    if (!reading) return;
    const bool below = reading->Value < reading->Min;
    const bool above = reading->Value > reading->Max;
    // Each marker goes with its button: a value of 120 with limits 0 and 100 enables Button3 and
    // shows Shape3, while Button2 is disabled and Shape2 hidden.
    Button2.Enabled = Shape2.Visible = below;
    Button3.Enabled = Shape3.Visible = above;
}

std::optional<EntryCheckWindow::Reading> EntryCheckWindow::ReadFields() {
    const char sep = program_.Frame.DecimalSep;
    Reading reading{};
    // Each pair links an edit to the Reading field it fills; the first field that fails to read
    // stops the loop, and its text is quoted in the message.
    for (auto [field, target] : {std::pair{&Edit1, &reading.Value}, {&Edit8, &reading.Min}, {&Edit9, &reading.Max}}) {
        const std::optional<double> number = ReadCellNumber(field->Text, sep);
        if (!number) {
            program_.Host().ShowMessage("'" + field->Text + "' is not a valid floating point value",
                                        ui::MessageKind::Error);
            return std::nullopt;
        }
        *target = FixedPoint(*number);
    }
    return reading;
}

void EntryCheckWindow::Button1Click() {
    const std::optional<Reading> reading = ReadFields();
    if (!reading) return;
    // The limit takes the value's text as typed, not the rounded number: a value of "120" above a
    // maximum of 100 puts "120" into Edit9.
    if (reading->Value < reading->Min) Edit8.Text = Edit1.Text;
    if (reading->Value > reading->Max) Edit9.Text = Edit1.Text;
}

void EntryCheckWindow::Button2Click() {
    const std::optional<Reading> reading = ReadFields();
    // The value changes only while it still lies below the minimum; Button3Click does the same for
    // the maximum.
    if (reading && reading->Value < reading->Min) Edit1.Text = Edit8.Text;
}

void EntryCheckWindow::Button3Click() {
    const std::optional<Reading> reading = ReadFields();
    if (reading && reading->Value > reading->Max) Edit1.Text = Edit9.Text;
}

void EntryCheckWindow::BitBtn1Click() {
    frame::MainWindow& main = program_.MainWindow();
    const int col = program_.Table.EntryCheckCol;
    const int row = program_.Table.EntryCheckRow;
    // The cell is written only if it still lies inside the data grid; the window ends with Ok
    // either way.
    if (col < main.dataGrid.ColCount() && row < main.dataGrid.RowCount()) {
        main.dataGrid.SetCell(col, row, Edit1.Text);
        // The limits are stored as the edits' text, for example Edit8 "0" and Edit9 "150" give
        // "num=0_150;".
        if (IsNumericType(main.variableGrid.Cell(VarType, col)))
            main.variableGrid.SetCell(VarType, col, "num=" + Edit8.Text + "_" + Edit9.Text + ";");
    }
    EndModal(ui::ModalResult::Ok);
}

void EntryCheckWindow::BitBtn2Click() { frame::ShowHelpTopic(program_, "11_ellenor.hlp"); }

// Shows the program's single EntryCheckWindow modally, through the host.
void ShowEntryCheckWindow(frame::Program& program) { program.Host().ShowModal(program.EntryCheckWindow()); }

}  // namespace tesmora::table
