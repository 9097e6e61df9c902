/*
 * Tracks the living prefix increments in an instance list that both constructors fill and the
 * destructor empties, and dispatches visitors to visitKoForePlusPlus.
 */
#include "expressions/KoForePlusPlus.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoForePlusPlus)

KoForePlusPlus::KoForePlusPlus(KoProgram& program, KoCall* operand) : KoModifyingUnary(program, operand) {
    instanceList().append(this);
}

KoForePlusPlus::KoForePlusPlus(const KoForePlusPlus& other) : KoModifyingUnary(other) {
    instanceList().append(this);
}

KoForePlusPlus::~KoForePlusPlus() {
    instanceList().remove(this);
}

void KoForePlusPlus::accept(KoVisitor& visitor) {
    visitor.visitKoForePlusPlus(this);
}
