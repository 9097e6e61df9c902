// The small modal dialog in which the drawing editor asks for one line of text: the text of a text
// primitive or the value of a constant block. It opens centred near the mouse cursor (or on a given
// screen point) and is kept inside the screen.
#pragma once

#include <QDialog>
#include <QPoint>
#include <string>

class QLineEdit;

class CTextInputDlg : public QDialog {
    Q_OBJECT
public:
    // `japanese` chooses the title and the Cancel button's text.
    explicit CTextInputDlg(QWidget* parent, bool japanese);

    // Shows the dialog modally; QDialog::Accepted (1) leaves the entered line in `text`.
    int DoModal();

    // The top-left corner of a w x h window centred on (px, py), moved inside a screen of the given size.
    static QPoint placement(int px, int py, int w, int h, int screenWidth, int screenHeight);

    std::string constText; // not empty: the constant-value variant, which starts with this text
    std::string text;      // in: the initial text; out: the entered one
    std::string label;     // names what is asked
    int selStart = 0;      // the selection when the dialog opens; (-1, -1) puts the caret at the end
    int selEnd = -1;       // -1: to the end of the text
    bool placeAtCursor = true;
    int posX = 0; // the screen point the dialog is centred on when placeAtCursor is false
    int posY = 0;

    QLineEdit* edit() const { return edit_; }
    QLineEdit* labelLine() const { return label_; }

    // Reads the entered line back into `text`.
    void accept() override;
    // The selection is set after showing, as the dialog's first focus-in would select everything.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initialise();
    void applySelection();

    QLineEdit* label_;
    QLineEdit* edit_;
    bool initialised_ = false;
};
