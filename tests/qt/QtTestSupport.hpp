#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tesmora::test {

// Lets the event loop run until the condition holds or the time is up. The default bound is far
// beyond any wait for an event, so that a busy machine never ends it.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 30000) {
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

// Runs `step` once the modal dialog is on screen.
inline void WhenDialogShows(std::function<void(QWidget&)> step) {
    QTimer::singleShot(0, [step] {
        ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
        step(*QApplication::activeModalWidget());
    });
}

// The index of the row of a file dialog's list that names the file, once the list has read its
// folder; invalid when it never shows the file.
inline QModelIndex ListedFile(QWidget& fileDialog, const QString& name) {
    QModelIndex found;
    auto* list = fileDialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr) return found;
    WaitUntil([&] {
        QAbstractItemModel* files = list->model();
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < files->rowCount(root) && !found.isValid(); ++row) {
            if (files->index(row, 0, root).data().toString() == name) found = files->index(row, 0, root);
        }
        return found.isValid();
    });
    return found;
}

// The texts of the row of a file dialog's list that names the file; empty when it never shows the file.
inline QStringList ListedRow(QWidget& fileDialog, const QString& name) {
    QStringList columns;
    const QModelIndex file = ListedFile(fileDialog, name);
    for (int column = 0; file.isValid() && column < file.model()->columnCount(file.parent()); ++column)
        columns.append(file.siblingAtColumn(column).data().toString());
    return columns;
}

// The item's text as the item view draws it: whole where it fits, else cut with an ellipsis (where
// the view's elide mode says). The style cuts a text that, laid out as one line in the view's font,
// is wider than the part of its item in view less the style's margins on both sides.
inline QString ShownText(const QAbstractItemView& view, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.text = index.data().toString();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.rect = view.visualRect(index) & view.viewport()->rect();
    const QStyle& style = *view.style();
    const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const QRect textRoom =
        style.subElementRect(QStyle::SE_ItemViewItemText, &option, &view).adjusted(margin, 0, -margin, 0);
    QTextLayout layout(option.text, view.font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.naturalTextWidth() <= textRoom.width()) return option.text;
    return view.fontMetrics().elidedText(option.text, view.textElideMode(), textRoom.width());
}

inline bool TextShownWhole(const QAbstractItemView& view, const QModelIndex& index) {
    return ShownText(view, index) == index.data().toString();
}

// Types text key by key; QTest::keyClicks cannot send characters outside Latin-1.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Saves a picture of the widget, for a person to look at, as <name>.png in the build's screenshots/
// folder, which the first picture makes.
inline bool SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(TESMORA_PROGRAM_DIR "/screenshots/");
    return QDir().mkpath(folder) && widget.grab().save(folder + name + ".png");
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name), saved_(qgetenv(name)) { qputenv(name, value); }
    ~ScopedEnv() {
        if (saved_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, saved_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    QByteArray saved_;
};

// Writes a shell script that the owner may run: a stand-in for a desktop program.
inline void WriteScript(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" << text;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The program's name as the desktop adds it after every window's own title, for a test's while.
class ProgramNameInTitles {
public:
    ProgramNameInTitles() : saved_(QGuiApplication::applicationDisplayName()) {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tesmora"));
    }
    ~ProgramNameInTitles() { QGuiApplication::setApplicationDisplayName(saved_); }
    ProgramNameInTitles(const ProgramNameInTitles&) = delete;
    ProgramNameInTitles& operator=(const ProgramNameInTitles&) = delete;

private:
    QString saved_;
};

// The width a title bar needs to show a title whole: the title as the desktop shows it, with the
// program's name after it, in a common title font (bold, 11 points), beside the window's buttons.
inline int WidthTheTitleNeeds(const QString& title) {
    QFont font = QApplication::font();
    font.setPointSize(11);
    font.setBold(true);
    const QString shown = title.endsWith(QStringLiteral("Tesmora")) ? title : title + QString::fromUtf8(" — Tesmora");
    constexpr int kWindowButtons = 100;
    return QFontMetrics(font).horizontalAdvance(shown) + kWindowButtons;
}

}  // namespace tesmora::test
