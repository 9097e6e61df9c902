// The right button's primitive menu as it is built: its submenus and which items are greyed for each
// state of the selection and of the undo history, in both languages.
#include "CanvasTestSupport.h"
#include "ScreenShots.h"

#include <QMenu>
#include <QTimer>

namespace {

// One line per item: its text, " (off)" when greyed, a submenu's items in brackets, "-" for a separator.
std::vector<std::string> describe(const QMenu& menu) {
    std::vector<std::string> lines;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            lines.push_back("-");
            continue;
        }
        std::string line = action->text().toStdString();
        if (QMenu* submenu = action->menu()) {
            line += " [";
            for (const std::string& inner : describe(*submenu))
                line += inner + "; ";
            line += "]";
        }
        if (!action->isEnabled())
            line += " (off)";
        lines.push_back(line);
    }
    return lines;
}

class CanvasPopupTest : public CanvasTest {
protected:
    // The primitive menu shown by a right click at p, described.
    std::vector<std::string> menuAt(QPoint p) {
        std::vector<std::string> seen;
        dialogs.popupChoice = [&](const char*, QMenu& menu) {
            seen = describe(menu);
            return AppCommand::None;
        };
        rightClick(p);
        return seen;
    }

    // Shows the menu with its z-order submenu open over the window and saves the picture.
    void shootMenuAt(QPoint p, const std::string& name) {
        dialogs.popupChoice = [&](const char*, QMenu& menu) {
            menu.popup(port()->mapToGlobal(p + QPoint(2, 0)));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
            QMenu* order = nullptr;
            for (QAction* action : menu.actions())
                if (action->menu() && !order)
                    order = action->menu();
            std::vector<QWidget*> shown{&menu};
            if (order) {
                menu.setActiveAction(order->menuAction());
                order->popup(menu.geometry().topLeft() +
                             QPoint(menu.width() - 4, menu.actionGeometry(order->menuAction()).top()));
                EXPECT_TRUE(QTest::qWaitForWindowExposed(order));
                shown.push_back(order);
            }
            ScreenShots::save(ScreenShots::composed(*window, shown), name);
            if (order)
                order->hide();
            menu.hide();
            return AppCommand::None;
        };
        rightClick(p);
    }
};

const std::vector<std::string> englishWithFocus = {
    "&Undo (off)",
    "&Redo (off)",
    "-",
    "Cu&t (off)",
    "&Copy (off)",
    "&Paste (off)",
    "&Delete",
    "-",
    "&Z Order [&Top\tI; &Front\tJ; Bac&k\tK; &Bottom\tM; ]",
    "Dot &Move [&Up\tUp Cursor Key; &Left\tLeft Cursor Key; &Right\tRight Cursor Key; &Down\tDown Cursor "
    "Key; ]",
    "-",
    "P&roperty (off)",
};

TEST_F(CanvasPopupTest, ItemsAreGreyedByTheSelectionAndTheHistory) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    view->Redraw();

    // A primitive under the button: the primitive's commands, nothing to undo yet.
    EXPECT_EQ(menuAt({60, 55}), englishWithFocus);
    EXPECT_EQ(view->focused, figure);

    // Nothing under the button: the first click only drops the focus, the next shows nothing to act on.
    EXPECT_TRUE(menuAt({600, 400}).empty());
    EXPECT_EQ(menuAt({600, 400}),
              (std::vector<std::string>{
                  "&Undo (off)",
                  "&Redo (off)",
                  "-",
                  "Cu&t (off)",
                  "&Copy (off)",
                  "&Paste (off)",
                  "&Delete (off)",
                  "-",
                  "&Z Order [&Top\tI (off); &Front\tJ (off); Bac&k\tK (off); &Bottom\tM (off); ] (off)",
                  "Dot &Move [&Up\tUp Cursor Key (off); &Left\tLeft Cursor Key (off); &Right\tRight "
                  "Cursor Key (off); &Down\tDown Cursor Key (off); ] (off)",
                  "-",
                  "P&roperty (off)",
              }));

    // After a move there is a step in the undo buffer, and Undo stays greyed as in the Edit menu: the
    // menu takes nothing back.
    drag({60, 55}, {90, 85});
    EXPECT_EQ(menuAt({90, 85}), englishWithFocus);
    dialogs.popupChoice = [](const char*, QMenu&) { return AppCommand::Undo; };
    rightClick({90, 85});
    EXPECT_EQ(figure->geometry.x, 70);
    EXPECT_TRUE(app.document.undoBuffer->CanUndo());

    // A greyed item cannot be chosen: Property and Redo do nothing, Delete with no focus neither.
    dialogs.popupChoice = [](const char*, QMenu&) { return AppCommand::Delete; };
    rightClick({600, 400});
    rightClick({600, 400});
    EXPECT_EQ(primCount(), 1);
}

TEST_F(CanvasPopupTest, TheJapaneseMenuOpensALinkedTextInTheViewerOnlyOnSuchAText) {
    app.view.japanese = true;
    TextPrim* linked = addText(100, 60, "next");
    linked->linkUrl = "sub.svg";
    addText(100, 160, "plain");
    view->Redraw();
    std::vector<std::string> menu = menuAt(centreOf(*linked));
    ASSERT_EQ(menu.size(), 13u);
    EXPECT_EQ(menu[0], "元に戻す(&U) (off)");
    EXPECT_EQ(menu[8], "前後関係(&Z) [最前(&T)\tI; １つ手前(&F)\tJ; １つ奥(&P)\tK; 最奥(&B)\tM; ]");
    EXPECT_EQ(menu[9], "微移動(&M) [上(&U)\t↑; 左(&L)\t←; 右(&R)\t→; 下(&D)\t↓; ]");
    EXPECT_EQ(menu[11], "プロパティ(&R) (off)");
    EXPECT_EQ(menu[12], "SVG Viewerで開く");
    EXPECT_EQ(menuAt({100, 160}).back(), "SVG Viewerで開く (off)");
}

// Without a chosen command the menu is the real popup at the pointer.
TEST_F(CanvasPopupTest, TheMenuOpensAtThePointerAndPicturesAreTaken) {
    dialogs.popupChoice = nullptr;
    addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    view->Redraw();
    QMenu* seen = nullptr;
    QPoint seenAt;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            seen = menu;
            seenAt = menu->geometry().topLeft();
            menu->close();
            poll.stop();
        }
    });
    poll.start();
    rightClick({60, 55});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seenAt, port()->mapToGlobal(QPoint(62, 55)));

    for (bool japanese : {true, false}) {
        app.view.japanese = japanese;
        shootMenuAt({60, 55}, japanese ? "popup-ja.png" : "popup-en.png");
    }
}

} // namespace
