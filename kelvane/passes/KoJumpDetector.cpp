#include "passes/KoJumpDetector.h"

#include "expressions/KoAssignment.h"
#include "model/KoInstruction.h"
#include "passes/KoSimpleAssignmentChecker.h"

// Assembler, labels and goto (kept as text): nothing may be assumed across them. Variable definitions
// are not looked at.
bool KoJumpDetector::enter(KoInstruction* statement) {
    if (isAnyKind<KoReturn, KoBreak, KoContinue, KoComment, KoUnkown>(statement)) {
        found_ = true;
        return false;
    }
    return !isKind<KoDef>(statement);
}

bool KoJumpDetector::enter(KoExpression* expression) {
    if (isKind<KoModifyingUnary>(expression)) {
        found_ = true;
        return false;
    }
    if (auto* assignment = kindCast<KoAssignment>(expression)) {
        KoSimpleAssignmentChecker checker;
        checker.walk(assignment);
        if (checker.result())
            found_ = true;
    }
    return !isAnyKind<KoCallFx, KoInitList>(expression);
}
