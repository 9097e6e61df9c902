// The binary operator <= (less or equal).
#pragma once

#include "expressions/KoBinary.h"

class KoLowerEq : public KoBinary {
public:
    KO_CLASS(KoLowerEq, KoBinary)
    KO_INSTANCE_LIST(KoLowerEq)

    // Takes over both operands and becomes their parent.
    KoLowerEq(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoLowerEq(const KoLowerEq& other);
    ~KoLowerEq() override;

    KoExpression* clone() const override { return new KoLowerEq(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "<="; }
};
