/*
 * Shows one case of the data table turned on its side: one grid row per variable, holding its
 * number, its column heading and its value. Only the value column is edited. FormActivate fills
 * the grid from the case at Data.Current.Row. ShowCurrentVariable keeps the main data grid's
 * current cell in step with the chosen row and shows that variable's labels, help and status line.
 * Edits stay in the grid until WriteCaseBack copies the changed cells into the table, either on
 * Enter past the last variable or on Apply. Frame.CurrentCaseOpen is true from activation until
 * close.
 */
#include "app/tablewindows/CurrentCaseWindow.hpp"

#include "app/MainWindow.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "run/HelpTopic.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GridRows.hpp"
#include "table/GroupKinds.hpp"
#include "table/Strings.hpp"

namespace tesmora::tablewindows {

namespace {

constexpr int ValueColumn = 2;
// The label menu opens this far right of the mouse, clear of the cell it fills.
constexpr int kLabelMenuOffset = 60;

}  // namespace

CurrentCaseWindow::CurrentCaseWindow(run::Program& program) : ui::Form("TAktEsetForm"), program_(program) {
    Tag = 3218;
    Caption = "Current case";
    caseGrid.SetSize(3, 2);
    caseGrid.FixedCols = 2;
    caseGrid.ColWidths = {45, 140, 140};
    caseGrid.Editing = true;
    caseGrid.AlwaysShowEditor = true;
    caseGrid.RangeSelect = false;
    caseGrid.OnClick = [this] { ShowCurrentVariable(); };
    caseGrid.OnSetEditText = [this](int, int, const std::string& text) { ShowCellText(text); };
    caseGrid.OnKeyPress = [this](char& key) { AdvanceOnEnter(key); };
    caseGrid.OnKeyDown = [this](int key) { OpenCellActionOnInsert(key); };
    caseGrid.OnMouseDown = [this](int col, int row) { OfferLabelMenu(col, row); };
    labelMenu.OnListedItemClick = [this](int index) {
        program_.Window<app::MainWindow>().EnterLabelCode(labelMenu.ListedItems[static_cast<std::size_t>(index)]);
    };
    labelsInMenuButton.Caption = "Labels in local menu";
    labelsInMenuButton.GroupIndex = 1;
    labelsInMenuButton.Down = true;
    variableHelp.Hint = "Help of the variable";
    cellText.WordWrap = true;
    applyButton.Caption = "Apply";
    applyButton.OnClick = [this] { ApplyCase(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    // Building the window does not count as opening it; only FormActivate sets this flag.
    program_.Frame.CurrentCaseOpen = false;

    caseGridCaption.Caption = "Values of the case";
    valueLabelsCaption.Caption = "Value labels";
    variableHelpCaption.Caption = "Help of the variable";
    cellTextCaption.Caption = "Content of the cell";
    Layout = ui::Column{
        ui::Row{ui::Labelled{caseGridCaption, caseGrid},
                ui::Column{ui::Labelled{valueLabelsCaption, valueLabels}, labelsInMenuButton}},
        ui::Row{ui::Labelled{variableHelpCaption, ui::Lines{3, variableHelp}},
                ui::Labelled{cellTextCaption, ui::Lines{3, cellText}}},
        ui::Buttons{applyButton, cancelButton, helpButton},
        statusBar};
}

void CurrentCaseWindow::FormActivate() {
    const ui::CellTable& data = program_.Data.Cases;
    const int row = program_.Data.Current.Row;
    // Keeping at least 2 rows means row 1 can be selected even for a table with no variables. Row
    // 0 holds the headings, and grid row i shows data column i; a table of 5 columns gives 5 grid
    // rows.
    caseGrid.SetSize(3, std::max(data.ColCount(), 2));
    caseGrid.SetCell(1, 0, program_.Text("Variables...", "Változók..."));
    caseGrid.SetCell(ValueColumn, 0, program_.Text("...and values", "...és értékeik"));
    for (int i = 1; i < data.ColCount(); ++i) {
        caseGrid.SetCell(0, i, program_.Data.Dictionary.CellView(table::VarNumber, i));
        caseGrid.SetCell(1, i, data.CellView(i, 0));
        // A current row outside 1..RowCount-1 shows empty values instead of reading past the
        // table.
        caseGrid.SetCell(ValueColumn, i, row >= 1 && row < data.RowCount() ? data.CellView(i, row) : ui::CellText());
    }
    program_.Frame.CurrentCaseOpen = true;
    caseGrid.Col = ValueColumn;
    caseGrid.Row = 1;
    // The cursor is put on the first variable's value before ShowCurrentVariable, which reads
    // caseGrid.Row.
    caseGrid.Selection = {ValueColumn, 1, ValueColumn, 1};
    ShowCurrentVariable();
}

void CurrentCaseWindow::FormClose() { program_.Frame.CurrentCaseOpen = false; }

void CurrentCaseWindow::ShowCurrentVariable() {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    const int variable = caseGrid.Row;
    // The grid row is also the variable's data column, so the heading row and rows past the
    // table's columns are ignored.
    if (variable < 1 || variable >= program_.Data.Cases.ColCount()) return;
    // The data grid's current cell follows: this case, this variable.
    main.dataGrid.Col = variable;
    // The data grid's row moves only when the current case is a real row.
    if (program_.Data.Current.Row >= 1 && program_.Data.Current.Row < program_.Data.Cases.RowCount())
        main.dataGrid.Row = program_.Data.Current.Row;
    main.RememberDataCell();
    valueLabels.Clear();
    ShowVariableInfo(program_, variable);
    const ui::CellTable& vars = program_.Data.Dictionary;
    // Labels are listed only for a variable whose group kind is not None.
    if (table::GroupTypeOf(vars.Cell(table::VarGroupKind, variable)) != table::GroupKind::None)
        LabelsToListBox(vars.CellView(table::VarLabels, variable), valueLabels);
    variableHelp.SetText(table::LineToHelp(vars.CellView(table::VarHelp, variable)));
    // A link-type variable gets a hint about the Insert key in the status line; any other variable
    // gets its long name.
    statusBar.SimpleText = vars.Cell(table::VarType, variable).starts_with("link")
                               ? program_.Text("You can insert a path with \"insert\" key.",
                                               "Az \"insert\" billentyűvel beilleszthet egy elérési útvonalat.")
                               : vars.Cell(table::VarLongName, variable);
    ShowCellText(caseGrid.Cell(ValueColumn, variable));
}

void CurrentCaseWindow::OfferLabelMenu(int col, int row) {
    // A press outside the value column, on the heading row, past the variables, or with the menu
    // button up, does nothing. After ShowVariableInfo for this row, the menu opens only when the
    // main window's group-kind text reads as Codes.
    if (col < ValueColumn || row < 1 || row >= program_.Data.Cases.ColCount() || !labelsInMenuButton.Down)
        return;
    ShowVariableInfo(program_, row);
    if (table::GroupTypeOf(program_.Window<app::MainWindow>().currentGroupKind.Text) != table::GroupKind::Codes) return;
    // The menu is not shown here; the form is asked to pop it up, 60 pixels right of the mouse.
    PopupRequest = &labelMenu;
    PopupOffset = kLabelMenuOffset;
}

// Bars in the cell become line breaks, so "a|b" shows as two lines.
void CurrentCaseWindow::ShowCellText(const std::string& text) { cellText.SetText(table::ReplaceAll(text, "|", "\n")); }

void CurrentCaseWindow::WriteCaseBack() {
    ui::CellTable& data = program_.Data.Cases;
    const int row = program_.Data.Current.Row;
    // With no current case nothing is written.
    if (row < 1 || row >= data.RowCount()) return;
    // The loop is bounded by both the table's columns and the grid's rows, since either may be
    // fewer.
    for (int i = 1; i < data.ColCount() && i < caseGrid.RowCount(); ++i) {
        // An unchanged cell is no change of the table.
        if (data.CellView(i, row) != caseGrid.CellView(ValueColumn, i))
            data.SetCell(i, row, caseGrid.CellView(ValueColumn, i));
    }
}

void CurrentCaseWindow::AdvanceOnEnter(char& key) {
    if (key != '\r') return;
    // The watch is held for the whole handler, so it covers both moving down and appending a case.
    table::ChangeWatch changes(program_.Data);
    if (caseGrid.Row < caseGrid.RowCount() - 1) {
        caseGrid.SelectCell(ValueColumn, caseGrid.Row + 1);
        ShowCurrentVariable();
        return;
    }
    app::MainWindow& main = program_.Window<app::MainWindow>();
    ui::CellTable& data = program_.Data.Cases;
    WriteCaseBack();
    int& current = program_.Data.Current.Row;
    // Past the last row a new case is added, unless the table already holds MaxCases cases
    // (RowCount-1, since row 0 is the headings). In that case Current.Row steps back and a message
    // is shown. For example, with 4 rows and MaxCases 3, current goes from 3 to 4, 4 ≥ 4 and 3 ≥
    // 3, so it returns to 3.
    ++current;
    if (current >= data.RowCount()) {
        if (data.RowCount() - 1 >= table::MaxCases) {
            --current;
            program_.Message("This version can handle at most " + std::to_string(table::MaxCases) + " cases.",
                             "Ez a verzió legfeljebb " + std::to_string(table::MaxCases) + " esetet képes kezelni.");
            return;
        }
        // The table grows by one row and the rows are renumbered.
        data.SetRowCount(current + 1);
        table::RenumberRows(data, program_.Data.Dictionary);
    }
    main.dataGrid.Row = current;
    // Refills the grid from the new current case and puts the cursor back on variable 1.
    FormActivate();
}

void CurrentCaseWindow::OpenCellActionOnInsert(int key) {
    if (key == KeyInsert) program_.Window<app::MainWindow>().OpenDataCell();
}

void CurrentCaseWindow::ApplyCase() {
    table::ChangeWatch changes(program_.Data);
    // The case is written before closing; FormClose is called directly, so the open flag clears
    // before the modal result is set.
    WriteCaseBack();
    FormClose();
    EndModal(ui::ModalResult::Ok);
}

void CurrentCaseWindow::ShowHelp() { run::ShowHelpTopic(program_, "1_akteset.hlp"); }

}  // namespace tesmora::tablewindows
