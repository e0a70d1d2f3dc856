#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QCursor>
#include <QMessageBox>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <fstream>
#include <functional>
#include <optional>

#include "app/Language.hpp"
#include "app/ReportViewer.hpp"
#include "io/FileIo.hpp"
#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "support/OutsideLock.hpp"
#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::qt {
namespace {

using test::ScopedEnv;
using test::TypeText;
using test::WaitUntil;

template <typename W>
W* Shown(QWidget& dialog, const std::function<bool(W*)>& which) {
    for (W* widget : dialog.findChildren<W*>()) {
        if (widget->isVisible() && which(widget)) return widget;
    }
    return nullptr;
}

QPushButton* ShownButton(QWidget& dialog, const QString& text) {
    return Shown<QPushButton>(dialog, [&](QPushButton* button) { return button->text() == text; });
}

// A started program in English on the desktop, with the last report (and the complete output) written.
struct DesktopProgram {
    explicit DesktopProgram(const std::vector<std::string>& lastReport,
                            const std::vector<std::string>& completeOutput = {}) {
        EXPECT_TRUE(program.Start({}));
        program.Frame.UiEnglish = true;
        program.Frame.DecimalSep = '.';
        EXPECT_TRUE(io::WriteTextFile(program.Frame.LastOutputPath, lastReport));
        if (!completeOutput.empty()) {
            EXPECT_TRUE(io::WriteTextFile(program.Frame.TotalOutputPath, completeOutput));
        }
    }
    static std::filesystem::path ProgramFolder(const test::TempDir& dir) {
        std::filesystem::create_directories(dir / "prog" / "stattab");
        return dir / "prog";
    }
    test::TempDir dir;
    QtHost host;
    run::Program program{host, ProgramFolder(dir)};
};

// A started program on the desktop in the language asked, whose windows take their captions from
// the language files.
struct DesktopProgramInLanguage {
    explicit DesktopProgramInLanguage(bool english) {
        EXPECT_TRUE(program.Start({}));
        program.Frame.UiEnglish = english;
        app::ApplyLanguage(program);
    }
    static std::filesystem::path ProgramFolder(const test::TempDir& dir) {
        const std::filesystem::path prog = DesktopProgram::ProgramFolder(dir);
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "language", prog / "language",
                              std::filesystem::copy_options::recursive);
        return prog;
    }
    test::TempDir dir;
    QtHost host;
    run::Program program{host, ProgramFolder(dir)};
};

// How the user leaves the viewer.
struct LeavingTheViewer {
    const char* Name;
    std::function<void(QWidget& viewer)> Leave;
};

// Leaves the viewer and answers the question that leaving asks with `answer`; the question's text,
// empty when none was asked.
QString LeaveAndAnswer(QWidget& viewer, const LeavingTheViewer& leaving, const std::function<void(QMessageBox&)>& answer) {
    QString question;
    // Watches for the question from before the user leaves until the question is answered.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        user.stop();
        question = box->text();
        answer(*box);
    });
    user.start(10);
    leaving.Leave(viewer);
    user.stop();
    return question;
}

// Closes the viewer by its close box, giving up what its complete output holds unsaved.
void CloseWithoutSaving(QWidget& viewer) {
    LeaveAndAnswer(viewer, {"close box", [](QWidget& window) { window.close(); }},
                   [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton); });
}

