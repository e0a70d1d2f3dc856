// The main window's two grids as the user works in them: edit and select modes, the events of
// both grids, the in-place controls of the variable grid, the block commands through the
// clipboard, cell undo and redo, going to a case or a variable and the data verification.

#include <algorithm>
#include <charconv>

#include "frame/GridCommands.hpp"
#include "frame/MainWindow.hpp"
#include "frame/CellEditor.hpp"
#include "frame/TextHelpers.hpp"
#include "io/FileIo.hpp"
#include "table/DataTable.hpp"
#include "table/EntryCheckWindow.hpp"
#include "table/ErrorListWindow.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/PasteBeyondDialog.hpp"
#include "table/ResetDialogs.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/VariableDialogs.hpp"
#include "table/VariableInfo.hpp"
#include "table/RenameDialog.hpp"

namespace tesmora::frame {

namespace {

// Background colours of the data grid: kEditColor in edit mode, kSelectColor in select mode.
constexpr ui::Color kEditColor = ui::RgbColor(226, 241, 188);
constexpr ui::Color kSelectColor = ui::RgbColor(250, 224, 199);

// Parses the whole text as a decimal int, for example "12" gives 12. Empty text, trailing
// characters ("12a"), leading spaces or a value beyond int give nullopt. A leading minus is
// accepted, so "-3" gives -3.
std::optional<int> Integer(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The path of a link cell, when it names a file inside the folder the links are kept under.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& folder, const std::string& cell) {
    if (cell.empty()) return std::nullopt;
    std::error_code error;
    // weakly_canonical resolves ".." and symbolic links in the parts that exist. With folder /w,
    // the cell "../x.txt" becomes /x.txt, and "docs/a.pdf" becomes /w/docs/a.pdf.
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    const std::filesystem::path target = std::filesystem::weakly_canonical(root / cell, error);
    // Directories and missing files are rejected as well as paths that cannot be resolved.
    if (error || !std::filesystem::is_regular_file(target, error)) return std::nullopt;
    // The check compares path element by element. With root /w, the target /w2/a.txt fails because
    // "w2" differs from "w", which a plain string prefix test would have let through.
    const auto [rootEnd, targetPos] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) return std::nullopt;
    return target;
}

}  // namespace

// Connects the events of both grids, the in-place "..." button and combo box, and the block and
// selection menu items to this class. Column and row dragging in the data grid is allowed because
// the moved handlers keep the variable grid in step.
void MainWindow::SetUpGrids() {
    StringGrid1.OnClick = [this] { StringGrid1Click(); };
    StringGrid1.OnMouseDown = [this](int col, int row) { StringGrid1MouseDown(col, row); };
    StringGrid1.OnMouseUp = [this](int col, int row) { StringGrid1MouseUp(col, row); };
    StringGrid1.OnKeyPress = [this](char& key) { StringGrid1KeyPress(key); };
    StringGrid1.OnKeyDown = [this](int key) { StringGrid1KeyDown(key); };
    StringGrid1.OnSelectCell = [this](int col, int row, bool& canSelect) { StringGrid1SelectCell(col, row, canSelect); };
    StringGrid1.OnDblClick = [this] { StringGrid1DblClick(); };
    StringGrid1.OnColumnMoved = [this](int from, int to) { StringGrid1ColumnMoved(from, to); };
    StringGrid1.OnRowMoved = [this](int from, int to) { StringGrid1RowMoved(from, to); };
    StringGrid1.OnGetEditText = [this](int col, int row) { StringGrid1GetEditText(col, row); };
    StringGrid1.OnSetEditText = [this](int col, int row, const std::string& text) {
        StringGrid1SetEditText(col, row, text);
    };
    StringGrid1.ColMoving = StringGrid1.RowMoving = true;

    StringGrid2.OnClick = [this] { StringGrid2Click(); };
    StringGrid2.OnMouseDown = [this](int col, int row) { StringGrid2MouseDown(col, row); };
    StringGrid2.OnKeyDown = [this](int key) { StringGrid2KeyDown(key); };
    StringGrid2.OnKeyUp = [this](int key) { StringGrid2KeyUp(key); };
    StringGrid2.OnSelectCell = [this](int col, int row, bool& canSelect) { StringGrid2SelectCell(col, row, canSelect); };
    StringGrid2.OnDblClick = [this] { StringGrid2DblClick(); };
    StringGrid2.OnGetEditText = [this](int col, int row) { StringGrid2GetEditText(col, row); };
    StringGrid2.OnSetEditText = [this](int col, int row, const std::string& text) {
        StringGrid2SetEditText(col, row, text);
    };

    BitBtn4.Caption = "...";
    BitBtn4.Visible = false;
    BitBtn4.OnClick = [this] { BitBtn4Click(); };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    PageControl1.OnMouseDown = [this](ui::MouseButton button, ui::ShiftState shift) {
        PageControl1MouseDown(button, shift);
    };

    Selectentirerows1.Caption = "Select whole row(s)";
    Selectentirerows1.OnClick = [this] { Selectentirerows1Click(); };
    Selectallcolumn1.Caption = "Select whole column(s)";
    Selectallcolumn1.OnClick = [this] { Selectallcolumn1Click(); };
    Selectentiredatatable1.Caption = "Select whole table";
    Selectentiredatatable1.OnClick = [this] { Selectentiredatatable1Click(); };
    N32.Caption = "-";
    Cut2.Caption = "Cut";
    // Cut and Copy share one handler; the flag empties the copied cells afterwards.
    Cut2.OnClick = [this] { ZsebbemsolCopy1Click(true); };
    Copy2.Caption = "Copy";
    Copy2.OnClick = [this] { ZsebbemsolCopy1Click(); };
    Paste2.Caption = "Paste";
    Paste2.OnClick = [this] { BeillesztPaste1Click(); };
}

