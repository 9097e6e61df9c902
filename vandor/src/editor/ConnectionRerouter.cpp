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
    children.erase(std::find(children.begin(), children.end(), child));
    children.insert(before ? std::find(children.begin(), children.end(), before) : children.end(), child);
}

} // namespace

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
    auto* line = new LinePrim;
    line->x1 = x1, line->y1 = y1, line->x2 = x2, line->y2 = y2;
    line->width = model.width;
    line->colour = model.colour;
    line->SetId(document.NewElementId());
    PrimNode* node =
        ListX_insertNew(&document.primList, &PrimNode::next, FindPrimNode(document.primList, place));
    node->prim = line;
    line->SetParent(&connection);
    placeChild(connection, line, childBefore);
    return line;
}

void ConnectionRerouter::FollowSegment(const std::vector<ConnectGroupPrim*>& branches,
                                       const LinePrim* segment, const SegmentCopy& before) {
    const SegmentCopy after = copyOf(*segment);
    for (ConnectGroupPrim* branch : branches)
        if (branch->branchLine == segment)
            FollowParentSegment(*branch, before, after);
}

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
                NewSegment(connection, l, x1 + dx, y1 + dy, x1 + dx, y1 + off + dy, &l, &l);
                NewSegment(connection, l, x1 + dx, y1 + off + dy, x1, y1 + off + dy, &l, &l);
                l.y1 = y1 + off + dy;
            } else {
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
            sa.x1 += dx, sa.x2 += dx, sa.y1 += dy, sa.y2 += dy;
            sb.x1 = sa.x2, sb.y1 = sa.y2;
            if (vhv) {
                sb.y2 += dy;
                sc.y1 = sb.y2;
                e = sc.y2, s = sa.y1, run = sc.y2 - sb.y2;
            } else {
                sb.x2 += dx;
                sc.x1 = sb.x2;
                e = sc.x2, s = sa.x1, run = sc.x2 - sb.x2;
            }
        } else {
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
    const bool parentVertical = before.x1 == before.x2 && after.x1 == after.x2;
    const bool parentHorizontal = before.y1 == before.y2 && after.y1 == after.y2;
    if (!parentVertical && !parentHorizontal)
        return;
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
            f.x1 = after.x1, f.y1 = after.y1;
            if (fVertical && isHorizontal(*s)) {
                f.x2 = f.x1;
            } else {
                f.x2 = s->x2;
                f.y2 = f.y1;
            }
            s->x1 = f.x2, s->y1 = f.y2;
        } else {
            const double endX = f.x2, endY = f.y2;
            f.x1 = after.x1, f.y1 = after.y1;
            if (fHorizontal && f.y1 != endY) {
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
    FollowSegment(branches, &f, beforeF);
    if (s)
        FollowSegment(branches, s, beforeS);
    --followDepth;
}
