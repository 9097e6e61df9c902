#include "fixup/ModelFixup.h"

#include "conversion/BlockTypes.h"
#include "lowering/BlockFactory.h"
#include "conversion/Cancellation.h"
#include "rewrites/ReturnBranches.h"
#include "lowering/ShiftBlocks.h"
#include "rewrites/ConditionalInputs.h"
#include "conversion/DiagramFunction.h"
#include "conversion/ElementModel.h"
#include "lowering/PointerUses.h"
#include "lowering/IntegerArithmetic.h"
#include "rewrites/LoopExits.h"
#include "rewrites/ReadsAcrossWrites.h"
#include "rewrites/FallThroughBodies.h"
#include "rewrites/FunctionWrites.h"
#include "tree/ForIteratorSystems.h"
#include "tree/ReturnJoins.h"
#include "tree/StatementTree.h"
#include "lowering/Declarations.h"
#include "conversion/TagRecord.h"
#include "conversion/TextHash.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The first element whose line leaves each block (an element without a line part reads an empty text),
// found by the hash of the block's name in a table of element positions (open addressing, at most two
// thirds full) that reads its keys from the lines themselves, which the fix-up neither changes nor moves.
// Positions alone rather than a hash map of the texts, whose nodes and buckets took more memory than the
// lines' ends themselves, at the moment the run holds the most. Each slot keeps 32 bits of its key's hash
// beside the position: a probe passes a slot of another key without reading that key's element and line,
// two reads far apart in a model of millions of elements, and nearly every line's source is a new key.
class FirstLeaving {
public:
    explicit FirstLeaving(const ElementList& elements) : elements_(elements) {
        size_t leaving = 1;
        for (const Element& e : elements)
            leaving += e.line->src_block.empty() ? 0 : 1;
        slots_.assign(leaving + leaving / 2 + 1, Slot());
        bool emptyPlaced = false;
        for (size_t i = 0; i < elements.size(); ++i) {
            const std::string_view source = sourceOf(static_cast<uint32_t>(i + 1));
            if (source.empty() && std::exchange(emptyPlaced, true))
                continue;
            const uint64_t hash = textHash(source);
            Slot& slot = slots_[slotFor(source, hash)];
            if (slot.position == 0)
                slot = {static_cast<uint32_t>(i + 1), static_cast<uint32_t>(hash)};
        }
    }

    std::optional<size_t> of(std::string_view block) const {
        const uint32_t position = slots_[slotFor(block, textHash(block))].position;
        if (position == 0)
            return std::nullopt;
        return position - 1;
    }

private:
    struct Slot {
        uint32_t position = 0; // an element's position + 1; 0 for a free slot
        uint32_t tag = 0;      // the low half of the hash of the text its line leaves
    };

    // The text the line of the element in `slot` (its position + 1) leaves.
    std::string_view sourceOf(uint32_t slot) const { return elements_[slot - 1].line->src_block; }

    // The slot that holds `source`'s first element, or the free one where it goes.
    size_t slotFor(std::string_view source, uint64_t hash) const {
        const uint32_t tag = static_cast<uint32_t>(hash);
        size_t i = static_cast<size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
        while (slots_[i].position != 0 && (slots_[i].tag != tag || sourceOf(slots_[i].position) != source))
            i = i + 1 < slots_.size() ? i + 1 : 0;
        return i;
    }

    const ElementList& elements_;
    std::vector<Slot> slots_;
};

void shortenLineEnds(LinePart& line) {
    if (!line.src_ref)
        return;
    if (line.branch.empty()) {
        if (line.dst_ref && !line.points.empty())
            line.points.back().x -= 20;
        return;
    }
    for (BranchEntry& branch : line.branch)
        if (branch.dst_ref && !branch.points.empty())
            branch.points.back().x -= 20;
}

size_t appendPortBlock(Conversion& model, const char* blockType, const char* name, const std::string& system,
                       int32_t left, int32_t p) {
    Element e;
    e.kind = BLOCK;
    e.block->block_type = blockType;
    e.block->name = model.makeUniqueName(name);
    e.system = system;
    e.source_file = model.current_source_file;
    e.block->position = {left, 15 + 40 * p, left + 30, 35 + 40 * p};
    e.block->port = p + 1;
    e.generated = true;
    return model.appendElement(std::move(e));
}

