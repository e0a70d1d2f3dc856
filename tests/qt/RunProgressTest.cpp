/*
 * Checks that long analysis runs paint their status-bar progress texts while they are still
 * running. PaintingHost repaints every rendered window on each progress call, and StatusPaints
 * watches paint events across the application, recording the non-empty labels of one status bar.
 * Each test fills the program's grids, renders the analysis dialog on a shown surface and clicks
 * Run inside the renderer's event. It then checks the painted texts, that the bar ends empty, and
 * that the report form was shown last. OneProcessor pins the run to one processor so the dense
 * point search lasts long enough to paint.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "app/tablewindows/ResetDialogs.hpp"
#include "descriptives/Descriptives.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/densepoint/DensePoint.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtConvert.hpp"
#include "support/ProgramFixture.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace tesmora::qt {
namespace {

// A host without dialogs whose progress paints the rendered windows, as the Qt host's does.
class PaintingHost : public ui::HeadlessHost {
public:
    void PaintProgress() override {
        // The base host's progress runs first, then every rendered window is painted, so the
        // status bar's widget can change while the run still holds control.
        HeadlessHost::PaintProgress();
        FormRenderer::PaintAll();
    }
};

// Counts the paints of the status bar's texts that are not empty.
class StatusPaints : public QObject {
public:
    // Filtering on the application rather than the bar sees the paints of the bar's child labels;
    // the destructor removes the filter so it never outlives the counted bar.
    explicit StatusPaints(const QWidget& bar) : bar_(bar) { qApp->installEventFilter(this); }
    ~StatusPaints() override { qApp->removeEventFilter(this); }
    int Count() const { return count_; }
    QString Last() const { return last_; }
    bool Painted(const QString& start) const {
        return std::any_of(texts_.begin(), texts_.end(), [&](const QString& text) { return text.startsWith(start); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* label = qobject_cast<const QLabel*>(watched);
        // Only labels that are direct children of the watched bar count, and empty texts are
        // skipped, so the paint that clears the bar at the end adds nothing.
        if (event->type() == QEvent::Paint && label != nullptr && label->parentWidget() == &bar_ &&
            !label->text().isEmpty()) {
            ++count_;
            last_ = label->text();
            texts_ << last_;
        }
        // Returning false lets the paint still reach the label.
        return false;
    }

private:
    const QWidget& bar_;
    int count_ = 0;
    QString last_;
    QStringList texts_;
};

// A started program with a painting host and one variable of the given cells per column.
void FillTable(test::ProgramFixture& f, const std::vector<std::vector<std::string>>& columns) {
    // The case count comes from the first column, so `columns` must not be empty and every column
    // must be at least that long.
    const int cases = static_cast<int>(columns.front().size());
    ui::StringGrid& data = f.Main().dataGrid;
    ui::StringGrid& vars = f.Main().variableGrid;
    // One extra column and row hold the header row 0 and column 0; 8 variables of 3000 cases give
    // a 9 x 3001 grid.
    data.SetSize(static_cast<int>(columns.size()) + 1, cases + 1);
    // Each variable takes a row of the variable grid from row 1 on, matching its data column.
    vars.SetSize(table::VarColumnCount, static_cast<int>(columns.size()) + 1);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int column = static_cast<int>(c) + 1;
        const std::string name = "x" + std::to_string(column);
        data.SetCell(column, 0, name);
        for (int row = 1; row <= cases; ++row) data.SetCell(column, row, columns[c][static_cast<std::size_t>(row - 1)]);
        vars.SetCell(table::VarShortName, column, name);
        vars.SetCell(table::VarType, column, "num=0_0;");
        vars.SetCell(table::VarGroupKind, column, "none");
    }
    table::LoadMissingSpecs(*f.program);
}

TEST(RunProgress, ARunOfAMillionCasesPaintsItsStatusTextsBeforeItEnds) {
    test::ProgramFixture f({}, true, std::make_unique<PaintingHost>());
    // The stattab folder is copied in before Start, so the started program finds it.
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(f.Start());
    f.Frame().UiEnglish = true;
    constexpr int kCases = 1'000'000;
    ui::StringGrid& data = f.Main().dataGrid;
    ui::StringGrid& vars = f.Main().variableGrid;
    data.SetSize(2, kCases + 1);
    data.SetCell(1, 0, "x");
    // Cells cycle through 0 to 996; row 998 holds "1".
    for (int row = 1; row <= kCases; ++row) data.SetCell(1, row, std::to_string(row % 997));
    vars.SetSize(table::VarColumnCount, 2);
    vars.SetCell(table::VarShortName, 1, "x");
    vars.SetCell(table::VarType, 1, "num=0_0;");
    vars.SetCell(table::VarGroupKind, 1, "none");
    table::LoadMissingSpecs(*f.program);

    descriptives::DescriptivesDialog& dialog = f.program->Window<descriptives::DescriptivesDialog>();
    dialog.resetButton.Click();
    dialog.offeredVariables.SetSelected(0, true);
    dialog.analysedArrow.Click();
    f.Frame().AnalysisCode = descriptives::DetailedStatisticsCode;
    dialog.FormActivate();

    QWidget surface;
    FormRenderer renderer(dialog, surface);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QWidget* bar = renderer.WidgetOf(dialog.statusBar);
    ASSERT_NE(bar, nullptr);
    // Made after the surface is exposed, so the paints of first showing it are not counted.
    StatusPaints paints(*bar);

    renderer.RunEvent([&] { dialog.runButton.Click(); });
    const int paintedDuringTheRun = paints.Count();
    EXPECT_GE(paintedDuringTheRun, 1);
    // Fifteen characters is the length of "Variable index:", so only the prefix of the last paint
    // is compared.
    EXPECT_EQ(paints.Last().left(15), QStringLiteral("Variable index:"));
    // The cleared bar is not counted by StatusPaints, so it is checked here on the dialog's own
    // status bar.
    EXPECT_EQ(dialog.statusBar.SimpleText, "") << "the bar is emptied at the end";
    EXPECT_EQ(f.host.ShownForms().back(), "TTextEdForm") << "the report was shown";
}

// Keeps this thread, and the threads it starts, on one processor while it lives.
class OneProcessor {
public:
    OneProcessor() {
        ::sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        // Takes the lowest processor in the saved set: a saved set of {2, 3} becomes {2}.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ::sched_setaffinity(0, sizeof one, &one);
    }
    // Restores the saved set, so later tests run on every processor again.
    ~OneProcessor() { ::sched_setaffinity(0, sizeof saved_, &saved_); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t saved_;
};

// The pattern dialog of a started program with the critical tables, set up for `code` on
// `cases` distinct cases of `variables` numeric variables, all of them analysed.
class PatternRunSetup {
public:
    // The fixture is built in the initialiser list with the painting host, before the body copies
    // tables and starts it.
    PatternRunSetup(int code, int cases, int variables) : f({}, true, std::make_unique<PaintingHost>()) {
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(f.Start());
        f.Frame().UiEnglish = true;
        std::vector<std::vector<std::string>> columns(static_cast<std::size_t>(variables));
        for (int i = 0; i < cases; ++i) {
            for (int v = 0; v < variables; ++v)
                columns[static_cast<std::size_t>(v)].push_back(std::to_string((i * (v + 3)) % 97 + i / 97));
        }
        FillTable(f, columns);
        tablewindows::ResetAnalysisDialogs(*f.program);
        f.Frame().AnalysisCode = code;
        ui::Fire(Dialog().OnActivate);
        for (int v = 0; v < variables; ++v) Dialog().offeredVariables.SetSelected(v, true);
        ui::Fire(Dialog().offeredVariables.OnClick);
        Dialog().analysedArrow.Click();
    }

    pattern::PatternDialog& Dialog() { return f.program->Window<pattern::PatternDialog>(); }

    // Clicks Run in the rendered dialog; `painted` is a text the status bar must paint meanwhile.
    void RunAndExpectPainted(const QString& painted) {
        QWidget surface;
        FormRenderer renderer(Dialog(), surface);
        surface.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
        QWidget* bar = renderer.WidgetOf(Dialog().statusBar);
        ASSERT_NE(bar, nullptr);
        StatusPaints paints(*bar);
        // The click runs inside the renderer's event, as a user's click would.
        renderer.RunEvent([&] { Dialog().runButton.Click(); });
        // On failure the message shows the last text the bar painted.
        EXPECT_TRUE(paints.Painted(painted)) << ToUtf8(paints.Last());
        EXPECT_EQ(Dialog().statusBar.SimpleText, "") << "the bar is emptied at the end";
        EXPECT_EQ(f.host.ShownForms().back(), "TTextEdForm") << "the report was shown";
    }

    test::ProgramFixture f;
};

TEST(RunProgress, AHierarchicalClusteringPaintsItsStepsBeforeItEnds) {
    // Long enough for paints a tenth of a second apart: 3000 distinct cases on 8 variables.
    PatternRunSetup t(pattern::ClusterCode, 3000, 8);
    // The reported cluster sizes are limited to 2 to 3.
    t.Dialog().smallestReportedSize.Text = "2";
    t.Dialog().largestReportedSize.Text = "3";
    t.RunAndExpectPainted(QStringLiteral("Step: "));
}

TEST(RunProgress, ADensePointSearchPaintsItsCasesWhileItCountsNeighbours) {
    PatternRunSetup t(pattern::DensePointCode, 20000, 24);
    // On one processor the count takes seconds, well past the second from which the passes paint,
    // however fast the machine's processors are.
    const OneProcessor oneProcessor;
    t.RunAndExpectPainted(QStringLiteral("Case: "));
}

}  // namespace
}  // namespace tesmora::qt
