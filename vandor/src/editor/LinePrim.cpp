/*
 * Implements a straight line as SVG output, as screen drawing and as an object the mouse can pick,
 * drag and select. The end points are kept as doubles, while output, distances and hit tests work
 * on truncated integers. EndMarker supplies the place of every arrow head and circle to both
 * WriteSvg and Draw, so file and screen agree. HitTestHandle yields the handle code that
 * MoveHandle takes: 1 or 2 for an end, -1 for the whole line. Both ways of moving the whole line
 * also move the targets attached to its ends.
 */
#include "editor/LinePrim.h"

#include "Errors.h"
#include "StdPlus.h"

#include <algorithm>

LinePrim::LinePrim(DrawingDocument& document) : LineBasePrim(document) {
    StdPlus_chkMalloc(this, "Line_cpp", 56);
}

LinePrim::~LinePrim() {
    StdPlus_chkFree(this, "Line_cpp", 62);
}

// BorderMarker gets this end as the inside point and the opposite end as the direction, so the
// order of the two arguments swaps with the end. An unattached end is its own marker.
DevicePoint LinePrim::EndMarker(int end) const {
    const DevicePoint p1{Trunc(x1), Trunc(y1)};
    const DevicePoint p2{Trunc(x2), Trunc(y2)};
    if (end == 1)
        return target1 ? BorderMarker(target1, p1, p2) : p1;
    return target2 ? BorderMarker(target2, p2, p1) : p2;
}

void LinePrim::WriteSvg(std::string& out, const std::string&, bool) const {
    const bool grouped = shape1 != LineShape_Normal || shape2 != LineShape_Normal;
    if (grouped)
        out += "\t<g>\n";
    // The segment itself always runs between the stored end points, even when a marker sits on a
    // target's frame. It is written before the markers, so they paint over it.
    WriteSegment(out, {Trunc(x1), Trunc(y1)}, {Trunc(x2), Trunc(y2)}, true);
    const DevicePoint marker1 = EndMarker(1);
    const DevicePoint marker2 = EndMarker(2);
    if (shape1 == LineShape_Arrow)
        WriteArrow(out, marker1, {Trunc(x2), Trunc(y2)});
    if (shape2 == LineShape_Arrow)
        WriteArrow(out, marker2, {Trunc(x1), Trunc(y1)});
    if (shape1 == LineShape_Circle)
        WriteCircle(out, marker1, 2);
    if (shape2 == LineShape_Circle)
        WriteCircle(out, marker2, 2);
    if (grouped)
        out += "\t</g>\n";
}

void LinePrim::Draw(Painter& painter, int zoom, bool useSystemColours) {
    const Color penColor = PenColor(painter, useSystemColours);
    // Colour 0 stands for the system's text colour here, so a black line's single pixels stay
    // visible on a dark theme.
    const Color pixelColor = colour == 0 ? painter.GetSystemColor(SystemColor::WindowText) : colour;
    const DevicePoint from{Zoom_scale(x1, zoom), Zoom_scale(y1, zoom)};
    const DevicePoint to{Zoom_scale(x2, zoom), Zoom_scale(y2, zoom)};
    if (dashed) {
        painter.SetPen(PenStyle::Dot, 1, penColor);
        DrawDashBundle(painter, zoom, from, to, true, pixelColor);
    } else {
        painter.SetPen(PenStyle::Solid, Zoom_scaleInt(width, zoom), penColor);
        painter.Line(from.x, from.y, to.x, to.y);
        // Painter::Line leaves out the last pixel, so it is set separately.
        painter.SetPixel(to.x, to.y, pixelColor);
    }
    // The dashed branch leaves a one-pixel dotted pen behind; heads and circles need a solid pen
    // of the line's own width.
    painter.SetPen(PenStyle::Solid, Zoom_scaleInt(width, zoom), penColor);
    const DevicePoint p1{Trunc(x1), Trunc(y1)};
    const DevicePoint p2{Trunc(x2), Trunc(y2)};
    if (shape1 == LineShape_Arrow)
        DrawArrow(painter, zoom, EndMarker(1), p2);
    if (shape2 == LineShape_Arrow)
        DrawArrow(painter, zoom, EndMarker(2), p1);
    if (shape1 == LineShape_Circle || shape2 == LineShape_Circle) {
        painter.SetBrush(BrushStyle::Solid, colour);
        for (int end = 1; end <= 2; ++end) {
            if ((end == 1 ? shape1 : shape2) != LineShape_Circle)
                continue;
            const DevicePoint c = EndMarker(end);
            // The box is computed in document units and then scaled, so the circle grows with the
            // zoom: a centre x of 50 at zoom 150 gives 72 to 78.
            painter.Ellipse(Zoom_scaleInt(c.x - 2, zoom), Zoom_scaleInt(c.y - 2, zoom),
                            Zoom_scaleInt(c.x + 2, zoom), Zoom_scaleInt(c.y + 2, zoom));
        }
    }
    if (selected)
        DrawHandles(painter, zoom, painter.GetSystemColor(SystemColor::Highlight) ^ 0xFFFFFF);
}

