#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/MissingValuesDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "qt/FormRenderer.hpp"
#include "qt/GridView.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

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

// The widget of a control in the window that shows it.
template <typename Widget>
Widget* WidgetOfControl(const ui::Control& control) {
    return qobject_cast<Widget*>(FormRenderer::RenderedWidget(control));
}

// The window of a form on screen; nullptr when none shows it.
QWidget* WindowShowing(const ui::Control& control) {
    QWidget* widget = FormRenderer::RenderedWidget(control);
    return widget != nullptr && widget->window()->isVisible() ? widget->window() : nullptr;
}

// The windows as they stand on the screen, the later ones over the earlier.
QPixmap ScreenOf(const std::vector<QWidget*>& windows) {
    QPixmap screen(QApplication::primaryScreen()->size());
    screen.fill(Qt::darkGray);
    QPainter painter(&screen);
    for (QWidget* window : windows) painter.drawPixmap(window->frameGeometry().topLeft(), window->grab());
    return screen;
}

// The "..." of a variable's Missing cell shows the type dialog, whose OK writes the codes, and over it
// the missing-value dialog, 100 pixels right of and below its corner. The code edits show the
// variable's own codes: a code typed and then cancelled does not stay for the next typing.
TEST(VariableDialogsWindow, TheMissingCellShowsTheTypeDialogWithTheMissingValueDialogOverIt) {
    test::ProgramFixture f;
    QtHost host;
    run::Program program(host, f.ProgDir());
    ASSERT_TRUE(program.Start({}));
    app::MainWindow& main = program.Window<app::MainWindow>();
    main.dataGrid.SetSize(3, 5);
    main.variableGrid.SetSize(table::VarColumnCount, 3);
    for (const int v : {1, 2}) {
        main.dataGrid.SetCell(v, 0, "v" + std::to_string(v));
        main.variableGrid.SetCell(table::VarShortName, v, "v" + std::to_string(v));
        main.variableGrid.SetCell(table::VarType, v, "num=0_0;");
    }
    auto& type = program.Window<tablewindows::VariableTypeDialog>();
    auto& missing = program.Window<tablewindows::MissingValuesDialog>();
    const std::vector<ui::Edit*> codeEdits = {&missing.firstDiscrete, &missing.secondDiscrete, &missing.thirdDiscrete,
                                              &missing.rangeLow,      &missing.rangeHigh,      &missing.rangeDiscrete};

    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Renderer().RunEvent([&] { main.gridPages.SelectPage(1); });
    auto* grid = qobject_cast<GridView*>(window.Renderer().WidgetOf(main.variableGrid));
    ASSERT_NE(grid, nullptr);

    // What the user met in the missing-value dialog and then in the type dialog.
    struct Seen {
        bool TypeDialogBehind = false;
        QPoint Offset;
        std::vector<std::string> Codes;  // the code edits as the missing-value dialog opened
        std::string TypeDialogCodes;
    };
    // Presses the "..." of a variable's Missing cell; in the missing-value dialog gives the discrete
    // code 9 (when `typeNine` is set) and presses Continue; then presses a button of the type dialog.
    // `picture` names the screenshots of the two windows, when it is given.
    const auto editMissing = [&](int row, bool typeNine, ui::Button& typeButton, const QString& picture) {
        const QModelIndex cell =
            grid->model()->index(grid->Model().ModelRow(row), grid->Model().ModelColumn(table::VarMissing));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QWidget* dots = window.Renderer().WidgetOf(main.cellDialogButton);
        EXPECT_TRUE(dots->isVisible());
        Seen seen;
        bool continued = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* typeWindow = WindowShowing(type.okButton);
            QWidget* missingWindow = WindowShowing(missing.continueButton);
            if (modal == nullptr) return;
            if (!continued && modal == missingWindow) {
                continued = true;
                seen.TypeDialogBehind = typeWindow != nullptr;
                if (typeWindow != nullptr) {
                    seen.Offset = missingWindow->frameGeometry().topLeft() - typeWindow->frameGeometry().topLeft();
                }
                for (const ui::Edit* edit : codeEdits) {
                    seen.Codes.push_back(ToUtf8(WidgetOfControl<QLineEdit>(*edit)->text()));
                }
                if (typeNine) {
                    WidgetOfControl<QAbstractButton>(missing.discreteMissingValues)->click();
                    QLineEdit* first = WidgetOfControl<QLineEdit>(missing.firstDiscrete);
                    first->setFocus();
                    first->end(false);
                    test::TypeText(first, QStringLiteral("9"));
                }
                if (!picture.isEmpty() && typeWindow != nullptr) {
                    EXPECT_TRUE(ScreenOf({&window, typeWindow, missingWindow}).save(picture + "-missing.png"));
                }
                QTest::mouseClick(WidgetOfControl<QAbstractButton>(missing.continueButton), Qt::LeftButton);
            } else if (continued && modal == typeWindow) {
                seen.TypeDialogCodes = ToUtf8(WidgetOfControl<QLineEdit>(type.missingValues)->text());
                if (!picture.isEmpty()) {
                    EXPECT_TRUE(ScreenOf({&window, typeWindow}).save(picture + "-type.png"));
                }
                QTest::mouseClick(WidgetOfControl<QAbstractButton>(typeButton), Qt::LeftButton);
                user.stop();
            }
        });
        user.start(10);
        QTest::mouseClick(dots, Qt::LeftButton);
        user.stop();
        EXPECT_TRUE(continued);
        return seen;
    };

    const QString folder = QStringLiteral(TESMORA_PROGRAM_DIR "/screenshots/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::vector<std::string> none(6);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "english" : "magyar");
        window.Renderer().RunEvent([&] { (english ? main.englishButton : main.hungarianButton).Click(); });
        const int row = english ? 2 : 1;

        // The type dialog's Cancel drops the code given in the missing-value dialog.
        Seen seen = editMissing(row, true, type.cancelButton,
                                folder + "TTipusokForm-TMissingForm-" + (english ? "english" : "magyar"));
        EXPECT_TRUE(seen.TypeDialogBehind) << "the type dialog shows first";
        EXPECT_EQ(seen.Offset, QPoint(100, 100));
        EXPECT_EQ(seen.Codes, none);
        EXPECT_EQ(seen.TypeDialogCodes, "9");
        EXPECT_EQ(main.variableGrid.Cell(table::VarMissing, row), "");

        // Typed again, 9 is 9; the type dialog's OK writes it.
        seen = editMissing(row, true, type.okButton, {});
        EXPECT_EQ(seen.Codes, none) << "the code cancelled before does not stay";
        EXPECT_EQ(seen.TypeDialogCodes, "9");
        EXPECT_EQ(main.variableGrid.Cell(table::VarMissing, row), "9");
    }
    // A variable's own codes show, and nothing else.
    main.variableGrid.SetCell(table::VarMissing, 1, "7/8");
    const Seen seen = editMissing(1, false, type.cancelButton, {});
    EXPECT_EQ(seen.Codes, (std::vector<std::string>{"7", "8", "", "", "", ""}));
    EXPECT_EQ(main.variableGrid.Cell(table::VarMissing, 1), "7/8");
}

}  // namespace
}  // namespace tesmora::qt