ui::StringGrid& MainWindow::CurrentGrid() {
    // The grid is chosen by the last mouse-down, which sets CurrentTable. The page shown does not
    // decide it.
    return program_.Frame.CurrentTable == "VarTabl" ? StringGrid2 : StringGrid1;
}

// The grid is chosen by the page shown, whichever grid was clicked last.
ui::StringGrid& MainWindow::ActivePageGrid() { return PageControl1.ActivePageIndex == 1 ? StringGrid2 : StringGrid1; }

// Modes of the data grid.

void MainWindow::EditGombClick() {
    // In edit mode the in-place editor is always shown and only single cells are selected.
    EditGomb.Down = true;
    SelectGomb.Down = false;
    StringGrid1.Editing = true;
    StringGrid1.AlwaysShowEditor = true;
    StringGrid1.RangeSelect = false;
    StringGrid1.ControlColor = kEditColor;
}

void MainWindow::SelectGombClick() {
    SelectGomb.Down = true;
    EditGomb.Down = false;
    // The buttons change on either page, but the data grid changes only while the data page is
    // shown. The selection collapses to the current cell.
    if (PageControl1.ActivePageIndex != 0) return;
    StringGrid1.Editing = false;
    StringGrid1.AlwaysShowEditor = false;
    StringGrid1.RangeSelect = true;
    StringGrid1.ControlColor = kSelectColor;
    StringGrid1.Selection = {StringGrid1.Col, StringGrid1.Row, StringGrid1.Col, StringGrid1.Row};
}

// The data grid.

void MainWindow::StringGrid1Click() {
    program_.Frame.CurrentCol = StringGrid1.Col;
    program_.Frame.CurrentRow = StringGrid1.Row;
}

void MainWindow::StringGrid1MouseDown(int, int) { program_.Frame.CurrentTable = "DataTabl"; }

// In select mode, a click on the row-number column (column 0, row ≥ 1) selects that row from
// column 1. A click on the header row (row 0, column ≥ 1) selects that column from row 1. For
// example, column 0, row 5 in a grid of 10 columns gives {1, 5, 9, 5}. The corner cell does
// nothing.
void MainWindow::StringGrid1MouseUp(int col, int row) {
    if (StringGrid1.Editing) return;
    const int lastCol = StringGrid1.ColCount() - 1;
    const int lastRow = StringGrid1.RowCount() - 1;
    if (col == 0 && row >= 1 && row <= lastRow) {
        StringGrid1.Selection = {1, row, lastCol, row};
        program_.Frame.CurrentRow = row;
    } else if (row == 0 && col >= 1 && col <= lastCol) {
        StringGrid1.Selection = {col, 1, col, lastRow};
        program_.Frame.CurrentCol = col;
    }
}

