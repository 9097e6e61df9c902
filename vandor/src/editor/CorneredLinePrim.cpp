/*
 * Draws, hit-tests and edits a connector whose corners are not stored but worked out from its two
 * end points, the through point (tx, ty) and the corner direction. Route turns these into corner
 * points ordered from left to right, and painting, SVG output and hit testing start from that
 * list. EndMarker walks it from one end to place an arrow tip or circle, at the border of the
 * attached object if there is one. Mark wires also hold pointers they do not own: the Follow
 * methods re-attach their ends, and the destructor or ReleaseMarkOf gives up the variable's role.
 */
#include "editor/CorneredLinePrim.h"

#include "Errors.h"
#include "StdPlus.h"
#include "editor/BlockGroupPrim.h"
#include "editor/BorderPoint.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/MarkVariables.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"

#include <algorithm>

CorneredLinePrim::CorneredLinePrim(DrawingDocument& document) : LineBasePrim(document) {
    StdPlus_chkMalloc(this, "Line_cpp", 1169);
}

namespace {

void removeRole(DrawingDocument& document, const std::string& name, bool monitor) {
    // An empty name stands for "no mark found" in ReleaseMarkOf, so callers can pass their result
    // on unchecked.
    if (name.empty() || !document.markVariables)
        return;
    if (monitor)
        document.markVariables->RemoveMonitorRole(name);
    else
        document.markVariables->RemoveInputRole(name);
}

} // namespace

// The block is asked for its name here, so it must still exist when its wire is destroyed, unless
// markBlock was cleared first. ReleaseMarkOf clears it, which keeps the role from being taken away
// twice.
CorneredLinePrim::~CorneredLinePrim() {
    // Only a wire of the document's list carries a mark; a copy, which may outlive the document, never does.
    if (markBlock && GetDocument().liveDocument)
        removeRole(GetDocument(), markBlock->VariableName(), markRole);
    markFigure = nullptr;
    markDataText = nullptr;
    markBlock = nullptr;
    StdPlus_chkFree(this, "Line_cpp", 1224);
}

void CorneredLinePrim::ReleaseMarkOf(DrawingDocument& document, const CadPrim* end, bool monitor) {
    if (!document.liveDocument)
        return;
    std::string name;
    // The search ends at the first non-empty name. A matching wire whose block has no name is
    // detached as well, but the loop then goes on to the next wire.
    for (PrimNode* node = document.primList; node && name.empty(); node = node->next) {
        if (node->prim->GetType() != PrimType_CorneredLine)
            continue;
        auto* wire = static_cast<CorneredLinePrim*>(node->prim);
        const CadPrim* marked = monitor ? static_cast<const CadPrim*>(wire->markFigure) : wire->markDataText;
        if (marked != end || !wire->markBlock)
            continue;
        // The name is copied before markBlock is cleared, because the role is removed only after
        // the loop.
        name = wire->markBlock->VariableName();
        if (monitor)
            wire->markFigure = nullptr;
        else
            wire->markDataText = nullptr;
        wire->markBlock = nullptr;
    }
    removeRole(document, name, monitor);
}

// With equal x, end 2 counts as the left one. Route makes the same choice, and the two must agree
// or EndMarker would walk the corner list from the wrong end.
bool CorneredLinePrim::IsEndLeft(int end) const {
    return (end == 1) == (x1 < x2);
}

