// The prefix increment ++x: (++(x)).
#pragma once

#include "expressions/KoModifyingUnary.h"

class KoForePlusPlus : public KoModifyingUnary {
public:
    KO_CLASS(KoForePlusPlus, KoModifyingUnary)
    KO_INSTANCE_LIST(KoForePlusPlus)

    // Takes over the operand and becomes its parent.
    explicit KoForePlusPlus(KoProgram& program, KoCall* operand);
    // Owns a clone of the operand.
    KoForePlusPlus(const KoForePlusPlus& other);
    ~KoForePlusPlus() override;

    KoExpression* clone() const override { return new KoForePlusPlus(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "(++(", "))"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "(++(", "))"); }
    void accept(KoVisitor& visitor) override;
};
