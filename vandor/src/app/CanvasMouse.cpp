// The canvas view's mouse: selecting by clicks and rubber band, moving and resizing by handles, moving
// block selections, resizing the canvas, the right button's cancel, popups and drags, snapping, cursors,
// and the recording of finished gestures.
#include "app/CCanvasView.h"

#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/CanvasCursors.h"
#include "app/DrawingSnapshot.h"
#include "app/ToolModeHost.h"
#include "editor/BlockGroupC.h"
#include "editor/CadPrim.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/ConnectionRerouter.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DiagramLinking.h"
#include "editor/GroupPrim.h"
#include "editor/LinePrim.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {

bool contains(const std::vector<CadPrim*>& list, const CadPrim* prim) {
    return std::find(list.begin(), list.end(), prim) != list.end();
}

void removeFrom(std::vector<CadPrim*>& list, const CadPrim* prim) {
    list.erase(std::remove(list.begin(), list.end(), prim), list.end());
}

// Gives null when Clone does. The copies held in dragCopy and beforeCopies and those passed to the
// undo buffer come from here, so they all carry the detached mark; the live copies made in
// OnDragCopy do not.
std::unique_ptr<CadPrim> detachedCopy(const CadPrim& prim, PrimNode* list) {
    std::unique_ptr<CadPrim> copy = prim.Clone(list);
    if (copy)
        copy->SetDetachedCopy(true);
    return copy;
}

} // namespace

int CCanvasView::flagsOf(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? MK_SHIFT : 0) |
           (modifiers & Qt::ControlModifier ? MK_CONTROL : 0);
}

bool CCanvasView::isRotateTool() const {
    return host_.toolMode() == ToolMode_Rotate;
}

// A host that is not a CMainFrame has no sticky state and counts as not sticky.
bool CCanvasView::isStickyTool() const {
    const auto* frame = dynamic_cast<const CMainFrame*>(&host_);
    return frame && frame->isSticky();
}

void CCanvasView::returnToSelectTool() {
    if (auto* frame = dynamic_cast<CMainFrame*>(&host_))
        frame->OnToolSelect();
    else
        host_.setToolMode(ToolMode_Select);
}

// The outputs are zeroed first and the handle again on a miss, so callers may read them without
// checking the result. The canvas can be the focus during a resize, but it is passed on as no
// focus at all.
CadPrim* CCanvasView::hitTest(int x, int y, int& hitHandle, int& offsetX, int& offsetY,
                              int& cursorKind) const {
    hitHandle = 0;
    offsetX = offsetY = 0;
    cursorKind = 0;
    CadPrim* focus = focused == &app_.document.canvas ? nullptr : focused;
    CadPrim* hit = app_.document.HitTestDocument(x, y, zoom_, isRotateTool(), hitHandle, offsetX, offsetY, cursorKind,
                                        focus, false);
    if (!hit)
        hitHandle = 0;
    return hit;
}

void CCanvasView::clearSelectedFlags() {
    for (PrimNode* node = app_.document.primList; node; node = node->next)
        node->prim->SetSelected(false);
}

// Clears flags just through the selection list. A primitive flagged but absent from that list
// would stay flagged, which is why the rotate press runs clearSelectedFlags first.
void CCanvasView::selectOnly(CadPrim* prim) {
    for (CadPrim* member : selection)
        member->SetSelected(false);
    selection.assign(1, prim);
    prim->SetSelected(true);
}

// Leaves dragCopy alone; a caller that wants the whole gesture forgotten resets that too.
void CCanvasView::dropBeforeCopies() {
    beforeCopies.clear();
    snapshot_.reset();
}

// beforeCopies runs parallel to moveSet, and CommitDragUndo pairs the two by index. Call this
// after UpdateMoveSet, and do not reorder moveSet until the gesture is committed.
void CCanvasView::takeBeforeCopies() {
    beforeCopies.clear();
    for (CadPrim* member : moveSet)
        beforeCopies.push_back(detachedCopy(*member, app_.document.primList));
}

void CCanvasView::BeginGestureSnapshot() {
    snapshot_ = std::make_unique<DrawingSnapshot>(app_.document);
}

