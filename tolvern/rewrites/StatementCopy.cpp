/*
 * Blocks are copied before lines, because the block pass fills the map from old to new names by
 * which the line pass rewires its copies. A line is carried over only when that map knows both its
 * ends, so what the block pass leaves behind takes its lines with it. The source system is only
 * read; the copies are appended to the model.
 */
#include "rewrites/StatementCopy.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

namespace {

// The lowest block bottom of the system, 0 when it holds none.
int32_t bottomOf(Conversion& model, const std::string& system) {
    int32_t bottom = 0;
    for (size_t c : model.elementsOfSystem(system))
        if (model.elements[c].kind == BLOCK)
            bottom = std::max(bottom, std::as_const(model.elements[c]).block->position[BOTTOM]);
    return bottom;
}

} // namespace

void copyStatements(Conversion& model, const std::string& from, const std::string& to, bool withReturn) {
    // Listed before anything is appended, so both passes below walk the same elements.
    const std::vector<size_t> members = model.elementsOfSystem(from);
    int32_t top = INT32_MAX;
    for (size_t c : members)
        if (model.elements[c].kind == BLOCK && !isStartOrStop(*std::as_const(model.elements[c]).block))
            top = std::min(top, std::as_const(model.elements[c]).block->position[TOP]);
    // Still at its start value, the system has no block besides START and STOP, and there is
    // nothing to copy.
    if (top == INT32_MAX)
        return;
    // Positions grow downwards: with a lowest bottom of 200 in the target and a highest top of 90
    // here, the shift is 150 and the block at 90 lands at 240, 40 below.
    const int32_t shift = bottomOf(model, to) + 40 - top;
    std::unordered_map<std::string, std::string> renamed;
    for (size_t c : members) {
        if (model.elements[c].kind != BLOCK)
            continue;
        Element copy = model.elements[c];
        const BlockType type = blockTypeOf(copy.block->block_type);
        if (type == BlockType::ActionPort || (type == BlockType::Outport && !withReturn) ||
            isStartOrStop(*copy.block))
            continue;
        if (type == BlockType::SubSystem && copy.block->system_key.empty()) {
            // The original files its contents under its name; the copy names them by a key, which makes a
            // system of them in the original's.
            copy.block->system_key = copy.block->name;
            model.madeSystems.add(copy.block->system_key.str(), model.elements[c].system);
        }
        const std::string name = model.makeUniqueName(copy.block->name);
        if (model.voidReturns.count(copy.block->name))
            model.voidReturns.insert(name);
        // Recorded while the copy still bears its old name, which the next statement overwrites.
        renamed[copy.block->name] = name;
        copy.block->name = name;
        copy.block->position[TOP] += shift;
        copy.block->position[BOTTOM] += shift;
        copy.system = to;
        model.appendElement(std::move(copy));
    }
    for (size_t c : members) {
        if (model.elements[c].kind != LINE)
            continue;
        Element copy = model.elements[c];
        LinePart& l = *copy.line;
        // An end without a block name is let through, but a single branch to a block left behind
        // drops the whole line.
        bool kept = renamed.count(l.src_block) && (l.dst_block.empty() || renamed.count(l.dst_block));
        for (const BranchEntry& b : l.branch)
            kept = kept && (b.dst_block.empty() || renamed.count(b.dst_block));
        if (!kept)
            continue;
        // The test above proved each name present, so these look-ups never insert an empty one.
        l.src_block = renamed[l.src_block];
        if (!l.dst_block.empty())
            l.dst_block = renamed[l.dst_block];
        for (BranchEntry& b : l.branch)
            if (!b.dst_block.empty())
                b.dst_block = renamed[b.dst_block];
        copy.system = to;
        model.appendElement(std::move(copy));
    }
}
