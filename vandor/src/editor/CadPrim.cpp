/*
 * Gives drawing primitives their shared behaviour: alignment by edge, membership in a group and
 * rotation. SetParent and the destructor keep a group's child vector in step with its members,
 * while SetEdge and GetSize work through the derived class's GetEdge and Move.
 */
#include "editor/CadPrim.h"

#include "Errors.h"
#include "editor/GroupPrim.h"

#include <algorithm>
#include <cmath>

CadPrim::~CadPrim() {
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void CadPrim::RenumberLinkId(int, int) {}

void CadPrim::SetEdge(int which, int value) {
    // With the left edge at 10 and a value of 25, delta is 15 and the primitive moves right by 15.
    const int delta = value - GetEdge(which);
    if (which == 0 || which == 1 || which == 4)
        Move(delta, 0);
    else
        Move(0, delta);
}

int CadPrim::GetSize(int axis) const {
    return axis == 0 ? GetEdge(1) - GetEdge(0) : GetEdge(3) - GetEdge(2);
}

void CadPrim::Link(int, CadPrim*, int) {
    Errors_printf("CadPrim", 60, Errors_Unofficial, "Errors_Unofficial", "error");
}

void CadPrim::Unlink(CadPrim*, int, bool) {
    Errors_printf("CadPrim", 65, Errors_Unofficial, "Errors_Unofficial", "error");
}

void CadPrim::SetLinkBack(int, CadPrim*) {
    Errors_printf("CadPrim", 74, Errors_Unofficial, "Errors_Unofficial", "error");
}

void CadPrim::ClearLinkBack(int, CadPrim*) {
    Errors_printf("CadPrim", 79, Errors_Unofficial, "Errors_Unofficial", "error");
}

void CadPrim::SetParent(GroupPrim* group) {
    parent = group;
    // The former group's vector is not touched, so a child changing groups must be taken out of it
    // separately.
    if (group)
        group->children.push_back(this);
}

CadPrim* CadPrim::GetTopParent() {
    CadPrim* top = this;
    while (top->GetParent())
        top = top->GetParent();
    return top;
}

void CadPrim::CopyLinkRecord(LinkRecord* destination, const LinkRecord* source) {
    // next is not copied, so the destination keeps its place in its own chain.
    destination->line = source->line;
    destination->lineId = source->lineId;
    destination->lineEnd = source->lineEnd;
    destination->x = source->x;
    destination->y = source->y;
}

void CadPrim::RotatePoint(double& px, double& py, double cx, double cy, double angle) {
    // Both offsets are taken first because px is overwritten before py is computed.
    const double dx = px - cx;
    const double dy = py - cy;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    px = cx + (dx * c - dy * s);
    py = cy + (dx * s + dy * c);
}
