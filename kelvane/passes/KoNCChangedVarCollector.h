// Which variable references a piece of code writes, as the assignment passes ask it: assignment targets,
// the operands of ++ and --, with their subscripts and structure operands looked at too. Loop conditions,
// case labels and call arguments are not looked at. The collector is the set of what it found: walk the
// code, then ask the set.
#pragma once

#include "model/KoModelWalker.h"
#include "passes/KoCallSet.h"

class KoNCChangedVarCollector : public KoCallSet, public KoModelWalker {
public:
    explicit KoNCChangedVarCollector(const KoComparator* comparator)
        : KoCallSet(comparator),
          KoModelWalker(Parts::Live, Order::ValueFirst, Skip::LoopCondition | Skip::CaseLabel) {}

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;
};
