/*
 * Works out handle positions, pointer hits, drags and overlaps on plain Rect structs, keeping no
 * state between calls. A hit test turns the pointer into offsets from the left, top, centre, right
 * and bottom lines, lets Rect_pickHandle choose the closest handle and only then tries the body.
 * The number it returns is the one Rect_moveHandle takes, which passes the drag to a free or a
 * square variant. Rect_getHandlePos and Rect_hitTestHandle both place the far lines at x + w + 1
 * and y + h + 1, so they must change together.
 */
#include "editor/Rect.h"

#include <algorithm>
#include <cstdlib>

namespace {

int toInt(double v) {
    return static_cast<int>(v);
}

// Dividing by the zoom keeps the reach about equal on screen: 800 units give 8 at zoom 100 and 4
// at zoom 200. The outer max keeps at least 1, as for 200 units at zoom 400, where the division
// gives 0.
int tolerance(int units, int zoom) {
    return std::max(1, units / std::max(1, zoom));
}

bool within(int value, int low, int high) {
    return low <= value && value <= high;
}

} // namespace

int Rect_farTolerance(int zoom) {
    return tolerance(800, zoom);
}
int Rect_nearTolerance(int zoom) {
    return tolerance(200, zoom);
}

int Rect_pickHandle(int dL, int dT, int dCX, int dCY, int dR, int dB, int far, int near, int bestStart,
                    int* cursor) {
    struct Candidate {
        int handle;
        int cursor;
        bool inWindow;
        int distance;
    };
    // Across an edge a window reaches far outward but only near inward, which leaves the inside to
    // body hits. For a 100 by 50 box at (0, 0) and zoom 100, the point (103, 52) gives dR 2 and dB
    // 1, so only handle 8 matches, at distance 3.
    const Candidate candidates[] = {
        {5, RectCursor_SizeWE, within(dR, -near, far) && within(dCY, -far, far),
         std::abs(dR) + std::abs(dCY)},
        {7, RectCursor_SizeNS, within(dCX, -far, far) && within(dB, -near, far),
         std::abs(dB) + std::abs(dCX)},
        {4, RectCursor_SizeWE, within(dL, -far, near) && within(dCY, -far, far),
         std::abs(dCY) + std::abs(dL)},
        {2, RectCursor_SizeNS, within(dCX, -far, far) && within(dT, -far, near),
         std::abs(dCX) + std::abs(dT)},
        {8, RectCursor_SizeNWSE, within(dR, -near, far) && within(dB, -near, far),
         std::abs(dB) + std::abs(dR)},
        {1, RectCursor_SizeNWSE, within(dL, -far, near) && within(dT, -far, near),
         std::abs(dT) + std::abs(dL)},
        {3, RectCursor_SizeNESW, within(dR, -near, far) && within(dT, -far, near),
         std::abs(dR) + std::abs(dT)},
        {6, RectCursor_SizeNESW, within(dL, -far, near) && within(dB, -near, far),
         std::abs(dB) + std::abs(dL)},
    };
    int best = bestStart;
    int result = 0;
    for (const Candidate& candidate : candidates) {
        if (candidate.inWindow && candidate.distance < best) {
            best = candidate.distance;
            result = candidate.handle;
            *cursor = candidate.cursor;
            // The last candidate is taken at once when it wins.
            if (candidate.handle == 6)
                return result;
        }
    }
    return result;
}

void Rect_init(Rect* rect, int x, int y, int w, int h) {
    rect->x = x;
    rect->y = y;
    rect->w = w;
    rect->h = h;
}

