// The binary operator < (less).
#pragma once

#include "expressions/KoBinary.h"

class KoLower : public KoBinary {
public:
    KO_CLASS(KoLower, KoBinary)
    KO_INSTANCE_LIST(KoLower)

    // Takes over both operands and becomes their parent.
    KoLower(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoLower(const KoLower& other);
    ~KoLower() override;

    KoExpression* clone() const override { return new KoLower(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "<"; }
};
