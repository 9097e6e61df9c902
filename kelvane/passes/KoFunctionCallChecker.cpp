/*
 * Both hooks share one flag that nothing here clears, and each refuses to go deeper once it is
 * set, cutting the walk short.
 */
#include "passes/KoFunctionCallChecker.h"

#include "expressions/KoCallFx.h"
#include "expressions/KoSizeOf.h"
#include "model/KoCallProc.h"

bool KoFunctionCallChecker::enter(KoInstruction* statement) {
    if (isKind<KoCallProc>(statement))
        callFound_ = true;
    return !callFound_;
}

bool KoFunctionCallChecker::enter(KoExpression* expression) {
    if (isKind<KoCallFx>(expression))
        callFound_ = true;
    return !callFound_ && !isKind<KoSizeOf>(expression);
}
