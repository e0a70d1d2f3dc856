// The main window's two grids as the user works in them: edit and select modes, the events of
// both grids, the in-place controls of the variable grid, the block commands through the
// clipboard, cell undo and redo, going to a case or a variable and the data verification. What a
// command changes of the table it tells the table's listeners once it is done.

#include <algorithm>
#include <charconv>

#include "app/CellEditor.hpp"
#include "app/GridCommands.hpp"
#include "app/MainWindow.hpp"
#include "app/tablewindows/CurrentCaseWindow.hpp"
#include "app/tablewindows/EntryCheckWindow.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/PasteBeyondDialog.hpp"
#include "app/tablewindows/RenameDialog.hpp"
#include "app/tablewindows/VariableDialogs.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "io/FileIo.hpp"
#include "run/ErrorListWindow.hpp"
#include "run/ReportCopies.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GridRows.hpp"
#include "table/GroupKinds.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"

namespace tesmora::app {

namespace {

// Background of the data grid in edit mode; EnterSelectMode switches it to kSelectColor, so the
// colour shows which mode the grid is in.
constexpr ui::Color kEditColor = ui::RgbColor(226, 241, 188);
constexpr ui::Color kSelectColor = ui::RgbColor(250, 224, 199);

// Reads the whole text as an int, or nothing. It fails on empty text, on any character after the
// digits ("12a"), on a leading sign other than '-' or on spaces, and on values beyond int, where
// from_chars reports result_out_of_range. "-3" is accepted here and rejected by the caller's range
// check.
std::optional<int> Integer(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The path of a link cell, when it names a file inside the folder the links are kept under.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& folder, const std::string& cell) {
    // An empty cell would resolve to the folder itself, so it is refused at once.
    if (cell.empty()) return std::nullopt;
    std::error_code error;
    // weakly_canonical resolves "." and ".." and any existing links, so the prefix test below
    // compares real locations rather than spellings.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const std::filesystem::path target = std::filesystem::weakly_canonical(root / cell, error);
    // The target must exist and be a regular file; a folder or a missing file yields nothing.
    if (error || !std::filesystem::is_regular_file(target, error)) return std::nullopt;
    // The root must be an element-wise prefix of the target. With folder /work and cell "../x.txt"
    // the target is /x.txt, the paths first differ at "work", rootEnd is not root.end(), and the
    // link is refused. An absolute cell replaces the root in root / cell and is refused the same
    // way unless it lies under the folder.
    const auto [rootEnd, targetPos] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) return std::nullopt;
    return target;
}

}  // namespace

// Wires both grids, the in-place "..." button and group-kind list, and the shared popup menu to
// their handlers. It must run before the grids receive any events.
void MainWindow::SetUpGrids() {
    dataGrid.OnClick = [this] { RememberDataCell(); };
    dataGrid.OnMouseDown = [this](int col, int row) { MakeDataGridCurrent(col, row); };
    dataGrid.OnMouseUp = [this](int col, int row) { SelectClickedCaseOrVariable(col, row); };
    dataGrid.OnKeyPress = [this](char& key) { MoveToNextCaseOnEnter(key); };
    dataGrid.OnKeyDown = [this](int key) { TidyTypedNumberOnTab(key); };
    dataGrid.OnSelectCell = [this](int col, int row, bool& canSelect) { CheckDataCell(col, row, canSelect); };
    dataGrid.OnDblClick = [this] { OpenDataCell(); };
    dataGrid.OnColumnMoved = [this](int from, int to) { MoveVariableDefinition(from, to); };
    dataGrid.OnRowMoved = [this](int from, int to) { RenumberCasesAfterMove(from, to); };
    dataGrid.OnGetEditText = [this](int col, int row) { RecordDataCellBeforeEdit(col, row); };
    dataGrid.OnSetEditText = [this](int col, int row, const std::string& text) {
        RecordDataCellEdit(col, row, text);
    };
    // Dragging is allowed because MoveVariableDefinition and RenumberCasesAfterMove keep the
    // variable list and the case numbers in step with the moved column or row.
    dataGrid.ColMoving = dataGrid.RowMoving = true;

    variableGrid.OnClick = [this] { ShowSelectedVariable(); };
    variableGrid.OnMouseDown = [this](int col, int row) { ShowVariableCellControls(col, row); };
    variableGrid.OnKeyDown = [this](int key) { HideVariableCellControls(key); };
    variableGrid.OnKeyUp = [this](int key) { ClearGroupKindOnLabelDelete(key); };
    variableGrid.OnSelectCell = [this](int col, int row, bool& canSelect) { EditOnlyNameCells(col, row, canSelect); };
    variableGrid.OnDblClick = [this] { OpenLongNameEditor(); };
    variableGrid.OnGetEditText = [this](int col, int row) { RecordVariableCellBeforeEdit(col, row); };
    variableGrid.OnSetEditText = [this](int col, int row, const std::string& text) {
        VariableCellEdited(col, row, text);
    };

    cellDialogButton.Caption = "...";
    cellDialogButton.Visible = false;
    cellDialogButton.OnClick = [this] { OpenVariableCellDialog(); };
    groupKindBox.OnChange = [this] { ChangeGroupKind(); };
    gridPages.OnMouseDown = [this](ui::MouseButton button, ui::ShiftState shift) {
        ShowRightClickNotice(button, shift);
    };

    selectRowsItem.Caption = "Select whole row(s)";
    selectRowsItem.OnClick = [this] { SelectWholeRows(); };
    selectColumnsItem.Caption = "Select whole column(s)";
    selectColumnsItem.OnClick = [this] { SelectWholeColumns(); };
    selectTableItem.Caption = "Select whole table";
    selectTableItem.OnClick = [this] { SelectWholeTable(); };
    gridPopupSeparator1.Caption = "-";
    popupCutItem.Caption = "Cut";
    popupCutItem.OnClick = [this] { CopyBlock(true); };
    popupCopyItem.Caption = "Copy";
    popupCopyItem.OnClick = [this] { CopyBlock(); };
    popupPasteItem.Caption = "Paste";
    popupPasteItem.OnClick = [this] { PasteBlock(); };
    // One popup serves the two grids and the group-kind list. Its commands act on CurrentGrid,
    // which follows the grid last clicked.
    for (ui::Control* control : std::initializer_list<ui::Control*>{&dataGrid, &variableGrid, &groupKindBox})
        control->ContextMenu = &gridPopupMenu;
}

