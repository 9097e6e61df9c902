/*
 * Turns the marks in the open drawing into one FuncData record under the file's path. One pass
 * over the primitive list gathers the framed texts, monitor figures and wires that lead to a
 * variable block; a second pass over the wires adds each one's marks and then the wire itself. The
 * old record goes first, so a drawing that has lost its marks doesn't keep stale ones.
 */
#include "app/BuildFuncData.h"

#include "app/CLumasetApp.h"
#include "editor/BlockGroupPrim.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/LinePrim.h"
#include "editor/PrimList.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "editor/FuncDataList.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The variable block a wire's mark refers to: the start block of the connection under an input-data wire,
// the end block under a monitor wire (the end block wins when both apply).
BlockGroupPrim* markedBlock(const CorneredLinePrim& wire) {
    // A block already set on the wire wins. BuildFuncData stores what it finds here in markBlock,
    // so a later call for the same wire ends at this line.
    if (wire.markBlock)
        return wire.markBlock;
    if (!wire.markLine)
        return nullptr;
    // The marked line may sit deep inside groups; only the outermost one tells whether it belongs
    // to a connection.
    CadPrim* top = wire.markLine->GetTopParent();
    if (top->GetType() != PrimType_Group || static_cast<GroupPrim*>(top)->kind != GroupKind_Connection)
        return nullptr;
    auto* connection = static_cast<ConnectGroupPrim*>(top);
    BlockGroupPrim* block = nullptr;
    if (wire.markDataText)
        if (BlockGroupPrim* from = connection->GetFromBlock(); from && from->blockCode == BlockCode_Variable)
            block = from;
    if (wire.markFigure)
        if (BlockGroupPrim* to = connection->GetToBlock(); to && to->blockCode == BlockCode_Variable)
            block = to;
    return block;
}

// Gives the position of `item`, or -1 when it is null or not in the list. Items are compared by
// address alone.
template <class T> int indexOf(const std::vector<T*>& list, const T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    return item && found != list.end() ? int(found - list.begin()) : -1;
}

} // namespace

void BuildFuncData(CLumasetApp& app) {
    if (!app.session.funcDataList)
        return;
    const std::string name = app.view.currentFile.str();
    app.session.funcDataList->RemoveByName(name);
    std::vector<TextPrim*> texts;
    std::vector<RectPrim*> figures;
    std::vector<CorneredLinePrim*> wires;
    for (PrimNode* node = app.document.primList; node; node = node->next) {
        // Parts of a group are skipped; only primitives that stand alone on the drawing count as
        // marks.
        CadPrim* prim = node->prim;
        if (!prim || prim->GetParent())
            continue;
        if (auto* text = dynamic_cast<TextPrim*>(prim)) {
            if (text->frameShape == TextFrame_Rectangle)
                texts.push_back(text);
        } else if (auto* figure = dynamic_cast<RectPrim*>(prim)) {
            if (figure->shape == FigureShape_Monitor)
                figures.push_back(figure);
        } else if (auto* wire = dynamic_cast<CorneredLinePrim*>(prim)) {
            if (BlockGroupPrim* block = markedBlock(*wire)) {
                wire->markBlock = block;
                wires.push_back(wire);
            }
        }
    }
    if (texts.empty() && figures.empty() && wires.empty())
        return;
    auto record = std::make_unique<FuncData>(name);
    // Marks are added before their wire because the wire refers to them by index, the newest being
    // the count less one. If the first wire has only a text and the second has both, they get (0,
    // -1) and (1, 0).
    for (CorneredLinePrim* wire : wires) {
        int data = indexOf(texts, wire->markDataText);
        if (data >= 0)
            record->AddDataMark(texts[size_t(data)]->x, texts[size_t(data)]->y);
        int monitor = indexOf(figures, wire->markFigure);
        if (monitor >= 0)
            record->AddMonitorMark(int(figures[size_t(monitor)]->geometry.x),
                                   int(figures[size_t(monitor)]->geometry.y));
        // The indices name the marks in the order they are added to the record.
        record->AddWire(int(wire->x1), int(wire->y1), int(wire->x2), int(wire->y2),
                        data >= 0 ? record->GetDataMarkCount() - 1 : -1,
                        monitor >= 0 ? record->GetMonitorMarkCount() - 1 : -1);
    }
    // The unique_ptr gives up the record here; until then it would free it on an exception.
    app.session.funcDataList->Add(record.release());
}
