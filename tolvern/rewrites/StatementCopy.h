// Copies of the statements of one diagram's system into another: what a case body that falls through
// runs on into, and what follows an if whose branch returns, into the branches that do not.
#pragma once

#include "tree/StatementPlace.h"

#include <string>

class Conversion;

// Copies the blocks and lines of system `from` into system `to`, below what that holds, so that they run
// after it, under names of their own. A nested subsystem's copy shows the same contents. The action port
// and the START and STOP boxes stay behind, and the return's Outport too unless `withReturn`. A copy of a
// subsystem files under its original's key, which the original holds; of one without a key, under the
// original's name, whose system the first such copy holds.
void copyStatements(Conversion& model, const std::string& from, const std::string& to, bool withReturn);
