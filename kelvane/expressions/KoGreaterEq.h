// The binary operator >= (greater or equal).
#pragma once

#include "expressions/KoBinary.h"

class KoGreaterEq : public KoBinary {
public:
    KO_CLASS(KoGreaterEq, KoBinary)
    KO_INSTANCE_LIST(KoGreaterEq)

    // Takes over both operands and becomes their parent.
    KoGreaterEq(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoGreaterEq(const KoGreaterEq& other);
    ~KoGreaterEq() override;

    KoExpression* clone() const override { return new KoGreaterEq(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return ">="; }
};
