// Which variable references a piece of code reads, as the assignment passes ask it: every reference that
// is not an assignment target (or whose assignment is itself an operand), with the subscripted variables,
// subscripts and structure operands of accesses, assigned ones included. Calls are not counted, their
// arguments are. The collector is the set of what it found: walk the code, then ask the set.
#pragma once

#include "model/KoModelWalker.h"
#include "passes/KoCallSet.h"

class KoNCUsedVarCollector : public KoCallSet, public KoModelWalker {
public:
    explicit KoNCUsedVarCollector(const KoComparator* comparator)
        : KoCallSet(comparator), KoModelWalker(Parts::Live, Order::ValueFirst, Skip::CalledExpression) {}

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;
};
