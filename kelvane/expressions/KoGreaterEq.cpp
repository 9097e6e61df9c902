/*
 * Keeps the instance list of the >= nodes in step with their construction, copying and
 * destruction, and hands visitors to visitKoGreaterEq.
 */
#include "expressions/KoGreaterEq.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoGreaterEq)

KoGreaterEq::KoGreaterEq(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoGreaterEq::KoGreaterEq(const KoGreaterEq& other) : KoBinary(other) {
    instanceList().append(this);
}

KoGreaterEq::~KoGreaterEq() {
    instanceList().remove(this);
}

void KoGreaterEq::accept(KoVisitor& visitor) {
    visitor.visitKoGreaterEq(this);
}
