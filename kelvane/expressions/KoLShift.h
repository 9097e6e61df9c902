// The binary operator << (shift left).
#pragma once

#include "expressions/KoBinary.h"

class KoLShift : public KoBinary {
public:
    KO_CLASS(KoLShift, KoBinary)
    KO_INSTANCE_LIST(KoLShift)

    // Takes over both operands and becomes their parent.
    KoLShift(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoLShift(const KoLShift& other);
    ~KoLShift() override;

    KoExpression* clone() const override { return new KoLShift(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "<<"; }
};
