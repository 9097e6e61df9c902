/*
 * Shows the drawing in a scrolling window and handles its zoom. Zoom is a percentage, scroll
 * positions are zoomed pixels, and the preview point and rubber band are kept in document
 * coordinates. SetZoom either changes the level at once or switches the host to the zoom-pick
 * mode, where MovePreview follows the pointer until PickZoomAt applies the level or CancelZoomPick
 * drops it. paintEvent draws the result in layers: canvas, workspace around it, veil and rubber
 * band.
 */
#include "app/CCanvasView.h"

#include "app/AppStrings.h"
#include "app/CLumasetApp.h"
#include "app/DrawingSnapshot.h"
#include "app/ToolModeHost.h"
#include "app/ZoomPreview.h"
#include "editor/CadPrim.h"
#include "editor/CanvasGeometry.h"
#include "editor/QtPainter.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include <cstdint>

namespace {

QColor toQColor(Color c) {
    return QColor(Color_red(c), Color_green(c), Color_blue(c));
}

} // namespace

CCanvasView::CCanvasView(CLumasetApp& app, ToolModeHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), app_(app), host_(host) {
    // The timer fires once after a zoom-out and repaints, which brings back the parts of the
    // canvas hidden during the transition.
    transitionTimer_.setSingleShot(true);
    connect(&transitionTimer_, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));
    setFrameShape(QFrame::StyledPanel);
    // Qt doesn't clear the background for an opaque widget, so paintEvent has to cover the exposed
    // area itself, with the canvas and its surroundings.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_InputMethodEnabled, false);
    // With tracking on, Qt reports pointer moves even when no button is held.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    defaultFontName = app_.view.japanese ? "ＭＳ Ｐゴシック" : "Arial";
    UpdateScrollSizes();
}

CCanvasView::~CCanvasView() = default;

int CCanvasView::toDocumentX(int clientX) const {
    return CanvasGeometry_toDocument(clientX, horizontalScrollBar()->value(), zoom_);
}

int CCanvasView::toDocumentY(int clientY) const {
    return CanvasGeometry_toDocument(clientY, verticalScrollBar()->value(), zoom_);
}

// The largest scroll value is what doesn't fit: a total width of 1500 in a window of 800 gives 0
// to 700, and a canvas that fits gives 0. Run this after a change of zoom_ and before setting a
// scroll value, as a scroll bar cuts values to its current range.
void CCanvasView::UpdateScrollSizes() {
    QSize client = viewport()->size();
    CanvasScrollSizes sizes = CanvasGeometry_scrollSizes(app_.document.canvas.width, app_.document.canvas.height, zoom_,
                                                         client.width(), client.height());
    horizontalScrollBar()->setRange(0, std::max(0, sizes.totalWidth - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, sizes.totalHeight - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, sizes.pageWidth));
    verticalScrollBar()->setPageStep(std::max(1, sizes.pageHeight));
    horizontalScrollBar()->setSingleStep(std::max(1, sizes.lineWidth));
    verticalScrollBar()->setSingleStep(std::max(1, sizes.lineHeight));
}

void CCanvasView::Redraw() {
    viewport()->update();
    emit stateChanged();
}

// A pending pick is ended first, so the host gets back the tool it had before.
void CCanvasView::ResetZoom() {
    if (host_.toolMode() == ToolMode_ZoomPick)
        host_.setToolMode(savedToolMode_);
    zoom_ = 100;
    pickZoom_ = 100;
    UpdateScrollSizes();
    Redraw();
}

