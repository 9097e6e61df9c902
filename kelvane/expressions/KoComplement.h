// The prefix operator bitwise complement: ~(operand).
#pragma once

#include "expressions/KoUnary.h"

class KoComplement : public KoUnary {
public:
    KO_CLASS(KoComplement, KoUnary)
    KO_INSTANCE_LIST(KoComplement)

    // Takes over the operand and becomes its parent.
    explicit KoComplement(KoProgram& program, KoExpression* operand);
    // Owns a clone of the operand.
    KoComplement(const KoComplement& other);
    ~KoComplement() override;

    KoExpression* clone() const override { return new KoComplement(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "~(", ")"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "~(", ")"); }
    void accept(KoVisitor& visitor) override;
};
