// Opens the R analyses dialog on a table of 1000 variables, moves 500 of them into the input list
// and back, and switches the language; prints the time of each step (goal: under 0.2 s each).
//   QT_QPA_PLATFORM=offscreen qt_rdialog_bench

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.hpp"
#include "app/MainWindow.hpp"
#include "qt/FormDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtHost.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

constexpr int kVariables = 1000;
constexpr int kMoved = 500;

// Milliseconds elapsed on the steady clock since the given moment.
double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Runs a step of the model, then paints the window; prints the time of both.
template <typename Step>
void Timed(const char* what, Step step) {
    // The time covers the step itself, the refresh of every form and the event processing that
    // paints it.
    const Clock::time_point start = Clock::now();
    step();
    qt::FormRenderer::RefreshAll();
    QApplication::processEvents();
    std::printf("%s: %.1f ms\n", what, Milliseconds(start));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication application(argc, argv);
    const std::filesystem::path progDir = bench::MakeProgramFolder(argv[0], "tesmora-rdialog-bench");
    qt::QtHost host;
    run::Program program(host, progDir);
    if (!program.Start({})) return 1;
    app::MainWindow& main = program.Window<app::MainWindow>();
    // Eleven rows: the header row and 10 cases.
    main.dataGrid.SetSize(kVariables + 1, 11);
    main.variableGrid.SetSize(table::VarColumnCount, kVariables + 1);
    for (int v = 1; v <= kVariables; ++v) {
        const std::string name = "v" + std::to_string(v);
        main.dataGrid.SetCell(v, 0, name);
        main.variableGrid.SetCell(table::VarNumber, v, std::to_string(v));
        main.variableGrid.SetCell(table::VarShortName, v, name);
        main.variableGrid.SetCell(table::VarType, v, "num=0_0;");
    }
    rbridge::RAnalysisDialog& dialog = program.Window<rbridge::RAnalysisDialog>();
    // The analysis code is set before ResetLists, so the lists are built for that analysis.
    program.Frame.AnalysisCode = rbridge::HierarchicalRegressionCode;
    dialog.ResetLists();

    std::unique_ptr<qt::FormDialog> window;
    Timed("open the dialog", [&] {
        // The window is made inside the timed step, and the pointer keeps it alive until it is
        // reset after the last step.
        window = std::make_unique<qt::FormDialog>(dialog, nullptr);
        ui::Fire(dialog.OnActivate);
        window->show();
    });
    Timed("move 500 variables in", [&] {
        // The first 500 offered variables are selected and the rest unselected; OnClick is fired
        // so the dialog learns of the selection before the arrow is clicked.
        for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, i < kMoved);
        ui::Fire(dialog.offeredVariables.OnClick);
        dialog.inputArrow.Click();
    });
    Timed("move them back", [&] {
        // Every variable in the input list is selected, so the arrow moves all of them back.
        for (int i = 0; i < dialog.inputVariables.Count(); ++i) dialog.inputVariables.SetSelected(i, true);
        ui::Fire(dialog.inputVariables.OnClick);
        dialog.inputArrow.Click();
    });
    Timed("switch the language", [&] { main.hungarianButton.Click(); });
    // The window is destroyed here, before the program's folder is removed and before the program
    // and application go out of scope.
    window.reset();
    std::filesystem::remove_all(progDir);
    return 0;
}
