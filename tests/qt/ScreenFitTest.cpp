// The main window, the R analyses dialog and the file dialogs on the screen at every font size the
// program takes, frame and title bar included: the main window's bars fold what finds no room, and
// restored from maximised it stands within the screen; the dialog wraps and scrolls its controls
// below its buttons and stays on the screen as it grows; the file dialogs grow with the font and
// show whole file names. The suite runs on a 1366x768 desktop without window frames, and once more
// on a 1280x800 one whose windows have frames.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <functional>
#include <map>

#include "app/MainWindow.hpp"
#include "qt/FormDialog.hpp"
#include "qt/MainWindowView.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/Program.hpp"
#include "support/ProgramFixture.hpp"
#include "table/TestTable.hpp"

namespace tesmora::qt {
namespace {

using test::WhenDialogShows;

std::string Where(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
           std::to_string(frame.height());
}

// The window with its frame wholly on the screen, and what it needs no larger than the screen; on a
// desktop that draws the frame later, once the window has been placed with it.
void ExpectOnTheScreen(const QWidget& window) {
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(test::WaitUntil([&] { return available.contains(window.frameGeometry()); }))
        << "not wholly on the screen: " << Where(window);
    EXPECT_LE(window.minimumSizeHint().width(), available.width());
    EXPECT_LE(window.minimumSizeHint().height(), available.height());
}

// The button through which a bar offers what it has folded away, when it shows one: the bar's only
// tool button without a text.
QToolButton* ShownExtension(const QWidget& bar) {
    for (QToolButton* button : bar.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->isVisible() && button->text().isEmpty()) return button;
    }
    return nullptr;
}

// Every menu of the bar shows in it, or behind its extension button.
bool EveryMenuReachable(const QMenuBar& bar) {
    for (QAction* menu : bar.actions()) {
        const QRect shown = bar.actionGeometry(menu);
        const bool inBar = !shown.isEmpty() && bar.rect().contains(shown);
        if (menu->isVisible() && !inBar && ShownExtension(bar) == nullptr) return false;
    }
    return true;
}

QAction* ActionTitled(const QList<QAction*>& actions, const QString& title) {
    for (QAction* action : actions) {
        if (action->isVisible() && CaptionWithoutAccelerators(ToUtf8(action->text())) == title) return action;
    }
    return nullptr;
}

// A program folder of its own, in the language given, with the font size r_path.cfg names.
std::filesystem::path ProgramFolder(const test::TempDir& dir, bool english, int fontSize) {
    const std::filesystem::path prog = dir / "prog";
    std::filesystem::create_directories(prog / "stattab");
    std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "language", prog / "language",
                          std::filesystem::copy_options::recursive);
    test::ProgramFixture::WriteFile(prog / "Tesmora.cfg", english ? "nyelv=angol;\r\n" : "nyelv=magyar;\r\n");
    test::ProgramFixture::WriteFile(prog / "r_path.cfg", "font_size=" + std::to_string(fontSize) + ";\r\n");
    return prog;
}

