/*
 * Keeps the links between lines and other primitives consistent from both sides, and moves,
 * measures, writes and paints what line classes have in common. A line's own ends may sit on
 * targets (target1, target2), while other lines may be attached to its two end points (attached1,
 * attached2). Link and SetLinkBack set the two sides of a link, Unlink and ClearLinkBack take them
 * away. Each link is held as an id and a pointer: copying carries the ids over and looks the
 * pointers up again in the list given. Painting and SVG output share ArrowStrokes, so arrow heads
 * have one shape in both.
 */
#include "editor/LineBasePrim.h"

#include "editor/BorderPoint.h"
#include "editor/SvgOut.h"

#include <algorithm>
#include <cmath>

LineBasePrim::~LineBasePrim() {
    // The qualified call fixes this class's version, since the derived part is already destroyed
    // at this point. A detached line leaves its partners untouched.
    if (!detached)
        LineBasePrim::UnlinkAll();
}

void LineBasePrim::RenumberLinkId(int oldId, int newId) {
    for (int* stored : {&target1Id, &target2Id, &attached1.lineId, &attached2.lineId})
        if (*stored == oldId)
            *stored = newId;
}

bool LineBasePrim::CanBeMultiSelected() const {
    // Refused only when both ends are linked and at least one of the two targets is selected; a
    // line with a free end passes.
    return !(target1 && target2 && (target1->IsSelected() || target2->IsSelected()));
}

CadPrim* LineBasePrim::GetLinkedPrim(int end) const {
    return end == 1 ? target1 : end == 2 ? target2 : nullptr;
}

int LineBasePrim::GetLinkedPrimId(int end) const {
    return end == 1 ? target1Id : end == 2 ? target2Id : 0;
}

LinkRecord* LineBasePrim::AttachedRecord(int point) {
    return point == 1 ? &attached1 : point == 2 ? &attached2 : nullptr;
}

// Both the line and its end must match, because one line may be attached here with each of its
// ends.
int LineBasePrim::AttachedPointOf(const CadPrim* line, int lineEnd) const {
    if (attached1.line == line && attached1.lineEnd == lineEnd)
        return 1;
    if (attached2.line == line && attached2.lineEnd == lineEnd)
        return 2;
    return 0;
}

// An existing attachment is preferred. Failing that, the first free end point with the same
// whole-number position as the given end of the other line is taken; 0 means there is none.
int LineBasePrim::PointForRelink(const CadPrim* line, int lineEnd) const {
    if (const int point = AttachedPointOf(line, lineEnd))
        return point;
    const auto* other = dynamic_cast<const LineBasePrim*>(line);
    if (!other)
        return 0;
    const DevicePoint end = other->EndPoint(lineEnd);
    for (int point = 1; point <= 2; ++point)
        if (!(point == 1 ? attached1 : attached2).line && EndPoint(point) == end)
            return point;
    return 0;
}

DevicePoint LineBasePrim::EndPoint(int end) const {
    return end == 1 ? DevicePoint{Trunc(x1), Trunc(y1)} : DevicePoint{Trunc(x2), Trunc(y2)};
}

// Does nothing for a null line or a point other than 1 and 2. The line attached before is told to
// let go only if its end still names this primitive, as otherwise a newer link of that end would
// be cut.
void LineBasePrim::Link(int point, CadPrim* line, int lineEnd) {
    LinkRecord* record = AttachedRecord(point);
    if (!record || !line)
        return;
    // One line per end point: a line attached here before lets go, or its back link would outlive this.
    if (record->line && (record->line != line || record->lineEnd != lineEnd) &&
        record->line->GetLinkedPrim(record->lineEnd) == this)
        record->line->ClearLinkBack(record->lineEnd, this);
    record->line = line;
    record->lineId = line->GetId();
    record->lineEnd = lineEnd;
    record->x = Trunc(point == 1 ? x1 : x2);
    record->y = Trunc(point == 1 ? y1 : y2);
    // Comes last, when the record is complete: a line of this class now leaves the primitive its
    // end was linked to before, unless that is this one.
    line->SetLinkBack(lineEnd, this);
}

// Pass notify as false when the line itself is changing its end, as SetLinkBack does; the line
// then gets no call back. The record keeps its end and position, and the null pointer alone marks
// the point as free.
void LineBasePrim::Unlink(CadPrim* line, int lineEnd, bool notify) {
    LinkRecord* record = AttachedRecord(AttachedPointOf(line, lineEnd));
    if (!record)
        return;
    if (notify)
        line->ClearLinkBack(lineEnd, this);
    record->line = nullptr;
    record->lineId = 0;
}