ui::StringGrid& MainWindow::CurrentGrid() {
    // CurrentTable is set on mouse down: "DataTabl" by MakeDataGridCurrent and "VarTabl" by
    // ShowVariableCellControls. Any other value counts as the data grid.
    return program_.Frame.CurrentTable == "VarTabl" ? variableGrid : dataGrid;
}

// Unlike CurrentGrid, this follows the visible page (index 1 is the variable grid). CutBlock,
// DeleteBlock, undo and redo use it.
ui::StringGrid& MainWindow::ActivePageGrid() { return gridPages.ActivePageIndex == 1 ? variableGrid : dataGrid; }

// Modes of the data grid.

void MainWindow::EnterEditMode() {
    // Edit mode shows the in-place editor all the time and turns off range selection, so a block
    // selection exists only in select mode.
    editModeButton.Down = true;
    selectModeButton.Down = false;
    dataGrid.Editing = true;
    dataGrid.AlwaysShowEditor = true;
    dataGrid.RangeSelect = false;
    dataGrid.ControlColor = kEditColor;
}

void MainWindow::EnterSelectMode() {
    selectModeButton.Down = true;
    editModeButton.Down = false;
    // The buttons change on any page, but the data grid is switched only while its page (index 0)
    // is shown.
    if (gridPages.ActivePageIndex != 0) return;
    dataGrid.Editing = false;
    dataGrid.AlwaysShowEditor = false;
    dataGrid.RangeSelect = true;
    dataGrid.ControlColor = kSelectColor;
    // The range starts as just the current cell, so no block from an earlier selection is left
    // behind.
    dataGrid.Selection = {dataGrid.Col, dataGrid.Row, dataGrid.Col, dataGrid.Row};
}

// The data grid.

void MainWindow::RememberDataCell() {
    program_.Data.Current.Col = dataGrid.Col;
    program_.Data.Current.Row = dataGrid.Row;
}

void MainWindow::MakeDataGridCurrent(int, int) { program_.Frame.CurrentTable = "DataTabl"; }

void MainWindow::SelectClickedCaseOrVariable(int col, int row) {
    // Only in select mode does a click on a header pick a whole case or variable.
    if (dataGrid.Editing) return;
    const int lastCol = dataGrid.ColCount() - 1;
    const int lastRow = dataGrid.RowCount() - 1;
    // A click on a row header selects that case from column 1 to the last. A click on a column
    // header selects that variable from row 1 to the last. The corner cell (0,0) selects nothing.
    if (col == 0 && row >= 1 && row <= lastRow) {
        dataGrid.Selection = {1, row, lastCol, row};
        program_.Data.Current.Row = row;
    } else if (row == 0 && col >= 1 && col <= lastCol) {
        dataGrid.Selection = {col, 1, col, lastRow};
        program_.Data.Current.Col = col;
    }
}

