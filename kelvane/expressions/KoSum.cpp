/*
 * Flattens nested additions, subtractions and negations into one list of signed terms, and keeps
 * each sum in the class's instance list while it exists.
 */
#include "expressions/KoSum.h"

#include "expressions/KoBinary.h"
#include "expressions/KoUnary.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoSum)

KoSum::KoSum(KoProgram& program) : KoSP(program) {
    instanceList().append(this);
}

KoSum::KoSum(const KoSum& other) : KoSP(other) {
    instanceList().append(this);
}

KoSum::~KoSum() {
    instanceList().remove(this);
}

void KoSum::accept(KoVisitor& visitor) {
    visitor.visitKoSum(this);
}

// Recurses left to right, so terms keep their source order. With sign 1, u - (v - w) gives u with
// 1, v with -1 and w with 1. A null term goes straight to appendTerm.
void KoSum::addTerm(KoExpression* term, int sign) {
    if (term && (isKind<KoAdd>(term) || isKind<KoMinus>(term))) {
        auto* operation = static_cast<KoBinary*>(term);
        addTerm(operation->left(), sign);
        addTerm(operation->right(), isKind<KoAdd>(term) ? sign : -sign);
        return;
    }
    if (term && isKind<KoUminus>(term)) {
        addTerm(static_cast<KoUnary*>(term)->operand(), -sign);
        return;
    }
    appendTerm(term, sign);
}
