// The R analyses dialog through its rendered widgets: a variable moved by its arrow gets its
// scale type and block index in the lists beside it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QListWidget>
#include <QTabWidget>

#include "app/tablewindows/ResetDialogs.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

using Names = std::vector<std::string>;

TEST(RAnalysisDialogWindow, AVariableMovedByItsArrowGetsItsParallelEntries) {
    test::TestTable t({{"a", {"1", "2"}}, {"b", {"3", "4"}}});
    tablewindows::ResetAnalysisDialogs(t.Program());
    rbridge::RAnalysisDialog& dialog = t.Program().Window<rbridge::RAnalysisDialog>();
    // The analysis code is set before OnActivate fires, so that activating the dialog makes
    // logistic regression the current analysis, with its button framed.
    t.Frame().AnalysisCode = rbridge::LogisticRegressionCode;
    QWidget surface;
    FormRenderer renderer(dialog, surface);
    surface.show();
    // The surface must be exposed before OnActivate fires, so that the geometries checked below
    // are laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    renderer.RunEvent([&] { ui::Fire(dialog.OnActivate); });

    // The frame of the current analysis's button stands three pixels outside it.
    QWidget* logistic = renderer.WidgetOf(dialog.logisticButton);
    ASSERT_NE(logistic, nullptr);
    auto* frame = surface.findChild<QFrame*>("Shape4");
    ASSERT_NE(frame, nullptr);
    // The check is retried because the frame may be placed after layout. For example, a button at
    // 10,20 sized 80x25 needs the frame at 7,17 sized 86x31, three pixels wider on each side.
    EXPECT_TRUE(test::WaitUntil([&] { return frame->isVisible() && frame->geometry() == logistic->geometry().adjusted(-3, -3, 3, 3); }))
        << frame->geometry().x() << "," << frame->geometry().y() << " " << frame->width() << "x" << frame->height();
    // Both widgets share a parent, so their geometries are compared in the same coordinates.
    EXPECT_EQ(frame->parentWidget(), logistic->parentWidget());

    auto* offered = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.offeredVariables));
    ASSERT_NE(offered, nullptr);
    // Row 1 of the offered list is "b", the second table column; it must be selected before the
    // arrow can move it.
    QTest::mouseClick(offered->viewport(), Qt::LeftButton, {}, offered->visualItemRect(offered->item(1)).center());
    QTest::mouseClick(qobject_cast<QAbstractButton*>(renderer.WidgetOf(dialog.inputArrow)), Qt::LeftButton);
    EXPECT_EQ(dialog.inputVariables.Items, Names{"b"});
    auto* scaleTypes = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.scaleTypes));
    auto* blockIndexes = qobject_cast<QListWidget*>(renderer.WidgetOf(dialog.blockIndexes));
    ASSERT_NE(scaleTypes, nullptr);
    ASSERT_NE(blockIndexes, nullptr);
    // Each list beside the input variables holds one entry per input variable, here the defaults
    // "Cont." and "1".
    ASSERT_EQ(scaleTypes->count(), 1);
    EXPECT_EQ(scaleTypes->item(0)->text(), "Cont.");
    ASSERT_EQ(blockIndexes->count(), 1);
    EXPECT_EQ(blockIndexes->item(0)->text(), "1");

    // The block-index menu opens on a right click or a click with Ctrl, never on a plain left click.
    QMenu* menu = renderer.MenuOf(dialog.blockIndexMenu);
    ASSERT_NE(menu, nullptr);
    const QPoint at = blockIndexes->visualItemRect(blockIndexes->item(0)).center();
    const struct {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Keys;
        bool Opens;
    } clicks[] = {{Qt::RightButton, Qt::NoModifier, true},
                  {Qt::LeftButton, Qt::NoModifier, false},
                  {Qt::LeftButton, Qt::ControlModifier, true},
                  {Qt::RightButton, Qt::ControlModifier, true}};
    for (const auto& click : clicks) {
        // The trace names the button by its Qt value (1 for left, 2 for right) and adds " with
        // Ctrl" when Ctrl is held.
        SCOPED_TRACE(std::to_string(static_cast<int>(click.Button)) + (click.Keys == Qt::ControlModifier ? " with Ctrl" : ""));
        QTest::mousePress(blockIndexes->viewport(), click.Button, click.Keys, at);
        // QTest's mouse events carry no context-menu event, so a right click sends one by hand
        // between press and release, as a desktop would.
        if (click.Button == Qt::RightButton) {
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, blockIndexes->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(blockIndexes->viewport(), &rightClick);
        }
        QTest::mouseRelease(blockIndexes->viewport(), click.Button, click.Keys, at);
        if (click.Opens) {
            EXPECT_TRUE(test::WaitUntil([&] { return menu->isVisible(); }));
        } else {
            // A short bound keeps this case quick: here the menu must stay hidden, and WaitUntil
            // returns false once the 300 ms pass.
            EXPECT_FALSE(test::WaitUntil([&] { return menu->isVisible(); }, 300));
        }
        // Closing the menu and waiting briefly lets each click start with no menu open.
        menu->close();
        QTest::qWait(20);
    }
    // A digit chosen in the menu goes into the selected entry.
    blockIndexes->item(0)->setSelected(true);
    // The dialog's own selection is set too, so that the digit chosen in the menu applies to entry
    // 0.
    renderer.RunEvent([&] { dialog.blockIndexes.SetSelected(0, true); });
    QAction* four = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "4") four = action;
    }
    ASSERT_NE(four, nullptr);
    four->trigger();
    EXPECT_EQ(dialog.blockIndexes.Items, Names{"4"});

    // A Ctrl+click on the selected entry deselects it; the digit chosen still goes into it.
    QTest::mouseClick(blockIndexes->viewport(), Qt::LeftButton, {}, at);
    // The Ctrl+click below is only meaningful once the dialog agrees that the entry is selected.
    ASSERT_TRUE(test::WaitUntil([&] { return dialog.blockIndexes.Selected(0); }));
    QTest::mouseClick(blockIndexes->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_TRUE(test::WaitUntil([&] { return menu->isVisible(); }));
    for (QAction* action : menu->actions()) {
        if (action->text() == "7") action->trigger();
    }
    menu->close();
    EXPECT_EQ(dialog.blockIndexes.Items, Names{"7"});

    auto* pages = qobject_cast<QTabWidget*>(renderer.WidgetOf(dialog.pages));
    ASSERT_NE(pages, nullptr);
    // A tab's index is its code's offset from FirstRCode. Switching tabs changes the frame's
    // AnalysisCode, and for k-centres clustering the scale-type panel is expected to be hidden.
    pages->setCurrentIndex(rbridge::KCentresClusteringCode - rbridge::FirstRCode);
    EXPECT_EQ(t.Frame().AnalysisCode, rbridge::KCentresClusteringCode);
    EXPECT_FALSE(dialog.scaleTypesPanel.Visible);
}

}  // namespace
}  // namespace tesmora::qt
