/*
 * Keeps each edit as before and after copies and steps back through them. Record puts the newest
 * record at the list head, and current marks the newest one not yet undone, so whatever lies ahead
 * of current has been undone. Undo applies records to the live list until it has finished one
 * group, finding live primitives by the ids in the copies. Relink then brings the links between
 * restored and untouched primitives back into agreement.
 */
#include "editor/UndoBuffer.h"

#include "ListX.h"
#include "editor/CadPrim.h"
#include "editor/CanvasPrim.h"
#include "editor/DrawingDocument.h"
#include "editor/LineBasePrim.h"
#include "editor/PrimFactory.h"

UndoBuffer::UndoBuffer(DrawingDocument& document)
    : document(document), primList(&document.primList), canvas(&document.canvas) {}

UndoBuffer::~UndoBuffer() {
    // With current null, DiscardRedo runs to the end of the list and so frees every record.
    current = nullptr;
    DiscardRedo();
    ClearRestored();
}

int UndoBuffer::RecordCount() const {
    return ListX_getN(&records, &UndoRecord::next);
}

void UndoBuffer::ClearRestored() {
    ListX_freeAll(&restored, &PrimNode::next);
}

void UndoBuffer::Record(std::unique_ptr<CadPrim> before1, std::unique_ptr<CadPrim> after1,
                        std::unique_ptr<CadPrim> before2, std::unique_ptr<CadPrim> after2) {
    for (CadPrim* copy : {before1.get(), after1.get(), before2.get(), after2.get()})
        if (copy)
            copy->SetDetachedCopy(true);
    // A creation or deletion has a null copy on one side and so is not dropped here. A pure
    // z-order change is kept when the neighbours differ or just one of them is null. A dropped
    // change leaves the undone records and the group count as they were.
    if (before1 && after1 && before1->IsEqual(*after1) &&
        ((!before2 && !after2) || (before2 && after2 && before2->IsEqual(*after2))))
        return;

    // The undone records must go first: afterwards the list head is current, so the new record
    // links directly to the step before it.
    DiscardRedo();
    auto* record = new UndoRecord;
    // BeginGroup sets grouping to 1, and each record stored in the group raises it. Three records
    // see 1, 2 and 3 and get true, false, false. Outside a group it stays 0, so every record is a
    // step of its own.
    record->firstOfGroup = grouping < 2;
    record->before1 = std::move(before1);
    record->after1 = std::move(after1);
    record->before2 = std::move(before2);
    record->after2 = std::move(after2);
    ListX_insert(&records, &UndoRecord::next, records, record);
    current = record;
    if (grouping >= 1)
        ++grouping;
}

void UndoBuffer::DiscardRedo() {
    while (records && records != current) {
        UndoRecord* record = records;
        // Once the saved record is freed, saved becomes null, which would equal a null current.
        // The flag keeps IsModified true in that case.
        if (record == saved) {
            saved = nullptr;
            savedDiscarded = true;
        }
        records = record->next;
        delete record;
    }
}

void UndoBuffer::Clear() {
    current = nullptr;
    DiscardRedo();
    // A cleared drawing starts over unmodified.
    saved = nullptr;
    // Reset after DiscardRedo, which may just have set the flag while freeing the saved record.
    savedDiscarded = false;
}

namespace {

// The node in front of which a primitive goes back: the one naming `neighbour`'s id, else the end.
PrimNode* placeBefore(PrimNode* list, const CadPrim* neighbour) {
    if (!neighbour)
        return nullptr;
    return FindPrimNode(list, FindPrimById(list, neighbour->GetId()));
}

} // namespace