// The frame the desktop drew around the window, with a title bar at least as high as the style
// draws one where the desktop drew none.
QMargins RoomForAFrame(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {inside.left() - frame.left(), std::max(inside.top() - frame.top(), titleBar),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

// The file dialog lists each file with its whole name, once it has read its folder.
void ExpectNamesShownWhole(QWidget& fileDialog, const QStringList& names) {
    auto* list = fileDialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    for (const QString& file : names) {
        const QModelIndex listed = test::ListedFile(fileDialog, file);
        ASSERT_TRUE(listed.isValid()) << ToUtf8(file) << " is not listed";
        EXPECT_TRUE(test::WaitUntil(
            [&] { return list->visualRect(listed).width() >= list->sizeHintForIndex(listed).width(); }))
            << ToUtf8(file) << " has " << list->visualRect(listed).width() << " px of the "
            << list->sizeHintForIndex(listed).width() << " it needs";
    }
}

// Where the screen has room for every column of the file list whole, the file dialog takes it: the
// list shows them all whole, without scrolling sideways.
void ExpectColumnsWholeWhereTheScreenHasRoom(QWidget& fileDialog) {
    auto* tree = fileDialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    const QHeaderView& header = *tree->header();
    const QAbstractItemView* list = tree;
    const int room =
        fileDialog.screen()->availableGeometry().width() - (fileDialog.frameGeometry().width() - fileDialog.width());
    int needed = 0;
    const auto wholeOrNoRoom = [&] {
        const int last = header.count() - 1;
        const int lastNeeds = std::max(header.sectionSizeHint(last), list->sizeHintForColumn(last));
        needed = lastNeeds + fileDialog.width() - list->viewport()->width();
        for (int column = 0; column < last; ++column) needed += header.sectionSize(column);
        const bool whole = header.sectionSize(last) >= lastNeeds && !list->horizontalScrollBar()->isVisible();
        return whole || needed > room;
    };
    EXPECT_TRUE(test::WaitUntil(wholeOrNoRoom))
        << "the list's columns are cut in a dialog " << fileDialog.width()
        << " px wide, though the screen has room for the " << needed << " px they need";
}

// The program started in the language and at the font size given, its main window shown.
class ShownProgram {
public:
    ShownProgram(bool english, int fontSize) : program(host, ProgramFolder(dir, english, fontSize)) {}

    // False when the program does not start or its window does not show.
    bool Show() {
        if (!program.Start({})) return false;
        window = std::make_unique<MainWindowView>(program.Window<app::MainWindow>());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // R is found where the R path points, so that the R menu opens the R dialog.
    void FindR() {
        const std::filesystem::path r = dir / "R";
        test::WriteScript(r, "exit 0\n");
        program.Frame.RProgPath = r.string();
    }

    test::TempDir dir;
    QtHost host;
    run::Program program;
    std::unique_ptr<MainWindowView> window;
};

class ScreenFit : public ::testing::Test {
protected:
    void TearDown() override { SetProgramFontSize(run::DesignedFontSize); }
};

// At every size the Font command takes, the main window opens wholly on the screen: its menus and
// toolbar buttons that find no room are folded behind the bars' extension buttons, and every menu,
// Settings (the way back to a smaller font) too, is there.
TEST_F(ScreenFit, TheMainWindowFitsTheScreenAtEveryFontSizeItTakes) {
    for (const bool english : {false, true}) {
        for (int points = run::DesignedFontSize; points <= run::LargestFontSize; ++points) {
            const QString name = QString("TMainForm-%1pt-%2").arg(points).arg(english ? "english" : "magyar");
            SCOPED_TRACE(ToUtf8(name));
            ShownProgram shown(english, points);
            ASSERT_TRUE(shown.Show());
            MainWindowView& window = *shown.window;
            ASSERT_EQ(QApplication::font().pointSize(), points);
            ExpectOnTheScreen(window);

            EXPECT_TRUE(test::WaitUntil([&] { return EveryMenuReachable(*window.menuBar()); }));
            QToolBar* toolbar = window.findChild<QToolBar*>();
            ASSERT_NE(toolbar, nullptr);
            EXPECT_TRUE(test::WaitUntil([&] { return toolbar->geometry().right() < window.width(); }))
                << "the toolbar is cut off";
            if (points == run::LargestFontSize) {
                EXPECT_TRUE(test::SaveScreenshot(window, name));
                // The folded toolbar buttons show below the others.
                QToolButton* more = nullptr;
                ASSERT_TRUE(test::WaitUntil([&] { return (more = ShownExtension(*toolbar)) != nullptr; }));
                QTest::mouseClick(more, Qt::LeftButton);
                QToolButton* flag = window.findChild<QToolButton*>("SpeedButton1");
                ASSERT_NE(flag, nullptr);
                EXPECT_TRUE(test::WaitUntil([&] { return flag->isVisible(); }));
                EXPECT_TRUE(test::SaveScreenshot(window, name + "-toolbar-unfolded"));
            }
        }
    }
}

// Maximised at its start, the main window has a place of its own to be restored to (by the title
// bar's middle button or a double click on it): smaller than the screen's free area and wholly in it,
// with room for its frame and title bar, at every font size in both languages.
TEST_F(ScreenFit, RestoredTheMainWindowStandsOnTheScreenTitleBarIncluded) {
    for (const bool english : {false, true}) {
        for (int points = run::DesignedFontSize; points <= run::LargestFontSize; ++points) {
            SCOPED_TRACE(std::to_string(points) + (english ? " pt, English" : " pt, Hungarian"));
            ShownProgram shown(english, points);
            ASSERT_TRUE(shown.Show());
            MainWindowView& window = *shown.window;
            ASSERT_TRUE(window.isMaximized());
            const QRect available = window.screen()->availableGeometry();
            const QRect restored = window.normalGeometry();
            EXPECT_LT(restored.width(), available.width());
            EXPECT_LT(restored.height(), available.height());
            EXPECT_TRUE(available.contains(restored.marginsAdded(RoomForAFrame(window))))
                << "no room for the frame around " << restored.x() << "," << restored.y() << " "
                << restored.width() << "x" << restored.height();

            window.showNormal();
            EXPECT_TRUE(test::WaitUntil([&] { return !window.isMaximized() && window.geometry() == restored; }));
            ExpectOnTheScreen(window);
        }
    }
}

// At every font size, in both languages, File > Open and File > Save As show their dialogs on the
// screen, frame included, over the main window maximised as it opens, as large as their font asks
// where the screen has room, and their file list shows every name whole (in the Open dialog with
// "All files" chosen, in Save As the data files), and its other columns too where the screen has
// room. (The off-screen desktops draw every window's frame alike; a desktop that draws none at the
// sides of a maximised window, as many do, showed dialogs fitted to its frame passing the screen's
// edge, until they were fitted to their own.)
TEST_F(ScreenFit, TheFileDialogsShowWholeFileNamesAtEveryFontSize) {
    const QStringList dataFiles{"klinika.kvd", "kovetes.kvd"};
    const QStringList allFiles =
        dataFiles + QStringList{"klinika.csv", "kovetes.sav", "klinikai_vizsgalat_2026_osz.csv"};
    for (const bool english : {false, true}) {
        for (int points = run::DesignedFontSize; points <= run::LargestFontSize; ++points) {
            ShownProgram shown(english, points);
            ASSERT_TRUE(shown.Show());
            for (const QString& file : allFiles)
                test::ProgramFixture::WriteFile(shown.dir / "prog" / "dat" / ToUtf8(file), "1\r\n");
            app::MainWindow& main = shown.program.Window<app::MainWindow>();
            for (const bool forSaving : {false, true}) {
                const QString name = QString("%1-file-dialog-%2pt-%3")
                                         .arg(forSaving ? "save-as" : "open")
                                         .arg(points)
                                         .arg(english ? "english" : "magyar");
                SCOPED_TRACE(ToUtf8(name));
                WhenDialogShows([&](QWidget& dialog) {
                    auto& fileDialog = static_cast<QFileDialog&>(dialog);
                    if (!forSaving) fileDialog.selectNameFilter(fileDialog.nameFilters().constLast());
                    ExpectNamesShownWhole(dialog, forSaving ? dataFiles : allFiles);
                    ExpectColumnsWholeWhereTheScreenHasRoom(dialog);
                    // Where the desktop draws frames itself, the dialog has its own once it shows.
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
                    ExpectOnTheScreen(dialog);
                    if (points == run::DesignedFontSize || points == run::LargestFontSize) {
                        EXPECT_TRUE(test::SaveScreenshot(dialog, name));
                    }
                    fileDialog.reject();
                });
                shown.window->Renderer().RunEvent([&] { (forSaving ? main.saveAsItem : main.openItem).Click(); });
            }
        }
    }
}

// At the largest size, the Font command is reached through the menus the bar has folded away, and a
// smaller size typed there makes the window whole again.
TEST_F(ScreenFit, TheFontCommandIsReachedAtTheLargestSizeAndTakesTheFontBack) {
    test::TempDir dir;
    QtHost host;
    run::Program program(host, ProgramFolder(dir, false, run::LargestFontSize));
    ASSERT_TRUE(program.Start({}));
    MainWindowView window(program.Window<app::MainWindow>());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QToolButton* more = ShownExtension(*window.menuBar());
    ASSERT_NE(more, nullptr) << "the menu bar has folded nothing at the largest size";

    // The user opens the folded menus, Settings, then Font, and types 10 and Enter. A step that does
    // not come in time closes what is open, and the test fails below.
    QTimer user;
    const QDeadlineTimer deadline(30000);
    QAction* clicked = nullptr;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (deadline.hasExpired()) {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        } else if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QAction* font = ActionTitled(menu->actions(), "Betűméret");
            QAction* next = font != nullptr ? font : ActionTitled(menu->actions(), "Beállítások");
            // Clicked once this tick is over: the command the click starts waits for the user too.
            if (next != nullptr && next != clicked) {
                clicked = next;
                const QPoint at = menu->actionGeometry(next).center();
                QTimer::singleShot(0, menu, [menu, at] { QTest::mouseClick(menu, Qt::LeftButton, {}, at); });
            }
        } else if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            QLineEdit* field = box->findChild<QLineEdit*>();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, "10");
            QTest::keyClick(field, Qt::Key_Return);
        }
    });
    user.start(10);
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_TRUE(test::WaitUntil([&] { return program.Frame.FontSize == run::DesignedFontSize; }));
    user.stop();
    EXPECT_TRUE(test::WaitUntil([&] { return QApplication::font().pointSize() == run::DesignedFontSize; }));
    ExpectOnTheScreen(window);
    EXPECT_TRUE(test::WaitUntil([&] { return ShownExtension(*window.findChild<QToolBar*>()) == nullptr; }))
        << "the toolbar folds nothing at the designed size";
}

