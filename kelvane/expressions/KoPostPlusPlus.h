// The postfix increment x++: ((x))++ (its label is ((x)++)).
#pragma once

#include "expressions/KoModifyingUnary.h"

class KoPostPlusPlus : public KoModifyingUnary {
public:
    KO_CLASS(KoPostPlusPlus, KoModifyingUnary)
    KO_INSTANCE_LIST(KoPostPlusPlus)

    // Takes over the operand and becomes its parent.
    explicit KoPostPlusPlus(KoProgram& program, KoCall* operand);
    // Owns a clone of the operand.
    KoPostPlusPlus(const KoPostPlusPlus& other);
    ~KoPostPlusPlus() override;

    KoExpression* clone() const override { return new KoPostPlusPlus(*this); }
    SourceText& printSource(SourceText& os) override { return printWrapped(os, "((", "))++"); }
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "((", ")++)"); }
    void accept(KoVisitor& visitor) override;
};