// Builds the set that moves together: the selection plus the lines between selected ends. With
// texts A and B selected and line L linked to both, the set becomes A, B and L; with A alone
// selected, L stays out. Call it after each change of the selection flags, because the test reads
// IsSelected on the linked primitives and not the selection list.
void CCanvasView::UpdateMoveSet() {
    for (PrimNode* node = app_.document.primList; node; node = node->next)
        node->prim->SetMoveMark(false);
    moveSet = selection;
    for (CadPrim* member : selection) {
        if (member->GetType() != PrimType_Text)
            continue;
        for (int n = 1; n <= member->GetAttachedLineCount(); ++n) {
            const LinkRecord* record = member->GetAttachedLine(n);
            CadPrim* line = record ? record->line : nullptr;
            if (!line || (line->GetType() != PrimType_Line && line->GetType() != PrimType_CorneredLine))
                continue;
            CadPrim* a = line->GetLinkedPrim(1);
            CadPrim* b = line->GetLinkedPrim(2);
            // A line joining two selected texts turns up once from each of them; the contains test
            // keeps it single.
            if (a && b && a->IsSelected() && b->IsSelected() && !contains(moveSet, line))
                moveSet.push_back(line);
        }
    }
    // The set is rebuilt in document order, whatever order the user clicked in. A member that is
    // no longer in the document's list drops out here.
    std::vector<CadPrim*> ordered;
    for (PrimNode* node = app_.document.primList; node; node = node->next)
        if (contains(moveSet, node->prim))
            ordered.push_back(node->prim);
    moveSet = std::move(ordered);
    for (CadPrim* member : moveSet)
        member->SetMoveMark(true);
}

// Forgets the selection and the gesture's before state without recording anything. To keep an open
// gesture undoable, call CommitDragUndo first.
void CCanvasView::ClearSelection() {
    selection.clear();
    moveSet.clear();
    focused = nullptr;
    grip = nullptr;
    beforeCopies.clear();
    dragCopy.reset();
    snapshot_.reset();
    for (PrimNode* node = app_.document.primList; node; node = node->next) {
        node->prim->SetSelected(false);
        node->prim->SetMoveMark(false);
    }
}

// Closes a gesture and tells whether it left a change to undo. It uses up the before state, so a
// second call in a row finds nothing and returns false; that lets the press handlers call it
// freely to close a leftover gesture. finishLeftGesture counts the result as a step that a cancel
// has to undo.
bool CCanvasView::CommitDragUndo() {
    bool recorded = false;
    if (snapshot_) {
        // The snapshot sees every change of the gesture, the re-routed connections included.
        recorded = snapshot_->RecordChanges(app_.document);
        snapshot_.reset();
    } else if (dragCopy && app_.document.undoBuffer) {
        // A missing copy counts as a change; just two existing and equal copies count as none.
        auto kept = [](const CadPrim* before, const CadPrim* after) {
            return !(before && after && before->IsEqual(*after));
        };
        // Without a move set the focused primitive is compared with dragCopy. With one,
        // beforeCopies supplies the earlier states and dragCopy merely showed that a gesture was
        // open.
        if (moveSet.empty()) {
            if (focused) {
                std::unique_ptr<CadPrim> after = detachedCopy(*focused, app_.document.primList);
                recorded = kept(dragCopy.get(), after.get());
                app_.document.undoBuffer->Record(std::move(dragCopy), std::move(after), nullptr, nullptr);
            }
        } else {
            app_.document.undoBuffer->BeginGroup();
            // Taking the shorter length keeps the index valid in both lists if they differ in
            // size.
            const size_t count = std::min(moveSet.size(), beforeCopies.size());
            for (size_t i = 0; i < count; ++i) {
                std::unique_ptr<CadPrim> after = detachedCopy(*moveSet[i], app_.document.primList);
                // This has to come before Record, which takes both copies by move and leaves the
                // pointers empty.
                recorded = recorded || kept(beforeCopies[i].get(), after.get());
                app_.document.undoBuffer->Record(std::move(beforeCopies[i]), std::move(after), nullptr, nullptr);
            }
            app_.document.undoBuffer->EndGroup();
        }
    }
    beforeCopies.clear();
    dragCopy.reset();
    return recorded;
}

void CCanvasView::mousePressEvent(QMouseEvent* event) {
    // QAbstractScrollArea passes on its viewport's mouse events, so this position is in viewport
    // pixels; the handlers convert it to document units themselves.
    const QPoint pos = event->position().toPoint();
    const int flags = flagsOf(event->modifiers());
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(flags, pos);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(flags, pos);
    else
        QAbstractScrollArea::mousePressEvent(event);
}

void CCanvasView::mouseMoveEvent(QMouseEvent* event) {
    // Moves are forwarded whatever button is down. OnMouseMove tells a drag from plain hovering by
    // leftDragging and rightDragging.
    OnMouseMove(flagsOf(event->modifiers()), event->position().toPoint());
}

void CCanvasView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(flagsOf(event->modifiers()), pos);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(flagsOf(event->modifiers()), pos);
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void CCanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(flagsOf(event->modifiers()), pos);
    else if (event->button() == Qt::RightButton)
        OnRButtonDblClk(flagsOf(event->modifiers()), pos);
}

