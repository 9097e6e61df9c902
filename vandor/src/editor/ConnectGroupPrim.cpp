/*
 * Looks up the groups a connection names by number, afresh at each call, so a number without a
 * group gives null. GetFromBlock walks from connection to connection by fromNumber until it meets
 * a group of another kind.
 */
#include "editor/ConnectGroupPrim.h"

#include "editor/BlockGroupPrim.h"
#include "editor/DrawingDocument.h"

#include <unordered_set>

GroupPrim* ConnectGroupPrim::GetFromGroup() const {
    return GetDocument().FindGroupByNumber(fromNumber);
}

BlockGroupPrim* ConnectGroupPrim::GetToBlock() const {
    GroupPrim* group = GetDocument().FindGroupByNumber(toNumber);
    return group && group->kind == GroupKind_Block ? static_cast<BlockGroupPrim*>(group) : nullptr;
}

BlockGroupPrim* ConnectGroupPrim::GetFromBlock() const {
    // The numbers come from the file, so the chain may close on itself.
    std::unordered_set<const GroupPrim*> visited{this};
    GroupPrim* group = GetDocument().FindGroupByNumber(fromNumber);
    while (group && group->kind == GroupKind_Connection) {
        // insert reports false for a group already met, this one included, which ends a circular
        // chain.
        if (!visited.insert(group).second)
            return nullptr;
        group = GetDocument().FindGroupByNumber(static_cast<ConnectGroupPrim*>(group)->fromNumber);
    }
    return group && group->kind == GroupKind_Block ? static_cast<BlockGroupPrim*>(group) : nullptr;
}
