// The binary operator ^ (bitwise exclusive or).
#pragma once

#include "expressions/KoBinary.h"

class KoXor : public KoBinary {
public:
    KO_CLASS(KoXor, KoBinary)
    KO_INSTANCE_LIST(KoXor)

    // Takes over both operands and becomes their parent.
    KoXor(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoXor(const KoXor& other);
    ~KoXor() override;

    KoExpression* clone() const override { return new KoXor(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "^"; }
};
