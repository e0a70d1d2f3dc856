// Opens the main window on a table of 1,000,000 cases (unless told; at least 2000) by 10
// variables, scrolls to the end, and pastes a 1000 x 10 block into its middle through the paste
// command; prints each time.
//   QT_QPA_PLATFORM=offscreen qt_grid_bench [cases]

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.hpp"
#include "app/MainWindow.hpp"
#include "qt/GridView.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtHost.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

// Columns of cases; each grid gets one more, since column 0 of the data grid holds the case
// numbers and row 0 of the variable grid is its header.
constexpr int kVariables = 10;

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // Any told count is raised to 2000 or more (a count that atoi cannot read gives 0, so 2000),
    // so the 1000-row block pasted from the middle row runs from row 1000 to row 1999 and stays
    // inside the table.
    const int cases = argc > 1 ? std::max(2000, std::atoi(argv[1])) : 1'000'000;
    QApplication application(argc, argv);
    const std::filesystem::path progDir = bench::MakeProgramFolder(argv[0], "tesmora-grid-bench");
    qt::QtHost host;
    run::Program program(host, progDir);
    if (!program.Start({})) return 1;
    app::MainWindow& main = program.Window<app::MainWindow>();
    main.FormActivate();
    ui::StringGrid& data = main.dataGrid;
    ui::StringGrid& vars = main.variableGrid;
    // Row 0 holds the variable names, so cases start at row 1.
    data.SetSize(kVariables + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, kVariables + 1);
    for (int v = 1; v <= kVariables; ++v) {
        data.SetCell(v, 0, "v" + std::to_string(v));
        vars.SetCell(table::VarShortName, v, "v" + std::to_string(v));
        vars.SetCell(table::VarType, v, "num=0_0;");
        // A cell holds (r * 7 + v) % 1000, e.g. case 1 of v1 holds 8; the grid is filled before
        // the view exists, so the timed open measures only the view.
        for (int r = 1; r <= cases; ++r) data.SetCell(v, r, std::to_string((r * 7 + v) % 1000));
    }
    for (int r = 1; r <= cases; ++r) data.SetCell(0, r, std::to_string(r));

    // The open is timed from building the view to the end of its first event processing.
    Clock::time_point start = Clock::now();
    qt::MainWindowView window(main);
    window.show();
    QApplication::processEvents();
    std::printf("open the grid on %d x %d: %.1f ms\n", cases, kVariables, Milliseconds(start));

    qt::GridView* grid = nullptr;
    // Only the view whose model shows the data grid, not the variable grid, is taken.
    for (qt::GridView* view : window.findChildren<qt::GridView*>()) {
        if (&view->Model().Grid() == &data) grid = view;
    }
    if (grid == nullptr) return 1;
    start = Clock::now();
    grid->scrollToBottom();
    // Events are processed after each scroll so each position is drawn before the next.
    QApplication::processEvents();
    grid->scrollToTop();
    QApplication::processEvents();
    std::printf("scroll to the end and back: %.1f ms\n", Milliseconds(start));

    std::string block;
    for (int r = 0; r < 1000; ++r) {
        // Row r, column c of the block holds r + c, tab-separated, each row ending in CR LF.
        for (int c = 0; c < kVariables; ++c) block += std::to_string(r + c) + (c + 1 < kVariables ? "\t" : "\r\n");
    }
    host.SetClipboardText(block);
    // The cell selected before the paste is column 1 of the middle case.
    data.SelectCell(1, cases / 2);
    start = Clock::now();
    main.PasteBlock();
    // Refreshing and processing events puts the redraw inside the paste's time.
    window.RefreshFromModel();
    QApplication::processEvents();
    std::printf("paste 1000 x %d: %.1f ms\n", kVariables, Milliseconds(start));
    std::filesystem::remove_all(progDir);
    return 0;
}