// Starts a left gesture by choosing focused and handle, which the move and release handlers then
// read. No focus with handle 2 means a rubber band, the canvas as focus means resizing it, handle
// -2 means moving the whole selection, and any other handle goes to the focused primitive.
void CCanvasView::OnLButtonDown(int nFlags, QPoint point) {
    const bool shift = nFlags & MK_SHIFT;
    const bool ctrl = nFlags & MK_CONTROL;
    // A left press during a right drag calls that drag off and does nothing else, so the later
    // right release neither copies nor shows a popup.
    if (rightDragging) {
        rightDragging = rightPopupPending = false;
        UpdateCursor(point);
        return;
    }
    int mode = host_.toolMode();
    if (mode == ToolMode_GuideLine)
        return;
    const int x = toDocumentX(point.x());
    const int y = toDocumentY(point.y());
    if (mode == ToolMode_ZoomPick) {
        PickZoomAt(x, y);
        return;
    }
    // With the grab, moves and the release still arrive when the pointer leaves the viewport.
    // grabbed_ records it so that whichever handler ends the gesture releases it once.
    viewport()->grabMouse();
    grabbed_ = true;
    grip = nullptr;
    // An earlier gesture that is still open must be recorded before this press replaces its before
    // state.
    CommitDragUndo();
    int hitHandle = 0, offsetX = 0, offsetY = 0, cursorKind = 0;
    CadPrim* hit = hitTest(x, y, hitHandle, offsetX, offsetY, cursorKind);
    // After the first creation of a tool that is not sticky, a press on a primitive selects and edits it.
    if (!toolArmed && !isStickyTool() && hit && hitHandle != 0 && mode != ToolMode_Rotate)
        mode = ToolMode_Select;

    if (mode == ToolMode_Select) {
        if (!hit) {
            if (!ctrl && !shift) {
                selection.clear();
                clearSelectedFlags();
                dropBeforeCopies();
                UpdateMoveSet();
            }
            const int w = app_.document.canvas.width, h = app_.document.canvas.height;
            // The resize zone surrounds the canvas's lower right corner: for a canvas of 800 by
            // 600 it takes x from 796 to 808 and y from 596 to 608. It is tested after a miss, so
            // a primitive lying there wins.
            if (x >= w - 4 && x <= w + 8 && y >= h - 4 && y <= h + 8) {
                lastX = x, lastY = y;
                handleOffsetX = handleOffsetY = 0;
                handle = 1;
                focused = &app_.document.canvas;
                dragCopy = detachedCopy(app_.document.canvas, app_.document.primList);
                BeginGestureSnapshot();
            } else {
                lastX = x, lastY = y;
                // lastX and lastY are the band's fixed corner until the release.
                focused = nullptr;
                handle = 2;
                rubberBand = QRect(x, y, 1, 1);
            }
        } else {
            bool continues = true;
            if (!ctrl && !shift) {
                if (!hit->IsSelected()) {
                    selection.clear();
                    clearSelectedFlags();
                    selection.push_back(hit);
                } else {
                    removeFrom(selection, hit);
                    // The pressed member moves to the front, because the front one is taken as
                    // focus when the current focus goes away.
                    selection.insert(selection.begin(), hit);
                }
                focused = grip = hit;
                handle = hitHandle;
                handleOffsetX = offsetX, handleOffsetY = offsetY;
                // Pressing a handle of one member among several moves them all instead of
                // reshaping that one.
                if (hitHandle != 0 && selection.size() > 1)
                    handle = -2;
            } else if (!hit->CanBeMultiSelected()) {
                continues = false;
            } else if (!hit->IsSelected()) {
                selection.push_back(hit);
                focused = grip = hit;
                handle = -2;
                hit->SetSelected(true);
            } else {
                // Shift or Ctrl on a selected primitive takes it out again. The focus passes to
                // the front member, and handle 0 with no grip leaves nothing to reshape.
                removeFrom(selection, hit);
                hit->SetSelected(false);
                if (focused == hit)
                    focused = selection.empty() ? nullptr : selection.front();
                grip = nullptr;
                handle = 0;
            }
            // The press changes no selection and starts no gesture: leftDragging is not set here,
            // so the release merely ends the mouse grab.
            if (!continues) {
                if (focused)
                    viewport()->setCursor(CanvasCursors_cursor(136));
                return;
            }
            for (CadPrim* member : selection)
                member->SetSelected(true);
            // The order matters: flags first, since UpdateMoveSet reads them, then the move set,
            // since takeBeforeCopies copies its members. The snapshot comes last but still before
            // the first move changes the drawing.
            UpdateMoveSet();
            CadPrim* model =
                contains(selection, hit) ? hit : (selection.empty() ? nullptr : selection.front());
            dragCopy = model ? detachedCopy(*model, app_.document.primList) : nullptr;
            takeBeforeCopies();
            BeginGestureSnapshot();
        }
        Redraw();
        lastX = x, lastY = y;
        leftDragging = true;
    } else if (mode == ToolMode_Rotate) {
        focused = nullptr;
        selection.clear();
        clearSelectedFlags();
        dragCopy.reset();
        dropBeforeCopies();
        if (hit) {
            focused = hit;
            if (hitHandle > 0)
                grip = hit;
            handle = hitHandle;
            handleOffsetX = offsetX, handleOffsetY = offsetY;
            selectOnly(hit);
            UpdateMoveSet();
            dragCopy = detachedCopy(*hit, app_.document.primList);
            takeBeforeCopies();
            BeginGestureSnapshot();
            lastX = x, lastY = y;
            // Rotating needs a real handle. A hit with handle 0 selects the primitive, and moves
            // that follow just update the cursor.
            leftDragging = hitHandle > 0;
        } else {
            UpdateMoveSet();
        }
        Redraw();
    } else {
        startCreation(x, y, shift, mode);
    }
    if (focused && focused != &app_.document.canvas)
        viewport()->setCursor(CanvasCursors_cursor(136));
}