// The shape depends on where the through point lies in x: between the ends, at or beyond the right
// end, or at or beyond the left end. Being within 8 units of an end's x counts as being at that
// end. For ends (0,0) and (100,50) with the through point (50,25), direction N gives (0,0),
// (0,25), (100,25), (100,50), and Z gives (0,0), (50,0), (50,50), (100,50).
std::vector<DevicePoint> CorneredLinePrim::Route() const {
    const DevicePoint p1{Trunc(x1), Trunc(y1)};
    const DevicePoint p2{Trunc(x2), Trunc(y2)};
    const DevicePoint left = x1 < x2 ? p1 : p2;
    const DevicePoint right = x1 < x2 ? p2 : p1;
    const int dl = tx - left.x;
    const int dr = tx - right.x;
    // With equal x the deltas are taken from end 1, although the route starts at end 2.
    const bool fromEnd1 = x1 <= x2;
    const int el = ty - (fromEnd1 ? p1.y : p2.y);
    const int er = ty - (fromEnd1 ? p2.y : p1.y);
    // Far means more than 8 units above both ends or below both. The route then makes a detour
    // through ty whatever the direction is.
    const bool farAbove = el < -8 && er < -8;
    const bool farBelow = el > 8 && er > 8;
    auto near = [](int v) { return -7 <= v && v <= 7; };

    std::vector<DevicePoint> route{left};
    auto add = [&](int x, int y) { route.push_back({x, y}); };
    if (dl >= 9 && dr < -8) {
        if (farAbove || farBelow) {
            add(left.x, ty), add(right.x, ty), add(right.x, right.y);
        } else if (direction == CornerDirection_N) {
            // A middle segment within 7 units of an end's height snaps to that height, which saves
            // a corner. With ends (0,0) and (100,50) and ty 47, er is -3 and the route is (0,0),
            // (0,50), (100,50).
            if (near(er))
                add(left.x, right.y), add(right.x, right.y);
            else if (near(el))
                add(right.x, left.y), add(right.x, right.y);
            else
                add(left.x, ty), add(right.x, ty), add(right.x, right.y);
        } else {
            add(tx, left.y), add(tx, right.y), add(right.x, right.y);
        }
    } else if (dl >= 9) {
        if (farAbove || farBelow)
            add(left.x, ty);
        // Less than 8 units past the right end, the vertical part runs at the end's own x. Further
        // out the route passes the end and comes back: with ends (0,0) and (100,50) and the
        // through point (120,25) it is (0,0), (120,0), (120,50), (100,50).
        const int x = dr < 8 ? right.x : tx;
        add(x, route.back().y);
        add(x, right.y);
        if (x == tx)
            add(right.x, right.y);
    } else {
        // More than 8 units left of the left end, the route first goes out to tx. The later
        // corners use route.back().x, so they start from tx or from the left end, whichever was
        // reached.
        if (dl < -8)
            add(tx, left.y);
        if (farAbove || farBelow || (dl > -9 && -10 < dr && dr < 9))
            add(route.back().x, ty), add(right.x, ty), add(right.x, right.y);
        else
            add(route.back().x, right.y), add(right.x, right.y);
    }
    // Every zero-length segment goes, also where three equal points follow each other.
    route.erase(std::unique(route.begin(), route.end()), route.end());
    // Ends that coincide can leave a single point, so users of the route must not count on having
    // a segment.
    return route;
}

// Steps are counted from the asked end, whichever side it is on. Without a target the marker is
// the end point itself, and the next corner gives the direction.
void CorneredLinePrim::EndMarker(int end, const std::vector<DevicePoint>& route, DevicePoint& marker,
                                 DevicePoint& neighbour) const {
    const int count = static_cast<int>(route.size());
    const bool fromStart = IsEndLeft(end);
    auto at = [&](int step) { return route[fromStart ? step : count - 1 - step]; };
    marker = at(0);
    neighbour = count > 1 ? at(1) : at(0);
    const CadPrim* target = end == 1 ? target1 : target2;
    if (!target)
        return;
    const int left = target->GetEdge(0);
    const int right = target->GetEdge(1);
    const int top = target->GetEdge(2);
    const int bottom = target->GetEdge(3);
    Rect box;
    // The edges are taken as belonging to the box, so its size is one more than their difference.
    Rect_init(&box, left, top, right - left + 1, bottom - top + 1);
    for (int step = 0; step + 1 < count; ++step) {
        const DevicePoint p = at(step);
        const DevicePoint q = at(step + 1);
        // The border is crossed where one point of a segment is inside the box and the other
        // outside; segments wholly on one side are passed over. The first crossing found wins, and
        // its outer corner becomes the neighbour, so the arrow lies along the segment that leaves
        // the box.
        if (Rect_isPointIn(&box, p.x, p.y) == Rect_isPointIn(&box, q.x, q.y))
            continue;
        if (BorderPoint_find(left, top, right, bottom, p.x, p.y, q.x, q.y, &marker.x, &marker.y)) {
            neighbour = q;
            return;
        }
    }
    // No crossing was found, for instance because the whole route lies inside the box. The marker
    // goes to the box centre, and the neighbour stays the second route point.
    marker = {(left + right) / 2, (top + bottom) / 2};
}

