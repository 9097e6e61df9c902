// The canvas view's commands besides the mouse: delete, z-order, one-unit moves, select all, quick text,
// text editing and undo, and the two openers: a block's C source in the editor and a linked diagram in
// the browser.
#include "app/CCanvasView.h"

#include "TextFile.h"
#include "WinX.h"
#include "XmlText.h"
#include "app/BuildFuncData.h"
#include "app/CLumasetApp.h"
#include "mfc/UserDialogs.h"
#include "app/ToolModeHost.h"
#include "editor/CadPrim.h"
#include "editor/CanvasGeometry.h"
#include "editor/CorneredLinePrim.h"
#include "editor/GroupPrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"
#include "workbench/ToolRunner.h"

#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <filesystem>

namespace {

// The undo records hold such marked copies instead of the live primitives, so a later edit of the
// primitive does not change what an undo step remembers.
std::unique_ptr<CadPrim> detached(const CadPrim& prim, PrimNode* list) {
    std::unique_ptr<CadPrim> copy = prim.Clone(list);
    copy->SetDetachedCopy(true);
    return copy;
}

std::unique_ptr<CadPrim> detachedOrNone(const CadPrim* prim, PrimNode* list) {
    return prim ? detached(*prim, list) : nullptr;
}

bool isFigure(const CadPrim* prim) {
    return prim->GetType() == PrimType_Figure;
}

// Takes the node out of the list and puts it in front of `before` (at the end when null).
void moveNodeBefore(PrimNode*& list, PrimNode* node, PrimNode* before) {
    // `link` walks over the pointers that lead to the nodes, not over the nodes, so taking out the
    // first node changes the list head without a case of its own.
    PrimNode** link = &list;
    while (*link != node)
        link = &(*link)->next;
    *link = node->next;
    // The search starts again from the head because the target may stand before or after the old
    // place. A null `before` matches the last node's next pointer, which appends the node.
    link = &list;
    while (*link != before)
        link = &(*link)->next;
    node->next = before;
    *link = node;
}

int indexOf(PrimNode* list, const PrimNode* wanted) {
    int index = 0;
    for (PrimNode* node = list; node; node = node->next, ++index)
        if (node == wanted)
            return index;
    return -1;
}

// A file name without any folder part: what a block's id may name as its source.
bool isBareFileName(const std::string& name) {
    // The explicit length 5 makes the zero character part of the forbidden set; a view built from
    // the bare literal would end at it and miss the two line breaks behind it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0\n\r", 5)) == std::string::npos;
}

// The link's diagram file when it lies inside `folder` and ends in ".svg"; empty otherwise.
std::string diagramInside(const std::string& link, const std::string& folder) {
    // The name must have something before the ending and be an absolute path, so ".svg" alone and
    // relative links give an empty result.
    if (link.size() <= 4 || link.compare(link.size() - 4, 4, ".svg") != 0 || link[0] != '/')
        return {};
    std::error_code error;
    // Both paths are resolved before they are compared, so ".." parts and symbolic links count by
    // where they lead: "/m/SVG/../x.svg" becomes "/m/x.svg" and is not inside "/m/SVG". The file
    // itself need not exist.
    std::filesystem::path file = std::filesystem::weakly_canonical(link, error);
    if (error)
        return {};
    std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return {};
    // The comparison goes by path components, not by characters, so "/m/SVG2/a.svg" does not pass
    // for a file in "/m/SVG". The folder must be used up and the file must have at least one
    // component left.
    auto [baseEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (baseEnd != base.end() || fileAt == file.end())
        return {};
    return file.string();
}

enum class ZOrderMove { Front, Back, Top, Bottom };

void moveInZOrder(PrimNode*& list, PrimNode* node, ZOrderMove move) {
    switch (move) {
    // A later place in the list is further to the front. The node steps over one neighbour; when
    // that neighbour is the last node, the target is null and the node goes to the end.
    case ZOrderMove::Front:
        if (node->next)
            moveNodeBefore(list, node, node->next->next);
        break;
    case ZOrderMove::Back: {
        PrimNode* previous = nullptr;
        for (PrimNode* at = list; at != node; at = at->next)
            previous = at;
        if (previous)
            moveNodeBefore(list, node, previous);
        break;
    }
    case ZOrderMove::Top:
    case ZOrderMove::Bottom: {
        PrimNode* firstNonFigure = list;
        while (firstNonFigure && isFigure(firstNonFigure->prim))
            firstNonFigure = firstNonFigure->next;
        // Top takes two calls for a figure that has other figures above it. With figures at 0 to 2
        // and the first non-figure at 3, the figure at 0 goes to 2, just below the non-figure;
        // called again, 2 is greater than f - 2 and it goes to the end. With figures alone there
        // is no first non-figure, and the first call reaches the end.
        const int f = firstNonFigure ? indexOf(list, firstNonFigure) : -1;
        const int i = indexOf(list, node);
        if (move == ZOrderMove::Top) {
            // A figure first passes the other figures, then the rest.
            if (firstNonFigure && i <= f - 2)
                moveNodeBefore(list, node, firstNonFigure);
            else
                moveNodeBefore(list, node, nullptr);
        } else {
            // A non-figure first passes the other non-figures, then the figures.
            if (firstNonFigure && !isFigure(node->prim) && i > f)
                moveNodeBefore(list, node, firstNonFigure);
            else
                moveNodeBefore(list, node, list);
        }
        break;
    }
    }
}

} // namespace

// Must run while the primitive is still in the list, as its place is remembered by a copy of a
// following primitive. Members of moveSet are passed over when that follower is looked for. At the
// end of the list there is no follower and null is recorded.
void CCanvasView::RecordDeletion(CadPrim* prim) {
    PrimNode* node = FindPrimNode(app_.document.primList, prim);
    CadPrim* follower = nullptr;
    for (node = node ? node->next : nullptr; node && !follower; node = node->next)
        if (std::find(moveSet.begin(), moveSet.end(), node->prim) == moveSet.end())
            follower = node->prim;
    app_.document.undoBuffer->Record(detached(*prim, app_.document.primList), nullptr, detachedOrNone(follower, app_.document.primList),
                            nullptr);
}

void CCanvasView::DeletePrimitive(CadPrim* prim) {
    // The links go first, so that no line or text still refers to the primitive when it is
    // deleted.
    prim->UnlinkAll();
    app_.document.DeletePrim(prim);
}

// Works on exactly one selected top-level primitive. Lines, wires, texts and monitor figures can
// be deleted here; other figures and groups are left alone. A mark takes along the first wire in
// list order that refers to it, and a plain text or line has no companion.
void CCanvasView::OnEditDelete() {
    CadPrim* f = focused;
    if (!f || selection.size() != 1 || f->GetParent() || f == &app_.document.canvas)
        return;
    // A mark goes with its wire, and a wire with its mark.
    CadPrim* companion = nullptr;
    auto firstWire = [&](auto matches) -> CadPrim* {
        for (PrimNode* node = app_.document.primList; node; node = node->next)
            if (node->prim->GetType() == PrimType_CorneredLine &&
                matches(static_cast<CorneredLinePrim*>(node->prim)))
                return node->prim;
        return nullptr;
    };
    switch (f->GetType()) {
    case PrimType_CorneredLine: {
        auto* wire = static_cast<CorneredLinePrim*>(f);
        // A wire without a monitor figure falls back to its data text, which may be null as well;
        // then the wire goes alone.
        companion = wire->markFigure ? static_cast<CadPrim*>(wire->markFigure) : wire->markDataText;
        break;
    }
    case PrimType_Figure:
        if (static_cast<RectPrim*>(f)->shape != FigureShape_Monitor)
            return;
        companion = firstWire([f](CorneredLinePrim* wire) { return wire->markFigure == f; });
        break;
    case PrimType_Text:
        companion = firstWire([f](CorneredLinePrim* wire) { return wire->markDataText == f; });
        break;
    case PrimType_Line:
        break;
    default:
        return;
    }
    // Pending one-unit moves are committed first, so they become a step before the deletion. Both
    // primitives are then recorded before either is deleted, because unlinking the first can
    // already change the second.
    CommitDragUndo();
    RecordDeletion(f);
    if (companion)
        RecordDeletion(companion);
    DeletePrimitive(f);
    if (companion)
        DeletePrimitive(companion);
    ClearSelection();
    Redraw();
}

void CCanvasView::OnEditUndo() {
    // An open series of moves has no undo step yet. Committing it first makes this undo take back
    // the series and not the step before it.
    CommitDragUndo();
    undoLastStep();
}

void CCanvasView::OnZOrderFront() {
    ChangeZOrder(static_cast<int>(ZOrderMove::Front));
}

void CCanvasView::OnZOrderBack() {
    ChangeZOrder(static_cast<int>(ZOrderMove::Back));
}

void CCanvasView::OnZOrderTop() {
    ChangeZOrder(static_cast<int>(ZOrderMove::Top));
}

void CCanvasView::OnZOrderBottom() {
    ChangeZOrder(static_cast<int>(ZOrderMove::Bottom));
}

// The move travels as an int because its enum is private to this source file. A primitive without
// a node of its own in the document's list is not moved.
void CCanvasView::ChangeZOrder(int move) {
    CadPrim* f = focused;
    PrimNode* node = f ? FindPrimNode(app_.document.primList, f) : nullptr;
    if (!node)
        return;
    CommitDragUndo();
    std::unique_ptr<CadPrim> before = detached(*f, app_.document.primList);
    // Undo and redo need the place on both sides of the move, so the follower is copied once
    // before the list changes and once after it. These copies do not come from `detached`, hence
    // the marking in the loop below.
    std::unique_ptr<CadPrim> followerBefore = app_.document.CloneNextOutside(f, nullptr);
    moveInZOrder(app_.document.primList, node, static_cast<ZOrderMove>(move));
    std::unique_ptr<CadPrim> followerAfter = app_.document.CloneNextOutside(f, nullptr);
    for (auto* copy : {followerBefore.get(), followerAfter.get()})
        if (copy)
            copy->SetDetachedCopy(true);
    app_.document.undoBuffer->Record(std::move(before), detached(*f, app_.document.primList), std::move(followerBefore),
                            std::move(followerAfter));
    Redraw();
    returnToSelectTool();
}

void CCanvasView::OnDotMove(int dx, int dy) {
    if (!focused || focused == &app_.document.canvas)
        return;
    // `dragCopy` doubles as the sign that a series is open. Everything in this block has to see
    // the drawing before the first Move: three moves by (1, 0) then commit as one step of three
    // units.
    if (!dragCopy) {
        // The first move of a series: the series becomes one undo step at the next commit.
        app_.document.undoBuffer->DiscardRedo();
        dragCopy = detached(*focused, app_.document.primList);
        takeBeforeCopies();
        BeginGestureSnapshot();
    }
    if (!moveSet.empty()) {
        for (CadPrim* member : moveSet)
            member->Move(dx, dy);
        // The second pass starts when every member has its new place, so what Move works out from
        // other members no longer depends on the order of moveSet.
        for (CadPrim* member : moveSet)
            member->Move(0, 0);
    } else {
        focused->Move(dx, dy);
    }
    Redraw();
}

void CCanvasView::OnSelectAll() {
    CommitDragUndo();
    ClearSelection();
    for (PrimNode* node = app_.document.primList; node; node = node->next) {
        if (!node->prim->CanBeMultiSelected())
            continue;
        selection.push_back(node->prim);
        node->prim->SetSelected(true);
        focused = node->prim;
    }
    if (!focused && !selection.empty())
        focused = selection.front();
    // The focused primitive is kept at the front of the selection. With A, B and C selectable, C
    // is the last one focused and the selection becomes C, A, B.
    if (focused) {
        selection.erase(std::find(selection.begin(), selection.end(), focused));
        selection.insert(selection.begin(), focused);
    }
    UpdateMoveSet();
    Redraw();
}

void CCanvasView::OnQuickText() {
    CommitDragUndo();
    ClearSelection();
    UpdateMoveSet();
    // Successive quick texts fill columns: 30 units down for each text, 60 to the right when the
    // canvas height is passed, and back to 30 when the width is passed. On a canvas 600 high, the
    // text after y = 600 starts the next column at y = 30.
    if (quickTextY > app_.document.canvas.height) {
        quickTextX += 60;
        quickTextY = 30;
    }
    if (quickTextX > app_.document.canvas.width)
        quickTextX = 30;
    auto* text = new TextPrim(app_.document);
    text->SetId(app_.document.NewElementId());
    text->text = "ABC";
    text->x = quickTextX;
    text->y = quickTextY;
    text->textWidth = 100;
    text->textHeight = 32;
    text->textColor = 0;
    text->fontName =
        defaultFontName.empty() ? (app_.view.japanese ? "ＭＳ Ｐゴシック" : "Arial") : defaultFontName;
    text->fontSize = 10;
    text->bold = false;
    text->italic = false;
    text->anchor = TextAnchor_Start;
    text->frameShape = TextFrame_Rectangle;
    text->marginH = 8;
    text->marginV = 6;
    text->frameWidth = 1;
    text->frameColor = 0;
    text->fillColor = 0xFFFFFF;
    text->SetSelected(true);
    // The text joins the drawing before the question, so the user sees it while typing. It enters
    // the undo history only after an accepted answer.
    app_.document.AddPrim(text);
    focused = text;
    selection = {text};
    UpdateMoveSet();
    quickTextY += 30;
    Redraw();
    std::string entered;
    // The dialog is placed from window coordinates, so the document point is zoomed first and the
    // scroll offsets, which are in zoomed pixels, are subtracted afterwards.
    const QPoint textPoint(CanvasGeometry_toZoomed(text->x, zoom_) - horizontalScrollBar()->value(),
                           CanvasGeometry_toZoomed(text->y, zoom_) - verticalScrollBar()->value());
    if (askText("ABC", entered, TextAsk::QuickText, textPoint)) {
        text->text = entered;
        app_.document.undoBuffer->Record(nullptr, detached(*text, app_.document.primList), nullptr, nullptr);
    } else {
        // The selection lets go of the text before it is deleted. Taking back the 30 units lets
        // the next quick text use the same place.
        ClearSelection();
        app_.document.DeletePrim(text);
        quickTextY -= 30;
    }
    Redraw();
}

void CCanvasView::OnEditText() {
    if (!focused || focused->GetType() != PrimType_Text)
        return;
    CommitDragUndo();
    auto* text = static_cast<TextPrim*>(focused);
    std::string entered;
    if (!askText(text->text, entered))
        return;
    // The copy is taken after the answer, so a cancelled question leaves nothing to undo. An
    // accepted answer is recorded even when it equals the old text.
    std::unique_ptr<CadPrim> before = detached(*text, app_.document.primList);
    text->text = entered;
    app_.document.undoBuffer->Record(std::move(before), detached(*text, app_.document.primList), nullptr, nullptr);
    Redraw();
}

void CCanvasView::OnRButtonDblClk(int nFlags, QPoint point) {
    CadPrim* top = focused ? focused->GetTopParent() : nullptr;
    if (top && top->GetType() == PrimType_Group) {
        auto* group = static_cast<GroupPrim*>(top);
        OpenSourceAtLine(group->sourceFile, group->sourceLine);
        return;
    }
    // Outside a group the second click counts as an ordinary right press, so quick clicking loses
    // none.
    OnRButtonDown(nFlags, point);
}

void CCanvasView::OpenSourceAtLine(const std::string& sourceFile, int line) {
    // The id of a block names its source; only a plain file name of the model's WORK folder is opened.
    if (!isBareFileName(sourceFile) || app_.model.modelFolder.IsEmpty() || app_.model.modelName.IsEmpty())
        return;
    const std::string path = app_.model.modelPath().str() + "/WORK/" + sourceFile + ".c";
    const std::string editor = app_.tools.editorPath.str();
    std::vector<std::string> argv;
    if (editor.find("Hidemaru.exe") != std::string::npos)
        argv = {editor, "/j" + std::to_string(line + 1), path};
    else
        argv = ToolRunner::editorCommand(editor, path);
    app_.dialogs.startProgram(argv, app_.tools.programFolder);
}

void CCanvasView::OnOpenInViewer() {
    if (!focused || focused->GetType() != PrimType_Text)
        return;
    const std::string link = static_cast<TextPrim*>(focused)->linkUrl;
    if (link.empty() || app_.model.modelFolder.IsEmpty() || app_.model.modelName.IsEmpty())
        return;
    // Only a diagram of the model is shown; the page is the program's own, in its working folder.
    const std::string diagram = diagramInside(link, app_.model.modelPath().str() + "/SVG");
    if (diagram.empty())
        return;
    const std::string page =
        app_.tools.workingPath((std::filesystem::path(diagram).filename().string() + ".html").c_str());
    // Two encodings follow each other: the URL form covers characters such as spaces, and the HTML
    // escaping then covers what a URL may still hold, such as an ampersand, so the file name stays
    // within the src attribute.
    const std::string source = XmlText::escapeHtml(
        QUrl::fromLocalFile(QString::fromStdString(diagram)).toString(QUrl::FullyEncoded).toStdString());
    const std::string html = "<html>\n<head>\n</head>\n<body>\n<embed src=\"" + source +
                             "\" width=\"1600\" height=\"1200\"/>\n</body>\n</html>\n";
    // The browser is started only for a page that was written; after a failed write the focus
    // stays as it was.
    if (!TextFile::write(page, html, TextFile::Mode::Truncate, true))
        return;
    if (std::optional<std::vector<std::string>> command = WinX_browserCommand(page))
        app_.dialogs.startProgram(*command, app_.tools.programFolder);
    focused = nullptr;
    Redraw();
}

void CCanvasView::FollowDiagramBack() {
    // Asked before anything changes: when the user stays, the history and the pending diagram are
    // untouched.
    if (!app_.mayLeaveDrawing())
        return;
    BuildFuncData(app_);
    CString previous;
    {
        std::lock_guard lock(app_.handOverMutex);
        // The last entry is the diagram on show and the one before it is the way back: from A, B
        // the B is removed and A is opened. A single entry stays, and the empty `previous` is
        // handed on.
        if (app_.diagramHistory.size() > 1) {
            app_.diagramHistory.pop_back();
            previous = app_.diagramHistory.back();
        }
    }
    app_.setPendingDiagram(previous);
}