// Moves whole blocks, not the selected parts. Each member is traced to its top parent and each
// block is taken once, so two selected texts of one block with dx 10 shift it by 10, not 20.
// Members whose top parent is no block are left where they are.
void CCanvasView::moveMultiSelection(int dx, int dy) {
    std::vector<CadPrim*> blocks;
    for (CadPrim* member : moveSet) {
        CadPrim* top = member->GetTopParent();
        if (top->GetType() == PrimType_Group && static_cast<GroupPrim*>(top)->kind == GroupKind_Block &&
            !contains(blocks, top))
            blocks.push_back(top);
    }
    for (CadPrim* block : blocks)
        block->Move(dx, dy);
    // The second pass re-routes the connections between blocks that both moved.
    for (CadPrim* block : blocks)
        block->Move(0, 0);
    // Runs after both passes, when the blocks and their connections have their new places.
    LinkBranchConnections(app_.document);
}

// Handles a drag of one primitive in three ways. A free one moves by its handle, a line in a
// connection drags its segment through the rerouter, and a part of any other group takes the whole
// group along. The first uses the absolute position, the others the step dx, dy.
void CCanvasView::moveFocused(int x, int y, int dx, int dy, bool shift) {
    // x and y are local copies, so snapping does not disturb the lastX and lastY that the caller
    // stores. Shift turns snapping off.
    if (handle >= 1 && !shift)
        SnapPoint(x, y);
    if (!focused->GetParent()) {
        // The offsets are added after snapping, so it is the pointer position that snaps, not the
        // handle.
        focused->MoveHandle(handle, x + handleOffsetX, y + handleOffsetY, shift, isRotateTool());
        return;
    }
    CadPrim* top = focused->GetTopParent();
    // The cast relies on a primitive with a parent having a GroupPrim at the top.
    auto* group = static_cast<GroupPrim*>(top);
    if (group->kind == GroupKind_Connection) {
        if (focused->GetType() == PrimType_Line) {
            ConnectionRerouter rerouter(app_.document);
            rerouter.DragSegment(*static_cast<ConnectGroupPrim*>(group), *static_cast<LinePrim*>(focused), dx,
                                 dy);
        }
        return;
    }
    group->Move(dx, dy);
    group->Move(0, 0);
}

void CCanvasView::OnMouseMove(int nFlags, QPoint point) {
    const int x = toDocumentX(point.x());
    const int y = toDocumentY(point.y());
    if (host_.toolMode() == ToolMode_ZoomPick)
        MovePreview(x, y);
    if (!leftDragging) {
        if (rightDragging)
            viewport()->setCursor(CanvasCursors_cursor(157));
        else
            UpdateCursor(point);
        return;
    }
    const int dx = x - lastX;
    const int dy = y - lastY;
    const bool shift = nFlags & MK_SHIFT;
    // The threshold is in document units and shrinks as zoom_ grows: 4 at 100, 2 at 200, 1 at 300.
    // Above 400 the division gives 0, and the maximum holds it at 1.
    const int threshold = std::max(1, 400 / zoom_);
    const int mode = host_.toolMode();
    // A drag begun on an existing primitive with a creation tool ends that tool.
    if (!creating && mode != ToolMode_Select && mode != ToolMode_Rotate)
        returnToSelectTool();
    if (!focused) {
        if (handle == 2) {
            // lastX and lastY stay untouched here. The minimum and maximum keep the rectangle
            // upright when the pointer goes left of or above the starting corner.
            rubberBand = QRect(QPoint(std::min(lastX, x), std::min(lastY, y)),
                               QPoint(std::max(lastX, x), std::max(lastY, y)));
            viewport()->update();
        }
        return;
    }
    // A selection move has no threshold; each event applies its step and makes the current
    // position the new base.
    if (handle == -2) {
        moveMultiSelection(dx, dy);
        lastX = x, lastY = y;
        Redraw();
        return;
    }
    // Returning without updating lastX and lastY lets small steps add up: with a threshold of 4,
    // two moves of 3 are ignored once and then applied as 6.
    if (std::abs(dx) <= threshold && std::abs(dy) <= threshold)
        return;
    if (focused == &app_.document.canvas) {
        // The corner's press zone runs from 4 before the edge to 8 past it, so its middle is 2
        // past the edge and the 2 is taken off again. The size cannot fall below 1, however far
        // the pointer goes up or left.
        app_.document.canvas.width = std::max(1, x - 2);
        app_.document.canvas.height = std::max(1, y - 2);
        Redraw();
        return;
    }
    moveFocused(x, y, dx, dy, shift);
    Redraw();
    lastX = x, lastY = y;
}

