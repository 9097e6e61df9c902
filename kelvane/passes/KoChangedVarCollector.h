// Gathers the variable references that a piece of the model writes: assignment targets (a written
// element with its array and every variable of its subscript), the operands of increments and
// decrements, every variable an expression statement mentions outside assignments, and call
// expressions themselves. Conditions, selectors, case labels and right sides are not looked at. Used
// like KoUsedVarCollector: the collector is the set of what it found.
#pragma once

#include "model/KoModelWalker.h"
#include "passes/KoCallSet.h"

class KoChangedVarCollector : public KoCallSet, public KoModelWalker {
public:
    explicit KoChangedVarCollector(const KoComparator* comparator);

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;
};
