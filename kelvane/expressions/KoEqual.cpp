/*
 * Keeps an equality node in the class's instance list for its whole lifetime and directs a visitor
 * to its equality handler.
 */
#include "expressions/KoEqual.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoEqual)

KoEqual::KoEqual(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoEqual::KoEqual(const KoEqual& other) : KoBinary(other) {
    instanceList().append(this);
}

KoEqual::~KoEqual() {
    instanceList().remove(this);
}

void KoEqual::accept(KoVisitor& visitor) {
    visitor.visitKoEqual(this);
}