TEST(ReportViewerWindow, SearchesWithCtrlFAndEnterAppendsAndSaves) {
    DesktopProgram desktop({"Ősz és ősz", "tél"});
    run::Program& program = desktop.program;

    bool maximized = false;
    QString found;
    bool memoFocused = false;
    bool menuOpened = false;
    const auto steps = [&](QWidget& dialog) {
        maximized = dialog.isMaximized();
        auto* memo = Shown<QTextEdit>(dialog, [](QTextEdit* edit) { return edit->toPlainText().startsWith("Ősz"); });
        ASSERT_NE(memo, nullptr);

        const QPoint point(5, 5);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point, memo->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(memo->viewport(), &rightClick);
        QMenu* menu = Shown<QMenu>(dialog, [](QMenu* candidate) { return !candidate->actions().isEmpty(); });
        menuOpened = menu != nullptr && menu->actions().at(0)->text() == "Select all";
        if (menu != nullptr) menu->close();

        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_F, Qt::ControlModifier);
        auto* findText = Shown<QLineEdit>(dialog, [](QLineEdit*) { return true; });
        ASSERT_NE(findText, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return findText->hasFocus(); }));
        TypeText(findText, QStringLiteral("ősz"));
        QTest::keyClick(findText, Qt::Key_Return);
        found = memo->textCursor().selectedText();
        memoFocused = memo->hasFocus();

        QTest::mouseClick(ShownButton(dialog, "Append to complete output"), Qt::LeftButton);
        QTest::mouseClick(ShownButton(dialog, "Save output and exit"), Qt::LeftButton);
    };
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget* dialog = QApplication::activeModalWidget();
        steps(*dialog);
        // A step that failed leaves the window open; it must not hold the test.
        if (QApplication::activeModalWidget() == dialog) dialog->close();
    });
    run::ShowReport(program);

    EXPECT_TRUE(maximized);
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(found, "Ősz") << "the search is blind to case unless asked";
    EXPECT_TRUE(memoFocused);
    EXPECT_EQ(io::ReadTextFile(program.Frame.TotalOutputPath), (std::vector<std::string>{"Ősz és ősz", "tél"}));
}

// The viewer fills the screen's working area whichever window the run was started from, shows the
// start of the report, and keeps a size the user gave it for the next report.
TEST(ReportViewerWindow, OpensAtTheFullWorkingSizeOrAtTheSizeTheUserLastGaveIt) {
    std::vector<std::string> report(300, "line");
    report.front() = "Results";
    DesktopProgram desktop(report);
    run::Program& program = desktop.program;

    struct Look {
        QRect Geometry;
        int ScrolledTo = -1;
    };
    const auto showReport = [&](const std::function<void(QWidget&)>& beforeClosing) {
        Look look;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
            QWidget* dialog = QApplication::activeModalWidget();
            look.Geometry = dialog->geometry();
            auto* memo = Shown<QTextEdit>(*dialog, [](QTextEdit* edit) { return edit->toPlainText().startsWith("Results"); });
            if (memo != nullptr) look.ScrolledTo = memo->verticalScrollBar()->value();
            beforeClosing(*dialog);
            QTest::mouseClick(ShownButton(*dialog, "Close"), Qt::LeftButton);
            if (QApplication::activeModalWidget() == dialog) dialog->close();
        });
        run::ShowReport(program);
        return look;
    };
    // Opened from a small dialog, as the analyses' dialogs start their runs.
    QDialog opener;
    opener.setGeometry(100, 100, 300, 200);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    const QRect available = opener.screen()->availableGeometry();
    const Look first = showReport([](QWidget& dialog) {
        dialog.setWindowState(Qt::WindowNoState);
        dialog.setGeometry(50, 60, 800, 500);
    });
    EXPECT_EQ(first.Geometry, available);
    EXPECT_EQ(first.ScrolledTo, 0);
    const Look second = showReport([](QWidget&) {});
    EXPECT_EQ(second.Geometry.size(), QSize(800, 500));
    EXPECT_TRUE(available.contains(second.Geometry));
}

// The lines of the edit that its layout leaves without a place of their own on the page: a line
// with no laid-out text line, or one drawn over the line before it.
std::vector<std::string> LinesLaidOutOfSight(QTextEdit& memo) {
    QTextDocument& document = *memo.document();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    layout.documentSize();  // lays out the whole document
    std::vector<std::string> hidden;
    qreal bottom = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF place = layout.blockBoundingRect(block);
        const bool drawn = block.isVisible() && block.layout()->lineCount() > 0 && place.height() > 0;
        if (!drawn || place.top() < bottom) hidden.push_back(block.text().toStdString());
        bottom = std::max(bottom, place.bottom());
    }
    return hidden;
}

