// A break or continue leaves a loop pass early, but every pass of an iterator subsystem runs every block
// of its body. So a loop left early keeps data stores of its own: one that is 1 while the rest of the pass
// is to run, and, for a break, one that is 1 while the loop is to go on. Each pass sets them to 1 first;
// a continue clears the first, a break both. What follows the exit, at every level from the exit's own
// diagram up to the loop body, runs in an action subsystem that an If runs only while the pass goes on;
// the step of a for loop runs only while the loop goes on, and the condition the iterator reads is
// joined with it. A break or continue the model cannot place so is reported.
// A return inside a loop, a case or a branch with an else is kept the same way: it writes the function's
// result store and ends every loop around it, and what follows it runs only while the function goes on.
#pragma once

#include "conversion/Conversion.h"
#include "tree/StatementTree.h"

#include <vector>

void keepLoopExits(Conversion& model, StatementTree& tree, const std::vector<Conversion::ReturnInBody>& returns);
