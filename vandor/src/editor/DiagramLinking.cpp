/*
 * Rebuilds the relations between drawn objects from their id texts and positions. ParseAnalyserIds
 * splits the ids of blocks and connections into fields, and LinkBranchConnections then uses those
 * numbers to find the parent segment each branch starts on, so the ids have to be parsed first.
 * LinkLineEnds works from coordinates alone: it ties line ends to texts and afterwards settles
 * which end of a marked line has which shape. The pointers stored here refer to objects that
 * belong to the drawing.
 */
#include "editor/DiagramLinking.h"

#include "editor/BlockGroupC.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/TextPrim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace {

void parseBlockId(GroupPrim& group, std::vector<GroupPrim*>* constantBlocks) {
    const std::string& id = group.idText;
    char letter;
    int number = 0;
    if (std::sscanf(id.c_str(), "%c%d", &letter, &number) != 2)
        number = 0;
    group.number = number;
    std::string tail;
    const size_t bar1 = id.find('|');
    if (bar1 != std::string::npos) {
        const size_t bar2 = id.find('|', bar1 + 1);
        if (bar2 == std::string::npos) {
            group.sourceFile = id.substr(bar1 + 1);
            group.sourceLine = 0;
        } else {
            group.sourceFile = id.substr(bar1 + 1, bar2 - bar1 - 1);
            const size_t bar3 = id.find('|', bar2 + 1);
            // With no third bar, bar3 is npos and the length becomes huge, so substr simply takes
            // the rest of the id.
            group.sourceLine = std::atoi(id.substr(bar2 + 1, bar3 - bar2 - 1).c_str());
            if (bar3 != std::string::npos)
                tail = id.substr(bar3 + 1);
        }
    }
    auto* block = static_cast<BlockGroupPrim*>(&group);
    if (block->blockCode != BlockCode_Constant || group.children.size() < 2)
        return;
    auto* constant = static_cast<BlockGroupC*>(block);
    // The value comes from the text shown in the second child, not from the id, and atof gives 0
    // when that text is not a number. valueText points to the child itself, so it is valid only as
    // long as the child is.
    if (group.children[1]->GetType() == PrimType_Text) {
        auto* text = static_cast<TextPrim*>(group.children[1]);
        constant->value = std::atof(text->text.c_str());
        constant->valueText = text;
        constant->name = tail;
    }
    // Added even when the second child is no text, so users of the list cannot rely on valueText
    // being set by this call.
    if (constantBlocks)
        constantBlocks->push_back(&group);
}

void parseConnectionId(ConnectGroupPrim& connection) {
    char letter, fromLetter, toLetter;
    int fields[7] = {0, 0, 0, 0, 0, 0, 0};
    // An id like "C7B3a0p1B4a1p0" gives number 7, from 3, 0, 1 and to 4, 1, 0. The letters are
    // read only to get past them. Reading stops at the first mismatch and the fields not reached
    // stay 0, so "C7" sets just the number.
    std::sscanf(connection.idText.c_str(), "%c%d%c%da%dp%d%c%da%dp%d", &letter, &fields[0], &fromLetter,
                &fields[1], &fields[2], &fields[3], &toLetter, &fields[4], &fields[5], &fields[6]);
    connection.number = fields[0];
    connection.fromNumber = fields[1];
    connection.fromA = fields[2];
    connection.fromP = fields[3];
    connection.toNumber = fields[4];
    connection.toA = fields[5];
    connection.toP = fields[6];
}

// Both limits count, and they may come in either order, since a segment can be drawn in either
// direction.
bool between(int value, int a, int b) {
    return a <= b ? a <= value && value <= b : b <= value && value <= a;
}

} // namespace

void ParseAnalyserIds(const std::vector<GroupPrim*>& groups, std::vector<GroupPrim*>* constantBlocks) {
    for (GroupPrim* group : groups) {
        if (group->kind == GroupKind_Block)
            parseBlockId(*group, constantBlocks);
        else if (group->kind == GroupKind_Connection)
            parseConnectionId(*static_cast<ConnectGroupPrim*>(group));
    }
}

