// The last-edited-files window as the user meets it through the real windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/tablewindows/RecentFiles.hpp"
#include "qt/FormDialog.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::qt {
namespace {

// OK pressed with no file to open keeps the window and says why: the user reads the message, answers
// it with Enter, finds the window still open and leaves it with Escape.
TEST(RecentFilesWindow, OkWithNoFileToOpenKeepsTheWindowAndSaysWhy) {
    test::ProgramFixture f;
    QtHost host;
    run::Program program(host, f.ProgDir());
    ASSERT_TRUE(program.Start({}));
    app::MainWindow& main = program.Window<app::MainWindow>();
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString title = ToQString(program.Window<tablewindows::RecentFilesWindow>().Title());

    QString message;
    bool okClicked = false;
    bool stayedOpen = false;
    // A step that does not come in time closes what is open, and the test fails below.
    const QDeadlineTimer deadline(30000);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (deadline.hasExpired() && modal != nullptr) {
            modal->close();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            message = box->text();
            EXPECT_TRUE(test::SaveScreenshot(*box, "TLastEdForm-nothing-to-open-magyar"));
            QTest::keyClick(box, Qt::Key_Return);
        } else if (modal != nullptr && modal->windowTitle() == title) {
            if (!okClicked) {
                // Clicked once this tick is over: the message the click brings waits for the user too.
                auto* ok = modal->findChild<QPushButton*>("BitBtn1");
                okClicked = ok != nullptr;
                if (okClicked) QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
            } else if (!message.isEmpty()) {
                stayedOpen = true;
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        }
    });
    user.start(10);
    window.Renderer().ActionOf(main.recentFilesItem)->trigger();
    user.stop();

    EXPECT_EQ(ToUtf8(message),
              "A legutóbb szerkesztett fájlok listája üres: itt nincs megnyitható fájl. A Mégse gomb "
              "bezárja az ablakot.");
    EXPECT_TRUE(stayedOpen);
}

}  // namespace
}  // namespace tesmora::qt
