/*
 * Builds its widgets in the constructor but reads the public fields only at the first show, so a
 * caller sets label, text or constText, selection and position between construction and DoModal.
 * exec() shows the dialog through setVisible, whose base call reaches showEvent and there
 * initialise; applySelection runs last, once the window is visible. Accepting copies the edited
 * line into text, whichever variant was shown, while a cancelled dialog leaves text as the caller
 * set it.
 */
#include "app/CTextInputDlg.h"

#include "mfc/QtText.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CTextInputDlg::CTextInputDlg(QWidget* parent, bool japanese) : QDialog(parent) {
    setWindowTitle(japanese ? QStringLiteral("テキストの入力 - Vandor")
                            : QStringLiteral("Input Value - Lumaset"));
    label_ = new QLineEdit(this);
    label_->setReadOnly(true);
    label_->setFrame(false);
    label_->setFocusPolicy(Qt::NoFocus);
    // A line of the dialog, not a field: it takes the dialog's background.
    QPalette labelColours = label_->palette();
    labelColours.setColor(QPalette::Base, labelColours.color(QPalette::Window));
    label_->setPalette(labelColours);
    edit_ = new QLineEdit(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(japanese ? QStringLiteral("ｷｬﾝｾﾙ") : QStringLiteral("Cancel"),
                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

int CTextInputDlg::DoModal() {
    return exec();
}

QPoint CTextInputDlg::placement(int px, int py, int w, int h, int screenWidth, int screenHeight) {
    int left = px - w / 2;
    int top = py - h / 2;
    // Left and top are limited last, so a window larger than the screen keeps its top-left corner
    // in view. A 300 wide window centred on 950 of a 1024 wide screen would run from 800 to 1100
    // and starts at 724 instead.
    if (left + w >= screenWidth)
        left = screenWidth - w;
    if (top + h >= screenHeight)
        top = screenHeight - h;
    return QPoint(std::max(left, 0), std::max(top, 0));
}

void CTextInputDlg::initialise() {
    label_->setText(fromAnsi(label));
    if (!constText.empty()) {
        setWindowTitle(QStringLiteral("定数値の入力 - Vandor"));
        edit_->setText(fromAnsi(constText));
    } else {
        edit_->setText(fromAnsi(text));
    }
    edit_->setFocus();
    adjustSize();
    QPoint reference = placeAtCursor ? QCursor::pos() + QPoint(100, 80) : QPoint(posX, posY);
    QScreen* screen = QGuiApplication::screenAt(reference);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    QSize size = frameGeometry().size().expandedTo(sizeHint());
    // QRect::right() and bottom() name the last pixel inside, hence the added one for the
    // exclusive edges that placement takes.
    move(placement(reference.x(), reference.y(), size.width(), size.height(), area.right() + 1,
                   area.bottom() + 1));
}

void CTextInputDlg::applySelection() {
    int length = static_cast<int>(edit_->text().size());
    if (selStart == -1 && selEnd == -1) {
        edit_->deselect();
        edit_->setCursorPosition(length);
    } else {
        // The start is limited first because it is the lower bound of the end: with three
        // characters, (5, 2) becomes the empty selection (3, 3).
        int start = std::clamp(selStart, 0, length);
        int end = selEnd < 0 ? length : std::clamp(selEnd, start, length);
        edit_->setSelection(start, end - start);
    }
}

void CTextInputDlg::setVisible(bool visible) {
    bool opening = visible && !isVisible();
    QDialog::setVisible(visible);
    if (opening)
        applySelection();
}

void CTextInputDlg::showEvent(QShowEvent* event) {
    // A later show keeps what the user has typed, as the fields are read once.
    if (!initialised_) {
        initialised_ = true;
        initialise();
    }
    QDialog::showEvent(event);
}

void CTextInputDlg::accept() {
    text = toAnsi(edit_->text());
    QDialog::accept();
}
