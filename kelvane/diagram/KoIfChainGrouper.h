// Finds every if/else-if/else chain of a function body (nested ifs, each else if standing alone in the
// else block before it) and builds its flat KoIfElseIfElse, stored in the chain's first if statement.
// Runs over each body right before the body is laid out; the C text never sees the chains.
#pragma once

#include "model/KoModelWalker.h"

class KoIfElseIfElse;
class KoIfThen;
class KoIfThenElse;

// Walk a body (or one statement) with walk.
class KoIfChainGrouper : public KoModelWalker {
private:
    // Statements only: expressions hold none.
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression*) override { return false; }

    void group(KoIfThen* statement);
    void group(KoIfThenElse* statement);
    void walkBranches(KoIfElseIfElse* chain);
};
