#include "lowering/SharedSubscripts.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "lowering/BlockFactory.h"
#include "lowering/ConditionalCalls.h"
#include "lowering/EffectOperands.h"

#include <string>

namespace {

// The first block of the type in the system, and the line entering its input `port`.
std::optional<std::pair<size_t, size_t>> blockAndLineInto(Conversion& model, const std::string& system,
                                                          BlockType type, int32_t port) {
    std::optional<size_t> block;
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = model.elements[i];
        if (!block && e.kind == BLOCK && blockTypeOf(e.block->block_type) == type)
            block = i;
        else if (block && e.kind == LINE && e.line->dst_block == model.elements[*block].block->name &&
                 e.line->dst_port == port)
            return std::pair{*block, i};
    }
    return std::nullopt;
}

// The line leaving the Inport of the given port number in the system.
std::optional<size_t> lineFromInport(Conversion& model, const std::string& system, int32_t port) {
    std::optional<std::string> inport;
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = model.elements[i];
        if (!inport && e.kind == BLOCK && blockTypeOf(e.block->block_type) == BlockType::Inport &&
            e.block->port == port)
            inport = e.block->name;
        else if (inport && e.kind == LINE && e.line->src_block == *inport)
            return i;
    }
    return std::nullopt;
}

} // namespace

bool subscriptHasEffects(std::string_view subscript) {
    return !writtenVariables(subscript).empty() || !calledFunctions(subscript).empty();
}

std::optional<size_t> subscriptPartner(Conversion& model, size_t index, std::string_view subscript) {
    if (!subscriptHasEffects(subscript))
        return std::nullopt;
    const Element& element = model.elements[index];
    const std::string text = dataStoreBaseName(element.block->name);
    const int32_t line = element.block->src_line;
    // A statement is drawn from a row of its own, its read and its written element on that first row: two
    // statements of one line (`r = t[i++]; t[i++] = 5;`) share no row.
    const int32_t row = element.block->position[TOP];
    std::optional<size_t> partner;
    for (size_t i : model.elementsOfSystem(element.system.str())) {
        const Element& other = model.elements[i];
        if (i == index || other.kind != BLOCK ||
            blockTypeOf(other.block->block_type) != BlockType::SubSystem || other.block->src_line != line ||
            other.block->position[TOP] != row || dataStoreBaseName(other.block->name) != text)
            continue;
        // More nodes of the one text leave no pair to tell apart.
        if (partner)
            return std::nullopt;
        partner = i;
    }
    return partner;
}

void handOutPlace(Conversion& model, size_t read) {
    const std::string system = model.elements[read].block->system_key;
    const std::optional<std::pair<size_t, size_t>> select =
        blockAndLineInto(model, system, BlockType::Selector, 2);
    if (!select)
        return;
    const size_t place = addInOutport(model, "Outport", "Out", system, 250,
                                      model.elements[select->first].block->position[BOTTOM] + 20, 2);
    addBranch(model, select->second, place, 1);
    model.elements[read].block->ports[OUT_PORTS] = 2;
}

void readAtPlaceTaken(Conversion& model, const std::string& system, size_t select) {
    if (const std::optional<size_t> line = lineFromInport(model, system, 2))
        addBranch(model, *line, select, 2);
}

void joinSharedSubscript(Conversion& model, size_t built, size_t partner, bool write) {
    const std::array<int32_t, 8>& ports = model.elements[partner].block->ports;
    if (write && ports[OUT_PORTS] == 1)
        handOutPlace(model, partner); // a read built before its write was known
    // The partner is built as the other form once it takes or hands out the place.
    if (ports[write ? OUT_PORTS : IN_PORTS] != 2)
        return;
    if (write)
        addLine(model, partner, built, 2, 2);
    else
        addLine(model, built, partner, 2, 2);
}