// Enter in the last column moves to the next row's first empty cell, or to column 1 when that row
// is full. For example, if row 4 has values in columns 1 and 2 only, Enter in row 3 selects (3,
// 4). In other columns, or on the last row, Enter is left alone.
void MainWindow::StringGrid1KeyPress(char& key) {
    if (key != '\r') return;
    const int lastCol = StringGrid1.ColCount() - 1;
    const int next = StringGrid1.Row + 1;
    if (StringGrid1.Col != lastCol || next >= StringGrid1.RowCount()) return;
    int target = 1;
    for (int col = 1; col <= lastCol; ++col) {
        if (StringGrid1.CellView(col, next).empty()) {
            target = col;
            break;
        }
    }
    StringGrid1.SelectCell(target, next);
}

void MainWindow::StringGrid1KeyDown(int key) {
    if (key != ui::KeyTab) return;
    const int col = StringGrid1.Col;
    const int row = StringGrid1.Row;
    // Only a number is a number text: a code such as "007" in a text variable stays as typed.
    if (!table::IsNumericType(StringGrid2.CellView(table::VarType, col))) return;
    const std::string text = TypedNumberText(StringGrid1.CellView(col, row), program_.Frame.DecimalSep);
    // The cell is written only when normalising changed its text.
    if (text != StringGrid1.CellView(col, row)) StringGrid1.SetCell(col, row, text);
}

// Checks the cell at the grid's current Col and Row, not the col and row passed in. Nothing
// happens when cell control is off, the variable is not numeric, or the cell is empty. The text is
// normalised, and a non-number is reported while selection still goes on.
void MainWindow::StringGrid1SelectCell(int, int, bool&) {
    FrameState& frame = program_.Frame;
    const int col = StringGrid1.Col;
    const int row = StringGrid1.Row;
    const std::string type = StringGrid2.Cell(table::VarType, col);
    if (!frame.CellControlOn || !table::IsNumericType(type) || StringGrid1.CellView(col, row).empty()) return;
    const std::string text = TypedNumberText(StringGrid1.CellView(col, row), frame.DecimalSep);
    if (text != StringGrid1.CellView(col, row)) StringGrid1.SetCell(col, row, text);
    const std::optional<double> value = table::ReadCellNumber(text, frame.DecimalSep);
    if (!value) {
        program_.Message("Error: nonnumeric value.", "Hiba: nem numerikus adat!", ui::MessageKind::Error);
        return;
    }
    program_.Table.EntryCheckCol = col;
    program_.Table.EntryCheckRow = row;
    // Missing range parts count as 0, so a range is checked only when min < max. For example, with
    // the range 1 to 5 the value 7 opens the entry check window for that cell, and a type with no
    // range never does.
    frame.CurrentTypeMin = table::ReadCellNumber(table::TypeMinPart(type), frame.DecimalSep).value_or(0.0);
    frame.CurrentTypeMax = table::ReadCellNumber(table::TypeMaxPart(type), frame.DecimalSep).value_or(0.0);
    if (frame.CurrentTypeMin < frame.CurrentTypeMax && (*value < frame.CurrentTypeMin || *value > frame.CurrentTypeMax)) {
        table::ShowEntryCheckWindow(program_);
    }
}

void MainWindow::StringGrid1DblClick() {
    const std::string cell = StringGrid1.Cell(StringGrid1.Col, StringGrid1.Row);
    // A variable whose type text starts with "link" opens its cell as a file. Any other cell opens
    // in the cell editor, with its "|" turned back into line breaks.
    if (StringGrid2.CellView(table::VarType, StringGrid1.Col).starts_with("link")) {
        OpenLinkCell(cell);
        return;
    }
    ShowCellEditor(program_, table::ReplaceAll(cell, "|", "\r\n"));
}

