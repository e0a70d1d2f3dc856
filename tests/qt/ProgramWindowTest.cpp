/*
 * Tests that drive the program's main window through its Qt view and check what it shows in
 * Hungarian and in English, saving screenshots into TESMORA_PROGRAM_DIR for a person to look at.
 * Each test starts a program, either with the fixture or with a run::Program on a QtHost over a
 * temporary folder made by ProgramFolder, and wraps its main window in a MainWindowView. Model
 * actions run inside Renderer().RunEvent, and the test then reads the Qt widgets. Modal windows
 * run their own event loops before the command under test returns, so the test plays the user with
 * timers that poll QApplication::activeModalWidget. VisibleTitles and MenuTitled read the menu bar
 * as the user sees it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

#include "app/tablewindows/OpenData.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "run/PleaseWaitWindows.hpp"
#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::qt {
namespace {

// Keeps only visible, non-separator actions, in their order, so hidden items such as the R
// analyses menu do not shift the positions compared.
QStringList VisibleTitles(const QList<QAction*>& actions) {
    QStringList titles;
    for (const QAction* action : actions) {
        if (action->isVisible() && !action->isSeparator()) titles << action->text();
    }
    return titles;
}

// Returns the first top-level action whose text matches exactly, or nullptr when none does.
QAction* MenuTitled(const QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

// Grabs the window and one opened menu into the build folder, for a person to look at.
void SavePictures(MainWindowView& window, QMenu& menu, const QString& language) {
    // TESMORA_PROGRAM_DIR is a string literal macro, joined with "/" at compile time.
    const QString folder = QStringLiteral(TESMORA_PROGRAM_DIR "/");
    EXPECT_TRUE(window.grab().save(folder + "main-menu-" + language + ".png"));
    // The popup must be on screen before it can be grabbed, hence the wait that follows; a failed
    // ASSERT there returns only from this helper.
    menu.popup(window.mapToGlobal(QPoint(200, 30)));
    ASSERT_TRUE(test::WaitUntil([&] { return menu.isVisible(); }));
    EXPECT_TRUE(menu.grab().save(folder + "statistics-menu-" + language + ".png"));
    // Hidden again, so later steps do not meet an open popup.
    menu.hide();
}

TEST(ProgramWindow, ShowsTheMenusAndToolbarInEachLanguage) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    MainWindowView window(main);
    // Wide enough for the whole menu bar in the pictures.
    window.setWindowState(Qt::WindowNoState);
    // A width of 1400 fits the whole Hungarian menu bar, whose titles are longer than the English
    // ones.
    window.setGeometry(0, 0, 1400, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QMenuBar& bar = *window.menuBar();
    const QStringList hungarian = {"Fájl",        "Megjelenítés",           "Nézet",      "Szerkesztés",
                                   "Adatok",      "Változók",               "Transzformációk",
                                   "Statisztikai elemzések", "Beállítások", "Súgó"};
    QStringList shown = VisibleTitles(bar.actions());
    // The R analyses title is dropped if shown; removeOne does nothing when it is absent, so the
    // comparison holds either way.
    shown.removeOne(QStringLiteral("Többváltozós elemzések R segítségével"));
    EXPECT_EQ(shown, hungarian);
    QAction* statistics = MenuTitled(bar, "Statisztikai elemzések");
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(VisibleTitles(statistics->menu()->actions()).first(), "Alapok (egymintás elemzések)");
    // Reads the raw first action, not the visible list, so it relies on that family item coming
    // first in the menu.
    EXPECT_EQ(statistics->menu()->actions().first()->statusTip(), "Leíró statisztikák és egymintás próbák");
    SavePictures(window, *statistics->menu(), "magyar");

    QToolBar* toolbar = window.findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    QToolButton* cases = nullptr;
    QToolButton* open = nullptr;
    // Both buttons are matched by their Hungarian texts in one pass over the toolbar's buttons.
    for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
        if (button->text() == "Esetek") cases = button;
        if (button->text() == "Megnyitás") open = button;
    }
    ASSERT_NE(cases, nullptr);
    ASSERT_NE(cases->menu(), nullptr) << "the Cases button opens its drop-down menu";
    EXPECT_EQ(VisibleTitles(cases->menu()->actions()).first(), "Új esetek beillesztése");

    // Ctrl+right-click on a toolbar button shows the R analyses in the statistics menu.
    ASSERT_NE(open, nullptr);
    // ActionOf maps the model's menu to its QAction, whose visibility must follow the model's
    // Visible flag.
    QAction* rAnalyses = window.Renderer().ActionOf(main.statisticsRAnalysesMenu);
    EXPECT_FALSE(rAnalyses->isVisible());
    // A press and release with Control and the right button together form the click that reveals
    // the R analyses.
    QTest::mousePress(open, Qt::RightButton, Qt::ControlModifier);
    QTest::mouseRelease(open, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(main.statisticsRAnalysesMenu.Visible);
    EXPECT_TRUE(rAnalyses->isVisible());
    // Hidden again, so the English check below sees the menus as they are by default.
    window.Renderer().RunEvent([&] { main.statisticsRAnalysesMenu.Visible = false; });

    // The bar and cases pointers are used again afterwards, so the test expects the language
    // switch to relabel these widgets in place.
    window.Renderer().RunEvent([&] { main.englishButton.Click(); });
    EXPECT_EQ(VisibleTitles(bar.actions()).first(), "File");
    statistics = MenuTitled(bar, "Statistical analyses");
    ASSERT_NE(statistics, nullptr);
    const QStringList families = VisibleTitles(statistics->menu()->actions());
    // The trailing spaces of the fourth family are part of its expected text; only the first four
    // families are compared.
    EXPECT_EQ(families.mid(0, 4), (QStringList{"Basics (single sample analyses)", "Comparing groups or variables",
                                               "Relationship of variables",
                                               "Pattern-oriented analyses               "}));
    EXPECT_EQ(cases->text(), "Cases");
    SavePictures(window, *statistics->menu(), "english");
}

// A program folder in the temporary folder, with the language files, starting in the language.
std::filesystem::path ProgramFolder(const test::TempDir& dir, bool english) {
    const std::filesystem::path prog = dir / "prog";
    // The program needs a stattab folder; the language files are copied from the build's program
    // folder.
    std::filesystem::create_directories(prog / "stattab");
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "language", prog / "language",
                          std::filesystem::copy_options::recursive);
    // The config line sets the start-up language, "angol" for English and "magyar" for Hungarian,
    // ending in CRLF.
    test::ProgramFixture::WriteFile(prog / "Tesmora.cfg", english ? "nyelv=angol;\r\n" : "nyelv=magyar;\r\n");
    return prog;
}

// The main window behind the start-up window of the recent files: what it shows, and the
// pictures of both.
struct StartupLook {
    // Read while the recent-files window is modal, before it is closed.
    QString Title;
    QStringList Menus;
    QStringList Tabs;
};

TEST(ProgramWindow, AStartInTheSavedLanguageShowsTheMainWindowInItBehindTheRecentFilesWindow) {
    // Each language gets its own temporary folder, host and program.
    for (const bool english : {false, true}) {
        test::TempDir dir;
        const std::filesystem::path prog = ProgramFolder(dir, english);
        const std::filesystem::path recent = prog / "dat" / "recent.kvd";
        test::ProgramFixture::WriteFile(recent, "");
        // last.mod names one recent file, an empty recent.kvd under dat, so the start-up shows the
        // recent-files window and the title names the dat folder.
        test::ProgramFixture::WriteFile(prog / "last.mod", recent.string() + "\r\n");

        QtHost host;
        run::Program program(host, prog);
        ASSERT_TRUE(program.Start({}));
        MainWindowView window(program.Window<app::MainWindow>());
        std::optional<StartupLook> look;
        const QString language = english ? "english" : "magyar";
        // The recent-files window runs modally from the main window's first activation.
        std::function<void()> whenShown = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                QTimer::singleShot(10, whenShown);
                return;
            }
            look = StartupLook{window.windowTitle(), VisibleTitles(window.menuBar()->actions()), {}};
            for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i) look->Tabs << tabs->tabText(i);
            const QString folder = QStringLiteral(TESMORA_PROGRAM_DIR "/");
            EXPECT_TRUE(window.grab().save(folder + "startup-main-" + language + ".png"));
            EXPECT_TRUE(modal->grab().save(folder + "startup-recent-files-" + language + ".png"));
            // Closing the recent-files window ends its modal loop, letting the show below return
            // and the wait see look filled.
            modal->close();
        };
        // Scheduled before show, because the modal window starts during the window's first
        // activation and the timer must already be pending.
        QTimer::singleShot(0, whenShown);
        window.show();
        // Up to 20000 ms for the whole start-up.
        ASSERT_TRUE(test::WaitUntil([&] { return look.has_value(); }, 20000));
        EXPECT_TRUE(look->Title.startsWith("Tesmora: " + ToQString((prog / "dat").string()))) << ToUtf8(look->Title);
        ASSERT_FALSE(look->Menus.isEmpty());
        EXPECT_EQ(look->Menus.first(), english ? "File" : "Fájl");
        EXPECT_EQ(look->Tabs, english ? (QStringList{"Data matrix", "Variables"})
                                      : (QStringList{"Adattáblázat", "Változók deklarációi"}));
    }
}

// While the program chosen with Settings > R-path runs as R for its version, the windows show that
// the check runs: the wait cursor, the busy line in the status bar and the please-wait window, all
// drawn; the pictures are kept for a person to look at.
TEST(ProgramWindow, TheCheckOfTheChosenRShowsThatItRuns) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        test::TempDir dir;
        const std::filesystem::path prog = ProgramFolder(dir, english);
        // A program that answers as R once the test has seen the wait.
        const std::filesystem::path seen = dir / "seen";
        // The script blocks until the seen file exists, so the busy state lasts until the test has
        // recorded it, then writes rversion.txt in its working directory.
        const std::filesystem::path r = dir / "R" / "bin" / "R";
        test::ProgramFixture::WriteFile(r, "#!/bin/sh\nwhile [ ! -e '" + seen.string() +
                                               "' ]; do sleep 0.01; done\n"
                                               "echo 'R version 4.9.9 (test)' > rversion.txt\n");
        // owner_all replaces all permission bits with owner read, write and execute, making the
        // script runnable.
        std::filesystem::permissions(r, std::filesystem::perms::owner_all);

        QtHost host;
        run::Program program(host, prog);
        ASSERT_TRUE(program.Start({}));
        app::MainWindow& main = program.Window<app::MainWindow>();
        MainWindowView window(main);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The please-wait window is found among the top-level widgets by this caption.
        const QString waitCaption = ToQString(program.Window<run::RunWaitWindow>().Caption);
        const QString language = english ? "english" : "magyar";

        QString busyLine;
        bool waitCursor = false;
        bool waitWindowShown = false;
        QString message;
        QTimer user;
        // Fires every 10 ms, also inside the nested event loops of the file dialog, the process
        // wait and the message box.
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                // The path typed into the name field, as a user may: a file picked in the list
                // would wait for the list to be read, which a busy machine may not have done yet.
                auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                // fileNameEdit is the name field of Qt's own file dialog; when it is absent the
                // dialog accepts whatever is selected.
                if (name != nullptr) name->setText(ToQString(r.string()));
                static_cast<QDialog*>(files)->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The last message box text is kept: the result of the check.
                message = box->text();
                box->accept();
            } else if (QApplication::overrideCursor() != nullptr && !std::filesystem::exists(seen)) {
                waitCursor = QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                // Joins the texts of all status bar labels, so the expected busy text may span
                // several labels.
                for (const QLabel* label : window.statusBar()->findChildren<QLabel*>()) busyLine += label->text();
                const QString folder = QStringLiteral(TESMORA_PROGRAM_DIR "/");
                EXPECT_TRUE(window.grab().save(folder + "r-check-main-" + language + ".png"));
                for (QWidget* shown : QApplication::topLevelWidgets()) {
                    if (!shown->isVisible() || shown->windowTitle() != waitCaption) continue;
                    waitWindowShown = true;
                    EXPECT_TRUE(shown->grab().save(folder + "r-check-wait-" + language + ".png"));
                }
                test::ProgramFixture::WriteFile(seen, "");
            }
        });
        user.start(10);
        // The click returns only after the whole chain of file dialog, check and result box has
        // finished.
        window.Renderer().RunEvent([&] { main.rPathItem.Click(); });
        user.stop();

        EXPECT_TRUE(busyLine.startsWith(english ? "R is running . . .  checking the R program, 0:"
                                                : "Az R fut . . .  az R program ellenőrzése, 0:"))
            << ToUtf8(busyLine);
        EXPECT_TRUE(waitCursor);
        EXPECT_TRUE(waitWindowShown);
        // The wait cursor must be restored once the check ends.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(message.startsWith(english ? "R was found: R version 4.9.9 (test)" : "Az R program megvan:"))
            << ToUtf8(message);
        // The chosen program's path ends up in Frame.RProgPath.
        EXPECT_EQ(program.Frame.RProgPath, r.string());
    }
}

// The scratch folder of an Excel import removed (by hand, or by a cleaning tool) while the user
// reads the information box, which the user then closes with Enter: the import says why it reads
// nothing, naming the folder, and saves no table; the pictures of the boxes are kept for a person
// to look at.
TEST(ProgramWindow, AnExcelImportWhoseScratchFolderWentWhileItsInformationShowedSaysWhy) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        test::TempDir dir;
        const std::filesystem::path prog = ProgramFolder(dir, english);
        const std::filesystem::path workbook = dir / "X.xlsx";
        // The workbook is copied beside the test folder so its imported data file would appear
        // there as X.kvd.
        std::filesystem::copy_file(test::FixturePath("excel/two-sheets.xlsx"), workbook);

        QtHost host;
        run::Program program(host, prog);
        ASSERT_TRUE(program.Start({}));
        MainWindowView window(program.Window<app::MainWindow>());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QString language = english ? "english" : "magyar";

        QStringList told;
        std::filesystem::path removed;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A non-box window is recorded as "window <title>", which makes the count of two fail.
            if (modal != nullptr && box == nullptr) {
                // Any other window is not what the import should show here: it is left with Esc.
                told.append("window " + modal->windowTitle());
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            // The timer can fire again before Enter has closed a box; a text equal to the last one
            // recorded is skipped, so two identical boxes in a row count once.
            if (box == nullptr || (!told.isEmpty() && told.back() == box->text())) return;
            told.append(box->text());
            const QString folder = QStringLiteral(TESMORA_PROGRAM_DIR "/");
            EXPECT_TRUE(box->grab().save(folder + "excel-folder-gone-" + QString::number(told.size()) + "-" +
                                         language + ".png"));
            // On the first box, the import's folder, a directory in prog whose name starts with
            // "_provi-", is deleted while the box shows; if several exist, the last one listed is
            // removed.
            if (told.size() == 1) {
                for (const auto& entry : std::filesystem::directory_iterator(prog)) {
                    const std::string name = entry.path().filename().string();
                    if (name.starts_with("_provi-") && entry.is_directory()) removed = entry.path();
                }
                if (!removed.empty()) std::filesystem::remove_all(removed);
            }
            // Enter closes the box as the user would.
            QTest::keyClick(box, Qt::Key_Return);
        });
        user.start(10);
        window.Renderer().RunEvent([&] { tablewindows::OpenDataFile(program, workbook); });
        user.stop();

        ASSERT_FALSE(removed.empty()) << "the import held its folder while its information showed";
        // Exactly two boxes: the information and the failure that follows it.
        ASSERT_EQ(told.size(), 2) << ToUtf8(told.join("\n--\n"));
        const std::string why =
            english ? "The sheet of X.xlsx cannot be read: the folder " + removed.string() +
                          ", which held its text for this copy of the program, was removed while the workbook was "
                          "being opened. Open the workbook again.\nUnsuccessful data input."
                    : "A munkafüzet (X.xlsx) munkalapja nem olvasható be: a(z) " + removed.string() +
                          " mappát, amely a szövegét a program ezen példánya számára tartalmazta, a munkafüzet "
                          "megnyitása közben törölték. Nyissa meg újra a munkafüzetet.\nSikertelen adatfájl input.";
        // The failure names the removed folder's full path and ends with the line on the failed
        // input.
        EXPECT_EQ(ToUtf8(told.back()), why);
        EXPECT_FALSE(std::filesystem::exists(dir / "X.kvd"));
        // The lock file sits in prog, named after the folder with a leading dot and ".lock".
        EXPECT_FALSE(std::filesystem::exists(prog / ("." + removed.filename().string() + ".lock")))
            << "the import's lock file went with it";
    }
}

}  // namespace
}  // namespace tesmora::qt
