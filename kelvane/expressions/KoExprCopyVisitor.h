// Makes the deep copy of an expression tree. An assignment inside the tree is copied as the variable it
// assigns, an increment or decrement as its variable; every other node as a node of its own kind with
// copies of its operands, each with the copy as its parent.
#pragma once

#include "model/KoForwardingVisitor.h"

class KoExpression;

class KoExprCopyVisitor : public KoForwardingVisitor {
public:
    // A new copy of the tree, which the caller owns; null for a missing expression.
    static KoExpression* copy(KoExpression* expression);

    // The copy made by the last visit; the visitor does not own it.
    KoExpression* result() const { return result_; }

    void visitKoSP(KoSP* node) override;
    void visitKoSizeOf(KoSizeOf* node) override;
    void visitKoCast(KoCast* node) override;
    void visitKoCallFx(KoCallFx* node) override;
    void visitKoCallAddress(KoCallAddress* node) override;
    void visitKoModifyingUnary(KoModifyingUnary* node) override;
    void visitKoQuestion(KoQuestion* node) override;
    void visitKoAssignment(KoAssignment* node) override;
    void visitKoBinary(KoBinary* node) override;
    void visitKoUnary(KoUnary* node) override;
    // Every kind without an operation of its own arrives here and is cloned.
    void visitKoExpression(KoExpression* node) override;

private:
    // The copy of an operand, made by this visitor; null for a missing operand.
    KoExpression* copyOf(KoExpression* expression);

    KoExpression* result_ = nullptr; // not owned: handed to the caller
};
