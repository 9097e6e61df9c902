/*
 * Addition nodes enter their class's instance list on construction, copies included, leave it on
 * destruction, and send visitors to visitKoAdd.
 */
#include "expressions/KoAdd.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoAdd)

KoAdd::KoAdd(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoAdd::KoAdd(const KoAdd& other) : KoBinary(other) {
    instanceList().append(this);
}

KoAdd::~KoAdd() {
    instanceList().remove(this);
}

void KoAdd::accept(KoVisitor& visitor) {
    visitor.visitKoAdd(this);
}
