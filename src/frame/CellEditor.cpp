/*
 * A modal dialog for editing one grid cell. ShowCellEditor loads the text into the memo and shows
 * the dialog. Apply writes the memo back to the current cell of whichever grid the main window
 * shows. Its captions are fixed Hungarian texts set once in the constructor.
 */
#include "frame/CellEditor.hpp"

#include "frame/MainWindow.hpp"

namespace tesmora::frame {

CellEditor::CellEditor(Program& program) : ui::Form("TCellaEditForm"), program_(program) {
    Caption = "Cella editálása";
    Memo1.WordWrap = false;
    BitBtn1.Caption = "Alkalmazd";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Mégse";
    BitBtn2.Cancel = true;
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
}

void CellEditor::BitBtn1Click() {
    std::string text;
    // The lines are joined with '|', so "a" and "b" become "a|b" and a multi-line cell goes back
    // as one text.
    for (std::size_t i = 0; i < Memo1.Lines.size(); ++i) {
        if (i > 0) text += '|';
        text += Memo1.Lines[i];
    }
    MainWindow& main = program_.MainWindow();
    // Page 1 holds the variable grid; any other page writes to the data grid.
    ui::StringGrid& grid = main.gridPages.ActivePageIndex == 1 ? main.variableGrid : main.dataGrid;
    grid.EditCell(grid.Col, grid.Row, text);
}

void ShowCellEditor(Program& program, const std::string& text) {
    CellEditor& editor = program.CellEditor();
    editor.Memo1.SetText(text);
    program.Host().ShowModal(editor);
}

}  // namespace tesmora::frame
