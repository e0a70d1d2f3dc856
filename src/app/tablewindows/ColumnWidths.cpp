/*
 * Sets the column widths of the main window's data and variable grids from text widths that the
 * host measures in the frame's font size, plus a 4-pixel margin. Each data-grid function first
 * sizes ColWidths to the grid's column count, so indexing by column stays in range. Big tables are
 * measured by sampling rows at both ends rather than every row.
 */
#include "app/tablewindows/ColumnWidths.hpp"

#include <algorithm>
#include <array>

#include "app/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"

namespace tesmora::tablewindows {

namespace {

constexpr int kMargin = 4;
constexpr int kMeasuredRows = 10;
// The designed widths of the definition columns; 0 keeps a column hidden.
constexpr std::array<int, table::VarColumnCount> kVariableGridWidths = {50, 100, 150, 100, 100, 100, 100, 0, 0, 0, 0};

int TextWidth(run::Program& program, std::string_view text) {
    return program.Host().TextWidth(std::string(text), program.Frame.FontSize);
}

ui::StringGrid& DataGridWithWidths(run::Program& program) {
    ui::StringGrid& data = program.Window<app::MainWindow>().dataGrid;
    // Entries that are missing are added at DefaultColWidth and surplus ones are dropped; existing
    // widths are kept.
    data.ColWidths.resize(static_cast<std::size_t>(data.ColCount()), data.DefaultColWidth);
    return data;
}

// The widest text of a column among rows first..last, of which only the first 11 and the last 10
// are read, plus the margin.
int FittedWidth(run::Program& program, const ui::StringGrid& grid, int col, int first, int last) {
    // headEnd caps the head at 11 rows, and tailStart never falls below headEnd, so no row is
    // measured twice. With first 0 and last 99, rows 0–10 and 90–99 are read. With first 0 and
    // last 5, rows 0–5 are read and the tail is empty, since tailStart is 6.
    const int headEnd = std::min(last + 1, first + kMeasuredRows + 1);
    const int tailStart = std::max(headEnd, last + 1 - kMeasuredRows);
    int widest = 0;
    auto measure = [&](int row) { widest = std::max(widest, TextWidth(program, grid.CellView(col, row))); };
    for (int row = first; row < headEnd; ++row) measure(row);
    for (int row = tailStart; row <= last; ++row) measure(row);
    return widest + kMargin;
}

}  // namespace

void FitColumnsToNames(run::Program& program) {
    ui::StringGrid& data = DataGridWithWidths(program);
    // Column 0 keeps its width; for each other column only its row-0 text is measured.
    for (int col = 1; col < data.ColCount(); ++col) {
        data.ColWidths[static_cast<std::size_t>(col)] = TextWidth(program, data.CellView(col, 0)) + kMargin;
    }
}

void AutoSizeDataColumns(run::Program& program) {
    ui::StringGrid& data = DataGridWithWidths(program);
    for (int col = 0; col < data.ColCount(); ++col) {
        data.ColWidths[static_cast<std::size_t>(col)] = FittedWidth(program, data, col, 0, data.RowCount() - 1);
    }
}

void WidenDataColumnsToCells(run::Program& program, const ui::GridRect& cells) {
    ui::StringGrid& data = DataGridWithWidths(program);
    const ui::GridRect block = ui::OrderedRect(cells);
    // The block is ordered and then clamped to the grid's rows. A block wholly outside them leaves
    // top above bottom, and no width changes. Widths here only grow.
    const int top = std::max(block.Top, 0);
    const int bottom = std::min(block.Bottom, data.RowCount() - 1);
    for (int col = std::max(block.Left, 0); col <= block.Right && col < data.ColCount(); ++col) {
        int& width = data.ColWidths[static_cast<std::size_t>(col)];
        if (top <= bottom) width = std::max(width, FittedWidth(program, data, col, top, bottom));
    }
}

void FitVariableGridColumns(run::Program& program) {
    ui::StringGrid& vars = program.Window<app::MainWindow>().variableGrid;
    // Each fit starts again from the designed widths, so nothing carries over from an earlier fit.
    // Columns designed at 0 are skipped and stay hidden, and column 0 keeps 50.
    vars.ColWidths.assign(kVariableGridWidths.begin(), kVariableGridWidths.end());
    for (int col = 1; col < table::VarColumnCount && col < vars.ColCount(); ++col) {
        int& width = vars.ColWidths[static_cast<std::size_t>(col)];
        if (width == 0) continue;
        for (int row = 0; row < vars.RowCount(); ++row)
            width = std::max(width, TextWidth(program, vars.CellView(col, row)) + kMargin);
    }
}

void ShowGroupKindsInLanguage(run::Program& program) {
    // The translation runs inside PreservingUnchanged so the table keeps its unchanged state; the
    // variable columns are then refitted to the new words.
    program.Data.PreservingUnchanged(
        [&] { table::TranslateGroupTypes(program.Data.Dictionary, program.Frame.UiEnglish); });
    FitVariableGridColumns(program);
}

}  // namespace tesmora::tablewindows
