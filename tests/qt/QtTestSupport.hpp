#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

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

// Types text key by key; QTest::keyClicks cannot send characters outside Latin-1.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

}  // namespace tesmora::test
