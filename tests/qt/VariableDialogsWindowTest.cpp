#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::qt {
namespace {

TEST(VariableDialogsWindow, EveryNewDialogRendersAndTheTypeDialogWorksThroughItsWidgets) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    for (const char* name : {"TBeszurEForm", "TEsetTorolForm", "TValtTorolForm", "TBeszurVForm", "TDefaultForm",
                             "TTipusokForm", "TMissingForm", "TCimkekForm", "TGDvalForm"}) {
        QWidget surface;
        FormRenderer renderer(f.program->FormNamed(name), surface);
        EXPECT_FALSE(surface.findChildren<QPushButton*>().isEmpty()) << name;
    }

    tablewindows::VariableTypeDialog& type = f.program->Window<tablewindows::VariableTypeDialog>();
    f.Frame().VarDialogMode = "DEFAULT";
    type.Preset("num=0_0;", "");
    QWidget surface;
    FormRenderer renderer(type, surface);
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    auto* minimum = qobject_cast<QLineEdit*>(renderer.WidgetOf(type.minimumField));
    auto* maximum = qobject_cast<QLineEdit*>(renderer.WidgetOf(type.maximumField));
    ASSERT_TRUE(minimum != nullptr && maximum != nullptr);
    minimum->selectAll();
    test::TypeText(minimum, QStringLiteral("1"));
    maximum->selectAll();
    test::TypeText(maximum, QStringLiteral("5"));
    EXPECT_FALSE(type.unlimitedRange.Checked);
    QTest::mouseClick(qobject_cast<QPushButton*>(renderer.WidgetOf(type.okButton)), Qt::LeftButton);
    EXPECT_EQ(f.program->Window<tablewindows::DefaultVariableDialog>().defaultType.Text, "num=1_5;");
}

}  // namespace
}  // namespace tesmora::qt
