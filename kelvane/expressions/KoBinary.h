// Base of the eighteen binary C operators (the classes of KoBinaryOperators.def): holds the two operands
// and does the work (C text, box label, container propagation, copying); each operator class adds its
// symbol, its class name and its visit operation. The diagram draws every one as an ellipse.
#pragma once

#include "expressions/KoExpression.h"

class KoBinary : public KoExpression {
public:
    KO_CLASS(KoBinary, KoExpression)
    KO_INSTANCE_LIST(KoBinary)

    ~KoBinary() override;

    KoExpression* clone() const override { return new KoBinary(*this); }
    // "(" left symbol right ")" without blanks; nothing unless both operands are present.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    // The left operand's references, then the right operand's.
    RWTPtrDlist<KoCall> getCalls() override;
    void accept(KoVisitor& visitor) override;

    // The operator as C writes it; "?" for the bare base.
    virtual const char* symbol() const { return "?"; }
    // The expression with one blank on each side of the symbol; nothing unless both operands are present.
    SourceText& printSpaced(SourceText& os);

    KoExpression* left() const { return left_; }
    KoExpression* right() const { return right_; }
    // Plain stores: no parent is set and the old operand is neither deleted nor detached.
    void setLeft(KoExpression* left) { left_ = left; }
    void setRight(KoExpression* right) { right_ = right; }

protected:
    // Takes over both operands (either may be null) and becomes their parent.
    KoBinary(KoProgram& program, KoExpression* left, KoExpression* right);
    // Clones both operands and becomes the parent of the clones.
    KoBinary(const KoBinary& other);

    KoExpression* left_;  // owned
    KoExpression* right_; // owned
};
