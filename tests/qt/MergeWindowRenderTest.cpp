// The merge window through its rendered widgets: the yellow frames stand around the lists the key
// arrow works with, and the merge panel's bar shows how far the merge has come.

#include <gtest/gtest.h>

#include <QFrame>
#include <QListWidget>
#include <QProgressBar>

#include "app/tablewindows/DataFileCommands.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

TEST(MergeWindowRender, TheKeyFramesStandAroundTheirListsAndTheBarFillsWithTheMerge) {
    // The working table has variables key and x and two cases.
    test::TestTable t({{"key", {"1", "2"}}, {"x", {"3", "4"}}});
    const std::filesystem::path path = t.f.Path("added.kvd");
    // The added file declares variables key and y with one case, so key is the variable the two
    // tables share.
    test::ProgramFixture::WriteFile(path,
                                    "<Tesmora_for_windows>=2.0;\r\n<variables>=2;\r\n<cases>=1;\r\n"
                                    "#=1;\r\n<name>=key;\r\n<longname>=;\r\n$num=0_0;\r\n<assign>=none;\r\n<labels>=;\r\n"
                                    "<help>=;\r\n<missing>=;\r\n"
                                    "#=2;\r\n<name>=y;\r\n<longname>=;\r\n$num=0_0;\r\n<assign>=none;\r\n<labels>=;\r\n"
                                    "<help>=;\r\n<missing>=;\r\n<datamatrix>=;\r\n2\t5\r\n");
    datamgmt::MergeWindow& window = t.Program().Window<datamgmt::MergeWindow>();
    // The Tag picks the add-variables kind of merge.
    window.mergeButton.Tag = datamgmt::AddVariablesTag;
    ASSERT_TRUE(tablewindows::ReadMergeFile(t.Program(), path));
    // OnActivate is fired and page 1 selected before rendering, so the renderer builds its widgets
    // from a window that is already filled.
    ui::Fire(window.OnActivate);
    window.pages.SelectPage(1);

    QWidget surface;
    FormRenderer renderer(window, surface);
    // A fixed size gives the lists room, because the frame checks compare exact rectangles.
    surface.resize(1000, 700);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));

    const auto frameOf = [&surface](const char* name) { return surface.findChild<QFrame*>(name); };
    // A frame counts as around a control when it is visible, shares the control's parent and
    // reaches 2 pixels past it on every side. A list at (10,10) sized 100 by 50 needs a frame at
    // (8,8) sized 104 by 54.
    const auto around = [&](const char* name, const ui::Control& control) {
        QFrame* frame = frameOf(name);
        QWidget* target = renderer.WidgetOf(control);
        return frame != nullptr && target != nullptr && frame->isVisible() &&
               frame->parentWidget() == target->parentWidget() &&
               frame->geometry() == target->geometry().adjusted(-2, -2, 2, 2);
    };
    // A frame that was never created counts as hidden, as does one that exists but is not visible.
    const auto hidden = [&](const char* name) { return frameOf(name) == nullptr || !frameOf(name)->isVisible(); };

    // A click on the added list frames it alone.
    auto* added = qobject_cast<QListWidget*>(renderer.WidgetOf(window.addedVariables));
    ASSERT_NE(added, nullptr);
    QTest::mouseClick(added->viewport(), Qt::LeftButton, {}, added->visualItemRect(added->item(0)).center());
    EXPECT_TRUE(test::WaitUntil([&] { return around("Shape2", window.addedVariables); }));
    EXPECT_TRUE(hidden("Shape1"));
    EXPECT_TRUE(hidden("Shape3"));

    // The key taken from it, every list the arrow joins is framed.
    renderer.RunEvent([&] { window.keyArrow.Click(); });
    EXPECT_TRUE(test::WaitUntil([&] {
        return around("Shape1", window.workingVariables) && around("Shape2", window.addedVariables) &&
               around("Shape3", window.keyList);
    }));

    renderer.RunEvent([&] {
        // For each list the first item is selected and OnClick is fired, as a real click would do,
        // before that list's own arrow is pressed.
        for (ui::ListBox* list : {&window.workingVariables, &window.addedVariables}) {
            list->SetSelected(0, true);
            ui::Fire(list->OnClick);
            (list == &window.workingVariables ? window.workingArrow : window.addedArrow).Click();
        }
    });
    auto* bar = qobject_cast<QProgressBar*>(renderer.WidgetOf(window.mergeProgress));
    ASSERT_NE(bar, nullptr);
    // The bar stays hidden until a merge has run.
    EXPECT_FALSE(bar->isVisible());
    renderer.RunEvent([&] { window.mergeButton.Click(); });
    // The page is selected again and the renderer refreshed so that the widgets reflect the window
    // after the merge.
    window.pages.SelectPage(1);
    renderer.Refresh();
    EXPECT_TRUE(test::WaitUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->maximum(), window.mergeProgress.Max);
    // A finished merge leaves the bar full, at the window's mergeProgress.Max.
    EXPECT_EQ(bar->value(), bar->maximum());
}

}  // namespace
}  // namespace tesmora::qt
