// A chain of additions and subtractions drawn as one sum block with a "+" or "-" mark per input:
// u - v + w prints (u)-(v)+(w).
#pragma once

#include "expressions/KoSP.h"

class KoSum : public KoSP {
public:
    KO_CLASS(KoSum, KoSP)
    KO_INSTANCE_LIST(KoSum)

    KoSum(KoProgram& program);
    KoSum(const KoSum& other);
    ~KoSum() override;

    KoExpression* clone() const override { return new KoSum(*this); }
    void accept(KoVisitor& visitor) override;
    // An addition adds both operands with the sign, a subtraction its right operand with the opposite
    // sign, a negation its operand with the opposite sign; anything else becomes a term.
    void addTerm(KoExpression* term, int sign) override;
};
