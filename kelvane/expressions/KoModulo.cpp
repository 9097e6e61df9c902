/*
 * Tracks remainder nodes from either constructor to the destructor through an instance list, and
 * hands each visited node to visitKoModulo with its own type.
 */
#include "expressions/KoModulo.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoModulo)

KoModulo::KoModulo(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoModulo::KoModulo(const KoModulo& other) : KoBinary(other) {
    instanceList().append(this);
}

KoModulo::~KoModulo() {
    instanceList().remove(this);
}

void KoModulo::accept(KoVisitor& visitor) {
    visitor.visitKoModulo(this);
}
