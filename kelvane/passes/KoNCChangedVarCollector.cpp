#include "passes/KoNCChangedVarCollector.h"

#include "expressions/KoModifyingUnary.h"
#include "model/KoInstruction.h"

// Variable definitions are not looked at.
bool KoNCChangedVarCollector::enter(KoInstruction* statement) {
    return !isKind<KoDef>(statement);
}

// A reference counts where it is an assignment target; the operand of ++ or -- always. Call arguments
// and initialiser lists are not looked at.
bool KoNCChangedVarCollector::enter(KoExpression* expression) {
    if (auto* reference = kindCast<KoModifyingUnary>(expression)) {
        if (reference->operand())
            insert(reference->operand());
        return false;
    }
    if (isKind<KoCall>(expression) && !isKind<KoAssignment>(expression) &&
        static_cast<KoCall*>(expression)->isAssignmentTarget())
        insert(static_cast<KoCall*>(expression));
    return !isAnyKind<KoCallFx, KoInitList>(expression);
}
