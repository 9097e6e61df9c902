/*
 * Finds where a line from a first point inside a rectangle to a second outside leaves it, trying
 * top, left, right and bottom.
 */
#include "editor/BorderPoint.h"

#include <cstdint>

namespace {

// Products of document coordinates can pass the int range on large drawings.
int interpolate(int64_t a, int64_t b, int64_t c, int64_t d, int64_t divisor) {
    return static_cast<int>((a * b + c * d) / divisor);
}

} // namespace

bool BorderPoint_find(int left, int top, int right, int bottom, int x0, int y0, int x1, int y1, int* px,
                      int* py) {
    // With top 10, going from (10, 20) to (20, 0) gives x = (10 * 20 + 10 * 10) / 20 = 15. The
    // strict comparison also keeps the divisor above zero.
    if (y0 > y1) {
        const int x = interpolate(y0 - top, x1, top - y1, x0, y0 - y1);
        if (left <= x && x <= right) {
            *px = x;
            *py = top;
            return true;
        }
    }
    if (x0 > x1) {
        const int y = interpolate(x0 - left, y1, left - x1, y0, x0 - x1);
        if (top <= y && y <= bottom) {
            *px = left;
            *py = y;
            return true;
        }
    }
    if (x0 < x1) {
        const int y = interpolate(x1 - right, y0, right - x0, y1, x1 - x0);
        if (top <= y && y <= bottom) {
            *px = right;
            *py = y;
            return true;
        }
    }
    if (y0 < y1) {
        const int x = interpolate(y1 - bottom, x0, bottom - y0, x1, y1 - y0);
        if (left <= x && x <= right) {
            *px = x;
            *py = bottom;
            return true;
        }
    }
    // Reached for coinciding points, among others; px and py are left untouched.
    return false;
}