// A long report as the analyses write it: runs of text, TAB tables, and lines naming figure files
// early, in the middle (several together) and as the very last line.
std::vector<std::string> LongReportWithFigures() {
    std::vector<std::string> report;
    const auto figure = [&](int number) {
        report.push_back("The dendrogram has been saved to file /home/user/output/Dendr" + std::to_string(number) + ".jpg");
    };
    for (int run = 0; report.size() < 5000; ++run) {
        if (run == 1 || run == 700 || run == 701 || run == 1100) figure(run);
        for (int i = 0; i < 1 + run % 4; ++i) report.push_back("Run " + std::to_string(run) + " line " + std::to_string(i));
        for (int i = 0; i < 2 + run % 3; ++i)
            report.push_back("case " + std::to_string(i) + "\t" + std::to_string(run) + ".25\t-0.5\tgroup");
        if (run == 3) figure(run);
    }
    report.push_back("References");
    figure(9999);
    return report;
}

// What a user could not reach of a page: the lines its layout leaves without a place of their
// own, and whether the scroll bar and Ctrl+End fall short of the last line.
struct PageReach {
    std::vector<std::string> Lines;
    std::vector<std::string> Hidden;
    bool ScrollsToTheEnd = false;
    bool CtrlEndShowsTheLastLine = false;
};

PageReach ReachOf(QTextEdit& memo) {
    PageReach reach;
    QTextDocument& document = *memo.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        reach.Lines.push_back(block.text().toStdString());
    // As the user moves: to the end with Ctrl+End, then as far as the scroll bar goes.
    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Every line is one font line high, so the last one stands below the height of all the others.
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const qreal lineHeight = layout.blockBoundingRect(document.firstBlock()).height();
    const qreal lastLineTop = lineHeight * (document.blockCount() - 1);
    const QRectF last = layout.blockBoundingRect(document.lastBlock());
    QScrollBar& bar = *memo.verticalScrollBar();
    const QRect viewport = memo.viewport()->rect();
    reach.CtrlEndShowsTheLastLine = memo.textCursor().block() == document.lastBlock() && last.top() >= lastLineTop &&
                                    viewport.contains(last.translated(0, -bar.value()).toAlignedRect());
    reach.ScrollsToTheEnd = bar.maximum() + viewport.height() >= lastLineTop + lineHeight;
    reach.Hidden = LinesLaidOutOfSight(memo);
    return reach;
}

// Every line of a long report with figure links stands on a line of its own and can be reached,
// on the report's page and on the complete output's page after Append.
TEST(ReportViewerWindow, ShowsAndReachesEveryLineOfALongReportWithFigureLinksOnBothPages) {
    const std::vector<std::string> report = LongReportWithFigures();
    DesktopProgram desktop(report, report);
    std::vector<std::string> completeOutput = report;
    completeOutput.push_back(std::string(56, '_'));
    completeOutput.push_back("");
    completeOutput.insert(completeOutput.end(), report.begin(), report.end());

    std::vector<PageReach> pages;
    bool linksMarked = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget* dialog = QApplication::activeModalWidget();
        const auto shownMemo = [&] { return Shown<QTextEdit>(*dialog, [](QTextEdit*) { return true; }); };
        QTextEdit* memo = shownMemo();
        ASSERT_NE(memo, nullptr);
        // The format of the path's first character in the last line.
        const QTextBlock lastLine = memo->document()->lastBlock();
        QTextCursor path(lastLine);
        path.setPosition(lastLine.position() + static_cast<int>(lastLine.text().indexOf(u'/')) + 1);
        linksMarked = path.charFormat().fontUnderline();
        pages.push_back(ReachOf(*memo));
        QTest::mouseClick(ShownButton(*dialog, "Append to complete output"), Qt::LeftButton);
        memo = shownMemo();
        ASSERT_NE(memo, nullptr);
        pages.push_back(ReachOf(*memo));
        CloseWithoutSaving(*dialog);
    });
    run::ShowReport(desktop.program);

    EXPECT_TRUE(linksMarked) << "the figure paths are links";
    ASSERT_EQ(pages.size(), 2U);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const PageReach& reach = pages[page];
        const std::vector<std::string>* lines = page == 0 ? &report : &completeOutput;
        EXPECT_EQ(reach.Lines, *lines) << "page " << page;
        EXPECT_TRUE(reach.Hidden.empty()) << "page " << page << ": " << reach.Hidden.size()
                                          << " lines hidden, the first: " << reach.Hidden.front();
        EXPECT_TRUE(reach.ScrollsToTheEnd) << "page " << page;
        EXPECT_TRUE(reach.CtrlEndShowsTheLastLine) << "page " << page;
    }
}

