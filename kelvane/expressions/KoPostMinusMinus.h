// The postfix decrement x--: ((x)--).
#pragma once

#include "expressions/KoModifyingUnary.h"

class KoPostMinusMinus : public KoModifyingUnary {
public:
    KO_CLASS(KoPostMinusMinus, KoModifyingUnary)
    KO_INSTANCE_LIST(KoPostMinusMinus)

    // Takes over the operand and becomes its parent.
    explicit KoPostMinusMinus(KoProgram& program, KoCall* operand);
    // Owns a clone of the operand.
    KoPostMinusMinus(const KoPostMinusMinus& other);
    ~KoPostMinusMinus() override;

    KoExpression* clone() const override { return new KoPostMinusMinus(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "((", ")--)"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "((", ")--)"); }
    void accept(KoVisitor& visitor) override;
};