void CorneredLinePrim::WriteSvg(std::string& out, const std::string&, bool) const {
    const std::vector<DevicePoint> route = Route();
    // A route of one point gives -1, so neither segments nor markers are written.
    const int last = static_cast<int>(route.size()) - 2;
    out += "\t<g>\n";
    for (int k = 0; k <= last; ++k) {
        // k decides only where in the output a marker is written, not its position. Markers of end
        // 1 go with the first segment even when end 1 is the right one, as EndMarker finds the
        // place by end number.
        const bool inner =
            (shape1 != LineShape_Normal && k == 0) || (shape2 != LineShape_Normal && k == last);
        if (inner)
            out += "\t<g>\n";
        WriteSegment(out, route[k], route[k + 1], true);
        DevicePoint marker, neighbour;
        if (shape1 == LineShape_Arrow && k == 0) {
            EndMarker(1, route, marker, neighbour);
            WriteArrow(out, marker, neighbour);
        }
        if (shape2 == LineShape_Arrow && k == last) {
            EndMarker(2, route, marker, neighbour);
            WriteArrow(out, marker, neighbour);
        }
        if (shape1 == LineShape_Circle && k == 0) {
            EndMarker(1, route, marker, neighbour);
            WriteCircle(out, marker, 4);
        }
        if (shape2 == LineShape_Circle && k == last) {
            EndMarker(2, route, marker, neighbour);
            WriteCircle(out, marker, 4);
        }
        if (inner)
            out += "\t</g>\n";
    }
    out += "\t</g>\n";
}

void CorneredLinePrim::Draw(Painter& painter, int zoom, bool useSystemColours) {
    const std::vector<DevicePoint> route = Route();
    std::vector<DevicePoint> scaled;
    // Only the copy is scaled. EndMarker compares the route with the target's edges, so it needs
    // the unscaled points.
    for (const DevicePoint& p : route)
        scaled.push_back({Zoom_scaleInt(p.x, zoom), Zoom_scaleInt(p.y, zoom)});
    const Color penColor = PenColor(painter, useSystemColours);
    if (dashed) {
        painter.SetPen(PenStyle::Dot, 1, penColor);
        for (size_t k = 0; k + 1 < scaled.size(); ++k)
            DrawDashBundle(painter, zoom, scaled[k], scaled[k + 1], false, penColor);
    } else {
        painter.SetPen(PenStyle::Solid, Zoom_scaleInt(width, zoom), penColor);
        painter.Polyline(scaled);
    }
    // The dashed branch leaves a dotted pen behind, so the solid one is set again for the arrows
    // and circles.
    painter.SetPen(PenStyle::Solid, Zoom_scaleInt(width, zoom), penColor);
    for (int end = 1; end <= 2; ++end) {
        if ((end == 1 ? shape1 : shape2) != LineShape_Arrow)
            continue;
        DevicePoint marker, neighbour;
        EndMarker(end, route, marker, neighbour);
        DrawArrow(painter, zoom, marker, neighbour);
    }
    if (shape1 == LineShape_Circle || shape2 == LineShape_Circle) {
        painter.SetBrush(BrushStyle::Solid, colour);
        for (int end = 1; end <= 2; ++end) {
            if ((end == 1 ? shape1 : shape2) != LineShape_Circle)
                continue;
            DevicePoint c, neighbour;
            EndMarker(end, route, c, neighbour);
            painter.Ellipse(Zoom_scaleInt(c.x - 4, zoom), Zoom_scaleInt(c.y - 4, zoom),
                            Zoom_scaleInt(c.x + 4, zoom), Zoom_scaleInt(c.y + 4, zoom));
        }
    }
    if (selected)
        DrawHandles(painter, zoom, painter.GetSystemColor(SystemColor::Highlight) ^ 0xFFFFFF);
}

void CorneredLinePrim::DrawHandles(Painter& painter, int zoom, Color color) {
    DrawEndHandles(painter, zoom, color);
    const int hx = Zoom_scaleInt(tx, zoom);
    const int hy = Zoom_scaleInt(ty, zoom);
    painter.Rectangle(hx - 3, hy - 3, hx + 3, hy + 3);
}

// A source of another type changes nothing. As markBlock stays null in a fresh clone, destroying
// the clone touches no role.
void CorneredLinePrim::CopyFrom(const CadPrim& source, PrimNode* list) {
    const auto* line = dynamic_cast<const CorneredLinePrim*>(&source);
    if (!line)
        return;
    CopyLineFields(*line, list);
    tx = line->tx;
    ty = line->ty;
    direction = line->direction;
    autoCentre = line->autoCentre;
}