// A link opens only a file inside the work folder, and only when the user agrees; the program
// it opens with runs on its own.
void MainWindow::OpenLinkCell(const std::string& cell) {
    const std::optional<std::filesystem::path> target = LinkTarget(program_.Frame.BaseDir, cell);
    if (!target) {
        program_.Message("The content of the current cell is not a valid file.",
                         "Az aktuális cella tartalma nemlétező fájl.");
        return;
    }
    const std::string path = target->string();
    if (program_.Host().AskYesNo(program_.Text("Do you want to open the file " + path + "?",
                                               "Meg akarja nyitni a(z) " + path + " fájlt?")) != ui::Answer::Yes) {
        return;
    }
    OpenWithDefaultProgram(*target);
}

void MainWindow::StringGrid1ColumnMoved(int from, int to) {
    // Data column n and variable row n describe the same variable, so a column move moves the same
    // row. Renumbering follows.
    StringGrid2.MoveRow(from, to);
    table::RenumberRows(StringGrid1, StringGrid2);
}

void MainWindow::StringGrid1RowMoved(int, int) { table::RenumberRows(StringGrid1, StringGrid2); }

void MainWindow::StringGrid1GetEditText(int col, int row) {
    // The text before editing is recorded, tagged with the grid's shape revision, which Undo and
    // Redo also receive.
    UndoList_1.Record(col, row, StringGrid1.CellView(col, row), StringGrid1.ShapeRevision());
}

void MainWindow::StringGrid1SetEditText(int col, int row, const std::string& text) {
    // Each new edit text is recorded too, so redo can bring it back.
    UndoList_1.Record(col, row, text, StringGrid1.ShapeRevision());
}

// The variable grid.

void MainWindow::StringGrid2Click() {
    // The selected variable row is the data column, so it becomes CurrentCol.
    program_.Frame.CurrentCol = StringGrid2.Row;
    table::ShowVariableInfo(program_, StringGrid2.Row);
}

void MainWindow::StringGrid2MouseDown(int col, int row) {
    // Every mouse-down hides both in-place controls; only the clicked column may show one again.
    // Clicks outside the variable rows do nothing more.
    BitBtn4.Visible = false;
    ComboBox1.Visible = false;
    program_.Frame.CurrentTable = "VarTabl";
    if (col < 0 || row < 1 || row >= StringGrid2.RowCount()) return;
    // A click in the number column selects the whole variable row instead of showing a control.
    if (col == table::VarNumber) {
        StringGrid2.Selection = {1, row, StringGrid2.ColCount() - 1, row};
        program_.Frame.CurrentCol = row;
        return;
    }
    StringGrid2.SelectCell(col, row);
    switch (col) {
        // The names are typed in place; their "..." opens the renaming of the selected variables.
        case table::VarShortName:
        case table::VarLongName:
        case table::VarType:
        case table::VarLabels:
        case table::VarMissing:
        case table::VarRole:
            BitBtn4.Visible = true;
            break;
        case table::VarGroupKind: {
            const bool english = program_.Frame.UiEnglish;
            // The order Codes, Intervals, None matters: ComboBox1Change maps ItemIndex 0, 1 and 2
            // back to these words.
            ComboBox1.Items = {table::GroupKindWord(table::GroupKind::Codes, english),
                               table::GroupKindWord(table::GroupKind::Intervals, english),
                               table::GroupKindWord(table::GroupKind::None, english)};
            ComboBox1.Text = StringGrid2.Cell(col, row);
            ComboBox1.Visible = true;
            break;
        }
        default:
            break;
    }
}

void MainWindow::StringGrid2KeyDown(int) {
    BitBtn4.Visible = false;
    ComboBox1.Visible = false;
}

// Deleting in the labels column resets the group kind to the None word. This happens on key up,
// after the grid has handled the key.
void MainWindow::StringGrid2KeyUp(int key) {
    if (key != ui::KeyDelete || StringGrid2.Col != table::VarLabels) return;
    StringGrid2.SetCell(table::VarGroupKind, StringGrid2.Row,
                        table::GroupKindWord(table::GroupKind::None, program_.Frame.UiEnglish));
}

