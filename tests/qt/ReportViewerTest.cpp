#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QPushButton>
#include <QTimer>

#include "frame/Program.hpp"
#include "frame/ReportFrame.hpp"
#include "frame/ReportViewer.hpp"
#include "io/FileIo.hpp"
#include "qt/QtHost.hpp"
#include "qt/QtTestSupport.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::qt {
namespace {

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

TEST(ReportViewerWindow, SearchesWithCtrlFAndEnterAppendsAndSaves) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "prog" / "stattab");
    QtHost host;
    frame::Program program(host, dir / "prog");
    ASSERT_TRUE(program.Start({}));
    program.Frame.UiEnglish = true;
    ASSERT_TRUE(io::WriteTextFile(program.Frame.LastOutputPath, {"Ősz és ősz", "tél"}));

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
    frame::ShowReport(program);

    EXPECT_TRUE(maximized);
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(found, "Ősz") << "the search is blind to case unless asked";
    EXPECT_TRUE(memoFocused);
    EXPECT_EQ(io::ReadTextFile(program.Frame.TotalOutputPath), (std::vector<std::string>{"Ősz és ősz", "tél"}));
}

}  // namespace
}  // namespace tesmora::qt
