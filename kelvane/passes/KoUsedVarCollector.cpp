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
// The kind's set answers the tests with one look at the node: every node of a body is entered.
bool KoUsedVarCollector::enter(KoExpression* expression) {
    const KoKindSet kinds = kindSetOf(expression->kind());
    if (kinds.contains(KoKind::KoCallVar) || kinds.contains(KoKind::KoCallAddress) ||
        kinds.contains(KoKind::KoCallField)) {
        auto* reference = static_cast<KoCall*>(expression);
        if (!reference->isAssignmentTarget())
            insert(reference);
    } else if (kinds.contains(KoKind::KoModifyingUnary)) {
        auto* reference = static_cast<KoModifyingUnary*>(expression);
        if (reference->operand())
            insert(reference->operand());
        return false;
    }
    return !kinds.contains(KoKind::KoInitList);
}