// Only the short and the long name are typed into the grid; everything else has its dialog.
void MainWindow::StringGrid2SelectCell(int col, int, bool&) {
    StringGrid2.Editing = col == table::VarShortName || col == table::VarLongName;
}

// Only the long name opens the cell editor.
void MainWindow::StringGrid2DblClick() {
    if (StringGrid2.Col != table::VarLongName) return;
    ShowCellEditor(program_, table::ReplaceAll(StringGrid2.Cell(StringGrid2.Col, StringGrid2.Row), "|", "\r\n"));
}

void MainWindow::StringGrid2GetEditText(int col, int row) {
    UndoList_2.Record(col, row, StringGrid2.CellView(col, row), StringGrid2.ShapeRevision());
}

void MainWindow::StringGrid2SetEditText(int col, int row, const std::string& text) {
    UndoList_2.Record(col, row, text, StringGrid2.ShapeRevision());
    if (col != table::VarShortName) return;
    // A short-name edit is copied into the data grid's header row, in the column of that variable.
    // The analysis dialogs are then reset.
    StringGrid1.SetCell(row, 0, text);
    table::ResetAnalysisDialogs(program_);
}

void MainWindow::BitBtn4Click() {
    FrameState& frame = program_.Frame;
    const int row = StringGrid2.Row;
    const ui::GridRect selection = ui::OrderedRect(StringGrid2.Selection);
    // The dialogs read this mode and the number of selected rows. For example, a selection of rows
    // 3 to 6 gives 4.
    frame.VarDialogMode = "S2";
    frame.SelectedVarCount = selection.Bottom - selection.Top + 1;
    switch (StringGrid2.Col) {
        case table::VarType:
        case table::VarMissing:
            table::ShowTypeDialog(program_, row);
            break;
        case table::VarLabels:
            if (table::GroupTypeOf(StringGrid2.CellView(table::VarGroupKind, row)) == table::GroupKind::Codes) {
                // The labels are kept as they were at opening only for a coded variable.
                frame.LabelsAtOpen = StringGrid2.Cell(table::VarLabels, row);
            }
            table::ShowLabelDialog(program_, row);
            break;
        case table::VarShortName:
        case table::VarLongName:
            table::ShowRenameDialog(program_);
            break;
        default:
            break;
    }
}

void MainWindow::ComboBox1Change() {
    const bool english = program_.Frame.UiEnglish;
    const int row = StringGrid2.Row;
    const std::string codes = table::GroupKindWord(table::GroupKind::Codes, english);
    const std::string intervals = table::GroupKindWord(table::GroupKind::Intervals, english);
    const std::string none = table::GroupKindWord(table::GroupKind::None, english);
    const int item = ComboBox1.ItemIndex;
    // ItemIndex 0 to 2 gives that word. Any other index falls back to the typed text, which is
    // rejected later unless it is one of the three words.
    const std::string kind = item == 0 ? codes : item == 1 ? intervals : item == 2 ? none : ComboBox1.Text;

    const ui::CellText labels = StringGrid2.CellView(table::VarLabels, row);
    // A conflict arises when Codes is chosen for labels containing "_", or when Intervals is
    // chosen for non-empty labels without "_".
    const bool conflict = (kind == codes && table::HasUnderscore(labels)) ||
                          (kind == intervals && !labels.empty() && !table::HasUnderscore(labels));
    const ui::GridRect selection = ui::OrderedRect(StringGrid2.Selection);
    if (conflict) {
        if (program_.Host().AskYesNo(program_.Text(
                "Value labels below are not OK for a coded variable:\r\nDo you want to delete this list?",
                "Az alábbi értékcimkék nem megfelelőek egy kódolt változó esetén:\r\nAkarja törölni a listát?")) !=
            ui::Answer::Yes) {
            program_.Message("The changes are cancelled.", "A változtatást félbeszakítottuk.");
            // On refusal the combo is switched to the other kind (Intervals when Codes was chosen,
            // otherwise Codes). The current cell is written with it, and the labels stay.
            ComboBox1.SetItemIndex(kind == codes ? 1 : 0);
            StringGrid2.SetCell(StringGrid2.Col, row, ComboBox1.Text);
            return;
        }
        // On consent, the labels of every selected row are cleared, not just the current one.
        for (int r = selection.Top; r <= selection.Bottom; ++r) StringGrid2.SetCell(table::VarLabels, r, "");
    }
    if (kind != codes && kind != intervals && kind != none) {
        program_.Message("Use the drop-down list to write in.", "Használja a leomló listát a beírásra!");
        return;
    }
    // The kind is written to every selected row. StringGrid2Click then refreshes the variable
    // information.
    for (int r = selection.Top; r <= selection.Bottom; ++r) StringGrid2.SetCell(StringGrid2.Col, r, kind);
    StringGrid2Click();
}

