/*
 * Enters multiplication nodes in their instance list when built or cloned, takes them out when
 * destroyed, and dispatches visitors to visitKoMult.
 */
#include "expressions/KoMult.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoMult)

KoMult::KoMult(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoMult::KoMult(const KoMult& other) : KoBinary(other) {
    instanceList().append(this);
}

KoMult::~KoMult() {
    instanceList().remove(this);
}

void KoMult::accept(KoVisitor& visitor) {
    visitor.visitKoMult(this);
}
