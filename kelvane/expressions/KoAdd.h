// The binary operator + (addition).
#pragma once

#include "expressions/KoBinary.h"

class KoAdd : public KoBinary {
public:
    KO_CLASS(KoAdd, KoBinary)
    KO_INSTANCE_LIST(KoAdd)

    // Takes over both operands and becomes their parent.
    KoAdd(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoAdd(const KoAdd& other);
    ~KoAdd() override;

    KoExpression* clone() const override { return new KoAdd(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "+"; }
};
