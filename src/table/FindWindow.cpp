/*
 * Finds text in whichever grid the active page shows and replaces it. Button1Click fixes
 * SearchText and caseSensitive_, scans the chosen scope and lists each hit as "row: R; column: C",
 * in the interface language. CellAddressParse reads those entries back when a hit is selected or
 * replaced. Matches and ReplaceInCell use the stored search, not the current edits. Typing in the
 * search edit or clicking a scope or option empties the list and hides the replace panel, so stale
 * hits are dropped.
 */
#include "table/FindWindow.hpp"

#include <charconv>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

namespace {

// The whole text must be a decimal integer; empty or partly numeric text gives -1.
int ReadNumber(std::string_view text) {
    int value = -1;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? value : -1;
}

}  // namespace

// For "row: 12; column: 3" the row lies between the first ": " (index 3) and "; " (index 7),
// giving "12", and the column follows the last ':', giving 3; the Hungarian labels parse the same
// way.
CellAddress CellAddressParse(std::string_view entry) {
    CellAddress address;
    const std::size_t colon = entry.find(": ");
    const std::size_t semicolon = entry.find("; ");
    // The row stays -1 when "; " is missing or comes before the first ": ".
    if (colon != std::string_view::npos && semicolon != std::string_view::npos && semicolon > colon) {
        address.Row = ReadNumber(entry.substr(colon + 2, semicolon - colon - 2));
    }
    const std::size_t lastColon = entry.rfind(':');
    if (lastColon != std::string_view::npos && lastColon + 2 <= entry.size()) {
        address.Col = ReadNumber(entry.substr(lastColon + 2));
    }
    return address;
}

