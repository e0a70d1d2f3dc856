// The R analyses dialog through its rendered widgets: a variable moved by its arrow gets its
// scale type and block index in the lists beside it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QListWidget>
#include <QTabWidget>

#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "table/ResetDialogs.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

using Names = std::vector<std::string>;

TEST(RAnalysisDialogWindow, AVariableMovedByItsArrowGetsItsParallelEntries) {
    test::TestTable t({{"a", {"1", "2"}}, {"b", {"3", "4"}}});
    table::ResetAnalysisDialogs(t.Program());
    rbridge::RAnalysisDialog& dialog = t.Program().Window<rbridge::RAnalysisDialog>();
    t.Frame().AnalysisCode = rbridge::LogisticRegressionCode;
    QWidget surface;
    FormRenderer renderer(dialog, surface);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    renderer.RunEvent([&] { ui::Fire(dialog.OnActivate); });

    auto* offered = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.offeredVariables));
    ASSERT_NE(offered, nullptr);
    QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(offered->item(1)).center());
    QTest::mouseClick(qobject_cast<QAbstractButton*>(renderer.WidgetOf(dialog.inputArrow)), Qt::LeftButton);
    EXPECT_EQ(dialog.inputVariables.Items, Names{"b"});
    auto* scaleTypes = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.scaleTypes));
    auto* blockIndexes = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.blockIndexes));
    ASSERT_NE(scaleTypes, nullptr);
    ASSERT_NE(blockIndexes, nullptr);
    ASSERT_EQ(scaleTypes->count(), 1);
    EXPECT_EQ(scaleTypes->item(0)->text(), "Cont.");
    ASSERT_EQ(blockIndexes->count(), 1);
    EXPECT_EQ(blockIndexes->item(0)->text(), "1");

    // The block-index menu opens on a right click with Ctrl only.
    QMenu* menu = renderer.MenuOf(dialog.blockIndexMenu);
    ASSERT_NE(menu, nullptr);
    const QPoint at = blockIndexes->visualItemRect(blockIndexes->item(0)).center();
    for (const bool ctrl : {false, true}) {
        QTest::mousePress(blockIndexes->viewport(), Qt::RightButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, blockIndexes->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(blockIndexes->viewport(), &rightClick);
        QTest::mouseRelease(blockIndexes->viewport(), Qt::RightButton, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                            at);
        EXPECT_EQ(test::WaitUntil([&] { return menu->isVisible(); }, ctrl ? 2000 : 300), ctrl) << ctrl;
        menu->close();
    }

    auto* pages = qobject_cast<QTabWidget*>(renderer.WidgetOf(dialog.pages));
    ASSERT_NE(pages, nullptr);
    pages->setCurrentIndex(rbridge::KCentresClusteringCode - rbridge::FirstRCode);
    EXPECT_EQ(t.Frame().AnalysisCode, rbridge::KCentresClusteringCode);
    EXPECT_FALSE(dialog.scaleTypesPanel.Visible);
}

}  // namespace
}  // namespace tesmora::qt
