/*
 * Adds each < node to its instance list when built or cloned, removes it on destruction, and
 * dispatches to visitKoLower.
 */
#include "expressions/KoLower.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoLower)

KoLower::KoLower(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoLower::KoLower(const KoLower& other) : KoBinary(other) {
    instanceList().append(this);
}

KoLower::~KoLower() {
    instanceList().remove(this);
}

void KoLower::accept(KoVisitor& visitor) {
    visitor.visitKoLower(this);
}
