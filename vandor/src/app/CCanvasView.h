// The drawing window: a scroll view that paints the application's document at a zoom, with the canvas's
// shadow and resize handle on the workspace around it. Only the exposed part of the window is painted, so
// the cost of a paint follows the window, not the zoomed canvas. The mouse selects, moves, resizes and
// creates primitives; every finished gesture becomes one undo step.
#pragma once

#include "app/AppCommand.h"
#include "app/ZoomPreview.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CLumasetApp;
class CadPrim;
class CorneredLinePrim;
class QMenu;
class DrawingSnapshot;
class Painter;
class TextPrim;
class ToolModeHost;

class CCanvasView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CCanvasView(CLumasetApp& app, ToolModeHost& host, QWidget* parent = nullptr);
    ~CCanvasView() override;

    int zoom() const { return zoom_; }
    // 25, 50, 100, 200, 400 or 800; other values are ignored. A zoom-in that would overflow the window
    // by more than a quarter waits for the user to click the point to zoom to.
    void SetZoom(int z);
    // The zoom waiting for its pick (tool mode 2).
    int pendingZoom() const { return pickZoom_; }
    // Applies the pending zoom around the document point; what a left click does in tool mode 2.
    void PickZoomAt(int docX, int docY);
    // Leaves tool mode 2 without zooming (a tool command of the main frame).
    void CancelZoomPick();
    // Tool mode 2: the mouse is over the document point; the preview follows it.
    void MovePreview(int docX, int docY);
    // The clear rectangle of tool mode 2 in window pixels; empty before the mouse moved over the canvas.
    QRect zoomPreviewRect() const;
    // While a zoom-out is shown: the part of the window that shows what the window showed before.
    QRect zoomOutTransitionRect() const;
    // Resets the zoom to 100 % (a new or opened drawing).
    void ResetZoom();
    void UpdateScrollSizes();
    // Repaints the whole window (the surroundings too).
    void Redraw();
    // Renders the document as the canvas shows it: background, every top-level primitive in list order,
    // the focused primitive's handles. `painter` is in zoomed document pixels.
    void DrawDocument(Painter& painter);
    // Draws the document off-screen, which measures every text (their sizes come from drawing).
    void RenderDocument();
    // Forgets the selection and any gesture (the document is about to change under it).
    void ReleaseAll();

    // Window to document units at the current zoom and scroll position.
    int toDocumentX(int clientX) const;
    int toDocumentY(int clientY) const;

    // Mouse handling. nFlags carries the modifier keys (MK_SHIFT, MK_CONTROL); points are window pixels.
    enum { MK_SHIFT = 1, MK_CONTROL = 2 };
    void OnLButtonDown(int nFlags, QPoint point);
    void OnMouseMove(int nFlags, QPoint point);
    void OnLButtonUp(int nFlags, QPoint point);
    void OnLButtonDblClk(int nFlags, QPoint point);
    void OnRButtonDown(int nFlags, QPoint point);
    void OnRButtonUp(int nFlags, QPoint point);
    // The right-drag commands: copy the selection, move it, or nothing.
    void OnDragCopy();
    void OnDragMove();

    // Rebuilds moveSet from the selection and the lines whose two ends are attached to selected texts.
    void UpdateMoveSet();
    // Empties the selection and the move set, drops the focus and the gesture's copies.
    void ClearSelection();
    // Hands a finished gesture's changes to the undo buffer as one step; true when a step was recorded.
    bool CommitDragUndo();
    // Takes a copy of the whole drawing, so that the next CommitDragUndo records every primitive the
    // gesture changes and every segment it creates (moving blocks re-routes their connections).
    void BeginGestureSnapshot();
    // Magnetic snapping to the ends and runs of lines near the point (7 units).
    void SnapPoint(int& x, int& y) const;
    // Places copies made by a drag copy: links only among the copies, moved by (dx, dy), recorded, and
    // shown with a hop.
    void FinishPaste(const std::vector<std::pair<int, int>>& idMap, int dx, int dy);
    // The copies rise and come back down within half a second (CanvasAnimation.cpp).
    void HopMoveSet();
    void UpdateCursor(QPoint point);
    // Whether an item of the primitive popup would do something now.
    bool isPopupCommandEnabled(AppCommand command) const;

    // Editing and opening commands (CanvasCommands.cpp); each acts on the focused primitive.
    void OnEditDelete();
    void OnZOrderFront();
    void OnZOrderBack();
    void OnZOrderTop();
    void OnZOrderBottom();
    // One of the z-order moves above by its number (front, back, top, bottom), recorded as one step.
    void ChangeZOrder(int move);
    // One unit; a series of moves is one undo step.
    void OnDotMove(int dx, int dy);
    void OnSelectAll();
    void OnQuickText();
    void OnEditText();
    void OnEditUndo();
    // On a block: its C source at its line in the editor; elsewhere a right press.
    void OnRButtonDblClk(int nFlags, QPoint point);
    // Back to the diagram before the last link followed, through the main frame's timer.
    void FollowDiagramBack();
    // The linked diagram of the focused text as a web page in the browser.
    void OnOpenInViewer();
    void OpenSourceAtLine(const std::string& sourceFile, int line);
    void RecordDeletion(CadPrim* prim);
    void DeletePrimitive(CadPrim* prim);

    // Gesture and selection state.
    bool leftDragging = false;
    bool dblClickPending = false;
    bool rightDragging = false;
    bool rightPopupPending = false;
    bool creating = false;
    // Set whenever a creation tool is chosen: the next left press creates, even on a primitive.
    bool toolArmed = false;
    CadPrim* focused = nullptr;
    CadPrim* grip = nullptr;
    // The handle being dragged: from 1 a handle, -1 the whole primitive, -2 a multi-selection, 0 none; with
    // nothing focused, 2 is a rubber band.
    int handle = 0;
    int handleOffsetX = 0;
    int handleOffsetY = 0;
    int lastX = -9999;
    int lastY = -9999;
    std::unique_ptr<CadPrim> dragCopy;
    int quickTextX = 30;
    int quickTextY = 30;
    std::vector<CadPrim*> selection;                    // the first member is the focused one after a click
    std::vector<std::unique_ptr<CadPrim>> beforeCopies; // parallel to moveSet
    std::vector<CadPrim*> moveSet;                      // in document order
    // The font of new texts.
    std::string defaultFontName;
    // The rubber band being drawn, in document units (empty when none).
    QRect rubberBand;

