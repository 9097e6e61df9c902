// The canvas view's two right-button menus: the primitive menu with its z-order and dot-move submenus, and
// the menu that asks what a right drag does. Items that would do nothing in the current state are greyed.
#include "app/CCanvasView.h"

#include "app/CLumasetApp.h"
#include "editor/CadPrim.h"
#include "editor/TextPrim.h"
#include "mfc/UserDialogs.h"

#include <QMenu>

#include <algorithm>
#include <functional>

namespace {

// One line of a menu table: a command, a separator (command 0), or the start (Submenu) and end (EndSubmenu)
// of a submenu whose title the start line carries.
constexpr AppCommand Separator = AppCommand::None;
constexpr AppCommand Submenu = AppCommand(-1);
constexpr AppCommand EndSubmenu = AppCommand(-2);

struct PopupItem {
    AppCommand command;
    const char* japanese;
    const char* english; // null: the item exists in the Japanese menu only
};

const PopupItem primRightItems[] = {
    {AppCommand::Undo, "元に戻す(&U)", "&Undo"},
    {AppCommand::Redo, "進む(&R)", "&Redo"},
    {Separator, nullptr, nullptr},
    {AppCommand::Cut, "切り取り(&T)", "Cu&t"},
    {AppCommand::Copy, "ｺﾋﾟｰ(&C)", "&Copy"},
    {AppCommand::Paste, "貼り付け(&P)", "&Paste"},
    {AppCommand::Delete, "削除(&D)", "&Delete"},
    {Separator, nullptr, nullptr},
    {Submenu, "前後関係(&Z)", "&Z Order"},
    {AppCommand::ZOrderTop, "最前(&T)\tI", "&Top\tI"},
    {AppCommand::ZOrderFront, "１つ手前(&F)\tJ", "&Front\tJ"},
    {AppCommand::ZOrderBack, "１つ奥(&P)\tK", "Bac&k\tK"},
    {AppCommand::ZOrderBottom, "最奥(&B)\tM", "&Bottom\tM"},
    {EndSubmenu, nullptr, nullptr},
    {Submenu, "微移動(&M)", "Dot &Move"},
    {AppCommand::MoveUp, "上(&U)\t↑", "&Up\tUp Cursor Key"},
    {AppCommand::MoveLeft, "左(&L)\t←", "&Left\tLeft Cursor Key"},
    {AppCommand::MoveRight, "右(&R)\t→", "&Right\tRight Cursor Key"},
    {AppCommand::MoveDown, "下(&D)\t↓", "&Down\tDown Cursor Key"},
    {EndSubmenu, nullptr, nullptr},
    {Separator, nullptr, nullptr},
    {AppCommand::Properties, "プロパティ(&R)", "P&roperty"},
    {AppCommand::OpenInViewer, "SVG Viewerで開く", nullptr},
};

const PopupItem dragMenuItems[] = {
    {AppCommand::DragCopy, "コピー(&C)", "&Copy"},
    {AppCommand::DragMove, "移動(&M)", "&Move"},
    {Separator, nullptr, nullptr},
    {AppCommand::DragCancel, "キャンセル", "Cancel"},
};

template <size_t N>
void fillMenu(QMenu& menu, const PopupItem (&items)[N], bool japanese,
              const std::function<bool(AppCommand)>& enabled) {
    QMenu* target = &menu;
    for (const PopupItem& item : items) {
        if (item.command == Separator) {
            target->addSeparator();
            continue;
        }
        if (item.command == EndSubmenu) {
            target = &menu;
            continue;
        }
        const char* text = japanese ? item.japanese : item.english;
        if (!text)
            continue;
        if (item.command == Submenu) {
            target = menu.addMenu(QString::fromUtf8(text));
            continue;
        }
        QAction* action = target->addAction(QString::fromUtf8(text));
        action->setData(int(item.command));
        action->setEnabled(enabled(item.command));
    }
    // A submenu whose every item is greyed is greyed itself.
    for (QAction* entry : menu.actions()) {
        if (QMenu* submenu = entry->menu()) {
            const QList<QAction*> inner = submenu->actions();
            entry->setEnabled(
                std::any_of(inner.begin(), inner.end(), [](QAction* a) { return a->isEnabled(); }));
        }
    }
}

// The command of the chosen item, None when none or when the item is greyed (a greyed item cannot be
// chosen).
AppCommand runMenu(UserDialogs& dialogs, QMenu& menu, const char* name, QPoint globalPos) {
    QAction* chosen = dialogs.popup(name, menu, globalPos);
    return chosen && chosen->isEnabled() ? AppCommand(chosen->data().toInt()) : AppCommand::None;
}

} // namespace

bool CCanvasView::isPopupCommandEnabled(AppCommand command) const {
    switch (command) {
    case AppCommand::Delete:
    case AppCommand::ZOrderFront:
    case AppCommand::ZOrderBack:
    case AppCommand::ZOrderTop:
    case AppCommand::ZOrderBottom:
    case AppCommand::MoveUp:
    case AppCommand::MoveLeft:
    case AppCommand::MoveDown:
    case AppCommand::MoveRight:
        return focused != nullptr;
    case AppCommand::OpenInViewer:
        return focused && focused->GetType() == PrimType_Text &&
               !static_cast<const TextPrim*>(focused)->linkUrl.empty();
    default:
        // Undo, redo and the clipboard are greyed as in the Edit menu: the drawing's edits are not undone
        // from the menus (a right click during a drag still takes that drag back). The property item
        // has no operation.
        return false;
    }
}

AppCommand CCanvasView::showPrimitivePopup(QPoint at) {
    QMenu menu(viewport());
    fillMenu(menu, primRightItems, app_.view.japanese,
             [this](AppCommand command) { return isPopupCommandEnabled(command); });
    return runMenu(app_.dialogs, menu, "PrimRight", viewport()->mapToGlobal(at));
}

AppCommand CCanvasView::showDragPopup(QPoint at) {
    QMenu menu(viewport());
    fillMenu(menu, dragMenuItems, app_.view.japanese, [](AppCommand) { return true; });
    return runMenu(app_.dialogs, menu, "DragMenu", viewport()->mapToGlobal(at));
}
