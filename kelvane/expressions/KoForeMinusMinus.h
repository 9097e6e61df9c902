// The prefix decrement --x: (--(x)).
#pragma once

#include "expressions/KoModifyingUnary.h"

class KoForeMinusMinus : public KoModifyingUnary {
public:
    KO_CLASS(KoForeMinusMinus, KoModifyingUnary)
    KO_INSTANCE_LIST(KoForeMinusMinus)

    // Takes over the operand and becomes its parent.
    explicit KoForeMinusMinus(KoProgram& program, KoCall* operand);
    // Owns a clone of the operand.
    KoForeMinusMinus(const KoForeMinusMinus& other);
    ~KoForeMinusMinus() override;

    KoExpression* clone() const override { return new KoForeMinusMinus(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "(--(", "))"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "(--(", "))"); }
    void accept(KoVisitor& visitor) override;
};
