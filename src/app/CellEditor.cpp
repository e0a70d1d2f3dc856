/*
 * Edits one grid cell as several lines. ShowCellEditor loads the text into the memo and shows the
 * window modally. Apply joins the lines with "|", so "a" and "b" become "a|b", and writes the
 * result into the current cell of the grid on the main window's active page.
 */
#include "app/CellEditor.hpp"

#include "app/MainWindow.hpp"

namespace tesmora::app {

CellEditor::CellEditor(run::Program& program) : ui::Form("TCellaEditForm"), program_(program) {
    Tag = 3250;
    Caption = "Cella editálása";
    cellLines.WordWrap = false;
    applyButton.Caption = "Alkalmazd";
    applyButton.ModalResultValue = ui::ModalResult::Ok;
    applyButton.OnClick = [this] { ApplyToCell(); };
    cancelButton.Caption = "Mégse";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;

    Layout = ui::Column{cellLines, ui::Buttons{applyButton, cancelButton}};
}

void CellEditor::ApplyToCell() {
    std::string text;
    for (std::size_t i = 0; i < cellLines.Lines.size(); ++i) {
        if (i > 0) text += '|';
        text += cellLines.Lines[i];
    }
    MainWindow& main = program_.Window<app::MainWindow>();
    // Page 1 is the variables page; any other index writes to the data grid, at that grid's
    // current column and row.
    ui::StringGrid& grid = main.gridPages.ActivePageIndex == 1 ? main.variableGrid : main.dataGrid;
    grid.EditCell(grid.Col, grid.Row, text);
}

void ShowCellEditor(run::Program& program, const std::string& text) {
    CellEditor& editor = program.Window<app::CellEditor>();
    editor.cellLines.SetText(text);
    program.Host().ShowModal(editor);
}

}  // namespace tesmora::app
