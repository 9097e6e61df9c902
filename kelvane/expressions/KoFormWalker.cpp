#include "expressions/KoFormWalker.h"

#include "expressions/KoBinary.h"
#include "model/KoInstruction.h"

bool KoFormWalker::enter(KoInstruction* statement) {
    return !isAnyKind<KoReturn, KoDef>(statement);
}

bool KoFormWalker::enter(KoExpression* expression) {
    if (auto* operation = kindCast<KoBinary>(expression))
        return enterOperator(operation);
    return !isAnyKind<KoCast, KoSizeOf, KoInitList>(expression);
}
