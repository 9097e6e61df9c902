/*
 * Registers logical-and nodes, built or copied, in their class's instance list until they are
 * destroyed, and directs visitors to visitKoAndAnd.
 */
#include "expressions/KoAndAnd.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoAndAnd)

KoAndAnd::KoAndAnd(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoAndAnd::KoAndAnd(const KoAndAnd& other) : KoBinary(other) {
    instanceList().append(this);
}

KoAndAnd::~KoAndAnd() {
    instanceList().remove(this);
}

void KoAndAnd::accept(KoVisitor& visitor) {
    visitor.visitKoAndAnd(this);
}