bool CorneredLinePrim::IsEqual(const CadPrim& other) const {
    if (other.GetType() != PrimType_CorneredLine)
        return false;
    const auto* line = dynamic_cast<const CorneredLinePrim*>(&other);
    return line && LineFieldsEqual(*line) && tx == line->tx && ty == line->ty &&
           direction == line->direction && autoCentre == line->autoCentre;
}

std::unique_ptr<CadPrim> CorneredLinePrim::Clone(PrimNode* list) const {
    auto copy = std::make_unique<CorneredLinePrim>(GetDocument());
    copy->CopyFrom(*this, list);
    return copy;
}

// Returns 1 or 2 for an end, 3 for the through point, -1 for the route itself and 0 for nothing.
// An end attached to a target also gives 0, so it cannot be dragged away from there.
int CorneredLinePrim::HitTestHandle(double x, double y, int zoom, bool, int& dx, int& dy, int&,
                                    int& cursor) const {
    const int t = zoom < 400 ? 7 : 1;
    dx = 0;
    dy = 0;
    if (std::abs(Trunc(x1 - x)) <= t && std::abs(Trunc(y1 - y)) <= t) {
        cursor = target1 ? RectCursor_None : RectCursor_MoveAll;
        return target1 ? 0 : 1;
    }
    if (std::abs(Trunc(x2 - x)) <= t && std::abs(Trunc(y2 - y)) <= t) {
        cursor = target2 ? RectCursor_None : RectCursor_MoveAll;
        return target2 ? 0 : 2;
    }
    if (-4 <= x - tx && x - tx <= 4 && -4 <= y - ty && y - ty <= 4) {
        cursor = RectCursor_MoveAll;
        return 3;
    }
    const std::vector<DevicePoint> route = Route();
    for (size_t k = 0; k + 1 < route.size(); ++k) {
        double u0 = x - route[k].x, u1 = x - route[k + 1].x;
        double w0 = y - route[k].y, w1 = y - route[k + 1].y;
        if (u0 < u1)
            std::swap(u0, u1);
        if (w0 < w1)
            std::swap(w0, w1);
        // After the swaps u0 and w0 are measured from the smaller coordinate, u1 and w1 from the
        // larger. A negative product means the point is within the segment's span widened by t.
        // For (0,0) to (100,0), t 7 and the point (105,3), (5 - 7) * (105 + 7) is negative and w0
        // is 3, which is a hit.
        if (((u1 - t) * (u0 + t) < 0 && -t < w0 && w0 < t) ||
            ((w1 - t) * (w0 + t) < 0 && -t < u0 && u0 < t)) {
            dx = Trunc(x1 - x);
            dy = Trunc(y1 - y);
            cursor = RectCursor_Move;
            return -1;
        }
    }
    cursor = RectCursor_None;
    return 0;
}