bool Rect_isEqual(const Rect* a, const Rect* b) {
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

// The output must be a different struct from a and b, because out->x and out->y are written before
// the inputs are read again for the size.
void Rect_intersect(Rect* out, const Rect* a, const Rect* b) {
    out->x = std::max(a->x, b->x);
    out->y = std::max(a->y, b->y);
    out->w = std::min(a->x + a->w, b->x + b->w) - out->x;
    out->h = std::min(a->y + a->h, b->y + b->h) - out->y;
}

// Touching edges do not count: boxes 10 wide at x 0 and x 10 give an overlap width of 0.
bool Rect_overlaps(const Rect* a, const Rect* b) {
    Rect overlap;
    Rect_intersect(&overlap, a, b);
    return overlap.w > 0 && overlap.h > 0;
}

// The last column and row are x + w - 1 and y + h - 1, so a box 10 wide at 0 holds 0 to 9.
bool Rect_isPointIn(const Rect* rect, int px, int py) {
    return toInt(rect->x) <= px && px <= toInt(rect->x + rect->w - 1) && toInt(rect->y) <= py &&
           py <= toInt(rect->y + rect->h - 1);
}

void Rect_getHandlePos(const Rect* rect, int handle, int* hx, int* hy) {
    // With x 10 and w 20 the left line is 10, the centre 20 (from 20.5) and the right 31.
    const int left = toInt(rect->x);
    const int right = toInt(rect->x + rect->w + 1);
    const int centreX = toInt(rect->x + (rect->w + 1) * 0.5);
    const int top = toInt(rect->y);
    const int bottom = toInt(rect->y + rect->h + 1);
    const int centreY = toInt(rect->y + (rect->h + 1) * 0.5);
    switch (handle) {
    case 1:
        *hx = left, *hy = top;
        break;
    case 2:
        *hx = centreX, *hy = top;
        break;
    case 3:
        *hx = right, *hy = top;
        break;
    case 4:
        *hx = left, *hy = centreY;
        break;
    case 5:
        *hx = right, *hy = centreY;
        break;
    case 6:
        *hx = left, *hy = bottom;
        break;
    case 7:
        *hx = centreX, *hy = bottom;
        break;
    case 8:
        *hx = right, *hy = bottom;
        break;
    default:
        break;
    }
}

int Rect_hitTestHandle(const Rect* rect, int px, int py, int zoom, int* dx, int* dy, int* cursor) {
    const int far = Rect_farTolerance(zoom);
    const int near = Rect_nearTolerance(zoom);
    const int dL = toInt(px - rect->x);
    const int dT = toInt(py - rect->y);
    const int dCX = toInt(px - (rect->x + (rect->w + 1) * 0.5));
    const int dCY = toInt(py - (rect->y + (rect->h + 1) * 0.5));
    const int dR = toInt(px - (rect->x + rect->w + 1));
    const int dB = toInt(py - (rect->y + rect->h + 1));
    *dx = 0;
    *dy = 0;

    // When both sides are shorter than far, the handle windows would cover the whole figure, so
    // only the bottom-right handle answers and there is no body hit.
    if (far > rect->w && far > rect->h) {
        if (within(dR, -near, far) && within(dB, -near, far)) {
            *cursor = RectCursor_SizeNWSE;
            return 8;
        }
        *cursor = RectCursor_None;
        return 0;
    }

    // At zoom 100 far is 8, so a window corner lies at most 16 away and the limit of 17 shuts
    // nothing out. At lower zooms the windows grow but the limit stays.
    const int handle = Rect_pickHandle(dL, dT, dCX, dCY, dR, dB, far, near, 17, cursor);
    if (handle != 0)
        return handle;

    // Unlike Rect_isPointIn, this includes x + w and y + h. The offset is origin minus pointer, so
    // adding it to a later pointer position gives the new origin.
    if (rect->x <= px && px <= rect->x + rect->w && rect->y <= py && py <= rect->y + rect->h) {
        *dx = toInt(rect->x - px);
        *dy = toInt(rect->y - py);
        *cursor = RectCursor_Move;
        return -1;
    }
    *cursor = RectCursor_None;
    return 0;
}

namespace {

// A width below 1 becomes 1; when the left edge moved, the right edge stays where it was.
void keepWidth(Rect* rect, int px, bool leftEdgeMoved) {
    // Dragging handle 4 of a box at x 10, w 20 to 34 gives w -4; x then becomes 34 - 5 = 29 and
    // the right edge stays at 30.
    if (rect->w < 1) {
        const double before = rect->w;
        rect->w = 1;
        if (leftEdgeMoved)
            rect->x = px - (1 - before);
    }
}

void keepHeight(Rect* rect, int py, bool topEdgeMoved) {
    if (rect->h < 1) {
        const double before = rect->h;
        rect->h = 1;
        if (topEdgeMoved)
            rect->y = py - (1 - before);
    }
}

// The offsets are taken before x and y change, since the size must shrink by the distance the edge
// moved. For the body, (px, py) is the new top-left corner itself.
void moveHandleFree(Rect* r, int handle, int px, int py) {
    const int ddx = toInt(px - r->x);
    const int ddy = toInt(py - r->y);
    switch (handle) {
    case -1:
        r->x = px, r->y = py;
        return;
    case 1:
        r->x = px, r->y = py, r->w -= ddx, r->h -= ddy;
        break;
    case 2:
        r->y = py, r->h -= ddy;
        break;
    case 3:
        r->y = py, r->w = px - r->x, r->h -= ddy;
        break;
    case 4:
        r->x = px, r->w -= ddx;
        break;
    case 5:
        r->w = px - r->x;
        break;
    case 6:
        r->x = px, r->w -= ddx, r->h = py - r->y;
        break;
    case 7:
        r->h = py - r->y;
        break;
    case 8:
        r->w = px - r->x, r->h = py - r->y;
        break;
    default:
        return;
    }
    keepWidth(r, px, handle == 1 || handle == 4 || handle == 6);
    keepHeight(r, py, handle == 1 || handle == 2 || handle == 3);
}

// One dimension follows the pointer and the other copies it: height for handles 2 and 7, width for
// the rest. A body drag leaves the size alone.
void moveHandleSquare(Rect* r, int handle, int px, int py) {
    const int ddx = toInt(px - r->x);
    const int ddy = toInt(py - r->y);
    switch (handle) {
    case -1:
        r->x = px, r->y = py;
        break;
    case 1: {
        // The bottom is saved before the height changes, so that the opposite corner stays put.
        // Dragging a 20 by 20 box at (0, 0) to px 4 gives w and h 16 and y 4.
        const int bottom = toInt(r->y + r->h);
        r->x = px, r->w -= ddx;
        keepWidth(r, px, true);
        r->h = r->w, r->y = bottom - r->w;
        break;
    }
    case 2: {
        r->y = py, r->h -= ddy;
        keepHeight(r, py, true);
        // The centre must be read while w still holds the old width, so that the new width spreads
        // evenly around it.
        const double cx = r->w * 0.5 + r->x;
        r->w = r->h, r->x = toInt(cx) - r->h * 0.5;
        break;
    }
    case 3: {
        const int bottom = toInt(r->y + r->h);
        r->w = std::max(1.0, px - r->x + 1);
        r->h = r->w, r->y = bottom - r->w;
        break;
    }
    case 4: {
        r->x = px, r->w -= ddx;
        keepWidth(r, px, true);
        const double cy = r->h * 0.5 + r->y;
        r->h = r->w, r->y = toInt(cy) - r->w * 0.5;
        break;
    }
    case 5: {
        r->w = std::max(1.0, px - r->x + 1);
        const double cy = r->h * 0.5 + r->y;
        r->h = r->w, r->y = toInt(cy) - r->w * 0.5;
        break;
    }
    case 6:
        r->x = px, r->w -= ddx;
        keepWidth(r, px, true);
        r->h = r->w;
        break;
    case 7: {
        r->h = std::max(1.0, py - r->y + 1);
        const double cx = r->w * 0.5 + r->x;
        r->w = r->h, r->x = toInt(cx) - r->h * 0.5;
        break;
    }
    case 8:
        r->w = std::max(1.0, px - r->x + 1);
        r->h = r->w;
        break;
    default:
        break;
    }
}

} // namespace

void Rect_moveHandle(Rect* rect, int handle, int px, int py, bool square) {
    if (square)
        moveHandleSquare(rect, handle, px, py);
    else
        moveHandleFree(rect, handle, px, py);
}
