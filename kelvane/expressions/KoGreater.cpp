/*
 * Lists every > node, clones included, from construction to destruction, and leads a visitor to
 * visitKoGreater; operand handling stays in KoBinary.
 */
#include "expressions/KoGreater.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoGreater)

KoGreater::KoGreater(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoGreater::KoGreater(const KoGreater& other) : KoBinary(other) {
    instanceList().append(this);
}

KoGreater::~KoGreater() {
    instanceList().remove(this);
}

void KoGreater::accept(KoVisitor& visitor) {
    visitor.visitKoGreater(this);
}
