/*
 * Turns canvas sizes and positions into scroll values for a zoom percentage and back, without
 * keeping any state. The positions computed for a picked zoom-in and for a zoom-out may lie
 * outside the scroll range; CanvasGeometry_clampScroll can bring them back into it.
 */
#include "editor/CanvasGeometry.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

// Values beyond the int range stop at its ends instead of wrapping.
int toInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

bool CanvasGeometry_isZoomLevel(int zoom) {
    return std::find(std::begin(CanvasZoomLevels), std::end(CanvasZoomLevels), zoom) !=
           std::end(CanvasZoomLevels);
}

int CanvasGeometry_toZoomed(int value, int zoom) {
    return toInt(int64_t{value} * zoom / 100);
}

int CanvasGeometry_toDocument(int clientPos, int scroll, int zoom) {
    return toInt((int64_t{clientPos} + scroll) * 100 / zoom);
}

CanvasScrollSizes CanvasGeometry_scrollSizes(int canvasWidth, int canvasHeight, int zoom, int clientWidth,
                                             int clientHeight) {
    CanvasScrollSizes sizes;
    sizes.totalWidth = CanvasGeometry_toZoomed(canvasWidth, zoom) + 6;
    sizes.totalHeight = CanvasGeometry_toZoomed(canvasHeight, zoom) + 6;
    sizes.pageWidth = clientWidth;
    sizes.pageHeight = clientHeight;
    sizes.lineWidth = clientWidth / 8;
    sizes.lineHeight = clientHeight / 8;
    return sizes;
}

bool CanvasGeometry_zoomNeedsPick(int canvasWidth, int canvasHeight, int current, int target, int clientWidth,
                                  int clientHeight) {
    if (target <= current)
        return false;
    // A client width of 800 allows 1000: at 200 percent a canvas 500 wide still passes, one 501
    // wide needs a pick.
    return CanvasGeometry_toZoomed(canvasWidth, target) > 5 * clientWidth / 4 ||
           CanvasGeometry_toZoomed(canvasHeight, target) > 5 * clientHeight / 4;
}

int CanvasGeometry_pickScroll(int documentPos, int zoom, int clientSize) {
    return toInt(int64_t{documentPos} * zoom / 100 - clientSize / 2);
}

int CanvasGeometry_zoomOutScroll(int scroll, int clientSize, int from, int to) {
    // Scroll 600, client 400, from 200 to 100 percent: (600 - 200) * 100 / 200 = 200. Scroll 0
    // gives -100.
    return toInt((int64_t{scroll} - clientSize / 2) * to / from);
}

int CanvasGeometry_clampScroll(int scroll, int total, int clientSize) {
    // The inner max keeps the upper limit from dropping below 0, since std::clamp requires ordered
    // limits.
    return std::clamp(scroll, 0, std::max(0, total - clientSize));
}
