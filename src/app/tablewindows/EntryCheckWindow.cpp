/*
 * Handles a value typed into the data grid cell at EntryCheckCol, EntryCheckRow. On activation the
 * window shows the variable's name, entered text and type; for a numeric type it parses the limits
 * and marks which limit the value breaks. The buttons edit only the text fields, each after
 * ReadFields has read all three as numbers. WriteValue alone puts the value into the table and,
 * for a numeric variable, rebuilds the type text from the two limit fields.
 */
#include "app/tablewindows/EntryCheckWindow.hpp"

#include <cmath>

#include "app/tablewindows/VariableInfo.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/NumericColumnCache.hpp"

namespace tesmora::tablewindows {

namespace {

// The comparisons see four decimals, as the limits are kept.
double FixedPoint(double value) { return std::round(value * 10000.0) / 10000.0; }

}  // namespace

EntryCheckWindow::EntryCheckWindow(run::Program& program) : ui::Form("TEllenor2Form"), program_(program) {
    Tag = 3220;
    Caption = "Checking of the data enter";
    shortNameLabel.Caption = "Short name:";
    shortName.ReadOnly = true;
    typeBox.Caption = " Type of actual variable ";
    typeBox.Enabled = false;
    numericType.Caption = "numeric";
    dateType.Caption = "date";
    textType.Caption = "text";
    modifyLimitsButton.Caption = "Modify the limits";
    modifyLimitsButton.OnClick = [this] { WidenLimits(); };
    modifyValueBox.Caption = "Modify the entered data . . .";
    toMinimumButton.Caption = ". . . to the allowable minimum";
    toMinimumButton.OnClick = [this] { ValueToMinimum(); };
    toMaximumButton.Caption = ". . . to the allowable maximum";
    toMaximumButton.OnClick = [this] { ValueToMaximum(); };
    okButton.Caption = "OK";
    okButton.OnClick = [this] { WriteValue(); };
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    enteredValueCaption.Caption = "Entered value:";
    minimumCaption.Caption = "Lower limit:";
    maximumCaption.Caption = "Upper limit:";
    Layout = ui::Column{
        ui::Labelled{shortNameLabel, shortName},
        ui::Labelled{enteredValueCaption, enteredValue},
        ui::Row{typeBox, ui::Column{ui::Group{limitsPanel,
                                              ui::Column{ui::Labelled{minimumCaption, ui::Chars{12, minimumField}},
                                                         ui::Labelled{maximumCaption, ui::Chars{12, maximumField}}}},
                                    modifyLimitsButton}},
        ui::Group{modifyValueBox, ui::Column{ui::Row{toMinimumButton, toMinimumFrame},
                                             ui::Row{toMaximumButton, toMaximumFrame}}},
        ui::Buttons{okButton, helpButton}};
}

void EntryCheckWindow::FormActivate() {
    const int col = program_.Table.EntryCheckCol;
    const int row = program_.Table.EntryCheckRow;
    const std::string type = program_.Data.Dictionary.Cell(table::VarType, col);
    shortName.Text = program_.Data.Dictionary.Cell(table::VarShortName, col);
    enteredValue.Text = program_.Data.Cases.Cell(col, row);
    // Only the key part of the type decides: "num" and "date" pick their buttons, and any other
    // key counts as text. The type box is disabled, so the buttons only show the type.
    const std::string key = table::GetKeyPart(type);
    numericType.SetChecked(key == "num");
    dateType.SetChecked(key == "date");
    textType.SetChecked(key != "num" && key != "date");
    limitsPanel.Visible = key == "num";
    // A non-numeric variable has no limits to check, so the limit buttons are left as they are.
    if (key != "num") return;
    // The limits are parsed from the value part of the type before ReadFields reads the limit
    // fields.
    ParseTypeLimits(program_, table::GetValuePart(type));
    const std::optional<Reading> reading = ReadFields();
    if (!reading) return;
    const bool below = reading->Value < reading->Min;
    const bool above = reading->Value > reading->Max;
    // Only the side the value breaks is enabled and framed; a value inside the limits leaves both
    // off.
    toMinimumButton.Enabled = toMinimumFrame.Visible = below;
    toMaximumButton.Enabled = toMaximumFrame.Visible = above;
}

std::optional<EntryCheckWindow::Reading> EntryCheckWindow::ReadFields() {
    const char sep = program_.Frame.DecimalSep;
    Reading reading{};
    for (auto [field, target] :
         {std::pair{&enteredValue, &reading.Value}, {&minimumField, &reading.Min}, {&maximumField, &reading.Max}}) {
        const std::optional<double> number = table::ReadCellNumber(field->Text, sep);
        // Reading stops at the first field that is not a number, after a message naming its text,
        // so at most one message appears.
        if (!number) {
            program_.Host().ShowMessage("'" + field->Text + "' is not a valid floating point value",
                                        ui::MessageKind::Error);
            return std::nullopt;
        }
        *target = FixedPoint(*number);
    }
    return reading;
}

void EntryCheckWindow::WidenLimits() {
    const std::optional<Reading> reading = ReadFields();
    if (!reading) return;
    // The limit field takes the entered text as typed, not the rounded number. Example: value 12.5
    // with limits 0 and 10 sets the maximum field to "12.5".
    if (reading->Value < reading->Min) minimumField.Text = enteredValue.Text;
    if (reading->Value > reading->Max) maximumField.Text = enteredValue.Text;
}

void EntryCheckWindow::ValueToMinimum() {
    const std::optional<Reading> reading = ReadFields();
    // Acts only when the value lies below the minimum, and then copies the minimum field's text
    // into the value field.
    if (reading && reading->Value < reading->Min) enteredValue.Text = minimumField.Text;
}

void EntryCheckWindow::ValueToMaximum() {
    const std::optional<Reading> reading = ReadFields();
    if (reading && reading->Value > reading->Max) enteredValue.Text = maximumField.Text;
}

void EntryCheckWindow::WriteValue() {
    table::ChangeWatch changes(program_.Data);
    const int col = program_.Table.EntryCheckCol;
    const int row = program_.Table.EntryCheckRow;
    // A cell outside the cases table is not written, but the window still closes.
    if (col < program_.Data.Cases.ColCount() && row < program_.Data.Cases.RowCount()) {
        program_.Data.Cases.SetCell(col, row, enteredValue.Text);
        // The limits are written back as typed, without being read again. Example: minimum "1" and
        // maximum "12.5" give the type "num=1_12.5;".
        if (table::IsNumericType(program_.Data.Dictionary.Cell(table::VarType, col)))
            program_.Data.Dictionary.SetCell(table::VarType, col,
                                             "num=" + minimumField.Text + "_" + maximumField.Text + ";");
    }
    EndModal(ui::ModalResult::Ok);
}

void EntryCheckWindow::ShowHelp() { run::ShowHelpTopic(program_, "11_ellenor.hlp"); }

void ShowEntryCheckWindow(run::Program& program) {
    program.Host().ShowModal(program.Window<EntryCheckWindow>());
}

}  // namespace tesmora::tablewindows
