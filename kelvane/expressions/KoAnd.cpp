/*
 * Keeps each bitwise-and node in its class's instance list from construction to destruction and
 * routes visitors to visitKoAnd.
 */
#include "expressions/KoAnd.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoAnd)

KoAnd::KoAnd(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoAnd::KoAnd(const KoAnd& other) : KoBinary(other) {
    instanceList().append(this);
}

KoAnd::~KoAnd() {
    instanceList().remove(this);
}

void KoAnd::accept(KoVisitor& visitor) {
    visitor.visitKoAnd(this);
}