// Enter moves to the next case. In any column but the last it stays in the same column. On the
// last row it does nothing.
void MainWindow::MoveToNextCaseOnEnter(char& key) {
    if (key != '\r') return;
    const int lastCol = dataGrid.ColCount() - 1;
    const int next = dataGrid.Row + 1;
    if (next >= dataGrid.RowCount()) return;
    if (dataGrid.Col != lastCol) {
        dataGrid.SelectCell(dataGrid.Col, next);
        return;
    }
    // From the last column it jumps to the first empty cell of the next case, or to column 1 when
    // that case is full. With columns 1 to 4, leaving (4,2) while row 3 holds data only in columns
    // 1 and 2 selects (3,3).
    int target = 1;
    for (int col = 1; col <= lastCol; ++col) {
        if (dataGrid.CellView(col, next).empty()) {
            target = col;
            break;
        }
    }
    dataGrid.SelectCell(target, next);
}

void MainWindow::TidyTypedNumberOnTab(int key) {
    if (key != ui::KeyTab) return;
    const int col = dataGrid.Col;
    const int row = dataGrid.Row;
    // Only a number is a number text: a code such as "007" in a text variable stays as typed.
    if (!table::IsNumericType(variableGrid.CellView(table::VarType, col))) return;
    const std::string text = TypedNumberText(dataGrid.CellView(col, row), program_.Frame.DecimalSep);
    // Nothing is written or announced when tidying leaves the text as it was.
    if (text == dataGrid.CellView(col, row)) return;
    dataGrid.SetCell(col, row, text);
    program_.Data.Announce({.Cells = ui::GridRect{col, row, col, row}});
}

// The arguments are ignored. It works on the grid's current cell and never refuses the selection.
void MainWindow::CheckDataCell(int, int, bool&) {
    run::FrameState& frame = program_.Frame;
    const int col = dataGrid.Col;
    const int row = dataGrid.Row;
    const std::string type = variableGrid.Cell(table::VarType, col);
    // Checks only while cell control is on, for a numeric variable, and for a non-empty cell.
    if (!frame.CellControlOn || !table::IsNumericType(type) || dataGrid.CellView(col, row).empty()) return;
    // The number tidied and what the entry check writes are told as one change.
    table::ChangeWatch changes(program_.Data);
    const std::string text = TypedNumberText(dataGrid.CellView(col, row), frame.DecimalSep);
    if (text != dataGrid.CellView(col, row)) dataGrid.SetCell(col, row, text);
    const std::optional<double> value = table::ReadCellNumber(text, frame.DecimalSep);
    // A tidied text that still is not a number gets an error message. The tidied text has already
    // been written and is still reported by the watch.
    if (!value) {
        program_.Message("Error: nonnumeric value.", "Hiba: nem numerikus adat!", ui::MessageKind::Error);
        return;
    }
    // The entry check window reads the cell it reports on from these fields.
    program_.Table.EntryCheckCol = col;
    program_.Table.EntryCheckRow = row;
    // Bounds that are missing or unreadable become 0, which makes min equal max and skips the
    // range test below.
    frame.CurrentTypeMin = table::ReadCellNumber(table::TypeMinPart(type), frame.DecimalSep).value_or(0.0);
    frame.CurrentTypeMax = table::ReadCellNumber(table::TypeMaxPart(type), frame.DecimalSep).value_or(0.0);
    // The range is tested only when min < max. With bounds 1 and 5, a value of 7 opens the entry
    // check window, while 3 does not.
    if (frame.CurrentTypeMin < frame.CurrentTypeMax && (*value < frame.CurrentTypeMin || *value > frame.CurrentTypeMax)) {
        tablewindows::ShowEntryCheckWindow(program_);
    }
}

void MainWindow::OpenDataCell() {
    // Cell() is taken as a copy because the editor gets a changed text: cells keep line breaks as
    // "|", and the editor shows them as real line breaks.
    const std::string cell = dataGrid.Cell(dataGrid.Col, dataGrid.Row);
    // Any variable whose type begins with "link" holds a file reference instead of a value.
    if (variableGrid.CellView(table::VarType, dataGrid.Col).starts_with("link")) {
        OpenLinkCell(cell);
        return;
    }
    ShowCellEditor(program_, table::ReplaceAll(cell, "|", "\r\n"));
}

// A link opens only a file inside the work folder, and only when the user agrees; the program
// it opens with runs on its own.
void MainWindow::OpenLinkCell(const std::string& cell) {
    const std::optional<std::filesystem::path> target = LinkTarget(program_.Frame.BaseDir, cell);
    // Anything outside the work folder, missing, or not a regular file ends with the same message.
    if (!target) {
        program_.Message("The content of the current cell is not a valid file.",
                         "Az aktuális cella tartalma nemlétező fájl.");
        return;
    }
    const std::string path = target->string();
    if (program_.Host().AskYesNo(program_.Text("Do you want to open the file " + path + "?",
                                               "Meg akarja nyitni a(z) " + path + " fájlt?"),
                                 ui::YesRisk::Safe) != ui::Answer::Yes) {
        return;
    }
    OpenWithDefaultProgram(*target);
}