void MainWindow::PageControl1MouseDown(ui::MouseButton button, ui::ShiftState) {
    if (button == ui::MouseButton::Right) program_.Host().ShowMessage("jobb");
}

// Block commands.

void MainWindow::EmptyCells(ui::StringGrid& grid, const ui::GridRect& block) {
    // Both corners are inclusive, and only cells with content are written.
    for (int col = block.Left; col <= block.Right; ++col) {
        for (int row = block.Top; row <= block.Bottom; ++row) {
            if (!grid.CellView(col, row).empty()) grid.SetCell(col, row, "");
        }
    }
}

void MainWindow::SetGroupKindsFromLabels(int firstRow, int lastRow) {
    // The range is clamped to rows 1 to RowCount − 1, so header row 0 and rows past the end are
    // never touched.
    lastRow = std::min(lastRow, StringGrid2.RowCount() - 1);
    for (int row = std::max(firstRow, 1); row <= lastRow; ++row) {
        StringGrid2.SetCell(table::VarGroupKind, row,
                            GroupKindWordForLabels(StringGrid2.CellView(table::VarLabels, row), program_.Frame.UiEnglish));
    }
}

void MainWindow::ZsebbemsolCopy1Click(bool cut) {
    // Copies the grid chosen by the last mouse-down; a cut then empties the copied block.
    ui::StringGrid& grid = CurrentGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    program_.Host().SetClipboardText(BlockText(grid, block));
    if (cut) EmptyCells(grid, block);
}

void MainWindow::ElmentvetrlCut1Click() {
    // Unlike ZsebbemsolCopy1Click, this cut acts on the grid of the page shown.
    ui::StringGrid& grid = ActivePageGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    program_.Host().SetClipboardText(BlockText(grid, block));
    EmptyCells(grid, block);
}

void MainWindow::TrlDelete1Click() {
    ui::StringGrid& grid = ActivePageGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    // On the variable grid, the cleared rows get their group kind from their now-empty labels.
    // Then variables left entirely blank are offered for deletion.
    EmptyCells(grid, block);
    if (&grid != &StringGrid2) return;
    SetGroupKindsFromLabels(block.Top, block.Bottom);
    DeleteEmptyVariables();
}

void MainWindow::DeleteEmptyVariables() {
    std::vector<int> empty;
    for (int row = 1; row < StringGrid2.RowCount(); ++row) {
        bool blank = true;
        // The group kind was just set from the (empty) labels, so it does not count.
        for (int col = 1; col < StringGrid2.ColCount() && blank; ++col) {
            blank = col == table::VarGroupKind || StringGrid2.CellView(col, row).empty();
        }
        if (blank) empty.push_back(row);
    }
    if (empty.empty()) return;
    // At least one variable must remain, so emptying every row deletes nothing.
    if (static_cast<int>(empty.size()) == StringGrid2.RowCount() - 1) {
        program_.Message("You cannot delete all variables.", "Az összes változót nem lehet kitörölni.");
        return;
    }
    const std::string n = std::to_string(empty.size());
    if (program_.Host().AskYesNo(program_.Text("Do you want to delete " + n + " variable(s) from the data table?",
                                               "Valóban törölni akar " + n + " változót az adattábláról?")) !=
        ui::Answer::Yes) {
        return;
    }
    // Rows are deleted from the highest down, so the remaining indices stay valid. With rows 2 and
    // 5, deleting 2 first would shift 5 to 4. Each variable row goes together with its data
    // column.
    for (auto row = empty.rbegin(); row != empty.rend(); ++row) {
        StringGrid2.DeleteRows(*row, 1);
        StringGrid1.DeleteCols(*row, 1);
    }
    table::RenumberRows(StringGrid1, StringGrid2);
}

