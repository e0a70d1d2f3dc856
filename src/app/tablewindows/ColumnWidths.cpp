#include "app/tablewindows/ColumnWidths.hpp"

#include <algorithm>

#include "app/MainWindow.hpp"

namespace tesmora::tablewindows {

namespace {

constexpr int kMargin = 4;
constexpr int kMeasuredRows = 10;

int TextWidth(run::Program& program, std::string_view text) {
    return program.Host().TextWidth(std::string(text), program.Frame.FontSize);
}

ui::StringGrid& DataGridWithWidths(run::Program& program) {
    ui::StringGrid& data = program.Window<app::MainWindow>().dataGrid;
    data.ColWidths.resize(static_cast<std::size_t>(data.ColCount()), data.DefaultColWidth);
    return data;
}

}  // namespace

void FitColumnsToNames(run::Program& program) {
    ui::StringGrid& data = DataGridWithWidths(program);
    for (int col = 1; col < data.ColCount(); ++col) {
        data.ColWidths[static_cast<std::size_t>(col)] = TextWidth(program, data.CellView(col, 0)) + kMargin;
    }
}

void AutoSizeDataColumns(run::Program& program) {
    ui::StringGrid& data = DataGridWithWidths(program);
    int rows = data.RowCount();
    int headRows = std::min(rows, kMeasuredRows + 1);
    int tailStart = std::max(headRows, rows - kMeasuredRows);
    for (int col = 0; col < data.ColCount(); ++col) {
        int widest = 0;
        auto measure = [&](int row) { widest = std::max(widest, TextWidth(program, data.CellView(col, row))); };
        for (int row = 0; row < headRows; ++row) measure(row);
        for (int row = tailStart; row < rows; ++row) measure(row);
        data.ColWidths[static_cast<std::size_t>(col)] = widest + kMargin;
    }
}

}  // namespace tesmora::tablewindows
