/*
 * Keeps the right-angled segments of a connection joined when one of its ends moves or a segment
 * is dragged. Reroute and DragSegment have segmentsOf check the children, copy the old
 * coordinates, change the segments and add pieces through NewSegment. FollowSegment then passes
 * old and new coordinates to FollowParentSegment for the branches starting on a changed segment,
 * which adapts them and goes on to their own branches. These steps share the document's primitive
 * list, the branchLine pointers and followDepth, which bounds the recursion.
 */
#include "editor/ConnectionRerouter.h"

#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "foundation/ListX.h"

#include <algorithm>

namespace {

int trunc(double v) {
    return static_cast<int>(v);
}

bool isVertical(const LinePrim& line) {
    return trunc(line.x1) == trunc(line.x2);
}

bool isHorizontal(const LinePrim& line) {
    return trunc(line.y1) == trunc(line.y2);
}

// The comparison is exact, so a corner should be copied from one segment to the next, not computed
// twice.
bool connected(const LinePrim& a, const LinePrim& b) {
    return a.x2 == b.x1 && a.y2 == b.y1;
}

SegmentCopy copyOf(const LinePrim& line) {
    return {line.x1, line.y1, line.x2, line.y2};
}

// The segments of a connection: every child but the last is a line, the last is the arrow-head figure.
bool segmentsOf(const ConnectGroupPrim& connection, std::vector<LinePrim*>& segments, RectPrim*& arrow) {
    segments.clear();
    const auto& children = connection.children;
    if (children.size() < 2 || children.back()->GetType() != PrimType_Figure ||
        static_cast<RectPrim*>(children.back())->shape != FigureShape_Polygon)
        return false;
    // On a false return segments may hold some of the lines, and arrow is not set.
    for (size_t i = 0; i + 1 < children.size(); ++i) {
        if (children[i]->GetType() != PrimType_Line)
            return false;
        segments.push_back(static_cast<LinePrim*>(children[i]));
    }
    arrow = static_cast<RectPrim*>(children.back());
    return true;
}

double clampTo(double value, double a, double b) {
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// Moves a child to stand before another child (at the end when null).
void placeChild(ConnectGroupPrim& connection, CadPrim* child, const CadPrim* before) {
    auto& children = connection.children;
    // The child must already be in the vector. It is erased before the insertion point is looked
    // up, because erasing invalidates iterators.
    children.erase(std::find(children.begin(), children.end(), child));
    children.insert(before ? std::find(children.begin(), children.end(), before) : children.end(), child);
}

} // namespace

// The result is a separate vector, so segments inserted into the document list later do not
// disturb a loop over the branches.
std::vector<ConnectGroupPrim*> ConnectionRerouter::BranchesOf(const ConnectGroupPrim& connection) const {
    std::vector<ConnectGroupPrim*> branches;
    if (connection.number == 0)
        return branches; // unnumbered groups are nobody's parent
    for (PrimNode* node = document.primList; node; node = node->next) {
        if (node->prim == &connection || node->prim->GetType() != PrimType_Group)
            continue;
        auto* group = static_cast<GroupPrim*>(node->prim);
        if (group->kind == GroupKind_Connection &&
            static_cast<ConnectGroupPrim*>(group)->fromNumber == connection.number)
            branches.push_back(static_cast<ConnectGroupPrim*>(group));
    }
    return branches;
}

LinePrim* ConnectionRerouter::NewSegment(ConnectGroupPrim& connection, const LinePrim& model, double x1,
                                         double y1, double x2, double y2, const CadPrim* place,
                                         const CadPrim* childBefore) {
    auto* line = new LinePrim(document);
    line->x1 = x1, line->y1 = y1, line->x2 = x2, line->y2 = y2;
    line->width = model.width;
    line->colour = model.colour;
    line->SetId(document.NewElementId());
    PrimNode* node =
        ListX_insertNew(&document.primList, &PrimNode::next, FindPrimNode(document.primList, place));
    node->prim = line;
    // SetParent appends the line behind the arrow head; placeChild then moves it forward, so the
    // arrow head stays last as segmentsOf demands.
    line->SetParent(&connection);
    placeChild(connection, line, childBefore);
    return line;
}

void ConnectionRerouter::FollowSegment(const std::vector<ConnectGroupPrim*>& branches,
                                       const LinePrim* segment, const SegmentCopy& before) {
    // The segment must have its final coordinates by now, and before must have been copied ahead
    // of the change.
    const SegmentCopy after = copyOf(*segment);
    for (ConnectGroupPrim* branch : branches)
        if (branch->branchLine == segment)
            FollowParentSegment(*branch, before, after);
}

// The shape checks that return false stand ahead of the first write, so a refused connection stays
// unchanged. A single segment is stretched or split into three, two segments let their common
// corner slide, and from three on only the three next to the moved end change.
bool ConnectionRerouter::Reroute(ConnectGroupPrim& connection, int dx, int dy, bool movedIsStart) {
    const std::vector<ConnectGroupPrim*> branches = BranchesOf(connection);
    std::vector<LinePrim*> segments;
    RectPrim* arrow = nullptr;
    if (!segmentsOf(connection, segments, arrow))
        return false;
    const size_t count = segments.size();
    if (count == 1) {
        LinePrim& l = *segments[0];
        const SegmentCopy before = copyOf(l);
        // The bend lies 10 units after a moved start or 20 before a moved end, so a line running
        // up or left needs negative offsets.
        const bool backwards = trunc(l.x2 - l.x1) < 0 || trunc(l.y2 - l.y1) < 0;
        const int off = backwards ? -10 : 10;
        const int off2 = backwards ? -20 : 20;
        const int x1 = trunc(l.x1), y1 = trunc(l.y1), x2 = trunc(l.x2), y2 = trunc(l.y2);
        const bool vertical = isVertical(l), horizontal = isHorizontal(l);
        if (!vertical && !horizontal)
            return false;
        if (vertical && dx == 0) {
            if (movedIsStart)
                l.y1 = y1 + dy;
            else
                l.y2 = y2 + dy;
        } else if (horizontal && dy == 0) {
            if (movedIsStart)
                l.x1 = x1 + dx;
            else
                l.x2 = x2 + dx;
        } else if (vertical) {
            if (movedIsStart) {
                // (100,50)-(100,150) with dx 20 and dy 0 becomes (120,50)-(120,60),
                // (120,60)-(100,60) and the old segment from (100,60) on. Both pieces are placed
                // before l, so the chain follows the order of the calls.
                NewSegment(connection, l, x1 + dx, y1 + dy, x1 + dx, y1 + off + dy, &l, &l);
                NewSegment(connection, l, x1 + dx, y1 + off + dy, x1, y1 + off + dy, &l, &l);
                l.y1 = y1 + off + dy;
            } else {
                // With the end of that line moved by 20 instead, l stops at y 130, a jog leads to
                // x 120 and the last piece reaches (120,150).
                l.y2 = y2 - off2 + dy;
                NewSegment(connection, l, x2, y2 - off2 + dy, x2 + dx, y2 - off2 + dy, arrow, arrow);
                NewSegment(connection, l, x2 + dx, y2 - off2 + dy, x2 + dx, y2 + dy, arrow, arrow);
            }
        } else {
            if (movedIsStart) {
                NewSegment(connection, l, x1 + dx, y1 + dy, x1 + off + dx, y1 + dy, &l, &l);
                NewSegment(connection, l, x1 + off + dx, y1 + dy, x1 + off + dx, y1, &l, &l);
                l.x1 = x1 + off + dx;
            } else {
                l.x2 = x2 + dx - off2;
                NewSegment(connection, l, x2 + dx - off2, y1, x2 + dx - off2, y2 + dy, arrow, arrow);
                NewSegment(connection, l, x2 + dx - off2, y2 + dy, x2 + dx, y2 + dy, arrow, arrow);
            }
        }
        FollowSegment(branches, &l, before);
    } else if (count == 2) {
        LinePrim& l1 = *segments[0];
        LinePrim& l2 = *segments[1];
        if (!connected(l1, l2))
            return false;
        const SegmentCopy before1 = copyOf(l1), before2 = copyOf(l2);
        const bool vh = isVertical(l1) && isHorizontal(l2);
        const bool hv = !vh && isHorizontal(l1) && isVertical(l2);
        if (!vh && !hv)
            return false;
        if (movedIsStart && vh) {
            // (10,10)-(10,50)-(80,50) with its start moved by (5,3) becomes
            // (15,13)-(15,50)-(80,50): the corner slides along l2 and the far end stays.
            l1.x1 += dx, l1.x2 += dx, l1.y1 += dy;
            l2.x1 = l1.x2;
        } else if (movedIsStart) {
            l1.x1 += dx, l1.y1 += dy, l1.y2 += dy;
            l2.y1 = l1.y2;
        } else if (vh) {
            l1.y2 += dy;
            l2.y1 = l1.y2;
            l2.x2 += dx, l2.y2 += dy;
        } else {
            l1.x2 += dx;
            l2.x1 = l1.x2;
            l2.x2 += dx, l2.y2 += dy;
        }
        FollowSegment(branches, &l1, before1);
        FollowSegment(branches, &l2, before2);
    } else {
        // There are at least three segments here, so count - 3 stays in range.
        LinePrim& sa = movedIsStart ? *segments[0] : *segments[count - 3];
        LinePrim& sb = movedIsStart ? *segments[1] : *segments[count - 2];
        LinePrim& sc = movedIsStart ? *segments[2] : *segments[count - 1];
        if (!connected(sa, sb) || !connected(sb, sc))
            return false;
        const bool vhv = isVertical(sa) && isHorizontal(sb) && isVertical(sc);
        const bool hvh = !vhv && isHorizontal(sa) && isVertical(sb) && isHorizontal(sc);
        if (!vhv && !hvh)
            return false;
        const SegmentCopy beforeA = copyOf(sa), beforeB = copyOf(sb), beforeC = copyOf(sc);
        double e, s, run;
        if (movedIsStart) {
            // sa moves as a whole and sb absorbs the sideways change, so the far end of sc keeps
            // its place.
            sa.x1 += dx, sa.x2 += dx, sa.y1 += dy, sa.y2 += dy;
            sb.x1 = sa.x2, sb.y1 = sa.y2;
            if (vhv) {
                sb.y2 += dy;
                sc.y1 = sb.y2;
                // s and e are the outer ends measured along sa and sc; run is the signed length
                // left to the outer segment on the fixed side, here sc.
                e = sc.y2, s = sa.y1, run = sc.y2 - sb.y2;
            } else {
                sb.x2 += dx;
                sc.x1 = sb.x2;
                e = sc.x2, s = sa.x1, run = sc.x2 - sb.x2;
            }
        } else {
            // Mirrored for a moved end: sa stretches from its fixed start and sc moves as a whole,
            // so run measures sa.
            if (vhv) {
                sa.y2 += dy;
                sb.y1 = sa.y2;
            } else {
                sa.x2 += dx;
                sb.x1 = sa.x2;
            }
            sb.x2 += dx, sb.y2 += dy;
            sc.x1 = sb.x2, sc.y1 = sb.y2;
            sc.x2 += dx, sc.y2 += dy;
            if (vhv)
                e = sc.y2, s = sa.y1, run = sa.y2 - sa.y1;
            else
                e = sc.x2, s = sa.x1, run = sa.x2 - sa.x1;
        }
        // A middle run that came within 5 units of the fixed end is centred between the two ends.
        if ((e < s && run > -5) || (e > s && run < 5)) {
            // Start 0, bend 40 and end 60 with the start moved by 18 give s = 18, a bend at 58 and
            // run = 2, so the bend goes to (60 + 18) / 2 = 39.
            const double m = (e + s) * 0.5;
            if (vhv)
                sa.y2 = sb.y1 = sb.y2 = sc.y1 = m;
            else
                sa.x2 = sb.x1 = sb.x2 = sc.x1 = m;
        }
        FollowSegment(branches, &sa, beforeA);
        FollowSegment(branches, &sb, beforeB);
        FollowSegment(branches, &sc, beforeC);
    }
    for (PrimNode* node = document.primList; node; node = node->next)
        if (node->prim->GetType() == PrimType_CorneredLine)
            static_cast<CorneredLinePrim*>(node->prim)->FollowMarkLine();
    // The arrow head belongs to the end, so a moved start leaves it in place.
    if (!movedIsStart)
        arrow->Move(dx, dy);
    return true;
}

void ConnectionRerouter::FollowParentSegment(ConnectGroupPrim& branch, const SegmentCopy& before,
                                             const SegmentCopy& after) {
    // Branch numbers come from the file and may name each other in a circle.
    if (followDepth > 64)
        return;
    std::vector<LinePrim*> segments;
    RectPrim* arrow = nullptr;
    if (!segmentsOf(branch, segments, arrow))
        return;
    // The parent must lie along the same axis before and after, compared exactly; a branch of a
    // parent that turned is left as it is.
    const bool parentVertical = before.x1 == before.x2 && after.x1 == after.x2;
    const bool parentHorizontal = before.y1 == before.y2 && after.y1 == after.y2;
    if (!parentVertical && !parentHorizontal)
        return;
    // Raised after the last early return and lowered at the end; a return added in between would
    // leave the depth too high for later calls.
    ++followDepth;
    const std::vector<ConnectGroupPrim*> branches = BranchesOf(branch);
    LinePrim& f = *segments[0];
    LinePrim* s = segments.size() > 1 ? segments[1] : nullptr;
    const SegmentCopy beforeF = copyOf(f);
    const SegmentCopy beforeS = s ? copyOf(*s) : SegmentCopy{};
    const bool fVertical = isVertical(f), fHorizontal = isHorizontal(f);
    if (trunc(f.x1) == trunc(before.x1) && trunc(f.y1) == trunc(before.y1)) {
        // The branch starts where its parent starts.
        if (s) {
            // With f (10,20)-(50,20) and s (50,20)-(50,80), a start moved to (10,30) gives
            // (10,30)-(50,30) and (50,30)-(50,80): the second segment takes up the shift.
            f.x1 = after.x1, f.y1 = after.y1;
            if (fVertical && isHorizontal(*s)) {
                f.x2 = f.x1;
            } else {
                f.x2 = s->x2;
                f.y2 = f.y1;
            }
            s->x1 = f.x2, s->y1 = f.y2;
        } else {
            // The old end is saved because f.x2 and f.y2 become the first bend, while the last
            // piece must still reach the arrow head.
            const double endX = f.x2, endY = f.y2;
            f.x1 = after.x1, f.y1 = after.y1;
            if (fHorizontal && f.y1 != endY) {
                // (0,10)-(100,10) with its start moved to (0,30) becomes (0,30)-(50,30),
                // (50,30)-(50,10) and (50,10)-(100,10).
                const double m = (endX + f.x1) * 0.5;
                f.x2 = m, f.y2 = f.y1;
                NewSegment(branch, f, m, f.y1, m, endY, arrow, arrow);
                NewSegment(branch, f, m, endY, endX, endY, arrow, arrow);
            } else if (!fHorizontal && fVertical && f.x1 != endX) {
                const double m = (f.y1 + endY) * 0.5;
                f.x2 = f.x1, f.y2 = m;
                NewSegment(branch, f, f.x1, m, endX, m, arrow, arrow);
                NewSegment(branch, f, endX, m, endX, endY, arrow, arrow);
            }
        }
    } else if (s) {
        if (fVertical && isHorizontal(*s)) {
            f.y1 = after.y1;
            // A start at x 70 on a parent that now spans 10 to 50 is pulled back to 50, and s is
            // then joined to it there.
            f.x1 = clampTo(f.x1, after.x1, after.x2);
            f.x2 = f.x1;
        } else {
            f.x1 = after.x1;
            f.y1 = clampTo(f.y1, after.y1, after.y2);
            f.y2 = f.y1;
        }
        s->x1 = f.x2, s->y1 = f.y2;
    } else if (fHorizontal) {
        // On a vertical parent: a start beyond the parent's ends is joined to the nearer end.
        f.x1 = after.x1;
        // f keeps its y because its far end is at the arrow head. With the parent spanning y 10 to
        // 50 and f at 60, a piece from 50 to 60 is put before f.
        if (f.y1 < std::min(after.y1, after.y2) || f.y1 > std::max(after.y1, after.y2)) {
            const bool nearFirst = std::abs(f.y1 - after.y1) <= std::abs(f.y1 - after.y2);
            const double px = nearFirst ? after.x1 : after.x2, py = nearFirst ? after.y1 : after.y2;
            NewSegment(branch, f, px, py, px, f.y1, &f, &f);
            f.x1 = px;
        }
    } else {
        f.y1 = after.y1;
        if (f.x1 < std::min(after.x1, after.x2) || f.x1 > std::max(after.x1, after.x2)) {
            const bool nearFirst = std::abs(f.x1 - after.x1) <= std::abs(f.x1 - after.x2);
            const double px = nearFirst ? after.x1 : after.x2, py = nearFirst ? after.y1 : after.y2;
            NewSegment(branch, f, px, py, f.x1, py, &f, &f);
            f.y1 = py;
        }
    }
    // The branch's own branches come last, as they need its final coordinates next to the copies
    // taken above.
    FollowSegment(branches, &f, beforeF);
    if (s)
        FollowSegment(branches, s, beforeS);
    --followDepth;
}

// Moves a segment across its own direction and ignores the part of the drag along it. A
// neighbouring segment is stretched to follow; where there is none, extra pieces keep the
// connection attached, so the arrow head is not moved.
void ConnectionRerouter::DragSegment(ConnectGroupPrim& connection, LinePrim& segment, int dx, int dy) {
    std::vector<LinePrim*> segments;
    RectPrim* arrow = nullptr;
    if (!segmentsOf(connection, segments, arrow))
        return;
    const auto at = std::find(segments.begin(), segments.end(), &segment);
    if (at == segments.end())
        return;
    const size_t i = size_t(at - segments.begin());
    LinePrim& l = segment;
    const bool vertical = isVertical(l) && !isHorizontal(l);
    const bool horizontal = isHorizontal(l) && !isVertical(l);
    if (!vertical && !horizontal)
        return;
    // A stub may take 5 units from both ends: a length of 11 leaves 1, while 10 would leave
    // nothing of the segment.
    const int length = vertical ? trunc(l.y2 - l.y1) : trunc(l.x2 - l.x1);
    if (length >= -10 && length <= 10)
        return;
    const int d = vertical ? dx : dy;
    if (d == 0)
        return;
    const int sgn = length > 0 ? 1 : -1;
    // Moves a point across the segment, or along it.
    auto across = [&](double& x, double& y, double by) { (vertical ? x : y) += by; };
    auto along = [&](double& x, double& y, double by) { (vertical ? y : x) += by; };

    LinePrim* p = i > 0 ? segments[i - 1] : nullptr;
    LinePrim* n = i + 1 < segments.size() ? segments[i + 1] : nullptr;
    const std::vector<ConnectGroupPrim*> branches = BranchesOf(connection);
    const SegmentCopy beforeL = copyOf(l);
    const SegmentCopy beforeP = p ? copyOf(*p) : SegmentCopy{};
    const SegmentCopy beforeN = n ? copyOf(*n) : SegmentCopy{};

    if (p) {
        across(p->x2, p->y2, d);
    } else if (l.shape1 == LineShape_Circle) {
        // A branch's start slides along its parent segment; past the parent's end a piece on the parent's
        // line joins that end to the new start.
        const LinePrim* parent = connection.branchLine;
        if (parent) {
            const double start = vertical ? l.x1 : l.y1;
            const double moved = start + d;
            const double low = vertical ? std::min(parent->x1, parent->x2) : std::min(parent->y1, parent->y2);
            const double high =
                vertical ? std::max(parent->x1, parent->x2) : std::max(parent->y1, parent->y2);
            const bool within = start >= low && start <= high;
            // With the parent spanning 0 to 100, a start at 90 dragged by 30 gets a piece from 100
            // to 120 ahead of l.
            if (within && ((d > 0 && moved >= high) || (d < 0 && moved <= low))) {
                const double endAt = d > 0 ? high : low;
                if (vertical)
                    NewSegment(connection, l, endAt, l.y1, moved, l.y1, &l, &l);
                else
                    NewSegment(connection, l, l.x1, endAt, l.x1, moved, &l, &l);
            }
        }
    } else {
        // The start stays at its block: a 5-unit stub along the segment, then a jog across.
        double sx = l.x1, sy = l.y1;
        along(sx, sy, 5 * sgn);
        double jx = sx, jy = sy;
        across(jx, jy, d);
        // (100,50)-(100,150) dragged right by 20 gets the stub (100,50)-(100,55) and the jog
        // (100,55)-(120,55). Both are made before l.x1 and l.y1 change, since the stub begins at
        // the old start.
        NewSegment(connection, l, l.x1, l.y1, sx, sy, &l, &l);
        NewSegment(connection, l, sx, sy, jx, jy, &l, &l);
        along(l.x1, l.y1, 5 * sgn);
    }
    // Saved before the shift because the closing stub must still reach the old end.
    const double oldEndX = l.x2, oldEndY = l.y2;
    across(l.x1, l.y1, d);
    across(l.x2, l.y2, d);
    if (n) {
        across(n->x1, n->y1, d);
    } else {
        // The end stays at its block: the segment is pulled back, a jog across and a 5-unit stub follow.
        along(l.x2, l.y2, -5 * sgn);
        double bx = oldEndX, by = oldEndY;
        along(bx, by, -5 * sgn);
        // The neighbour is looked up before either insertion, so both pieces are given the same
        // place in the document list. Among the children they go before the arrow head.
        PrimNode* node = FindPrimNode(document.primList, &l);
        const CadPrim* after = node && node->next ? node->next->prim : nullptr;
        // In the example above l now ends at (120,145); the jog leads back to (100,145) and the
        // stub on to (100,150).
        NewSegment(connection, l, l.x2, l.y2, bx, by, after, arrow);
        NewSegment(connection, l, bx, by, oldEndX, oldEndY, after, arrow);
    }
    // Branches are adapted after the whole chain is in place, each against the copy of the segment
    // it starts on.
    FollowSegment(branches, &l, beforeL);
    if (p)
        FollowSegment(branches, p, beforeP);
    if (n)
        FollowSegment(branches, n, beforeN);
    for (PrimNode* node = document.primList; node; node = node->next)
        if (node->prim->GetType() == PrimType_CorneredLine)
            static_cast<CorneredLinePrim*>(node->prim)->FollowMarkLine();
}
