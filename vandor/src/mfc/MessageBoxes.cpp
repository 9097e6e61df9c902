#include "mfc/MessageBoxes.h"

#include "mfc/QtText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <cstdio>
#include <mutex>

namespace {

std::mutex recorderMutex;
std::function<void(const std::string&, const std::string&)> recorder;

void showOnUiThread(const std::string& text, const std::string& title) {
    // A box queued for later may come while its would-be parent closes (the run dialog's End): a hidden
    // window is no parent. And a parent deleted while the box waits takes the box with it, so the box
    // lives on the heap and is deleted here only when it still exists.
    QWidget* parent = QApplication::activeWindow();
    if (parent && !parent->isVisible())
        parent = nullptr;
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, fromAnsi(title), fromAnsi(text), QMessageBox::Ok, parent);
    box->exec();
    delete box.data();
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
            recorder(text, title);
            return;
        }
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(application)) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        return;
    }
    if (QThread::currentThread() == application->thread())
        showOnUiThread(text, title);
    else
        QMetaObject::invokeMethod(
            application, [&] { showOnUiThread(text, title); }, Qt::BlockingQueuedConnection);
}
