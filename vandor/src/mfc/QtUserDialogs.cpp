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
    QMessageBox box(QMessageBox::Warning, fromAnsi(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, owner);
    return box.exec() == QMessageBox::Yes;
}

UserDialogs::Answer QtUserDialogs::askYesNoCancel(QWidget* owner, const std::string& text,
                                                  const std::string& title) {
    QMessageBox box(QMessageBox::Warning, fromAnsi(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    const int pressed = box.exec();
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
