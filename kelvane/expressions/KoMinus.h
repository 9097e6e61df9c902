// The binary operator - (subtraction).
#pragma once

#include "expressions/KoBinary.h"

class KoMinus : public KoBinary {
public:
    KO_CLASS(KoMinus, KoBinary)
    KO_INSTANCE_LIST(KoMinus)

    // Takes over both operands and becomes their parent.
    KoMinus(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoMinus(const KoMinus& other);
    ~KoMinus() override;

    KoExpression* clone() const override { return new KoMinus(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "-"; }
};