// The lines of a page that show some of their text as a link (underlined or an anchor).
std::vector<std::string> LinkedLines(const QTextEdit& memo) {
    std::vector<std::string> linked;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.fontUnderline() || format.isAnchor()) {
                linked.push_back(block.text().toStdString());
                break;
            }
        }
    }
    return linked;
}

// Clicks a line of a page at the character given.
void ClickAt(QTextEdit& memo, const QTextBlock& line, int character) {
    QTextCursor cursor(line);
    cursor.setPosition(line.position() + character);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::NoModifier, memo.cursorRect(cursor).center());
}

// A click on a figure's path leaves the caret in the link; the text shown after it (Append, the
// complete output collected again, the next report) takes nothing of the link's look.
TEST(ReportViewerWindow, AClickedLinkLeavesTheTextShownAfterItPlain) {
    test::TempDir desktopPrograms;
    test::WriteScript(desktopPrograms / "xdg-mime", "echo viewer.desktop\n");
    test::WriteScript(desktopPrograms / "xdg-open", "exit 0\n");
    const ScopedEnv path("PATH", desktopPrograms.Path().c_str());
    test::TempDir figures;
    const std::string figure = (figures / "plot1.pdf").string();
    std::ofstream(figures / "plot1.pdf") << "%PDF-1.4";
    const std::string link = "The plot has been saved to file " + figure;
    DesktopProgram desktop({"Descriptive statistics", "age\t34.25", link});
    run::Program& program = desktop.program;

    std::vector<std::vector<std::string>> linked;
    bool caretInLink = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget* dialog = QApplication::activeModalWidget();
        const auto shownMemo = [&] { return Shown<QTextEdit>(*dialog, [](QTextEdit*) { return true; }); };
        QTextEdit* memo = shownMemo();
        ASSERT_NE(memo, nullptr);
        const auto clickLastLink = [&] {
            const QTextBlock last = memo->document()->lastBlock().previous().isValid() &&
                                            memo->document()->lastBlock().text().isEmpty()
                                        ? memo->document()->lastBlock().previous()
                                        : memo->document()->lastBlock();
            ClickAt(*memo, last, static_cast<int>(last.text().indexOf(u'/')) + 3);
        };
        clickLastLink();
        QTextCursor underCaret(memo->document());
        underCaret.setPosition(memo->textCursor().position());
        caretInLink = underCaret.charFormat().fontUnderline();
        QTest::mouseClick(ShownButton(*dialog, "Append to complete output"), Qt::LeftButton);
        memo = shownMemo();
        ASSERT_NE(memo, nullptr);
        linked.push_back(LinkedLines(*memo));
        // The complete output's own link clicked, then the report collected again.
        clickLastLink();
        dialog->findChild<QTabWidget*>()->setCurrentIndex(0);
        QTest::mouseClick(ShownButton(*dialog, "Append to complete output"), Qt::LeftButton);
        memo = shownMemo();
        ASSERT_NE(memo, nullptr);
        linked.push_back(LinkedLines(*memo));
        CloseWithoutSaving(*dialog);
    });
    run::ShowReport(program);
    EXPECT_TRUE(caretInLink) << "the click put the caret into the link";
    const std::vector<std::string> onlyTheLink{link};
    ASSERT_EQ(linked.size(), 2U);
    EXPECT_EQ(linked[0], onlyTheLink) << "Append";
    EXPECT_EQ(linked[1], (std::vector<std::string>{link, link})) << "Append again";
}

