/*
 * Registers each negation in its class's instance list for as long as it exists and routes
 * visitors to visitKoUminus; KoUnary manages the operand.
 */
#include "expressions/KoUminus.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoUminus)

KoUminus::KoUminus(KoProgram& program, KoExpression* operand) : KoUnary(program, operand) {
    instanceList().append(this);
}

KoUminus::KoUminus(const KoUminus& other) : KoUnary(other) {
    instanceList().append(this);
}

KoUminus::~KoUminus() {
    instanceList().remove(this);
}

void KoUminus::accept(KoVisitor& visitor) {
    visitor.visitKoUminus(this);
}
