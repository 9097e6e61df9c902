/*
 * Looks up primitives and nodes by walking the list, or by a per-thread hash index while a
 * PrimIdIndex exists.
 */
#include "editor/PrimList.h"

#include "editor/CadPrim.h"

#include <unordered_map>

namespace {

struct ActiveIndex {
    PrimNode* list = nullptr;
    std::unordered_map<int, CadPrim*> byId;
    int depth = 0;
};

// The UI thread's index; primitives live on that thread only.
thread_local ActiveIndex activeIndex;

} // namespace

PrimIdIndex::PrimIdIndex(PrimNode* list) {
    // Only the outermost index is built; a nested one just raises the depth, even if it names
    // another list, whose lookups then fall back to walking.
    if (activeIndex.depth++ > 0)
        return;
    activeIndex.list = list;
    activeIndex.byId.clear();
    // emplace keeps the first entry for a duplicate id, which matches what the walk in
    // FindPrimById returns.
    for (PrimNode* node = list; node; node = node->next)
        if (node->prim)
            activeIndex.byId.emplace(node->prim->GetId(), node->prim);
}

PrimIdIndex::~PrimIdIndex() {
    // The index must outlive every nested user, so only the last destructor empties it.
    if (--activeIndex.depth == 0) {
        activeIndex.list = nullptr;
        activeIndex.byId.clear();
    }
}

CadPrim* FindPrimById(PrimNode* list, int id) {
    if (activeIndex.depth > 0 && list && list == activeIndex.list) {
        const auto found = activeIndex.byId.find(id);
        return found == activeIndex.byId.end() ? nullptr : found->second;
    }
    for (PrimNode* node = list; node; node = node->next)
        if (node->prim && node->prim->GetId() == id)
            return node->prim;
    return nullptr;
}

PrimNode* FindPrimNode(PrimNode* list, const CadPrim* prim) {
    for (PrimNode* node = list; node; node = node->next)
        if (node->prim == prim)
            return node;
    return nullptr;
}

bool PrimList_contains(PrimNode* list, const CadPrim* prim) {
    return FindPrimNode(list, prim) != nullptr;
}