// The null copies choose the case: no after1 re-creates a deleted primitive, no before1 deletes a
// created one, and with both present the old state is copied into the live primitive.
void UndoBuffer::UndoRecordStep(UndoRecord* record) {
    if (!record->after1) {
        if (!record->before1)
            return;
        std::unique_ptr<CadPrim> prim = CreatePrimOfType(record->before1->GetType(), document);
        if (!prim)
            return;
        PrimNode* node =
            ListX_insertNew(primList, &PrimNode::next, placeBefore(*primList, record->before2.get()));
        // The node gets its primitive before CopyFrom runs, so the list passed to CopyFrom already
        // contains it. The release below leaves the primitive to the document list.
        node->prim = prim.get();
        prim->CopyFrom(*record->before1, *primList);
        PrimNode* entry = ListX_addFirstNew(&restored, &PrimNode::next);
        entry->prim = prim.release();
        return;
    }
    CadPrim* live = FindPrimById(*primList, record->after1->GetId());
    if (!live)
        return;
    if (!record->before1) {
        PrimNode* node = FindPrimNode(*primList, live);
        ListX_remove(primList, &PrimNode::next, node);
        StdPlus_free(node);
        delete live;
        return;
    }
    live->CopyFrom(*record->before1, *primList);
    // Two separate copies have different addresses, so this is false just when both are null. A
    // node with a neighbour on either side is taken out and put back in front of its old one, or
    // at the end if it had none.
    if (record->before2.get() != record->after2.get()) {
        PrimNode* node = FindPrimNode(*primList, live);
        ListX_remove(primList, &PrimNode::next, node);
        ListX_insert(primList, &PrimNode::next, placeBefore(*primList, record->before2.get()), node);
    }
    // The canvas gets its old state back too, but it stays out of the restored list, so Relink
    // does not treat it as a primitive with links.
    if (live != canvas) {
        PrimNode* entry = ListX_addFirstNew(&restored, &PrimNode::next);
        entry->prim = live;
    }
}

void UndoBuffer::Undo() {
    // The canvas is found by its id -1 like any primitive while the step is undone.
    PrimNode* canvasNode = ListX_addFirstNew(primList, &PrimNode::next);
    canvasNode->prim = canvas;
    ClearRestored();
    // Records are undone newest first, and the group ends with the record that opened it. If
    // nothing is left to undo, the loop is skipped and Restored() ends up empty.
    while (current) {
        UndoRecord* record = current;
        UndoRecordStep(record);
        current = record->next;
        if (record->firstOfGroup)
            break;
    }
    // The temporary canvas node has to leave before Relink, which walks the whole document list.
    ListX_remove(primList, &PrimNode::next, canvasNode);
    StdPlus_free(canvasNode);
    Relink();
}

void UndoBuffer::Relink() {
    {
        // The index exists just for this block, while every primitive looks up its links in an
        // unchanging list.
        const PrimIdIndex index(*primList);
        for (PrimNode* node = *primList; node; node = node->next)
            node->prim->ResolveLinks(*primList);
    }
    for (PrimNode* entry = restored; entry; entry = entry->next) {
        CadPrim* prim = entry->prim;
        for (int n = 1; n <= prim->GetAttachedLineCount(); ++n) {
            const LinkRecord* link = prim->GetAttachedLine(n);
            // A line restored in the same step is skipped, because its own copy brought its end
            // back. The others are pointed at this primitive again and their ends moved to the
            // recorded point without snapping.
            if (!link || !link->line || PrimList_contains(restored, link->line))
                continue;
            link->line->SetLinkBack(link->lineEnd, prim);
            link->line->MoveHandle(link->lineEnd, link->x, link->y, true, false);
        }
        for (int end = 1; end <= prim->GetLinkEndCount(); ++end) {
            // Id 0 marks an end that is attached to nothing.
            if (prim->GetLinkedPrimId(end) == 0)
                continue;
            CadPrim* target = prim->GetLinkedPrim(end);
            if (!target || PrimList_contains(restored, target))
                continue;
            // A line target takes the end back at one of its own end points; a text has one link point.
            if (const auto* lineTarget = dynamic_cast<const LineBasePrim*>(target)) {
                // A result of 0 means the target line offers no point for this end, so the end is
                // detached instead.
                if (const int point = lineTarget->PointForRelink(prim, end))
                    target->Link(point, prim, end);
                else
                    prim->ClearLinkBack(end, target);
            } else {
                target->Link(0, prim, end);
            }
        }
    }
}
