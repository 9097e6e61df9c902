// The binary operator / (division).
#pragma once

#include "expressions/KoBinary.h"

class KoDiv : public KoBinary {
public:
    KO_CLASS(KoDiv, KoBinary)
    KO_INSTANCE_LIST(KoDiv)

    // Takes over both operands and becomes their parent.
    KoDiv(KoExpression* left, KoExpression* right);
    // Owns clones of both operands.
    KoDiv(const KoDiv& other);
    ~KoDiv() override;

    KoExpression* clone() const override { return new KoDiv(*this); }
    void accept(KoVisitor& visitor) override;
    const char* symbol() const override { return "/"; }
};
