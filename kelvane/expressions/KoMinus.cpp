/*
 * Registers subtraction nodes in their instance list, copies from clone() included, and removes
 * them on destruction; accept dispatches to visitKoMinus.
 */
#include "expressions/KoMinus.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoMinus)

KoMinus::KoMinus(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoMinus::KoMinus(const KoMinus& other) : KoBinary(other) {
    instanceList().append(this);
}

KoMinus::~KoMinus() {
    instanceList().remove(this);
}

void KoMinus::accept(KoVisitor& visitor) {
    visitor.visitKoMinus(this);
}
