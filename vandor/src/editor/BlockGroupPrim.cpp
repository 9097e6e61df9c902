/*
 * Moves a block after re-routing the connections that name its number at either end, found by
 * walking the document's primitive list.
 */
#include "editor/BlockGroupPrim.h"

#include "editor/ConnectGroupPrim.h"
#include "editor/ConnectionRouting.h"
#include "editor/DrawingDocument.h"
#include "editor/TextPrim.h"

void BlockGroupPrim::Move(int dx, int dy) {
    // The connections are re-routed while the block still stands at its old place.
    DrawingDocument& document = GetDocument();
    if (document.connectionRouting) {
        for (PrimNode* node = document.primList; node; node = node->next) {
            // Both checks must precede their casts: static_cast verifies nothing, and the list
            // holds other primitives too.
            if (node->prim->GetType() != PrimType_Group)
                continue;
            auto* group = static_cast<GroupPrim*>(node->prim);
            if (group->kind != GroupKind_Connection)
                continue;
            auto* connection = static_cast<ConnectGroupPrim*>(group);
            // The last argument tells which end moves: true for the from end, also when both ends
            // are on this block.
            if (connection->fromNumber == number || connection->toNumber == number)
                document.connectionRouting->Reroute(*connection, dx, dy, connection->fromNumber == number);
        }
    }
    GroupPrim::Move(dx, dy);
}

// The first text in child order wins; a block without one gives an empty name.
std::string BlockGroupPrim::VariableName() const {
    for (const CadPrim* child : children)
        if (child->GetType() == PrimType_Text)
            return static_cast<const TextPrim*>(child)->text;
    return {};
}
