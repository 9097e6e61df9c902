/*
 * Computes the preview rectangle in 64-bit arithmetic: size, centre, then shifts into the visible
 * area.
 */
#include "app/ZoomPreview.h"

#include <algorithm>
#include <cstdint>

QRect ZoomPreview_rect(const ZoomPreviewView& view, int docX, int docY) {
    // Guards the divisions below; a null rectangle is returned.
    if (view.pickZoom <= 0)
        return {};
    // At zoom 100 with a pick zoom of 200, an 800-pixel window gives a width of 400.
    const int64_t w = int64_t(view.zoom) * view.clientWidth / view.pickZoom;
    const int64_t h = int64_t(view.zoom) * view.clientHeight / view.pickZoom;
    const int64_t cx = int64_t(docX) * view.zoom / 100 - view.scrollX;
    const int64_t cy = int64_t(docY) * view.zoom / 100 - view.scrollY;
    int64_t left = cx - w / 2, right = cx + w / 2;
    int64_t top = cy - h / 2, bottom = cy + h / 2;
    const int64_t visibleWidth = std::min(view.canvasRight, view.clientWidth);
    const int64_t visibleHeight = std::min(view.canvasBottom, view.clientHeight);
    // Shifting keeps the size: edges -50 and 350 become 0 and 400.
    if (left < 0) {
        right -= left;
        left = 0;
    }
    if (top < 0) {
        bottom -= top;
        top = 0;
    }
    // The last visible pixel is width - 1. This runs after the left shift, so a rectangle wider
    // than the canvas ends with a negative left edge.
    if (right > visibleWidth - 1) {
        left -= right - (visibleWidth - 1);
        right = visibleWidth - 1;
    }
    if (bottom > visibleHeight - 1) {
        top -= bottom - (visibleHeight - 1);
        bottom = visibleHeight - 1;
    }
    auto clampInt = [](int64_t v) {
        return int(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30));
    };
    return QRect(QPoint(clampInt(left), clampInt(top)), QPoint(clampInt(right), clampInt(bottom)));
}
