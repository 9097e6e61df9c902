// sizeof of an expression or of a type. Drawn as a yellow box, fed by the operand's box for sizeof of an
// expression. The operand is not evaluated, so it contributes no variable references.
#pragma once

#include "expressions/KoExpression.h"

class KoType;

class KoSizeOf : public KoExpression {
public:
    KO_CLASS(KoSizeOf, KoExpression)
    KO_INSTANCE_LIST(KoSizeOf)

    // sizeof of an expression: takes over the operand and becomes its parent. promoted: the operand is
    // written after a unary plus, which the source keeps (it makes a char or short operand an int).
    KoSizeOf(KoProgram& program, KoExpression* operand, bool promoted = false);
    // sizeof of a type, which is shared and held like a cast's.
    explicit KoSizeOf(KoProgram& program, KoType* type);
    // Owns a clone of the operand, so that the two nodes never share one: a shared operand could name
    // only one of them as its parent and would dangle once that one is deleted.
    KoSizeOf(const KoSizeOf& other);
    ~KoSizeOf() override;

    KoExpression* clone() const override { return new KoSizeOf(*this); }
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;

    KoExpression* operand() const { return operand_; }
    KoType* type() const { return type_; }
    bool promoted() const { return promoted_; }
    // A plain store: no parent is set and nothing is deleted.
    void setOperand(KoExpression* operand) { operand_ = operand; }

private:
    KoExpression* operand_ = nullptr; // owned; null for sizeof of a type
    KoType* type_ = nullptr;          // shared, held; null for sizeof of an expression
    bool promoted_ = false;
};
