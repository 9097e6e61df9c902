// The text question as each caller opens it: the real dialog's title, label, initial text and place, in
// both languages.
#include "CanvasTestSupport.h"
#include "ScreenShots.h"

#include "app/CTextInputDlg.h"
#include "editor/BlockGroupC.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

namespace {

struct SeenDialog {
    std::string title;
    std::string label;
    std::string text;
    QRect frame;
};

class TextQuestionTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        dialogs.text = nullptr;
    }

    // Runs `act`, catches the text dialog it opens, notes what it shows, saves its picture and answers
    // with `reply` (Cancel when null).
    SeenDialog question(const std::function<void()>& act, const std::string& shotName, const char* reply) {
        SeenDialog seen;
        bool caught = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CTextInputDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            caught = true;
            seen = {dialog->windowTitle().toStdString(), dialog->labelLine()->text().toStdString(),
                    dialog->edit()->text().toStdString(), dialog->frameGeometry()};
            ScreenShots::save(ScreenShots::composed(*window, {dialog}), shotName);
            if (reply) {
                dialog->edit()->setText(QString::fromUtf8(reply));
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        poll.start();
        act();
        EXPECT_TRUE(caught) << shotName;
        return seen;
    }

    // Where a dialog of this size centred on the point lands on the screen.
    static QRect placed(QPoint centre, QSize size) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        return QRect(CTextInputDlg::placement(centre.x(), centre.y(), size.width(), size.height(),
                                              screen.right() + 1, screen.bottom() + 1),
                     size);
    }
};

TEST_F(TextQuestionTest, EachCallerSetsTheLabelTheFormAndThePlace) {
    readDiagram(std::string(FIXTURE_DIR) + "/kelvane/expressions/constants.svg");
    ASSERT_FALSE(app.session.constantBlocks.empty());
    const struct {
        bool japanese;
        const char* textTitle;
        const char* label;
    } languages[] = {{true, "テキストの入力 - Vandor", "テキスト"}, {false, "Input Value - Lumaset", "Text"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.japanese);
        app.view.japanese = language.japanese;
        const std::string suffix = language.japanese ? "-ja.png" : "-en.png";
        QCursor::setPos(port()->mapToGlobal(QPoint(300, 200)));

        // The text tool: the dialog opens by the pointer.
        window->setToolMode(ToolMode_Text);
        view->toolArmed = true;
        SeenDialog created = question(
            [&] {
                QTest::mouseClick(port(), Qt::LeftButton, {}, {300, 200});
            },
            "text-dialog-create" + suffix, "made");
        EXPECT_EQ(created.title, language.textTitle);
        EXPECT_EQ(created.label, language.label);
        EXPECT_EQ(created.frame, placed(QCursor::pos() + QPoint(100, 80), created.frame.size()));

        // Enter on the focused text: its text to edit, by the pointer.
        window->runCommand(AppCommand::ToolSelect);
        SeenDialog edited =
            question([&] { window->runCommand(AppCommand::EditText); }, "text-dialog-edit" + suffix, nullptr);
        EXPECT_EQ(edited.title, language.textTitle);
        EXPECT_EQ(edited.label, language.label);
        EXPECT_EQ(edited.text, "made");

        // Space: the dialog stands beside the new text, wherever the pointer is.
        const int textX = view->quickTextX, textY = view->quickTextY;
        SeenDialog quick =
            question([&] { window->runCommand(AppCommand::QuickText); }, "text-dialog-quick" + suffix, "quick");
        EXPECT_EQ(quick.title, language.textTitle);
        EXPECT_EQ(quick.label, language.label);
        EXPECT_EQ(quick.text, "ABC");
        EXPECT_EQ(quick.frame,
                  placed(port()->mapToGlobal(QPoint(textX + 100, textY + 80)), quick.frame.size()));

        // A constant block: the constant-value form, titled with the program's name in either language.
        window->runCommand(AppCommand::ToolSelect);
        SeenDialog constant = question(
            [&] {
                doubleClick({157, 112});
            },
            "text-dialog-constant" + suffix, nullptr);
        EXPECT_EQ(constant.title, "定数値の入力 - Vandor");
        EXPECT_EQ(constant.label, "");
        EXPECT_EQ(constant.text, "16");
        EXPECT_EQ(constant.frame, placed(QCursor::pos() + QPoint(100, 80), constant.frame.size()));
    }
}

} // namespace
