/*
 * Both functions use the same depth-first descent: a block answers for itself or, when it is a
 * SubSystem with a system key and no callee, for the blocks of that system.
 */
#include "rewrites/BlockEffects.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"

#include <algorithm>

bool writesStore(Conversion& model, const Element& e) {
    const BlockPart& b = *e.block;
    const BlockType type = blockTypeOf(b.block_type);
    if (type == BlockType::DataStoreWrite)
        return true;
    if (type != BlockType::SubSystem || !b.callee.empty() || b.system_key.empty())
        return false;
    const std::vector<size_t> members = model.elementsOfSystem(b.system_key.str());
    return std::any_of(members.begin(), members.end(), [&model](size_t i) {
        // The kind is tested first because the recursion reads the element's block part.
        return model.elements[i].kind == BLOCK && writesStore(model, model.elements[i]);
    });
}

void collectCallees(Conversion& model, const Element& e, std::vector<std::string>& callees) {
    const BlockPart& b = *e.block;
    // Tested before the type, so a callee counts on a block of any type and ends the descent.
    // Repeats are kept: two blocks calling f append f twice.
    if (!b.callee.empty()) {
        callees.push_back(b.callee.str());
        return;
    }
    if (blockTypeOf(b.block_type) != BlockType::SubSystem || b.system_key.empty())
        return;
    const std::vector<size_t> members = model.elementsOfSystem(b.system_key.str());
    for (size_t i : members)
        if (model.elements[i].kind == BLOCK)
            collectCallees(model, model.elements[i], callees);
}
