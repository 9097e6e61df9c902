// The binary operator && (logical and).
#pragma once

#include "expressions/KoBinary.h"

class KoAndAnd : public KoBinary {
public:
    KO_CLASS(KoAndAnd, KoBinary)
    KO_INSTANCE_LIST(KoAndAnd)

    // Takes over both operands and becomes their parent.
    KoAndAnd(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoAndAnd(const KoAndAnd& other);
    ~KoAndAnd() override;

    KoExpression* clone() const override { return new KoAndAnd(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "&&"; }
};
