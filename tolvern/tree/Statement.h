// One statement of a function as its diagram node says it: what kind of statement the node is, where it
// stands (the diagram of the body that holds it, its source line and node number, its turn among the
// nodes of that diagram) and which of the tree's body diagrams it holds, as its links name them. The tree
// keeps only the statements that hold bodies or leave one (a break, a continue, a return); the others are
// placed by their blocks (StatementPlace.h). Small: an input of many functions holds a few per function.
#pragma once

#include "conversion/SharedText.h"

#include <cstddef>
#include <cstdint>

struct Statement {
    enum class Kind : uint8_t { If, Switch, For, While, DoWhile, Break, Continue, Return };

    SharedText diagram;
    SharedText sourceFile;
    // The source line its node id names; a node the analyser gives no line (a switch) stands on the line of
    // the statement drawn before it in its diagram, as its blocks' places do.
    int32_t line = 0;
    int32_t node = 0;
    // The top left of a break's or continue's box, beside which the stores that end the pass are drawn.
    int32_t x = 0;
    int32_t y = 0;
    // Its turn among the statements of the tree that stand in the same diagram, from 0, in document order.
    uint32_t turn = 0;
    // The elements its group was lowered to: [firstElement, endElement) as the lowering appended them.
    uint32_t firstElement = 0;
    uint32_t endElement = 0;
    // Its body diagrams among the tree's (StatementTree::bodiesOf): the branches of an if in order, the
    // case bodies of a switch in the order of the C, the body of a loop.
    uint32_t firstBody = 0;
    uint32_t bodyCount = 0;
    Kind kind = Kind::If;
    // A `return;`, which hands out no value.
    bool isVoid = false;
    // An if chain with a branch that runs where no condition holds (an else, or a branch whose condition
    // is blank): what follows the chain then runs after some branches only.
    bool hasElse = false;
    // An if chain the lowering built as an If whose else output runs the If of its later branches: what
    // follows it runs after some outputs of each If only, as after a chain with an else.
    bool continuesUnderElse = false;
    // A switch with nothing but its default, which is built as an if that always runs its one body.
    bool defaultOnly = false;
};