void LinePrim::DrawHandles(Painter& painter, int zoom, Color color) {
    DrawEndHandles(painter, zoom, color);
}

void LinePrim::CopyFrom(const CadPrim& source, PrimNode* list) {
    if (const auto* line = dynamic_cast<const LinePrim*>(&source))
        CopyLineFields(*line, list);
}

bool LinePrim::IsEqual(const CadPrim& other) const {
    // LineFieldsEqual accepts any LineBasePrim, so the type code has to rule out other kinds of
    // line first.
    if (other.GetType() != PrimType_Line)
        return false;
    const auto* line = dynamic_cast<const LinePrim*>(&other);
    return line && LineFieldsEqual(*line);
}

std::unique_ptr<CadPrim> LinePrim::Clone(PrimNode* list) const {
    auto copy = std::make_unique<LinePrim>(GetDocument());
    copy->CopyFrom(*this, list);
    return copy;
}

// Uses the line equation a*x + b*y + c = 0 and the foot of the perpendicular. If the foot lies
// within the segment's bounds, the result is d*d/norm, otherwise the distance to the nearer end.
// For the segment (0,0)-(10,0) and the point (5,3), d is 30 and norm 100, which gives 9; the point
// (13,4) has its foot outside and gives 9 + 16 = 25.
long long LinePrim::SquaredDistance(int px, int py) const {
    auto squaredTo = [&](double ex, double ey) {
        const long long dx = Trunc(ex - px);
        const long long dy = Trunc(ey - py);
        return dx * dx + dy * dy;
    };
    const long long toEnds = std::min(squaredTo(x1, y1), squaredTo(x2, y2));
    const long long a = Trunc(y1 - y2);
    const long long b = Trunc(x2 - x1);
    // Ends less than one unit apart on both axes would make norm zero and the divisions below
    // fail.
    if (a == 0 && b == 0)
        return toEnds;
    const long long c = Trunc(-(a * x1) - b * y1);
    const long long d = a * px + b * py + c;
    const long long norm = a * a + b * b;
    const long long fx = px - d * a / norm;
    const long long fy = py - d * b / norm;
    // d is squared as a double because the square could exceed the range of long long.
    if (std::min(x1, x2) <= fx && fx <= std::max(x1, x2) && std::min(y1, y2) <= fy && fy <= std::max(y1, y2))
        return static_cast<long long>(static_cast<double>(d) * static_cast<double>(d) /
                                      static_cast<double>(norm));
    return toEnds;
}

// The ends are tried before the body, and end 1 wins where both are in reach. A body hit returns
// -1 with dx and dy as the offset from the pointer to end 1, the point that MoveHandle places for
// that code.
int LinePrim::HitTestHandle(double x, double y, int zoom, bool, int& dx, int& dy, int&, int& cursor) const {
    const int th = HandleTolerance(zoom);
    const int tb = BodyTolerance(zoom);
    dx = 0;
    dy = 0;
    int result;
    if (std::abs(Trunc(x1 - x)) <= th && std::abs(Trunc(y1 - y)) <= th) {
        cursor = RectCursor_MoveAll;
        result = 1;
    } else if (std::abs(Trunc(x2 - x)) <= th && std::abs(Trunc(y2 - y)) <= th) {
        cursor = RectCursor_MoveAll;
        result = 2;
    } else if (SquaredDistance(Trunc(x), Trunc(y)) >= static_cast<long long>(tb) * tb) {
        cursor = RectCursor_None;
        return 0;
    } else {
        dx = Trunc(x1 - x);
        dy = Trunc(y1 - y);
        cursor = RectCursor_Move;
        return -1;
    }
    // An attached end cannot be dragged by its handle.
    if ((result == 1 && target1) || (result == 2 && target2))
        return 0;
    return result;
}

