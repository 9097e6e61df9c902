// Which returns inside a branch of an if are joined into their function's result, and what follows each
// such if: decided on the statement tree and the blocks as read, before a join moves any block.
//
// A join puts what follows the if into an else branch of its own, "the rest". The rest of an if is the
// statements after it in the body it stands in, and that body is the rest of an earlier join when the if
// follows that join's if: the second if's rest lies inside the first one's. So the decision follows the
// joins in the order they are made, keeping where each statement would stand after the joins before it.
#pragma once

#include "conversion/Conversion.h"
#include "tree/Statement.h"
#include "tree/StatementTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ReturnJoin {
    // The branch that returns, and the if (of the tree) whose branch it is.
    std::string body;
    const Statement* theIf = nullptr;
    // The action subsystem that runs the branch, the If block and every branch it runs, by output.
    size_t action = 0;
    size_t chooser = 0;
    std::vector<size_t> branches;
    // The blocks and lines that go into the rest, in element order; and the earlier joins (by their number
    // in the plan) whose else branch, Merge and Outport stand after this if, and so go into the rest too.
    std::vector<size_t> rest;
    std::vector<uint32_t> joinsInRest;
    // A `return;`: the branches hand out nothing, and no Merge is made.
    bool voidReturn = false;
};

struct ReturnJoinPlan {
    // In the order they are made.
    std::vector<ReturnJoin> joins;
    // The returns in bodies that no join takes: inside a loop, a case, an if with an else, or in a
    // function that has one of those; in the order they were read.
    std::vector<Conversion::ReturnInBody> left;
    // Every return that stands in the body of a statement, in the order it was read.
    std::vector<Conversion::ReturnInBody> inBodies;
};

// Decides the joins of every function. Reads the model only.
ReturnJoinPlan returnJoinsOf(Conversion& model, StatementTree& tree);