// Values that aren't zoom levels are ignored. When the new level needs a position, zoom_ stays as
// it is and only pickZoom_ takes the level; otherwise both change here.
void CCanvasView::SetZoom(int z) {
    if (!CanvasGeometry_isZoomLevel(z))
        return;
    QSize client = viewport()->size();
    if (CanvasGeometry_zoomNeedsPick(app_.document.canvas.width, app_.document.canvas.height, zoom_, z, client.width(),
                                     client.height())) {
        pickZoom_ = z;
        // Choosing another level during a pick only changes pickZoom_. Saving the mode again would
        // store the pick mode itself, and the user's tool would be lost.
        if (host_.toolMode() != ToolMode_ZoomPick) {
            savedToolMode_ = host_.toolMode();
            host_.setToolMode(ToolMode_ZoomPick);
            previewPoint_.reset();
        }
        Redraw();
        return;
    }
    if (host_.toolMode() == ToolMode_ZoomPick)
        host_.setToolMode(savedToolMode_);
    // The old scroll values are read before UpdateScrollSizes, which may cut them to the smaller
    // range of the new zoom.
    int sx = horizontalScrollBar()->value();
    int sy = verticalScrollBar()->value();
    int from = zoom_;
    pickZoom_ = z;
    zoom_ = z;
    UpdateScrollSizes();
    if (z < from) {
        horizontalScrollBar()->setValue(CanvasGeometry_zoomOutScroll(sx, client.width(), from, z));
        verticalScrollBar()->setValue(CanvasGeometry_zoomOutScroll(sy, client.height(), from, z));
        // For a moment only what the old window showed is drawn, on the workspace colour, so that the eye
        // finds it in the smaller picture.
        ZoomPreviewView old = previewView();
        // The view holds the new zoom and scroll values, with the old level in the place of the
        // picked one, so the preview calculation yields the area the window covered before.
        old.pickZoom = from;
        // The middle of the old window in document coordinates: scroll 300, width 800 and zoom 200
        // give (300 + 400) * 100 / 200 = 350. The 64-bit product can't overflow on large scroll
        // values.
        transitionRect_ = ZoomPreview_rect(old, int((int64_t(sx) + client.width() / 2) * 100 / from),
                                           int((int64_t(sy) + client.height() / 2) * 100 / from));
        transitionTimer_.start(250);
    }
    Redraw();
}

ZoomPreviewView CCanvasView::previewView() const {
    ZoomPreviewView view;
    view.zoom = zoom_;
    view.pickZoom = pickZoom_;
    view.scrollX = horizontalScrollBar()->value();
    view.scrollY = verticalScrollBar()->value();
    view.clientWidth = viewport()->width();
    view.clientHeight = viewport()->height();
    // The canvas's right and bottom edges are given in window pixels, zoomed size less scroll, to
    // match the client size beside them.
    view.canvasRight = CanvasGeometry_toZoomed(app_.document.canvas.width, zoom_) - view.scrollX;
    view.canvasBottom = CanvasGeometry_toZoomed(app_.document.canvas.height, zoom_) - view.scrollY;
    return view;
}

// Empty outside the pick mode and until the first MovePreview after it starts; the veil then
// covers the whole canvas.
QRect CCanvasView::zoomPreviewRect() const {
    if (host_.toolMode() != ToolMode_ZoomPick || !previewPoint_)
        return {};
    return ZoomPreview_rect(previewView(), previewPoint_->x(), previewPoint_->y());
}

QRect CCanvasView::zoomOutTransitionRect() const {
    // The running timer is the only sign that the rectangle is current; transitionRect_ keeps its
    // old value afterwards.
    return transitionTimer_.isActive() ? transitionRect_ : QRect();
}

void CCanvasView::MovePreview(int docX, int docY) {
    if (host_.toolMode() != ToolMode_ZoomPick)
        return;
    previewPoint_ = QPoint(docX, docY);
    // Only a repaint is asked for: moving the preview changes no zoom, so stateChanged isn't
    // emitted.
    viewport()->update();
}

void CCanvasView::PickZoomAt(int docX, int docY) {
    if (host_.toolMode() != ToolMode_ZoomPick)
        return;
    // The order matters: the new zoom sets the scroll ranges, and only then can the scroll bars
    // take positions that the old ranges would have cut off.
    zoom_ = pickZoom_;
    UpdateScrollSizes();
    QSize client = viewport()->size();
    horizontalScrollBar()->setValue(CanvasGeometry_pickScroll(docX, zoom_, client.width()));
    verticalScrollBar()->setValue(CanvasGeometry_pickScroll(docY, zoom_, client.height()));
    host_.setToolMode(savedToolMode_);
    Redraw();
}

