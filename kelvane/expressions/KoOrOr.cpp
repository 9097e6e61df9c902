/*
 * Lists logical-or nodes while they exist, whether built from operands or cloned, and steers
 * visitors to visitKoOrOr, apart from bitwise or.
 */
#include "expressions/KoOrOr.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoOrOr)

KoOrOr::KoOrOr(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoOrOr::KoOrOr(const KoOrOr& other) : KoBinary(other) {
    instanceList().append(this);
}

KoOrOr::~KoOrOr() {
    instanceList().remove(this);
}

void KoOrOr::accept(KoVisitor& visitor) {
    visitor.visitKoOrOr(this);
}
