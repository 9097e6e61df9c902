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

SourceText& KoProduct::printSource(SourceText& os) {
    return os << joinTerms(true, "(", "1/(", "*(", "/(");
}

RWCString& KoProduct::appendLabel(RWCString& label) {
    return label.append(joinTerms(false, "(", "1/(", "*(", "/("));
}

void KoProduct::accept(KoVisitor& visitor) {
    visitor.visitKoProduct(this);
}

namespace {

// Whether the multiplications and divisions of the term divide anywhere.
bool holdsDivision(KoExpression* term) {
    if (isKind<KoDiv>(term))
        return true;
    if (!isKind<KoMult>(term))
        return false;
    auto* operation = static_cast<KoBinary*>(term);
    return holdsDivision(operation->left()) || holdsDivision(operation->right());
}

} // namespace

void KoProduct::addTerm(KoExpression* term, int exponent) {
    if (term && (isKind<KoMult>(term) || isKind<KoDiv>(term))) {
        auto* operation = static_cast<KoBinary*>(term);
        addTerm(operation->left(), exponent);
        // The factors are taken from left to right, as C groups them when nothing is in parentheses. A
        // right operand that is a product of its own joins them only where that grouping gives the same
        // value: multiplied, and dividing nowhere. An integer quotient rounds toward zero, so `u*(v/w)`,
        // `u/(v/w)` and `u/(v*w)` each stay one factor, drawn as a product of its own.
        KoExpression* right = operation->right();
        const bool multiplied = isKind<KoMult>(term);
        if (multiplied && !holdsDivision(right))
            addTerm(right, exponent);
        else
            appendTerm(right, multiplied ? exponent : -exponent);
        return;
    }
    appendTerm(term, exponent);
}
