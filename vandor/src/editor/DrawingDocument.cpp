/*
 * Owns the primitive list in drawing order and does the work that concerns the list as a whole:
 * adding, removing, exchanging, discarding and finding the primitive under a point. Figures form
 * one run at the front, which AddPrim and InsertFigure keep up together. A full discard first
 * switches liveDocument off and detaches the children of groups, and only then deletes the
 * primitives, because their destructors can still reach into the document and into each other.
 */
#include "editor/DrawingDocument.h"

#include "ListX.h"
#include "editor/CadPrim.h"
#include "editor/GroupPrim.h"
#include "editor/UndoBuffer.h"

#include <cstdlib>
#include <utility>

namespace {

// Edges are inclusive, hence the + 1: a left edge of 10 and a right edge of 19 give a width of 10.
Rect edgeRect(const CadPrim* prim) {
    Rect rect;
    const int left = prim->GetEdge(0);
    const int top = prim->GetEdge(2);
    Rect_init(&rect, left, top, prim->GetEdge(1) - left + 1, prim->GetEdge(3) - top + 1);
    return rect;
}

// Lets every group's children go before the primitives are deleted: a child deleted while it has a parent
// takes itself out of the parent's list, which costs the length of that list each time.
void releaseChildren(PrimNode* list) {
    // Has to run while every primitive in the list is still alive, because the child pointers are
    // followed here.
    for (PrimNode* node = list; node; node = node->next) {
        if (node->prim->GetType() != PrimType_Group)
            continue;
        auto* group = static_cast<GroupPrim*>(node->prim);
        for (CadPrim* child : group->children)
            if (child && child->GetParent() == group)
                child->SetParent(nullptr);
        group->children.clear();
    }
}

} // namespace

DrawingDocument::DrawingDocument() : canvas(*this), undoBuffer(std::make_unique<UndoBuffer>(*this)) {}

DrawingDocument::~DrawingDocument() {
    liveDocument = false;
    undoBuffer.reset();
    releaseChildren(primList);
    while (primList) {
        PrimNode* node = primList;
        // The list moves on and the node is freed before the primitive dies, so a destructor that
        // walks the list does not meet the one being destroyed.
        primList = node->next;
        CadPrim* prim = node->prim;
        StdPlus_free(node);
        delete prim;
    }
}

void DrawingDocument::ClearDocument() {
    liveDocument = false;
    // Deleting in list order lets each destructor cut its links to primitives that are still alive.
    releaseChildren(primList);
    for (PrimNode* node = primList; node; node = node->next) {
        delete node->prim;
        node->prim = nullptr;
    }
    ListX_freeAll(&primList, &PrimNode::next);
    canvas.width = 500;
    canvas.height = 300;
    // The buffer is null once DestroyDocument has run; clearing again after that is allowed.
    if (undoBuffer)
        undoBuffer->Clear();
    liveDocument = true;
}

void DrawingDocument::DestroyDocument() {
    ClearDocument();
    undoBuffer.reset();
}

void DrawingDocument::SwapDrawing(DrawingDocument& other) {
    std::swap(primList, other.primList);
    std::swap(canvas.width, other.canvas.width);
    std::swap(canvas.height, other.canvas.height);
    // The undo buffers and id counters stay where they are, but the back pointers must follow the
    // lists, or a primitive would go on working in the document it came from.
    for (PrimNode* node = primList; node; node = node->next)
        node->prim->document = this;
    for (PrimNode* node = other.primList; node; node = node->next)
        node->prim->document = &other;
}

int DrawingDocument::NewElementId() {
    return nextElementId++;
}

PrimNode* DrawingDocument::AddPrim(CadPrim* prim) {
    if (prim->GetType() == PrimType_Figure)
        return InsertFigure(prim);
    PrimNode* node = ListX_insertNew(&primList, &PrimNode::next, nullptr);
    node->prim = prim;
    return node;
}

PrimNode* DrawingDocument::InsertFigure(CadPrim* prim) {
    // When the list holds nothing but figures the search gives null, the same position AddPrim
    // uses to append, so figures keep their order of adding.
    PrimNode* node = ListX_insertNew(&primList, &PrimNode::next, FindFirstNonFigure());
    node->prim = prim;
    return node;
}

PrimNode* DrawingDocument::FindFirstNonFigure() const {
    for (PrimNode* node = primList; node; node = node->next)
        if (node->prim->GetType() != PrimType_Figure)
            return node;
    return nullptr;
}

void DrawingDocument::DeletePrim(CadPrim* prim) {
    // The node leaves the list first, so that the destructor's walk over the document never meets the
    // primitive being destroyed.
    if (PrimNode* node = FindPrimNode(primList, prim)) {
        ListX_remove(&primList, &PrimNode::next, node);
        StdPlus_free(node);
    }
    delete prim;
}

std::unique_ptr<CadPrim> DrawingDocument::CloneNextOutside(CadPrim* prim, PrimNode* list) const {
    // A primitive that is not in the list has no successor here, so the result is null for it too.
    PrimNode* node = FindPrimNode(primList, prim);
    for (node = node ? node->next : nullptr; node; node = node->next)
        if (!PrimList_contains(list, node->prim))
            return node->prim->Clone(primList);
    return nullptr;
}

CadPrim* DrawingDocument::HitTestDocument(double x, double y, int zoom, bool flag, int& handle, int& dx,
                                          int& dy, int& cursor, CadPrim* focus, bool skipFocus) const {
    CadPrim* result = nullptr;
    dx = dy = 9999;
    cursor = 0;
    for (PrimNode* node = primList; node; node = node->next) {
        CadPrim* prim = node->prim;
        if (skipFocus && prim == focus)
            continue;
        int ox = 0, oy = 0, extra = 0, kind = 0;
        const int hit = prim->HitTestHandle(x, y, zoom, flag, ox, oy, extra, kind);
        if (hit == 0)
            continue;
        // Only a strictly greater distance is rejected, so on a tie the later primitive wins,
        // which is the one drawn on top. A negative hit replaces the earlier result whatever its
        // distance.
        if (hit > 0 && std::abs(ox) + std::abs(oy) > std::abs(dx) + std::abs(dy))
            continue;
        handle = hit;
        dx = ox;
        dy = oy;
        cursor = kind;
        result = prim;
    }
    if (skipFocus || !focus)
        return result;

    int ox = 0, oy = 0, extra = 0, kind = 0;
    const int hit = focus->HitTestHandle(x, y, zoom, flag, ox, oy, extra, kind);
    if (hit == 0 || (hit > 0 && std::abs(ox) + std::abs(oy) > std::abs(dx) + std::abs(dy)))
        return result;
    // The focus gives way only when the edge rectangle of the other primitive lies wholly inside
    // its own: with the focus at 10..50 both ways, one at 20..30 wins and one at 20..60 does not.
    // If the loop had already chosen the focus, the rectangles are equal and it is returned here.
    if (result) {
        const Rect inner = edgeRect(result);
        const Rect outer = edgeRect(focus);
        Rect overlap;
        Rect_intersect(&overlap, &inner, &outer);
        if (Rect_isEqual(&overlap, &inner))
            return result;
    }
    handle = hit;
    dx = ox;
    dy = oy;
    cursor = kind;
    return focus;
}

GroupPrim* DrawingDocument::FindGroupByNumber(int n) const {
    for (PrimNode* node = primList; node; node = node->next)
        if (node->prim->GetType() == PrimType_Group) {
            auto* group = static_cast<GroupPrim*>(node->prim);
            // Groups start with number 0, so a search for 0 finds the first group still holding
            // that value.
            if (group->number == n)
                return group;
        }
    return nullptr;
}
