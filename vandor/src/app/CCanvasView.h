// The drawing window: a scroll view that paints the application's document at a zoom, with the canvas's
// shadow and resize handle on the workspace around it. Only the exposed part of the window is painted, so
// the cost of a paint follows the window, not the zoomed canvas.
#pragma once

#include <QAbstractScrollArea>

class CLumasetApp;
class CadPrim;
class Painter;
class ToolModeHost;

class CCanvasView : public QAbstractScrollArea {
    Q_OBJECT
public:
    CCanvasView(CLumasetApp& app, ToolModeHost& host, QWidget* parent = nullptr);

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
    // Resets the zoom to 100 % (a new or opened drawing).
    void ResetZoom();
    void UpdateScrollSizes();
    // Repaints the whole window (the surroundings too).
    void Redraw();
    // Renders the document as the canvas shows it: background, every top-level primitive in list order,
    // the focused primitive's handles. `painter` is in zoomed document pixels.
    void DrawDocument(Painter& painter);
    // Forgets the selection (the document is about to change under it).
    void ReleaseAll();

    CadPrim* focused = nullptr;
    // Set whenever a creation tool is chosen: the next left press creates, even on a primitive.
    bool toolArmed = false;

    // Window to document units at the current zoom and scroll position.
    int toDocumentX(int clientX) const;
    int toDocumentY(int clientY) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintSurroundings(QPainter& painter, int zw, int zh, int sx, int sy);
    void paintZoomPickVeil(QPainter& painter, int zw, int zh, int sx, int sy);

    CLumasetApp& app_;
    ToolModeHost& host_;
    int zoom_ = 100;
    int pickZoom_ = 100;
    int savedToolMode_ = 0;
};