void LinePrim::Move(int dx, int dy) {
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
    // A selected target is skipped, so a caller that moves every selected primitive does not shift
    // it twice.
    if (target1 && !target1->IsSelected())
        target1->Move(dx, dy);
    if (target2 && !target2->IsSelected())
        target2->Move(dx, dy);
}

void LinePrim::MoveHandle(int handle, double x, double y, bool noSnap, bool) {
    if (handle == -1) {
        // The targets pull the attached ends along as they move; the whole line then moves from where it
        // stood before.
        const double oldX1 = x1, oldY1 = y1, oldX2 = x2, oldY2 = y2;
        // Targets move by whole units, measured from end 1 before anything has moved.
        const int dx = Trunc(x - oldX1);
        const int dy = Trunc(y - oldY1);
        if (target1)
            target1->Move(dx, dy);
        if (target2)
            target2->Move(dx, dy);
        x1 = oldX1, y1 = oldY1, x2 = oldX2, y2 = oldY2;
    }
    MoveEndPoint(handle, x, y, noSnap);
}

// Each end gets a code for the sides of the rectangle it lies beyond: 8 left, 4 right, 2 above, 1
// below. The codes and the number of sides violated settle most cases; only a line that may cut a
// corner needs the crossing tests. Touching an edge counts as a hit.
bool LinePrim::HitTest(const Rect& rect) const {
    const double right = rect.x + rect.w;
    const double bottom = rect.y + rect.h;
    int conditions = 0;
    auto outCode = [&](double px, double py) {
        int code = 0;
        if (px < rect.x)
            code ^= 8, ++conditions;
        if (px > right)
            code ^= 4, ++conditions;
        if (py < rect.y)
            code ^= 2, ++conditions;
        if (py > bottom)
            code ^= 1, ++conditions;
        return code;
    };
    const int code1 = outCode(x1, y1);
    const int code2 = outCode(x2, y2);
    const int c = code1 ^ code2;
    const bool xBit = (c & 12) != 0;
    const bool yBit = (c & 3) != 0;
    // With fewer than two violations at least one end is inside.
    if (conditions < 2)
        return true;
    // Two violations miss if both ends lie beyond the same side. They hit if one end is inside or
    // the ends lie on opposite sides, such as left and right.
    if (conditions == 2) {
        if (c == 0)
            return false;
        if (code1 == 0 || code2 == 0 || !xBit || !yBit)
            return true;
    } else if (!xBit || !yBit) {
        return false;
    }
    const long long a = Trunc(y1 - y2);
    const long long b = Trunc(x2 - x1);
    const long long e = Trunc(-(a * x1) - b * y1);
    // A line shorter than one unit along an axis gives a divisor of 0: that crossing is not tested.
    if (b != 0) {
        // Solves the line equation at a vertical edge that the segment must pass. For the
        // rectangle (0,0) to (10,10) and the line (-4,8)-(6,-2), a and b are 10 and e is -40, so
        // the left edge is crossed at y = 4, a hit.
        const int crossY = Trunc((-a * ((c & 8) ? rect.x : right) - e) / static_cast<double>(b));
        if (rect.y <= crossY && crossY <= bottom)
            return true;
    }
    if (a != 0) {
        const int crossX = Trunc((-b * ((c & 2) ? rect.y : bottom) - e) / static_cast<double>(a));
        return rect.x <= crossX && crossX <= right;
    }
    return false;
}

int LinePrim::GetEdge(int which) const {
    switch (which) {
    case 0:
    case 1:
    case 2:
    case 3:
        return EndPointEdge(which);
    case 4:
        return Trunc((x1 + x2) * 0.5);
    case 5:
        return Trunc((y1 + y2) * 0.5);
    default:
        Errors_printf("Line_cpp", 707, Errors_Unofficial, "Errors_Unofficial", "error");
    }
}

// Keeps a line from being too short to see or grab: if both differences truncate to at most 2, end
// 2 is put 32 units to the right of end 1. A line (10,10)-(12,11) becomes (10,10)-(42,10).
void LinePrim::Normalize() {
    const int dx = Trunc(x1 - x2);
    const int dy = Trunc(y1 - y2);
    if (-2 <= dx && dx <= 2 && -2 <= dy && dy <= 2) {
        x2 = x1 + 32;
        y2 = y1;
    }
}
