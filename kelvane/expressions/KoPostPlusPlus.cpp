/*
 * Records postfix increments in an instance list of their own, besides the one KoModifyingUnary
 * keeps, and dispatches to visitKoPostPlusPlus; the base owns the operand.
 */
#include "expressions/KoPostPlusPlus.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoPostPlusPlus)

KoPostPlusPlus::KoPostPlusPlus(KoProgram& program, KoCall* operand) : KoModifyingUnary(program, operand) {
    instanceList().append(this);
}

KoPostPlusPlus::KoPostPlusPlus(const KoPostPlusPlus& other) : KoModifyingUnary(other) {
    instanceList().append(this);
}

KoPostPlusPlus::~KoPostPlusPlus() {
    instanceList().remove(this);
}

void KoPostPlusPlus::accept(KoVisitor& visitor) {
    visitor.visitKoPostPlusPlus(this);
}
