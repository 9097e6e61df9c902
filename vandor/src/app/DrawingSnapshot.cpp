/*
 * Clones the canvas and each listed primitive into a map keyed by id, then later looks up the live
 * primitives there and pairs each one that differs with its old clone. The pairs go to the undo
 * buffer as one group. A snapshot serves a single comparison, because RecordChanges moves clones
 * out and empties the map.
 */
#include "app/DrawingSnapshot.h"

#include "editor/CadPrim.h"
#include "editor/DrawingDocument.h"
#include "editor/UndoBuffer.h"

#include <vector>

namespace {

std::unique_ptr<CadPrim> detachedCopy(const CadPrim& prim, PrimNode* list) {
    std::unique_ptr<CadPrim> copy = prim.Clone(list);
    if (copy)
        copy->SetDetachedCopy(true); // its destructor must leave the live links alone
    return copy;
}

} // namespace

DrawingSnapshot::DrawingSnapshot(const DrawingDocument& document) {
    // RecordChanges looks the canvas up by its GetId(), so that has to be -1 for this entry to be
    // found.
    copies_[-1] = detachedCopy(document.canvas, document.primList);
    for (PrimNode* node = document.primList; node; node = node->next)
        copies_[node->prim->GetId()] = detachedCopy(*node->prim, document.primList);
}

DrawingSnapshot::~DrawingSnapshot() = default;

bool DrawingSnapshot::RecordChanges(DrawingDocument& document) {
    struct Change {
        std::unique_ptr<CadPrim> before;
        std::unique_ptr<CadPrim> after;
    };
    std::vector<Change> changes;
    auto compare = [&](const CadPrim& live) {
        auto found = copies_.find(live.GetId());
        if (found == copies_.end()) {
            // A null before marks a creation.
            changes.push_back({nullptr, detachedCopy(live, document.primList)});
        } else if (found->second && !found->second->IsEqual(live)) {
            changes.push_back({std::move(found->second), detachedCopy(live, document.primList)});
        }
    };
    compare(document.canvas);
    for (PrimNode* node = document.primList; node; node = node->next)
        compare(*node->prim);
    copies_.clear();
    // With no change no group is opened, so the history gains no empty step.
    if (changes.empty() || !document.undoBuffer)
        return false;
    document.undoBuffer->BeginGroup();
    for (Change& change : changes)
        document.undoBuffer->Record(std::move(change.before), std::move(change.after), nullptr, nullptr);
    document.undoBuffer->EndGroup();
    return true;
}
