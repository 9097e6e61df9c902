// The binary operator & (bitwise and).
#pragma once

#include "expressions/KoBinary.h"

class KoAnd : public KoBinary {
public:
    KO_CLASS(KoAnd, KoBinary)
    KO_INSTANCE_LIST(KoAnd)

    // Takes over both operands and becomes their parent.
    KoAnd(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoAnd(const KoAnd& other);
    ~KoAnd() override;

    KoExpression* clone() const override { return new KoAnd(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "&"; }
};
