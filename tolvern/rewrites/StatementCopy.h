// Copies of the statements of one diagram's system into another: what a case body that falls through
// runs on into, and what follows an if whose branch returns, into the branches that do not.
#pragma once

#include "tree/MadeSystems.h"
#include "tree/StatementPlace.h"

#include <string>

class Conversion;

// Copies the blocks and lines of system `from` into system `to`, below what that holds, so that they run
// after it, under names of their own. A nested subsystem's copy shows the same contents. The action port
// and the START and STOP boxes stay behind, and the return's Outport too unless `withReturn`. The copies
// of subsystems go to `made`: a copy holds a system only where no block filed its key before.
void copyStatements(Conversion& model, const std::string& from, const std::string& to, bool withReturn,
                    MadeSystems& made);