void CCanvasView::CancelZoomPick() {
    if (host_.toolMode() != ToolMode_ZoomPick)
        return;
    host_.setToolMode(savedToolMode_);
    // pickZoom_ goes back to the level in use, so no trace of the dropped choice stays.
    pickZoom_ = zoom_;
    Redraw();
}

// Drops the mouse grab and all drag, selection and focus state. The next paint draws handles
// through `focused`, so it must not outlive its primitive.
void CCanvasView::ReleaseAll() {
    if (grabbed_) {
        viewport()->releaseMouse();
        grabbed_ = false;
    }
    leftDragging = dblClickPending = rightDragging = rightPopupPending = creating = false;
    selection.clear();
    moveSet.clear();
    beforeCopies.clear();
    dragCopy.reset();
    snapshot_.reset();
    focused = nullptr;
    grip = nullptr;
    handle = 0;
    rubberBand = QRect();
}

void CCanvasView::RenderDocument() {
    // Texts take their size when they are drawn; a one-pixel picture is enough to measure them.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    QtPainter qtPainter(painter);
    DrawDocument(qtPainter);
}

// Draws with the canvas corner at the origin, in zoomed pixels; scrolling is the caller's task.
// Primitives with a parent are skipped, later ones in the list cover earlier ones, and the handles
// of the focused one come last so that nothing hides them.
void CCanvasView::DrawDocument(Painter& painter) {
    int zw = CanvasGeometry_toZoomed(app_.document.canvas.width, zoom_);
    int zh = CanvasGeometry_toZoomed(app_.document.canvas.height, zoom_);
    Color background = app_.view.windowColor ? painter.GetSystemColor(SystemColor::Window) : 0xFFFFFF;
    painter.SetPen(PenStyle::Solid, 1, background);
    painter.SetBrush(BrushStyle::Solid, background);
    painter.Rectangle(0, 0, zw, zh);
    for (PrimNode* node = app_.document.primList; node; node = node->next)
        if (!node->prim->GetParent())
            node->prim->Draw(painter, zoom_, false);
    if (focused)
        focused->DrawHandles(painter, zoom_, painter.GetSystemColor(SystemColor::Highlight));
}

void CCanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    int sx = horizontalScrollBar()->value();
    int sy = verticalScrollBar()->value();
    int zw = CanvasGeometry_toZoomed(app_.document.canvas.width, zoom_);
    int zh = CanvasGeometry_toZoomed(app_.document.canvas.height, zoom_);
    // Only the part of the canvas inside the exposed rectangle is drawn.
    QRect canvasArea = QRect(-sx, -sy, zw, zh).intersected(event->rect());
    if (!canvasArea.isEmpty()) {
        // The clip and the shift by the scroll position apply to the document alone; the layers
        // after restore work in window pixels.
        painter.save();
        painter.setClipRect(canvasArea);
        painter.translate(-sx, -sy);
        QtPainter qtPainter(painter);
        DrawDocument(qtPainter);
        painter.restore();
    }
    const QRect transition = zoomOutTransitionRect();
    if (!transition.isEmpty()) {
        // During the transition the drawing is complete underneath, and everything outside the old
        // window's area is painted over.
        const QRegion hidden = QRegion(QRect(-sx, -sy, zw, zh)).subtracted(QRegion(transition));
        for (const QRect& part : hidden)
            painter.fillRect(part, palette().color(QPalette::Dark));
    }
    paintSurroundings(painter, zw, zh, sx, sy);
    // The veil's message and the band may reach past the canvas, so they are drawn over the workspace.
    if (host_.toolMode() == ToolMode_ZoomPick)
        paintZoomPickVeil(painter, zw, zh, sx, sy);
    if (!rubberBand.isEmpty())
        paintRubberBand(painter, sx, sy);
}

