/*
 * Adds the recorded marks to a loaded drawing in two passes. The first makes the wires, texts and
 * figures, appending each to the document's primitive list and to a vector that keeps the record's
 * order. The second turns each wire's mark indexes into pointers through those vectors, so every
 * mark has to exist before it starts. It then hit-tests the wire's ends against the connection
 * groups and stores the line, block and role it finds.
 */
#include "editor/SimulationMarks.h"

#include "editor/BlockGroupPrim.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "foundation/ListX.h"
#include "editor/FuncData.h"
#include "editor/FuncDataList.h"

#include <vector>

namespace {

// tail must be the last node, or null for an empty list, where the insertion goes through primList
// itself. It moves on to the new node, so a run of appends never walks the list again.
void appendAtEnd(DrawingDocument& document, PrimNode*& tail, CadPrim* prim) {
    PrimNode** head = tail ? &tail->next : &document.primList;
    tail = ListX_insertNew(head, &PrimNode::next, nullptr);
    tail->prim = prim;
    prim->SetId(document.NewElementId());
}

// The line of a connection group under (x, y), the wire itself skipped; null when there is none.
LinePrim* connectionLineAt(DrawingDocument& document, CorneredLinePrim* wire, int x, int y, int zoom,
                           bool rotateMode) {
    // The handle, offsets and cursor are outputs the hit test insists on; only the primitive it
    // returns matters here.
    int handle, dx, dy, cursor;
    CadPrim* hit = document.HitTestDocument(x, y, zoom, rotateMode, handle, dx, dy, cursor, wire, true);
    if (!hit || hit->GetType() != PrimType_Line)
        return nullptr;
    CadPrim* top = hit->GetTopParent();
    // RestoreFuncMarks casts the top parent to ConnectGroupPrim, so a line in any other kind of
    // group must not get through.
    if (top->GetType() != PrimType_Group || static_cast<GroupPrim*>(top)->kind != GroupKind_Connection)
        return nullptr;
    return static_cast<LinePrim*>(hit);
}

} // namespace

void RestoreFuncMarks(DrawingDocument& document, const std::string& path, const FuncDataList* marks, int zoom,
                      bool rotateMode, bool japanese) {
    if (!marks)
        return;
    const FuncData* record = marks->FindByName(path);
    if (!record)
        return;
    PrimNode* tail = ListX_getLast(&document.primList, &PrimNode::next);
    std::vector<CorneredLinePrim*> wires;
    for (const FuncData::Wire& w : record->wires) {
        auto* wire = new CorneredLinePrim(document);
        wire->x1 = w.x1, wire->y1 = w.y1, wire->x2 = w.x2, wire->y2 = w.y2;
        // The corner starts at the midpoint: a wire from (10, 20) to (50, 80) gets tx 30 and ty
        // 50.
        wire->tx = (w.x1 + w.x2) / 2;
        wire->ty = (w.y1 + w.y2) / 2;
        wire->direction = CornerDirection_N;
        wire->autoCentre = true;
        wire->width = 1;
        wire->colour = 0;
        appendAtEnd(document, tail, wire);
        wires.push_back(wire);
    }
    // Filled in record order with nothing skipped, because a wire's dataMark is an index into it;
    // monitors works the same way for monitorMark.
    std::vector<TextPrim*> dataTexts;
    for (const FuncData::Mark& m : record->dataMarks) {
        auto* text = new TextPrim(document);
        text->text = "Data";
        text->x = m.x, text->y = m.y;
        text->textWidth = 100, text->textHeight = 32;
        text->textColor = 0;
        text->fontName = japanese ? "ＭＳ Ｐゴシック" : "Arial";
        text->fontSize = 10;
        text->bold = false, text->italic = false;
        text->anchor = TextAnchor_Middle;
        text->frameShape = TextFrame_Rectangle;
        text->marginH = 8, text->marginV = 6;
        text->frameWidth = 1;
        text->frameColor = 0;
        text->fillColor = 0xFFFFFF;
        appendAtEnd(document, tail, text);
        dataTexts.push_back(text);
    }
    std::vector<RectPrim*> monitors;
    for (const FuncData::Mark& m : record->monitorMarks) {
        auto* figure = new RectPrim(document);
        Rect_init(&figure->geometry, m.x, m.y, 32, 20);
        figure->strokeWidth = 1;
        figure->strokeColor = 0;
        figure->fillColor = 0xFF8080;
        figure->shape = FigureShape_Monitor;
        appendAtEnd(document, tail, figure);
        monitors.push_back(figure);
    }
    for (size_t i = 0; i < wires.size(); ++i) {
        CorneredLinePrim* wire = wires[i];
        const FuncData::Wire& w = record->wires[i];
        // The record comes from outside the drawing: an index that names no mark counts as none.
        const bool hasData = w.dataMark >= 0 && size_t(w.dataMark) < dataTexts.size();
        // With three monitors, an index of -1 or 3 leaves markFigure null, while 0 to 2 name a
        // figure.
        const bool hasMonitor = w.monitorMark >= 0 && size_t(w.monitorMark) < monitors.size();
        wire->markDataText = hasData ? dataTexts[size_t(w.dataMark)] : nullptr;
        wire->markFigure = hasMonitor ? monitors[size_t(w.monitorMark)] : nullptr;
        // The wire's first end normally lies on the connection; a wire drawn from its mark's text towards
        // the connection has its second end there. Either links it: the user's marks are not lost.
        LinePrim* line = connectionLineAt(document, wire, int(wire->x1), int(wire->y1), zoom, rotateMode);
        if (!line)
            line = connectionLineAt(document, wire, int(wire->x2), int(wire->y2), zoom, rotateMode);
        // The wire stays in the drawing with its mark pointers set, but without a line or block.
        if (!line)
            continue;
        auto* connection = static_cast<ConnectGroupPrim*>(line->GetTopParent());
        LinePrim* hit = line;
        BlockGroupPrim* from = connection->GetFromBlock();
        BlockGroupPrim* to = connection->GetToBlock();
        // A data text belongs to the block the connection comes from, a monitor to the block it
        // goes to, and only variable blocks are tied.
        if (hasData && from && from->blockCode == BlockCode_Variable) {
            wire->markLine = hit;
            wire->markBlock = from;
            wire->markRole = false;
        }
        // When both ends qualify, this assignment replaces the one above, so the monitor's side
        // decides block and role.
        if (hasMonitor && to && to->blockCode == BlockCode_Variable) {
            wire->markLine = hit;
            wire->markBlock = to;
            wire->markRole = true;
        }
    }
}
