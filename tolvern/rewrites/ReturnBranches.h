// A return inside a branch of an if ends the function there, but a block system cannot be left early.
// So the statements after the if move into an else branch (and are copied into the other branches that
// do not return), each branch's return drives an output of its action subsystem, and a Merge of those
// outputs drives the system's output: whichever branch ran gives the function's result.
#pragma once

#include "conversion/Conversion.h"
#include "tree/StatementTree.h"

#include <vector>

// The returns the statements after which are not the rest of the function (inside a loop, a case, an if
// with an else) are handed back, in the order they were read.
std::vector<Conversion::ReturnInBody> joinReturningBranches(Conversion& model, StatementTree& tree);