// Escape in the find bar closes the find bar and leaves the viewer open on its page.
TEST(ReportViewerWindow, EscapeInTheFindBarClosesTheFindBarNotTheViewer) {
    DesktopProgram desktop({"Ősz és ősz", "tél"});
    bool findBarShown = false;
    bool findBarClosed = false;
    bool viewerOpen = false;
    bool pageFocused = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget* dialog = QApplication::activeModalWidget();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_F, Qt::ControlModifier);
        auto* findText = Shown<QLineEdit>(*dialog, [](QLineEdit*) { return true; });
        ASSERT_NE(findText, nullptr);
        findBarShown = WaitUntil([&] { return findText->hasFocus(); });
        TypeText(findText, QStringLiteral("tél"));
        QTest::keyClick(findText, Qt::Key_Escape);
        findBarClosed = !findText->isVisible();
        viewerOpen = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
        QWidget* focused = QApplication::focusWidget();
        pageFocused = qobject_cast<QTextEdit*>(focused) != nullptr ||
                      (focused != nullptr && qobject_cast<QTextEdit*>(focused->parentWidget()) != nullptr);
        if (QApplication::activeModalWidget() == dialog) dialog->close();
    });
    run::ShowReport(desktop.program);
    EXPECT_TRUE(findBarShown);
    EXPECT_TRUE(findBarClosed);
    EXPECT_TRUE(viewerOpen) << "Escape in the find bar left the viewer";
    EXPECT_TRUE(pageFocused) << "the page has the focus again";
    EXPECT_FALSE(desktop.program.Window<app::ReportViewer>().findBar.Visible);
}

// After Append, "Exit without saving" stands where "Close" stood: it asks before it throws the
// appended report away, No keeps everything on screen, Yes discards it. The question is drawn in
// each language for a person to look at.
TEST(ReportViewerWindow, ExitWithoutSavingAsksBeforeItDiscardsAppendedReports) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        DesktopProgramInLanguage desktop(english);
        run::Program& program = desktop.program;
        ASSERT_TRUE(io::WriteTextFile(program.Frame.LastOutputPath, {"|| banner", "mean\t1.5"}));
        const QString exitCaption = english ? "Exit without saving" : "Kilépés mentés nélkül";
        const QString language = english ? "english" : "magyar";

        // Clicks the button and answers the question that it asks; the question's text, empty when
        // none was asked.
        const auto clickAndAnswer = [&](QWidget& viewer, QMessageBox::StandardButton answer) {
            QString question;
            QPushButton* exit = ShownButton(viewer, exitCaption);
            if (exit == nullptr) {
                ADD_FAILURE() << "the viewer is not open";
                return question;
            }
            QTimer::singleShot(0, [&] {
                if (!WaitUntil([&] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }))
                    return;
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                question = box->text();
                EXPECT_TRUE(test::SaveScreenshot(*box, "TTextEdForm-exit-without-saving-question-" + language));
                QTest::mouseClick(box->button(answer), Qt::LeftButton);
            });
            QTest::mouseClick(exit, Qt::LeftButton);
            return question;
        };
        QString asked;
        bool openAfterNo = false;
        QString keptAfterNo;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
            QWidget* viewer = QApplication::activeModalWidget();
            QTest::mouseClick(ShownButton(*viewer, english ? "Append to complete output" : "Hozzáfűzés a teljes eredményhez"),
                              Qt::LeftButton);
            EXPECT_TRUE(test::SaveScreenshot(*viewer, "TTextEdForm-complete-output-" + language));
            asked = clickAndAnswer(*viewer, QMessageBox::No);
            openAfterNo = QApplication::activeModalWidget() == viewer && viewer->isVisible();
            auto* page = Shown<QTextEdit>(*viewer, [](QTextEdit* edit) { return edit->toPlainText().contains("mean"); });
            if (page != nullptr) keptAfterNo = page->toPlainText();
            clickAndAnswer(*viewer, QMessageBox::Yes);
            if (QApplication::activeModalWidget() == viewer) viewer->close();
        });
        run::ShowReport(program);

        EXPECT_EQ(asked, english ? "The complete output holds reports that are not saved.\n"
                                   "Do you want to exit without saving them?"
                                 : "A teljes output még nem mentett eredményeket tartalmaz.\n"
                                   "Tényleg ki akar lépni mentés nélkül?");
        EXPECT_TRUE(openAfterNo) << "No keeps the viewer open";
        EXPECT_TRUE(keptAfterNo.contains("banner")) << "with the appended report";
        EXPECT_FALSE(program.Window<app::ReportViewer>().Visible) << "Yes closes it";
        EXPECT_TRUE(program.Window<app::ReportViewer>().completeOutputText.Lines.empty());
        EXPECT_FALSE(std::filesystem::exists(program.Frame.TotalOutputPath));
    }
}