// The called function's parameters are the first memory blocks of its diagram, in order: each input of the
// call writes one, so that the callee computes with the arguments.
void passArguments(Conversion& model, const std::vector<size_t>& children, const std::vector<size_t>& inports) {
    std::vector<std::string> parameters;
    for (size_t c : children)
        if (model.elements[c].kind == BLOCK &&
            blockTypeOf(std::as_const(model.elements[c]).block->block_type) == BlockType::DataStoreMemory)
            parameters.push_back(std::as_const(model.elements[c]).block->data_store_name.str());
    for (size_t p = 0; p < inports.size() && p < parameters.size(); ++p) {
        const Element& in = model.elements[inports[p]];
        const size_t write = addDataStoreRW(model, "DataStoreWrite", parameters[p], in.system, 0, 0, 0, 120,
                                            in.block->position[TOP]);
        model.elements[write].generated = true;
        addLine(model, inports[p], write, 1, 1);
    }
}

void fixSubSystem(Conversion& model, size_t at) {
    // Read in place: appending an element moves no other, and the block's own ports are only written below,
    // after they were read.
    const BlockPart& block = *std::as_const(model.elements[at]).block;
    // A copy: the port blocks below may join this very list.
    const std::vector<size_t> children = model.elementsOfSystem(block.system_key);

    const int32_t m = std::max(block.ports[IN_PORTS], block.ports[OUT_PORTS]);
    if (m > 0)
        for (size_t c : children)
            if (model.elements[c].kind == BLOCK) {
                model.elements[c].block->position[TOP] += 20 * m + 35;
                model.elements[c].block->position[BOTTOM] += 20 * m + 35;
            }

    // A call of a function no listed diagram draws is an empty stub: its output would be driven by nothing.
    if (children.empty() && !block.callee.empty() && block.ports[OUT_PORTS] > 0) {
        const Element& call = model.elements[at];
        const std::string diagram = model.diagramOf(call.system);
        model.console.warnAbout(diagram, functionOfDiagram(diagram, call.source_file),
                                "the call of \"" + block.callee.str() +
                                    "\" has no diagram to model it; its output is driven by nothing");
    }

    // Port blocks a builder placed inside already serve their ports.
    int32_t inports = 0;
    int32_t outports = 0;
    for (size_t c : children) {
        const BlockType type = blockTypeOf(std::as_const(model.elements[c]).block->block_type);
        inports += type == BlockType::Inport;
        outports += type == BlockType::Outport;
    }
    std::vector<size_t> added;
    for (int32_t p = 0; p < block.ports[IN_PORTS] - inports; ++p)
        added.push_back(appendPortBlock(model, "Inport", "In", block.name, 50, p));
    if (inports == 0 && !block.callee.empty() && !children.empty())
        passArguments(model, children, added);
    for (int32_t p = 0; p < block.ports[OUT_PORTS] - outports; ++p)
        appendPortBlock(model, "Outport", "Out", block.name, 200, p);
    // A port block placed inside (a return within a branch, say) is a port of the subsystem: declared
    // fewer, it would drive nothing outside.
    BlockPart& declared = *model.elements[at].block;
    declared.ports[IN_PORTS] = std::max(declared.ports[IN_PORTS], inports);
    declared.ports[OUT_PORTS] = std::max(declared.ports[OUT_PORTS], outports);

    int32_t bottom = 0;
    int32_t top = INT32_MAX;
    bool anyBelow = false;
    for (size_t c : model.elementsOfSystem(block.system_key)) {
        const BlockPart& b = *std::as_const(model.elements[c]).block;
        if (b.move_below) {
            top = std::min(top, b.position[TOP]);
            anyBelow = true;
        } else {
            bottom = std::max(bottom, b.position[BOTTOM]);
        }
    }
    if (!anyBelow)
        return;
    for (size_t c : model.elementsOfSystem(block.system_key)) {
        if (!std::as_const(model.elements[c]).block->move_below)
            continue;
        std::array<int32_t, 4>& position = model.elements[c].block->position;
        const int32_t height = position[BOTTOM] - position[TOP];
        position[TOP] = position[TOP] - top + bottom + 80;
        position[BOTTOM] = position[TOP] + height;
    }
}