// Finishes whichever left gesture is open, for a release and for a cancelling right press alike.
// The result is the number of undo steps it recorded, which the cancel then takes back.
int CCanvasView::finishLeftGesture(QPoint point) {
    const int x = toDocumentX(point.x());
    const int y = toDocumentY(point.y());
    int steps = 0;
    bool createdNow = false;
    if (!focused) {
        if (handle == 2)
            finishRubberBand(x, y);
    } else if (creating) {
        steps = FinishCreation(x, y);
        createdNow = true;
    } else if (dblClickPending) {
        steps = FinishDoubleClick(x, y) ? 1 : 0;
    } else if (focused == &app_.document.canvas) {
        UpdateScrollSizes();
        Redraw();
    }
    // FinishCreation reports its own steps, so the general commit is skipped after it; counting
    // both could make a cancel undo too much.
    if (!createdNow && (dragCopy || snapshot_))
        steps += CommitDragUndo() ? 1 : 0;
    // The canvas holds the focus just for the length of a resize. It is dropped after the commit
    // and after the scroll size check above, which still need to see it.
    if (focused == &app_.document.canvas)
        focused = nullptr;
    // With toolArmed off, a tool that is not sticky gives way to selecting at the next press on a
    // primitive, and UpdateCursor goes back to hit-dependent cursors.
    leftDragging = dblClickPending = creating = toolArmed = false;
    rubberBand = QRect();
    return steps;
}

void CCanvasView::OnLButtonUp(int, QPoint point) {
    // The capture ends with every release, whatever the gesture was.
    if (grabbed_) {
        viewport()->releaseMouse();
        grabbed_ = false;
    }
    // This is the way out after a press that started no gesture, or after a right press already
    // cancelled it.
    if (!leftDragging && !dblClickPending)
        return;
    finishLeftGesture(point);
    UpdateCursor(point);
    Redraw();
}

// Toggles each primitive the band hits. Without Shift or Ctrl the press already emptied the
// selection, so hits are simply added; with one of them, selected primitives inside the band drop
// out.
void CCanvasView::finishRubberBand(int x1, int y1) {
    Rect band;
    band.x = std::min(lastX, x1);
    band.y = std::min(lastY, y1);
    // Both corners belong to the band: a press and release at x 10 gives a width of 1, not an
    // empty rectangle.
    band.w = std::abs(x1 - lastX) + 1;
    band.h = std::abs(y1 - lastY) + 1;
    focused = nullptr;
    for (PrimNode* node = app_.document.primList; node; node = node->next) {
        CadPrim* prim = node->prim;
        if (!prim->HitTest(band))
            continue;
        if (prim->IsSelected()) {
            removeFrom(selection, prim);
            prim->SetSelected(false);
        } else {
            selection.push_back(prim);
            prim->SetSelected(true);
            // The last primitive added in document order ends up with the focus.
            focused = prim;
        }
    }
    // Primitives that may not share a selection are removed afterwards, even when the band caught
    // just one. The index stays put after an erase, because the next member has slid into its
    // place.
    for (size_t i = 0; i < selection.size();) {
        CadPrim* member = selection[i];
        if (member->CanBeMultiSelected()) {
            ++i;
            continue;
        }
        member->SetSelected(false);
        selection.erase(selection.begin() + long(i));
        if (focused == member)
            focused = nullptr;
    }
    if (!focused)
        focused = selection.empty() ? nullptr : selection.front();
    UpdateMoveSet();
    Redraw();
}

