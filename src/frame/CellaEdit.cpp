/*
 * A modal dialog for editing one grid cell. ShowCellEditor loads the text into the memo and shows
 * the dialog. Apply writes the memo back to the current cell of the grid on the main form's active
 * page. Its captions are fixed Hungarian texts set once in the constructor.
 */
#include "frame/CellaEdit.hpp"

#include "frame/Main.hpp"

namespace tesmora::frame {

TCellaEditForm::TCellaEditForm(Program& program) : ui::Form("TCellaEditForm"), program_(program) {
    Caption = "Cella editálása";
    Memo1.WordWrap = false;
    BitBtn1.Caption = "Alkalmazd";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Mégse";
    BitBtn2.Cancel = true;
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
}

void TCellaEditForm::BitBtn1Click() {
    std::string text;
    // The memo lines are joined with '|', so two lines "a" and "b" become the single cell text
    // "a|b".
    for (std::size_t i = 0; i < Memo1.Lines.size(); ++i) {
        if (i > 0) text += '|';
        text += Memo1.Lines[i];
    }
    TMainForm& main = program_.MainForm();
    // Page 1 holds StringGrid2; any other page writes to StringGrid1.
    ui::StringGrid& grid = main.PageControl1.ActivePageIndex == 1 ? main.StringGrid2 : main.StringGrid1;
    grid.EditCell(grid.Col, grid.Row, text);
}

void ShowCellEditor(Program& program, const std::string& text) {
    TCellaEditForm& editor = program.CellaEditForm();
    editor.Memo1.SetText(text);
    program.Host().ShowModal(editor);
}

}  // namespace tesmora::frame
