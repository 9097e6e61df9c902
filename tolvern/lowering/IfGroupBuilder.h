// Turns the drawing of an if / else-if / else chain into an If block fed by a SubSystem that computes the
// conditions, and one action subsystem per branch whose contents are the branch's body diagram. C evaluates
// a later condition only where the ones before it fail: from one that calls a function, writes a variable
// or divides by what may be 0, the chain goes on in an else branch of its own that holds an If of the rest.
#pragma once

#include "lowering/GroupRecords.h"

class Conversion;

// Whether the chain goes on under an else of its own.
bool buildIfElseIfGroup(Conversion& model, const GroupRecords& group);