void placeDataStoreMemory(Conversion& model, size_t at) {
    const std::vector<size_t>& members = model.elementsOfSystem(model.elements[at].system);
    int32_t placeIndex = 0;
    auto self = std::lower_bound(members.begin(), members.end(), at);
    for (auto it = self; it != members.begin();) {
        --it;
        const Element& e = model.elements[*it];
        if (blockTypeOf(e.block->block_type) == BlockType::DataStoreMemory) {
            placeIndex = e.block->place_index + 1;
            break;
        }
    }
    int32_t bottom = 0;
    for (size_t c : members) {
        const Element& e = model.elements[c];
        if (blockTypeOf(e.block->block_type) != BlockType::DataStoreMemory)
            bottom = std::max(bottom, e.block->position[BOTTOM]);
    }
    BlockPart& block = *model.elements[at].block;
    block.place_index = placeIndex;
    block.position = {50 + 60 * placeIndex, bottom + 80, 80 + 60 * placeIndex, bottom + 100};
}

} // namespace

void modifyModel(Conversion& model, StatementTree& tree) {
    model.console.say("modifying ... ");
    // Decided on the statements as read, before any pass moves a block.
    const std::vector<FallThrough> fallThroughs = fallThroughsOf(tree);
    // While every line still joins the blocks the analyser drew.
    HiddenWrites hidden{storesChangedByFunctions(model, tree), {}};
    hidden.insideHolders = storesWrittenInsideHolders(model, tree, hidden.byFunction);
    const std::vector<ReadAcrossWrites> readsAcrossWrites = readsAcrossWritesOf(model, tree, hidden);
    // Before the priorities are set, and before any pass moves the blocks the plan names.
    separateReadsAcrossWrites(model, readsAcrossWrites);
    // Which returns join their If's other branches, and what follows each such If, decided before a join
    // moves any block: after the reads above, which belong to the statements they feed.
    ReturnJoinPlan joins = returnJoinsOf(model, tree);
    joinReturningBranches(model, joins);
    std::vector<Conversion::ReturnInBody> returns = std::move(joins.left);
    // The passes below query the tree, which takes in the systems they make.
    addFallThroughBodies(model, fallThroughs, returns);
    // After the case bodies that fall through were given the bodies they run on into: a continue in a
    // case body leaves those too.
    keepLoopExits(model, tree, returns);
    model.dropVoidReturns();
    reportShiftCounts(model);
    reportPointerIncrements(model, tree);
    reportPointerElements(model, tree);
    buildConditionalInputs(model, tree);
    // Before the static initialisers are taken out: one stored converted is no constant.
    keepIntegerArithmetic(model, tree);
    applyDeclarations(model);
    fixupElements(model);
    model.console.say("done\n");
}

// How many elements the fix-up handles between two looks for the stop file: a few microseconds' work.
constexpr size_t STOP_CHECK_STRIDE = 64;

void fixupElements(Conversion& model) {
    const FirstLeaving firstLeaving(model.elements);
    // The port blocks the pass appends are no iterators.
    const ForIteratorSystems forIterators(model);

    for (size_t i = 0; i < model.elements.size(); ++i) {
        // Every few elements: a look at the clock per element would cost more than the element's fix-up.
        if (i % STOP_CHECK_STRIDE == 0)
            model.stopFile.check(model.console);
        if (model.elements[i].kind == LINE)
            shortenLineEnds(*model.elements[i].line);

        if (model.elements[i].x_shift != 0) {
            const std::optional<size_t> line = firstLeaving.of(std::as_const(model.elements[i]).block->name);
            if (line) {
                const std::vector<size_t>& targets =
                    model.elementsNamed(std::as_const(model.elements[*line]).line->dst_block);
                if (!targets.empty()) {
                    Element& target = model.elements[targets.front()];
                    target.block->position[LEFT] += model.elements[i].x_shift;
                    target.block->position[RIGHT] += model.elements[i].x_shift;
                    target.x_shift = model.elements[i].x_shift;
                }
            }
        }

        const Element& e = model.elements[i];
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::SubSystem && !forIterators.holdsIterator(*e.block))
            fixSubSystem(model, i);

        if (type == BlockType::DataStoreMemory)
            placeDataStoreMemory(model, i);
    }

    // Only blocks are written with a priority.
    for (Element& e : model.elements) {
        if (e.kind != BLOCK)
            continue;
        const BlockPart& b = *e.block;
        const BlockTypeRow& row = blockTypeRow(b.block_type);
        const bool source = row.source || (row.type == BlockType::SubSystem && b.ports[IN_PORTS] == 0);
        // Taller diagrams than 214,748 pixels would overflow the product; they keep the largest priority.
        const int64_t priority = int64_t{b.position[TOP]} * 10000 + b.position[LEFT];
        e.block->priority =
            source ? static_cast<int32_t>(std::clamp<int64_t>(priority, INT32_MIN, INT32_MAX)) : -1;
    }
}
