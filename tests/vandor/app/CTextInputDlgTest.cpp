/*
 * Checks the text input dialog in two ways: its placement arithmetic as a plain function, and its
 * modal run through a helper that queues the user's actions before the dialog blocks. The fields
 * set before the run are its input, and the text field is also its output.
 */
#include "app/CTextInputDlg.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

TEST(CTextInputDlg, PlacementCentresOnThePointAndStaysOnTheScreen) {
    struct Case {
        int px, py, left, top;
    };
    // A 200 x 100 window on a 1024 x 768 screen.
    for (Case c : {Case{500, 400, 400, 350}, Case{1020, 760, 824, 668}, Case{10, 10, 0, 0},
                   Case{923, 717, 823, 667}, Case{924, 718, 824, 668}})
        EXPECT_EQ(CTextInputDlg::placement(c.px, c.py, 200, 100, 1024, 768), QPoint(c.left, c.top))
            << c.px << "," << c.py;
}

namespace {

// Runs the dialog, lets `act` work on it once it is shown, and returns DoModal's result.
int runDialog(CTextInputDlg& dialog, const std::function<void()>& act) {
    // Must be queued first, because DoModal returns only after the dialog has ended.
    QTimer::singleShot(0, &dialog, act);
    return dialog.DoModal();
}

} // namespace

TEST(CTextInputDlg, SelectsTheWholeTextAndReturnsTheEnteredLineOnOk) {
    CTextInputDlg dialog(nullptr, true);
    dialog.label = "テキスト";
    dialog.text = "abc";
    bool selected = false;
    int result = runDialog(dialog, [&] {
        selected = dialog.edit()->selectedText() == "abc";
        EXPECT_EQ(dialog.labelLine()->text(), "テキスト");
        EXPECT_EQ(dialog.windowTitle(), "テキストの入力 - Vandor");
        // Typing replaces the selection, so the result is "xyz" and not "abcxyz".
        QTest::keyClicks(dialog.edit(), "xyz");
        QTest::keyClick(dialog.edit(), Qt::Key_Return);
    });
    EXPECT_TRUE(selected);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.text, "xyz");
}

TEST(CTextInputDlg, CaretAtTheEndAndCancelKeepsTheText) {
    CTextInputDlg dialog(nullptr, false);
    dialog.text = "abc";
    // With -1 for both ends nothing is selected and the caret goes behind the last character.
    dialog.selStart = dialog.selEnd = -1;
    dialog.placeAtCursor = false;
    dialog.posX = 100000;
    dialog.posY = 100000;
    int result = runDialog(dialog, [&] {
        EXPECT_FALSE(dialog.edit()->hasSelectedText());
        EXPECT_EQ(dialog.edit()->cursorPosition(), 3);
        // Flush against the right and bottom edges of the screen.
        QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(dialog.frameGeometry().right(), screen.right());
        EXPECT_EQ(dialog.frameGeometry().bottom(), screen.bottom());
        // The line now differs from the field, so Escape has something to discard.
        QTest::keyClicks(dialog.edit(), "d");
        QTest::keyClick(dialog.edit(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.text, "abc");
}

TEST(CTextInputDlg, TheConstantVariantHasItsOwnTitleAndStartsWithTheValue) {
    CTextInputDlg dialog(nullptr, false);
    dialog.text = "ignored";
    // A filled constant value takes precedence over the text, yet the accepted line is returned in
    // text.
    dialog.constText = "42";
    int result = runDialog(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "定数値の入力 - Vandor");
        EXPECT_EQ(dialog.edit()->text(), "42");
        dialog.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.text, "42");
}
