// The binary operator % (remainder).
#pragma once

#include "expressions/KoBinary.h"

class KoModulo : public KoBinary {
public:
    KO_CLASS(KoModulo, KoBinary)
    KO_INSTANCE_LIST(KoModulo)

    // Takes over both operands and becomes their parent.
    KoModulo(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoModulo(const KoModulo& other);
    ~KoModulo() override;

    KoExpression* clone() const override { return new KoModulo(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "%"; }
};
