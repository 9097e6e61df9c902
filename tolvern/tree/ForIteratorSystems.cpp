/*
 * One pass over the elements notes the systems, and each later question is a look-up by the
 * subsystem's contents key.
 */
#include "tree/ForIteratorSystems.h"

#include "conversion/BlockTypes.h"
#include "tree/SystemContents.h"

ForIteratorSystems::ForIteratorSystems(const Conversion& model) {
    for (const Element& e : model.elements)
        if (e.kind == BLOCK && blockTypeOf(e.block->block_type) == BlockType::ForIterator)
            systems_.insert(e.system.str());
}

bool ForIteratorSystems::holdsIterator(const BlockPart& subsystem) const {
    return !systems_.empty() && systems_.count(SystemContents::keyOf(subsystem)) > 0;
}
