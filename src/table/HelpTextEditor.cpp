/*
 * Writes help texts into the help column of the variable grid's selected rows. The first tab
 * writes Memo1's lines, joined by HelpTextCell, into every selected row; the second writes Memo2's
 * lines one per row, in order. Both buttons go through WriteHelp, which then refreshes the shown
 * variable and closes the dialog with Ok.
 */
#include "table/HelpTextEditor.hpp"

#include <algorithm>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {

std::string HelpTextCell(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\\";
    return text;
}

HelpTextEditor::HelpTextEditor(frame::Program& program) : ui::Form("TSugoEdForm"), program_(program) {
    Caption = "Editing the help of the selected variables";
    TabSheet1.Caption = "Unique helpstring";
    TabSheet2.Caption = "Import from a stringlist";
    BitBtn3.Caption = BitBtn1.Caption = "OK";
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn4.Caption = BitBtn2.Caption = "Cancel";
    BitBtn4.ModalResultValue = BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn6.Caption = BitBtn5.Caption = "Help";
    BitBtn6.OnClick = [this] { BitBtn6Click(); };
    Memo2.WordWrap = false;
    Memo2.OnChange = [this] { Memo2Change(); };
    Label1.Caption = "0 lines";
}

template <typename TextOfRow>
void HelpTextEditor::WriteHelp(TextOfRow textOfRow) {
    frame::MainWindow& main = program_.MainWindow();
    ui::StringGrid& vars = main.variableGrid;
    const ui::GridRect block = ui::OrderedRect(vars.Selection);
    // Row 0 is the header, so a selection starting there begins at row 1, and the loop stops at
    // the grid's last row. The lambda gets the index relative to the first written row: with rows
    // 3..5 selected, row 3 gets 0 and row 5 gets 2.
    const int top = std::max(block.Top, 1);
    for (int row = top; row <= std::min(block.Bottom, vars.RowCount() - 1); ++row) {
        vars.SetCell(VarHelp, row, textOfRow(row - top));
    }
    main.ShowSelectedVariable();
    EndModal(ui::ModalResult::Ok);
}

void HelpTextEditor::BitBtn3Click() {
    const std::string text = HelpTextCell(Memo1.Lines);
    WriteHelp([&](int) { return text; });
}

void HelpTextEditor::BitBtn1Click() {
    WriteHelp([&](int k) {
        // Memo2 lines left over after the last selected row are not written anywhere.
        return static_cast<std::size_t>(k) < Memo2.Lines.size() ? Memo2.Lines[static_cast<std::size_t>(k)]
                                                                : std::string();
    });
}

void HelpTextEditor::Memo2Change() { Label1.Caption = std::to_string(Memo2.Lines.size()) + " lines"; }

void HelpTextEditor::BitBtn6Click() { frame::ShowHelpTopic(program_, "SugoEd.hlp"); }

}  // namespace tesmora::table
