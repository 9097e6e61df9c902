#include "passes/KoChangedVarCollector.h"

#include "expressions/KoCall.h"
#include "model/KoInstruction.h"

KoChangedVarCollector::KoChangedVarCollector(const KoComparator* comparator)
    : KoCallSet(comparator), KoModelWalker(Parts::Live, Order::ValueFirst,
                                           Skip::IfCondition | Skip::LoopCondition | Skip::Selector |
                                               Skip::CaseLabel | Skip::AssignedValue) {}

// Returns, variable definitions, break, continue, comments and procedure calls write nothing that the
// collector can name.
bool KoChangedVarCollector::enter(KoInstruction* statement) {
    return !isAnyKind<KoReturn, KoDef>(statement);
}

// An access or a cast counts where it is an assignment target and is walked on; a variable or a call
// met anywhere counts as written itself, its arguments unseen.
bool KoChangedVarCollector::enter(KoExpression* expression) {
    if (isAnyKind<KoCallAddress, KoCallField, KoCast>(expression)) {
        auto* reference = static_cast<KoCall*>(expression);
        if (reference->isAssignmentTarget())
            insert(reference);
        return true;
    }
    if (isAnyKind<KoModifyingUnary, KoAssignment>(expression))
        return true;
    if (isKind<KoCall>(expression)) {
        insert(static_cast<KoCall*>(expression));
        return false;
    }
    return !isKind<KoInitList>(expression);
}
