/*
 * Builds the about box from fixed positions in dialog units, in a short Japanese or a longer
 * English layout, and shows it from the main window. A clicked link goes through OpenLink, which
 * asks for a browser command and has UserDialogs start it; if either step fails, the user gets a
 * message with the address instead. The widgets are children of the dialog, so Qt deletes them
 * with it.
 */
#include "app/CAboutDlg.h"

#include "WinX.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "simulation/DialogUnits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

// Settings of the product.
const char* const versionLine = "Vandor Version 1.0";
const char* const copyrightLine = "Copyright (C) Vandor developers";
const char* const makerSite = "https://vandor.invalid/";
const char* const contactAddress = "support@vandor.invalid";
const char* const imageLibrarySite = "https://www.qt.io/";

} // namespace

CAboutDlg::CAboutDlg(bool japanese, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), japanese_(japanese) {
    setWindowTitle(japanese ? fromAnsi("Vandorについて") : QStringLiteral("About Vandor"));
    setFont(japanese ? QFont("MS PGothic", 9) : QFont("Arial", 9));
    resize(dialogRect(0, 0, 235, japanese ? 100 : 191).size());
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    icon->setGeometry(dialogRect(11, 9, 20, 20));
    (new QLabel(QString::fromLatin1(versionLine), this))->setGeometry(dialogRect(40, 10, 129, 8));
    (new QLabel(QString::fromLatin1(copyrightLine), this))
        ->setGeometry(dialogRect(40, 25, japanese ? 129 : 94, 8));
    // A read-only edit field instead of a label lets the user select and copy the address.
    contact_ = new QLineEdit(this);
    contact_->setReadOnly(true);
    if (japanese) {
        addLink(QString::fromLatin1(makerSite), dialogRect(40, 42, 192, 9));
        contact_->setGeometry(dialogRect(40, 55, 85, 10));
    } else {
        addLink(QString::fromLatin1(makerSite), dialogRect(40, 40, 192, 9));
        (new QLabel(QStringLiteral("Images are displayed through these image plug-ins:"), this))
            ->setGeometry(dialogRect(40, 60, 190, 8));
        const char* const credits[] = {"JPEG: Qt's JPEG image plug-in", "GIF: Qt's GIF image plug-in",
                                       "PNG: Qt's PNG image plug-in"};
        // Each credit takes 25 units, with its link 10 below the text: texts at 75, 100 and 125,
        // links at 85, 110 and 135. The last link ends at 144, above the OK button at 167; a
        // fourth row would run into the button.
        for (int i = 0; i < 3; ++i) {
            (new QLabel(QString::fromLatin1(credits[i]), this))
                ->setGeometry(dialogRect(40, 75 + 25 * i, 190, 8));
            addLink(QString::fromLatin1(imageLibrarySite), dialogRect(40, 85 + 25 * i, 190, 9));
        }
        contact_->setGeometry(dialogRect(136, 25, 95, 10));
    }
    contact_->setText(QString::fromLatin1(contactAddress));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(japanese ? dialogRect(90, 75, 50, 14) : dialogRect(91, 167, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* CAboutDlg::addLink(const QString& address, const QRect& place) {
    auto* link = new QLabel(this);
    // The escaped address fills both places of %1, the target and the visible text, so a character
    // such as & can't break the markup. The label doesn't open links by itself; it emits
    // linkActivated, which leads to OpenLink.
    link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The box of dialog units is cut to the font's ascent; the descenders of the address need its height.
    link->setGeometry(QRect(
        place.topLeft(), QSize(place.width(), std::max(place.height(), link->fontMetrics().height() + 1))));
    connect(link, &QLabel::linkActivated, this, &CAboutDlg::OpenLink);
    links_ << link;
    return link;
}

void CAboutDlg::OpenLink(const QString& address) {
    // No command means the address was refused; a command that doesn't start means the browser
    // launcher is absent. The two cases get different messages below.
    std::optional<std::vector<std::string>> command = WinX_browserCommand(toAnsi(address));
    if (command && dialogs_.startProgram(*command, std::string()))
        return;
    // A link that does nothing would leave the user clicking: say what failed, and the address to use.
    const char* why = command ? (japanese_ ? "ブラウザを起動する xdg-open がないため開けません. ブラウザで次のアドレスを開いてください: "
                                           : "There is no xdg-open to start a browser. Open this address in a browser: ")
                              : (japanese_ ? "ブラウザで開けないアドレスです: " : "This address cannot be opened: ");
    dialogs_.message(why + toAnsi(address), "Vandor");
}

// The dialog lives on the stack, and exec returns only once it is closed.
void CMainFrame::OnAbout() {
    CAboutDlg dialog(app_.view.japanese, app_.dialogs, this);
    dialog.exec();
}