// Undoes one step and selects what it brought back. The old size is kept so that the scroll ranges
// are recomputed just when the step changed the canvas.
void CCanvasView::undoLastStep() {
    if (!app_.document.undoBuffer)
        return;
    const int width = app_.document.canvas.width, height = app_.document.canvas.height;
    app_.document.undoBuffer->Undo();
    // A constant block's value follows its value text, which the step may have restored.
    for (GroupPrim* group : app_.session.constantBlocks) {
        auto* block = dynamic_cast<BlockGroupC*>(group);
        if (!block || !block->valueText)
            continue;
        char* end = nullptr;
        const double value = std::strtod(block->valueText->text.c_str(), &end);
        // strtod leaves end at the start when it finds no number, so text such as abc keeps the
        // old value while 2.5 sets 2.5.
        if (end != block->valueText->text.c_str())
            block->value = value;
    }
    LinkBranchConnections(app_.document);
    // The step may have replaced primitives, so the old pointers are dropped without being read.
    // The flags are cleared through the document's own list, and the selection is rebuilt from
    // what the undo buffer restored.
    selection.clear();
    focused = nullptr;
    grip = nullptr;
    clearSelectedFlags();
    for (PrimNode* node = app_.document.undoBuffer->Restored(); node; node = node->next) {
        selection.push_back(node->prim);
        node->prim->SetSelected(true);
    }
    focused = selection.empty() ? nullptr : selection.front();
    UpdateMoveSet();
    if (width != app_.document.canvas.width || height != app_.document.canvas.height)
        UpdateScrollSizes();
    Redraw();
}

// Selects under the pointer and prepares for a drag or a popup; OnRButtonUp decides between them
// by distance.
void CCanvasView::OnRButtonDown(int, QPoint point) {
    if (leftDragging) {
        // A right click during a left gesture cancels it: only what the gesture recorded is undone.
        cancelling_ = true;
        // Finishing the gesture normally brings its changes into the undo buffer, where the loop
        // below can take them back. A gesture that changed nothing returns 0 steps, so earlier
        // work stays.
        const int steps = finishLeftGesture(point);
        cancelling_ = false;
        // The left button is still down here. Its later release finds no grab and no drag and
        // returns at once.
        if (grabbed_) {
            viewport()->releaseMouse();
            grabbed_ = false;
        }
        for (int step = 0; step < steps; ++step)
            undoLastStep();
        return;
    }
    const int x = toDocumentX(point.x());
    const int y = toDocumentY(point.y());
    CommitDragUndo();
    const bool hadFocus = focused != nullptr;
    int hitHandle = 0, offsetX = 0, offsetY = 0, cursorKind = 0;
    CadPrim* hit = hitTest(x, y, hitHandle, offsetX, offsetY, cursorKind);
    if (hit) {
        // A right press on a selected primitive keeps the whole selection and moves that one to
        // the front; on an unselected one it replaces the selection.
        if (hit->IsSelected()) {
            removeFrom(selection, hit);
            selection.insert(selection.begin(), hit);
        } else {
            selection.clear();
            clearSelectedFlags();
            selection.push_back(hit);
        }
        focused = hit;
        for (CadPrim* member : selection)
            member->SetSelected(true);
        UpdateMoveSet();
    } else {
        selection.clear();
        clearSelectedFlags();
        focused = nullptr;
    }
    Redraw();
    rightDragging = focused != nullptr;
    if (rightDragging)
        lastX = x, lastY = y;
    // On a primitive a popup will follow. On empty canvas it depends: if something had the focus,
    // this click just deselects; otherwise the popup comes in select mode alone. The mode must be
    // read here, before returnToSelectTool changes it.
    rightPopupPending = hit ? true : (hadFocus ? false : host_.toolMode() == ToolMode_Select);
    if (host_.toolMode() != ToolMode_Select) {
        returnToSelectTool();
        viewport()->setCursor(Qt::CrossCursor);
    }
}

void CCanvasView::OnRButtonUp(int nFlags, QPoint point) {
    if (grabbed_) {
        viewport()->releaseMouse();
        grabbed_ = false;
    }
    const int x = toDocumentX(point.x());
    const int y = toDocumentY(point.y());
    const bool shift = nFlags & MK_SHIFT;
    const bool ctrl = nFlags & MK_CONTROL;
    // The distance is the sum of both axes in document units: 4 across and 3 down makes 7 and
    // counts as a drag, 3 and 3 makes 6 and stays a click.
    if (rightDragging && std::abs(x - lastX) + std::abs(y - lastY) > 6) {
        // The handle offsets now carry the whole drag distance, which OnDragCopy hands to
        // FinishPaste as dx and dy.
        handleOffsetX = x - lastX;
        handleOffsetY = y - lastY;
        // The flags go down before the popup, so mouse events handled while it is open find no
        // right drag.
        rightDragging = rightPopupPending = false;
        // Ctrl alone copies and Shift alone moves; neither or both leaves the choice to the popup.
        if (ctrl && !shift) {
            OnDragCopy();
        } else if (shift && !ctrl) {
            OnDragMove();
        } else {
            const AppCommand command = showDragPopup(point + QPoint(-32, -12));
            if (command == AppCommand::DragCopy)
                OnDragCopy();
            else if (command == AppCommand::DragMove)
                OnDragMove();
        }
        return;
    }
    // The request is saved before the flags are reset, for the same reason as above.
    const bool popup = rightPopupPending;
    rightDragging = rightPopupPending = false;
    if (popup) {
        const AppCommand command = showPrimitivePopup(point + QPoint(2, 0));
        if (command != AppCommand::None) {
            if (auto* frame = dynamic_cast<CMainFrame*>(&host_))
                frame->runCommand(command);
        }
    }
}

