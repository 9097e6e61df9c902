#include "editor/PrimList.h"

#include "editor/CadPrim.h"

CadPrim* FindPrimById(PrimNode* list, int id) {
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
