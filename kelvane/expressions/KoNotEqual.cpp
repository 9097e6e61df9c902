/*
 * Both constructors append the != node to its instance list, so clones are counted too, and the
 * destructor removes it; visitors arrive at visitKoNotEqual.
 */
#include "expressions/KoNotEqual.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoNotEqual)

KoNotEqual::KoNotEqual(KoExpression* left, KoExpression* right) : KoBinary(left, right) {
    instanceList().append(this);
}

KoNotEqual::KoNotEqual(const KoNotEqual& other) : KoBinary(other) {
    instanceList().append(this);
}

KoNotEqual::~KoNotEqual() {
    instanceList().remove(this);
}

void KoNotEqual::accept(KoVisitor& visitor) {
    visitor.visitKoNotEqual(this);
}