// Copies the move set, so lines between selected texts come along, and gives each copy a new id.
// The originals lose their selected flag and the copies take over the selection.
void CCanvasView::OnDragCopy() {
    CommitDragUndo();
    std::vector<CadPrim*> copies;
    std::vector<std::pair<int, int>> idMap;
    for (CadPrim* member : moveSet) {
        member->SetSelected(false);
        std::unique_ptr<CadPrim> copy = member->Clone(app_.document.primList);
        if (!copy)
            continue;
        const int newId = app_.document.NewElementId();
        // The copy still has the original's id at this point, so the pair must be noted before
        // SetId overwrites it.
        idMap.insert(idMap.begin(), {copy->GetId(), newId});
        copy->SetId(newId);
        // Inserting at the front reverses the order: a move set of A, B gives copies B, A. The raw
        // pointers are handed to the document by AddPrim below.
        copies.insert(copies.begin(), copy.release());
    }
    selection = copies;
    for (CadPrim* copy : copies) {
        app_.document.AddPrim(copy);
        copy->SetSelected(true);
    }
    FinishPaste(idMap, handleOffsetX, handleOffsetY);
}

// Expects the copies in the selection and already in the document, with idMap giving old and new
// ids. It joins them to each other, cuts links to anything else, moves them by dx, dy and records
// them as one undo group.
void CCanvasView::FinishPaste(const std::vector<std::pair<int, int>>& idMap, int dx, int dy) {
    // Each member is offered the full map, since it may link to any other copy. All ids have to be
    // renumbered before ResolveLinks looks them up in the document; otherwise a copied line could
    // find the original text again.
    for (CadPrim* member : selection)
        for (const auto& [oldId, newId] : idMap)
            member->RenumberLinkId(oldId, newId);
    for (CadPrim* member : selection)
        member->ResolveLinks(app_.document.primList);
    auto isMemberId = [this](int id) {
        return std::any_of(selection.begin(), selection.end(),
                           [id](const CadPrim* m) { return m->GetId() == id; });
    };
    // The copies keep links only among themselves.
    for (CadPrim* member : selection) {
        // The links are gathered first and cut afterwards, because Unlink may change the numbered
        // list that this loop walks.
        std::vector<std::pair<CadPrim*, int>> foreignLines;
        for (int n = 1; n <= member->GetAttachedLineCount(); ++n) {
            const LinkRecord* record = member->GetAttachedLine(n);
            if (record && record->line && !isMemberId(record->line->GetId()))
                foreignLines.push_back({record->line, record->lineEnd});
        }
        for (auto [line, end] : foreignLines)
            member->Unlink(line, end, false);
        std::vector<std::pair<int, CadPrim*>> foreignEnds;
        for (int end = 1; end <= member->GetLinkEndCount(); ++end) {
            const int target = member->GetLinkedPrimId(end);
            // Target id 0 means the end is not linked, so there is nothing to cut.
            if (target != 0 && !isMemberId(target))
                foreignEnds.push_back({end, member->GetLinkedPrim(end)});
        }
        for (auto [end, target] : foreignEnds)
            member->ClearLinkBack(end, target);
    }
    // Copies that may not share a selection leave it but stay in the document, and get no Move of
    // their own below. Lines between two selected copies come back through UpdateMoveSet, so they
    // are still recorded.
    for (size_t i = 0; i < selection.size();) {
        if (selection[i]->CanBeMultiSelected()) {
            ++i;
            continue;
        }
        selection[i]->SetSelected(false);
        selection.erase(selection.begin() + long(i));
    }
    focused = selection.empty() ? nullptr : selection.front();
    for (CadPrim* member : selection)
        member->Move(dx, dy);
    UpdateMoveSet();
    if (app_.document.undoBuffer) {
        app_.document.undoBuffer->BeginGroup();
        // A null before copy stands for a primitive that did not exist earlier. The copies are
        // taken after the move, so they hold the final positions.
        for (auto it = moveSet.rbegin(); it != moveSet.rend(); ++it)
            app_.document.undoBuffer->Record(nullptr, detachedCopy(**it, app_.document.primList), nullptr, nullptr);
        app_.document.undoBuffer->EndGroup();
    }
    Redraw();
    HopMoveSet();
}

