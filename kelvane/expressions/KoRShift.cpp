/*
 * Holds right-shift nodes on their instance list from construction or cloning until destruction,
 * and forwards accept to visitKoRShift; KoBinary receives both operands.
 */
#include "expressions/KoRShift.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoRShift)

KoRShift::KoRShift(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoRShift::KoRShift(const KoRShift& other) : KoBinary(other) {
    instanceList().append(this);
}

KoRShift::~KoRShift() {
    instanceList().remove(this);
}

void KoRShift::accept(KoVisitor& visitor) {
    visitor.visitKoRShift(this);
}