// The grid has moved the column already: the variables are in a new order.
void MainWindow::MoveVariableDefinition(int from, int to) {
    // The data grid's column i and the variable grid's row i are the same variable, so the
    // definition row is moved to match the moved column.
    variableGrid.MoveRow(from, to);
    table::RenumberRows(program_.Data.Cases, program_.Data.Dictionary);
    // Every case is reported as changed, since each case's cells now sit in other columns.
    program_.Data.Announce({.VariablesRedefined = true, .Cells = table::WholeCases(program_.Data.Cases)});
}

// The grid has moved the case already.
void MainWindow::RenumberCasesAfterMove(int, int) {
    table::RenumberRows(program_.Data.Cases, program_.Data.Dictionary);
    program_.Data.Announce({.Cells = table::WholeCases(program_.Data.Cases)});
}

void MainWindow::RecordDataCellBeforeEdit(int col, int row) {
    // Stores the text before the edit together with the grid's shape revision. Undo and redo are
    // later given the revision of that moment.
    dataGridUndo.Record(col, row, dataGrid.CellView(col, row), dataGrid.ShapeRevision());
}

// The grid has written the typed text already.
void MainWindow::RecordDataCellEdit(int col, int row, const std::string& text) {
    // The new text is recorded as well, so an undo can go back to the previous text and a redo can
    // restore this one.
    dataGridUndo.Record(col, row, text, dataGrid.ShapeRevision());
    program_.Data.Announce({.Cells = ui::GridRect{col, row, col, row}});
}

// The variable grid.

void MainWindow::ShowSelectedVariable() {
    // A variable-grid row is a data-grid column, so the row selected becomes the current data
    // column.
    program_.Data.Current.Col = variableGrid.Row;
    tablewindows::ShowVariableInfo(program_, variableGrid.Row);
}

// Prepares the group-kind dialog for variable row: its name, its labels cell, the variable
// information and the radio button matching the stored kind. The dialog is shown modally only when
// open is true.
void MainWindow::OpenGroupKindChoice(int row, bool open) {
    if (row < 1 || row >= variableGrid.RowCount()) return;
    tablewindows::GroupKindDialog& kinds = program_.Window<tablewindows::GroupKindDialog>();
    kinds.variableName.Caption = variableGrid.Cell(table::VarShortName, row);
    variableGrid.SelectCell(table::VarLabels, row);
    tablewindows::ShowVariableInfo(program_, row);
    // Words of both interface languages are recognised, because the None check below accepts
    // either form.
    const std::string_view word = variableGrid.CellView(table::VarGroupKind, row);
    switch (table::GroupTypeOf(word)) {
        case table::GroupKind::Codes:
            kinds.withCodes.SetChecked(true);
            break;
        case table::GroupKind::Intervals:
            kinds.withIntervals.SetChecked(true);
            break;
        case table::GroupKind::None:
            // Only the word "none" itself; any other text opens nothing.
            if (word != table::GroupKindWord(table::GroupKind::None, true) &&
                word != table::GroupKindWord(table::GroupKind::None, false)) {
                // The dialog is neither ticked nor shown in this case.
                return;
            }
            kinds.withoutGroups.SetChecked(true);
            break;
    }
    if (open) program_.Host().ShowModal(kinds);
}

void MainWindow::ShowVariableCellControls(int col, int row) {
    // Both in-place controls are hidden first, so at most the one belonging to the clicked column
    // reappears.
    cellDialogButton.Visible = false;
    groupKindBox.Visible = false;
    program_.Frame.CurrentTable = "VarTabl";
    // A click on the header row or outside the rows changes only the current table.
    if (col < 0 || row < 1 || row >= variableGrid.RowCount()) return;
    // A click in the number column selects the whole variable row and opens no control.
    if (col == table::VarNumber) {
        variableGrid.Selection = {1, row, variableGrid.ColCount() - 1, row};
        program_.Data.Current.Col = row;
        return;
    }
    variableGrid.SelectCell(col, row);
    switch (col) {
        // The names are typed in place; their "..." opens the renaming of the selected variables.
        case table::VarShortName:
        case table::VarLongName:
        case table::VarType:
        case table::VarLabels:
        case table::VarMissing:
        case table::VarRole:
            // The button opens the dialog OpenVariableCellDialog picks for the column; for the
            // names this is renaming.
            cellDialogButton.Visible = true;
            break;
        case table::VarGroupKind: {
            const bool english = program_.Frame.UiEnglish;
            // The items are rebuilt on each click, so they follow the language chosen at that
            // moment.
            groupKindBox.Items = table::GroupKindListItems(english);
            // The list shows the variable's kind.
            groupKindBox.SetItemIndex(table::GroupKindListIndex(table::GroupTypeOf(variableGrid.CellView(col, row))));
            groupKindBox.Visible = true;
            break;
        }
        default:
            break;
    }
}

