// The binary operator > (greater).
#pragma once

#include "expressions/KoBinary.h"

class KoGreater : public KoBinary {
public:
    KO_CLASS(KoGreater, KoBinary)
    KO_INSTANCE_LIST(KoGreater)

    // Takes over both operands and becomes their parent.
    KoGreater(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoGreater(const KoGreater& other);
    ~KoGreater() override;

    KoExpression* clone() const override { return new KoGreater(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return ">"; }
};
