/*
 * Checks the free functions that work on a Rect: handle positions, zoom-dependent tolerances, hit
 * testing, reshaping by a handle, intersection and point tests. Handles are numbered 1 to 8 row by
 * row from the top left, skipping the centre; in hit tests and moves -1 stands for the body, and a
 * hit test answers 0 for a miss. Most tests run a table of cases through one function, and the
 * results follow from the x, y, w and h that are passed in, so no state carries over between
 * cases.
 */
#include "editor/Rect.h"

#include <gtest/gtest.h>

namespace {

Rect rectOf(int x, int y, int w, int h) {
    Rect r;
    Rect_init(&r, x, y, w, h);
    return r;
}

TEST(RectGeometry, HandlePositionsRunAroundTheOutline) {
    const Rect r = rectOf(10, 20, 100, 50);
    // The first row is filler, so that a handle's number can index the table directly. Handles on
    // the far sides stand one unit past the rectangle: 10 + 100 + 1 = 111 and 20 + 50 + 1 = 71.
    // The middle ones use half the size, 10 + 50 = 60 and 20 + 25 = 45.
    const int expected[9][2] = {{-1, -1},  {10, 20}, {60, 20}, {111, 20}, {10, 45},
                                {111, 45}, {10, 71}, {60, 71}, {111, 71}};
    for (int handle = 1; handle <= 8; ++handle) {
        int hx = -1, hy = -1;
        Rect_getHandlePos(&r, handle, &hx, &hy);
        EXPECT_EQ(hx, expected[handle][0]) << handle;
        EXPECT_EQ(hy, expected[handle][1]) << handle;
    }
    // An unknown handle number must leave the caller's variable as it was.
    int hx = 7, hy = 7;
    Rect_getHandlePos(&r, 9, &hx, &hy);
    EXPECT_EQ(hx, 7);
}

TEST(RectGeometry, TolerancesFollowTheZoom) {
    // Each row is zoom, far, near. The values fit 800 / zoom and 200 / zoom in whole numbers, but
    // never below 1: at 800 % near would be 0 and is raised to 1. A zoom of 0 gives the results of
    // 1 instead of dividing by zero.
    const int cases[][3] = {{100, 8, 2}, {800, 1, 1}, {25, 32, 8}, {1000, 1, 1}, {0, 800, 200}};
    for (const auto& c : cases) {
        EXPECT_EQ(Rect_farTolerance(c[0]), c[1]) << c[0];
        EXPECT_EQ(Rect_nearTolerance(c[0]), c[2]) << c[0];
    }
}

// One hit test: the rectangle, the point and the zoom go in; the handle, the cursor and the grab
// offset are expected back. The offset is nonzero only for a hit on the body.
struct HitCase {
    const char* name;
    Rect rect;
    int px, py, zoom;
    int handle, cursor, dx, dy;
};

TEST(RectGeometry, HitTestPicksHandlesThenBody) {
    // At 100 % a handle reaches 8 units, limit included: from the corner 10,10 the point 2,2 still
    // hits and 1,10 does not. At 25 % the reach is 32, yet the point 130,25 misses because it is
    // 29 from the handle and anything beyond 16 is refused. The grab offset is the corner minus
    // the point, 10 - 40 = -30 and 20 - 45 = -25. The 5 x 5 rectangle answers to handle 8 but not
    // to a point on its own corner.
    const HitCase cases[] = {
        {"small rectangle offers handle 8", rectOf(0, 0, 5, 5), 9, 9, 100, 8, RectCursor_SizeNWSE, 0, 0},
        {"small rectangle has no body", rectOf(0, 0, 5, 5), 0, 0, 100, 0, RectCursor_None, 0, 0},
        {"right-middle handle", rectOf(0, 0, 100, 50), 103, 25, 100, 5, RectCursor_SizeWE, 0, 0},
        {"top-left outside by far", rectOf(10, 10, 100, 50), 2, 2, 100, 1, RectCursor_SizeNWSE, 0, 0},
        {"top-left beyond far", rectOf(10, 10, 100, 50), 1, 10, 100, 0, RectCursor_None, 0, 0},
        {"top-centre", rectOf(0, 0, 100, 50), 50, -3, 100, 2, RectCursor_SizeNS, 0, 0},
        {"bottom-left goes at once", rectOf(0, 0, 100, 50), 0, 51, 100, 6, RectCursor_SizeNESW, 0, 0},
        {"body gives the grab offset", rectOf(10, 20, 100, 50), 40, 45, 100, -1, RectCursor_Move, -30, -25},
        {"body point inside a handle window takes the handle", rectOf(0, 0, 100, 50), 99, 25, 100, 5,
         RectCursor_SizeWE, 0, 0},
        {"at 800 % the window is one unit", rectOf(0, 0, 100, 50), 103, 25, 800, 0, RectCursor_None, 0, 0},
        {"at 25 % the window reaches farther", rectOf(0, 0, 100, 50), 115, 25, 25, 5, RectCursor_SizeWE, 0,
         0},
        {"at 100 % the same point misses", rectOf(0, 0, 100, 50), 115, 25, 100, 0, RectCursor_None, 0, 0},
        {"no handle farther than 16 units wins", rectOf(0, 0, 100, 50), 130, 25, 25, 0, RectCursor_None, 0,
         0},
        {"outside everything", rectOf(0, 0, 100, 50), 50, 80, 100, 0, RectCursor_None, 0, 0},
    };
    for (const HitCase& c : cases) {
        // The outputs start at 99, a value no case expects, so the check fails if a call leaves
        // one of them unwritten, on a miss as well.
        int dx = 99, dy = 99, cursor = 99;
        EXPECT_EQ(Rect_hitTestHandle(&c.rect, c.px, c.py, c.zoom, &dx, &dy, &cursor), c.handle) << c.name;
        EXPECT_EQ(cursor, c.cursor) << c.name;
        EXPECT_EQ(dx, c.dx) << c.name;
        EXPECT_EQ(dy, c.dy) << c.name;
    }
}

TEST(RectGeometry, EqualDistancesGoToTheEarlierCandidate) {
    // 100 x 20 at 25 %: far 32, near 8. At (101, 16) handle 5 (0 + 5) and handle 8 (5 + 0) tie and 5, tried
    // first, stays; at (101, 19) handle 8 is closer.
    const Rect r = rectOf(0, 0, 100, 20);
    int dx, dy, cursor;
    EXPECT_EQ(Rect_hitTestHandle(&r, 101, 16, 25, &dx, &dy, &cursor), 5);
    EXPECT_EQ(cursor, RectCursor_SizeWE);
    EXPECT_EQ(Rect_hitTestHandle(&r, 101, 19, 25, &dx, &dy, &cursor), 8);
    EXPECT_EQ(cursor, RectCursor_SizeNWSE);
}

struct MoveCase {
    const char* name;
    int handle, px, py;
    bool square;
    Rect expected;
};

TEST(RectGeometry, MovingAHandleReshapes) {
    // Each case starts from x 10 to 20 and y 20 to 40, and the side opposite the handle stays put.
    // Dragging past that side leaves a size of 1: top-left to x 25 gives x 19, width 1. For the
    // body the point becomes the new corner. A square takes the dragged side plus one for the
    // right and bottom handles (20 + 1 = 21) and is centred across the other axis, so y is 30 -
    // 10.5 = 19.5. The square top-left case adds nothing and keeps the bottom at 40.
    const MoveCase cases[] = {
        {"body", -1, 50, 60, false, {50, 60, 10, 20}},
        {"top-left", 1, 5, 25, false, {5, 25, 15, 15}},
        {"top-left past the right edge keeps the right edge", 1, 25, 30, false, {19, 30, 1, 10}},
        {"top", 2, 0, 35, false, {10, 35, 10, 5}},
        {"top past the bottom keeps the bottom", 2, 0, 45, false, {10, 39, 10, 1}},
        {"top-right", 3, 40, 30, false, {10, 30, 30, 10}},
        {"left", 4, 0, 0, false, {0, 20, 20, 20}},
        {"right", 5, 30, 0, false, {10, 20, 20, 20}},
        {"right past the left edge", 5, 5, 0, false, {10, 20, 1, 20}},
        {"bottom-left", 6, 0, 50, false, {0, 20, 20, 30}},
        {"bottom", 7, 0, 50, false, {10, 20, 10, 30}},
        {"bottom-right", 8, 30, 50, false, {10, 20, 20, 30}},
        {"unknown handle", 9, 30, 50, false, {10, 20, 10, 20}},
        {"square bottom-right adds one", 8, 30, 50, true, {10, 20, 21, 21}},
        {"square right keeps the centre height", 5, 30, 0, true, {10, 19.5, 21, 21}},
        {"square top-left keeps the bottom", 1, 5, 0, true, {5, 25, 15, 15}},
        {"square bottom", 7, 0, 50, true, {-0.5, 20, 31, 31}},
    };
    for (const MoveCase& c : cases) {
        // Rect_moveHandle changes the rectangle in place, so each case needs a fresh one.
        Rect r = rectOf(10, 20, 10, 20);
        Rect_moveHandle(&r, c.handle, c.px, c.py, c.square);
        EXPECT_TRUE(Rect_isEqual(&r, &c.expected))
            << c.name << ": " << r.x << " " << r.y << " " << r.w << " " << r.h;
    }
}

TEST(RectGeometry, DraggingTopLeftFifteenPastANarrowRectangleLeavesItOneWide) {
    Rect r = rectOf(0, 0, 10, 10);
    Rect_moveHandle(&r, 1, 15, 0, false);
    EXPECT_EQ(r.w, 1);
    // The left side stops at 9 although the pointer is at 15, so the right side stays at 10 and
    // the width never reaches zero or below.
    EXPECT_EQ(r.x + r.w, 10);
}

TEST(RectGeometry, IntersectionAndOverlap) {
    const Rect a = rectOf(0, 0, 10, 10);
    const Rect touching = rectOf(10, 0, 5, 5);
    const Rect inside = rectOf(2, 3, 4, 4);
    Rect out;
    Rect_intersect(&out, &a, &touching);
    // Rectangles that share only an edge intersect in a strip of width 0, and that does not count
    // as an overlap.
    EXPECT_EQ(out.w, 0);
    EXPECT_FALSE(Rect_overlaps(&a, &touching));
    Rect_intersect(&out, &a, &inside);
    EXPECT_TRUE(Rect_isEqual(&out, &inside));
    EXPECT_TRUE(Rect_overlaps(&a, &inside));
}

TEST(RectGeometry, PointInsideExcludesTheFarEdges) {
    const Rect r = rectOf(10, 10, 5, 5);
    EXPECT_TRUE(Rect_isPointIn(&r, 10, 10));
    EXPECT_TRUE(Rect_isPointIn(&r, 14, 14));
    // The rectangle covers 10 up to but not including 15 on both axes, so two rectangles side by
    // side never both contain a point on their common edge.
    EXPECT_FALSE(Rect_isPointIn(&r, 15, 14));
    EXPECT_FALSE(Rect_isPointIn(&r, 9, 12));
}

} // namespace