// The part of the widget in view: what the window and every part around it that scrolls (a scroll
// area shows only part of what it holds) leave of it; empty for a widget not shown.
QRect PartInView(const QWidget& widget) {
    if (!widget.isVisible()) return {};
    QRect shown = widget.rect();
    for (const QWidget* inner = &widget; !inner->isWindow(); inner = inner->parentWidget()) {
        shown = shown.translated(inner->pos()) & inner->parentWidget()->rect();
    }
    return shown;
}

bool WhollyInView(const QWidget& widget) { return PartInView(widget).size() == widget.size(); }

// The rows of a list in view.
int RowsInView(const QListWidget& list) {
    const int row = list.count() > 0 ? list.sizeHintForRow(0) : list.fontMetrics().height();
    return (PartInView(list).height() - 2 * list.frameWidth()) / std::max(row, 1);
}

// The R analyses dialog, opened over the main window, at each page and every font size: wholly on
// the screen, also while a run's busy line makes it grow; its Run, Reset, Help and Cancel buttons
// in view without scrolling, whatever part of its controls scrolls; its variable lists show
// several rows, and the hint beside them several words a line.
TEST_F(ScreenFit, TheRDialogShowsItsButtonsAndListsAtEveryPageAndFontSizeAlsoWhenItGrows) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    std::vector<test::TestVariable> variables;
    for (int i = 1; i <= 12; ++i) variables.push_back({"item" + std::to_string(i), {"1", "2", "3"}});
    variables.push_back({"remark", {"fine", "tall", "absent"}, "", "none", "", "string=20;"});
    test::FillTable(f, variables);
    app::MainWindow& main = f.Main();
    rbridge::RAnalysisDialog& dialog = f.program->Window<rbridge::RAnalysisDialog>();
    MainWindowView window(main);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const bool english : {false, true}) {
        window.Renderer().RunEvent([&] { (english ? main.englishButton : main.hungarianButton).Click(); });
        for (int points = run::DesignedFontSize; points <= run::LargestFontSize; ++points) {
            f.host.ExpectQuestion(ui::QuestionKind::Input, "", std::to_string(points));
            window.Renderer().RunEvent([&] { main.fontSizeItem.Click(); });
            ASSERT_EQ(QApplication::font().pointSize(), points);
            for (int code = rbridge::FirstRCode; code <= rbridge::ModelClusteringCode; ++code) {
                if (code == rbridge::StepwiseRegressionCode) continue;
                const QString name =
                    QString("TR_rutForm-%1-%2pt-%3").arg(code).arg(points).arg(english ? "english" : "magyar");
                SCOPED_TRACE(ToUtf8(name));
                f.Frame().AnalysisCode = code;
                ui::Fire(dialog.OnActivate);
                // Three variables chosen on each page.
                if (dialog.inputVariables.Count() == 0) {
                    for (int i = 0; i < 3; ++i) dialog.offeredVariables.SetSelected(i, true);
                    dialog.inputArrow.Click();
                }
                FormDialog opened(dialog, &window);
                opened.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
                const auto expectInView = [&] {
                    ExpectOnTheScreen(opened);
                    for (const ui::Control* button : std::initializer_list<const ui::Control*>{
                             &dialog.runButton, &dialog.resetButton, &dialog.helpButton, &dialog.cancelButton}) {
                        const QWidget* shown = opened.Renderer().WidgetOf(*button);
                        ASSERT_NE(shown, nullptr);
                        EXPECT_TRUE(WhollyInView(*shown)) << button->Name() << " is out of view";
                    }
                    if (auto* scroll = opened.findChild<QScrollArea*>()) {
                        EXPECT_TRUE(scroll->isVisible() && scroll->widget()->isVisible());
                        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << "the controls scroll right";
                    } else {
                        EXPECT_GE(opened.height(), opened.heightForWidth(opened.width())) << "the controls are squeezed";
                    }
                    for (const ui::ListBox* list : {&dialog.offeredVariables, &dialog.inputVariables}) {
                        const auto* shown = qobject_cast<const QListWidget*>(opened.Renderer().WidgetOf(*list));
                        ASSERT_NE(shown, nullptr);
                        EXPECT_GE(RowsInView(*shown), 5) << list->Name();
                    }
                    const auto* hint = qobject_cast<const QLabel*>(opened.Renderer().WidgetOf(dialog.textVariables.hint));
                    ASSERT_NE(hint, nullptr);
                    ASSERT_TRUE(hint->isVisible());
                    const int lines = hint->height() / hint->fontMetrics().lineSpacing();
                    const auto words = static_cast<int>(hint->text().split(u' ', Qt::SkipEmptyParts).size());
                    EXPECT_LE(2 * lines, words) << lines << " lines of " << words << " words";
                };
                expectInView();
                if (points == 10 || points == 16 || points == 20) {
                    EXPECT_TRUE(test::SaveScreenshot(opened, name));
                }

                // R runs: the busy line shows, with its step, group and time.
                dialog.rRunningPanel.Visible = true;
                dialog.rRunningText.Caption =
                    f.program->Text("R is running . . .  factor model, group 2 of 5, 1:05",
                                    "Az R fut . . .  faktormodell, 2. csoport (összesen 5), 1:05");
                FormRenderer::PaintAll();
                ASSERT_TRUE(test::WaitUntil([&] { return opened.height() >= opened.minimumSizeHint().height(); }));
                expectInView();
                EXPECT_TRUE(WhollyInView(*opened.Renderer().WidgetOf(dialog.cancelRRunButton)));
                if (code == rbridge::ConfirmatoryFactorCode && (points == 12 || points == run::LargestFontSize)) {
                    EXPECT_TRUE(test::SaveScreenshot(opened, name + "-running"));
                }
                dialog.rRunningPanel.Visible = false;
            }
        }
    }
}