// After Append, each way of closing the viewer (Escape, the close box, "Close" on its first page)
// asks before the appended report goes, whether or not a complete output was saved before: Escape
// on the question keeps the viewer open with the report, Yes closes it without saving, and the
// next showing holds only what was saved.
TEST(ReportViewerWindow, ClosingAfterAppendAsksBeforeTheAppendedReportGoes) {
    const std::vector<LeavingTheViewer> leavings = {
        {"Escape",
         [](QWidget& viewer) {
             viewer.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&viewer));
             QWidget* focused = QApplication::focusWidget();
             QTest::keyClick(focused != nullptr && viewer.isAncestorOf(focused) ? focused : &viewer, Qt::Key_Escape);
         }},
        {"close box", [](QWidget& viewer) { viewer.close(); }},
        {"Close", [](QWidget& viewer) {
             viewer.findChild<QTabWidget*>()->setCurrentIndex(0);
             QPushButton* close = ShownButton(viewer, "Close");
             ASSERT_NE(close, nullptr);
             QTest::mouseClick(close, Qt::LeftButton);
         }}};
    const QString question = "The complete output holds reports that are not saved.\n"
                             "Do you want to exit without saving them?";
    for (const bool savedBefore : {true, false}) {
        for (const LeavingTheViewer& leaving : leavings) {
            SCOPED_TRACE(std::string(leaving.Name) + (savedBefore ? ", saved before" : ", nothing saved before"));
            const std::vector<std::string> saved = {"|| banner", "saved before"};
            DesktopProgram desktop({"|| banner", "mean\t1.5"}, savedBefore ? saved : std::vector<std::string>{});
            run::Program& program = desktop.program;
            QString askedFirst;
            QString askedAgain;
            bool openAfterEscape = false;
            QString pageAfterEscape;
            QTimer::singleShot(0, [&] {
                ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
                QWidget* viewer = QApplication::activeModalWidget();
                QTest::mouseClick(ShownButton(*viewer, "Append to complete output"), Qt::LeftButton);
                askedFirst = LeaveAndAnswer(*viewer, leaving, [](QMessageBox& box) {
                    QTest::keyClick(&box, Qt::Key_Escape);
                });
                openAfterEscape = QApplication::activeModalWidget() == viewer && viewer->isVisible();
                auto* page = Shown<QTextEdit>(*viewer, [](QTextEdit* edit) { return edit->toPlainText().contains("________"); });
                if (page == nullptr) page = Shown<QTextEdit>(*viewer, [](QTextEdit* edit) { return edit->toPlainText().contains("mean"); });
                if (page != nullptr) pageAfterEscape = page->toPlainText();
                askedAgain = LeaveAndAnswer(*viewer, leaving, [](QMessageBox& box) {
                    QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
                });
                if (QApplication::activeModalWidget() == viewer) viewer->close();
            });
            run::ShowReport(program);

            EXPECT_EQ(askedFirst, question);
            EXPECT_TRUE(openAfterEscape) << "Escape on the question keeps the viewer open";
            EXPECT_TRUE(pageAfterEscape.contains("mean\t1.5")) << "with the appended report: " << ToUtf8(pageAfterEscape);
            EXPECT_EQ(askedAgain, question);
            app::ReportViewer& viewer = program.Window<app::ReportViewer>();
            EXPECT_FALSE(viewer.Visible) << "Yes closes the viewer";
            EXPECT_EQ(io::ReadTextFile(program.Frame.TotalOutputPath),
                      savedBefore ? std::optional(saved) : std::nullopt) << "nothing is written";
            viewer.FormActivate();
            EXPECT_EQ(viewer.completeOutputText.Lines.Strings(), savedBefore ? saved : std::vector<std::string>{})
                << "the next showing holds what was saved, and only that";
        }
    }
}