// With notify set, the target calls ClearLinkBack on this line, and that is what empties target1
// and target2. Lines attached to this one are released through its own Unlink.
void LineBasePrim::UnlinkAll() {
    if (target1)
        target1->Unlink(this, 1, true);
    if (target2)
        target2->Unlink(this, 2, true);
    if (attached1.line)
        Unlink(attached1.line, attached1.lineEnd, true);
    if (attached2.line)
        Unlink(attached2.line, attached2.lineEnd, true);
}

void LineBasePrim::SetLinkBack(int end, CadPrim* target) {
    // An end links to one primitive: the one it linked to before forgets it, or that one would keep a
    // record of this line after it is gone.
    CadPrim* earlier = GetLinkedPrim(end);
    // The false keeps the earlier target from calling ClearLinkBack on an end that is being set
    // right here.
    if (earlier && earlier != target)
        earlier->Unlink(this, end, false);
    if (end == 1) {
        target1 = target;
        target1Id = target ? target->GetId() : 0;
    } else if (end == 2) {
        target2 = target;
        target2Id = target ? target->GetId() : 0;
    }
}

// The second argument is not looked at: the end is cleared whichever primitive asks, so a caller
// has to make sure first that the end still belongs to it, as Link does.
void LineBasePrim::ClearLinkBack(int end, CadPrim*) {
    if (end == 1) {
        target1 = nullptr;
        target1Id = 0;
    } else if (end == 2) {
        target2 = nullptr;
        target2Id = 0;
    }
}

namespace {

// Id 0 names nothing: a primitive that has not been given an id yet must not be found through it.
CadPrim* lookUp(PrimNode* list, int id) {
    return id ? FindPrimById(list, id) : nullptr;
}

} // namespace

// The ids decide: the pointers are overwritten from them, and the ids themselves stay as they are.
void LineBasePrim::ResolveOwnLinks(PrimNode* list) {
    target1 = lookUp(list, target1Id);
    target2 = lookUp(list, target2Id);
    attached1.line = lookUp(list, attached1.lineId);
    attached2.line = lookUp(list, attached2.lineId);
}

void LineBasePrim::ResolveLinks(PrimNode* list) {
    ResolveOwnLinks(list);
    // One level only: two lines attached to each other must not resolve each other without end.
    for (CadPrim* line : {attached1.line, attached2.line})
        if (auto* attachedLine = dynamic_cast<LineBasePrim*>(line))
            attachedLine->ResolveOwnLinks(list);
}

// Copies ids but no pointers, so that the copy refers to the primitives of the given list and not
// to those of the source's list. The linked primitives are not told about the copy, and its
// detached flag is left alone.
void LineBasePrim::CopyLineFields(const LineBasePrim& source, PrimNode* list) {
    id = source.id;
    x1 = source.x1;
    y1 = source.y1;
    x2 = source.x2;
    y2 = source.y2;
    width = source.width;
    colour = source.colour;
    dashed = source.dashed;
    shape1 = source.shape1;
    shape2 = source.shape2;
    target1Id = source.target1Id;
    target2Id = source.target2Id;
    attached1.lineId = source.attached1.lineId;
    attached1.lineEnd = source.attached1.lineEnd;
    attached1.x = source.attached1.x;
    attached1.y = source.attached1.y;
    attached2.lineId = source.attached2.lineId;
    attached2.lineEnd = source.attached2.lineEnd;
    attached2.x = source.attached2.x;
    attached2.y = source.attached2.y;
    ResolveOwnLinks(list);
}

// Links are compared by id, so two copies resolved in different lists can still be equal.
bool LineBasePrim::LineFieldsEqual(const LineBasePrim& other) const {
    return id == other.id && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2 &&
           width == other.width && colour == other.colour && dashed == other.dashed &&
           shape1 == other.shape1 && shape2 == other.shape2 && target1Id == other.target1Id &&
           target2Id == other.target2Id && attached1.lineId == other.attached1.lineId &&
           attached2.lineId == other.attached2.lineId;
}

