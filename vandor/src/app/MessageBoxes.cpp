/*
 * Delivers a message to the recorder if one is set, to standard error when no QApplication exists,
 * and otherwise to a modal box on the application's thread.
 */
#include "app/MessageBoxes.h"

#include "app/QtText.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <mutex>

namespace {

std::mutex recorderMutex;
std::function<void(const std::string&, const std::string&)> recorder;

void showOnUiThread(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Information, fromAnsi(title), fromAnsi(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

void setMessageBoxRecorder(std::function<void(const std::string&, const std::string&)> newRecorder) {
    std::lock_guard<std::mutex> lock(recorderMutex);
    recorder = std::move(newRecorder);
}

void showMessageBox(const std::string& text, const std::string& title) {
    {
        std::lock_guard<std::mutex> lock(recorderMutex);
        if (recorder) {
            // The recorder runs with the mutex held, so it must not call back into either function
            // here: std::mutex is not recursive.
            recorder(text, title);
            return;
        }
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(application)) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
    // A blocking queued call to the own thread would deadlock. A worker waits until the box is
    // closed, which keeps the captured references valid.
    if (QThread::currentThread() == application->thread())
        showOnUiThread(text, title);
    else
        QMetaObject::invokeMethod(
            application, [&] { showOnUiThread(text, title); }, Qt::BlockingQueuedConnection);
}
