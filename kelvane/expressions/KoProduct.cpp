#include "expressions/KoProduct.h"

#include "expressions/KoBinary.h"
#include "model/KoVisitor.h"

#include <sstream>

KO_DEFINE_INSTANCE_LIST(KoProduct)

KoProduct::KoProduct(KoProgram& program) : KoSP(program) {
    instanceList().append(this);
}

KoProduct::KoProduct(const KoProduct& other) : KoSP(other) {
    instanceList().append(this);
}

KoProduct::~KoProduct() {
    instanceList().remove(this);
}

std::ostream& KoProduct::printSource(std::ostream& os) {
    return os << joinTerms(true, "(", "1/(", "*(", "/(");
}

RWCString& KoProduct::appendLabel(RWCString& label) {
    return label.append(joinTerms(false, "(", "1/(", "*(", "/("));
}

void KoProduct::accept(KoVisitor& visitor) {
    visitor.visitKoProduct(this);
}

void KoProduct::addTerm(KoExpression* term, int exponent) {
    if (term && (isKind<KoMult>(term) || isKind<KoDiv>(term))) {
        auto* operation = static_cast<KoBinary*>(term);
        addTerm(operation->left(), exponent);
        addTerm(operation->right(), isKind<KoMult>(term) ? exponent : -exponent);
        return;
    }
    appendTerm(term, exponent);
}
