/*
 * Puts each <= node, built or copied, on its class's instance list until destruction and routes
 * visitors to visitKoLowerEq; KoBinary receives the operands.
 */
#include "expressions/KoLowerEq.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoLowerEq)

KoLowerEq::KoLowerEq(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoLowerEq::KoLowerEq(const KoLowerEq& other) : KoBinary(other) {
    instanceList().append(this);
}

KoLowerEq::~KoLowerEq() {
    instanceList().remove(this);
}

void KoLowerEq::accept(KoVisitor& visitor) {
    visitor.visitKoLowerEq(this);
}