void MainWindow::HideVariableCellControls(int) {
    cellDialogButton.Visible = false;
    groupKindBox.Visible = false;
}

void MainWindow::ClearGroupKindOnLabelDelete(int key) {
    // Runs on key up in the labels column: once the labels are deleted, the variable has no
    // groups, so its kind becomes the "none" word of the current language.
    if (key != ui::KeyDelete || variableGrid.Col != table::VarLabels) return;
    table::ChangeWatch changes(program_.Data);
    variableGrid.SetCell(table::VarGroupKind, variableGrid.Row,
                        table::GroupKindWord(table::GroupKind::None, program_.Frame.UiEnglish));
}

// Only the short and the long name are typed into the grid; everything else has its dialog.
void MainWindow::EditOnlyNameCells(int col, int, bool&) {
    // Only the editor is switched on or off; canSelect is left alone, so every cell can still be
    // selected.
    variableGrid.Editing = col == table::VarShortName || col == table::VarLongName;
}

void MainWindow::OpenLongNameEditor() {
    if (variableGrid.Col != table::VarLongName) return;
    // As for data cells, "|" in the stored text is shown as a line break in the editor.
    ShowCellEditor(program_, table::ReplaceAll(variableGrid.Cell(variableGrid.Col, variableGrid.Row), "|", "\r\n"));
}

void MainWindow::RecordVariableCellBeforeEdit(int col, int row) {
    variableGridUndo.Record(col, row, variableGrid.CellView(col, row), variableGrid.ShapeRevision());
}

// The grid has written the typed name already.
void MainWindow::VariableCellEdited(int col, int row, const std::string& text) {
    variableGridUndo.Record(col, row, text, variableGrid.ShapeRevision());
    // A change in any column but the short name counts as a redefinition only.
    if (col != table::VarShortName) {
        program_.Data.Announce({.VariablesRedefined = true});
        return;
    }
    // The short name of variable row is also the header text of data column row, so it is copied
    // there.
    dataGrid.SetCell(row, 0, text);
    program_.Data.Announce({.VariablesRenamed = true});
}

void MainWindow::OpenVariableCellDialog() {
    run::FrameState& frame = program_.Frame;
    const int row = variableGrid.Row;
    // The selection is ordered first, so a block dragged from the bottom up still gives a positive
    // count.
    const ui::GridRect selection = ui::OrderedRect(variableGrid.Selection);
    frame.VarDialogMode = "S2";
    // The dialogs learn how many variables they act on; a selection of rows 3 to 5 gives 3.
    frame.SelectedVarCount = selection.Bottom - selection.Top + 1;
    switch (variableGrid.Col) {
        // Type and missing values share one dialog.
        case table::VarType:
        case table::VarMissing:
            tablewindows::ShowTypeDialog(program_, row);
            break;
        case table::VarLabels:
            tablewindows::ShowLabelDialog(program_, row);
            break;
        case table::VarShortName:
        case table::VarLongName:
            tablewindows::ShowRenameDialog(program_);
            break;
        default:
            break;
    }
}

void MainWindow::ChangeGroupKind() {
    table::ChangeWatch changes(program_.Data);
    const bool english = program_.Frame.UiEnglish;
    const int row = variableGrid.Row;
    const std::string codes = table::GroupKindWord(table::GroupKind::Codes, english);
    const std::string intervals = table::GroupKindWord(table::GroupKind::Intervals, english);
    const std::string none = table::GroupKindWord(table::GroupKind::None, english);
    const int item = groupKindBox.ItemIndex;
    // Items 0, 1 and 2 are the three kinds in list order. With no item chosen (for example, text
    // typed into the box), the typed text is used, and the check further down rejects it unless it
    // matches one of the words.
    const std::string kind = item == 0 ? codes : item == 1 ? intervals : item == 2 ? none : groupKindBox.Text;

    const ui::CellText labels = variableGrid.CellView(table::VarLabels, row);
    // Coded groups need labels without an underscore, and interval groups need labels with one.
    // Empty labels contradict neither kind.
    const bool conflict = (kind == codes && table::HasUnderscore(labels)) ||
                          (kind == intervals && !labels.empty() && !table::HasUnderscore(labels));
    const ui::GridRect selection = ui::OrderedRect(variableGrid.Selection);
    // The conflict is judged on the current row's labels, but agreeing clears the labels of every
    // selected row.
    if (conflict) {
        if (program_.Host().AskYesNo(program_.Text(
                "Value labels below are not OK for a coded variable:\r\nDo you want to delete this list?",
                "Az alábbi értékcímkék nem megfelelőek egy kódolt változó esetén:\r\nAkarja törölni a listát?"),
                ui::YesRisk::LosesWork) !=
            ui::Answer::Yes) {
            program_.Message("The changes are cancelled.", "A változtatást félbeszakítottuk.");
            // On refusal, the list is set to the other kind: codes goes back to intervals (item
            // 1), and anything else goes to codes (item 0). That word is written back into the
            // cell.
            groupKindBox.SetItemIndex(kind == codes ? 1 : 0);
            variableGrid.SetCell(variableGrid.Col, row, groupKindBox.Text);
            return;
        }
        for (int r = selection.Top; r <= selection.Bottom; ++r) variableGrid.SetCell(table::VarLabels, r, "");
    }
    if (kind != codes && kind != intervals && kind != none) {
        program_.Message("Use the drop-down list to write in.", "Használja a leomló listát a beírásra!");
        return;
    }
    // The chosen word goes into the current column of every selected row.
    for (int r = selection.Top; r <= selection.Bottom; ++r) variableGrid.SetCell(variableGrid.Col, r, kind);
    ShowSelectedVariable();
}

