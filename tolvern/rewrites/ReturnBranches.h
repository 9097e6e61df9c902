// A return inside a branch of an if ends the function there, but a block system cannot be left early.
// So the statements after the if move into an else branch (and are copied into the other branches that
// do not return), each branch's return drives an output of its action subsystem, and a Merge of those
// outputs drives the system's output: whichever branch ran gives the function's result.
#pragma once

#include "conversion/Conversion.h"
#include "tree/ReturnJoins.h"

// Makes the joins `plan` decided (tree/ReturnJoins.h), in its order.
void joinReturningBranches(Conversion& model, const ReturnJoinPlan& plan);
