/*
 * Writes help texts into the help column of the variable grid, for the grid's selected rows. The
 * first page's OK writes one text, built from its memo, into every selected row. The second page's
 * OK writes memo line k into the k-th selected row. Both run WriteHelp, which walks the selection,
 * refreshes the main window's shown variable and closes the dialog with Ok.
 */
#include "app/tablewindows/HelpTextEditor.hpp"

#include <algorithm>

#include "app/MainWindow.hpp"
#include "run/HelpTopic.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"

namespace tesmora::tablewindows {

HelpTextEditor::HelpTextEditor(run::Program& program) : ui::Form("TSugoEdForm"), program_(program) {
    Tag = 3238;
    Caption = "Editing the help of the selected variables";
    commonTextPage.Caption = "Unique helpstring";
    stringListPage.Caption = "Import from a stringlist";
    commonOkButton.Caption = listOkButton.Caption = "OK";
    commonOkButton.OnClick = [this] { WriteCommonText(); };
    listOkButton.OnClick = [this] { WriteLinePerVariable(); };
    commonCancelButton.Caption = listCancelButton.Caption = "Cancel";
    commonCancelButton.ModalResultValue = listCancelButton.ModalResultValue = ui::ModalResult::Cancel;
    commonHelpButton.Caption = listHelpButton.Caption = "Help";
    commonHelpButton.OnClick = [this] { ShowHelp(); };
    helpLines.WordWrap = false;
    helpLines.OnChange = [this] { CountLines(); };
    lineCountLabel.Caption = "0 lines";

    Layout = ui::Pages{
        pages,
        {ui::Group{commonTextPage,
                   ui::Column{commonText, ui::Buttons{commonOkButton, commonCancelButton, commonHelpButton}}},
         ui::Group{stringListPage, ui::Column{helpLines, lineCountLabel,
                                              ui::Buttons{listOkButton, listCancelButton, listHelpButton}}}}};
}

template <typename TextOfRow>
void HelpTextEditor::WriteHelp(TextOfRow textOfRow) {
    table::ChangeWatch changes(program_.Data);
    app::MainWindow& main = program_.Window<app::MainWindow>();
    ui::StringGrid& vars = main.variableGrid;
    const ui::GridRect block = ui::OrderedRect(vars.Selection);
    // Row 0 is the header and is never written; with rows 0..3 selected, rows 1..3 get texts 0..2,
    // because the index counts from top.
    const int top = std::max(block.Top, 1);
    // Bottom is capped at the last row of the grid.
    for (int row = top; row <= std::min(block.Bottom, vars.RowCount() - 1); ++row) {
        vars.SetCell(table::VarHelp, row, textOfRow(row - top));
    }
    main.ShowSelectedVariable();
    // The OK buttons set no modal result of their own, so the dialog closes here, after writing.
    EndModal(ui::ModalResult::Ok);
}

void HelpTextEditor::WriteCommonText() {
    const std::string text = table::HelpTextCell(commonText.Lines.Strings());
    WriteHelp([&](int) { return text; });
}

void HelpTextEditor::WriteLinePerVariable() {
    WriteHelp([&](int k) {
        const auto line = static_cast<std::size_t>(k);
        // Lines beyond the list give an empty text: with 2 lines and 3 selected rows, the third
        // row is cleared.
        return line < helpLines.Lines.size() ? std::string(helpLines.Lines[line]) : std::string();
    });
}

void HelpTextEditor::CountLines() { lineCountLabel.Caption = std::to_string(helpLines.Lines.size()) + " lines"; }

void HelpTextEditor::ShowHelp() { run::ShowHelpTopic(program_, "SugoEd.hlp"); }

}  // namespace tesmora::tablewindows