void MainWindow::ShowRightClickNotice(ui::MouseButton button, ui::ShiftState) {
    // Only the right button shows the fixed message; other buttons and the shift state are
    // ignored.
    if (button == ui::MouseButton::Right) program_.Host().ShowMessage("jobb");
}

// Block commands.

void MainWindow::EmptyCells(ui::StringGrid& grid, const ui::GridRect& block) {
    for (int col = block.Left; col <= block.Right; ++col) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            // Cells already empty are not written.
            if (!grid.CellView(col, row).empty()) grid.SetCell(col, row, "");
        }
    }
}

void MainWindow::SetGroupKindsFromLabels(int firstRow, int lastRow) {
    // The range is clamped to rows 1 through the last. The header row is never rewritten: with 10
    // rows, the range 0 to 100 becomes 1 to 9.
    lastRow = std::min(lastRow, variableGrid.RowCount() - 1);
    for (int row = std::max(firstRow, 1); row <= lastRow; ++row) {
        variableGrid.SetCell(table::VarGroupKind, row,
                             GroupKindWordForLabels(variableGrid.CellView(table::VarLabels, row),
                                                    program_.Frame.UiEnglish));
    }
}

void MainWindow::CopyBlock(bool cut) {
    table::ChangeWatch changes(program_.Data);
    // Uses the grid last clicked, unlike CutBlock, which uses the visible page's grid.
    ui::StringGrid& grid = CurrentGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    program_.Host().SetClipboardText(BlockText(grid, block));
    // The text is taken before the cells are emptied, so a cut puts the old contents on the
    // clipboard.
    if (cut) EmptyCells(grid, block);
}

void MainWindow::CutBlock() {
    table::ChangeWatch changes(program_.Data);
    ui::StringGrid& grid = ActivePageGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    program_.Host().SetClipboardText(BlockText(grid, block));
    EmptyCells(grid, block);
}

void MainWindow::DeleteBlock() {
    table::ChangeWatch changes(program_.Data);
    ui::StringGrid& grid = ActivePageGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    EmptyCells(grid, block);
    // Deleting in the data grid stops here. In the variable grid, the kinds are recomputed from
    // the emptied labels, and variables left without any definition are offered for removal.
    if (&grid != &variableGrid) return;
    SetGroupKindsFromLabels(block.Top, block.Bottom);
    DeleteEmptyVariables();
}

void MainWindow::DeleteEmptyVariables() {
    std::vector<int> empty;
    // Row 0 is the header and column 0 is the number, so neither is tested.
    for (int row = 1; row < variableGrid.RowCount(); ++row) {
        bool blank = true;
        // The group kind was just set from the (empty) labels, so it does not count.
        for (int col = 1; col < variableGrid.ColCount() && blank; ++col) {
            blank = col == table::VarGroupKind || variableGrid.CellView(col, row).empty();
        }
        if (blank) empty.push_back(row);
    }
    if (empty.empty()) return;
    // When every variable is blank, nothing is deleted and the user is told.
    if (static_cast<int>(empty.size()) == variableGrid.RowCount() - 1) {
        program_.Message("You cannot delete all variables.", "Az összes változót nem lehet kitörölni.");
        return;
    }
    const std::string n = std::to_string(empty.size());
    if (program_.Host().AskYesNo(program_.Text("Do you want to delete " + n + " variable(s) from the data table?",
                                               "Valóban törölni akar " + n + " változót az adattábláról?"),
                                 ui::YesRisk::LosesWork) !=
        ui::Answer::Yes) {
        return;
    }
    // Rows are removed from the highest index down, so indices still waiting keep their meaning.
    // For blank rows 2 and 5, row 5 goes first. Each removed definition takes its data column of
    // the same index with it.
    for (auto row = empty.rbegin(); row != empty.rend(); ++row) {
        variableGrid.DeleteRows(*row, 1);
        dataGrid.DeleteCols(*row, 1);
    }
    table::RenumberRows(program_.Data.Cases, program_.Data.Dictionary);
}