signals:
    // The drawing, the selection or the zoom changed (every editing operation ends with a redraw).
    void stateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ZoomPreviewView previewView() const;
    void paintSurroundings(QPainter& painter, int zw, int zh, int sx, int sy);
    void paintZoomPickVeil(QPainter& painter, int zw, int zh, int sx, int sy);
    void paintRubberBand(QPainter& painter, int sx, int sy);

    // Gesture helpers (CanvasMouse.cpp).
    CadPrim* hitTest(int x, int y, int& hitHandle, int& offsetX, int& offsetY, int& cursorKind) const;
    void clearSelectedFlags();
    void selectOnly(CadPrim* prim);
    void dropBeforeCopies();
    void takeBeforeCopies();
    // Finishes the left gesture at the point; the number of undo steps it recorded.
    int finishLeftGesture(QPoint point);
    void finishRubberBand(int x1, int y1);
    void moveMultiSelection(int dx, int dy);
    void moveFocused(int x, int y, int dx, int dy, bool shift);
    void undoLastStep();
    bool isRotateTool() const;
    bool isStickyTool() const;
    void returnToSelectTool();
    static int flagsOf(Qt::KeyboardModifiers modifiers);
    // The right button's menus (CanvasPopups.cpp) at a window point; the chosen command or None.
    AppCommand showPrimitivePopup(QPoint at);
    AppCommand showDragPopup(QPoint at);

    // Creation and double clicks (CanvasCreation.cpp).
    void startCreation(int x, int y, bool shift, int mode);
    void startAttaching(int x, int y, CadPrim* line, bool straight);
    // Returns the number of undo steps it recorded.
    int FinishCreation(int x, int y);
    bool FinishDoubleClick(int x, int y);
    bool applyWireRules(CorneredLinePrim& wire);
    bool attachLineEnd(CadPrim* line, int x, int y);
    void editConstantValue(CadPrim* block);
    void openMarkDialog(CadPrim* mark, bool monitor);
    void chooseImage(CadPrim* figure, bool creating);
    void followLink(const std::string& url);
    // What the text question asks for: a text (the dialog by the pointer), a quick text (the dialog beside
    // the new text at `textWindowPoint`) or a constant block's value (the constant-value form).
    enum class TextAsk { Text, QuickText, Constant };
    bool askText(const std::string& initial, std::string& text, TextAsk kind = TextAsk::Text,
                 QPoint textWindowPoint = {});

    CLumasetApp& app_;
    ToolModeHost& host_;
    int zoom_ = 100;
    int pickZoom_ = 100;
    int savedToolMode_ = 0;
    std::optional<QPoint> previewPoint_;
    QRect transitionRect_;
    QTimer transitionTimer_;
    std::unique_ptr<DrawingSnapshot> snapshot_;
    bool grabbed_ = false;
    // Set while a right click cancels a gesture: nothing is asked of the user meanwhile.
    bool cancelling_ = false;
};
