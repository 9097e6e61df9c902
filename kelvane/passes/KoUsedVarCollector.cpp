#include "passes/KoUsedVarCollector.h"

#include "expressions/KoCallVar.h"
#include "expressions/KoModifyingUnary.h"
#include "model/KoInstruction.h"

KoUsedVarCollector::KoUsedVarCollector(const KoComparator* comparator)
    : KoCallSet(comparator), KoModelWalker(Parts::Live, Order::ValueFirst, Skip::CalledExpression) {}

bool KoUsedVarCollector::enter(KoInstruction* statement) {
    return !isKind<KoDef>(statement);
}

// A written element still reads its array and its subscript, which are walked on. An increment or
// decrement reads its operand as one reference.
bool KoUsedVarCollector::enter(KoExpression* expression) {
    if (isAnyKind<KoCallVar, KoCallAddress, KoCallField>(expression)) {
        auto* reference = static_cast<KoCall*>(expression);
        if (!reference->isAssignmentTarget())
            insert(reference);
    } else if (auto* reference = kindCast<KoModifyingUnary>(expression)) {
        if (reference->operand())
            insert(reference->operand());
        return false;
    }
    return !isKind<KoInitList>(expression);
}