void LineBasePrim::MoveEndPoint(int handle, double x, double y, bool noSnap) {
    auto isClose = [](int e) { return -6 <= e && e <= 6; };
    // Moves one end, snapping it onto the axis of the other end when it comes close to it.
    auto moveEnd = [&](double& ex, double& ey, double otherX, double otherY) {
        if (noSnap) {
            ex = x;
            ey = y;
            return;
        }
        // Exactly one close axis snaps. With the other end at (100, 100), a move to (104, 180)
        // gives dx 4 and dy 80, so the end lands on (100, 180) and the line is vertical. At (103,
        // 104) both are close and nothing snaps, which leaves very short lines free to take any
        // direction.
        const int dx = Trunc(x - otherX);
        const int dy = Trunc(y - otherY);
        if (isClose(dx) && !isClose(dy)) {
            ex = otherX;
            ey = y;
        } else if (isClose(dy) && !isClose(dx)) {
            ex = x;
            ey = otherY;
        } else {
            ex = x;
            ey = y;
        }
    };
    switch (handle) {
    // Handle -1 moves the whole line. The old position of end 1 must be saved before it is
    // overwritten, because end 2 follows by the difference, cut to whole units.
    case -1: {
        const double oldX1 = x1;
        const double oldY1 = y1;
        x1 = x;
        y1 = y;
        x2 += Trunc(x - oldX1);
        y2 += Trunc(y - oldY1);
        break;
    }
    case 1:
        moveEnd(x1, y1, x2, y2);
        break;
    case 2:
        moveEnd(x2, y2, x1, y1);
        break;
    default:
        break;
    }
}

DevicePoint LineBasePrim::BorderMarker(const CadPrim* target, DevicePoint inside, DevicePoint towards) {
    const int left = target->GetEdge(0);
    const int right = target->GetEdge(1);
    const int top = target->GetEdge(2);
    const int bottom = target->GetEdge(3);
    DevicePoint marker;
    if (BorderPoint_find(left, top, right, bottom, inside.x, inside.y, towards.x, towards.y, &marker.x,
                         &marker.y))
        return marker;
    // Without a border point the marker falls back to the centre in whole numbers: edges 10 and 31
    // give 20.
    return {(left + right) / 2, (top + bottom) / 2};
}

void LineBasePrim::ArrowStrokes(DevicePoint tip, DevicePoint other, DevicePoint& endA, DevicePoint& endB) {
    // The squares and the products with 12 are formed in long long, as they can exceed int for
    // distant points.
    const long long ox = other.x - tip.x;
    const long long oy = other.y - tip.y;
    const int len = static_cast<int>(std::sqrt(static_cast<double>(ox * ox + oy * oy)));
    // Used when both points coincide: the head then gets a fixed direction and the division by len
    // is skipped.
    int ux = 1;
    int uy = 0;
    if (len != 0) {
        ux = static_cast<int>(ox * 12 / len);
        uy = static_cast<int>(oy * 12 / len);
    }
    // The angle is in radians, about 20 degrees. The 12-unit direction vector is turned by it to
    // either side: with the tip at (0, 0) and the other point at (30, 40), len is 50, the vector
    // is (7, 9), and the strokes end at (3, 10) and (9, 6).
    const double a = 0.3488888888888889;
    const double c = std::cos(a);
    const double s = std::sin(a);
    endA = {tip.x + Trunc(c * ux - s * uy), tip.y + Trunc(s * ux + c * uy)};
    endB = {tip.x + Trunc(s * uy + c * ux), tip.y + Trunc(c * uy - s * ux)};
}

void LineBasePrim::WriteSegment(std::string& out, DevicePoint from, DevicePoint to, bool withDash) const {
    // The added half puts coordinates on pixel centres, where a line of odd width is drawn
    // sharply.
    SvgOut_printf(out, "\t<line x1=\"%d.5\" y1=\"%d.5\" x2=\"%d.5\" y2=\"%d.5\"\n", from.x, from.y, to.x,
                  to.y);
    SvgOut_printf(out, "\t\tstyle=\"fill:none;stroke:rgb(%d,%d,%d);stroke-width:%d%s\"/>\n",
                  Color_red(colour), Color_green(colour), Color_blue(colour), width,
                  withDash && dashed ? ";stroke-dasharray:4,4" : "");
}