void LinkBranchConnections(DrawingDocument& document) {
    // The first group of each number, as a look-up by number would find it.
    std::unordered_map<int, GroupPrim*> byNumber;
    for (PrimNode* node = document.primList; node; node = node->next)
        if (node->prim->GetType() == PrimType_Group) {
            auto* group = static_cast<GroupPrim*>(node->prim);
            // emplace does not replace an entry, which is what keeps the first group. Blocks and
            // connections share this table.
            byNumber.emplace(group->number, group);
        }
    for (PrimNode* node = document.primList; node; node = node->next) {
        if (node->prim->GetType() != PrimType_Group)
            continue;
        auto* group = static_cast<GroupPrim*>(node->prim);
        if (group->kind != GroupKind_Connection || group->children.empty() ||
            group->children[0]->GetType() != PrimType_Line)
            continue;
        auto* connection = static_cast<ConnectGroupPrim*>(group);
        const auto* first = static_cast<const LinePrim*>(group->children[0]);
        const int sx = int(first->x1), sy = int(first->y1), ey = int(first->y2);
        // A first segment of no height counts as horizontal, so its parent segment must be
        // vertical, and the other way round.
        const bool horizontal = sy == ey;
        auto found = byNumber.find(connection->fromNumber);
        // These exits leave branchLine as it was, while a parent without a fitting segment sets it
        // to null below.
        if (found == byNumber.end() || found->second->kind != GroupKind_Connection)
            continue;
        LinePrim* branchLine = nullptr;
        for (CadPrim* child : found->second->children) {
            if (child->GetType() != PrimType_Line)
                continue;
            auto* m = static_cast<LinePrim*>(child);
            const int mx1 = int(m->x1), my1 = int(m->y1), mx2 = int(m->x2), my2 = int(m->y2);
            // The branch must start exactly on the parent segment, in whole units. A branch from
            // (50,20) to (90,20) fits a parent segment from (50,0) to (50,80): x is 50 on both,
            // and 20 lies between 0 and 80.
            if (horizontal ? mx1 == mx2 && sx == mx1 && between(sy, my1, my2)
                           : my1 == my2 && sy == my1 && between(sx, mx1, mx2)) {
                branchLine = m;
                break;
            }
        }
        connection->branchLine = branchLine;
    }
}

void LinkLineEnds(DrawingDocument& document) {
    // Only texts take line ends here, at their frame centre, and an end links to one text: of the texts
    // within a pixel of it, the last in the list, which is drawn on top. The link points go into a hash
    // that keeps that text for each point, so each end looks at nine points instead of the whole drawing.
    struct Candidate {
        size_t order; // place in the document list
        TextPrim* text;
    };
    std::unordered_map<uint64_t, Candidate> lastTextAt;
    // Each coordinate takes 32 bits of the key, and negative ones wrap to distinct values. The
    // 64-bit parameters let the search step one past the int range without overflow.
    auto key = [](int64_t x, int64_t y) { return uint64_t(uint32_t(x)) << 32 | uint32_t(y); };
    size_t order = 0;
    for (PrimNode* node = document.primList; node; node = node->next, ++order)
        if (node->prim->GetType() == PrimType_Text) {
            auto* text = static_cast<TextPrim*>(node->prim);
            int cx, cy;
            text->FrameCentre(cx, cy);
            lastTextAt[key(cx, cy)] = {order, text};
        }
    for (PrimNode* node = document.primList; node; node = node->next) {
        CadPrim* line = node->prim;
        const int type = line->GetType();
        if (type != PrimType_Line && type != PrimType_CorneredLine)
            continue;
        auto* base = static_cast<LineBasePrim*>(line);
        for (int end = 1; end <= 2; ++end) {
            const DevicePoint point = base->EndPoint(end);
            const Candidate* top = nullptr;
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    const auto found = lastTextAt.find(key(int64_t(point.x) + dx, int64_t(point.y) + dy));
                    // Up to nine entries can match, so their list places are compared. The map no
                    // longer changes in this loop, which keeps the pointer in top valid.
                    if (found != lastTextAt.end() && (!top || found->second.order > top->order))
                        top = &found->second;
                }
            if (top && top->text->IsAtLinkPoint(point.x, point.y) > 0)
                top->text->Link(1, line, end);
        }
    }
    // This pass comes after the linking because a cornered line's marker depends on the target at
    // its end.
    for (PrimNode* node = document.primList; node; node = node->next) {
        CadPrim* line = node->prim;
        const int type = line->GetType();
        if (type != PrimType_Line && type != PrimType_CorneredLine)
            continue;
        auto* base = static_cast<LineBasePrim*>(line);
        if (!base->readerMark)
            continue;
        DevicePoint tip;
        if (type == PrimType_Line) {
            tip = static_cast<LinePrim*>(line)->EndMarker(2);
        } else {
            auto* cornered = static_cast<CorneredLinePrim*>(line);
            DevicePoint neighbour;
            cornered->EndMarker(2, cornered->Route(), tip, neighbour);
        }
        const auto* mark = dynamic_cast<const SvgReaderMark*>(base->readerMark.get());
        // If the first tip noted by the reader lies at end 2, the shapes were assigned the wrong
        // way round and change places. A tip noted at (100,50) matches an end 2 marker at
        // (101,50).
        if (mark && std::abs(int(mark->tip1x - tip.x)) <= 1 && std::abs(int(mark->tip1y - tip.y)) <= 1)
            std::swap(base->shape1, base->shape2);
        // The mark is dropped whether or not it matched, so a second call cannot swap the shapes
        // back.
        base->readerMark.reset();
    }
}
