// Base of the prefix operators that leave their operand unchanged: logical not, complement, negation
// and address-of. Holds the operand; each operator class has its own C text, label and yellow box.
#pragma once

#include "expressions/KoExpression.h"

class KoUnary : public KoExpression {
public:
    KO_CLASS(KoUnary, KoExpression)
    KO_INSTANCE_LIST(KoUnary)

    ~KoUnary() override;

    KoExpression* clone() const override { return new KoUnary(*this); }
    // The operand's C text alone.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    RWTPtrDlist<KoCall> getCalls() override;
    void accept(KoVisitor& visitor) override;

    KoExpression* operand() const { return operand_; }
    // A plain store: no parent is set and the old operand is neither deleted nor detached.
    void setOperand(KoExpression* operand) { operand_ = operand; }

protected:
    // Takes over the operand (may be null) and becomes its parent.
    explicit KoUnary(KoProgram& program, KoExpression* operand);
    // Clones the operand and becomes the parent of the clone.
    KoUnary(const KoUnary& other);

    // The operator classes' C text and label: opening text, the operand's text, closing text.
    SourceText& printWrapped(SourceText& os, std::string_view opening, std::string_view closing);
    RWCString& appendWrapped(RWCString& label, std::string_view opening, std::string_view closing);

    KoExpression* operand_; // owned
};