// The R menu's items with the analysis code each opens the R dialog at.
struct RMenuItem {
    ui::MenuItem app::MainWindow::*Item;
    int Code;
};

constexpr RMenuItem kRMenuItems[] = {{&app::MainWindow::hierarchicalRegressionItem, rbridge::HierarchicalRegressionCode},
                                     {&app::MainWindow::polynomialRegressionItem, rbridge::PolynomialRegressionCode},
                                     {&app::MainWindow::logisticRegressionItem, rbridge::LogisticRegressionCode},
                                     {&app::MainWindow::principalComponentsItem, rbridge::PrincipalComponentsCode},
                                     {&app::MainWindow::exploratoryFactorItem, rbridge::ExploratoryFactorCode},
                                     {&app::MainWindow::confirmatoryFactorItem, rbridge::ConfirmatoryFactorCode},
                                     {&app::MainWindow::agglomerativeClusteringItem, rbridge::AgglomerativeClusteringCode},
                                     {&app::MainWindow::divisiveClusteringItem, rbridge::DivisiveClusteringCode},
                                     {&app::MainWindow::kCentresClusteringItem, rbridge::KCentresClusteringCode},
                                     {&app::MainWindow::modelClusteringItem, rbridge::ModelClusteringCode}};

// A table of twelve numeric variables in the program shown, R found, and the R dialog's messages
// ("Under construction") answered with Enter while the returned timer runs.
std::unique_ptr<QTimer> ReadyForTheRDialog(ShownProgram& shown) {
    shown.FindR();
    std::vector<test::TestVariable> variables;
    for (int i = 1; i <= 12; ++i) variables.push_back({"item" + std::to_string(i), {"1", "2", "3"}});
    test::FillTable(shown.program, variables);
    auto user = std::make_unique<QTimer>();
    QObject::connect(user.get(), &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            QTest::keyClick(box, Qt::Key_Return);
    });
    user->start(10);
    return user;
}

