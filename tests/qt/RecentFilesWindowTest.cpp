// The last-edited-files window as the user meets it through the real windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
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

class RecentFilesWindow : public ::testing::Test {
protected:
    void TearDown() override { SetProgramFontSize(run::DesignedFontSize); }
};

// OK pressed with no file to open keeps the window and says why: the user reads the message, answers
// it with Enter, finds the window still open and leaves it with Escape.
TEST_F(RecentFilesWindow, OkWithNoFileToOpenKeepsTheWindowAndSaysWhy) {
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

// Two long paths that differ only at the end of their names, in the window the user opens from the
// menu: at the program's own font size both show whole, the window as wide as they need; at the
// largest size, wider than the screen, they are cut in their middle, so that their ends still tell
// them apart. The window stands on the screen, frame included, in both languages.
TEST_F(RecentFilesWindow, TwoLongPathsThatDifferOnlyAtTheirEndAreToldApart) {
    for (const bool english : {false, true}) {
        for (const int points : {run::DesignedFontSize, run::LargestFontSize}) {
            const QString name =
                QString("TLastEdForm-long-paths-%1pt-%2").arg(points).arg(english ? "english" : "magyar");
            SCOPED_TRACE(ToUtf8(name));
            test::ProgramFixture f;
            test::ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg",
                                            english ? "nyelv=angol;\r\n" : "nyelv=magyar;\r\n");
            test::ProgramFixture::WriteFile(f.ProgDir() / "r_path.cfg",
                                            "font_size=" + std::to_string(points) + ";\r\n");
            const std::filesystem::path folder =
                f.ProgDir() / "dat" / "klinikai vizsgálat 2026 ősz" / "második felvétel a kontrollcsoportban";
            std::filesystem::create_directories(folder);
            const std::vector<std::filesystem::path> files{folder / "kontrollcsoport_tanulói_összesítve_1.kvd",
                                                           folder / "kontrollcsoport_tanulói_összesítve_2.kvd"};
            for (const std::filesystem::path& file : files) test::ProgramFixture::WriteFile(file, "");
            QtHost host;
            run::Program program(host, f.ProgDir());
            ASSERT_TRUE(program.Start({}));
            app::MainWindow& main = program.Window<app::MainWindow>();
            MainWindowView window(main);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            test::ProgramFixture::WriteFile(program.Frame.BaseDir / "last.mod",
                                            files[0].string() + "\r\n" + files[1].string() + "\r\n");

            bool looked = false;
            test::WhenDialogShows([&](QWidget& dialog) {
                auto* list = dialog.findChild<QListWidget*>("ListBox1");
                ASSERT_NE(list, nullptr);
                ASSERT_TRUE(test::WaitUntil([&] { return list->count() == 2; }));
                const QRect available = dialog.screen()->availableGeometry();
                EXPECT_TRUE(test::WaitUntil([&] { return available.contains(dialog.frameGeometry()); }))
                    << "not wholly on the screen";
                QStringList shown;
                for (int row = 0; row < list->count(); ++row) {
                    const QModelIndex item = list->model()->index(row, 0);
                    EXPECT_EQ(ToUtf8(item.data().toString()), files[static_cast<std::size_t>(row)].string());
                    if (points == run::DesignedFontSize) {
                        EXPECT_TRUE(test::TextShownWhole(*list, item)) << "cut: " << ToUtf8(test::ShownText(*list, item));
                    }
                    shown.append(test::ShownText(*list, item));
                    EXPECT_TRUE(shown.last().endsWith(QString("_%1.kvd").arg(row + 1))) << ToUtf8(shown.last());
                }
                EXPECT_NE(ToUtf8(shown[0]), ToUtf8(shown[1]));
                EXPECT_TRUE(test::SaveScreenshot(dialog, name));
                looked = true;
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
            window.Renderer().ActionOf(main.recentFilesItem)->trigger();
            EXPECT_TRUE(looked);
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
