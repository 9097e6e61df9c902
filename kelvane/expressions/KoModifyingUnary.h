// Base of the increments and decrements. They are variable references that read and write their
// operand: a diagram shows each as a leaf box with its own C text, and scope and definition are the
// modified variable's.
#pragma once

#include "expressions/KoCall.h"

class KoModifyingUnary : public KoCall {
public:
    KO_CLASS(KoModifyingUnary, KoCall)
    KO_INSTANCE_LIST(KoModifyingUnary)

    ~KoModifyingUnary() override;

    KoExpression* clone() const override { return new KoModifyingUnary(*this); }
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    KoBlock* getScope() override { return operand_ ? operand_->getScope() : nullptr; }
    KoDef* getDefinition() override { return operand_ ? operand_->getDefinition() : nullptr; }

    KoCall* operand() const { return operand_; }
    // A plain store: no parent is set and nothing is deleted.
    void setOperand(KoCall* operand) { operand_ = operand; }

protected:
    // Takes over the operand and becomes its parent.
    explicit KoModifyingUnary(KoProgram& program, KoCall* operand);
    // Owns a clone of the operand.
    KoModifyingUnary(const KoModifyingUnary& other);

    // The operator classes' C text and label: opening text, the operand's text, closing text.
    SourceText& printWrapped(SourceText& os, std::string_view opening, std::string_view closing);
    RWCString& appendWrapped(RWCString& label, std::string_view opening, std::string_view closing);

    KoCall* operand_; // owned
};
