#pragma once
// Shows a window modally, as the program does, and runs a test's steps while it stands on screen.
// Every other modal window that appears meanwhile (an error box before the window opens, the
// drawing window or the print dialog opened from it) is recorded and answered in turn, so that
// nested modal windows work as in the program. Example:
//
//     const TShown shown = ShowModally(results, [] { PressKey(Qt::Key_Escape); });
//     EXPECT_TRUE(shown.closedBySteps);
//
// The steps must not be run from the poll of AnswerModals: a timer is not re-entered while its
// own slot runs, so a window opened by the steps would never be answered.

#include "tests/support/ModalBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

struct TShown {
    bool closedBySteps = false;      // false: still open after the steps, closed by the helper
    std::vector<SeenModal> others;  // the other modal windows, in the order they appeared
};

// `others[i]` answers the i-th other modal window; windows beyond the list get Esc.
inline TShown ShowModally(QDialog& window, const std::function<void()>& steps, std::vector<ModalResponse> others = {})
{
    TShown shown;
    const ModalAnswerer answerer(std::move(others), &window);

    bool started = false;
    QTimer start;
    start.setInterval(1);
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (started || !window.isVisible() || QApplication::activeModalWidget() != &window)
            return;
        started = true;
        start.stop();
        // Shown windows are activated by the platform; asking again would leave an activation
        // pending that could reach the window after the steps have closed it.
        if (QTest::qWaitForWindowActive(&window))
            steps();
        shown.closedBySteps = !window.isVisible();
        if (window.isVisible())
            window.reject();
    });
    start.start();

    window.exec();
    shown.others = answerer.Seen();
    return shown;
}

// A key as the keyboard sends it: to the control that has the focus, or else the active window.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
}

// A Cyrillic letter key, which QTest::keyClick cannot send: `letter` as typed, in lower case.
inline void PressLetter(QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(letter.toUpper().unicode()), QString(letter), modifiers);
}

