// The arithmetic of the canvas view: window pixels against document units at a zoom percentage, the
// scroll sizes of the zoomed canvas and the scroll positions the zoom changes go to. Every division is a
// signed integer division truncating toward zero; products are taken in 64 bits.
#pragma once

// The zoom percentages the view offers, smallest first.
inline constexpr int CanvasZoomLevels[] = {25, 50, 100, 200, 400, 800};
bool CanvasGeometry_isZoomLevel(int zoom);

// A document length or coordinate at the zoom: v * zoom / 100.
int CanvasGeometry_toZoomed(int value, int zoom);
// A client-area coordinate with the scroll position to document units: (p + scroll) * 100 / zoom.
int CanvasGeometry_toDocument(int clientPos, int scroll, int zoom);

struct CanvasScrollSizes {
    int totalWidth = 0; // the zoomed canvas plus its 6-pixel margin for the shadow and the resize handle
    int totalHeight = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int lineWidth = 0;
    int lineHeight = 0;
};
CanvasScrollSizes CanvasGeometry_scrollSizes(int canvasWidth, int canvasHeight, int zoom, int clientWidth,
                                             int clientHeight);

// True when zooming in from `current` to `target` would make the canvas exceed the client area by more
// than a quarter in either direction: the user then picks the point to zoom to.
bool CanvasGeometry_zoomNeedsPick(int canvasWidth, int canvasHeight, int current, int target, int clientWidth,
                                  int clientHeight);
// The scroll position after a picked zoom-in: the picked document point in the middle of the client area.
int CanvasGeometry_pickScroll(int documentPos, int zoom, int clientSize);
// The scroll position after a zoom-out from `from` to `to`.
int CanvasGeometry_zoomOutScroll(int scroll, int clientSize, int from, int to);
// A scroll position kept within 0 .. total - client (0 when the content fits).
int CanvasGeometry_clampScroll(int scroll, int total, int clientSize);
