// The binary operator >> (shift right).
#pragma once

#include "expressions/KoBinary.h"

class KoRShift : public KoBinary {
public:
    KO_CLASS(KoRShift, KoBinary)
    KO_INSTANCE_LIST(KoRShift)

    // Takes over both operands and becomes their parent.
    KoRShift(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoRShift(const KoRShift& other);
    ~KoRShift() override;

    KoExpression* clone() const override { return new KoRShift(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return ">>"; }
};
