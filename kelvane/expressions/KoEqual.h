// The binary operator == (equal).
#pragma once

#include "expressions/KoBinary.h"

class KoEqual : public KoBinary {
public:
    KO_CLASS(KoEqual, KoBinary)
    KO_INSTANCE_LIST(KoEqual)

    // Takes over both operands and becomes their parent.
    KoEqual(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoEqual(const KoEqual& other);
    ~KoEqual() override;

    KoExpression* clone() const override { return new KoEqual(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "=="; }
};