// A word-processor copy whose opener fails late, while the user is at another window, is told over
// the viewer it was opened from.
TEST(ReportViewerWindow, ALateFailureToOpenACopyIsToldOverTheViewer) {
    test::TempDir desktopPrograms;
    const std::filesystem::path release = desktopPrograms / "release";
    test::WriteScript(desktopPrograms / "xdg-mime", "echo writer.desktop\n");
    test::WriteScript(desktopPrograms / "xdg-open",
                      "while [ ! -e '" + release.string() + "' ]; do /bin/sleep 0.05; done\nexit 3\n");
    const ScopedEnv path("PATH", desktopPrograms.Path().c_str());
    DesktopProgram desktop({"Descriptive statistics", "age\t34.25"});

    QDialog opener;
    opener.setGeometry(100, 100, 300, 200);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    QWidget elsewhere;
    elsewhere.setGeometry(900, 100, 300, 200);

    QWidget* told = nullptr;
    QWidget* viewer = nullptr;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        viewer = QApplication::activeModalWidget();
        viewer->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == viewer; }));
        QTest::mouseClick(ShownButton(*viewer, "Open with WinWord"), Qt::LeftButton);
        // The user works in another window meanwhile; then the opener gives up.
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &elsewhere; }));
        std::ofstream(release) << "";
        const auto shownBox = [] {
            QWidget* box = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible()) box = window;
            }
            return box;
        };
        EXPECT_TRUE(WaitUntil([&] { return (told = shownBox()) != nullptr; }));
        if (told != nullptr) {
            EXPECT_TRUE(static_cast<QMessageBox*>(told)->text().startsWith("No program opened the file:"));
            EXPECT_EQ(told->parentWidget(), viewer) << "over the viewer";
            told->close();
        }
        QTest::mouseClick(ShownButton(*viewer, "Close"), Qt::LeftButton);
        if (QApplication::activeModalWidget() == viewer) viewer->close();
    });
    run::ShowReport(desktop.program);
    EXPECT_NE(told, nullptr);
}

// The complete output's lock file, which the system's flock command holds in these tests as
// another program holding it from outside would.
std::filesystem::path CompleteOutputLock(const run::Program& program) {
    return program.Frame.TotalOutputPath.parent_path() / ".vemi_tot.txt.lock";
}

std::vector<std::string> AppendedToSavedBefore(const std::string& report) {
    return {"saved before", std::string(56, '_'), "", report};
}

// "Save output and exit" while another program holds the complete output's lock leaves the window's
// thread free: an event that comes meanwhile is processed while the lock is still held, with the
// busy sign shown; once the lock is free, the save goes on and the viewer closes.
TEST(ReportViewerWindow, ASaveWaitingForTheCompleteOutputsLockLeavesTheWindowFree) {
    DesktopProgram desktop({"report"}, {"saved before"});
    run::Program& program = desktop.program;
    test::OutsideLock holder(CompleteOutputLock(program));
    ASSERT_TRUE(holder.Held());
    bool processedWhileHeld = false;
    bool busyWhileHeld = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        QWidget* viewer = QApplication::activeModalWidget();
        QTest::mouseClick(ShownButton(*viewer, "Append to complete output"), Qt::LeftButton);
        QTimer::singleShot(0, [&] {
            processedWhileHeld = holder.Holding();
            busyWhileHeld = QApplication::overrideCursor() != nullptr &&
                            QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            holder.Release();
        });
        QTest::mouseClick(ShownButton(*viewer, "Save output and exit"), Qt::LeftButton);
        if (QApplication::activeModalWidget() == viewer) CloseWithoutSaving(*viewer);
    });
    run::ShowReport(program);

    EXPECT_TRUE(processedWhileHeld) << "an event came through while the lock was held";
    EXPECT_TRUE(busyWhileHeld);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(io::ReadTextFile(program.Frame.TotalOutputPath), AppendedToSavedBefore("report"));
    EXPECT_FALSE(program.Window<app::ReportViewer>().Visible) << "the save closed the viewer";
}