void MainWindow::BeillesztPaste1Click() {
    // Pressing "Select" again would shrink the selection the paste goes into.
    if (!SelectGomb.Down) SelectGombClick();
    ui::StringGrid& grid = CurrentGrid();
    const bool onData = &grid == &StringGrid1;
    const ui::GridRect old = ui::OrderedRect(grid.Selection);
    // The paste goes in at the top-left corner of the ordered selection.
    grid.Col = old.Left;
    grid.Row = old.Top;

    const PastedBlock block = ParseBlockText(program_.Host().ClipboardText());
    const int height = static_cast<int>(block.Rows.size());
    // For example, a selection starting at column 3 with a block 4 wide needs column 6 ≤ ColCount
    // − 1. On the data grid, PasteBeyondTable decides, and false cancels the paste. On the
    // variable grid, cells outside are simply skipped.
    const bool fits = old.Left + block.Width - 1 <= grid.ColCount() - 1 && old.Top + height - 1 <= grid.RowCount() - 1;
    if (!fits && onData && !table::PasteBeyondTable(program_, old.Left, old.Top, block.Width, height)) return;

    // The old selection is emptied first, so any part of it that the block does not cover ends up
    // empty.
    EmptyCells(grid, old);
    std::vector<std::string> undoLines;
    for (int j = 0; j < height; ++j) {
        std::string line;
        const std::vector<std::string>& cells = block.Rows[static_cast<std::size_t>(j)];
        for (int i = 0; i < block.Width; ++i) {
            const int col = old.Left + i;
            const int row = old.Top + j;
            if (col >= grid.ColCount() || row >= grid.RowCount()) continue;
            grid.SetCell(col, row, cells[static_cast<std::size_t>(i)]);
            // Each pasted cell is followed by "|" in its row's undo line.
            line += cells[static_cast<std::size_t>(i)] + "|";
        }
        undoLines.push_back(std::move(line));
    }
    // The group kinds of the pasted rows are rederived when the old selection covers column 4 of
    // the variable grid.
    if (!onData && old.Left < 5 && old.Right > 3) SetGroupKindsFromLabels(old.Top, old.Top + height - 1);

    // If undo.txt cannot be written, the error is shown and the selection and name sync are
    // skipped. The cells are already pasted by then.
    const io::WriteResult written = io::WriteTextFile(program_.Frame.BaseDir / "undo" / "undo.txt", undoLines);
    if (!written) {
        program_.Host().ShowMessage(written.Error, ui::MessageKind::Error);
        return;
    }
    // The new selection has the block's full size even where cells were skipped.
    if (height > 0) grid.Selection = {old.Left, old.Top, old.Left + block.Width - 1, old.Top + height - 1};
    // The data grid's header names are brought back in line with the short names, which a paste
    // into the variable grid may have changed.
    for (int v = 1; v < StringGrid2.RowCount(); ++v) {
        if (StringGrid1.CellView(v, 0) != StringGrid2.CellView(table::VarShortName, v)) {
            StringGrid1.SetCell(v, 0, StringGrid2.CellView(table::VarShortName, v));
        }
    }
}

// Selection commands.

void MainWindow::Selectentirerows1Click() {
    ui::StringGrid& grid = CurrentGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    // Keeps the selected rows and spans columns 1 to the last; header column 0 is left out.
    grid.Selection = {1, block.Top, grid.ColCount() - 1, block.Bottom};
}

void MainWindow::Selectallcolumn1Click() {
    ui::StringGrid& grid = CurrentGrid();
    const ui::GridRect block = ui::OrderedRect(grid.Selection);
    // Keeps the selected columns and spans rows 1 to the last.
    grid.Selection = {block.Left, 1, block.Right, grid.RowCount() - 1};
}

