/*
 * Keeps a division node in the class's instance list for its whole lifetime and directs a visitor
 * to its division handler.
 */
#include "expressions/KoDiv.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoDiv)

KoDiv::KoDiv(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoDiv::KoDiv(const KoDiv& other) : KoBinary(other) {
    instanceList().append(this);
}

KoDiv::~KoDiv() {
    instanceList().remove(this);
}

void KoDiv::accept(KoVisitor& visitor) {
    visitor.visitKoDiv(this);
}
