// The binary operator != (not equal).
#pragma once

#include "expressions/KoBinary.h"

class KoNotEqual : public KoBinary {
public:
    KO_CLASS(KoNotEqual, KoBinary)
    KO_INSTANCE_LIST(KoNotEqual)

    // Takes over both operands and becomes their parent.
    KoNotEqual(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoNotEqual(const KoNotEqual& other);
    ~KoNotEqual() override;

    KoExpression* clone() const override { return new KoNotEqual(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "!="; }
};
