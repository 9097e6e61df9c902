// A chain of multiplications and divisions drawn as one product block with a "×" or "÷" mark per input:
// u * v / w prints (u)*(v)/(w).
#pragma once

#include "expressions/KoSP.h"

class KoProduct : public KoSP {
public:
    KO_CLASS(KoProduct, KoSP)
    KO_INSTANCE_LIST(KoProduct)

    KoProduct(KoProgram& program);
    KoProduct(const KoProduct& other);
    ~KoProduct() override;

    KoExpression* clone() const override { return new KoProduct(*this); }
    // "(" or "1/(" for the first factor, "*(" or "/(" for the others.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    void accept(KoVisitor& visitor) override;
    // A multiplication adds both operands with the exponent, a division its right operand with the
    // opposite exponent; anything else, negations included, becomes a factor, and so does a right operand
    // whose grouping changes an integer value (one that divides, or any product a division divides by).
    void addTerm(KoExpression* term, int exponent) override;
};
