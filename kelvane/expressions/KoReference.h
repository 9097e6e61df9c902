// The address-of operator: "&" and the operand, without parentheses. Visitors meet it at visitKoUnary
// and tell it apart by its class name.
#pragma once

#include "expressions/KoUnary.h"

class KoReference : public KoUnary {
public:
    KO_CLASS(KoReference, KoUnary)
    KO_INSTANCE_LIST(KoReference)

    // Takes over the operand and becomes its parent.
    explicit KoReference(KoProgram& program, KoExpression* operand);
    // Owns a clone of the operand.
    KoReference(const KoReference& other);
    ~KoReference() override;

    KoExpression* clone() const override { return new KoReference(*this); }
    // "&" and the operand's C text.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override { return appendWrapped(label, "&", ""); }
    void accept(KoVisitor& visitor) override;
};
