/*
 * Keeps a bitwise complement node in the class's instance list from construction or copying until
 * destruction, and directs a visitor to its handler for this kind of node.
 */
#include "expressions/KoComplement.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoComplement)

KoComplement::KoComplement(KoProgram& program, KoExpression* operand) : KoUnary(program, operand) {
    instanceList().append(this);
}

KoComplement::KoComplement(const KoComplement& other) : KoUnary(other) {
    instanceList().append(this);
}

KoComplement::~KoComplement() {
    instanceList().remove(this);
}

void KoComplement::accept(KoVisitor& visitor) {
    visitor.visitKoComplement(this);
}
