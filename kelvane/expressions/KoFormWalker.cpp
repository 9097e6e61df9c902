#include "expressions/KoFormWalker.h"

#include "expressions/KoBinary.h"
#include "model/KoInstruction.h"

// Every node of a body is entered twice (once for sums, once for products): its kind's set answers all the
// tests with one look at the node instead of one each.
bool KoFormWalker::enter(KoInstruction* statement) {
    const KoKindSet kinds = kindSetOf(statement->kind());
    return !kinds.contains(KoKind::KoReturn) && !kinds.contains(KoKind::KoDef);
}

bool KoFormWalker::enter(KoExpression* expression) {
    const KoKindSet kinds = kindSetOf(expression->kind());
    if (kinds.contains(KoKind::KoBinary))
        return enterOperator(static_cast<KoBinary*>(expression));
    return !kinds.contains(KoKind::KoCast) && !kinds.contains(KoKind::KoSizeOf) &&
           !kinds.contains(KoKind::KoInitList);
}
