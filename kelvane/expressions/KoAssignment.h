// An assignment: the assigned variable reference and the assigned expression. A compound assignment
// arrives from the parser as left = left op right, with a clone of the left side as the operator's left
// operand. In a diagram the assignment has no box of its own: the right side's box feeds the target's.
#pragma once

#include "expressions/KoCall.h"

class KoBlock;

class KoAssignment : public KoCall {
public:
    KO_CLASS(KoAssignment, KoCall)
    KO_INSTANCE_LIST(KoAssignment)

    // Takes over both sides and becomes their parent.
    KoAssignment(KoProgram& program, KoCall* left, KoExpression* right);
    // The parser's form; the block the assignment is written in is not needed by the node.
    KoAssignment(KoProgram& program, KoBlock* scope, KoCall* left, KoExpression* right);
    // Owns clones of both sides.
    KoAssignment(const KoAssignment& other);
    ~KoAssignment() override;

    KoExpression* clone() const override { return new KoAssignment(*this); }
    // left " = " right, in parentheses where the assignment is an operand (of an operator, a conditional,
    // a cast or an element access). A compound assignment whose left side has side effects keeps its
    // compound form, so that the left side is evaluated once: a[i++] += 1.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    bool assigns(const KoExpression* operand) const override { return operand && operand == left_; }

    // A new list: the right side, then the left side.
    RWTPtrDlist<KoExpression> getOperands();

    KoCall* left() const { return left_; }
    KoExpression* right() const { return right_; }
    // Plain stores: no parent is set and nothing is deleted.
    void setLeft(KoCall* left) { left_ = left; }
    void setRight(KoExpression* right) { right_ = right; }

private:
    // Whether the left side is written as the compound assignment's target, so that it may be printed
    // as left op= operand.
    bool printsAsCompound();

    KoExpression* right_; // owned
    KoCall* left_;        // owned
};

// Whether evaluating the expression changes anything: it holds a call, an assignment, an increment or a
// decrement (a sizeof operand is not evaluated).
bool hasSideEffects(KoExpression* expression);
