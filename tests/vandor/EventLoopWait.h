// Runs the event loop until a condition holds, as a user waits for a window or a box.
#pragma once

#include <QApplication>
#include <QElapsedTimer>

// False when the time is up first.
template <typename Condition> bool waitFor(Condition done, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
