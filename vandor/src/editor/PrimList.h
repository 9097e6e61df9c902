// The drawing's primitive list: a singly linked list of nodes {next, primitive}, first drawn first.
// The document's list owns its primitives; lists that the view builds from the same nodes do not.
#pragma once

class CadPrim;

struct PrimNode {
    PrimNode* next;
    CadPrim* prim;
};

// The first primitive of the list whose element id is `id`; null when there is none.
CadPrim* FindPrimById(PrimNode* list, int id);

// While one exists, FindPrimById answers for its list from an index instead of walking the list, so that
// resolving the links of a whole drawing stays linear. The list must not change meanwhile.
class PrimIdIndex {
public:
    explicit PrimIdIndex(PrimNode* list);
    PrimIdIndex(const PrimIdIndex&) = delete;
    PrimIdIndex& operator=(const PrimIdIndex&) = delete;
    ~PrimIdIndex();
};
// The node that names `prim`; null when the list does not hold it.
PrimNode* FindPrimNode(PrimNode* list, const CadPrim* prim);
bool PrimList_contains(PrimNode* list, const CadPrim* prim);
