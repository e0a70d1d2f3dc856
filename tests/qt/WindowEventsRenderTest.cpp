// Whatever the mouse does on a rendered window, a control without a handler for it does nothing.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>

#include "app/tablewindows/ResetDialogs.hpp"
#include "descriptives/Descriptives.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

bool IsCommandKind(ui::ControlKind kind) {
    return kind == ui::ControlKind::Button || kind == ui::ControlKind::BitBtn || kind == ui::ControlKind::SpeedButton;
}

// The points of a widget that a user double-clicks and right-clicks: each of a list's first items,
// else the middle of what it shows.
std::vector<QPoint> PointsToClick(QWidget& widget) {
    if (auto* list = qobject_cast<QListWidget*>(&widget)) {
        std::vector<QPoint> points;
        for (int i = 0; i < std::min(list->count(), 4); ++i) points.push_back(list->visualItemRect(list->item(i)).center());
        return points;
    }
    return {widget.rect().center()};
}

QWidget& ClickedSurface(QWidget& widget) {
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    return area != nullptr ? *area->viewport() : widget;
}

// A user's double click: a click, then a second press that the widget takes as a double click.
void DoubleClick(QWidget& target, const QPoint& at) {
    QTest::mouseClick(&target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&target, Qt::LeftButton, {}, at);
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

struct WindowCase {
    const char* Name;
    int AnalysisCode;
    // The window with variables in its lists, shown for its analysis.
    std::function<ui::Form&(run::Program&)> Prepare;
};

// A double click and a right click on every list row and on every other control of a few
// windows: a list with no handler for a double click (the R dialog's rows, the descriptive
// statistics' variables) does nothing.
TEST(WindowEventsRendered, NoClickOnAControlWithoutAHandlerEndsTheProgram) {
    const WindowCase windows[] = {
        {"R analyses, binary logistic regression", rbridge::LogisticRegressionCode,
         [](run::Program& program) -> ui::Form& {
             auto& dialog = program.Window<rbridge::RAnalysisDialog>();
             dialog.offeredVariables.SetSelected(0, true);
             dialog.inputArrow.Click();
             dialog.offeredVariables.SetSelected(0, true);
             dialog.dependentArrow.Click();
             return dialog;
         }},
        {"basic descriptive statistics", descriptives::BasicStatisticsCode,
         [](run::Program& program) -> ui::Form& {
             auto& dialog = program.Window<descriptives::DescriptivesDialog>();
             dialog.offeredVariables.SetSelected(0, true);
             dialog.analysedArrow.Click();
             return dialog;
         }},
    };
    for (const WindowCase& window : windows) {
        SCOPED_TRACE(window.Name);
        test::TestTable t({{"a", {"1", "2", "3"}}, {"b", {"0", "1", "1"}}, {"c", {"3", "4", "5"}}});
        tablewindows::ResetAnalysisDialogs(t.Program());
        t.Frame().AnalysisCode = window.AnalysisCode;
        ui::Form& form = window.Prepare(t.Program());
        QWidget surface;
        FormRenderer renderer(form, surface);
        surface.show();
        if (!QTest::qWaitForWindowExposed(&surface)) {
            ADD_FAILURE() << "expected QTest::qWaitForWindowExposed(&surface)";
            continue;
        }
        renderer.RunEvent([&] { ui::Fire(form.OnActivate); });

        int clicked = 0;
        test::ForEachControl(form, [&](ui::Control& control) {
            QWidget* widget = renderer.WidgetOf(control);
            if (widget == nullptr || !widget->isVisible() || IsCommandKind(control.Kind())) return;
            for (const QPoint& point : PointsToClick(*widget)) {
                QWidget& target = ClickedSurface(*widget);
                const QPoint at = target.mapFrom(widget, point);
                EXPECT_NO_THROW(DoubleClick(target, at)) << control.Name();
                QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
                EXPECT_NO_THROW(QCoreApplication::sendEvent(&target, &rightClick)) << control.Name();
                CloseMenus();
                ++clicked;
            }
        });
        EXPECT_GT(clicked, 5);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
}  // namespace tesmora::qt