void MainWindow::PasteBlock() {
    table::ChangeWatch changes(program_.Data);
    // Pressing "Select" again would shrink the selection the paste goes into.
    if (!selectModeButton.Down) EnterSelectMode();
    ui::StringGrid& grid = CurrentGrid();
    const bool onData = &grid == &dataGrid;
    const ui::GridRect old = ui::OrderedRect(grid.Selection);
    // The cursor moves to the top-left cell of the old selection, where the paste begins.
    grid.Col = old.Left;
    grid.Row = old.Top;

    const PastedBlock block = ParseBlockText(program_.Host().ClipboardText());
    const int height = static_cast<int>(block.Rows.size());
    // The block fits when its last column and row are inside the grid. At (3,2), a block 4 wide
    // and 2 high needs column 6, so in a grid with columns 0 to 4 it does not fit.
    const bool fits = old.Left + block.Width - 1 <= grid.ColCount() - 1 && old.Top + height - 1 <= grid.RowCount() - 1;
    // Only the data grid asks how to paste past its edge; a refusal stops before anything is
    // emptied. In the variable grid, the overflowing cells are just left out.
    if (!fits && onData && !tablewindows::PasteBeyondTable(program_, old.Left, old.Top, block.Width, height)) return;

    // The old selection is emptied before writing, so cells it covers beyond the block end up
    // empty.
    EmptyCells(grid, old);
    std::vector<std::string> undoLines;
    for (int j = 0; j < height; ++j) {
        std::string line;
        const std::vector<std::string>& cells = block.Rows[static_cast<std::size_t>(j)];
        for (int i = 0; i < block.Width; ++i) {
            const int col = old.Left + i;
            const int row = old.Top + j;
            // Cells that still fall outside the grid are skipped and stay out of the undo line.
            if (col >= grid.ColCount() || row >= grid.RowCount()) continue;
            grid.SetCell(col, row, cells[static_cast<std::size_t>(i)]);
            // Each pasted cell is followed by "|", giving one line per pasted row in the undo
            // file.
            line += cells[static_cast<std::size_t>(i)] + "|";
        }
        undoLines.push_back(std::move(line));
    }
    // In the variable grid, a paste whose old selection spans column 4 has the group kinds of the
    // pasted rows recomputed from their labels.
    if (!onData && old.Left < 5 && old.Right > 3) SetGroupKindsFromLabels(old.Top, old.Top + height - 1);

    // Each copy of the program running at once keeps its own, as its reports.
    const std::string undoName = "undo" + run::CopySuffix(program_.Frame.ProgramCopy) + ".txt";
    // When the file cannot be written, the grid keeps the pasted cells, but the selection and the
    // data headers are not updated.
    const io::WriteResult written = io::WriteTextFile(program_.Frame.BaseDir / "undo" / undoName, undoLines);
    if (!written) {
        program_.Message(written.Error(true), written.Error(false), ui::MessageKind::Error);
        return;
    }
    // The new selection covers exactly the block that was pasted.
    if (height > 0) grid.Selection = {old.Left, old.Top, old.Left + block.Width - 1, old.Top + height - 1};
    // Short names pasted into the variable grid bypass VariableCellEdited, so every data column
    // header is compared against its variable's short name again.
    for (int v = 1; v < variableGrid.RowCount(); ++v) {
        if (dataGrid.CellView(v, 0) != variableGrid.CellView(table::VarShortName, v)) {
            dataGrid.SetCell(v, 0, variableGrid.CellView(table::VarShortName, v));
        }
    }
}

// Selection commands.

void MainWindow::SelectWholeRows() {
    ui::StringGrid& grid = CurrentGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    // Whole rows start at column 1, so the header column is left out; SelectWholeColumns likewise
    // leaves out row 0.
    grid.Selection = {1, block.Top, grid.ColCount() - 1, block.Bottom};
}

void MainWindow::SelectWholeColumns() {
    ui::StringGrid& grid = CurrentGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    grid.Selection = {block.Left, 1, block.Right, grid.RowCount() - 1};
}

void MainWindow::SelectWholeTable() {
    ui::StringGrid& grid = CurrentGrid();
    grid.Selection = {1, 1, grid.ColCount() - 1, grid.RowCount() - 1};
}

// Cell undo.

void MainWindow::ApplyUndoEntry(ui::StringGrid& grid, const std::optional<CellUndoList::Entry>& entry) {
    // An empty entry does nothing. So does one whose cell lies outside the grid as it is now, such
    // as after columns or rows were deleted.
    if (!entry || entry->Col >= grid.ColCount() || entry->Row >= grid.RowCount()) return;
    // The cursor and selection move to the restored cell before writing, so the user sees what
    // changed.
    grid.Col = entry->Col;
    grid.Row = entry->Row;
    grid.Selection = {entry->Col, entry->Row, entry->Col, entry->Row};
    grid.SetCell(entry->Col, entry->Row, entry->Text);
}

