// The pattern dialog through its rendered widgets: a page chosen by its tab, a variable moved by
// its arrow and Run pressed start the module with the roles marked.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScreen>
#include <QListWidget>
#include <QTabWidget>

#include "app/tablewindows/ResetDialogs.hpp"
#include "pattern/PatternDialog.hpp"
#include "qt/FormDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "run/AnalysisRegistry.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

// Records runs for every code from FirstPatternCode up to and including the last of the
// PatternModuleCount module codes.
run::ProgramDeclarations RecordingRuns() {
    return test::RunsRecorded(pattern::FirstPatternCode, pattern::FirstPatternCode + pattern::PatternModuleCount - 1);
}

TEST(PatternDialogWindow, RunFromTheWidgetsStartsTheModuleWithTheRolesMarked) {
    test::TestTable t({{"a", {"1", "2", "3"}}, {"b", {"3", "4", "5"}}}, true, '.', RecordingRuns());
    tablewindows::ResetAnalysisDialogs(t.Program());
    pattern::PatternDialog& dialog = t.Program().Window<pattern::PatternDialog>();
    // Starting on DescribeCode means only the tab change below can move AnalysisCode to
    // ExaconCode.
    t.Frame().AnalysisCode = pattern::DescribeCode;
    QWidget surface;
    FormRenderer renderer(dialog, surface);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    // OnActivate runs through RunEvent so the rendered lists show the variables it fills in.
    renderer.RunEvent([&] { ui::Fire(dialog.OnActivate); });

    auto* pages = qobject_cast<QTabWidget*>(renderer.WidgetOf(dialog.modulePages));
    ASSERT_NE(pages, nullptr);
    // The tabs follow module-code order, so ExaconCode's tab sits at its offset from
    // FirstPatternCode.
    pages->setCurrentIndex(pattern::ExaconCode - pattern::FirstPatternCode);
    EXPECT_EQ(t.Frame().AnalysisCode, pattern::ExaconCode);

    auto* offered = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.offeredVariables));
    ASSERT_NE(offered, nullptr);
    // One entry is offered for each of the table's two variables.
    ASSERT_EQ(offered->count(), 2);
    // Item 1 is b, the second variable, and it is moved by the analysed arrow.
    QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(offered->item(1)).center());
    QTest::mouseClick(qobject_cast<QAbstractButton*>(renderer.WidgetOf(dialog.analysedArrow)), Qt::LeftButton);
    EXPECT_EQ(dialog.analysedVariables.Items, std::vector<std::string>{"b"});
    QTest::mouseClick(qobject_cast<QAbstractButton*>(renderer.WidgetOf(dialog.runButton)), Qt::LeftButton);
    EXPECT_EQ(test::StartedRuns, std::vector<int>{pattern::ExaconCode});
    // After Run, only the last of the three entries carries X, the mark that the test expects for
    // b; the others stay blank.
    EXPECT_EQ(t.Program().Table.VariableRoleTable, (std::vector<char>{' ', ' ', 'X'}));
}

TEST(PatternDialogWindow, OpensAtTheTopOfTheScreen) {
    test::TestTable t({{"a", {"1", "2", "3"}}});
    pattern::PatternDialog& dialog = t.Program().Window<pattern::PatternDialog>();
    // The dialog has no parent, so it is placed on the screen by itself.
    FormDialog window(dialog, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    // The top edge sits at the top of the available area, which leaves out space the screen
    // reserves.
    EXPECT_EQ(window.y(), available.top());
    // Centred where it fits; a window wider than the screen keeps its left edge on it.
    if (window.width() < available.width()) {
        // A tolerance of 1 pixel absorbs rounding from the integer halving.
        EXPECT_NEAR(window.x() + window.width() / 2, available.center().x(), 1);
    } else {
        EXPECT_EQ(window.x(), available.left());
    }
}

}  // namespace
}  // namespace tesmora::qt
