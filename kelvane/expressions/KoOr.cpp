/*
 * Maintains the instance list of bitwise-or nodes across construction, copying and destruction,
 * and selects visitKoOr when a visitor is accepted.
 */
#include "expressions/KoOr.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoOr)

KoOr::KoOr(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoOr::KoOr(const KoOr& other) : KoBinary(other) {
    instanceList().append(this);
}

KoOr::~KoOr() {
    instanceList().remove(this);
}

void KoOr::accept(KoVisitor& visitor) {
    visitor.visitKoOr(this);
}
