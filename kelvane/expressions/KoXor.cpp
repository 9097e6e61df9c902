/*
 * Registers each exclusive-or node in its class's instance list while it exists and routes
 * visitors to visitKoXor; KoBinary handles the operands.
 */
#include "expressions/KoXor.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoXor)

KoXor::KoXor(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoXor::KoXor(const KoXor& other) : KoBinary(other) {
    instanceList().append(this);
}

KoXor::~KoXor() {
    instanceList().remove(this);
}

void KoXor::accept(KoVisitor& visitor) {
    visitor.visitKoXor(this);
}