std::string ReplaceOccurrences(std::string_view text, std::string_view search, std::string_view replacement,
                               bool caseSensitive, bool everyOccurrence) {
    // An empty search matches only empty cells, because Button1Click then forces whole-content
    // matching, so the empty cell takes the replacement.
    if (search.empty()) return std::string(replacement);
    // Folding keeps every letter's length, so positions in the folded text are positions in the text.
    const std::string folded = caseSensitive ? std::string(text) : LowerCaseHu(text);
    const std::string key = caseSensitive ? std::string(search) : LowerCaseHu(search);
    // If folding changed the length, positions in the folded text would not line up with the text,
    // so the text is returned unchanged.
    if (folded.size() != text.size()) return std::string(text);
    std::string result;
    std::size_t from = 0;
    // The search resumes after each replaced part, so replacing "a" with "aa" in every place turns
    // "aXa" into "aaXaa" without looping.
    for (std::size_t at = folded.find(key); at != std::string::npos; at = folded.find(key, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        from = at + key.size();
        if (!everyOccurrence) break;
    }
    result.append(text.substr(from));
    return result;
}

FindWindow::FindWindow(frame::Program& program) : ui::Form("TFindCellForm"), program_(program) {
    Tag = 2140;
    Caption = "Find in cells";
    RadioButton1.Caption = "in the current column";
    RadioButton2.Caption = "in the current row";
    RadioButton3.Caption = "in the entire table";
    RadioButton3.Checked = true;
    CheckBox1.Caption = "Case sensitive";
    CheckBox2.Caption = "Whole content only";
    Button1.Caption = "Find and list all occurrences";
    Button1.Default = true;
    Label2.Caption = "Replace with...";
    Button2.Caption = "...this";
    Button3.Caption = "...all";
    Panel1.Visible = false;
    BitBtn1.Caption = "Help";
    BitBtn2.Caption = "Exit";
    BitBtn2.Cancel = true;
    BitBtn2.ModalResultValue = ui::ModalResult::Close;

    // One handler serves the search edit, the three scopes and both options, so changing any of
    // them drops the listed hits.
    const ui::Event changed = [this] { Edit1Change(); };
    Edit1.OnChange = changed;
    for (ui::RadioButton* scope : {&RadioButton1, &RadioButton2, &RadioButton3}) scope->OnClick = changed;
    CheckBox1.OnClick = CheckBox2.OnClick = changed;
    Button1.OnClick = [this] { Button1Click(); };
    ListBox1.OnClick = [this] { ListBox1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    OnActivate = [this] { FormActivate(); };
}

ui::StringGrid& FindWindow::SearchedGrid() {
    frame::MainWindow& main = program_.MainWindow();
    // Page 1 shows the variable definitions; any other page searches the data grid.
    return main.gridPages.ActivePageIndex == 1 ? main.variableGrid : main.dataGrid;
}

void FindWindow::FormActivate() { FocusRequest = &Edit1; }

void FindWindow::Edit1Change() {
    Panel1.Visible = false;
    ListBox1.Clear();
    Label1.Caption.clear();
}

bool FindWindow::Matches(std::string_view cell) const {
    const std::string compared = caseSensitive_ ? std::string(cell) : LowerCaseHu(cell);
    // SearchText is already folded, so only the cell needs folding; whole-content mode needs
    // equality, otherwise a substring match is enough.
    return CheckBox2.Checked ? compared == SearchText : compared.find(SearchText) != std::string::npos;
}

void FindWindow::AddResult(int col, int row) {
    // The entry must keep ": " before the row, "; " after it and the column after the last ':',
    // because CellAddressParse depends on that layout.
    ListBox1.Add(program_.Text("row: ", "sor: ") + std::to_string(row) + "; " + program_.Text("column: ", "oszlop: ") +
                 std::to_string(col));
}

void FindWindow::Button1Click() {
    ListBox1.Clear();
    caseSensitive_ = CheckBox1.Checked;
    SearchText = caseSensitive_ ? Edit1.Text : LowerCaseHu(Edit1.Text);
    // An empty search finds the empty cells. Set quietly: its click would empty the list.
    if (SearchText.empty()) CheckBox2.Checked = true;
    ui::StringGrid& grid = SearchedGrid();
    const int cols = grid.ColCount();
    const int rows = grid.RowCount();
    auto visit = [&](int col, int row) {
        if (Matches(grid.CellView(col, row))) AddResult(col, row);
    };
    // Row 0 and column 0 are the grids' headers and are never searched; the column and row scopes
    // use the grid's current cell.
    if (RadioButton1.Checked) {
        for (int row = 1; row < rows; ++row) visit(grid.Col, row);
    } else if (RadioButton2.Checked) {
        for (int col = 1; col < cols; ++col) visit(col, grid.Row);
    } else {
        for (int col = 1; col < cols; ++col) {
            for (int row = 1; row < rows; ++row) visit(col, row);
        }
    }
    const int count = ListBox1.Count();
    // For example, 1 hit gives "1 match found" and 3 hits give "3 matches found".
    Label1.Caption = std::to_string(count) +
                     program_.Text(count > 1 ? " matches found" : " match found", " találat");
    Panel1.Visible = count > 0;
    // The first hit is selected and shown in the grid right away.
    if (count > 0) {
        ListBox1.ItemIndex = 0;
        ListBox1Click();
    }
}

void FindWindow::ListBox1Click() {
    const CellAddress address = CellAddressParse(ListBox1.CurrentText());
    ui::StringGrid& grid = SearchedGrid();
    // Entries that do not parse (-1) or that point outside the grid are ignored.
    if (address.Col < 1 || address.Row < 1 || address.Col >= grid.ColCount() || address.Row >= grid.RowCount()) return;
    grid.SelectCell(address.Col, address.Row);
    grid.Selection = {address.Col, address.Row, address.Col, address.Row};
}

void FindWindow::ReplaceInCell(int col, int row, bool everyOccurrence) {
    ui::StringGrid& grid = SearchedGrid();
    // The grid may have changed since the search, so an address outside it is skipped.
    if (col < 1 || row < 1 || col >= grid.ColCount() || row >= grid.RowCount()) return;
    const std::string text = ReplaceOccurrences(grid.CellView(col, row), SearchText, Edit2.Text, caseSensitive_,
                                                everyOccurrence);
    grid.SetCell(col, row, text);
    frame::MainWindow& main = program_.MainWindow();
    // Changing a short name in definition row r also updates the data grid's header cell in column
    // r, when that column exists.
    if (&grid == &main.variableGrid && col == VarShortName && row < main.dataGrid.ColCount()) {
        main.dataGrid.SetCell(row, 0, text);
    }
}

void FindWindow::RemoveResult(int index) {
    ListBox1.Delete(index);
    if (ListBox1.Count() == 0) return;
    // The same index now holds the next hit; when the last hit was removed, the selection moves
    // back to the first.
    ListBox1.ItemIndex = index < ListBox1.Count() ? index : 0;
    ListBox1Click();
}

void FindWindow::Button2Click() {
    const int index = ListBox1.ItemIndex;
    if (index < 0) {
        program_.Message("Select a match from the result list!", "Válasszon egy elemet a találat-listán!");
        return;
    }
    const CellAddress address = CellAddressParse(ListBox1.Items[static_cast<std::size_t>(index)]);
    // Only the first occurrence in that cell is replaced.
    ReplaceInCell(address.Col, address.Row, false);
    RemoveResult(index);
}

void FindWindow::Button3Click() {
    // Walking from the end keeps the indices still to be visited valid while entries are deleted;
    // every occurrence in each listed cell is replaced.
    for (int index = ListBox1.Count() - 1; index >= 0; --index) {
        const CellAddress address = CellAddressParse(ListBox1.Items[static_cast<std::size_t>(index)]);
        ReplaceInCell(address.Col, address.Row, true);
        ListBox1.Delete(index);
    }
}

void FindWindow::BitBtn1Click() { frame::ShowHelpTopic(program_, "find.hlp"); }

}  // namespace tesmora::table