// A save that meets the complete output's lock held on gives up after a short while and says that
// another copy is saving (Enter closes the message); the viewer stays open with the page as it was,
// and "Save output and exit" once the lock is free saves it.
TEST(ReportViewerWindow, ASaveThatMeetsTheLockHeldOnSaysSoKeepsThePageAndSavesLater) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        DesktopProgramInLanguage desktop(english);
        run::Program& program = desktop.program;
        ASSERT_TRUE(io::WriteTextFile(program.Frame.LastOutputPath, {"report"}));
        ASSERT_TRUE(io::WriteTextFile(program.Frame.TotalOutputPath, {"saved before"}));
        test::OutsideLock holder(CompleteOutputLock(program));
        ASSERT_TRUE(holder.Held());
        const QString language = english ? "english" : "magyar";
        const QString save = english ? "Save output and exit" : "Output mentése és kilépés";
        const LeavingTheViewer saving{"Save output and exit", [&](QWidget& viewer) {
                                          QPushButton* button = ShownButton(viewer, save);
                                          ASSERT_NE(button, nullptr);
                                          QTest::mouseClick(button, Qt::LeftButton);
                                      }};
        QString told;
        bool openAfterMessage = false;
        QString pageAfterMessage;
        QString toldAfterRelease;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
            QWidget* viewer = QApplication::activeModalWidget();
            QTest::mouseClick(ShownButton(*viewer, english ? "Append to complete output" : "Hozzáfűzés a teljes eredményhez"),
                              Qt::LeftButton);
            told = LeaveAndAnswer(*viewer, saving, [&](QMessageBox& box) {
                EXPECT_TRUE(test::SaveScreenshot(box, "TTextEdForm-another-copy-is-saving-" + language));
                QTest::keyClick(&box, Qt::Key_Return);
            });
            openAfterMessage = QApplication::activeModalWidget() == viewer && viewer->isVisible();
            auto* page = Shown<QTextEdit>(*viewer, [](QTextEdit* edit) { return edit->toPlainText().contains("saved before"); });
            if (page != nullptr) pageAfterMessage = page->toPlainText();
            holder.Release();
            toldAfterRelease = LeaveAndAnswer(*viewer, saving, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
            if (QApplication::activeModalWidget() == viewer) CloseWithoutSaving(*viewer);
        });
        run::ShowReport(program);

        EXPECT_EQ(told, english ? "Another copy of the program is saving the complete output. Nothing was saved here, "
                                  "and the page stays as it is: save it again in a moment."
                                : "A program egy másik példánya éppen a teljes outputot menti. Itt nem történt mentés, "
                                  "a lap tartalma megmaradt: mentse újra egy kis idő múlva.");
        EXPECT_TRUE(openAfterMessage) << "the viewer stays open";
        EXPECT_EQ(pageAfterMessage, QString::fromStdString("saved before\n" + std::string(56, '_') + "\n\nreport"));
        EXPECT_TRUE(toldAfterRelease.isEmpty()) << ToUtf8(toldAfterRelease);
        EXPECT_EQ(io::ReadTextFile(program.Frame.TotalOutputPath), AppendedToSavedBefore("report"));
        EXPECT_FALSE(program.Window<app::ReportViewer>().Visible) << "the save closed the viewer";
    }
}

}  // namespace
}  // namespace tesmora::qt