// Pulls a point onto nearby line ends or straight segments, at most 6 units per axis. Distances
// are measured from the original point, so one snap never leads on to another further away.
void CCanvasView::SnapPoint(int& x, int& y) const {
    int bx = 7, by = 7;
    int rx = x, ry = y;
    const int px = x, py = y;
    auto tryPoint = [&](int ex, int ey) {
        const int ddx = std::abs(ex - px), ddy = std::abs(ey - py);
        // A point must beat the best distance on both axes, so a close match on one axis can shut
        // it out. Equal distances do not win: the first candidate found stays.
        if (ddx < bx && ddy < by) {
            rx = ex, ry = ey;
            bx = ddx, by = ddy;
        }
    };
    auto tryX = [&](int sx) {
        // Changes one axis alone: with x at 100, a vertical line at 104 gives 104, and a later one
        // at 103 replaces it.
        if (std::abs(sx - px) < bx) {
            rx = sx;
            bx = std::abs(px - sx);
        }
    };
    auto tryY = [&](int sy) {
        if (std::abs(sy - py) < by) {
            ry = sy;
            by = std::abs(py - sy);
        }
    };
    for (PrimNode* node = app_.document.primList; node; node = node->next) {
        const CadPrim* prim = node->prim;
        // The dragged primitive is left out, or it would snap to its own old position.
        if (prim == focused)
            continue;
        if (prim->GetType() == PrimType_Line) {
            const auto* line = static_cast<const LinePrim*>(prim);
            const int x1 = int(line->x1), y1 = int(line->y1), x2 = int(line->x2), y2 = int(line->y2);
            tryPoint(x1, y1);
            tryPoint(x2, y2);
            // Sloping lines offer just their ends. A line of zero length fails the first test and
            // is treated as vertical.
            if (y1 == y2 && x1 != x2)
                tryY(y1);
            else if (x1 == x2)
                tryX(x1);
        } else if (prim->GetType() == PrimType_CorneredLine) {
            const auto* line = static_cast<const CorneredLinePrim*>(prim);
            tryPoint(int(line->x1), int(line->y1));
            tryPoint(int(line->x2), int(line->y2));
            const std::vector<DevicePoint> route = line->Route();
            const size_t n = route.size();
            if (n < 2)
                continue;
            auto offerSegment = [&](size_t i) {
                if (route[i].x == route[i + 1].x)
                    tryX(route[i].x);
                else if (route[i].y == route[i + 1].y)
                    tryY(route[i].y);
            };
            // With two route points both calls name the same segment; the second changes nothing
            // because a tie does not win. The size check above keeps n - 2 from wrapping below
            // zero.
            offerSegment(0);
            offerSegment(n - 2);
            for (size_t i = 0; i + 1 < n; ++i) {
                const DevicePoint a = route[i], b = route[i + 1];
                // Looks for the first segment that lies on tx or ty with its ends clear of the
                // other. With tx 50 and ty 40, a segment from 50, 10 to 50, 80 offers x 50, and
                // one from 10, 40 to 90, 40 offers y 40.
                if (a.x == line->tx && b.x == line->tx && line->ty != a.y && line->ty != b.y) {
                    tryX(a.x);
                    break;
                }
                if (a.x != line->tx && b.x != line->tx && a.y == line->ty && b.y == line->ty) {
                    tryY(a.y);
                    break;
                }
            }
        }
    }
    // With nothing in range rx and ry still hold the input, so the point comes back unchanged.
    x = rx;
    y = ry;
}

void CCanvasView::UpdateCursor(QPoint point) {
    const int mode = host_.toolMode();
    if (mode == ToolMode_ZoomPick) {
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    // An armed or sticky tool shows its own cursor wherever the pointer is.
    if ((toolArmed || isStickyTool()) && mode != ToolMode_Rotate) {
        const int number = CanvasCursors_forToolMode(mode);
        // Modes outside the cursor table give 0 and take the standard arrow. Rotate is excluded
        // above, so its cursor follows what lies under the pointer.
        viewport()->setCursor(number ? CanvasCursors_cursor(number) : QCursor(Qt::ArrowCursor));
        return;
    }
    int hitHandle = 0, offsetX = 0, offsetY = 0, kind = 0;
    CadPrim* hit = hitTest(toDocumentX(point.x()), toDocumentY(point.y()), hitHandle, offsetX, offsetY, kind);
    // A miss is turned into kind 0, which ends in the default select pointer, as does any kind
    // outside 2 to 7.
    switch (hit ? kind : 0) {
    case 2:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    case 3:
        viewport()->setCursor(Qt::SizeVerCursor);
        break;
    case 4:
        viewport()->setCursor(Qt::SizeFDiagCursor);
        break;
    case 5:
        viewport()->setCursor(Qt::SizeBDiagCursor);
        break;
    case 6:
        viewport()->setCursor(Qt::SizeAllCursor);
        break;
    case 7:
        viewport()->setCursor(Qt::ForbiddenCursor);
        break;
    default:
        viewport()->setCursor(CanvasCursors_cursor(105));
        break;
    }
}