void CorneredLinePrim::MoveHandle(int handle, double x, double y, bool noSnap, bool) {
    // The through point comes before the other checks, so it can be moved on mark wires and
    // attached lines too. With autoCentre set, the next end move centres it again.
    if (handle == 3) {
        tx = Trunc(x);
        ty = Trunc(y);
        return;
    }
    if (markLine && !TextPrim::IsMovingAttachedLines())
        return;
    if (handle == -1 && (target1 || target2))
        return;
    if (autoCentre) {
        MoveEndPoint(handle, x, y, noSnap);
        tx = Trunc((x1 + x2) * 0.5);
        ty = Trunc((y1 + y2) * 0.5);
        return;
    }
    if (handle != 1 && handle != 2)
        return;
    // The through point keeps its place relative to the route.
    if (tx < x1 && tx < x2) {
        // The reference end is chosen before the move and kept afterwards, even if the ends change
        // sides. With x1 100, x2 200 and tx 80, d is 20; moving end 1 to 150 puts tx at 130.
        const int smallEnd = x1 <= x2 ? 1 : 2;
        const double d = std::min(x1, x2) - tx;
        MoveEndPoint(handle, x, y, noSnap);
        tx = Trunc(Trunc(smallEnd == 1 ? x1 : x2) - d);
    } else if (tx > x1 && tx > x2) {
        const int largeEnd = x1 >= x2 ? 1 : 2;
        const double d = std::max(x1, x2) - tx;
        MoveEndPoint(handle, x, y, noSnap);
        tx = Trunc(Trunc(largeEnd == 1 ? x1 : x2) - d);
    } else if (ty < y1 && ty < y2) {
        const int smallEnd = y1 <= y2 ? 1 : 2;
        const double d = std::min(y1, y2) - ty;
        MoveEndPoint(handle, x, y, noSnap);
        ty = Trunc(Trunc(smallEnd == 1 ? y1 : y2) - d);
    } else if (ty > y1 && ty > y2) {
        const int largeEnd = y1 >= y2 ? 1 : 2;
        const double d = std::max(y1, y2) - ty;
        MoveEndPoint(handle, x, y, noSnap);
        ty = Trunc(Trunc(largeEnd == 1 ? y1 : y2) - d);
    } else {
        MoveEndPoint(handle, x, y, noSnap);
        // The coordinate that places the middle segment is kept, ty for N and tx for Z; only the
        // other one is centred.
        if (direction == CornerDirection_N)
            tx = Trunc((x1 + x2) * 0.5);
        else
            ty = Trunc((y1 + y2) * 0.5);
    }
}

bool CorneredLinePrim::HitTest(const Rect& rect) const {
    const double right = rect.x + rect.w;
    const double bottom = rect.y + rect.h;
    const std::vector<DevicePoint> route = Route();
    for (size_t k = 0; k + 1 < route.size(); ++k) {
        const DevicePoint p = route[k];
        const DevicePoint q = route[k + 1];
        if (p.x != q.x) {
            // Touching the rectangle's border counts across the segment but not along it: a
            // segment that ends exactly on the border is not hit.
            if (rect.y <= p.y && p.y <= bottom && right > std::min(p.x, q.x) && std::max(p.x, q.x) > rect.x)
                return true;
        } else if (rect.x <= p.x && p.x <= right && bottom > std::min(p.y, q.y) &&
                   std::max(p.y, q.y) > rect.y) {
            return true;
        }
    }
    return false;
}

int CorneredLinePrim::GetEdge(int which) const {
    switch (which) {
    case 0:
    case 1:
    case 2:
    case 3:
        return EndPointEdge(which);
    case 4:
        return tx;
    case 5:
        return ty;
    default:
        Errors_printf("Line_cpp", 2071, Errors_Unofficial, "Errors_Unofficial", "error");
    }
}

// Ends within 2 units of each other in both directions are spread to 32 by 20, with the through
// point in the middle. Ends (10,10) and (11,12) become (10,10) and (42,30), through (26,20).
void CorneredLinePrim::Normalize() {
    const int dx = Trunc(x1 - x2);
    const int dy = Trunc(y1 - y2);
    if (-2 <= dx && dx <= 2 && -2 <= dy && dy <= 2) {
        x2 = x1 + 32;
        y2 = y1 + 20;
        tx = Trunc(x1 + 16);
        ty = Trunc(y1 + 10);
    }
}

void CorneredLinePrim::FollowMarkLine() {
    if (!markLine)
        return;
    y1 = markLine->y1;
    const double low = std::min(markLine->x1, markLine->x2);
    const double high = std::max(markLine->x1, markLine->x2);
    // End 1 keeps its x while the line still covers it and otherwise stops at the nearer end: on a
    // line from 0 to 100, 130 becomes 100.
    x1 = std::clamp(x1, low, high);
    ty = Trunc((markLine->y1 + markLine->y2) * 0.5);
    tx = Trunc((x2 + x1) * 0.5);
}

// The arguments are not used. The figure's current geometry decides, so it has to be moved before
// this call.
void CorneredLinePrim::FollowMarkFigure(int, int) {
    if (!markFigure)
        return;
    const Rect& box = markFigure->geometry;
    const double top = box.y;
    const double bottom = box.y + box.h;
    // A figure wholly above end 1 is met at its bottom, any other at its top. With y1 100, a box
    // from 40 to 70 gives y2 70.
    y2 = bottom >= y1 ? top : bottom;
    x2 = box.x + box.w * 0.5;
    ty = Trunc((y2 + y1) * 0.5);
    tx = Trunc((x2 + x1) * 0.5);
}
