// The binary operator || (logical or).
#pragma once

#include "expressions/KoBinary.h"

class KoOrOr : public KoBinary {
public:
    KO_CLASS(KoOrOr, KoBinary)
    KO_INSTANCE_LIST(KoOrOr)

    // Takes over both operands and becomes their parent.
    KoOrOr(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoOrOr(const KoOrOr& other);
    ~KoOrOr() override;

    KoExpression* clone() const override { return new KoOrOr(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "||"; }
};
