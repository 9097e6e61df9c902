#include "passes/KoSimpleAssignmentChecker.h"

#include "expressions/KoAssignment.h"
#include "model/KoExprInstr.h"

// Simple only as the one expression of its statement; an assignment nested in it (met while its sides
// are walked) is not, and leaves the answer at no.
bool KoSimpleAssignmentChecker::enter(KoExpression* expression) {
    if (auto* assignment = kindCast<KoAssignment>(expression)) {
        KoInstruction* statement = assignment->container();
        if (statement && isKind<KoExprInstr>(statement) && !assignment->parent()) {
            auto& expressions = static_cast<KoExprInstr*>(statement)->expressions();
            if (expressions.entries() == 1 && expressions.first() == assignment) {
                simple_ = true;
                return true;
            }
        }
        simple_ = false;
        return false;
    }
    if (isKind<KoSizeOf>(expression)) {
        simple_ = false;
        return false;
    }
    return !isAnyKind<KoSP, KoInitList>(expression);
}
