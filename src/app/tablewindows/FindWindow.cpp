/*
 * Searches the grid on the active page (the variable grid on page 1, the data grid otherwise) for
 * matching cells. Each match is listed as a row and column entry, and the search text can be
 * replaced in listed cells. FindAll stores the folded search text and the case setting in
 * SearchText and caseSensitive_, and later replacements reuse both. Any change to the search
 * field, scope or options clears the list. CellAddressParse turns entries back into cell
 * addresses, and a short-name edit in the variable grid is copied to row 0 of the cases table.
 */
#include "app/tablewindows/FindWindow.hpp"

#include <charconv>

#include "app/MainWindow.hpp"
#include "run/HelpTopic.hpp"
#include "table/DataTable.hpp"
#include "table/HungarianText.hpp"

namespace tesmora::tablewindows {

namespace {

int ReadNumber(std::string_view text) {
    // Gives -1 unless the whole text is a decimal integer: "12" gives 12, while "12a" or "" give
    // -1.
    int value = -1;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? value : -1;
}

}  // namespace

CellAddress CellAddressParse(std::string_view entry) {
    CellAddress address;
    // Reads entries in AddResult's form in either language. Example: "row: 3; column: 7" has ": "
    // at 3 and "; " at 6, so the row is the one character at 5, "3". The last ':' is at 14, so the
    // column is the text from 16, "7".
    const std::size_t colon = entry.find(": ");
    const std::size_t semicolon = entry.find("; ");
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
    // An empty search matches only empty cells, because FindAll forces whole content, so the cell
    // becomes the replacement.
    if (search.empty()) return std::string(replacement);
    // Folding keeps every letter's length, so positions in the folded text are positions in the text.
    const std::string folded = caseSensitive ? std::string(text) : table::LowerCaseHu(text);
    const std::string key = caseSensitive ? std::string(search) : table::LowerCaseHu(search);
    // If folding changed the length, positions would not line up, so the text is returned
    // unchanged.
    if (folded.size() != text.size()) return std::string(text);
    std::string result;
    std::size_t from = 0;
    // Unmatched stretches are copied from the original text, so their letter case is kept, and the
    // search goes on after each match, never inside the replacement. Example: "Abc abc" with
    // search "abc", replacement "X" and case ignored gives "X X", or "X abc" for the first
    // occurrence only.
    for (std::size_t at = folded.find(key); at != std::string::npos; at = folded.find(key, from)) {
        result.append(text.substr(from, at - from));
        result.append(replacement);
        from = at + key.size();
        if (!everyOccurrence) break;
    }
    result.append(text.substr(from));
    return result;
}

FindWindow::FindWindow(run::Program& program) : ui::Form("TFindCellForm"), program_(program) {
    Tag = 2140;
    Caption = "Find in cells";
    inCurrentColumn.Caption = "in the current column";
    inCurrentRow.Caption = "in the current row";
    inEntireTable.Caption = "in the entire table";
    inEntireTable.Checked = true;
    matchCase.Caption = "Case sensitive";
    wholeContentOnly.Caption = "Whole content only";
    findButton.Caption = "Find and list all occurrences";
    findButton.Default = true;
    replacementLabel.Caption = "Replace with...";
    replaceThisButton.Caption = "...this";
    replaceAllButton.Caption = "...all";
    replacePanel.Visible = false;
    helpButton.Caption = "Help";
    exitButton.Caption = "Exit";
    exitButton.Cancel = true;
    exitButton.ModalResultValue = ui::ModalResult::Close;

    const ui::Event changed = [this] { ClearResults(); };
    searchField.OnChange = changed;
    for (ui::RadioButton* scope : {&inCurrentColumn, &inCurrentRow, &inEntireTable}) scope->OnClick = changed;
    matchCase.OnClick = wholeContentOnly.OnClick = changed;
    findButton.OnClick = [this] { FindAll(); };
    results.OnClick = [this] { GoToResult(); };
    replaceThisButton.OnClick = [this] { ReplaceThisMatch(); };
    replaceAllButton.OnClick = [this] { ReplaceAllMatches(); };
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    searchCaption.Caption = "Find:";
    resultsCaption.Caption = "Occurrences";
    Layout = ui::Column{
        ui::Labelled{searchCaption, searchField},
        ui::Row{scopeBox, ui::Column{matchCase, wholeContentOnly, findButton}},
        ui::Labelled{resultsCaption, results},
        matchCountLabel,
        ui::Group{replacePanel, ui::Row{ui::Labelled{replacementLabel, replacementField}, replaceThisButton,
                                        replaceAllButton}},
        ui::Buttons{helpButton, exitButton}};
}

ui::StringGrid& FindWindow::SearchedGrid() {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    return main.gridPages.ActivePageIndex == 1 ? main.variableGrid : main.dataGrid;
}

void FindWindow::FormActivate() { FocusRequest = &searchField; }

void FindWindow::ClearResults() {
    replacePanel.Visible = false;
    results.Clear();
    matchCountLabel.Caption.clear();
}

bool FindWindow::Matches(std::string_view cell) const {
    // SearchText was folded once in FindAll; each cell is folded the same way here before the
    // compare.
    const std::string compared = caseSensitive_ ? std::string(cell) : table::LowerCaseHu(cell);
    return wholeContentOnly.Checked ? compared == SearchText : compared.find(SearchText) != std::string::npos;
}

void FindWindow::AddResult(int col, int row) {
    results.Add(program_.Text("row: ", "sor: ") + std::to_string(row) + "; " + program_.Text("column: ", "oszlop: ") +
                std::to_string(col));
}

void FindWindow::FindAll() {
    results.Clear();
    caseSensitive_ = matchCase.Checked;
    SearchText = caseSensitive_ ? searchField.Text : table::LowerCaseHu(searchField.Text);
    // An empty search finds the empty cells. Set quietly: its click would empty the list.
    if (SearchText.empty()) wholeContentOnly.Checked = true;
    ui::StringGrid& grid = SearchedGrid();
    const int cols = grid.ColCount();
    const int rows = grid.RowCount();
    auto visit = [&](int col, int row) {
        if (Matches(grid.CellView(col, row))) AddResult(col, row);
    };
    // Every scan starts at index 1, so row 0 and column 0 are never searched; the column and row
    // scopes use the grid's current column or row.
    if (inCurrentColumn.Checked) {
        for (int row = 1; row < rows; ++row) visit(grid.Col, row);
    } else if (inCurrentRow.Checked) {
        for (int col = 1; col < cols; ++col) visit(col, grid.Row);
    } else {
        for (int col = 1; col < cols; ++col) {
            for (int row = 1; row < rows; ++row) visit(col, row);
        }
    }
    const int count = results.Count();
    matchCountLabel.Caption =
        std::to_string(count) + program_.Text(count > 1 ? " matches found" : " match found", " találat");
    replacePanel.Visible = count > 0;
    // The first match is selected and shown at once.
    if (count > 0) {
        results.ItemIndex = 0;
        GoToResult();
    }
}

void FindWindow::GoToResult() {
    const CellAddress address = CellAddressParse(results.CurrentText());
    ui::StringGrid& grid = SearchedGrid();
    // An entry that did not parse, or that points outside the grid as it now stands, is ignored.
    if (address.Col < 1 || address.Row < 1 || address.Col >= grid.ColCount() || address.Row >= grid.RowCount()) return;
    grid.SelectCell(address.Col, address.Row);
    grid.Selection = {address.Col, address.Row, address.Col, address.Row};
}

void FindWindow::ReplaceInCell(int col, int row, bool everyOccurrence) {
    ui::StringGrid& grid = SearchedGrid();
    if (col < 1 || row < 1 || col >= grid.ColCount() || row >= grid.RowCount()) return;
    const std::string text =
        ReplaceOccurrences(grid.CellView(col, row), SearchText, replacementField.Text, caseSensitive_, everyOccurrence);
    grid.SetCell(col, row, text);
    app::MainWindow& main = program_.Window<app::MainWindow>();
    // The variable grid's row is the variable number and the cases table's column, so a changed
    // short name is also written to row 0 of that column.
    if (&grid == &main.variableGrid && col == table::VarShortName && row < program_.Data.Cases.ColCount()) {
        program_.Data.Cases.SetCell(row, 0, text);
    }
}

void FindWindow::RemoveResult(int index) {
    results.Delete(index);
    if (results.Count() == 0) return;
    // After the deletion the next entry sits at the same index; past the end the list wraps to its
    // first entry, which is then shown.
    results.ItemIndex = index < results.Count() ? index : 0;
    GoToResult();
}

void FindWindow::ReplaceThisMatch() {
    table::ChangeWatch changes(program_.Data);
    const int index = results.ItemIndex;
    if (index < 0) {
        program_.Message("Select a match from the result list!", "Válasszon egy elemet a találat-listán!");
        return;
    }
    const CellAddress address = CellAddressParse(results.Items[static_cast<std::size_t>(index)]);
    // Only the first occurrence in that cell is replaced, and the entry then leaves the list.
    ReplaceInCell(address.Col, address.Row, false);
    RemoveResult(index);
}

void FindWindow::ReplaceAllMatches() {
    // The watch spans the whole loop, so it covers every cell written.
    table::ChangeWatch changes(program_.Data);
    // Walks the list from its end, so each Delete leaves the unvisited entries at their indices;
    // each listed cell has every occurrence replaced.
    for (int index = results.Count() - 1; index >= 0; --index) {
        const CellAddress address = CellAddressParse(results.Items[static_cast<std::size_t>(index)]);
        ReplaceInCell(address.Col, address.Row, true);
        results.Delete(index);
    }
}

void FindWindow::ShowHelp() { run::ShowHelpTopic(program_, "find.hlp"); }

}  // namespace tesmora::tablewindows
