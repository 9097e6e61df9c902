// The about box: the program's icon, name and version, the copyright, links and the contact address. The
// Japanese interface shows the short form, the English one also credits the image plug-ins.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class UserDialogs;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // japanese: the Japanese form (dialog 100); otherwise the English one (dialog 171). Links open
    // through `dialogs`.
    CAboutDlg(bool japanese, UserDialogs& dialogs, QWidget* parent);

    QLineEdit* contactEdit() const { return contact_; }
    // The link texts, in dialog order (the maker's site first).
    const QList<QLabel*>& links() const { return links_; }

    // What a click on a link does: the address opens in the browser.
    void OpenLink(const QString& address);

private:
    QLabel* addLink(const QString& address, const QRect& place);

    UserDialogs& dialogs_;
    bool japanese_;
    QLineEdit* contact_;
    QList<QLabel*> links_;
};
