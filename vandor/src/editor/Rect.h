// Rectangle geometry of resizable primitives: handle positions, handle and body hit tests at a zoom,
// handle drags and overlap. Handles are numbered 1 top-left, 2 top-centre, 3 top-right, 4 middle-left,
// 5 middle-right, 6 bottom-left, 7 bottom-centre, 8 bottom-right; -1 is the body and 0 nothing.
// Every conversion to an integer truncates toward zero.
#pragma once

struct Rect {
    double x = 0; // left
    double y = 0; // top
    double w = 0;
    double h = 0;
};

// Cursor kinds answered with a hit.
enum RectCursor {
    RectCursor_None = 0,
    RectCursor_Move = 1,
    RectCursor_SizeWE = 2,     // handles 4 and 5
    RectCursor_SizeNS = 3,     // handles 2 and 7
    RectCursor_SizeNWSE = 4,   // handles 1 and 8
    RectCursor_SizeNESW = 5,   // handles 3 and 6
    RectCursor_MoveAll = 6,    // line ends and through points
    RectCursor_NotAllowed = 7, // rotate mode on shapes that do not turn
};

void Rect_init(Rect* rect, int x, int y, int w, int h);
bool Rect_isEqual(const Rect* a, const Rect* b);
// The overlap of a and b; its width or height is 0 or negative when they do not overlap.
void Rect_intersect(Rect* out, const Rect* a, const Rect* b);
// True when a and b overlap with a positive width and height.
bool Rect_overlaps(const Rect* a, const Rect* b);
bool Rect_isPointIn(const Rect* rect, int px, int py);
// The handle's position; other handle numbers leave the outputs untouched.
void Rect_getHandlePos(const Rect* rect, int handle, int* hx, int* hy);
// The handle (1..8) or the body (-1) under the point, 0 for nothing. A body hit gives the grab offset.
int Rect_hitTestHandle(const Rect* rect, int px, int py, int zoom, int* dx, int* dy, int* cursor);
// The handle (1..8) whose window holds the point, given its offsets from the left, top, centre, right and
// bottom lines; the closest one wins, the earlier one on equal distances, none farther than bestStart - 1.
int Rect_pickHandle(int dL, int dT, int dCX, int dCY, int dR, int dB, int far, int near, int bestStart,
                    int* cursor);
// Changes the rectangle as if the handle had been dragged to (px, py); square keeps w equal to h.
void Rect_moveHandle(Rect* rect, int handle, int px, int py, bool square);

// The handle tolerances in canvas units at a zoom percent (a zoom below 1 counts as 1).
int Rect_farTolerance(int zoom);
int Rect_nearTolerance(int zoom);
