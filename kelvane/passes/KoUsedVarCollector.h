// Gathers the variable references that a piece of the model reads: every variable, element access,
// member access and increment or decrement that is not the target of an assignment, with the base and
// subscript variables of a written element. The collector is itself the set of what it found: create it
// on the comparator that decides sameness, walk statements or expressions (as often as wanted, to
// accumulate), then use the set operations. Variable definitions, called expressions and initialiser
// lists contribute nothing; it never throws.
#pragma once

#include "model/KoModelWalker.h"
#include "passes/KoCallSet.h"

class KoUsedVarCollector : public KoCallSet, public KoModelWalker {
public:
    explicit KoUsedVarCollector(const KoComparator* comparator);

protected:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;
};
