// One statement of a function as its diagram node says it: what kind of statement the node is, where it
// stands (the diagram of the body that holds it, its source line and node number, its turn among the
// nodes of that diagram) and the diagrams of the bodies it holds, as its links name them. The tree keeps
// only the statements that hold bodies or leave one (a break, a continue, a return); the others are
// placed by their blocks (StatementPlace.h).
#pragma once

#include "conversion/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct Statement {
    enum class Kind : uint8_t { If, Switch, For, While, DoWhile, Break, Continue, Return };

    Kind kind = Kind::If;
    // A `return;`, which hands out no value.
    bool isVoid = false;
    int32_t line = 0;
    int32_t node = 0;
    // Its turn among the statements of the tree that stand in the same diagram, from 0, in document order.
    uint32_t turn = 0;
    SharedText diagram;
    SharedText sourceFile;
    // The body diagrams: the branches of an if in order, the case bodies of a switch in the order of the C,
    // the body of a loop.
    std::vector<SharedText> bodies;
    // The elements its group was lowered to: [firstElement, endElement) as the lowering appended them.
    size_t firstElement = 0;
    size_t endElement = 0;
};