void MainWindow::UndoCellEdit() {
    table::ChangeWatch changes(program_.Data);
    // The grid is picked by the visible page, and each grid has its own list.
    if (gridPages.ActivePageIndex == 0)
        ApplyUndoEntry(dataGrid, dataGridUndo.Undo(dataGrid.ShapeRevision()));
    else
        ApplyUndoEntry(variableGrid, variableGridUndo.Undo(variableGrid.ShapeRevision()));
}

void MainWindow::RedoCellEdit() {
    table::ChangeWatch changes(program_.Data);
    if (gridPages.ActivePageIndex == 0)
        ApplyUndoEntry(dataGrid, dataGridUndo.Redo(dataGrid.ShapeRevision()));
    else
        ApplyUndoEntry(variableGrid, variableGridUndo.Redo(variableGrid.ShapeRevision()));
}

// Go to, verification.

void MainWindow::EnterLabelCode(const std::string& entry) {
    // The key part of the entry goes into the current cell of the current case window's grid while
    // that window is open, or of the data grid otherwise.
    ui::StringGrid& grid =
        program_.Frame.CurrentCaseOpen ? program_.Window<tablewindows::CurrentCaseWindow>().caseGrid : dataGrid;
    grid.EditCell(grid.Col, grid.Row, table::GetKeyPart(entry));
}

void MainWindow::GoToCase() {
    // Cancelling the input box counts as "1", so it goes to the first case.
    const std::string answer = program_.Host()
                                   .InputBox(program_.Text("Go to case ...", "Esethez ugrás"),
                                             program_.Text("Enter case index", "Adja meg az eset sorszámát"), "1")
                                   .value_or("1");
    const std::optional<int> number = Integer(answer);
    if (!number) {
        program_.Message("You can only enter a positive integer.", "Csak pozitív egész számot írhat be.");
        return;
    }
    const int cases = dataGrid.RowCount() - 1;
    // Numbers that Integer accepts but that lie outside the cases (0, negatives, or more than
    // RowCount - 1) get the range message.
    if (*number < 1 || *number > cases) {
        const std::string n = std::to_string(cases);
        program_.Message("The case numbers of your data table go from 1 to " + n,
                         "Az esetek sorszámai az adattáblában 1-től " + n + "-ig mennek.");
        return;
    }
    dataGrid.SelectCell(dataGrid.Col, *number);
}

void MainWindow::GoToVariable() {
    run::FrameState& frame = program_.Frame;
    program_.Message(
        "In the searching process you can also use the * character.\r\n"
        "Examples:\r\n"
        "*pop* -> search for a variable short name that contains \"pop\" anywhere\r\n"
        "pop*  -> search for a variable short name that contains \"pop\" in the beginning\r\n"
        "*pop  -> search for a variable short name that contains \"pop\" in the end\r\n"
        "pop  -> search for a variable having the short name \"pop\"\r\n"
        "Uppercase and lowercase letters are not discriminated.",
        "A kereséshez használhatja a * karaktert is.\r\n"
        "Példák:\r\n"
        "*kuka* -> olyan változónevet keres, amelyben bárhol szerepel a \"kuka\"\r\n"
        "kuka*  -> olyan változónevet keres, amely \"kuka\"-val kezdődik\r\n"
        "*kuka  -> olyan változónevet keres, amely \"kuka\"-ra végződik\r\n"
        "kuka  -> a \"kuka\" nevű változót keresi\r\n"
        "A keresésben - akárcsak a változónevekben - a kis- és nagybetűk nem különböznek");
    // The last search text is offered again. Cancel returns before it is replaced.
    const std::optional<std::string> typed =
        program_.Host().InputBox(program_.Text("Go to variable...", "Ugrás egy változóhoz..."),
                                 program_.Text("Enter the name (or a part of the name) of the variable",
                                               "Adja meg a változó nevét vagy annak egy részét"),
                                 frame.VariableSearchText);
    if (!typed) return;
    frame.VariableSearchText = *typed;
    // This mode tells the error list window that it shows search results.
    frame.ErrorListMode = "VarFind";
    run::ShowErrorList(program_, FindVariables(dataGrid, *typed), false);
}

void MainWindow::VerifyDataTable() {
    // Any change the verification makes in the grids is reported once, when the watch ends.
    table::ChangeWatch changes(program_.Data);
    const std::vector<std::string> entries =
        VerifyData(dataGrid, variableGrid, program_.Frame.DecimalSep, program_.Frame.UiEnglish);
    // The data page is brought forward and the cases button enabled before the list of findings is
    // shown.
    gridPages.ActivePageIndex = 0;
    casesButton.Enabled = true;
    run::ShowErrorList(program_, entries, true);
}

}  // namespace tesmora::app