// Opens the R dialog through the R menu item as the user does, runs `step` on it once it shows, and
// closes it with its Cancel button.
void OpenTheRDialog(ShownProgram& shown, const RMenuItem& item, const std::function<void(FormDialog&)>& step) {
    rbridge::RAnalysisDialog& dialog = shown.program.Window<rbridge::RAnalysisDialog>();
    WhenDialogShows([&](QWidget& shownDialog) {
        auto& opened = static_cast<FormDialog&>(shownDialog);
        // As the user first sees it, with what its showing set going.
        QCoreApplication::processEvents();
        step(opened);
        QTest::mouseClick(static_cast<QAbstractButton*>(opened.Renderer().WidgetOf(dialog.cancelButton)),
                          Qt::LeftButton);
    });
    shown.window->Renderer().RunEvent([&] { (shown.program.Window<app::MainWindow>().*item.Item).Click(); });
}

// The wheel turned over the widget by `angle` eighths of a degree (120 a step; below 0 towards the
// user, scrolling down).
void TurnTheWheel(QWidget& widget, int angle) {
    const QPointF at = QRectF(widget.rect()).center();
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

// At the largest font size the R dialog scrolls; the wheel turned over its option pages' tabs, or
// over a list of choices on a page, scrolls the dialog on down and back up, and changes neither the
// analysis nor the choice: a Run after it runs the analysis set up.
TEST_F(ScreenFit, TheWheelScrollsTheRDialogAndNeverChangesItsAnalysisOrChoices) {
    for (const bool english : {false, true}) {
        ShownProgram shown(english, run::LargestFontSize);
        ASSERT_TRUE(shown.Show());
        const std::unique_ptr<QTimer> user = ReadyForTheRDialog(shown);
        rbridge::RAnalysisDialog& dialog = shown.program.Window<rbridge::RAnalysisDialog>();
        const struct {
            RMenuItem Opened;
            const char* Under;
            std::function<QWidget*(FormDialog&)> Widget;
            std::function<int()> Choice;
        } cases[] = {
            {kRMenuItems[4], "the option pages' tabs",
             [&](FormDialog& opened) {
                 auto* tabs = qobject_cast<QTabWidget*>(opened.Renderer().WidgetOf(dialog.pages));
                 return tabs != nullptr ? static_cast<QWidget*>(tabs->tabBar()) : nullptr;
             },
             [&] { return dialog.pages.ActivePageIndex; }},
            {kRMenuItems[6], "the distance types",
             [&](FormDialog& opened) { return opened.Renderer().WidgetOf(dialog.agglomerativeDistance); },
             [&] { return dialog.agglomerativeDistance.ItemIndex; }},
        };
        for (const auto& wheeled : cases) {
            SCOPED_TRACE(std::string(wheeled.Under) + (english ? ", English" : ", Hungarian"));
            OpenTheRDialog(shown, wheeled.Opened, [&](FormDialog& opened) {
                QWidget* under = wheeled.Widget(opened);
                ASSERT_NE(under, nullptr);
                auto* scroll = opened.findChild<QScrollArea*>();
                ASSERT_NE(scroll, nullptr) << "the dialog does not scroll at the largest size";
                const QScrollBar& bar = *scroll->verticalScrollBar();
                ASSERT_GT(bar.maximum(), bar.minimum());

                const int choice = wheeled.Choice();
                const int page = qobject_cast<QTabWidget*>(opened.Renderer().WidgetOf(dialog.pages))->currentIndex();
                // Three steps down, then three up.
                int steps = 0;
                for (const int angle : {-120, -120, -120, 120, 120, 120}) {
                    const int before = bar.value();
                    TurnTheWheel(*under, angle);
                    if (++steps == 3) {
                        EXPECT_TRUE(test::SaveScreenshot(opened, QString("TR_rutForm-%1-wheeled-down-%2")
                                                                     .arg(wheeled.Opened.Code)
                                                                     .arg(english ? "english" : "magyar")));
                    }
                    EXPECT_EQ(shown.program.Frame.AnalysisCode, wheeled.Opened.Code);
                    EXPECT_EQ(qobject_cast<QTabWidget*>(opened.Renderer().WidgetOf(dialog.pages))->currentIndex(), page);
                    EXPECT_EQ(wheeled.Choice(), choice);
                    if (angle < 0 && before < bar.maximum()) {
                        EXPECT_GT(bar.value(), before) << "not scrolled down";
                    } else if (angle > 0 && before > bar.minimum()) {
                        EXPECT_LT(bar.value(), before) << "not scrolled up";
                    }
                }
                EXPECT_EQ(bar.value(), bar.minimum());
            });
        }
    }
}

// Opened from the R menu at the designed font size, in both languages, the R dialog has the size its
// analysis asks, whatever page it was left at when it was last open: as large as the dialog made
// anew for that analysis alone, its buttons and its options in view, nothing scrolled.
TEST_F(ScreenFit, TheRDialogOpensAtTheSizeItsAnalysisAsksWhateverItShowedBefore) {
    for (const bool english : {false, true}) {
        ShownProgram shown(english, run::DesignedFontSize);
        ASSERT_TRUE(shown.Show());
        const std::unique_ptr<QTimer> user = ReadyForTheRDialog(shown);
        rbridge::RAnalysisDialog& dialog = shown.program.Window<rbridge::RAnalysisDialog>();
        std::map<int, QSize> asked;
        for (const RMenuItem& item : kRMenuItems) {
            shown.program.Frame.AnalysisCode = item.Code;
            shown.window->Renderer().RunEvent([&] { ui::Fire(dialog.OnActivate); });
            FormDialog alone(dialog, shown.window.get());
            alone.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&alone));
            asked[item.Code] = alone.size();
        }
        const int pages = static_cast<int>(dialog.pages.Pages().size());
        for (int leftAt = 0; leftAt < pages; ++leftAt) {
            for (const RMenuItem& item : kRMenuItems) {
                const std::string name = std::to_string(item.Code) + " after page " + std::to_string(leftAt) +
                                         (english ? ", English" : ", Hungarian");
                SCOPED_TRACE(name);
                OpenTheRDialog(shown, item, [&](FormDialog& opened) {
                    EXPECT_EQ(opened.size(), asked[item.Code])
                        << opened.width() << "x" << opened.height() << " where the analysis asks "
                        << asked[item.Code].width() << "x" << asked[item.Code].height();
                    EXPECT_EQ(opened.findChild<QScrollArea*>(), nullptr) << "the controls scroll";
                    for (const ui::Control* shownControl : std::initializer_list<const ui::Control*>{
                             &dialog.pages, &dialog.offeredVariables, &dialog.runButton, &dialog.resetButton,
                             &dialog.helpButton, &dialog.cancelButton}) {
                        const QWidget* widget = opened.Renderer().WidgetOf(*shownControl);
                        ASSERT_NE(widget, nullptr);
                        EXPECT_TRUE(WhollyInView(*widget)) << shownControl->Name() << " is out of view";
                    }
                    // The options stand beside the variable lists.
                    const QWidget* options = opened.Renderer().WidgetOf(dialog.pages);
                    const QWidget* offered = opened.Renderer().WidgetOf(dialog.offeredVariables);
                    EXPECT_LT(options->mapTo(&opened, QPoint(0, 0)).y(),
                              offered->mapTo(&opened, QPoint(0, offered->height())).y());
                    // The user leaves the dialog at that page.
                    qobject_cast<QTabWidget*>(opened.Renderer().WidgetOf(dialog.pages))->setCurrentIndex(leftAt);
                });
            }
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