void CCanvasView::paintSurroundings(QPainter& painter, int zw, int zh, int sx, int sy) {
    int cw = viewport()->width();
    int ch = viewport()->height();
    // ex and ey are the first column and row past the canvas, in window pixels.
    int ex = zw - sx;
    int ey = zh - sy;
    QColor workspace = palette().color(QPalette::Dark);
    // A QRect made of two points includes both, hence the -1: with ey at 300 this strip ends at
    // row 299 and the one below starts at 300.
    painter.fillRect(QRect(QPoint(ex, 0), QPoint(cw, std::max(ey, 0) - 1)), workspace);
    painter.fillRect(QRect(QPoint(0, ey), QPoint(cw, ch)), workspace);
    // The canvas's two-pixel shadow.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(ex, 0, ex, ey);
    painter.drawLine(ex, ey, 0, ey);
    painter.drawLine(ex + 1, 0, ex + 1, ey + 1);
    painter.drawLine(ex + 1, ey + 1, 0, ey + 1);
    // The canvas-resize handle.
    QColor highlight = palette().color(QPalette::Highlight);
    QColor inverse(255 - highlight.red(), 255 - highlight.green(), 255 - highlight.blue());
    painter.setPen(QPen(inverse, 1));
    painter.setBrush(highlight);
    painter.drawRect(ex, ey, 4, 4);
    painter.setBrush(Qt::NoBrush);
}

void CCanvasView::paintZoomPickVeil(QPainter& painter, int zw, int zh, int sx, int sy) {
    // The veil covers the canvas but the preview: what the window will show after the pick.
    const QRect preview = zoomPreviewRect();
    const QRegion veiled = QRegion(QRect(-sx, -sy, zw, zh)).subtracted(QRegion(preview));
    painter.save();
    painter.setClipRegion(veiled);
    QRect canvas(-sx, -sy, zw, zh);
    painter.setPen(Qt::NoPen);
    // White and black lines in opposite directions keep the veil visible on dark and light
    // drawings alike.
    painter.setBrush(QBrush(Qt::white, Qt::FDiagPattern));
    painter.drawRect(canvas);
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    painter.drawRect(canvas);
    painter.restore();
    if (!preview.isEmpty()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size,
        // so it is shrunk to keep the frame inside the preview.
        painter.drawRect(preview.adjusted(0, 0, -1, -1));
    }
    QString message = QString::fromStdString(appString(AppString_ClickZoomPosition, app_.view.japanese));
    QFont font = QtPainter::ToQFont(PainterFont{"ＭＳ Ｐゴシック", 120});
    painter.setFont(font);
    QFontMetrics metrics(font, viewport());
    // The advance, not the ink's bounding box: the box must hold every glyph, fallback fonts included.
    QRect box(0, 0, metrics.horizontalAdvance(message) + 12, metrics.height() + 8);
    box.moveCenter(QPoint(viewport()->width() / 2, viewport()->height() / 2));
    // In a window narrower than the message, its beginning stays readable and the end is cut.
    if (box.left() < 0)
        box.moveLeft(0);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(0x00FFFF));
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, message);
    painter.setBrush(Qt::NoBrush);
}

void CCanvasView::resizeEvent(QResizeEvent* event) {
    // The scroll ranges depend on the window's size as well as on the zoom.
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollSizes();
}

void CCanvasView::scrollContentsBy(int, int) {
    // The whole window is painted again, because the pick message stays in its middle while the
    // canvas moves beneath.
    viewport()->update();
}

void CCanvasView::paintRubberBand(QPainter& painter, int sx, int sy) {
    // The corner is zoomed and then shifted by the scroll position, the size only zoomed: at zoom
    // 200 and scroll 30, x 50 becomes 70 and a width of 40 becomes 80.
    const QRect band(CanvasGeometry_toZoomed(rubberBand.x(), zoom_) - sx,
                     CanvasGeometry_toZoomed(rubberBand.y(), zoom_) - sy,
                     CanvasGeometry_toZoomed(rubberBand.width(), zoom_),
                     CanvasGeometry_toZoomed(rubberBand.height(), zoom_));
    const QColor highlight = palette().color(QPalette::Highlight);
    // The hatching is drawn without a pen, so the dashed outline that follows is the band's only
    // border.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(highlight, Qt::FDiagPattern));
    painter.drawRect(band);
    painter.setPen(QPen(highlight, 1, Qt::DashDotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band);
}
