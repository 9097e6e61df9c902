/*
 * Stores a sum or product as two parallel lists, terms and signs, and builds its text by joining
 * them. appendTerm fills both lists in step; copying, container changes and the collection of
 * references then go through the terms in order.
 */
#include "expressions/KoSP.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"

#include <sstream>

KO_DEFINE_INSTANCE_LIST(KoSP)

KoSP::KoSP(const KoSP& other) : KoExpression(other), signs_(other.signs_) {
    copyExpressionList(other.terms_, terms_);
    for (KoExpression* term : terms_)
        term->setParent(this);
    instanceList().append(this);
}

KoSP::~KoSP() {
    // Outside teardown the form deletes its terms, so a term moved elsewhere must first be taken
    // out of the list.
    if (program().tearingDown())
        return;
    terms_.clearAndDestroy();
    signs_.clear();
    instanceList().remove(this);
}

// A null term still takes a slot in both lists, which keeps each sign at its term's index.
void KoSP::appendTerm(KoExpression* term, int sign) {
    terms_.append(term);
    signs_.push_back(sign);
    if (term)
        term->setParent(this);
}

// The opening texts bring their own "(", so only ")" is added after a term. With the sum's texts,
// terms a and b with signs 1 and -1 give (a)-(b); with signs -1 and 1 they give -(a)+(b).
std::string KoSP::joinTerms(bool cSource, const char* firstPositive, const char* firstNegative,
                            const char* positive, const char* negative) {
    std::string text;
    size_t i = 0;
    for (KoExpression* term : terms_) {
        // setTerms can leave more terms than signs; a term without a sign counts as positive.
        const bool negativeSign = i < signs_.size() && signs_[i] < 0;
        if (i == 0)
            text += negativeSign ? firstNegative : firstPositive;
        else
            text += negativeSign ? negative : positive;
        text += cSource ? cText(term) : labelText(term);
        text += ")";
        ++i;
    }
    return text;
}

// The sum's texts; a product has its own.
SourceText& KoSP::printSource(SourceText& os) {
    return os << joinTerms(true, "(", "-(", "+(", "-(");
}

RWCString& KoSP::appendLabel(RWCString& label) {
    return label.append(joinTerms(false, "(", "-(", "+(", "-("));
}

SourceText& KoSP::dump(SourceText& os) {
    os << className() << "(" << terms_.entries() << " terms) ";
    return printSource(os) << "\n";
}

void KoSP::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    for (KoExpression* term : terms_)
        if (term)
            term->setContainer(container);
}

RWTPtrDlist<KoCall> KoSP::getCalls() {
    RWTPtrDlist<KoCall> calls;
    for (KoExpression* term : terms_)
        if (term)
            for (KoCall* call : term->getCalls())
                calls.append(call);
    return calls;
}

void KoSP::accept(KoVisitor& visitor) {
    visitor.visitKoSP(this);
}