void MainWindow::Selectentiredatatable1Click() {
    ui::StringGrid& grid = CurrentGrid();
    // Selects the whole table except header row 0 and column 0.
    grid.Selection = {1, 1, grid.ColCount() - 1, grid.RowCount() - 1};
}

// Cell undo.

void MainWindow::ApplyUndoEntry(ui::StringGrid& grid, const std::optional<CellUndoList::Entry>& entry) {
    // Nothing happens for an empty entry or one outside the grid's current size. Otherwise the
    // cursor and the selection go to that cell and its text is put back.
    if (!entry || entry->Col >= grid.ColCount() || entry->Row >= grid.RowCount()) return;
    grid.Col = entry->Col;
    grid.Row = entry->Row;
    grid.Selection = {entry->Col, entry->Row, entry->Col, entry->Row};
    grid.SetCell(entry->Col, entry->Row, entry->Text);
}

void MainWindow::VisszalltUndo1Click() {
    // The page shown decides which grid and which list are used.
    if (PageControl1.ActivePageIndex == 0)
        ApplyUndoEntry(StringGrid1, UndoList_1.Undo(StringGrid1.ShapeRevision()));
    else
        ApplyUndoEntry(StringGrid2, UndoList_2.Undo(StringGrid2.ShapeRevision()));
}

void MainWindow::jramegteszRedo1Click() {
    if (PageControl1.ActivePageIndex == 0)
        ApplyUndoEntry(StringGrid1, UndoList_1.Redo(StringGrid1.ShapeRevision()));
    else
        ApplyUndoEntry(StringGrid2, UndoList_2.Redo(StringGrid2.ShapeRevision()));
}

// Go to, verification.

void MainWindow::Gotocase1Click() {
    // Cancelling counts as "1".
    const std::string answer = program_.Host()
                                   .InputBox(program_.Text("Go to case ...", "Esethez ugrás"),
                                             program_.Text("Enter case index", "Adja meg az eset sorszámát"), "1")
                                   .value_or("1");
    const std::optional<int> number = Integer(answer);
    if (!number) {
        program_.Message("You can only enter a positive integer.", "Csak pozitív egész számot írhat be.");
        return;
    }
    const int cases = StringGrid1.RowCount() - 1;
    // There are RowCount − 1 cases. With 5 rows, only 1 to 4 are accepted, so "0" and "-2" are
    // refused. The column stays the same.
    if (*number < 1 || *number > cases) {
        const std::string n = std::to_string(cases);
        program_.Message("The case numbers of your data table go from 1 to " + n,
                         "Az esetek sorszámai az adattáblában 1-től " + n + "-ig mennek.");
        return;
    }
    StringGrid1.SelectCell(StringGrid1.Col, *number);
}

void MainWindow::Gotovariable1Click() {
    FrameState& frame = program_.Frame;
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
    // The box starts with the previous search. Cancelling keeps the previous search and shows
    // nothing.
    const std::optional<std::string> typed =
        program_.Host().InputBox(program_.Text("Go to variable...", "Ugrás egy változóhoz..."),
                                 program_.Text("Enter the name (or a part of the name) of the variable",
                                               "Adja meg a változó nevét vagy annak egy részét"),
                                 frame.VariableSearchText);
    if (!typed) return;
    frame.VariableSearchText = *typed;
    // The error list reads this mode, so it is set before the list is shown.
    frame.ErrorListMode = "VarFind";
    table::ShowErrorList(program_, FindVariables(StringGrid1, *typed), false);
}

void MainWindow::Dataverification1Click() {
    const std::vector<std::string> entries =
        VerifyData(StringGrid1, StringGrid2, program_.Frame.DecimalSep, program_.Frame.UiEnglish);
    // The data page is shown, and LMDSpeedButton4 is enabled, before the list of findings appears.
    PageControl1.ActivePageIndex = 0;
    LMDSpeedButton4.Enabled = true;
    table::ShowErrorList(program_, entries, true);
}

}  // namespace tesmora::frame
