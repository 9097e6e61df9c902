// The prefix operator logical not: !(operand).
#pragma once

#include "expressions/KoUnary.h"

class KoNot : public KoUnary {
public:
    KO_CLASS(KoNot, KoUnary)
    KO_INSTANCE_LIST(KoNot)

    // Takes over the operand and becomes its parent.
    explicit KoNot(KoProgram& program, KoExpression* operand);
    // Owns a clone of the operand.
    KoNot(const KoNot& other);
    ~KoNot() override;

    KoExpression* clone() const override { return new KoNot(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "!(", ")"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "!(", ")"); }
    void accept(KoVisitor& visitor) override;
};
