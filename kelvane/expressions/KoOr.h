// The binary operator | (bitwise or).
#pragma once

#include "expressions/KoBinary.h"

class KoOr : public KoBinary {
public:
    KO_CLASS(KoOr, KoBinary)
    KO_INSTANCE_LIST(KoOr)

    // Takes over both operands and becomes their parent.
    KoOr(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoOr(const KoOr& other);
    ~KoOr() override;

    KoExpression* clone() const override { return new KoOr(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "|"; }
};
