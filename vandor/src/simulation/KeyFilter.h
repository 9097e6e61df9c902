// Enter and Escape do nothing in the dialogs that must not close by a key (the run, settings and graph
// dialogs): a dialog calls this first in its keyPressEvent.
#pragma once

#include <QKeyEvent>

inline bool swallowCloseKeys(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return true;
    default:
        return false;
    }
}
