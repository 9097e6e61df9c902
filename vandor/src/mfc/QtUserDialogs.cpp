#include "mfc/QtUserDialogs.h"

#include "Process.h"
#include "WinX.h"
#include "mfc/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <cstdio>

namespace {

// A visible window that keeps itself above the others (the generation's progress window), or null.
QWidget* windowKeptOnTop() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && window->windowType() != Qt::Popup &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !qobject_cast<QMessageBox*>(window))
            return window;
    return nullptr;
}

// The owner of a box: a window kept on top would hide a box of any other owner, so while one is shown
// the box belongs to it and keeps itself on top as well.
QWidget* boxOwner(QWidget* wanted) {
    if (QWidget* top = windowKeptOnTop())
        return top;
    return wanted;
}

void keepAboveOwner(QMessageBox& box) {
    if (box.parentWidget() && box.parentWidget()->window() == windowKeptOnTop())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

void showOnUiThread(const std::string& text, const std::string& title) {
    // A box queued for later may come while its would-be parent closes (the run dialog's End): a hidden
    // window is no parent. And a parent deleted while the box waits takes the box with it, so the box
    // lives on the heap and is deleted here only when it still exists.
    QWidget* parent = QApplication::activeWindow();
    if (parent && !parent->isVisible())
        parent = nullptr;
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Information, fromAnsi(title), fromAnsi(text),
                                                QMessageBox::Ok, boxOwner(parent));
    keepAboveOwner(*box);
    box->exec();
    delete box.data();
}

// A warning box with the buttons given; the button pressed, Cancel when the box went with its owner.
int askOnUiThread(QWidget* owner, const std::string& text, const std::string& title,
                  QMessageBox::StandardButtons buttons) {
    // On the heap, as the owner (a progress window) may close and take the box with it.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, fromAnsi(title), QString::fromStdString(text),
                                                buttons, boxOwner(owner));
    keepAboveOwner(*box);
    const int pressed = box->exec();
    if (!box)
        return QMessageBox::Cancel;
    delete box.data();
    return pressed;
}

} // namespace

void QtUserDialogs::message(const std::string& text, const std::string& title) {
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

bool QtUserDialogs::askYesNo(QWidget* owner, const std::string& text, const std::string& title) {
    return askOnUiThread(owner, text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

UserDialogs::Answer QtUserDialogs::askYesNoCancel(QWidget* owner, const std::string& text,
                                                  const std::string& title) {
    const int pressed =
        askOnUiThread(owner, text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return pressed == QMessageBox::Yes  ? Answer::Yes
           : pressed == QMessageBox::No ? Answer::No
                                        : Answer::Cancel;
}

std::string QtUserDialogs::chooseFileToOpen(QWidget* parent, const std::string& folder,
                                            const std::string& filter) {
    return toAnsi(QFileDialog::getOpenFileName(parent, QString(), fromAnsi(folder), fromAnsi(filter)));
}

std::string QtUserDialogs::chooseProgram(QWidget* parent, const std::string& startPath) {
    return toAnsi(QFileDialog::getOpenFileName(parent, QString(), fromAnsi(startPath), fromAnsi("実行ファイル (*)"),
                                               nullptr, QFileDialog::DontUseNativeDialog));
}

std::string QtUserDialogs::chooseFolder(QWidget* parent, const std::string& folder) {
    return toAnsi(QFileDialog::getExistingDirectory(parent, QString(), fromAnsi(folder)));
}

std::string QtUserDialogs::chooseFileToSave(QWidget* owner, const std::string& startPath,
                                            const std::string& filter) {
    QFileDialog dialog(owner, QString(), fromAnsi(startPath), fromAnsi(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    // The caller asks its own overwrite and read-only questions.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return toAnsi(dialog.selectedFiles().front());
}

bool QtUserDialogs::askText(const std::string&, std::string& text,
                            const std::function<bool(std::string& text)>& dialog) {
    return dialog(text);
}

QAction* QtUserDialogs::popup(const char*, QMenu& menu, const QPoint& at) {
    return menu.exec(at);
}

bool QtUserDialogs::openPage(const std::string& address) {
    return WinX_openByBrowser(address);
}

bool QtUserDialogs::startProgram(const std::vector<std::string>& argv, const std::string& workingFolder) {
    return Process::startDetached(argv, workingFolder);
}
