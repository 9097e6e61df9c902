// The canvas view's two right-button menus: the primitive menu with its z-order and dot-move submenus, and
// the menu that asks what a right drag does. Items that would do nothing in the current state are greyed.
#include "app/CCanvasView.h"

#include "app/CLumasetApp.h"
#include "editor/CadPrim.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"

#include <QMenu>

#include <algorithm>
#include <functional>

namespace {

CCanvasView::PopupHook popupHook;

// One line of a menu table: a command, a separator (command 0), or the start (Submenu) and end (EndSubmenu)
// of a submenu whose title the start line carries.
enum { Separator = 0, Submenu = -1, EndSubmenu = -2 };

struct PopupItem {
    int command;
    const char* japanese;
    const char* english; // null: the item exists in the Japanese menu only
};

const PopupItem primRightItems[] = {
    {57643, "元に戻す(&U)", "&Undo"},
    {57644, "進む(&R)", "&Redo"},
    {Separator, nullptr, nullptr},
    {57635, "切り取り(&T)", "Cu&t"},
    {57634, "ｺﾋﾟｰ(&C)", "&Copy"},
    {57637, "貼り付け(&P)", "&Paste"},
    {32776, "削除(&D)", "&Delete"},
    {Separator, nullptr, nullptr},
    {Submenu, "前後関係(&Z)", "&Z Order"},
    {32793, "最前(&T)\tI", "&Top\tI"},
    {32791, "１つ手前(&F)\tJ", "&Front\tJ"},
    {32792, "１つ奥(&P)\tK", "Bac&k\tK"},
    {32794, "最奥(&B)\tM", "&Bottom\tM"},
    {EndSubmenu, nullptr, nullptr},
    {Submenu, "微移動(&M)", "Dot &Move"},
    {32798, "上(&U)\t↑", "&Up\tUp Cursor Key"},
    {32799, "左(&L)\t←", "&Left\tLeft Cursor Key"},
    {32801, "右(&R)\t→", "&Right\tRight Cursor Key"},
    {32800, "下(&D)\t↓", "&Down\tDown Cursor Key"},
    {EndSubmenu, nullptr, nullptr},
    {Separator, nullptr, nullptr},
    {32831, "プロパティ(&R)", "P&roperty"},
    {32894, "SVG Viewerで開く", nullptr},
};

const PopupItem dragMenuItems[] = {
    {32839, "コピー(&C)", "&Copy"},
    {32838, "移動(&M)", "&Move"},
    {Separator, nullptr, nullptr},
    {32840, "キャンセル", "Cancel"},
};

template <size_t N>
void fillMenu(QMenu& menu, const PopupItem (&items)[N], bool japanese,
              const std::function<bool(int)>& enabled) {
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
        action->setData(item.command);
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

// The command of the chosen item, 0 when none or when the item is greyed (a greyed item cannot be chosen).
int runMenu(QMenu& menu, const char* name, QPoint globalPos) {
    QAction* chosen = nullptr;
    if (popupHook) {
        const int command = popupHook(name, menu);
        for (QAction* action : menu.findChildren<QAction*>())
            if (!action->menu() && action->data().toInt() == command && command != 0)
                chosen = action;
    } else {
        chosen = menu.exec(globalPos);
    }
    return chosen && chosen->isEnabled() ? chosen->data().toInt() : 0;
}

} // namespace

void CCanvasView::setPopupHook(PopupHook hook) {
    popupHook = std::move(hook);
}

bool CCanvasView::isPopupCommandEnabled(int command) const {
    switch (command) {
    case 57643: // the view's own undo, also of a gesture not yet recorded
        return (app_.undoBuffer && app_.undoBuffer->CanUndo()) || dragCopy || snapshot_;
    case 32776:
    case 32791:
    case 32792:
    case 32793:
    case 32794:
    case 32798:
    case 32799:
    case 32800:
    case 32801:
        return focused != nullptr;
    case 32894:
        return focused && focused->GetType() == PrimType_Text &&
               !static_cast<const TextPrim*>(focused)->linkUrl.empty();
    default: // redo, the clipboard and the property item have no operation
        return false;
    }
}

int CCanvasView::showPrimitivePopup(QPoint at) {
    QMenu menu(viewport());
    fillMenu(menu, primRightItems, app_.japanese,
             [this](int command) { return isPopupCommandEnabled(command); });
    return runMenu(menu, "PrimRight", viewport()->mapToGlobal(at));
}

int CCanvasView::showDragPopup(QPoint at) {
    QMenu menu(viewport());
    fillMenu(menu, dragMenuItems, app_.japanese, [](int) { return true; });
    return runMenu(menu, "DragMenu", viewport()->mapToGlobal(at));
}
