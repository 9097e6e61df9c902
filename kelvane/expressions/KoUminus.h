// The prefix operator arithmetic negation: -(operand).
#pragma once

#include "expressions/KoUnary.h"

class KoUminus : public KoUnary {
public:
    KO_CLASS(KoUminus, KoUnary)
    KO_INSTANCE_LIST(KoUminus)

    // Takes over the operand and becomes its parent.
    explicit KoUminus(KoProgram& program, KoExpression* operand);
    // Owns a clone of the operand.
    KoUminus(const KoUminus& other);
    ~KoUminus() override;

    KoExpression* clone() const override { return new KoUminus(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "-(", ")"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "-(", ")"); }
    void accept(KoVisitor& visitor) override;
};
