// The clear rectangle of the zoom picking mode: the part of the drawing that the window will show at the
// zoom waiting for its pick, when the pick is made at a document point.
#pragma once

#include <QRect>

struct ZoomPreviewView {
    int zoom = 100;     // the current zoom
    int pickZoom = 100; // the other zoom: waiting for its pick, or the previous one of a zoom-out
    int scrollX = 0;
    int scrollY = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int canvasRight = 0; // the zoomed canvas's right and bottom edges in window pixels
    int canvasBottom = 0;
};

// The rectangle in window pixels, centred on the document point and moved inside the visible canvas.
QRect ZoomPreview_rect(const ZoomPreviewView& view, int docX, int docY);
