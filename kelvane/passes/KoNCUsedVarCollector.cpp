#include "passes/KoNCUsedVarCollector.h"

#include "expressions/KoCallVar.h"
#include "model/KoInstruction.h"

// Variable definitions are not looked at.
bool KoNCUsedVarCollector::enter(KoInstruction* statement) {
    return !isKind<KoDef>(statement);
}

// A reference is inserted unless it is only written: an assignment target whose assignment is no
// operand of a further expression. Initialiser lists are not looked at.
bool KoNCUsedVarCollector::enter(KoExpression* expression) {
    if (isAnyKind<KoCallVar, KoCallAddress, KoCallField>(expression)) {
        auto* reference = static_cast<KoCall*>(expression);
        if (!reference->isAssignmentTarget() || reference->parent()->parent())
            insert(reference);
    }
    return !isKind<KoInitList>(expression);
}
