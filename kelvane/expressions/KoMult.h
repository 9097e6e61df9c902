// The binary operator * (multiplication).
#pragma once

#include "expressions/KoBinary.h"

class KoMult : public KoBinary {
public:
    KO_CLASS(KoMult, KoBinary)
    KO_INSTANCE_LIST(KoMult)

    // Takes over both operands and becomes their parent.
    KoMult(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoMult(const KoMult& other);
    ~KoMult() override;

    KoExpression* clone() const override { return new KoMult(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "*"; }
};
