// A cast: "(" type ") " operand. Drawn as a yellow box showing the type, fed by the operand's box.
#pragma once

#include "expressions/KoCall.h"

class KoType;

class KoCast : public KoCall {
public:
    KO_CLASS(KoCast, KoCall)
    KO_INSTANCE_LIST(KoCast)

    // Takes over the operand and becomes its parent. The type is shared, not owned: the cast keeps a
    // hold on it so that no other holder's release deletes it under the cast.
    KoCast(KoProgram& program, KoExpression* operand, KoType* type);
    // Shares the type and owns a clone of the operand.
    KoCast(const KoCast& other);
    ~KoCast() override;

    KoExpression* clone() const override { return new KoCast(*this); }
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;

    KoType* type() const { return type_; }
    KoExpression* operand() const { return operand_; }
    // A plain store: no parent is set and nothing is deleted.
    void setOperand(KoExpression* operand) { operand_ = operand; }

private:
    KoType* type_;          // shared, held
    KoExpression* operand_; // owned
};
