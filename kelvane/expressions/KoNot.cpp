/*
 * Gives logical-not nodes their instance list entry for as long as they live and their visitKoNot
 * dispatch; KoUnary receives the operand.
 */
#include "expressions/KoNot.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoNot)

KoNot::KoNot(KoProgram& program, KoExpression* operand) : KoUnary(program, operand) {
    instanceList().append(this);
}

KoNot::KoNot(const KoNot& other) : KoUnary(other) {
    instanceList().append(this);
}

KoNot::~KoNot() {
    instanceList().remove(this);
}

void KoNot::accept(KoVisitor& visitor) {
    visitor.visitKoNot(this);
}
