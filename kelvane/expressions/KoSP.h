// Base of the n-ary sum and product forms that a diagram shows in place of chains of + and - or of * and
// /: the terms, each with a sign (for a product, an exponent) of +1 or -1. The forms exist only while a
// function is being drawn. A form owns its terms, as the operator nodes it replaces owned them, so that
// deleting a body frees everything in it.
#pragma once

#include "expressions/KoExpression.h"

#include <vector>

class KoSP : public KoExpression {
public:
    KO_CLASS(KoSP, KoExpression)
    KO_INSTANCE_LIST(KoSP)

    // Deletes the terms.
    ~KoSP() override;

    KoExpression* clone() const override = 0;
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    // The terms' references in term order.
    RWTPtrDlist<KoCall> getCalls() override;
    void accept(KoVisitor& visitor) override;

    // Adds an operand with its sign or exponent, dissolving nested chains of the form's own operators.
    virtual void addTerm(KoExpression* term, int sign) = 0;

    const RWTPtrDlist<KoExpression>& terms() const { return terms_; }
    const std::vector<int>& signs() const { return signs_; }
    // Replaces the term list (the signs stay); the substitution rebuilds it with one term swapped. Terms
    // left out are neither deleted nor detached.
    void setTerms(const RWTPtrDlist<KoExpression>& terms) { terms_ = terms; }

protected:
    explicit KoSP(KoProgram& program) : KoExpression(program) { instanceList().append(this); }
    // A copy owns clones of the terms, each with the copy as its parent, and has the same signs.
    KoSP(const KoSP& other);

    // Appends a term that is not dissolved and becomes its parent.
    void appendTerm(KoExpression* term, int sign);
    // The C text or label of the terms: the opening text of each term by its position and sign, the
    // term's text, ")".
    std::string joinTerms(bool cSource, const char* firstPositive, const char* firstNegative,
                          const char* positive, const char* negative);

    RWTPtrDlist<KoExpression> terms_; // owned
    std::vector<int> signs_;
};
