/*
 * Maintains the instance list of the << nodes, which a clone joins like any other node, and
 * directs visitors to visitKoLShift.
 */
#include "expressions/KoLShift.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoLShift)

KoLShift::KoLShift(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoLShift::KoLShift(const KoLShift& other) : KoBinary(other) {
    instanceList().append(this);
}

KoLShift::~KoLShift() {
    instanceList().remove(this);
}

void KoLShift::accept(KoVisitor& visitor) {
    visitor.visitKoLShift(this);
}
