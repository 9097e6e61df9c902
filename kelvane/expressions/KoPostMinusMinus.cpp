/*
 * Adds the postfix decrement's own instance list and visitKoPostMinusMinus dispatch to
 * KoModifyingUnary, whose constructors and destructor take over, clone and delete the operand.
 */
#include "expressions/KoPostMinusMinus.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoPostMinusMinus)

KoPostMinusMinus::KoPostMinusMinus(KoProgram& program, KoCall* operand) : KoModifyingUnary(program, operand) {
    instanceList().append(this);
}

KoPostMinusMinus::KoPostMinusMinus(const KoPostMinusMinus& other) : KoModifyingUnary(other) {
    instanceList().append(this);
}

KoPostMinusMinus::~KoPostMinusMinus() {
    instanceList().remove(this);
}

void KoPostMinusMinus::accept(KoVisitor& visitor) {
    visitor.visitKoPostMinusMinus(this);
}