void LineBasePrim::WriteArrow(std::string& out, DevicePoint tip, DevicePoint other) const {
    DevicePoint endA, endB;
    ArrowStrokes(tip, other, endA, endB);
    // The strokes of the head stay solid even when the line is dashed.
    WriteSegment(out, tip, endA, false);
    WriteSegment(out, tip, endB, false);
}

void LineBasePrim::WriteCircle(std::string& out, DevicePoint centre, int radius) const {
    SvgOut_printf(out, "\t<circle cx=\"%d.5\" cy=\"%d.5\" r=\"%d\"\n", centre.x, centre.y, radius);
    SvgOut_printf(out, "\t\tstyle=\"fill:rgb(%d,%d,%d);stroke:rgb(%d,%d,%d);stroke-width:%d\"/>\n",
                  Color_red(colour), Color_green(colour), Color_blue(colour), Color_red(colour),
                  Color_green(colour), Color_blue(colour), 1);
}

Color LineBasePrim::PenColor(Painter& painter, bool useSystemColours) const {
    // Only colour 0, black, follows the system's text colour; a colour chosen otherwise is kept.
    return colour == 0 && useSystemColours ? painter.GetSystemColor(SystemColor::WindowText) : colour;
}

void LineBasePrim::DrawDashBundle(Painter& painter, int zoom, DevicePoint from, DevicePoint to, bool endPixel,
                                  Color pixelColor) const {
    const bool steep = std::abs(to.x - from.x) <= std::abs(to.y - from.y);
    // Builds the line's width from parallel strokes, shifted sideways for steep lines and up or
    // down for flat ones. At zoom 100, width 3 runs k from -1 to 1 and width 2 from 0 to 1, so the
    // number of strokes equals the width; at zoom 200, width 3 gives six.
    for (int k = -((width - 1) * zoom / 200); k <= width * zoom / 200; ++k) {
        const int sx = steep ? k : 0;
        const int sy = steep ? 0 : k;
        painter.Line(from.x + sx, from.y + sy, to.x + sx, to.y + sy);
        if (endPixel)
            painter.SetPixel(to.x + sx, to.y + sy, pixelColor);
    }
}

void LineBasePrim::DrawArrow(Painter& painter, int zoom, DevicePoint tip, DevicePoint other) const {
    DevicePoint endA, endB;
    // The head is computed in document units and scaled afterwards, so it grows with the zoom.
    ArrowStrokes(tip, other, endA, endB);
    const int tx = Zoom_scale(tip.x, zoom);
    const int ty = Zoom_scale(tip.y, zoom);
    painter.Line(tx, ty, Zoom_scale(endA.x, zoom), Zoom_scale(endA.y, zoom));
    painter.Line(tx, ty, Zoom_scale(endB.x, zoom), Zoom_scale(endB.y, zoom));
}

void LineBasePrim::DrawEndHandles(Painter& painter, int zoom, Color color) const {
    // The exclusive or flips all 24 colour bits, giving the outline a colour different from the
    // fill.
    painter.SetPen(PenStyle::Solid, 1, color ^ 0xFFFFFF);
    painter.SetBrush(BrushStyle::Solid, color);
    for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
        const int hx = Zoom_scaleInt(Trunc(x), zoom);
        const int hy = Zoom_scaleInt(Trunc(y), zoom);
        // The position is zoomed but the 3-pixel reach is not, so handles keep their size on
        // screen.
        painter.Rectangle(hx - 3, hy - 3, hx + 3, hy + 3);
    }
}

int LineBasePrim::HandleTolerance(int zoom) {
    // Stays near seven screen pixels when turned into document units: 14 at zoom 50, 7 at 100, 3
    // at 200. The inner max prevents a division by zero, the outer one keeps the tolerance at 1 or
    // more for large zooms.
    return std::max(1, 700 / std::max(1, zoom));
}
int LineBasePrim::BodyTolerance(int zoom) {
    // Slightly tighter than the handle tolerance at ordinary zooms, 6 against 7 at zoom 100.
    return std::max(1, 600 / std::max(1, zoom));
}

// Sorts the coordinates, so the edges come out right whichever way the line runs: 0 left, 1 right,
// 2 top, and bottom for any other value.
int LineBasePrim::EndPointEdge(int which) const {
    switch (which) {
    case 0:
        return Trunc(std::min(x1, x2));
    case 1:
        return Trunc(std::max(x1, x2));
    case 2:
        return Trunc(std::min(y1, y2));
    default:
        return Trunc(std::max(y1, y2));
    }
}
