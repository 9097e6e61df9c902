// A case body without a break runs on into the next one in C, up to a body that breaks or returns; an action
// subsystem runs only its own body, so the model gives it copies of the bodies it runs on into.
#pragma once

#include "conversion/Conversion.h"
#include "tree/StatementTree.h"

#include <vector>

// Gives each case body that falls through the bodies it runs on into. A return copied so is one more return
// of the body it now ends, added to `returns`; a body that would run on into one whose nested statements
// return is reported, as the model does not end the function there.
void addFallThroughBodies(Conversion& model, StatementTree& tree, std::vector<Conversion::ReturnInBody>& returns);
