// Where a statement's block stands among the statements of its diagram, told by what the diagram says for
// certain rather than by where its box is drawn: the source line its node id names, then the node's
// number, which the analyser gives in the order it draws the statements of one line. Blocks the converter
// makes after reading are given the place of what they stand beside, and `after` orders them behind the
// statement's own blocks.
#pragma once

#include "conversion/BlockTypes.h"
#include "conversion/Element.h"
#include "tree/Statement.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Conversion;

struct StatementPlace {
    int32_t line = 0;
    int32_t node = 0;
    int32_t after = 0;

    friend auto operator<=>(const StatementPlace&, const StatementPlace&) = default;
};

// Whether the block stands for the START or STOP box of a diagram, which holds no statement: told by the
// letter of the box's node id, which no statement's node has, never by the block's name (a call of a
// function named START is a statement).
inline bool isStartOrStop(const BlockPart& block) {
    return block.node_kind == 'A' && blockTypeOf(block.block_type) == BlockType::SubSystem;
}

inline StatementPlace statementPlace(const BlockPart& block) {
    return {block.src_line, block.node_no, 0};
}

// The place of a statement as the tree read it, which its blocks have.
inline StatementPlace statementPlace(const Statement& statement) {
    return {statement.line, statement.node, 0};
}

// The places of the blocks of one system. A block drawn for a node has its node's; a block the converter
// made for a statement without a node of its own (the subsystem of a condition or of a branch) takes the
// place of a placed block a line joins it to.
class SystemPlaces {
public:
    SystemPlaces(const Conversion& model, const std::vector<size_t>& members);
    StatementPlace of(size_t block) const;

private:
    using Placed = std::pair<size_t, StatementPlace>;
    static bool byElement(const Placed& a, const Placed& b) { return a.first < b.first; }

    const Conversion& model_;
    // The blocks whose place is not their own node's line and number, by element index in ascending order.
    std::vector<Placed> placed_;
};
